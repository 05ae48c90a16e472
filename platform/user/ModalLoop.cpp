// Modal dialogs: the loop that runs a dialog (or a message box or a pop-up menu) on the
// calling thread until it ends, with its owner disabled meanwhile; EndDialog.

#include "platform/user/DialogInternal.h"

#include "platform/resources/ResourceLoader.h"
#include "platform/kernel/LastError.h"

namespace {

// The top-level window that owns a modal dialog made for parent.
HWND OwnerOf(HWND parent)
{
    HWND owner = parent;
    while (owner != nullptr && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = GetParent(owner);
    return owner;
}

} // namespace

INT_PTR RunModalDialog(HINSTANCE instance, const DialogTemplate& d, HWND parent, DLGPROC proc, LPARAM initParam,
                       WPARAM idleKind)
{
    HWND owner = OwnerOf(parent);
    HWND dialog = CreateDialogFromTemplate(instance, d, owner, proc, initParam, true);
    if (dialog == nullptr)
        return -1;
    DialogState* s = DialogStateOf(dialog);
    INT_PTR result = 0;
    s->resultSink = &result;
    bool reenable = owner != nullptr && IsWindowEnabled(owner);
    if (!s->ended) {
        if (reenable)
            EnableWindow(owner, FALSE);
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
        // The dialog may be destroyed inside the loop: its record then is gone, and the
        // answer is in result already.
        RunModalLoop(dialog, dialog, owner, idleKind, [dialog, s] { return !IsWindow(dialog) || s->ended.load(); });
    }
    if (reenable)
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    if (owner != nullptr && IsWindow(owner) && GetActiveWindow() == nullptr)
        SetActiveWindow(owner);
    return result;
}

bool RunModalLoopFn(HWND window, HWND dialog, HWND owner, WPARAM idleKind, bool (*ended)(void*), void* context)
{
    bool idleSent = false;
    while (!ended(context) && IsWindow(window)) {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!idleSent && owner != nullptr) {
                idleSent = true;
                SendMessageW(owner, WM_ENTERIDLE, idleKind, reinterpret_cast<LPARAM>(window));
                continue;
            }
        }
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        idleSent = false;
        if (dialog != nullptr && IsDialogMessageW(dialog, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return true;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    DialogTemplate d;
    if (!FindDialogTemplate(instance, templateName, d))
        return -1;
    return RunModalDialog(instance, d, parent, proc, initParam, MSGF_DIALOGBOX);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam)
{
    DialogTemplate d;
    if (dialogTemplate == nullptr ||
        !ParseDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate), 0x10000, d)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return RunModalDialog(instance, d, parent, proc, initParam, MSGF_DIALOGBOX);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    s->result = result;
    s->ended = true;
    if (!s->modal)
        ShowWindow(dialog, SW_HIDE);
    // Wakes the dialog's loop when EndDialog came from elsewhere.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}
