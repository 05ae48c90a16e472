// The dialog class's procedure: the dialog procedure first, then the dialog's default
// handling of focus, the default button, closing, the font and the background.

#include "platform/user/DialogInternal.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

namespace {

DLGPROC ProcOf(HWND dialog) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC)); }

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersDirectly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

void Install(HWND dialog, LPARAM lParam)
{
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* c = cs != nullptr ? static_cast<DialogCreation*>(cs->lpCreateParams) : nullptr;
    if (c == nullptr || c->tag != kDialogCreationTag || c->installed)
        return;
    SetWindowLongPtrW(dialog, kDialogStateSlot, reinterpret_cast<LONG_PTR>(c->state));
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(c->proc));
    c->installed = true;
}

void Uninstall(HWND dialog)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr)
        return;
    SetWindowLongPtrW(dialog, kDialogStateSlot, 0);
    if (s->resultSink != nullptr)
        *s->resultSink = s->result;
    if (s->ownsFont)
        DeleteObject(s->font);
    delete s;
}

void FocusItem(HWND dialog, DialogState* s)
{
    HWND target = s != nullptr && s->lastFocus != nullptr && IsChild(dialog, s->lastFocus) ? s->lastFocus : nullptr;
    if (target == nullptr)
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr)
        SetFocus(target);
}

HWND ButtonOfId(HWND dialog, int id) { return id != 0 ? GetDlgItem(dialog, id) : nullptr; }

void SetDefaultId(HWND dialog, DialogState* s, int id)
{
    int old = DefaultButtonId(dialog);
    if (s != nullptr)
        s->defaultId = id;
    HWND before = ButtonOfId(dialog, old);
    if (before != nullptr && old != id && (SendMessageW(before, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0)
        SendMessageW(before, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    HWND after = ButtonOfId(dialog, id);
    if (after != nullptr && (SendMessageW(after, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON) != 0)
        SendMessageW(after, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* s = DialogStateOf(dialog);
    if (HandleTapAndHold(dialog, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        // A long press on the dialog itself becomes its context menu, as on a control.
        TapAndHoldPenDown(dialog, lParam);
        return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_INITDIALOG:
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel))
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        int id = DefaultButtonId(dialog);
        return id != 0 ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(dialog, s, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                  : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
        if (target != nullptr) {
            SetFocus(target);
            if ((SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
                SendMessageW(target, EM_SETSEL, 0, -1);
        }
        return 0;
    }
    case WM_SETFOCUS:
        FocusItem(dialog, s);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (s != nullptr && focus != nullptr && IsChild(dialog, focus))
                s->lastFocus = focus;
        } else {
            HWND focus = GetFocus();
            if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus)))
                FocusItem(dialog, s);
        }
        return 0;
    case WM_SETFONT:
        if (s != nullptr && reinterpret_cast<HFONT>(wParam) != s->font) {
            if (s->ownsFont)
                DeleteObject(s->font);
            s->font = reinterpret_cast<HFONT>(wParam);
            s->ownsFont = false;
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s != nullptr ? s->font : nullptr);
    case WM_ERASEBKGND: {
        auto dc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (brush == nullptr)
            return DefWindowProcW(dialog, message, wParam, lParam);
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush);
        return 1;
    }
    case WM_NCDESTROY:
        Uninstall(dialog);
        return 0;
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

} // namespace

int DefaultButtonId(HWND dialog)
{
    DialogState* s = DialogStateOf(dialog);
    if (s != nullptr && s->defaultId != 0)
        return s->defaultId;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if ((SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0)
            return GetDlgCtrlID(c);
    return 0;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Install(dialog, lParam);
    DLGPROC proc = ProcOf(dialog);
    if (proc != nullptr) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        // Creation and destruction always get the default handling as well.
        if (handled != 0 && message != WM_NCDESTROY && message != WM_NCCREATE)
            return AnswersDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
    return DialogDefault(dialog, message, wParam, lParam);
}

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProcW(hwnd, message, wParam, lParam);
}
