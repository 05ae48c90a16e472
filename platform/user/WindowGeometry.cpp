// Rectangles, co-ordinate mapping, moving and sizing, z-order, showing and hit testing.

#include "platform/user/Screen.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w == User().desktop.get()) {
        *rect = ScreenRectLocked();
        return TRUE;
    }
    POINT o = WindowOriginScreen(w);
    *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w == User().desktop.get()) {
        RECT s = ScreenRectLocked();
        *rect = RECT{0, 0, s.right, s.bottom};
        return TRUE;
    }
    *rect = ClientRectLocal(w);
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (rect == nullptr)
        return FALSE;
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    UserLock lock(User().lock);
    RECT in = ClientInsets(&probe);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    UserLock lock(User().lock);
    Window* a = from == nullptr ? DesktopLocked() : FindWindowLocked(from);
    Window* b = to == nullptr ? DesktopLocked() : FindWindowLocked(to);
    if (a == nullptr || b == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    POINT oa = ClientOriginScreen(a);
    POINT ob = ClientOriginScreen(b);
    LONG dx = oa.x - ob.x, dy = oa.y - ob.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!IsLocalWindow(hwnd) || point == nullptr)
        return FALSE;
    MapWindowPoints(hwnd, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!IsLocalWindow(hwnd) || point == nullptr)
        return FALSE;
    MapWindowPoints(nullptr, hwnd, point, 1);
    return TRUE;
}

namespace {

struct PositionChange {
    bool moved = false;
    bool sized = false;
    bool activate = false;
    RECT client{};
    POINT clientOrigin{};
};

// Applies a WINDOWPOS to the window: rectangle, z-order and visibility, with the areas it
// uncovers and covers marked for painting (lock held).
PositionChange ApplyPosition(Window* w, const WINDOWPOS& wp)
{
    PositionChange change;
    RECT oldRect = w->rect;
    RECT oldClient = ClientRectLocal(w);
    bool wasShown = IsShownLocked(w);
    RECT newRect = oldRect;
    if ((wp.flags & SWP_NOMOVE) == 0)
        OffsetRect(&newRect, wp.x - oldRect.left, wp.y - oldRect.top);
    if ((wp.flags & SWP_NOSIZE) == 0) {
        newRect.right = newRect.left + std::max(wp.cx, 0);
        newRect.bottom = newRect.top + std::max(wp.cy, 0);
    }
    change.moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    w->rect = newRect;
    if ((wp.flags & SWP_NOZORDER) == 0 && w->parent != nullptr)
        LinkWindowLocked(w->parent, w, wp.hwndInsertAfter);
    if ((wp.flags & SWP_SHOWWINDOW) != 0)
        w->style |= WS_VISIBLE;
    if ((wp.flags & SWP_HIDEWINDOW) != 0)
        w->style &= ~WS_VISIBLE;
    RECT newClient = ClientRectLocal(w);
    change.sized = newClient.right != oldClient.right || newClient.bottom != oldClient.bottom ||
                   (wp.flags & SWP_FRAMECHANGED) != 0;
    change.client = newClient;
    POINT c = ClientOriginScreen(w);
    POINT p = ClientOriginScreen(w->parent);
    change.clientOrigin = POINT{c.x - p.x, c.y - p.y};
    if (IsTopLevel(w))
        ResizeSurfaceLocked(w);

    bool shown = IsShownLocked(w);
    bool geometry = change.moved || change.sized || (wp.flags & SWP_NOZORDER) == 0;
    if ((wp.flags & SWP_NOREDRAW) == 0 && (geometry || shown != wasShown)) {
        if (!IsTopLevel(w)) {
            if (wasShown)
                InvalidateParentAreaLocked(w, oldRect);
            if (shown)
                InvalidateParentAreaLocked(w, newRect);
        }
        bool repaintSelf = shown && (!wasShown || change.sized || (change.moved && !IsTopLevel(w)));
        if (repaintSelf) {
            InvalidateLocked(w, nullptr, true, true);
            w->framePending = true;
        }
    }
    change.activate = IsTopLevel(w) && shown && (wp.flags & SWP_NOACTIVATE) == 0 &&
                      (w->exStyle & WS_EX_NOACTIVATE) == 0 &&
                      ((wp.flags & SWP_SHOWWINDOW) != 0 || (wp.flags & SWP_NOZORDER) == 0);
    return change;
}

} // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WINDOWPOS wp{hwnd, insertAfter, x, y, width, height, flags};
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr || w == User().desktop.get()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if ((flags & SWP_NOZORDER) == 0 && insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM &&
            insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
            Window* after = FindWindowLocked(insertAfter);
            if (after == nullptr || after->parent != w->parent || after == w)
                wp.flags |= SWP_NOZORDER;
        }
    }
    SendMessageInternal(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    PositionChange change;
    bool hidden = false;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        bool wasShown = (w->style & WS_VISIBLE) != 0;
        change = ApplyPosition(w, wp);
        hidden = wasShown && (w->style & WS_VISIBLE) == 0;
        NotifyTaskBarLocked();
    }
    if (hidden)
        ForgetWindowInputState(hwnd);
    SendMessageInternal(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (change.moved)
        SendMessageInternal(hwnd, WM_MOVE, 0,
                            MAKELPARAM(static_cast<WORD>(change.clientOrigin.x), static_cast<WORD>(change.clientOrigin.y)));
    if (change.sized)
        SendMessageInternal(hwnd, WM_SIZE, SIZE_RESTORED,
                            MAKELPARAM(static_cast<WORD>(change.client.right), static_cast<WORD>(change.client.bottom)));
    if (change.activate)
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindowInternal(HWND hwnd, int command)
{
    bool show = command != SW_HIDE;
    bool wasVisible = false;
    bool topLevel = false;
    DWORD exStyle = 0;
    {
        UserLock lock(User().lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = IsTopLevel(w);
        exStyle = w->exStyle;
    }
    bool activate = show && topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && (exStyle & WS_EX_NOACTIVATE) == 0;
    if (show != wasVisible) {
        SendMessageInternal(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
    }
    if (activate)
        SetActiveWindow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) { return ShowWindowInternal(hwnd, command); }

namespace {

bool HitsWindow(const Window* w, POINT screen)
{
    POINT o = WindowOriginScreen(w);
    RECT r{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    if (!PtInRect(&r, screen))
        return false;
    if (w->windowRegion != nullptr)
        return PtInRegion(w->windowRegion, screen.x - o.x, screen.y - o.y) != FALSE;
    return true;
}

// The deepest visible, enabled descendant of w under the point, or w itself.
Window* DeepestChildAt(Window* w, POINT screen)
{
    for (Window* c : w->children)
        if ((c->style & WS_VISIBLE) != 0 && (c->style & WS_DISABLED) == 0 && HitsWindow(c, screen))
            return DeepestChildAt(c, screen);
    return w;
}

} // namespace

Window* WindowFromPointLocked(POINT screen)
{
    AssertUserLockHeld();
    for (Window* top : DesktopLocked()->children) {
        if ((top->style & WS_VISIBLE) == 0 || !HitsWindow(top, screen))
            continue;
        if ((top->style & WS_DISABLED) != 0)
            return nullptr;
        return DeepestChildAt(top, screen);
    }
    return nullptr;
}

Window* WindowFromPointInLocked(Window* top, POINT screen)
{
    if (top == nullptr || (top->style & WS_VISIBLE) == 0 || (top->style & WS_DISABLED) != 0 || !HitsWindow(top, screen))
        return nullptr;
    return DeepestChildAt(top, screen);
}

HWND WindowFromPoint(POINT point)
{
    EnsureScreen();
    UserLock lock(User().lock);
    return HandleOf(WindowFromPointLocked(point));
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    UserLock lock(User().lock);
    Window* p = FindWindowLocked(parent);
    if (p == nullptr)
        return nullptr;
    RECT client = ClientRectLocal(p);
    if (p != User().desktop.get() && !PtInRect(&client, point))
        return nullptr;
    POINT origin = ClientOriginScreen(p);
    POINT screen{point.x + origin.x, point.y + origin.y};
    for (Window* c : p->children)
        if (HitsWindow(c, screen))
            return HandleOf(c);
    return parent;
}
