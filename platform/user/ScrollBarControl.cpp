// The scroll-bar class (SBS_VERT or SBS_HORZ): the bar fills the control; a press sends
// the parent WM_VSCROLL or WM_HSCROLL with the control in lParam; the parent moves the bar
// with SetScrollInfo(SB_CTL) or SBM_ messages.

#include "platform/user/ControlSupport.h"
#include "platform/user/ScrollBarDrawing.h"
#include "platform/user/SystemClasses.h"

namespace {

struct ScrollBarState {
    ScrollValues values;
    ScrollPress press;
};

using State = ControlState<ScrollBarState>;

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

RECT Bar(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

void Notify(HWND hwnd, WORD code, int pos) { NotifyParentScroll(hwnd, Vertical(hwnd), code, pos); }

int SetInfo(HWND hwnd, ScrollBarState* s, const SCROLLINFO& info, bool redraw)
{
    s->values.Apply(info);
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
    return s->values.nPos;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    ScrollBarState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam))
        return 0;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc != nullptr)
            DrawScrollBar(dc, Bar(hwnd), Vertical(hwnd), s->values, IsWindowEnabled(hwnd) != FALSE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        ScrollPart part = HitScrollBar(Bar(hwnd), Vertical(hwnd), s->values, p);
        if (part == ScrollPart::None)
            return 0;
        s->press = ScrollPress{part, 0};
        if (part == ScrollPart::Thumb) {
            RECT thumb = ThumbRect(Bar(hwnd), Vertical(hwnd), s->values);
            s->press.grabOffset = Vertical(hwnd) ? p.y - thumb.top : p.x - thumb.left;
        }
        SetCapture(hwnd);
        TapAndHoldPenDown(hwnd, lParam);
        if (part != ScrollPart::Thumb)
            Notify(hwnd, ScrollCodeOf(part), 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->press.part == ScrollPart::Thumb) {
            s->values.nTrackPos = ThumbPositionAt(Bar(hwnd), Vertical(hwnd), s->values, p, s->press.grabOffset);
            Notify(hwnd, SB_THUMBTRACK, s->values.nTrackPos);
        }
        return 0;
    case WM_LBUTTONUP: {
        ScrollPart part = s->press.part;
        s->press = ScrollPress{};
        if (part == ScrollPart::None)
            return 0;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (part == ScrollPart::Thumb)
            Notify(hwnd, SB_THUMBPOSITION, s->values.nTrackPos);
        Notify(hwnd, SB_ENDSCROLL, 0);
        return 0;
    }
    case SBM_SETSCROLLINFO:
        return lParam != 0 ? SetInfo(hwnd, s, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0) : 0;
    case SBM_GETSCROLLINFO:
        if (lParam == 0)
            return FALSE;
        s->values.Fill(*reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    case SBM_SETPOS: {
        int old = s->values.nPos;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(hwnd, s, si, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return s->values.nPos;
    case SBM_SETRANGE: {
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SetInfo(hwnd, s, si, false);
        return s->values.nPos;
    }
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = s->values.nMin;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = s->values.nMax;
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
