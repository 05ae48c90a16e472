// The default pen-down's watch for a long press: the parent is asked first with
// NM_TAPANDHOLD; unless it answers 1, a press that stays down kTapAndHoldTime without
// moving more than kTapAndHoldDistance becomes WM_CONTEXTMENU to the control, whose
// default handling passes it to the parent. A press belongs to the thread whose window
// took the pen, so the watch is kept per thread.

#include "platform/user/ControlSupport.h"

#include <cstdlib>
#include <map>

namespace {

struct Press {
    POINT start{};   // client co-ordinates of the pen-down
    bool fired = false;
};

std::map<HWND, Press>& Presses()
{
    thread_local std::map<HWND, Press> presses;
    return presses;
}

// A child asks its parent; a top-level window (a dialog) asks itself, as its own
// reflected notification.
bool ParentWantsPlainTaps(HWND control)
{
    bool child = (GetWindowLongW(control, GWL_STYLE) & WS_CHILD) != 0;
    HWND parent = child ? GetParent(control) : control;
    if (parent == nullptr)
        return false;
    NMHDR nm{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), NM_TAPANDHOLD};
    return SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)) == 1;
}

} // namespace

void TapAndHoldPenDown(HWND control, LPARAM clientPoint)
{
    Presses().erase(control);
    KillTimer(control, kTapAndHoldTimer);
    if (ParentWantsPlainTaps(control) || !IsWindow(control))
        return;
    Presses()[control] = Press{POINT{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)}, false};
    SetTimer(control, kTapAndHoldTimer, kTapAndHoldTime, nullptr);
}

bool TapAndHoldFired(HWND control)
{
    auto it = Presses().find(control);
    return it != Presses().end() && it->second.fired;
}

bool HandleTapAndHold(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = Presses().find(control);
    if (it == Presses().end())
        return false;
    Press& p = it->second;
    switch (message) {
    case WM_TIMER: {
        if (wParam != kTapAndHoldTimer)
            return false;
        KillTimer(control, kTapAndHoldTimer);
        if (p.fired)
            return true;
        p.fired = true;
        POINT screen = p.start;
        ClientToScreen(control, &screen);
        if (GetCapture() == control)
            ReleaseCapture();
        SendMessageW(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control),
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return true;
    }
    case WM_MOUSEMOVE: {
        if (p.fired)
            return true;
        int limit = kTapAndHoldDistance * ControlScale();
        if (std::abs(GET_X_LPARAM(lParam) - p.start.x) > limit || std::abs(GET_Y_LPARAM(lParam) - p.start.y) > limit) {
            KillTimer(control, kTapAndHoldTimer);
            Presses().erase(it);
        }
        return false;
    }
    case WM_LBUTTONUP: {
        bool fired = p.fired;
        KillTimer(control, kTapAndHoldTimer);
        Presses().erase(it);
        return fired;
    }
    case WM_NCDESTROY:
        KillTimer(control, kTapAndHoldTimer);
        Presses().erase(it);
        return false;
    default:
        return false;
    }
}
