// The article of the word list's selected headword, the history of looked-up words, and
// the jumps: a double tap on a word of the article (or "Translate") looks it up, in the
// other direction for a translation, or follows a cross-reference or phrase line; Return
// goes back to the word and direction shown before.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "resources/skin/SkinResourceIds.h"

#include "mainwnd/lookup/HeadwordTranslations.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "resources/lang/LangResourceIds.h"

#include <vector>

namespace {
constexpr WCHAR kTranscriptionFace[] = u"SILDoulosUnicodeIPA";
} // namespace

LONG CDictionaryDlg::CurrentRowHeadword()
{
    const LONG index = ListScrollPos() + wordList.GetCurSel();
    if (listMode != 2)
        return index;
    // Search results: the rows hold texts, so the headword is found by its text, counting
    // the rows of the same text above it as homonyms.
    const int current = wordList.GetCurSel();
    CString word = CurrentRowText();
    StripItemMarkup(word);
    CString prev;
    if (current > 0)
        wordList.GetItemText(current - 1, prev);
    StripItemMarkup(prev);
    if (SourceIsRtlNotHebrew()) {
        word = ReversedMirrored(word);
        prev = ReversedMirrored(prev);
    }
    const LONG p = SearchTypedHeadwordAsStored(word);
    const LONG q = SearchTypedHeadwordAsStored(prev);
    // Each row above the current one that gives the same headword is an earlier homonym.
    LONG k = 0;
    if (p == q) {
        while (p > 0 && current - k - 1 >= 0) {
            CString above;
            wordList.GetItemText(current - k - 1, above);
            StripItemMarkup(above);
            if (above.IsEmpty())
                break;
            if (SourceIsRtlNotHebrew())
                above = ReversedMirrored(above);
            if (engine.SearchWord(above, hasEndings[SourceIndex()]) != p)
                break;
            ++k;
        }
    }
    return p + k;
}

void CDictionaryDlg::ShowArticle(BOOL toEntry)
{
    articleView.ClearSelection();
    lastTapExtra = tapExtra;
    CString word = CurrentRowText();
    StripItemMarkup(word);
    const LONG index = CurrentRowHeadword();
    if (toEntry) {
        if (SourceIsHebrew())
            word = WithoutHebrewPoints(word);
        // Setting the entry's text reports no change, so the look-up is run here; during a
        // tap it only shows the article.
        wordCombo.SetEntryText(word);
        wordCombo.SetCaretPos(0);
        LookUpTypedText(TRUE);
        return;
    }
    if (index >= engine.GetHeadwordCount())
        return;
    if (word.Find(u") alphabet") >= 0 || word.Find(u") -instead- (") >= 0) {
        articleView.ClearArticle();
    } else {
        article.Build(index, TRUE, std::u16string(word.View()));
        articleView.SetArticle(&article);
    }
    if (toolsPopup != nullptr)
        EnableMenuItem(toolsPopup, ID_ADD_WORD_TO_MEMORIX, MF_BYCOMMAND | MF_ENABLED);
}

void CDictionaryDlg::AddToHistory(CString word)
{
    if (word.IsEmpty())
        return;
    LONG index = -1;
    CString row = CurrentRowText();
    if (word == StripItemMarkup(row)) {
        index = CurrentRowHeadword();
    } else {
        LONG found = 0;
        if (engine.FindWord(word, &found))
            index = found;
    }
    const std::u16string translation = index >= 0 ? FirstTranslationOf(engine, index) : std::u16string();
    settings->AddHistoryPair(std::u16string(word.View()), translation);
    settings->SaveHistory();
    UpdateHistoryList(u"", FALSE);
}

void CDictionaryDlg::EnableReturn(BOOL enable)
{
    if (toolBar.m_hWnd != nullptr)
        toolBar.EnableButton(ID_TB_RETURN, enable);
    if (menuPopup != nullptr)
        EnableMenuItem(menuPopup, ID_RETURN, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CDictionaryDlg::SetModeButtons(UINT mode)
{
    if (toolBar.m_hWnd == nullptr)
        return;
    toolBar.CheckButton(ID_TB_MAIN_MODE, mode != 2 && mode != 3);
    toolBar.CheckButton(ID_TB_SEARCH_MODE, mode == 2);
    toolBar.CheckButton(ID_TB_LIST_MODE3, mode == 3);
}

void CDictionaryDlg::SetSearchButtonPicture(UINT id)
{
    searchButton.m_pictureId = id;
    searchButton.m_pictureId2 = id;
    if (searchButton.m_hWnd != nullptr)
        searchButton.SendMessage(BM_SETSTYLE, searchButton.GetStyle() & 0xFF, TRUE);
}

void CDictionaryDlg::EndSearchModes()
{
    SetSearchButtonPicture(IDR_SEARCH_BUTTON);
    SetModeButtons(1);
    searching = FALSE;
    searchPending = FALSE;
    listMode = 1;
}

bool CDictionaryDlg::FontSizesDiffer() const { return settings->GetFontSize(0) != settings->GetFontSize(1); }

void CDictionaryDlg::LayOutAgain()
{
    RECT client{};
    GetClientRect(&client);
    OnSize(0, client.right - client.left, client.bottom - client.top);
}

LRESULT CDictionaryDlg::OnJumpToWord(WPARAM, LPARAM)
{
    CString fromWord = CurrentRowText();
    StripItemMarkup(fromWord);
    std::u16string selected;
    articleView.GetSelectedWord(selected);
    CString sel(selected);
    const BOOL morphology = hasEndings[SourceIndex()];

    if (sel.Left(1) == u"#" || sel.Left(1) == u"-") {
        bool setReturn = true;
        if (sel.Left(1) == u"#") {
            const int a = sel.Find(u'\'');
            const int b = a >= 0 ? sel.Find(u'\'', a + 1) : -1;
            if (b >= 0) {
                sel = sel.Mid(a + 1, b - a - 1);
            } else {
                sel = sel.Mid(sel.ReverseFind(u' ') + 1);
                if (engine.SearchWord(sel, morphology) < 0) {
                    OnChangeDirection();
                    setReturn = false;
                }
            }
        } else {
            sel = sel.Mid(2);
            sel = SourceIsRtlNotHebrew() ? sel + u" :" + fromWord : fromWord + u": " + sel;
        }
        if (setReturn)
            settings->SetReturnWord(std::u16string(EntryText().View()), engine.IsDirection1());
        EnableReturn(TRUE);
        EndSearchModes();
        const LONG r = engine.SearchWord(sel, hasEndings[SourceIndex()]);
        firstRowShown = FillWordList(r);
        if (SourceIsHebrew())
            sel = WithoutHebrewPoints(sel);
        wordCombo.SetEntryText(sel);
        if (firstRowShown == r)
            wordList.SetCurSel(0);
        if (!sel.IsEmpty())
            ShowArticle(FALSE);
        FocusWordList();
        return 0;
    }

    // A translation: looked up in the other direction.
    const BOOL direction1Before = engine.IsDirection1();
    if (engine.SwapDirection() != 1)
        return 0;
    settings->SetReturnWord(std::u16string(EntryText().View()), direction1Before);
    EnableReturn(TRUE);
    settings->SetDirection(engine.IsDirection1());
    SetWindowText(settings->GetCaption().c_str());
    EndSearchModes();
    wordList.SetTranscriptionFace(engine.IsDirection1() ? kTranscriptionFace : wordList.GetLastFace());

    CString w = sel;
    CString shown = w;
    if (SourceIsRtlNotHebrew())
        shown = ReversedMirrored(shown);
    else if (SourceIsHebrew())
        shown = WithoutHebrewPoints(shown);
    wordCombo.SetEntryText(shown);
    UpdateHistoryList(u"", FALSE);
    wordCombo.SetCaretPos(0);
    articleView.ClearSelection();
    LookUpTypedText(TRUE);

    LONG idx = 0;
    engine.FindWord(w, &idx);
    if (idx < 0) {
        LPWSTR buffer = w.GetBuffer(w.GetLength());
        engine.FilterLanguageChars(buffer, engine.IsDirection1() ? 1 : 2);
        w.ReleaseBuffer();
        engine.FindWord(w, &idx);
        if (idx < 0)
            return 0;
    }
    if (!ChooseHomonymByTranslation(engine, FALSE, &idx, fromWord, w))
        ChooseHomonymByTranslation(engine, TRUE, &idx, fromWord, w);
    firstRowShown = FillWordList(idx);
    if (firstRowShown == idx)
        wordList.SetCurSel(0);
    articleView.Invalidate();
    SwitchInputMethod();
    UpdateHistoryList(u"", FALSE);
    if (FontSizesDiffer())
        LayOutAgain();
    CheckInDebug();
    return 0;
}

void CDictionaryDlg::OnReturn()
{
    if (searching)
        return;
    wordCombo.CloseListNow();
    if (listMode != 1) {
        EndSearchModes();
        firstRowShown = FillWordList(0);
    }
    EnableReturn(FALSE);
    const CString w(settings->GetReturnWord());
    if (settings->returnDirection1 != engine.IsDirection1()) {
        settings->SetReturnWord(std::u16string(EntryText().View()), engine.IsDirection1());
        engine.SwapDirection();
        settings->SetDirection(engine.IsDirection1());
        SwitchInputMethod();
        SetWindowText(settings->GetCaption().c_str());
    }
    wordCombo.SetEntryText(w);
    wordCombo.SetCaretPos(0);
    LookUpTypedText(TRUE);
    UpdateHistoryList(u"", FALSE);
    forceListRefill = TRUE;
    if (FontSizesDiffer())
        LayOutAgain();
    CheckInDebug();
}

void CDictionaryDlg::OnMenuReturn() { OnReturn(); }
