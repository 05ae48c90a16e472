// The main dialog's commands that open the dialogs, at 480 x 640 over the shipped set:
// each "Tools" dialog opens over the main window and closes; an option changed in Options
// takes effect when the dialog closes and stays after a restart; a dictionary created in
// the manager and a word added in the word editor reach the merged word list; the history
// window shows the looked-up words; the help commands and the About links ask the system
// programs for the right pages; Memorix and Locutor without the exchange library show
// their offer pages. Pictures of the open dialogs go to mainwnd-pictures.

#include "LookUpFixture.h"

#include "mainwnd/dialog/MainWindowIds.h"
#include "platform/afx/AfxApp.h"
#include "platform/shell/InputPanel.h"
#include "platform/shell/SystemPrograms.h"
#include "resources/app/AppResourceIds.h"
#include "resources/lang/LangResourceIds.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Ids of the dialogs' controls that the steps use.
constexpr int kEditorWord = 853;      // word editor: the word
constexpr int kTranslation = 856;     // translation editor: the translation
constexpr int kNewDictName = 846;     // new-dictionary dialog: the name
constexpr int kOfferProduct = 873;    // offer page: the missing program's title
constexpr UINT kOfferClose = 307;     // offer page: its close command
constexpr int kFontSizeLabel = 808;   // options, font page: the label of side 1's size
constexpr int kFontSizeOfSide1 = 815; // options, font page: the size of side 1's font

class DialogCommandsTest : public LookUpDialogTest {
protected:
    void SetUp() override
    {
        LookUpDialogTest::SetUp();
        // The dialogs run without a parent are owned by the application's main window, as
        // in the program.
        application_ = std::make_unique<CWinApp>(nullptr);
        application_->m_pMainWnd = dialog.get();
        // The program's own resources (the About window, the offer pages' pictures).
        appResources_ = dlopen(QX_TEST_DIR "/resources_app_fixture.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(appResources_, nullptr);
        application_->m_hInstance = reinterpret_cast<HINSTANCE>(appResources_);
        Watch(dialog->m_hWnd);
    }
    void TearDown() override
    {
        for (auto& [window, proc] : Procs())
            if (IsWindow(window))
                SetWindowLongPtrW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        Procs().clear();
        Steps().clear();
        if (application_)
            application_->m_pMainWnd = nullptr;
        LookUpDialogTest::TearDown();
        application_.reset();
        if (appResources_ != nullptr)
            dlclose(appResources_);
    }

    // Steps played one per idle of any modal loop owned by a watched window; the window
    // that went idle is watched too, so that the dialogs it opens play the next steps.
    void Then(std::function<void(HWND)> step) { Steps().push_back(std::move(step)); }
    static std::vector<std::function<void(HWND)>>& Steps()
    {
        static std::vector<std::function<void(HWND)>> steps;
        return steps;
    }
    static std::map<HWND, WNDPROC>& Procs()
    {
        static std::map<HWND, WNDPROC> procs;
        return procs;
    }
    static void Watch(HWND window)
    {
        if (window == nullptr || Procs().count(window) != 0)
            return;
        Procs()[window] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProc)));
    }
    static LRESULT WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        WNDPROC previous = Procs()[hwnd];
        if (message == WM_ENTERIDLE && !Steps().empty()) {
            HWND idle = reinterpret_cast<HWND>(lParam);
            Watch(idle);
            std::function<void(HWND)> step = Steps().front();
            Steps().erase(Steps().begin());
            step(idle);
            if (IsWindow(idle))
                PostMessageW(idle, WM_NULL, 0, 0);
            return 0;
        }
        if (message == WM_NCDESTROY) {
            Procs().erase(hwnd);
            SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        }
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }

    static std::u16string Title(HWND window)
    {
        WCHAR text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }
    static void Close(HWND window, UINT command) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); }
    // A control of a dialog or of one of its child pages.
    static HWND Descendant(HWND parent, int id)
    {
        for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(c) == id)
                return c;
            if (HWND inner = Descendant(c, id); inner != nullptr)
                return inner;
        }
        return nullptr;
    }
    void TapControl(HWND control)
    {
        clock_->Advance(1000);
        const POINT p = CentreOf(control);
        InjectTap(p.x, p.y);
    }
    void Picture(const std::string& name) { SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/" + name + ".png"); }

    void RunCommand(UINT command)
    {
        dialog->SendMessage(WM_COMMAND, command, 0);
        Run();
    }
    // Restarts the dialog over the same device and application folder.
    void Restart()
    {
        for (auto& [window, proc] : Procs())
            if (IsWindow(window))
                SetWindowLongPtrW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        Procs().clear();
        application_->m_pMainWnd = nullptr;
        dialog->DestroyWindow();
        dialog.reset();
        settings.reset();
        Open();
        ASSERT_TRUE(dialog->dialogReady);
        application_->m_pMainWnd = dialog.get();
        Watch(dialog->m_hWnd);
        Run();
    }

    std::unique_ptr<CWinApp> application_;
    void* appResources_ = nullptr;
};

struct OpenCase {
    UINT command;
    const char16_t* title; // empty for the full-screen dialogs, whose title is the shell's
    int control;           // a control of the dialog's own
    UINT close;
    const char* picture;
};

TEST_F(DialogCommandsTest, EachToolsCommandOpensItsDialogOverTheMainWindow)
{
    const OpenCase cases[] = {
        {ID_USER_DICTIONARY, u"", 845, IDOK, "commands-user-dictionary"},
        {ID_ADD_EDIT_WORDS, u"", kEditorWord, IDCANCEL, "commands-add-edit-words"},
        {ID_OPTIONS, u"Options", kFontSizeLabel, IDCANCEL, "commands-options"},
        {ID_HISTORY, u"", 912, IDOK, "commands-history"},
        {ID_ABOUT, u"About", IDC_ABOUT_TITLE, IDOK, "commands-about"},
    };
    for (const OpenCase& c : cases) {
        std::u16string title;
        bool wasVisible = false;
        bool hasControl = false;
        HWND opened = nullptr;
        Then([&](HWND idle) {
            opened = idle;
            title = Title(idle);
            wasVisible = IsWindowVisible(idle) != FALSE;
            hasControl = Descendant(idle, c.control) != nullptr;
            Picture(c.picture);
            Close(idle, c.close);
        });
        RunCommand(c.command);
        EXPECT_TRUE(Steps().empty()) << c.picture << ": no dialog went idle";
        Steps().clear();
        EXPECT_NE(opened, dialog->m_hWnd) << c.picture;
        EXPECT_EQ(title, c.title) << c.picture;
        EXPECT_TRUE(wasVisible) << c.picture;
        EXPECT_TRUE(hasControl) << c.picture;
        // The main window is usable again and the dialog is gone.
        EXPECT_TRUE(IsWindowEnabled(dialog->m_hWnd)) << c.picture;
        EXPECT_FALSE(IsWindow(opened)) << c.picture;
    }
}

TEST_F(DialogCommandsTest, ANewFontSizeTakesEffectWhenOptionsCloseAndStaysAfterARestart)
{
    const int before = dialog->wordList.GetFontHeight();
    int picked = -1;
    Then([&](HWND options) {
        // The font page is the one with the size labels (the view page has an 815 too).
        HWND label = Descendant(options, kFontSizeLabel);
        ASSERT_NE(label, nullptr);
        HWND sizes = GetDlgItem(GetParent(label), kFontSizeOfSide1);
        ASSERT_NE(sizes, nullptr);
        // The largest size the list offers, which the default is not.
        picked = static_cast<int>(SendMessageW(sizes, CB_GETCOUNT, 0, 0)) - 1;
        SendMessageW(sizes, CB_SETCURSEL, static_cast<WPARAM>(picked), 0);
        SendMessageW(GetParent(sizes), WM_COMMAND, MAKEWPARAM(kFontSizeOfSide1, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(sizes));
        Close(options, IDOK);
    });
    RunCommand(ID_OPTIONS);
    ASSERT_GT(picked, 0);
    const int after = dialog->wordList.GetFontHeight();
    EXPECT_GT(after, before);
    EXPECT_EQ(after, static_cast<int>(dialog->settings->GetFontSize(0) * dialog->scale));
    // The word list is laid out with the new rows: fewer of them fit.
    Shot("options-larger-font");
    CAppSettings stored;
    stored.Load();
    EXPECT_EQ(stored.GetFontSize(0), dialog->settings->GetFontSize(0));

    Restart();
    EXPECT_EQ(dialog->wordList.GetFontHeight(), after);
}

TEST_F(DialogCommandsTest, ADictionaryCreatedInTheManagerIsMergedAndKeptAfterARestart)
{
    const size_t before = dialog->userDicts.size();
    Then([](HWND manager) { Close(manager, 310); });
    Then([this](HWND create) { TapControl(GetDlgItem(create, kNewDictName)); });
    Then([](HWND) { InjectText(u"Reise"); });
    Then([](HWND create) { Close(create, IDOK); });
    Then([this](HWND manager) {
        Picture("commands-user-dictionary-created");
        Close(manager, IDOK);
    });
    RunCommand(ID_USER_DICTIONARY);
    EXPECT_TRUE(Steps().empty());
    ASSERT_EQ(dialog->userDicts.size(), before + 1);
    EXPECT_NE(std::u16string(dialog->userDicts.back().path).find(u"Reise.dic"), std::u16string::npos);
    EXPECT_EQ(dialog->engine.GetSourceCount(), static_cast<LONG>(dialog->userDicts.size()) + 2);
    EXPECT_EQ(dialog->CheckInvariants(), nullptr);

    Restart();
    ASSERT_EQ(dialog->userDicts.size(), before + 1);
    EXPECT_NE(std::u16string(dialog->userDicts.back().path).find(u"Reise.dic"), std::u16string::npos);
}

TEST_F(DialogCommandsTest, AWordAddedInTheWordEditorAppearsInTheWordList)
{
    const std::u16string word = u"Zugspitzbahn";
    LONG index = -1;
    ASSERT_FALSE(dialog->engine.FindWord(word.c_str(), &index));
    Then([this](HWND editor) { TapControl(GetDlgItem(editor, kEditorWord)); });
    // The word of the list's row is preset: it is replaced by the typed one.
    Then([&](HWND editor) {
        SendDlgItemMessageW(editor, kEditorWord, EM_SETSEL, 0, -1);
        InjectText(word);
    });
    // A new translation, typed into the translation editor.
    Then([](HWND editor) { Close(editor, 332); });
    Then([this](HWND translation) { TapControl(GetDlgItem(translation, kTranslation)); });
    Then([](HWND) { InjectText(u"зубчатая дорога"); });
    Then([](HWND translation) { Close(translation, IDOK); });
    Then([this](HWND editor) {
        Picture("commands-word-editor");
        Close(editor, IDOK);
    });
    RunCommand(ID_ADD_EDIT_WORDS);
    EXPECT_TRUE(Steps().empty());
    ASSERT_TRUE(dialog->engine.FindWord(word.c_str(), &index));
    EXPECT_EQ(CurrentWord(), word);
    Shot("word-added");

    Restart();
    EXPECT_TRUE(dialog->engine.FindWord(word.c_str(), &index));
}

TEST_F(DialogCommandsTest, TheHistoryWindowShowsTheLookedUpWords)
{
    HMENU related = GetSubMenu(dialog->toolsPopup, 11);
    // A fresh device has no history: nothing to hand to Memorix.
    EXPECT_NE(GetMenuState(related, ID_ADD_HISTORY_TO_MEMORIX, MF_BYCOMMAND) & MF_GRAYED, 0u);
    TypeAfresh(u"Haus");
    dialog->AddToHistory(u"Haus");
    Run();
    ASSERT_GT(dialog->CountHistoryWords(u""), 0);
    std::vector<std::u16string> words;
    Then([&](HWND history) {
        Picture("commands-history-words");
        HWND list = GetDlgItem(history, 912);
        const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            WCHAR text[128] = {};
            LVITEMW item{};
            item.iSubItem = 2;
            item.pszText = text;
            item.cchTextMax = 128;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            words.push_back(text);
        }
        Close(history, IDOK);
    });
    RunCommand(ID_HISTORY);
    EXPECT_TRUE(Steps().empty());
    EXPECT_NE(std::find(words.begin(), words.end(), u"Haus"), words.end());
    // After the window the menu states are renewed: now there is a history to hand over.
    EXPECT_EQ(GetMenuState(related, ID_ADD_HISTORY_TO_MEMORIX, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

struct HelpCase {
    UINT command;
    const char16_t* page;
};

TEST_F(DialogCommandsTest, HelpCommandsOpenThePairsHelpPagesInTheViewer)
{
    auto recorder = std::make_shared<RecordingSystemPrograms>();
    auto previous = InstallSystemPrograms(recorder);
    const HelpCase cases[] = {
        {ID_HELP_CONTENTS, u"file:kzDERU.htm#Main_Contents"},
        {ID_ABOUT_LANGUAGES, u"file:\\windows\\kzDERU.htm#Language Information"},
        {ID_AWARDS, u"file:kzDERU.htm#Awards"},
        {ID_RELATED_SOFTWARE_HELP, u"file:\\windows\\kzDERU-related.htm"},
    };
    for (const HelpCase& c : cases)
        RunCommand(c.command);
    // The shell's help request opens the contents.
    EXPECT_EQ(dialog->SendMessage(WM_HELP, 0, 0), 0);
    const auto requests = recorder->Requests();
    InstallSystemPrograms(previous);
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(requests[i].program, u"peghelp.exe");
        EXPECT_EQ(requests[i].text, cases[i].page);
    }
    EXPECT_EQ(requests.back().text, cases[0].page);
}

TEST_F(DialogCommandsTest, TheAboutWindowsSiteLinkOpensTheBrowser)
{
    auto recorder = std::make_shared<RecordingSystemPrograms>();
    auto previous = InstallSystemPrograms(recorder);
    Then([this](HWND about) { TapControl(GetDlgItem(about, IDC_ABOUT_SITE_LINK)); });
    Then([](HWND about) { Close(about, IDOK); });
    RunCommand(ID_ABOUT);
    const auto requests = recorder->Requests();
    InstallSystemPrograms(previous);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].program, u"\\Windows\\iexplore.exe");
}

TEST_F(DialogCommandsTest, WithoutTheExchangeLibraryTheSiblingCommandsShowTheOfferPages)
{
    ASSERT_EQ(dialog->related->GetModule(), nullptr);
    TypeAfresh(u"Haus");
    const UINT commands[] = {ID_ADD_WORD_TO_MEMORIX, ID_FIND_PHRASES_IN_LOCUTOR, ID_ADD_HISTORY_TO_MEMORIX};
    std::vector<std::u16string> titles;
    for (UINT command : commands) {
        Then([&](HWND offer) {
            // The product line of the page names the missing program.
            titles.push_back(Title(GetDlgItem(offer, kOfferProduct)));
            if (command == ID_ADD_WORD_TO_MEMORIX)
                Picture("commands-memorix-offer");
            Close(offer, kOfferClose);
        });
        RunCommand(command);
        EXPECT_TRUE(Steps().empty()) << command;
        Steps().clear();
    }
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NE(titles[0].find(u"Memorix"), std::u16string::npos);
    EXPECT_NE(titles[1].find(u"Locutor"), std::u16string::npos);
    EXPECT_NE(titles[2].find(u"Memorix"), std::u16string::npos);
}

bool InputPanelShown()
{
    SIPINFO info{};
    info.cbSize = kSipInfoSize;
    return SipGetInfo(&info) && (info.fdwFlags & SIPF_ON) != 0;
}

// The full-screen pages that have no text entry lower the input panel that typing left
// up, as About and Options do; the panel is not raised again when they close.
TEST_F(DialogCommandsTest, PagesWithoutTextEntryOpenWithTheInputPanelDown)
{
    ASSERT_EQ(dialog->related->GetModule(), nullptr) << "the Memorix command shows the offer page";
    struct PageCase {
        UINT command;
        UINT close;
        const char* picture;
    };
    const PageCase cases[] = {
        {ID_HISTORY, IDOK, "commands-history-after-typing"},
        {ID_ADD_WORD_TO_MEMORIX, kOfferClose, "commands-memorix-offer-after-typing"},
        {ID_ABOUT, IDOK, "commands-about-after-typing"},
        {ID_OPTIONS, IDCANCEL, "commands-options-after-typing"},
    };
    for (const PageCase& c : cases) {
        TypeAfresh(u"Haus");
        ASSERT_TRUE(SipShowIM(SIPF_ON));
        Run();
        ASSERT_TRUE(InputPanelShown()) << c.picture;
        bool shownOverPage = true;
        Then([&](HWND page) {
            shownOverPage = InputPanelShown();
            Picture(c.picture);
            Close(page, c.close);
        });
        RunCommand(c.command);
        EXPECT_TRUE(Steps().empty()) << c.picture << ": no page went idle";
        Steps().clear();
        EXPECT_FALSE(shownOverPage) << c.picture;
    }
}

TEST_F(DialogCommandsTest, OkShowsTheWordGrabberWhenItsOptionIsOnAndActivationHidesIt)
{
    ASSERT_NE(dialog->wordGrabber.floatingWindow, nullptr);
    EXPECT_FALSE(dialog->wordGrabber.visible);
    dialog->settings->tab1_check_1 = 1;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    Run();
    EXPECT_TRUE(dialog->wordGrabber.visible);
    EXPECT_FALSE(IsWindowVisible(dialog->m_hWnd));
    dialog->SendMessage(WM_APP_ACTIVATE_LOOKUP, 0, 0);
    Run();
    EXPECT_FALSE(dialog->wordGrabber.visible);
    EXPECT_TRUE(IsWindowVisible(dialog->m_hWnd));

    dialog->settings->tab1_check_1 = 0;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
    Run();
    EXPECT_FALSE(dialog->wordGrabber.visible);
}

} // namespace
