#pragma once
// The windows of the device-screen tests, in and out of the test process: each is filled
// with one colour, the COLORREF kept in its GWL_USERDATA, so that a read-back of the screen
// tells which window shows where.

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

#include <optional>

// The painting messages of such a window: WM_PAINT fills it, WM_ERASEBKGND leaves it to
// WM_PAINT. Nothing for the other messages.
inline std::optional<LRESULT> AnswerSolidColourPaint(HWND hwnd, UINT message)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWL_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}
