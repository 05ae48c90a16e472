// The look-up of the typed text: every change of the entry puts the word list of the
// current direction at the nearest headword (or, in the search modes, at the first result
// that begins with the text), refreshes the recent-words drop-down and shows the article
// of the selected row; taps and scrolling of the word list, words taken from the
// drop-downs, similar words for Enter.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "resources/skin/SkinResourceIds.h"

#include "dictengine/language/RtlText.h"
#include "dictengine/language/UnicodeCase.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/lookup/ListPage.h"

#include <memory>
#include <vector>

namespace {
constexpr WCHAR kEnter = 13;
constexpr int kSimilarCapacity = 20;
} // namespace

int CDictionaryDlg::SourceIndex() const { return settings->direct_save ? 0 : 1; }

bool CDictionaryDlg::SourceIsHebrew() const { return settings->lang[SourceIndex()].id == kHebrewLanguage; }

bool CDictionaryDlg::SourceIsRtlNotHebrew() const
{
    return settings->rtl[SourceIndex()] != 0 && !SourceIsHebrew();
}

int CDictionaryDlg::ListScrollPos() { return wordList.GetScrollBar()->GetPos(); }

CString CDictionaryDlg::CurrentRowText()
{
    CString row;
    if (wordList.GetCount() > 0)
        wordList.GetItemText(wordList.GetCurSel(), row);
    return row;
}

CString CDictionaryDlg::EntryText()
{
    CString text;
    wordCombo.GetEntryText(text);
    return text;
}

CString& CDictionaryDlg::ExtractItemExtra(CString& item) { return ::ExtractItemExtra(item); }

LONG CDictionaryDlg::SearchTypedHeadword(CString text)
{
    if (SourceIsRtlNotHebrew())
        text.MakeReverse();
    return SearchTypedHeadwordAsStored(text);
}

LONG CDictionaryDlg::SearchTypedHeadwordAsStored(CString text)
{
    const BOOL morphology = hasEndings[SourceIndex()];
    LONG p = engine.SearchWord(text, morphology);
    if (p < 0) {
        LPWSTR buffer = text.GetBuffer(text.GetLength());
        engine.FilterLanguageChars(buffer, engine.IsDirection1() ? 1 : 2);
        text.ReleaseBuffer();
        p = engine.SearchWord(text, morphology);
    }
    return p;
}

void CDictionaryDlg::LookUpTypedText(BOOL fromEntry)
{
    if (!listTapActive) {
        CString text;
        if (fromEntry)
            text = EntryText();
        if (listMode == 1)
            PlaceListAtHeadword(text);
        else
            PlaceListAtResult(text);
        if (fromEntry)
            RefreshHistoryDropDown();
    }
    if (HasCurrentWord())
        ShowArticle(FALSE);
}

void CDictionaryDlg::PlaceListAtHeadword(const CString& text)
{
    const LONG n = engine.GetHeadwordCount();
    const LONG rows = wordList.GetPageRows();
    const LONG top = ListScrollPos();
    LONG p = SearchTypedHeadword(text);
    if (p < 0)
        p = top;
    const LookUpPage page = PlanLookUpPage(p, n, rows, top, forceListRefill);
    if (page.refill) {
        firstRowShown = FillWordList(page.first);
        wordList.GetScrollBar()->SetPos(page.first);
        forceListRefill = FALSE;
    }
    wordList.SetCurSel(p - firstRowShown);
    wordList.Invalidate();
    wordList.GetScrollBar()->Invalidate();
}

void CDictionaryDlg::PlaceListAtResult(const CString& text)
{
    const int i = FindResultBeginningWith(*searchResults, text);
    firstRowShown = FillSearchResults(i);
    if (firstRowShown == i)
        wordList.SetCurSel(0);
    forceListRefill = FALSE;
    wordList.GetScrollBar()->Invalidate();
}

void CDictionaryDlg::RefreshHistoryDropDown()
{
    if (entryListOpen) {
        if (!entryListShownAll) {
            UpdateHistoryList(u"", FALSE);
            entryListShownAll = TRUE;
        } else {
            entryListOpen = FALSE;
            entryListShownAll = FALSE;
        }
        return;
    }
    if (entryListShownAll) {
        entryListShownAll = FALSE;
        return;
    }
    const CString text = EntryText();
    if (text.IsEmpty())
        wordCombo.ClearKeepOpen();
    UpdateHistoryList(text, FALSE);
    entryListOpen = FALSE;
}

void CDictionaryDlg::ScrollListToTypedText()
{
    const CString text = EntryText();
    LONG p = 0;
    if (listMode == 1)
        p = SearchTypedHeadword(text);
    else
        p = FindResultEqualTo(*searchResults, text);
    articleView.ClearSelection();
    OnListScrollTo(static_cast<WPARAM>(p < 0 ? 0 : p), 0);
}

void CDictionaryDlg::RememberListPosition()
{
    const int value = ListScrollPos() + wordList.GetCurSel();
    if (listMode == 2)
        searchListPos = value;
    else
        mainListPos = value;
}

void CDictionaryDlg::FillSimilarWords(CString word)
{
    std::unique_ptr<WCHAR[][256]> words(new WCHAR[kSimilarCapacity][256]());
    LONG positions[kSimilarCapacity] = {};
    similarCombo.CloseList();
    if (settings->rtl[SourceIndex()] != 0)
        word = ReversedMirrored(word);
    const LONG k = engine.FindSimilarWords(word, words.get(), positions, engine.IsDirection1());
    if (k <= 0)
        return;
    similarCombo.ResetContent();
    for (LONG i = 0; i < k && i < kSimilarCapacity; ++i) {
        if (SourceIsRtlNotHebrew()) {
            MakeArabicDisplay(words[i]);
            MirrorBrackets(words[i]);
        }
        similarCombo.AddString(words[i]);
    }
    similarCombo.GetDropList()->SelectRow(0);
    similarCombo.GetDropList()->SetCurRow(0);
    similarCombo.OpenList();
    similarListFilled = TRUE;
}

void CDictionaryDlg::ShowSimilarWords(const MSG* msg)
{
    if (LOWORD(msg->wParam) != kEnter || listMode != 1)
        return;
    FillSimilarWords(EntryText());
    similarCombo.GetDropList()->SetFocus();
}

std::vector<std::u16string> CDictionaryDlg::RecentWordsFor(CString* filter)
{
    // The filter is lower-cased in place, as the caller's copy is.
    LPWSTR buffer = filter->GetBuffer(filter->GetLength());
    for (int i = 0; buffer[i] != 0; ++i)
        buffer[i] = SimpleLowerCase(buffer[i]);
    filter->ReleaseBuffer();
    return settings->GetHistoryWordsBeginningWith(std::u16string(filter->View()));
}

int CDictionaryDlg::FillHistoryList(CString* filter)
{
    wordCombo.ResetContent();
    const std::vector<std::u16string> words = RecentWordsFor(filter);
    // Oldest first, each at the top: the newest ends first.
    for (const std::u16string& word : words)
        wordCombo.InsertString(0, word.c_str());
    return static_cast<int>(words.size());
}

int CDictionaryDlg::CountHistoryWords(CString filter) { return static_cast<int>(RecentWordsFor(&filter).size()); }

void CDictionaryDlg::UpdateHistoryList(CString text, BOOL force)
{
    if (wordList.GetPageRows() <= 0)
        wordList.CalcPageRows();
    if (!wordCombo.CanOpenList())
        return;
    const int count = FillHistoryList(&text);
    if (settings->tab1_check_4 != 0 && count > 0 && (!text.IsEmpty() || force == 1))
        wordCombo.OpenList();
    else
        wordCombo.CloseListNow();
}

LRESULT CDictionaryDlg::OnEntryChanged(WPARAM key, LPARAM)
{
    if (!searching && key != kEnter) {
        LookUpTypedText(TRUE);
        similarCombo.CloseList();
    }
    return 0;
}

LRESULT CDictionaryDlg::OnEntrySelectAll(WPARAM, LPARAM)
{
    LookUpTypedText(TRUE);
    return 0;
}

void CDictionaryDlg::OnEntrySelEndOk() { LookUpTypedText(FALSE); }

LRESULT CDictionaryDlg::OnWordListTap(WPARAM byProgram, LPARAM)
{
    listTapActive = TRUE;
    lastTapWord = tapWord;
    const CString entry = EntryText();
    tapWord = CurrentRowText();
    if (HasCurrentWord()) {
        CString row = tapWord;
        tapExtra = ExtractItemExtra(row);
        StripItemMarkup(tapWord);
        const bool repeated = tapWord == lastTapWord && tapExtra == lastTapExtra && entry == tapWord;
        if (!repeated) {
            if (!searching) {
                wordCombo.Invalidate();
                if (byProgram == 0) {
                    ShowArticle(TRUE);
                    AddToHistory(tapWord);
                } else {
                    ShowArticle(FALSE);
                }
            }
            UpdateMenuState();
        }
    }
    listTapActive = FALSE;
    return 0;
}

LRESULT CDictionaryDlg::OnListScroll(WPARAM, LPARAM)
{
    similarCombo.ResetList();
    OnUserActivity(0, 0);
    if (!dialogReady || listResized) {
        listResized = FALSE;
        return 0;
    }
    const int cur = wordList.GetCurSel();
    const int top = ListScrollPos();
    if (!searching) {
        firstRowShown = listMode == 1 ? FillWordList(top) : FillSearchResults(top);
        wordList.GetScrollBar()->SetPos(firstRowShown);
    }
    wordList.SetCurSel(cur);
    wordList.Invalidate();
    wordList.UpdateWindow();
    OnWordListTap(1, 0);
    return 0;
}

void CDictionaryDlg::HideEntrySip()
{
    if (wordCombo.IsSipShown())
        wordCombo.HideSip();
    if (wordCombo.GetEntry()->IsSipShown())
        wordCombo.GetEntry()->HideSip();
}

void CDictionaryDlg::FocusWordList()
{
    if (GetFocus() != &wordList)
        wordList.SetFocus();
}

LRESULT CDictionaryDlg::OnEntryPickedFromList(WPARAM, LPARAM)
{
    // The combo put the recent word into the entry without reporting a change.
    LookUpTypedText(TRUE);
    FocusWordList();
    HideEntrySip();
    AddToHistory(EntryText());
    return 0;
}

LRESULT CDictionaryDlg::OnToolBarClicked(WPARAM, LPARAM)
{
    if (wordCombo.GetDropList()->IsWindowVisible()) {
        const CString text = EntryText();
        wordCombo.CloseList();
        AddToHistory(text);
    }
    HideEntrySip();
    return 0;
}

LRESULT CDictionaryDlg::OnComboKillFocus(WPARAM, LPARAM)
{
    CString t;
    similarCombo.GetEntryText(t);
    similarCombo.ResetList();
    if (SourceIsHebrew())
        t = WithoutHebrewPoints(t);
    wordCombo.SetEntryText(t);
    LookUpTypedText(TRUE);
    AddToHistory(t);
    return 0;
}

LRESULT CDictionaryDlg::OnEntryPicked(WPARAM, LPARAM)
{
    CDropListBox* list = similarCombo.GetDropList();
    CString t;
    list->GetItemText(list->GetCurRow(), t);
    if (SourceIsHebrew())
        t = WithoutHebrewPoints(t);
    if (synonymsForArticle) {
        synonymsForArticle = FALSE;
        articleView.SetSelectedWord(std::u16string(t.View()));
        OnJumpToWord(0, 0);
        return 0;
    }
    wordCombo.SetEntryText(t);
    LookUpTypedText(TRUE);
    similarCombo.ResetList();
    FocusWordList();
    return 0;
}

LRESULT CDictionaryDlg::OnArticleTap(WPARAM, LPARAM)
{
    if (!searching)
        UpdateMenuState();
    return 0;
}

LRESULT CDictionaryDlg::OnListScrollTo(WPARAM position, LPARAM)
{
    const int p = static_cast<int>(position);
    wordList.GetScrollBar()->SetPos(p);
    firstRowShown = listMode == 1 ? FillWordList(p) : FillSearchResults(p);
    if (firstRowShown == p)
        wordList.SetCurSel(0);
    wordList.Invalidate();
    wordList.UpdateWindow();
    return 0;
}

CString CDictionaryDlg::WithoutHebrewPoints(CString text)
{
    LPWSTR buffer = text.GetBuffer(text.GetLength());
    StripHebrewPoints(buffer);
    text.ReleaseBuffer();
    return text;
}
