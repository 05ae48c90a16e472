#pragma once
// A modal dialog run straight on the system's dialog calls, without the framework: the
// template is found in a module and run with DialogBoxIndirectParamW; the dialog procedure
// keeps the object in the window's user-data slot (stored at WM_INITDIALOG from the init
// record) and turns the messages below into virtual calls. Messages before WM_INITDIALOG,
// and those without an operation, get FALSE (the system's default handling).
//
// Threads: user-interface thread, inside the system's modal loop.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/WinUser.h"

class CPlainDialog {
public:
    CPlainDialog() = default;
    virtual ~CPlainDialog() = default;
    CPlainDialog(const CPlainDialog&) = delete;
    CPlainDialog& operator=(const CPlainDialog&) = delete;

    // The dialog's result, or the system's failure result when the template cannot run.
    virtual INT_PTR DoModal(UINT templateId, HWND parent, HMODULE module, LPARAM param);

    virtual BOOL OnInitDialog(LPARAM) { return TRUE; }
    virtual BOOL OnCommand(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL OnSettingChange(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL OnDrawItem(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL OnSize(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL Cleanup() { return TRUE; }
    virtual BOOL OnNotify(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL OnHelp(WPARAM, LPARAM) { return TRUE; }
    virtual BOOL OnLButtonDown(WPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnLButtonUp(WPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnMouseMove(WPARAM, LPARAM) { return FALSE; }
    virtual INT_PTR OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    virtual INT_PTR OnCtlColorStatic(WPARAM, LPARAM) { return FALSE; }

    HWND window = nullptr;
    UINT templateId = 0;
    HMODULE module = nullptr;
    BYTE highResolution = 0;
    BYTE square320 = 0;
};

INT_PTR PlainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the bitmap into the rectangle: stretched whole into it, or copied at its top-left
// corner as wide as the bitmap and as high as the rectangle.
void DrawBitmapInRect(HDC dc, HBITMAP bitmap, const RECT& rect, BOOL stretch);
