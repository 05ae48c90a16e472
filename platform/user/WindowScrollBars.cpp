// The scroll bars of WS_VSCROLL / WS_HSCROLL windows and the scroll-bar calls, which
// also reach scroll-bar controls (SB_CTL) through their messages.

#include "platform/user/WindowScrollBars.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/ScrollBarDrawing.h"
#include "platform/user/WindowInternal.h"

#include <array>
#include <map>
#include <mutex>

namespace {

struct Bars {
    std::array<ScrollValues, 2> values; // SB_HORZ, SB_VERT
};

std::mutex& BarsLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::map<HWND, Bars>& AllBars()
{
    static auto* m = new std::map<HWND, Bars>;
    return *m;
}

ScrollValues ValuesOf(HWND hwnd, int bar)
{
    std::lock_guard<std::mutex> guard(BarsLock());
    auto it = AllBars().find(hwnd);
    return it == AllBars().end() ? ScrollValues{} : it->second.values[bar == SB_VERT ? 1 : 0];
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The bar's rectangle in client co-ordinates (it lies just outside the client area).
RECT BarRect(HWND hwnd, int bar)
{
    RECT c;
    GetClientRect(hwnd, &c);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    if (bar == SB_VERT)
        return RECT{c.right, 0, c.right + w, c.bottom};
    return RECT{0, c.bottom, c.right, c.bottom + w};
}

void RedrawFrame(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN); }

struct Press {
    int bar = SB_VERT;
    ScrollPress press;
};

std::map<HWND, Press>& Presses()
{
    thread_local std::map<HWND, Press> presses;
    return presses;
}

void SendScroll(HWND hwnd, int bar, WORD code, int pos)
{
    SendMessageW(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    if ((bar != SB_VERT && bar != SB_HORZ) || !IsWindow(hwnd))
        return 0;
    int pos;
    {
        std::lock_guard<std::mutex> guard(BarsLock());
        ScrollValues& v = AllBars()[hwnd].values[bar == SB_VERT ? 1 : 0];
        v.Apply(*info);
        pos = v.nPos;
    }
    if (redraw)
        RedrawFrame(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (info == nullptr)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if ((bar != SB_VERT && bar != SB_HORZ) || !IsWindow(hwnd))
        return FALSE;
    ValuesOf(hwnd, bar).Fill(*info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &si);
    return si.nPos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    BOOL ok = GetScrollInfo(hwnd, bar, &si);
    if (minPos != nullptr)
        *minPos = si.nMin;
    if (maxPos != nullptr)
        *maxPos = si.nMax;
    return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    DWORD style = StyleOf(hwnd);
    DWORD flag = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : (WS_VSCROLL | WS_HSCROLL);
    DWORD next = show ? (style | flag) : (style & ~flag);
    if (next != style) {
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(next));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    return TRUE;
}

void DrawWindowScrollBars(HWND hwnd, HDC windowDC, const RECT& inner)
{
    DWORD style = StyleOf(hwnd);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    bool both = (style & WS_VSCROLL) != 0 && (style & WS_HSCROLL) != 0;
    if ((style & WS_VSCROLL) != 0) {
        RECT bar{inner.right - w, inner.top, inner.right, inner.bottom - (both ? w : 0)};
        DrawScrollBar(windowDC, bar, true, ValuesOf(hwnd, SB_VERT), enabled);
    }
    if ((style & WS_HSCROLL) != 0) {
        RECT bar{inner.left, inner.bottom - w, inner.right - (both ? w : 0), inner.bottom};
        DrawScrollBar(windowDC, bar, false, ValuesOf(hwnd, SB_HORZ), enabled);
    }
    if (both) {
        RECT corner{inner.right - w, inner.bottom - w, inner.right, inner.bottom};
        FillRect(windowDC, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

bool HandleScrollBarPen(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    auto it = Presses().find(hwnd);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        DWORD style = StyleOf(hwnd);
        for (int bar : {SB_VERT, SB_HORZ}) {
            if ((style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
                continue;
            RECT r = BarRect(hwnd, bar);
            ScrollValues v = ValuesOf(hwnd, bar);
            ScrollPart part = HitScrollBar(r, bar == SB_VERT, v, p);
            if (part == ScrollPart::None)
                continue;
            Press press{bar, ScrollPress{part, 0}};
            if (part == ScrollPart::Thumb) {
                RECT thumb = ThumbRect(r, bar == SB_VERT, v);
                press.press.grabOffset = bar == SB_VERT ? p.y - thumb.top : p.x - thumb.left;
            }
            Presses()[hwnd] = press;
            SetCapture(hwnd);
            if (part != ScrollPart::Thumb)
                SendScroll(hwnd, bar, ScrollCodeOf(part), 0);
            return true;
        }
        return false;
    }
    if (it == Presses().end())
        return false;
    Press press = it->second;
    bool vertical = press.bar == SB_VERT;
    if (message == WM_MOUSEMOVE) {
        if (press.press.part == ScrollPart::Thumb) {
            RECT r = BarRect(hwnd, press.bar);
            ScrollValues v = ValuesOf(hwnd, press.bar);
            int pos = ThumbPositionAt(r, vertical, v, p, press.press.grabOffset);
            {
                std::lock_guard<std::mutex> guard(BarsLock());
                AllBars()[hwnd].values[vertical ? 1 : 0].nTrackPos = pos;
            }
            SendScroll(hwnd, press.bar, SB_THUMBTRACK, pos);
        }
        return true;
    }
    if (message == WM_LBUTTONUP) {
        Presses().erase(hwnd);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (press.press.part == ScrollPart::Thumb) {
            RECT r = BarRect(hwnd, press.bar);
            int pos = ThumbPositionAt(r, vertical, ValuesOf(hwnd, press.bar), p, press.press.grabOffset);
            SendScroll(hwnd, press.bar, SB_THUMBPOSITION, pos);
        }
        SendScroll(hwnd, press.bar, SB_ENDSCROLL, 0);
        return true;
    }
    return false;
}

void ForgetWindowScrollBars(HWND hwnd)
{
    Presses().erase(hwnd);
    std::lock_guard<std::mutex> guard(BarsLock());
    AllBars().erase(hwnd);
}
