#include "dialogs/about/PlainDialog.h"

#include "platform/gdi/Gdi.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceTypes.h"
#include "platform/user/Dialogs.h"

namespace {

// Lives on DoModal's stack for the run and reaches the procedure with WM_INITDIALOG.
struct InitRecord {
    CPlainDialog* dialog;
    LPARAM param;
};

} // namespace

INT_PTR CPlainDialog::DoModal(UINT id, HWND parent, HMODULE m, LPARAM param)
{
    templateId = id;
    module = m;
    highResolution = GetSystemMetrics(SM_CXSCREEN) >= 480 ? 1 : 0;
    square320 = GetSystemMetrics(SM_CXSCREEN) == 320 && GetSystemMetrics(SM_CYSCREEN) == 320 ? 1 : 0;
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    auto* dialogTemplate = static_cast<LPCDLGTEMPLATE>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (dialogTemplate == nullptr)
        return -1;
    InitRecord record{this, param};
    return DialogBoxIndirectParamW(reinterpret_cast<HINSTANCE>(module), dialogTemplate, parent, PlainDialogProc,
                                   reinterpret_cast<LPARAM>(&record));
}

INT_PTR PlainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* dialog = reinterpret_cast<CPlainDialog*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (dialog == nullptr) {
        if (message != WM_INITDIALOG)
            return FALSE;
        const auto* record = reinterpret_cast<const InitRecord*>(lParam);
        dialog = record->dialog;
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
        dialog->window = hwnd;
        return dialog->OnInitDialog(record->param);
    }
    switch (message) {
    case WM_INITDIALOG: return dialog->OnInitDialog(lParam);
    case WM_COMMAND: return dialog->OnCommand(wParam, lParam);
    case WM_SETTINGCHANGE: return dialog->OnSettingChange(wParam, lParam);
    case WM_DRAWITEM: return dialog->OnDrawItem(wParam, lParam);
    case WM_SIZE: return dialog->OnSize(wParam, lParam);
    case WM_NOTIFY: return dialog->OnNotify(wParam, lParam);
    case WM_HELP: return dialog->OnHelp(wParam, lParam);
    case WM_LBUTTONDOWN: return dialog->OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP: return dialog->OnLButtonUp(wParam, lParam);
    case WM_MOUSEMOVE: return dialog->OnMouseMove(wParam, lParam);
    case WM_ERASEBKGND: return dialog->OnEraseBkgnd(wParam, lParam);
    case WM_CTLCOLORSTATIC: return dialog->OnCtlColorStatic(wParam, lParam);
    default: return FALSE;
    }
}

void DrawBitmapInRect(HDC dc, HBITMAP bitmap, const RECT& rect, BOOL stretch)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    if (stretch)
        StretchBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
    else
        BitBlt(dc, rect.left, rect.top, info.bmWidth, rect.bottom - rect.top, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}
