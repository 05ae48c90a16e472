// The browser menu extension: the menu built from the integration menu tree into a host's
// menu, the ids and the result it gives, and the command that starts the entry's program.

#include "XlinkFixture.h"

#include "platform/shell/BrowserHost.h"
#include "platform/shell/ContextMenuExtensions.h"
#include "platform/imaging/Screenshot.h"
#include "platform/shell/Clipboard.h"

namespace {

constexpr UINT kFirst = 0x100;
constexpr UINT kLast = 0x7FFF;

class BrowserMenu : public XlinkTest {
protected:
    void SetUp() override
    {
        XlinkTest::SetUp();
        extension_ = Make(CLSID_IEMenuExtent);
        ASSERT_NE(extension_, nullptr);
        host_ = CreatePopupMenu();
        AppendMenuW(host_, MF_STRING, 1, u"Copy");
        AppendMenuW(host_, MF_STRING, 2, u"Select All");
    }
    void TearDown() override
    {
        if (host_ != nullptr) {
            // The extension's pop-ups are its own.
            for (int i = GetMenuItemCount(host_) - 1; i >= 0; --i)
                if (GetSubMenu(host_, i) != nullptr)
                    RemoveMenu(host_, static_cast<UINT>(i), MF_BYPOSITION);
            DestroyMenu(host_);
        }
        XlinkTest::TearDown();
    }
    HRESULT Build(UINT position = 2, UINT first = kFirst)
    {
        return extension_->QueryContextMenu(host_, position, first, kLast, CMF_NORMAL);
    }
    HMENU Popup(int position) const { return GetSubMenu(host_, position); }

    IContextMenu* extension_ = nullptr;
    HMENU host_ = nullptr;
};

TEST_F(BrowserMenu, DictionaryEntriesShowAsOnePopupAfterASeparator)
{
    InstallProgram(kDictionaryProgram);
    WriteDictionaryItems();
    EXPECT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 3)) << "two commands plus one";
    EXPECT_EQ(Entries(host_), (std::vector<std::u16string>{u"Copy", u"Select All", u"-", u"Show Word translation>"}));
    EXPECT_EQ(Entries(Popup(3)), (std::vector<std::u16string>{u"German->Russian", u"Russian->German"}));
    EXPECT_EQ(Ids(Popup(3)), (std::vector<UINT>{kFirst, kFirst + 1}));
}

TEST_F(BrowserMenu, EmptyOrMissingTreeAddsNothing)
{
    EXPECT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1)) << "no tree";
    MakeKey(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer");
    EXPECT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1)) << "an empty root";
    MakeKey(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Empty group");
    EXPECT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1)) << "a group without items";
    EXPECT_EQ(GetMenuItemCount(host_), 2);
    EXPECT_EQ(extension_->QueryContextMenu(host_, 2, 10, 9, CMF_NORMAL), E_INVALIDARG);
}

TEST_F(BrowserMenu, GroupsLongNamesMissingProgramsAndPlainValues)
{
    const std::u16string trainer = u"\\Program Files\\Trainer\\trainer.exe";
    InstallProgram(kDictionaryProgram);
    InstallProgram(trainer);
    // Groups and items enumerate in the order of their names.
    WriteItem(u"A group", u"1 first", kDictionaryProgram + u"_0");
    WriteItem(u"A group", u"2 missing", u"\\Program Files\\Nowhere\\gone.exe_1");
    WriteItem(u"A group", u"3 plain", trainer);
    WriteItem(u"A group", u"4 much-too-long-name-of-an-item-to-show", trainer + u"_x");
    WriteItem(u"A group", u"5 unreadable", u"\\" + std::u16string(130, u'x') + u"_0");
    WriteItem(u"B group", u"Already->arrow", kDictionaryProgram + u"_1");
    MakeKey(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\C empty");
    WriteItem(u"D group", u"-", trainer + u"_2");
    EXPECT_EQ(Build(static_cast<UINT>(-1)), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 6));
    EXPECT_EQ(Entries(host_),
              (std::vector<std::u16string>{u"Copy", u"Select All", u"-", u"A group>", u"B group>", u"D group>"}));
    EXPECT_EQ(Entries(Popup(3)), (std::vector<std::u16string>{u"1 first", u"3 plain",
                                                              u"4 much->too->long->name->of->an"}));
    EXPECT_EQ(Ids(Popup(3)), (std::vector<UINT>{kFirst, kFirst + 1, kFirst + 2}));
    EXPECT_EQ(Entries(Popup(4)), (std::vector<std::u16string>{u"Already->arrow"}));
    EXPECT_EQ(Ids(Popup(5)), (std::vector<UINT>{kFirst + 4}));
    EXPECT_EQ(Entries(Popup(5)), (std::vector<std::u16string>{u"->"}));
}

TEST_F(BrowserMenu, GroupNamesAndCountsAtTheReadersLimits)
{
    InstallProgram(kDictionaryProgram);
    // Seventeen groups: only the first sixteen are read.
    for (int g = 0; g < 17; ++g) {
        char16_t name[] = u"Group 00";
        name[6] = static_cast<char16_t>(u'0' + g / 10);
        name[7] = static_cast<char16_t>(u'0' + g % 10);
        WriteItem(name, u"Item", kDictionaryProgram + u"_0");
    }
    EXPECT_EQ(Build(static_cast<UINT>(-1)), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 17));
    EXPECT_EQ(GetMenuItemCount(host_), 2 + 1 + 16);
    WCHAR last[32] = {};
    GetMenuStringW(host_, static_cast<UINT>(GetMenuItemCount(host_) - 1), last, 32, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(last), u"Group 15");
}

TEST_F(BrowserMenu, AGroupNameTooLongEndsTheMenu)
{
    InstallProgram(kDictionaryProgram);
    WriteItem(u"A", u"Item", kDictionaryProgram + u"_0");
    WriteItem(u"B" + std::u16string(254, u'b'), u"Item", kDictionaryProgram + u"_0"); // 255 characters
    WriteItem(u"C", u"Item", kDictionaryProgram + u"_0");
    EXPECT_EQ(Build(static_cast<UINT>(-1)), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 2));
    EXPECT_EQ(Entries(host_), (std::vector<std::u16string>{u"Copy", u"Select All", u"-", u"A>"}));
}

TEST_F(BrowserMenu, EveryBuildReadsTheTreeAgainAndRebuildsItsPopups)
{
    InstallProgram(kDictionaryProgram);
    WriteDictionaryItems();
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 3));
    HMENU first = Popup(3);
    RemoveMenu(host_, 3, MF_BYPOSITION);
    RemoveMenu(host_, 2, MF_BYPOSITION);
    WriteItem(u"Show Word translation", u"Russian-German2", kDictionaryProgram + u"_1");
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 4));
    EXPECT_FALSE(IsMenu(first)) << "the pop-up of the build before is destroyed";
    EXPECT_EQ(Entries(Popup(3)).size(), 3u);
}

TEST_F(BrowserMenu, ChosenEntryStartsTheProgramWithItsArgument)
{
    const std::u16string label = u"\\Program Files\\Trainer\\RV_trainer.exe";
    InstallProgram(kDictionaryProgram);
    InstallProgram(label);
    WriteDictionaryItems();
    WriteItem(u"Trainer", u"Learn", label + u"_7");
    WriteItem(u"Trainer", u"Plain", kDictionaryProgram);
    ASSERT_EQ(Build(static_cast<UINT>(-1)), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 5));
    struct Case {
        const char* name;
        UINT id;
        std::string started;
    } cases[] = {
        {"German->Russian", kFirst, "qx_2008|0"},
        {"Russian->German", kFirst + 1, "qx_2008|1"},
        {"a program named rv_", kFirst + 2, "RV_trainer|7 RV_IE_LABEL"},
        {"a value without argument", kFirst + 3, "qx_2008|"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(root_ + "/started.txt");
        EXPECT_EQ(InvokeById(extension_, c.id), S_OK) << c.name;
        EXPECT_EQ(Started(1), (std::vector<std::string>{c.started})) << c.name;
        Pump();
    }
}

TEST_F(BrowserMenu, InvokeCommandRecordsAndVerbs)
{
    InstallProgram(kDictionaryProgram);
    WriteDictionaryItems();
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 3));
    EXPECT_EQ(extension_->InvokeCommand(nullptr), E_POINTER);
    CMINVOKECOMMANDINFO info{};
    char verb[4] = {};
    info.lpVerb = verb;
    info.cbSize = 35;
    EXPECT_EQ(extension_->InvokeCommand(&info), E_INVALIDARG);
    info.cbSize = kCmInvokeCommandInfoSize;
    verb[0] = 0x55; // an id no build gave
    EXPECT_EQ(extension_->InvokeCommand(&info), S_OK);
    // A verb given as an offset from the first id, not as text: the second entry.
    info.lpVerb = reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(1));
    EXPECT_EQ(extension_->InvokeCommand(&info), S_OK);
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|1"}));
    Pump();
}

TEST_F(BrowserMenu, CommandStrings)
{
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(extension_->GetCommandString(0x12345678, GCS_VERBA, nullptr, buffer, 8), S_OK);
    EXPECT_EQ(std::string(buffer, 5), std::string("\x78\x56\x34\x12x", 5)) << "four bytes, no terminator";
    EXPECT_EQ(extension_->GetCommandString(1, GCS_VERBA, nullptr, buffer, 3), E_INVALIDARG);
    EXPECT_EQ(extension_->GetCommandString(1, GCS_HELPTEXTA, nullptr, buffer, 8), S_OK);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(extension_->GetCommandString(1, GCS_HELPTEXTA, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(extension_->GetCommandString(1, GCS_VALIDATEA, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(extension_->GetCommandString(1, 4, nullptr, buffer, 8), E_NOTIMPL);
}

// Inside the browser stand-in: the command copies the page's selection through the
// synthesised Ctrl+C, and the program gets only its argument.
TEST_F(BrowserMenu, CommandCopiesTheBrowsersSelection)
{
    InstallProgram(kDictionaryProgram);
    WriteDictionaryItems();
    HWND browser = CreateBrowserHost(u"Die Stra\u00DFe ist lang.");
    ASSERT_NE(browser, nullptr);
    SendMessageW(BrowserPage(browser), EM_SETSEL, 4, 10);
    Pump();
    ASSERT_EQ(Build(), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 3));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(InvokeById(extension_, kFirst), S_OK);
    Pump();
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* text = reinterpret_cast<const WCHAR*>(GetClipboardData(CF_UNICODETEXT));
    EXPECT_EQ(std::u16string(text != nullptr ? text : u""), u"Stra\u00DFe");
    CloseClipboard();
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0"}));
    DestroyWindow(browser);
}

} // namespace

namespace {

// In the browser stand-in as a person uses it: a double tap selects a word, a long press
// on it opens the document menu with the registered extension's pop-up, the keys choose
// German->Russian, and the dictionary is started while the word goes to the clipboard.
class BrowserInUse : public XlinkTest {
protected:
    std::string SaveScreen(const std::string& name)
    {
        const std::string dir = std::string(QX_TEST_DIR) + "/xlink-pictures";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), path)) << path;
        return path;
    }
};

TEST_F(BrowserInUse, LongPressOnTheSelectionOpensTheTranslationEntries)
{
    InstallProgram(kDictionaryProgram);
    WriteDictionaryItems();
    ASSERT_EQ(Export("DllRegisterServer"), S_OK);
    HWND browser = CreateBrowserHost(u"Stra\u00DFe und Haus");
    ASSERT_NE(browser, nullptr);
    Pump();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // The word's middle, on the page's first line.
    const LRESULT at = SendMessageW(BrowserPage(browser), EM_POSFROMCHAR, 3, 0);
    POINT word{GET_X_LPARAM(at), GET_Y_LPARAM(at) + 6};
    ClientToScreen(BrowserPage(browser), &word);
    InjectDoubleTap(word.x, word.y);
    Pump();
    DWORD start = 0, end = 0;
    SendMessageW(BrowserPage(browser), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ASSERT_EQ(start, 0u);
    ASSERT_EQ(end, 6u) << "the double tap selects the word";
    clock_->Advance(1000);

    int idles = 0;
    SetContextMenuIdleObserver([&](HWND, int n) {
        idles = n;
        if (n == 1) {
            SaveScreen("browser-context-menu");
            InjectPenUp(word.x, word.y);
            InjectKey(VK_UP);    // the last entry: the extension's pop-up
            InjectKey(VK_RIGHT); // opens it
        } else if (n == 2) {
            SaveScreen("browser-context-menu-translations");
            InjectKey(VK_RETURN); // its first entry
        } else {
            InjectKey(VK_ESCAPE);
        }
    });
    InjectPenDown(word.x, word.y);
    Pump();
    clock_->Advance(kTapAndHoldTime + 10);
    Pump();
    SetContextMenuIdleObserver(nullptr);
    EXPECT_EQ(idles, 2) << "the menu stood open, then with its pop-up";
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0"}));
    Pump();
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* text = reinterpret_cast<const WCHAR*>(GetClipboardData(CF_UNICODETEXT));
    EXPECT_EQ(std::u16string(text != nullptr ? text : u""), u"Stra\u00DFe");
    CloseClipboard();
    SendMessageW(BrowserPage(browser), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 6u) << "the long press kept the selection";
    DestroyWindow(browser);
}

} // namespace
