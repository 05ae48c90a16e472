#pragma once
// A scene for the display tests: the child window of id 1 paints a panel with a word and a
// mark at every point where the pen went down on it.

#include "../user/UserTestSupport.h"

#include <vector>

inline constexpr COLORREF kPanel = RGB(0x33, 0x66, 0x99);
inline constexpr COLORREF kMark = RGB(0xFF, 0xCC, 0x00);

// The recording class's handler for the scene; taps collects the pen-downs on the panel.
inline MessageLog::Handler PanelWithTapMarks(std::vector<POINT>& taps)
{
    return [&taps](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (msg == WM_LBUTTONDOWN && GetDlgCtrlID(h) == 1) {
            taps.push_back(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            InvalidateRect(h, nullptr, FALSE);
            return false;
        }
        if (msg != WM_PAINT || GetDlgCtrlID(h) != 1)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT client;
        GetClientRect(h, &client);
        HBRUSH panel = CreateSolidBrush(kPanel);
        FillRect(dc, &client, panel);
        DeleteObject(panel);
        HBRUSH mark = CreateSolidBrush(kMark);
        for (POINT p : taps) {
            RECT spot{p.x - 3, p.y - 3, p.x + 4, p.y + 4};
            FillRect(dc, &spot, mark);
        }
        DeleteObject(mark);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutW(dc, 6, 6, u"Слово", 5);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    };
}
