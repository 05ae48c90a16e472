// Text from outside and the user's moves of text and direction: the requests that the
// request window delivers (a second start, a sibling program, the program's own command
// line), the activation that brings the dialog up with a word or the clipboard text, Copy,
// Paste and Clear, and "Change direction", which swaps the direction together with the
// typed word.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "dialogs/promo/PromoPages.h"

#include "resources/skin/SkinResourceIds.h"

#include "appcore/helpers/ClipboardText.h"
#include "dictengine/language/RtlText.h"
#include "mainwnd/lookup/ItemMarkup.h"
#include "mainwnd/requests/RequestText.h"
#include "mainwnd/windows/RequestWnd.h"

LRESULT CDictionaryDlg::OnRequest(WPARAM, LPARAM)
{
    const CString text = requestWnd != nullptr ? requestWnd->requestText : CString();
    const ParsedRequest request = ParseRequest(text);
    if (request.dropped)
        return 0;
    if (RequestSwapsDirection(request, settings->GetLanguageId(TRUE), settings->GetLanguageId(FALSE),
                              engine.IsDirection1()))
        OnChangeDirection();
    LPARAM entryHoldsWord = 0;
    if (!request.word.IsEmpty()) {
        CString word = request.word;
        if (settings->rtl[SourceIndex()] != 0) {
            if (SourceIsHebrew()) {
                word = WithoutHebrewPoints(word);
            } else {
                LPWSTR buffer = word.GetBuffer(word.GetLength());
                MakeArabicDisplay(buffer);
                word.ReleaseBuffer();
            }
        }
        wordCombo.SetEntryText(word);
        wordCombo.SetCaretPos(0);
        entryHoldsWord = 1;
    }
    PostMessage(WM_APP_ACTIVATE_LOOKUP, 0, entryHoldsWord);
    CheckInDebug();
    return 0;
}

LRESULT CDictionaryDlg::OnActivateLookup(WPARAM, LPARAM entryHoldsWord)
{
    if (wordGrabber.shownOnHide != 0) {
        wordGrabber.shownOnHide = 0;
        wordGrabber.dockedInTaskBar = 0;
        wordGrabber.Hide();
    }
    ShowDialog(SW_SHOW);
    wordCombo.SetShown(1);
    SetUpInputMethods();
    SendMessage(WM_SIZE, 0, 0);
    ::BringWindowToTop(m_hWnd);
    SetForegroundWindow();
    ::SetActiveWindow(m_hWnd);
    if (entryHoldsWord != 0) {
        // The request's word is in the entry; setting it reported no change.
        LookUpTypedText(TRUE);
    } else {
        CString t(GetClipboardText());
        if (SourceIsHebrew())
            t = WithoutHebrewPoints(t);
        wordCombo.SetEntryText(t);
        wordCombo.SetCaretPos(0);
        LookUpTypedText(TRUE);
    }
    if (promoPages != nullptr)
        promoPages->ShowDuePage();
    return 0;
}

void CDictionaryDlg::OnCopy()
{
    CString t;
    if (popupOverArticle) {
        std::u16string selected;
        articleView.GetSelectedWord(selected);
        t = CString(selected);
        if (t.Left(2) == u"- " || t.Left(2) == u"# ")
            t = t.Mid(2);
        popupOverArticle = FALSE;
        const LanguageId target = settings->GetLanguageId(!engine.IsDirection1());
        if (target == kHebrewLanguage)
            t = ReversedMirrored(t);
    } else {
        t = EntryText();
        if (settings->rtl[SourceIndex()] != 0)
            t = ReversedMirrored(t);
    }
    StripItemMarkup(t);
    CopyToClipboard(t);
}

void CDictionaryDlg::OnPaste()
{
    if (searching)
        return;
    CString t(GetClipboardText());
    if (settings->rtl[SourceIndex()] != 0)
        t = ReversedMirrored(t);
    if (SourceIsHebrew())
        t = WithoutHebrewPoints(t);
    wordCombo.SetEntryText(t);
    wordCombo.SetCaretPos(0);
    LookUpTypedText(TRUE);
}

void CDictionaryDlg::OnClear()
{
    if (searching)
        return;
    wordCombo.SetEntryText(u"");
    LookUpTypedText(TRUE);
    wordCombo.GetEntry()->SetCaretPos(0);
    wordCombo.GetEntry()->SetFocus();
}

LRESULT CDictionaryDlg::OnPasteInDirection(WPARAM direction, LPARAM)
{
    if ((direction == 0 && !engine.IsDirection1()) || (direction == 1 && engine.IsDirection1()))
        OnChangeDirection();
    OnPaste();
    return 0;
}

void CDictionaryDlg::OnChangeDirection()
{
    if (!searching) {
        wordCombo.CloseListNow();
        if (listMode != 1) {
            SetSearchButtonPicture(IDR_SEARCH_BUTTON);
            searching = FALSE;
            searchPending = FALSE;
            firstRowShown = FillWordList(0);
            articleView.ClearArticle();
            articleView.Invalidate();
        }
        const CString w(settings->GetReturnWord());
        const BOOL direction1Before = engine.IsDirection1();
        if (engine.SwapDirection() == 1) {
            SwitchInputMethod();
            settings->SetReturnWord(std::u16string(EntryText().View()), direction1Before);
            settings->SetDirection(engine.IsDirection1());
            searchResults = engine.IsDirection1() ? &searchResults1 : &searchResults2;
            forceListRefill = TRUE;
            wordCombo.SetEntryText(w);
            wordCombo.SetCaretPos(0);
            LookUpTypedText(TRUE);
            UpdateHistoryList(u"", FALSE);
            SetWindowText(settings->GetCaption().c_str());
            if (FontSizesDiffer())
                LayOutAgain();
        }
    }
    EnableSayForSource();
    CheckInDebug();
}

void CDictionaryDlg::OnMenuChangeDirection() { OnChangeDirection(); }
void CDictionaryDlg::OnMenuCopy() { OnCopy(); }
void CDictionaryDlg::OnMenuPaste() { OnPaste(); }
void CDictionaryDlg::OnMenuClear() { OnClear(); }
