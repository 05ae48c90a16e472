#pragma once
// The word grabber: a small floating button that stays on screen while the dictionary is
// hidden. A tap copies the foreground application's selection (Ctrl+C, after the browser's
// own copy command when the browser is in front) and brings the main window up with
// WM_APP_ACTIVATE_LOOKUP; holding it for a second only copies. A pen-down on the grip strip
// (the 10 pixels at the left) drags it; dragged above the task bar's height it moves into
// the task bar, below it it floats again. Two plain windows of the class "WJ_PopUpWnd" (a
// floating top-level one and a child of the task bar) show the button; the docked flag
// chooses the active one; each window keeps its grabber in its user-data slot.
//
// The windows it looks for (the task bar, the browser, the menu worker) are found in the
// window system of this device only; the copy is a key stroke to the foreground window, no
// outside text is interpreted.
//
// Threads: user-interface thread only; GrabSelection blocks it for 700 ms.

#include "appcore/pictures/SkinPicture.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/WinUser.h"

class CWordGrabber {
public:
    CWordGrabber() = default;
    ~CWordGrabber();
    CWordGrabber(const CWordGrabber&) = delete;
    CWordGrabber& operator=(const CWordGrabber&) = delete;

    static BOOL RegisterWindowClass(HINSTANCE instance);
    BOOL Create(HWND mainWindow, UINT pictureId, int x, int y, DWORD docked, COLORREF transparent,
                CSkinPicture& picture, HIMAGELIST* imageList, DWORD scale);
    // After a skin change: the picture and the image list are made again from the skin
    // picture's (new) module; FALSE, with the old picture kept, when it cannot be loaded.
    BOOL Reskin(UINT pictureId, COLORREF transparent, CSkinPicture& picture, DWORD scale);
    // Both windows at (x, y), the given width and the picture's height.
    void Place(int x, int y, int width);
    int Height() const { return height; }
    void Show();
    BOOL Hide();
    void Destroy();
    static void GrabSelection(HWND mainWindow);
    void HandOver();

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HBITMAP picture = nullptr;
    HWND mainWindow = nullptr;
    DWORD dockedInTaskBar = 0;
    DWORD visible = 0;
    HWND floatingWindow = nullptr;
    HWND taskBarWindow = nullptr;
    DWORD dragging = 0;
    DWORD holding = 0;
    DWORD pressed = 0;
    DWORD penDownX = 0;
    DWORD penDownY = 0;
    HDC memoryDc = nullptr;
    HIMAGELIST imageList = nullptr;
    int taskBarHeight = 0;
    // Set by the main dialog when it showed the grabber on hiding itself.
    DWORD shownOnHide = 0;

    static constexpr const char16_t* kClassName = u"WJ_PopUpWnd";
    static constexpr UINT_PTR kHoldTimer = 1;

private:
    HWND Active() const { return dockedInTaskBar ? taskBarWindow : floatingWindow; }
    BOOL LoadPicture(UINT pictureId, COLORREF transparent, CSkinPicture& picture, DWORD scale);
    void GiveShape(bool pressedShape);
    void Repaint(bool now);
    void DockByTop(int top);

    HBITMAP memoryBitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    int width = 0;
    int height = 0;
};
