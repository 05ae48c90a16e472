// The progress bar: a range, a position and a step; drawn as a flat bar filled from the
// left (from the bottom with PBS_VERTICAL) in the highlight colour.

#include "platform/user/CommonControls.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>

namespace {

struct ProgressState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

using State = ControlState<ProgressState>;

int SetPos(HWND hwnd, ProgressState* s, int pos)
{
    int old = s->pos;
    s->pos = std::clamp(pos, s->low, std::max(s->low, s->high));
    if (s->pos != old)
        InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

void Paint(HWND hwnd, ProgressState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        RECT c;
        GetClientRect(hwnd, &c);
        FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
        int range = std::max(1, s->high - s->low);
        bool vertical = (GetWindowLongW(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
        RECT bar = c;
        if (vertical)
            bar.top = c.bottom - static_cast<int>(static_cast<long long>(c.bottom - c.top) * (s->pos - s->low) / range);
        else
            bar.right = c.left + static_cast<int>(static_cast<long long>(c.right - c.left) * (s->pos - s->low) / range);
        FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    ProgressState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
        TapAndHoldPenDown(hwnd, lParam);
        return 0;
    case PBM_SETRANGE: {
        LRESULT old = MAKELONG(static_cast<WORD>(s->low), static_cast<WORD>(s->high));
        s->low = LOWORD(lParam);
        s->high = HIWORD(lParam);
        SetPos(hwnd, s, s->pos);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_SETRANGE32: {
        LRESULT old = MAKELONG(static_cast<WORD>(s->low), static_cast<WORD>(s->high));
        s->low = static_cast<int>(wParam);
        s->high = static_cast<int>(lParam);
        SetPos(hwnd, s, s->pos);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_GETRANGE:
        return wParam != 0 ? s->low : s->high;
    case PBM_SETPOS:
        return SetPos(hwnd, s, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return SetPos(hwnd, s, s->pos + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        int old = s->step;
        s->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Stepping past the end starts again from the beginning.
        int next = s->pos + s->step;
        if (next > s->high)
            next = s->low + (next - s->high);
        return SetPos(hwnd, s, next);
    }
    case PBM_GETPOS:
        return s->pos;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
