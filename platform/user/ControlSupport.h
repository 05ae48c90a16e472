#pragma once
// What the standard controls share inside the window system: their state kept on the
// window, the font they draw with, notifications to the parent, the look (edges, scale)
// and the default pen-down's watch for a long press.
//
// Threading: a control's state is made, used and freed on the window's own thread (its
// procedure only runs there); ControlState checks that in the Debug build.

#include "platform/user/Controls.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rects.h"

#include <cassert>
#include <string>

// Each system control class keeps a pointer to its state in the first bytes of the
// window's extra bytes (the class's cbWndExtra is kControlExtraBytes).
constexpr int kControlStateSlot = 0;
constexpr int kControlExtraBytes = static_cast<int>(sizeof(void*));

// The state object of a control window, made at WM_NCCREATE and freed at WM_NCDESTROY.
template <typename State>
class ControlState {
public:
    static State* Of(HWND hwnd)
    {
        auto* s = reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, kControlStateSlot));
        assert(s == nullptr || OnOwnThread(hwnd));
        return s;
    }
    static State* Make(HWND hwnd)
    {
        auto* s = new State();
        SetWindowLongPtrW(hwnd, kControlStateSlot, reinterpret_cast<LONG_PTR>(s));
        return s;
    }
    static void Free(HWND hwnd)
    {
        delete Of(hwnd);
        SetWindowLongPtrW(hwnd, kControlStateSlot, 0);
    }

private:
    static bool OnOwnThread(HWND hwnd);
};

bool IsOnWindowThread(HWND hwnd);

template <typename State>
bool ControlState<State>::OnOwnThread(HWND hwnd)
{
    return IsOnWindowThread(hwnd);
}

// The screen's scale (1 or 2): edges and paddings of the controls grow with it.
int ControlScale();

// The font a control draws with: the one WM_SETFONT gave it, else the system's dialog font.
HFONT ControlFont(HFONT given);
HFONT DefaultControlFont();

// WM_COMMAND to the parent with the control's id and the notification code.
void NotifyParent(HWND control, WORD code);
// WM_CTLCOLOR* of the parent: the brush to fill with, colours set on dc.
HBRUSH ControlColours(HWND control, HDC dc, UINT message);

// A flat, sunken edge of one pixel times the scale in the shadow colour.
void DrawFlatFrame(HDC dc, const RECT& rect, int colourIndex);

// A check box's square at box: framed, with a check mark when checked (a radio button's
// dot with radio).
void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool radio, bool pressed);

// The control's text (its window text).
std::u16string ControlText(HWND hwnd);

// The default pen-down's long-press watch. TapAndHoldPenDown asks the parent (a top-level
// window asks itself) with NM_TAPANDHOLD
// and, unless it answered 1, starts a timer on the control; the control passes its
// WM_TIMER, WM_MOUSEMOVE and WM_LBUTTONUP to the watch first. When the pen stays down long
// enough without moving far, the control is sent WM_CONTEXTMENU with the screen point and
// the rest of the press (moves and the pen-up) is swallowed: HandleTapAndHold returns true
// for the messages it took.
constexpr UINT_PTR kTapAndHoldTimer = 0xFFE1;
void TapAndHoldPenDown(HWND control, LPARAM clientPoint);
bool HandleTapAndHold(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// True while a long press has become a context menu and its pen-up is still to come.
bool TapAndHoldFired(HWND control);

// BeginPaint with the control's font selected and its colours from the parent's
// WM_CTLCOLOR* (colourMessage); the background brush is `brush`. Ends the paint when it
// goes out of scope.
class ControlPaint {
public:
    ControlPaint(HWND hwnd, HFONT font, UINT colourMessage);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;
    HDC dc() const { return ps_.hdc; }
    const RECT& client() const { return client_; }
    HBRUSH brush() const { return brush_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    RECT client_{};
    HBRUSH brush_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};
