// The look-up flow of the main dialog at 480 x 640, driven like a user with injected pen
// and keys over the shipped German-Russian set: typing looks words up, a Russian form
// finds its base form, Enter offers similar words, a double tap on a translation jumps to
// the other direction and Return comes back, the history keeps its counts over a restart,
// the search mode lists headwords containing a text while the interface answers, the
// index self-test finds nothing, a request from another process looks a word up, and a
// long press opens the word pop-up menu. Pictures of the states go to mainwnd-pictures.

#include "LookUpFixture.h"

#include "controls/messages/ControlMessages.h"
#include "mainwnd/dialog/MainWindowIds.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/windows/RequestWnd.h"
#include "resources/lang/LangResourceIds.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr WCHAR kEnter = 13;

TEST_F(LookUpDialogTest, TypingSelectsTheNearestHeadwordAndShowsItsPageAndArticle)
{
    Type(u"Hau");
    EXPECT_EQ(Entry(), u"Hau");
    const LONG nearest = dialog->engine.SearchWord(u"Hau", FALSE);
    ASSERT_GE(nearest, 0);
    // A fresh page begins at the nearest headword, which is selected.
    EXPECT_EQ(dialog->wordList.GetScrollBar()->GetPos(), nearest);
    EXPECT_EQ(dialog->wordList.GetCurSel(), 0);
    EXPECT_EQ(CurrentWord(), Headword(nearest));
    EXPECT_EQ(RowWord(1), Headword(nearest + 1));
    // Its article is the one shown.
    ASSERT_FALSE(dialog->article.sources.empty());
    EXPECT_EQ(dialog->articleView.article, &dialog->article);
    Shot("typed-Hau");

    // One more letter whose headword is visible below the first row only moves the selection.
    Type(u"s", false);
    EXPECT_EQ(Entry(), u"Haus");
    const LONG haus = dialog->engine.SearchWord(u"Haus", FALSE);
    if (haus > nearest && haus < nearest + dialog->wordList.GetPageRows()) {
        EXPECT_EQ(dialog->wordList.GetScrollBar()->GetPos(), nearest);
        EXPECT_EQ(dialog->wordList.GetCurSel(), haus - nearest);
    }
    EXPECT_EQ(CurrentWord(), u"Haus");
    Shot("typed-Haus");
}

TEST_F(LookUpDialogTest, ARussianInflectedFormFindsItsBaseForm)
{
    TapToolButton(ID_TB_CHANGE_DIRECTION);
    ASSERT_FALSE(dialog->engine.IsDirection1());
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(std::u16string(caption.View()), u"Talvarenix RUS->GER");
    Type(u"книги");
    EXPECT_EQ(CurrentWord(), u"книга");
    ASSERT_FALSE(dialog->article.sources.empty());
    Shot("russian-form");
}

TEST_F(LookUpDialogTest, EnterOnAMisspeltWordOffersSimilarWordsAndASecondEnterTakesOne)
{
    Type(u"Hauss");
    InjectChar(kEnter);
    Run();
    EXPECT_TRUE(dialog->similarListFilled);
    CDropListBox* similar = dialog->similarCombo.GetDropList();
    ASSERT_NE(similar->m_hWnd, nullptr);
    EXPECT_TRUE(similar->IsWindowVisible());
    std::vector<std::u16string> offered;
    for (int i = 0; i < dialog->similarCombo.GetCount(); ++i) {
        CString t;
        dialog->similarCombo.GetLBText(i, t);
        offered.push_back(std::u16string(t.View()));
    }
    EXPECT_NE(std::find(offered.begin(), offered.end(), u"Haus"), offered.end());
    Shot("similar-words");

    InjectChar(kEnter);
    Run();
    EXPECT_EQ(Entry(), offered.front());
    EXPECT_EQ(CurrentWord(), offered.front());
}

TEST_F(LookUpDialogTest, ADoubleTapOnATranslationJumpsToTheOtherDirectionAndReturnComesBack)
{
    Type(u"Haus");
    ASSERT_EQ(CurrentWord(), u"Haus");
    const POINT dom = FindInArticle(u"дом");
    ASSERT_GE(dom.x, 0) << "the translation was not found in the article";
    clock_->Advance(1000);
    InjectDoubleTap(dom.x, dom.y);
    Run();
    EXPECT_FALSE(dialog->engine.IsDirection1());
    EXPECT_FALSE(dialog->settings->direct_save);
    EXPECT_EQ(Entry(), u"дом");
    EXPECT_EQ(CurrentWord(), u"дом");
    EXPECT_TRUE(dialog->toolBar.IsButtonEnabled(ID_TB_RETURN));
    EXPECT_EQ(dialog->settings->GetReturnWord(), u"Haus");
    Shot("jumped-to-dom");

    TapToolButton(ID_TB_RETURN);
    EXPECT_TRUE(dialog->engine.IsDirection1());
    EXPECT_EQ(Entry(), u"Haus");
    EXPECT_EQ(CurrentWord(), u"Haus");
    // Return is used up; a second press does nothing.
    EXPECT_FALSE(dialog->toolBar.IsButtonEnabled(ID_TB_RETURN));
    Shot("returned-to-Haus");
}

TEST_F(LookUpDialogTest, TappedWordsEnterTheHistoryWithTheirCountsAndSurviveARestart)
{
    Type(u"Haus");
    TapRow(dialog->wordList.GetCurSel());
    TypeAfresh(u"Tisch");
    ASSERT_EQ(CurrentWord(), u"Tisch");
    TapRow(dialog->wordList.GetCurSel());
    TypeAfresh(u"Haus");
    TapRow(dialog->wordList.GetCurSel());
    // Typing alone writes nothing.
    TypeAfresh(u"Baum");
    EXPECT_EQ(dialog->settings->GetHistoryWord(0), u"Haus");
    EXPECT_EQ(dialog->settings->GetHistoryWord(1), u"Tisch");
    EXPECT_EQ(dialog->settings->GetHistoryWord(2), u"");

    // A new run of the dialog reads the history of the saved direction from the registry.
    dialog->DestroyWindow();
    dialog.reset();
    Open();
    const std::vector<HistoryPair> pairs = settings->GetHistoryPairs();
    EXPECT_EQ(pairs[0], (HistoryPair{u"Haus", u"дом"}));
    EXPECT_EQ(pairs[1].first, u"Tisch");
    EXPECT_FALSE(pairs[1].second.empty());
    const HistoryRates rates = settings->GetHistoryRates();
    EXPECT_EQ(rates.at(u"Haus"), 2u);
    EXPECT_EQ(rates.at(u"Tisch"), 1u);
    // The recent words fill the entry's drop-down, newest first.
    ASSERT_GE(dialog->wordCombo.GetCount(), 2);
    CString first;
    dialog->wordCombo.GetLBText(0, first);
    EXPECT_EQ(std::u16string(first.View()), u"Haus");
}

TEST_F(LookUpDialogTest, TheSearchModeListsHeadwordsContainingTheTextWhileTheInterfaceAnswers)
{
    Type(u"haus");
    const POINT button = CentreOf(dialog->searchButton.m_hWnd);
    clock_->Advance(1000);
    InjectTap(button.x, button.y);
    ASSERT_TRUE(RunUntil([&] { return dialog->searching.load() == TRUE; }));
    // The worker runs: the commands that would touch the engine are disabled, and the
    // interface still takes keys and the pen.
    EXPECT_FALSE(dialog->toolBar.IsButtonEnabled(ID_TB_CHANGE_DIRECTION));
    EXPECT_FALSE(dialog->toolBar.IsButtonEnabled(ID_TB_SAY));
    EXPECT_EQ(dialog->listMode, 2u);
    // The search gave the word list the focus: the pen takes it back to the entry.
    const POINT entry = CentreOf(dialog->wordCombo.GetEntry()->m_hWnd);
    InjectTap(entry.x, entry.y);
    // Characters go to the window that has the focus when they are typed.
    ASSERT_TRUE(RunUntil([&] { return ::GetFocus() == dialog->wordCombo.GetEntry()->GetRealEdit()->m_hWnd; }));
    InjectChar(u'x');
    bool answeredWhileSearching = false;
    ASSERT_TRUE(RunUntil([&] {
        const std::u16string typed = Entry();
        if (dialog->searching && !typed.empty() && typed.back() == u'x')
            answeredWhileSearching = true;
        return SearchEnded();
    }));
    Run();
    EXPECT_TRUE(answeredWhileSearching);
    EXPECT_TRUE(dialog->toolBar.IsButtonEnabled(ID_TB_CHANGE_DIRECTION));
    EXPECT_TRUE(dialog->toolBar.IsButtonChecked(ID_TB_SEARCH_MODE));

    // Every result contains the text, whatever its case; the first is selected and shown.
    ASSERT_GT(dialog->searchResults->size(), 3u);
    for (CString row : *dialog->searchResults) {
        CString word = StripItemMarkup(row);
        word.MakeUpper();
        EXPECT_GE(word.Find(u"HAUS"), 0) << Utf16ToUtf8(std::u16string(word.View()));
    }
    EXPECT_EQ(RowWord(0), std::u16string(CString((*dialog->searchResults)[0]).View()).substr(0, RowWord(0).size()));
    EXPECT_FALSE(dialog->article.sources.empty());
    Shot("search-haus");

    // Main Mode goes back to the headword list.
    TapToolButton(ID_TB_MAIN_MODE);
    EXPECT_EQ(dialog->listMode, 1u);
    EXPECT_TRUE(dialog->toolBar.IsButtonChecked(ID_TB_MAIN_MODE));
}

TEST_F(LookUpDialogTest, TheIndexSelfTestFindsNoFailureInTheShippedSet)
{
    Type(u"&&@@");
    const POINT button = CentreOf(dialog->searchButton.m_hWnd);
    clock_->Advance(1000);
    InjectTap(button.x, button.y);
    ASSERT_TRUE(RunUntil([&] { return dialog->searching.load() == TRUE; }));
    ASSERT_TRUE(RunUntil([&] { return SearchEnded(); }, 60000));
    Run();
    EXPECT_TRUE(dialog->searchResults->empty());
    // The single row of an empty result list, and the item that saves the results.
    ASSERT_EQ(dialog->wordList.GetCount(), 1);
    EXPECT_EQ(RowWord(0), std::u16string(dialog->langBase()->GetString(1053)));
    EXPECT_NE(GetMenuState(dialog->menuPopup, ID_SAVE_SEARCH_TEST_RESULTS, MF_BYCOMMAND), static_cast<UINT>(-1));
    Shot("self-test");

    // Saving reports that there were no errors and leaves an empty file.
    std::u16string reported;
    WhenIdle([&](HWND box) {
        WCHAR text[128] = {};
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            GetWindowTextW(child, text, 128);
            if (std::u16string(text).find(u"errors") != std::u16string::npos)
                reported = text;
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    dialog->SendMessage(WM_COMMAND, ID_SAVE_SEARCH_TEST_RESULTS, 0);
    EXPECT_EQ(reported, u"Search have not errors!");
    EXPECT_EQ(std::filesystem::file_size(appFolder_ + "/QXDERU_test_result.txt"), 0u);
    EXPECT_EQ(GetMenuState(dialog->menuPopup, ID_SAVE_SEARCH_TEST_RESULTS, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(LookUpDialogTest, ARequestFromAnotherProcessLooksTheWordUpInItsDirection)
{
    ASSERT_TRUE(dialog->engine.IsDirection1());
    // The request window hands requests to the application's main window.
    CWinApp application;
    application.m_pMainWnd = dialog.get();
    // A second start of the program finds this dialog's request window and hands it its
    // command line.
    std::unique_ptr<ProgramProcess> second = Start({"1 дом"});
    ASSERT_TRUE(RunUntil([&] { return dialog->requestWnd->requestText == u"1 дом"; }));
    ASSERT_TRUE(RunUntil([&] { return Entry() == u"дом"; }));
    Run();
    EXPECT_FALSE(dialog->engine.IsDirection1());
    EXPECT_EQ(CurrentWord(), u"дом");
    EXPECT_FALSE(dialog->article.sources.empty());
    EXPECT_EQ(second->WaitFor(15000), 0);
    Shot("request-dom");
}

TEST_F(LookUpDialogTest, ALongPressOnTheWordListOpensThePopUpMenuAndACancelSwallowsTheNext)
{
    Type(u"Haus");
    std::vector<UINT> items;
    WhenIdle([&](HWND) {
        SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/lookup-context-menu.png");
        CMenu* popup = dialog->popupMenu.GetSubMenu(0);
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i)
            items.push_back(popup->GetMenuItemID(static_cast<int>(i)));
        InjectKey(VK_ESCAPE);
    });
    auto longPress = [&](int row) {
        clock_->Advance(1000);
        const POINT p = RowPoint(row);
        InjectPenDown(p.x, p.y);
        Run();
        clock_->Advance(kTapAndHoldTime + 100);
        Run();
        InjectPenUp(p.x, p.y);
        Run();
    };
    longPress(1);
    ASSERT_FALSE(items.empty()) << "no pop-up menu opened";
    // Over the word list the menu offers Search but not Translate.
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<UINT>(ID_POPUP_SEARCH)), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), static_cast<UINT>(ID_POPUP_TRANSLATE)), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<UINT>(ID_EDIT_COPY)), items.end());
    // The pressed row became the current one and its word is the menu's.
    EXPECT_EQ(dialog->wordList.GetCurSel(), 1);
    EXPECT_EQ(std::u16string(dialog->popupWord.View()), CurrentWord());
    EXPECT_TRUE(dialog->popupCancelled);

    // The press after a dismissed menu opens nothing; the one after it opens the menu again.
    items.clear();
    longPress(1);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(dialog->popupCancelled);
    WhenIdle([&](HWND) {
        items.push_back(1);
        InjectKey(VK_ESCAPE);
    });
    longPress(1);
    EXPECT_EQ(items.size(), 1u);
}

} // namespace
