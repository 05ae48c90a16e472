// Pen-downs and keys before the dialog manager sees them: the skinned controls take the
// focus, open drop-downs close when the pen goes elsewhere, Escape hides the dialog and
// Enter takes a drop-down's choice or asks for similar words. A long press on the word
// list or the article view opens the word pop-up menu.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "resources/skin/SkinResourceIds.h"

#include "mainwnd/lookup/ItemMarkup.h"
#include "platform/afx/AfxApp.h"
#include "resources/lang/LangResourceIds.h"

#include <algorithm>

namespace {
constexpr WCHAR kEnter = 13;
constexpr WPARAM kEscape = 27;

bool IsWindowOf(HWND target, const CWnd* wnd) { return wnd != nullptr && wnd->m_hWnd != nullptr && target == wnd->m_hWnd; }
} // namespace

BOOL CDictionaryDlg::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN: PenDownBeforeDialog(msg->hwnd); break;
    case WM_KEYDOWN:
        if (msg->wParam == kEscape)
            OnOK();
        return FALSE;
    case WM_KEYUP: return FALSE;
    case WM_CHAR:
        if (msg->wParam == kEnter)
            EnterBeforeDialog(msg);
        break;
    default: break;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDictionaryDlg::PenDownBeforeDialog(HWND target)
{
    CColorEdit* entry = wordCombo.GetEntry();
    CDropListBox* entryList = wordCombo.GetDropList();
    if (IsWindowOf(target, &wordCombo) || IsWindowOf(target, &wordList) || IsWindowOf(target, &articleView))
        ::SetFocus(target);
    const bool onEntry = IsWindowOf(target, &wordCombo) || IsWindowOf(target, entry) ||
                         IsWindowOf(target, entry->GetRealEdit()) || IsWindowOf(target, entryList) ||
                         IsWindowOf(target, entryList->GetScrollBar()) || IsWindowOf(target, &toolBar);
    if (onEntry)
        return;
    if (entryList->m_hWnd != nullptr && entryList->IsWindowVisible()) {
        const CString text = EntryText();
        wordCombo.CloseList();
        AddToHistory(text);
    }
    HideEntrySip();
}

void CDictionaryDlg::EnterBeforeDialog(const MSG* msg)
{
    CDropListBox* entryList = wordCombo.GetDropList();
    CDropListBox* similarList = similarCombo.GetDropList();
    CWnd* focus = GetFocus();
    if (entryList->m_hWnd != nullptr && (focus == entryList || entryList->IsWindowVisible())) {
        CString w;
        entryList->GetItemText(entryList->GetCurRow(), w);
        AddToHistory(w);
        if (SourceIsHebrew())
            w = WithoutHebrewPoints(w);
        wordCombo.SetEntryText(w);
        LookUpTypedText(TRUE);
        wordCombo.CloseListNow();
    } else if (similarList->m_hWnd != nullptr && (focus == similarList || similarList->IsWindowVisible())) {
        similarListFilled = FALSE;
        OnEntryPicked(0, 0);
    } else {
        const CString text = EntryText();
        wordCombo.CloseList();
        AddToHistory(text);
        if (!similarListFilled)
            ShowSimilarWords(msg);
        else
            similarListFilled = FALSE;
    }
}

void CDictionaryDlg::HideButtonLabel()
{
    CWnd* label = GetDlgItem(IDC_BUTTON_LABEL);
    if (label == nullptr)
        return;
    if (labelFont != nullptr) {
        label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), TRUE);
        labelFont = nullptr;
    }
    label->ShowWindow(SW_HIDE);
}

void CDictionaryDlg::ShowWordInLabel(const CString& word, CPoint point, int* menuY)
{
    CWnd* label = GetDlgItem(IDC_BUTTON_LABEL);
    if (label == nullptr)
        return;
    HFONT font = settings->direct_save ? settings->inputFont : settings->listFont;
    if (labelFont == nullptr)
        labelFont = reinterpret_cast<HFONT>(label->SendMessage(WM_GETFONT, 0, 0));
    label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HDC dc = ::GetDC(label->m_hWnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    int fit = 0;
    GetTextExtentExPointW(dc, word, word.GetLength(), 0, &fit, nullptr, &extent);
    SelectObject(dc, old);
    ::ReleaseDC(label->m_hWnd, dc);

    RECT window{};
    GetWindowRect(&window);
    const int s = static_cast<int>(scale);
    const int width = std::max(1, static_cast<int>(window.right - window.left) - 40 * s);
    const int lines = 1 + (static_cast<int>(extent.cx) - 6) / width;
    const int height = extent.cy * 3 / 2 * lines;
    int top = point.y - 30 * s - height;
    if (top < 1) {
        top = 0;
        *menuY = height + 60 * s;
    }
    ::SetWindowPos(label->m_hWnd, HWND_TOP, 20 * s, top, width, height, SWP_SHOWWINDOW);
    label->SetWindowText(word);
    label->ShowWindow(SW_SHOW);
    ::BringWindowToTop(label->m_hWnd);
}

void CDictionaryDlg::OnContextMenu(CWnd* wnd, CPoint point)
{
    if (!HasCurrentWord())
        return;
    const bool overArticle = IsWindowOf(wnd != nullptr ? wnd->m_hWnd : nullptr, &articleView);
    const bool overList = IsWindowOf(wnd != nullptr ? wnd->m_hWnd : nullptr, &wordList);
    if (!overArticle && !overList)
        return;
    if (!popupCancelled && langBase() != nullptr) {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(langBase()->GetModule());
        popupMenu.LoadMenu(IDR_WORDLIST_POPUP);
        AfxSetResourceHandle(previous);
    }
    if (popupMenu.GetSafeHmenu() == nullptr) {
        popupCancelled = FALSE;
        if (CWnd* label = GetDlgItem(IDC_BUTTON_LABEL)) {
            label->SetWindowText(u"");
            label->ShowWindow(SW_HIDE);
        }
        return;
    }
    CMenu* popup = popupMenu.GetSubMenu(0);
    int menuY = point.y;
    LanguageId wordLanguage = 0;
    if (overArticle) {
        popup->DeleteMenu(ID_POPUP_SEARCH, MF_BYCOMMAND);
        std::u16string selected;
        articleView.GetSelectedWord(selected);
        if (selected.empty()) {
            popupMenu.DestroyMenu();
            return;
        }
        popupOverArticle = TRUE;
        popupWord = CString(selected);
        wordLanguage = settings->GetLanguageId(!engine.IsDirection1());
    } else {
        popup->DeleteMenu(ID_POPUP_TRANSLATE, MF_BYCOMMAND);
        wordList.SetCurSel(wordList.GetTappedItem());
        wordList.SetFocus();
        OnWordListTap(0, 0);
        CString row = CurrentRowText();
        if (wordList.IsItemTooWide(wordList.GetCurSel()) == 1) {
            CString w = StripItemMarkup(row);
            if (SourceIsHebrew())
                w = WithoutHebrewPoints(ReversedMirrored(w));
            ShowWordInLabel(w, point, &menuY);
            popupWord = w;
        } else {
            popupWord = StripItemMarkup(row);
        }
        wordLanguage = settings->GetLanguageId(engine.IsDirection1());
    }
    if (!CanSpeakLanguage(wordLanguage))
        popup->EnableMenuItem(ID_SAY, MF_BYCOMMAND | MF_GRAYED);

    const UINT command = static_cast<UINT>(popup->TrackPopupMenu(TPM_RETURNCMD, point.x, menuY, this));
    if (command != 0) {
        HideButtonLabel();
        RunPopupCommand(command, overArticle);
        popupCancelled = FALSE;
    }
    popupMenu.DestroyMenu();
    if (command == 0)
        popupCancelled = TRUE;

    if (overArticle) {
        articleView.Invalidate();
        std::u16string selected;
        articleView.GetSelectedWord(selected);
        if (selected.empty())
            articleView.ClearSelection();
        popupOverArticle = FALSE;
    } else {
        wordList.Invalidate();
    }
}

void CDictionaryDlg::RunPopupCommand(UINT command, bool overArticle)
{
    switch (command) {
    case ID_EDIT_COPY: OnCopy(); break;
    case ID_POPUP_TRANSLATE: OnJumpToWord(0, 0); break;
    case ID_POPUP_SEARCH: OnSearchButton(0, 0); break;
    case ID_POPUP_FIND_SYNONYMS: ShowSynonyms(overArticle ? TRUE : FALSE); break;
    case ID_SAY: OnSayText(); break;
    default:
        // The sibling-program commands go to their handlers in the message map.
        SendMessage(WM_COMMAND, command, 0);
        break;
    }
}
