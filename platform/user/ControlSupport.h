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
#include <optional>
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
    // The messages of the state's life, for a control that makes its state plainly: before
    // it is made (and after it is freed) the default procedure answers, WM_NCCREATE makes
    // it and goes on to the default procedure, WM_NCDESTROY frees it and is answered with 0.
    // Nothing for the other messages, which find the state with Of.
    static std::optional<LRESULT> AnswerLifetime(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            Make(hwnd);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        if (Of(hwnd) == nullptr)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            Free(hwnd);
            return 0;
        }
        return std::nullopt;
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

// A memory device context with the control's font (ControlFont(font)) selected, for
// measuring its text.
class FontMeasure {
public:
    explicit FontMeasure(HFONT font);
    ~FontMeasure();
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;
    // The width of the n characters at text (0 for none).
    int Width(const char16_t* text, size_t n) const;
    int Width(const std::u16string& text) const { return Width(text.data(), text.size()); }
    // The height of a line (the font's tmHeight).
    int Height() const;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// WM_COMMAND to the parent with the control's id and the notification code.
void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the parent: header's hwndFrom and idFrom are filled in with the control's.
// Returns the parent's answer (0 without a parent).
LRESULT NotifyParentOf(HWND control, NMHDR& header);
// WM_NOTIFY to the parent with a bare NMHDR of the code.
LRESULT NotifyParentCode(HWND control, UINT code);
// WM_VSCROLL (vertical) or WM_HSCROLL to the parent with the scroll code and position, the
// way a scroll bar or track bar control tells of its moves.
void NotifyParentScroll(HWND control, bool vertical, WORD code, int pos);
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

// The pen messages a control with window scroll bars does not handle itself: those the
// long-press watch takes (then *pressing, the control's own press, ends: set to false when
// given) and those on the window's scroll bars. True when the message was taken.
bool PenTakenFromControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam, bool* pressing);

// WM_PAINT of a control its parent draws: WM_DRAWITEM to the parent for the whole client
// area (ODA_DRAWENTIRE), with the control's type (ODT_*) and state (ODS_*).
void PaintByOwner(HWND control, UINT controlType, UINT itemState);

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
