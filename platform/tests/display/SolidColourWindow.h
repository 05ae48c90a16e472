#pragma once
// The windows of the device-screen tests, in and out of the test process: each is filled
// with one colour, the COLORREF kept in its GWL_USERDATA, so that a read-back of the screen
// tells which window shows where.

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

// WM_PAINT of such a window.
inline void PaintSolidColourWindow(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWL_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
}
