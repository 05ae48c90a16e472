// Input methods, hiding and exit: the source side's keyboard made current while the
// window is up (option "Autoswitch keyboard"), OK hiding the program, Exit ending it, Enter
// of the dialog going to the word entry, the closing of transient lists and labels on
// every tap, and which languages can be spoken.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "mainwnd/dialog/MainWindowIds.h"
#include "platform/shell/InputPanel.h"

#include <algorithm>

void CDictionaryDlg::SetUpInputMethods()
{
    settings->GetKeyboardClsid(&keyboardClsid[0], settings->GetLanguageCode(TRUE));
    settings->GetKeyboardClsid(&keyboardClsid[1], settings->GetLanguageCode(FALSE));
    SHSipInfo(SPI_GETCURRENTIM, 0, &savedInputMethod, 0);
    SwitchInputMethod();
}

void CDictionaryDlg::SwitchInputMethod()
{
    if (!settings->tab1_check_2)
        return;
    layoutSuspended = TRUE;
    RECT window;
    RECT desktop;
    GetWindowRect(&window);
    ::GetClientRect(GetDesktopWindow(), &desktop);
    CLSID wanted = keyboardClsid[engine.IsDirection1() ? 0 : 1];
    // A side whose language has no keyboard keeps the input method that is current.
    if (wanted != CLSID{})
        SHSipInfo(SPI_SETCURRENTIM, 0, &wanted, 0);
    SipShowIM(window.bottom < desktop.bottom ? SIPF_ON : SIPF_OFF);
    layoutSuspended = FALSE;
}

void CDictionaryDlg::ShowDialog(int nCmdShow) { ShowWindow(nCmdShow); }

void CDictionaryDlg::OnOK()
{
    SipShowIM(SIPF_OFF);
    SHSipInfo(SPI_SETCURRENTIM, 0, &savedInputMethod, 0);
    ShowDialog(SW_HIDE);
    wordCombo.SetShown(FALSE);
    // With the "Word Grabber" option on, the grabber stays docked in the task bar while the
    // dialog is hidden; the next activation hides it again.
    if (settings->tab1_check_1 != 0) {
        wordGrabber.shownOnHide = 1;
        wordGrabber.dockedInTaskBar = 1;
        wordGrabber.Show();
    }
    if (HWND active = GetActiveWindow(); active != nullptr)
        BringWindowToTop(active);
    ShowDialog(SW_HIDE);
}

void CDictionaryDlg::OnExit()
{
    ShowDialog(SW_HIDE);
    EndDialog(IDOK);
}

BOOL CDictionaryDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
        wordCombo.PostMessage(WM_CHAR, 13, 0);
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
    // The task bar's OK button (a nonzero high word): the program hides.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && lParam == 0) {
        OnOK();
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CDictionaryDlg::OnUserActivity(WPARAM, LPARAM)
{
    similarCombo.CloseList();
    similarListFilled = FALSE;
    CWnd* label = GetDlgItem(static_cast<int>(IDC_BUTTON_LABEL));
    if (label != nullptr && labelFont != nullptr) {
        label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), TRUE);
        labelFont = nullptr;
    }
    if (label != nullptr)
        label->ShowWindow(SW_HIDE);
    synonymsForArticle = FALSE;
    return 0;
}

LRESULT CDictionaryDlg::OnIgnoredMessage(WPARAM, LPARAM) { return 0; }

BOOL CDictionaryDlg::CanSpeakLanguage(LanguageId id) const
{
    static constexpr LanguageId kSpoken[] = {7, 8, 9, 10, 12, 13, 16, 17, 19, 21, 22, 25, 234, 235, 236, 237, 248, 250};
    if (id == 249)
        return CWnd::GetFocus() != nullptr;
    return std::find(std::begin(kSpoken), std::end(kSpoken), id) != std::end(kSpoken);
}
