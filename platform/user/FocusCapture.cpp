// Focus, capture and activation. WM_KILLFOCUS and WM_SETFOCUS carry the other window;
// ReleaseCapture frees the capture whoever holds it; activating a top-level window brings
// it to the top and gives it the focus unless its procedure places the focus itself.

#include "platform/user/DeviceBus.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"

#include <unistd.h>

namespace {

// The window comes to the device's front: recorded for the other processes, and told to
// the screen service with the next update.
void ComeToFront(HWND hwnd)
{
    {
        UserLock lock(User().lock);
        NoteForegroundRequestLocked();
    }
    RecordForeground(IdOf(hwnd));
}

} // namespace

HWND GetFocus()
{
    UserLock lock(User().lock);
    return HandleOf(User().focus);
}

HWND SetFocus(HWND hwnd)
{
    UserState& u = User();
    HWND top = nullptr;
    {
        UserLock lock(u.lock);
        if (hwnd != nullptr) {
            Window* w = FindWindowLocked(hwnd);
            if (w == nullptr || w == u.desktop.get()) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            if (!IsEnabledLocked(w))
                return nullptr;
            if (u.focus == w)
                return hwnd;
            Window* t = TopLevelOf(w);
            if (t != u.active && (t->exStyle & WS_EX_NOACTIVATE) == 0)
                top = HandleOf(t);
        }
    }
    if (top != nullptr)
        SetActiveWindow(top);
    HWND old = nullptr;
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (hwnd != nullptr && w == nullptr)
            return nullptr;
        old = HandleOf(u.focus);
        if (old == hwnd)
            return old;
        u.focus = w;
    }
    if (old != nullptr)
        SendMessageInternal(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr && GetFocus() == hwnd)
        SendMessageInternal(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetCapture()
{
    UserLock lock(User().lock);
    return HandleOf(User().capture);
}

HWND SetCapture(HWND hwnd)
{
    UserState& u = User();
    HWND old = nullptr;
    {
        UserLock lock(u.lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return nullptr;
        old = HandleOf(u.capture);
        u.capture = w;
    }
    if (old != nullptr && old != hwnd)
        SendMessageInternal(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    // The screen service routes the pen by the capture: it learns of it before anything
    // this process does next.
    FlushScreenUpdates();
    return old;
}

BOOL ReleaseCapture()
{
    UserState& u = User();
    HWND old = nullptr;
    {
        UserLock lock(u.lock);
        old = HandleOf(u.capture);
        u.capture = nullptr;
    }
    if (old != nullptr)
        SendMessageInternal(old, WM_CAPTURECHANGED, 0, 0);
    FlushScreenUpdates();
    return TRUE;
}

HWND GetActiveWindow()
{
    UserLock lock(User().lock);
    return HandleOf(User().active);
}

namespace {

// Activation as SetActiveWindow makes it. other: what the windows hear of as the one that
// takes the activation from them or that they take it from, when that is not a window of
// this process (the device's front moved to or from another process's); comeToFront
// false leaves the device's front alone.
HWND ChangeActiveWindow(HWND hwnd, HWND other, bool comeToFront)
{
    UserState& u = User();
    HWND old = nullptr;
    HWND lostFocus = nullptr;
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (hwnd != nullptr) {
            if (w == nullptr) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            w = TopLevelOf(w);
            hwnd = HandleOf(w);
            LinkWindowLocked(w->parent, w, HWND_TOP);
        }
        old = HandleOf(u.active);
        if (u.active == w)
            return old;
        if (u.focus != nullptr && u.active != nullptr && IsDescendant(u.active, u.focus)) {
            lostFocus = HandleOf(u.focus);
            u.focus = nullptr;
        }
        u.active = w;
        NotifyTaskBarLocked();
    }
    if (old != nullptr)
        SendMessageInternal(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                            reinterpret_cast<LPARAM>(hwnd != nullptr ? hwnd : other));
    if (lostFocus != nullptr)
        SendMessageInternal(lostFocus, WM_KILLFOCUS, 0, 0);
    if (hwnd != nullptr && comeToFront)
        ComeToFront(hwnd);
    if (hwnd != nullptr && GetActiveWindow() == hwnd)
        SendMessageInternal(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                            reinterpret_cast<LPARAM>(old != nullptr ? old : other));
    return old;
}

} // namespace

HWND SetActiveWindow(HWND hwnd) { return ChangeActiveWindow(hwnd, nullptr, true); }

HWND LoseActivationToDevice(HWND front) { return ChangeActiveWindow(nullptr, front, false); }

void TakeActivationFromDevice(HWND window, HWND previous)
{
    if (GetActiveWindow() == window)
        ComeToFront(window);
    else
        ChangeActiveWindow(window, previous, true);
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (IsLocalWindow(hwnd)) {
        SetActiveWindow(hwnd);
        ComeToFront(GetActiveWindow());
        return TRUE;
    }
    return hwnd != nullptr ? RemoteSetForeground(IdOf(hwnd)) : FALSE;
}

HWND GetForegroundWindow()
{
    std::uint32_t pid = 0, id = 0;
    if (DeviceForeground(&pid, &id) && pid != static_cast<std::uint32_t>(::getpid()))
        return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id));
    return GetActiveWindow();
}

void ActivateForInput(HWND topLevel)
{
    bool activate = false;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(topLevel);
        // A window inside another process's window is a child there: it does not activate.
        if (w == nullptr || (w->exStyle & WS_EX_NOACTIVATE) != 0 || w->remoteHost != 0)
            return;
        activate = w != User().active;
    }
    // A tap on this process's screen brings its active window to the device's foreground.
    if (activate)
        SetActiveWindow(topLevel);
    else
        ComeToFront(topLevel);
}

void ForgetWindowInputState(HWND hwnd)
{
    UserState& u = User();
    bool releaseCapture = false;
    HWND newFocus = nullptr;
    bool moveFocus = false;
    bool reactivate = false;
    HWND nextActive = nullptr;
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return;
        releaseCapture = u.capture != nullptr && IsDescendant(w, u.capture);
        if (u.focus != nullptr && IsDescendant(w, u.focus)) {
            moveFocus = true;
            Window* p = w->parent;
            if ((w->style & WS_CHILD) != 0 && p != nullptr && !p->destroying && IsShownLocked(p) && IsEnabledLocked(p))
                newFocus = HandleOf(p);
        }
        if (u.active == w) {
            reactivate = true;
            for (Window* t : DesktopLocked()->children)
                if (t != w && !t->destroying && (t->style & WS_VISIBLE) != 0 && (t->style & WS_DISABLED) == 0 &&
                    (t->exStyle & WS_EX_NOACTIVATE) == 0 && t->queue == w->queue) {
                    nextActive = HandleOf(t);
                    break;
                }
        }
    }
    if (releaseCapture)
        ReleaseCapture();
    if (moveFocus)
        SetFocus(newFocus);
    if (reactivate)
        SetActiveWindow(nextActive);
}

namespace {

SHORT KeyStateOf(BYTE k) { return static_cast<SHORT>(((k & 0x80) != 0 ? 0x8000 : 0) | (k & 0x01)); }

} // namespace

SHORT GetKeyState(int virtualKey)
{
    UserLock lock(User().lock);
    return KeyStateOf(User().syncKeys[virtualKey & 0xFF]);
}

SHORT GetAsyncKeyState(int virtualKey)
{
    UserLock lock(User().lock);
    return KeyStateOf(User().keys[virtualKey & 0xFF]);
}
