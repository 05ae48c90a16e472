// The dialog manager: the keys that move between a dialog's items (Tab, the arrows in a
// group) and the keys that answer it (Enter: the default push button or IDOK, Escape:
// IDCANCEL). A control keeps the keys it asks for with WM_GETDLGCODE.

#include "platform/user/DialogInternal.h"

#include "platform/user/ControlSupport.h"

#include <vector>

namespace {

// The dialog's items in tab order (the order of its children).
std::vector<HWND> Items(HWND dialog)
{
    std::vector<HWND> items;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        items.push_back(c);
    return items;
}

bool Usable(HWND item) { return IsWindowVisible(item) && IsWindowEnabled(item); }

DWORD StyleOf(HWND item) { return static_cast<DWORD>(GetWindowLongW(item, GWL_STYLE)); }

// The item of the dialog that holds control (control itself or an ancestor below the
// dialog), so that an edit inside a combo box counts as the combo box.
HWND ItemOf(HWND dialog, HWND control)
{
    while (control != nullptr && GetParent(control) != dialog)
        control = GetParent(control);
    return control;
}

void MoveFocus(HWND dialog, HWND target)
{
    if (target == nullptr)
        return;
    SetFocus(target);
    if ((SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        SendMessageW(target, EM_SETSEL, 0, -1);
    if (DialogState* s = DialogStateOf(dialog))
        s->lastFocus = target;
}

void SendCommand(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool IsPushButton(HWND item)
{
    return (SendMessageW(item, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The key of a WM_KEYDOWN for the dialog; true when the dialog manager used it.
bool HandleKey(HWND dialog, MSG* msg)
{
    auto key = static_cast<UINT>(msg->wParam);
    LRESULT code = msg->hwnd != nullptr ? SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam,
                                                       reinterpret_cast<LPARAM>(msg))
                                        : 0;
    if ((code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0)
        return false;
    HWND item = ItemOf(dialog, msg->hwnd);
    switch (key) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0)
            return false;
        MoveFocus(dialog, GetNextDlgTabItem(dialog, item, (GetKeyState(VK_SHIFT) & 0x8000) != 0));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) != 0 || item == nullptr)
            return false;
        HWND next = GetNextDlgGroupItem(dialog, item, key == VK_LEFT || key == VK_UP);
        if (next == nullptr || next == item)
            return true;
        MoveFocus(dialog, next);
        if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            SendMessageW(next, BM_CLICK, 0, 0);
        return true;
    }
    case VK_RETURN: {
        if (item != nullptr && IsPushButton(item) && IsWindowEnabled(item)) {
            SendCommand(dialog, GetDlgCtrlID(item));
            return true;
        }
        int id = DefaultButtonId(dialog);
        SendCommand(dialog, id != 0 ? id : IDOK);
        return true;
    }
    case VK_ESCAPE:
        SendCommand(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> items = Items(dialog);
    size_t n = items.size();
    if (n == 0)
        return nullptr;
    HWND item = ItemOf(dialog, control);
    size_t at = n;
    for (size_t i = 0; i < n; ++i)
        if (items[i] == item)
            at = i;
    for (size_t step = 1; step <= n; ++step) {
        size_t i;
        if (at == n)
            i = previous ? n - step : step - 1;
        else
            i = previous ? (at + n - step) % n : (at + step) % n;
        if ((StyleOf(items[i]) & WS_TABSTOP) != 0 && Usable(items[i]))
            return items[i];
    }
    return at == n ? nullptr : item;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> items = Items(dialog);
    HWND item = ItemOf(dialog, control);
    size_t n = items.size(), at = n;
    for (size_t i = 0; i < n; ++i)
        if (items[i] == item)
            at = i;
    if (at == n)
        return nullptr;
    // The group runs from the last WS_GROUP item at or before the control to the item
    // before the next WS_GROUP item.
    size_t first = at;
    while (first > 0 && (StyleOf(items[first]) & WS_GROUP) == 0)
        --first;
    size_t last = at;
    while (last + 1 < n && (StyleOf(items[last + 1]) & WS_GROUP) == 0)
        ++last;
    size_t size = last - first + 1;
    for (size_t step = 1; step < size; ++step) {
        size_t off = at - first;
        size_t i = first + (previous ? (off + size - step) % size : (off + step) % size);
        if (Usable(items[i]))
            return items[i];
    }
    return item;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (dialog == nullptr || msg == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && HandleKey(dialog, msg))
        return TRUE;
    if (msg->message == WM_CHAR && (msg->wParam == u'\t' || msg->wParam == 0x1B)) {
        LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB)) == 0)
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
