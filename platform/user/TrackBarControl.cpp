// The trackbar (CommonControls.h says what it does), drawn flat: a sunken channel, tick
// marks below it and a thumb in the button face.

#include "platform/user/CommonControls.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>

namespace {

struct TrackBarState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int page = 0; // 0: a fifth of the range
    int line = 1;
    bool dragging = false;
    int grab = 0; // pen offset from the thumb's centre
};

using State = ControlState<TrackBarState>;

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & TBS_VERT) != 0; }
int ThumbLength() { return 8 * ControlScale(); }

// The channel's ends along the control, in client co-ordinates.
std::pair<int, int> Channel(HWND hwnd)
{
    RECT c;
    GetClientRect(hwnd, &c);
    int length = Vertical(hwnd) ? c.bottom : c.right;
    int margin = ThumbLength() / 2 + ControlScale();
    return {margin, std::max(margin + 1, length - margin)};
}

int CoordinateOf(HWND hwnd, const TrackBarState* s, int pos)
{
    auto [a, b] = Channel(hwnd);
    int range = std::max(1, s->high - s->low);
    return a + static_cast<int>(static_cast<long long>(b - a) * (pos - s->low) / range);
}

int PositionAt(HWND hwnd, const TrackBarState* s, int coordinate)
{
    auto [a, b] = Channel(hwnd);
    int range = s->high - s->low;
    int at = std::clamp(coordinate, a, b) - a;
    return s->low + static_cast<int>((static_cast<long long>(at) * range + (b - a) / 2) / std::max(1, b - a));
}

int Page(const TrackBarState* s) { return s->page > 0 ? s->page : std::max(1, (s->high - s->low) / 5); }

void Notify(HWND hwnd, WORD code, int pos) { NotifyParentScroll(hwnd, Vertical(hwnd), code, pos); }

bool MoveTo(HWND hwnd, TrackBarState* s, int pos)
{
    pos = std::clamp(pos, s->low, std::max(s->low, s->high));
    if (pos == s->pos)
        return false;
    s->pos = pos;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

void Paint(HWND hwnd, TrackBarState* s)
{
    ControlPaint p(hwnd, nullptr, WM_CTLCOLORSTATIC);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    RECT c = p.client();
    FillRect(dc, &c, p.brush());
    int scale = ControlScale();
    bool vertical = Vertical(hwnd);
    auto [a, b] = Channel(hwnd);
    int across = vertical ? c.right : c.bottom;
    int mid = across / 2 - scale;
    RECT channel = vertical ? RECT{mid - scale, a, mid + scale + 1, b} : RECT{a, mid - scale, b, mid + scale + 1};
    FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
    DrawFlatFrame(dc, channel, COLOR_BTNSHADOW);
    if ((GetWindowLongW(hwnd, GWL_STYLE) & TBS_NOTICKS) == 0)
        for (int v = s->low; v <= s->high; ++v) {
            int at = CoordinateOf(hwnd, s, v);
            RECT tick = vertical ? RECT{across - 3 * scale, at, across - scale, at + scale}
                                 : RECT{at, across - 3 * scale, at + scale, across - scale};
            FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNSHADOW));
        }
    int at = CoordinateOf(hwnd, s, s->pos);
    int half = ThumbLength() / 2;
    RECT thumb = vertical ? RECT{scale, at - half, across - 4 * scale, at + half}
                          : RECT{at - half, scale, at + half, across - 4 * scale};
    FillRect(dc, &thumb, GetSysColorBrush(s->dragging ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    DrawFlatFrame(dc, thumb, COLOR_WINDOWFRAME);
    if (GetFocus() == hwnd) {
        RECT f = c;
        DrawFocusRect(dc, &f);
    }
}

int Along(HWND hwnd, LPARAM lParam) { return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

} // namespace

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    TrackBarState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam)) {
        s->dragging = false;
        return 0;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        int pen = Along(hwnd, lParam);
        int thumb = CoordinateOf(hwnd, s, s->pos);
        if (std::abs(pen - thumb) <= ThumbLength() / 2) {
            s->dragging = true;
            s->grab = pen - thumb;
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            bool up = pen < thumb;
            MoveTo(hwnd, s, s->pos + (up ? -Page(s) : Page(s)));
            Notify(hwnd, up ? TB_PAGEUP : TB_PAGEDOWN, s->pos);
            Notify(hwnd, TB_ENDTRACK, s->pos);
        }
        TapAndHoldPenDown(hwnd, lParam);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->dragging && MoveTo(hwnd, s, PositionAt(hwnd, s, Along(hwnd, lParam) - s->grab)))
            Notify(hwnd, TB_THUMBTRACK, s->pos);
        return 0;
    case WM_LBUTTONUP:
        if (s->dragging) {
            s->dragging = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, TB_THUMBPOSITION, s->pos);
            Notify(hwnd, TB_ENDTRACK, s->pos);
        }
        return 0;
    case WM_KEYDOWN: {
        WORD code;
        int next;
        switch (wParam) {
        case VK_LEFT: case VK_UP: code = TB_LINEUP; next = s->pos - s->line; break;
        case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; next = s->pos + s->line; break;
        case VK_PRIOR: code = TB_PAGEUP; next = s->pos - Page(s); break;
        case VK_NEXT: code = TB_PAGEDOWN; next = s->pos + Page(s); break;
        case VK_HOME: code = TB_TOP; next = s->low; break;
        case VK_END: code = TB_BOTTOM; next = s->high; break;
        default: return 0;
        }
        MoveTo(hwnd, s, next);
        Notify(hwnd, code, s->pos);
        Notify(hwnd, TB_ENDTRACK, s->pos);
        return 0;
    }
    case TBM_GETPOS:
        return s->pos;
    case TBM_SETPOS:
        s->pos = std::clamp(static_cast<int>(lParam), s->low, std::max(s->low, s->high));
        if (wParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_SETRANGE:
        s->low = static_cast<SHORT>(LOWORD(lParam));
        s->high = static_cast<SHORT>(HIWORD(lParam));
        s->pos = std::clamp(s->pos, s->low, std::max(s->low, s->high));
        if (wParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        (message == TBM_SETRANGEMIN ? s->low : s->high) = static_cast<int>(lParam);
        s->pos = std::clamp(s->pos, s->low, std::max(s->low, s->high));
        if (wParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_GETRANGEMIN:
        return s->low;
    case TBM_GETRANGEMAX:
        return s->high;
    case TBM_SETPAGESIZE: {
        int old = Page(s);
        s->page = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETPAGESIZE:
        return Page(s);
    case TBM_SETLINESIZE: {
        int old = s->line;
        s->line = std::max(1, static_cast<int>(lParam));
        return old;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
