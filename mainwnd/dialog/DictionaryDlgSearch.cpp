// The list modes and the search mode: the search button, the worker thread that walks the
// whole headword index for the headwords containing the typed text while the interface
// stays responsive (or runs the index self-test), the result list and its page fill.
//
// Threads: SearchThreadProc and OnSearchFinished run on the worker's thread; everything
// they do to windows goes through messages sent to them, which the user-interface thread
// handles. While `searching` is set the user-interface thread leaves the engine and the
// result vector alone.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "resources/skin/SkinResourceIds.h"

#include "appcore/helpers/CoreMessages.h"
#include "controls/messages/ControlMessages.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/lookup/ListPage.h"
#include "mainwnd/search/SearchSelfTest.h"
#include "mainwnd/search/SearchWalk.h"
#include "platform/afx/AfxApp.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/CommonControls.h"
#include "resources/lang/LangResourceIds.h"

namespace {
constexpr UINT kNoMatchesText = 1053;
constexpr UINT kTooManyText = 1033;
constexpr UINT kWarningText = 1034;
constexpr UINT kSelfTestSeparator = 1117;
// The tool-bar buttons that a running search disables: those that change the direction,
// edit the entry, speak or leave the search.
constexpr UINT kButtonsDisabledWhileSearching[] = {ID_TB_CHANGE_DIRECTION, ID_TB_COPY, ID_TB_PASTE, ID_TB_CLEAR,
                                                   ID_TB_RETURN,           ID_TB_SAY,  ID_TB_MAIN_MODE};
} // namespace

// What the walk reports, sent to the dialog, whose thread puts it into the windows; the
// walk waits for each message, so the rows arrive in order and the list shows the first
// page while the walk goes on.
class CDictionaryDlg::SearchProgress : public SearchSink {
public:
    explicit SearchProgress(CDictionaryDlg& d) : dlg(d) {}
    void OnResult(const CString& row, int count) override
    {
        dlg.SendMessage(WM_APP_SEARCH_RESULT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&row));
    }
    void OnProgress(LONG position) override { dlg.divider.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0); }

private:
    CDictionaryDlg& dlg;
};

LRESULT CDictionaryDlg::OnSearchButton(WPARAM, LPARAM)
{
    wordCombo.CloseList();
    wordCombo.Invalidate();
    AddToHistory(EntryText());
    wordList.SetFocus();
    if (searching) {
        searching = FALSE;
        SetSearchButtonPicture(IDR_SEARCH_BUTTON);
    } else {
        articleView.ClearArticle();
        if (!EntryText().IsEmpty()) {
            searchDirection1 = engine.IsDirection1();
            SetSearchButtonPicture(IDR_SEARCH_BUTTON);
            searching = TRUE;
            searchPending = TRUE;
            if (listMode == 1) {
                SetModeButtons(2);
                RememberListPosition();
                listMode = 2;
            } else if (listMode == 2) {
                SetModeButtons(2);
            }
            SipShowIM(SIPF_OFF);
            wordList.SetFocus();
            firstRowShown = FillWordList(0);
        }
    }
    articleView.Invalidate();
    SetSearchButtonPicture(searching ? IDR_SEARCH_BUTTON_BUSY : IDR_SEARCH_BUTTON);
    return 0;
}

void CDictionaryDlg::EnableSearchLockedCommands(BOOL enable)
{
    if (toolBar.m_hWnd != nullptr) {
        for (UINT id : kButtonsDisabledWhileSearching)
            toolBar.EnableButton(static_cast<int>(id), enable);
    }
    if (commandBar.m_hWnd != nullptr) {
        for (int index = 0; index < 2; ++index) {
            TBBUTTON button{};
            if (commandBar.GetButton(index, &button))
                commandBar.EnableButton(button.idCommand, enable);
        }
    }
}

void CDictionaryDlg::StartSearchWorker()
{
    EnableSearchLockedCommands(FALSE);
    // What the worker begins with is done here, on the dialog's thread, which owns these
    // windows and texts: the list and the progress bar reset, the text taken from the entry.
    const LONG n = engine.GetHeadwordCount();
    tapWord.Empty();
    wordList.SetCurSel(0);
    divider.SendMessage(PBM_SETRANGE32, 0, static_cast<LPARAM>(n));
    divider.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(n / 100), 0);
    searchResults->clear();
    wordList.GetScrollBar()->SetPos(0);
    searchText = EntryText();
    if (SourceIsRtlNotHebrew())
        searchText = ReversedMirrored(searchText);
    const int side = engine.IsDirection1() ? 1 : 2;
    const LanguageId language = settings->lang[side - 1].id;
    searchOptions.sourceSide = side;
    searchOptions.listMode = listMode;
    searchOptions.eastAsian = settings->eastAsian != 0;
    searchOptions.hebrewSource = SourceIsHebrew();
    searchOptions.arabicDisplay = settings->rtl[side - 1] != 0 && (language == 1 || language == 41);
    searchOptions.wholeWord = settings->tab1_radio3 != 1;
    searchRtlSource = settings->rtl[side - 1] != 0;
    searchIsSelfTest = ParseSelfTestPrefix(searchText) != SelfTestCase::NotATest;
    if (searchIsSelfTest)
        RemoveSelfTestMenuItems();
    AfxBeginThread(SearchThreadProc, this, THREAD_PRIORITY_NORMAL);
}

UINT CDictionaryDlg::SearchThreadProc(LPVOID parameter)
{
    static_cast<CDictionaryDlg*>(parameter)->RunSearch();
    return 0;
}

void CDictionaryDlg::RunSearch()
{
    searchPending = FALSE;
    SearchProgress progress(*this);
    const SearchFlags flags{searching, searchPending};
    int count = 0;
    const SelfTestCase test = ParseSelfTestPrefix(searchText);
    if (test != SelfTestCase::NotATest)
        count = WalkSelfTest(engine, test, searchOptions.sourceSide, searchRtlSource, flags, *searchResults, progress);
    else if (searching)
        count = WalkHeadwordsContaining(engine, searchText, searchOptions, flags, *searchResults, progress);
    divider.SendMessage(PBM_SETPOS, 0, 0);
    searching = FALSE;
    SendMessage(WM_APP_SEARCH_FINISHED, static_cast<WPARAM>(count), 0);
}

LRESULT CDictionaryDlg::OnSearchResult(WPARAM count, LPARAM row)
{
    const int rows = wordList.GetPageRows();
    if (wordList.GetCount() < rows)
        wordList.AddString(*reinterpret_cast<const CString*>(row));
    wordList.GetScrollBar()->SetRange(0, static_cast<int>(count) - rows);
    return 0;
}

LRESULT CDictionaryDlg::OnSearchWorkerDone(WPARAM count, LPARAM)
{
    if (searchIsSelfTest && menuPopup != nullptr) {
        AppendMenu(menuPopup, MF_SEPARATOR, kSelfTestSeparator, nullptr);
        AppendMenu(menuPopup, MF_STRING, ID_SAVE_SEARCH_TEST_RESULTS, u"Save results");
    }
    OnSearchFinished();
    CheckInDebug();
    if (!searchIsSelfTest && static_cast<int>(count) == kMaxSearchResults && langBase() != nullptr) {
        const CString message(langBase()->GetString(kTooManyText));
        const CString title(langBase()->GetString(kWarningText));
        ::MessageBoxW(m_hWnd, message, title, MB_OK);
    }
    return 0;
}

void CDictionaryDlg::OnSearchFinished()
{
    tapWord.Empty();
    EnableSearchLockedCommands(TRUE);
    if (wordList.GetCount() > 0)
        wordList.SetCurSel(0);
    if (!searching) {
        SetSearchButtonPicture(IDR_SEARCH_BUTTON);
        firstRowShown = FillSearchResults(0);
        wordList.GetScrollBar()->SetPage(wordList.GetPageRows());
        SendMessage(WM_APP_LIST_TAP, 1, 0);
    }
    UpdateSayState();
}

int CDictionaryDlg::FillSearchResults(int first)
{
    const int k = static_cast<int>(searchResults->size());
    const int rows = wordList.GetPageRows();
    wordList.GetScrollBar()->SetRange(0, k - rows);
    wordList.ResetContent();
    listDirection1 = engine.IsDirection1();
    if (k == 0) {
        if (!searching && langBase() != nullptr) {
            CString none(langBase()->GetString(kNoMatchesText));
            if (SourceIsHebrew())
                none.MakeReverse();
            wordList.AddString(none);
        }
        wordList.GetScrollBar()->SetRange(0, 1);
        return first;
    }
    const ClampedPage page = ClampPage(first, k, rows);
    for (int i = page.first; i < page.first + rows && i < k; ++i)
        wordList.AddString((*searchResults)[static_cast<size_t>(i)]);
    if (page.clamped)
        wordList.SetCurSel(first - page.first);
    wordList.GetScrollBar()->SetPos(page.first);
    return page.first;
}

void CDictionaryDlg::EnableSayForSource()
{
    const BOOL sayable = CanSpeakLanguage(settings->GetLanguageId(engine.IsDirection1()));
    if (menuPopup != nullptr)
        EnableMenuItem(menuPopup, ID_SAY, MF_BYCOMMAND | (sayable ? MF_ENABLED : MF_GRAYED));
    if (toolBar.m_hWnd != nullptr)
        toolBar.EnableButton(ID_TB_SAY, sayable);
}

void CDictionaryDlg::PutCurrentRowIntoEntry()
{
    CString word;
    if (HasCurrentWord()) {
        word = CurrentRowText();
        StripItemMarkup(word);
        if (SourceIsHebrew())
            word = WithoutHebrewPoints(word);
    }
    wordCombo.SetEntryText(word);
    wordCombo.SetCaretPos(0);
}

void CDictionaryDlg::OnSearchMode()
{
    SipShowIM(SIPF_OFF);
    wordList.SetFocus();
    if (!searching) {
        articleView.ClearArticle();
        SetSearchButtonPicture(IDR_SEARCH_BUTTON);
        searching = FALSE;
        searchPending = TRUE;
        SetModeButtons(2);
        if (menuPopup != nullptr) {
            EnableMenuItem(menuPopup, ID_SEARCH_MODE, MF_BYCOMMAND | MF_GRAYED);
            EnableMenuItem(menuPopup, ID_MAIN_MODE, MF_BYCOMMAND | MF_ENABLED);
        }
        RememberListPosition();
        listMode = 2;
        if (searchDirection1 != engine.IsDirection1()) {
            settings->SetDirection(searchDirection1);
            engine.SwapDirection();
            SwitchInputMethod();
            directionSwitchedForSearch = TRUE;
            SetWindowText(settings->GetCaption().c_str());
        }
        firstRowShown = FillSearchResults(searchListPos);
        if (firstRowShown == searchListPos)
            wordList.SetCurSel(0);
        if (HasCurrentWord())
            ShowArticle(FALSE);
        PutCurrentRowIntoEntry();
        UpdateSayState();
    }
    EnableSayForSource();
}

void CDictionaryDlg::OnMainMode()
{
    SipShowIM(SIPF_OFF);
    wordList.SetFocus();
    if (!searching) {
        articleView.ClearArticle();
        searching = FALSE;
        searchPending = FALSE;
        if (directionSwitchedForSearch) {
            engine.SwapDirection();
            settings->SetDirection(engine.IsDirection1());
            SwitchInputMethod();
            directionSwitchedForSearch = FALSE;
            SetWindowText(settings->GetCaption().c_str());
        }
        RememberListPosition();
        SetSearchButtonPicture(IDR_SEARCH_BUTTON);
        listMode = 1;
        SetModeButtons(1);
        if (menuPopup != nullptr) {
            EnableMenuItem(menuPopup, ID_SEARCH_MODE, MF_BYCOMMAND | MF_ENABLED);
            EnableMenuItem(menuPopup, ID_MAIN_MODE, MF_BYCOMMAND | MF_GRAYED);
        }
        firstRowShown = FillWordList(mainListPos);
        wordList.SetCurSel(0);
        PutCurrentRowIntoEntry();
        if (HasCurrentWord())
            ShowArticle(FALSE);
        UpdateHistoryList(u"", FALSE);
    }
    EnableSayForSource();
}

void CDictionaryDlg::OnListMode3()
{
    SetSearchButtonPicture(IDR_SEARCH_BUTTON);
    listMode = 3;
    searching = FALSE;
    searchPending = TRUE;
    SetModeButtons(3);
}

void CDictionaryDlg::RemoveSelfTestMenuItems()
{
    if (menuPopup == nullptr)
        return;
    DeleteMenu(menuPopup, ID_SAVE_SEARCH_TEST_RESULTS, MF_BYCOMMAND);
    DeleteMenu(menuPopup, kSelfTestSeparator, MF_BYCOMMAND);
}

void CDictionaryDlg::OnSaveSearchTestResults()
{
    const BOOL direction1 = engine.IsDirection1();
    const std::u16string path = SelfTestResultPath(CAppSettings::GetAppDirectory(), settings->GetLanguageCode(direction1),
                                                   settings->GetLanguageCode(!direction1));
    switch (SaveSelfTestResults(path, *searchResults)) {
    case SelfTestSave::CannotCreate: ::MessageBoxW(m_hWnd, u"Result can not saved!", u"Testing search", MB_OK); break;
    case SelfTestSave::NoRows: ::MessageBoxW(m_hWnd, u"Search have not errors!", u"Testing search", MB_OK); break;
    case SelfTestSave::WriteFailed: ::MessageBoxW(m_hWnd, u"Result is not saved succesfully!", u"Testing search", MB_OK); break;
    case SelfTestSave::Written: break;
    }
    RemoveSelfTestMenuItems();
}
