// The stylus: pen down, move and up at screen co-ordinates, routed to the capture or the
// window under the pen, with double taps for classes that ask for them. With a screen
// service the service decides which process the pen is for first.

#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/Clock.h"

#include <cstdlib>

namespace {

using Pen = PenAction;

WPARAM ModifierFlags(const UserState& u)
{
    WPARAM flags = 0;
    if ((u.keys[VK_SHIFT] & 0x80) != 0)
        flags |= MK_SHIFT;
    if ((u.keys[VK_CONTROL] & 0x80) != 0)
        flags |= MK_CONTROL;
    return flags;
}

// Is this pen-down the second tap of a double tap on w (lock held)?
bool IsSecondTap(UserState& u, Window* w, POINT p, std::uint64_t now, int scale)
{
    if ((w->cls->style & CS_DBLCLKS) == 0)
        return false;
    bool second = u.lastTapWindow == HandleOf(w) && now - u.lastTapTime <= kDoubleTapTime &&
                  std::abs(p.x - u.lastTapPos.x) <= kDoubleTapDistance * scale &&
                  std::abs(p.y - u.lastTapPos.y) <= kDoubleTapDistance * scale;
    return second;
}

Window* HitLocked(POINT p, std::uint32_t only)
{
    if (only == 0)
        return WindowFromPointLocked(p);
    Window* top = FindWindowLocked(reinterpret_cast<HWND>(static_cast<UINT_PTR>(only)));
    return top != nullptr && IsTopLevel(top) ? WindowFromPointInLocked(top, p) : nullptr;
}

// The pen on this process's windows (within the top-level window only, when given).
BOOL ApplyPen(Pen kind, int x, int y, std::uint32_t only = 0)
{
    EnsureScreen();
    int scale = GetScreenLayout().scale;
    UserState& u = User();
    HWND activate = nullptr;
    {
        UserLock lock(u.lock);
        if (kind == Pen::Move && !u.penDown)
            return FALSE;
        if (kind == Pen::Up && !u.penDown)
            return FALSE;
        POINT p{x, y};
        u.penPos = p;
        u.penDown = kind != Pen::Up;
        Window* target = u.capture != nullptr ? u.capture : HitLocked(p, only);
        if (target == nullptr)
            return TRUE;
        if (kind == Pen::Down && u.capture == nullptr)
            activate = HandleOf(TopLevelOf(target));
    }
    if (activate != nullptr)
        ActivateForInput(activate);
    UserLock lock(u.lock);
    POINT p{x, y};
    Window* target = u.capture != nullptr ? u.capture : HitLocked(p, only);
    if (target == nullptr)
        return TRUE;
    POINT origin = ClientOriginScreen(target);
    LPARAM lParam = MAKELPARAM(static_cast<WORD>(x - origin.x), static_cast<WORD>(y - origin.y));
    WPARAM flags = ModifierFlags(u);
    UINT message = WM_MOUSEMOVE;
    if (kind == Pen::Down) {
        std::uint64_t now = CurrentClock()->Milliseconds();
        if (IsSecondTap(u, target, p, now, scale)) {
            message = WM_LBUTTONDBLCLK;
            u.lastTapWindow = nullptr;
        } else {
            message = WM_LBUTTONDOWN;
            u.lastTapWindow = HandleOf(target);
            u.lastTapTime = now;
            u.lastTapPos = p;
        }
        flags |= MK_LBUTTON;
    } else if (kind == Pen::Move) {
        flags |= MK_LBUTTON;
    } else {
        message = WM_LBUTTONUP;
    }
    PostInputLocked(target, message, flags, lParam, p);
    return TRUE;
}

// A pen event for the device: the service routes it, and it is applied here when it is
// for this process or for no process's window (this process has none there either).
BOOL InjectPen(Pen kind, int x, int y)
{
    EnsureScreen();
    if (ScreenServiceConnected()) {
        bool routed = false;
        POINT at{x, y};
        std::uint32_t window = 0;
        RouteTarget target = RoutePenThroughService(kind, POINT{x, y}, &routed, &at, &window);
        if (routed && target == RouteTarget::Other)
            return TRUE;
        if (routed)
            return ApplyPen(kind, at.x, at.y, window);
    }
    return ApplyPen(kind, x, y);
}

} // namespace

void ApplyPenLocally(PenAction action, int x, int y, std::uint32_t window) { ApplyPen(action, x, y, window); }

BOOL InjectPenDown(int x, int y) { return InjectPen(Pen::Down, x, y); }
BOOL InjectPenMove(int x, int y) { return InjectPen(Pen::Move, x, y); }
BOOL InjectPenUp(int x, int y) { return InjectPen(Pen::Up, x, y); }

BOOL InjectTap(int x, int y)
{
    return InjectPenDown(x, y) && InjectPenUp(x, y) ? TRUE : FALSE;
}

BOOL InjectDoubleTap(int x, int y)
{
    return InjectTap(x, y) && InjectTap(x, y) ? TRUE : FALSE;
}
