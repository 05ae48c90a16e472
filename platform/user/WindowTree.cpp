// Parents, children, owners and z-order; enumeration and finding windows, here and in
// the other processes of the device.

#include "platform/user/DeviceBus.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/WideString.h"

#include <algorithm>
#include <unistd.h>

void UnlinkWindowLocked(Window* w)
{
    AssertUserLockHeld();
    if (w->parent == nullptr)
        return;
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
}

void LinkWindowLocked(Window* parent, Window* w, HWND insertAfter)
{
    AssertUserLockHeld();
    UnlinkWindowLocked(w);
    w->parent = parent;
    auto& siblings = parent->children;
    bool topLevel = parent == User().desktop.get();
    if (topLevel && insertAfter == HWND_TOPMOST)
        w->exStyle |= WS_EX_TOPMOST;
    else if (topLevel && insertAfter == HWND_NOTOPMOST)
        w->exStyle &= ~WS_EX_TOPMOST;
    // Topmost windows come first among top-level windows; the others after them.
    auto firstPlain = siblings.begin();
    if (topLevel)
        firstPlain = std::find_if(siblings.begin(), siblings.end(),
                                  [](const Window* s) { return (s->exStyle & WS_EX_TOPMOST) == 0; });
    bool topmost = topLevel && (w->exStyle & WS_EX_TOPMOST) != 0;
    auto bandBegin = topmost ? siblings.begin() : firstPlain;
    auto bandEnd = topmost ? firstPlain : siblings.end();
    std::vector<Window*>::iterator at;
    if (insertAfter == HWND_BOTTOM) {
        at = bandEnd;
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        at = bandBegin;
    } else {
        Window* after = FindWindowLocked(insertAfter);
        auto it = std::find(bandBegin, bandEnd, after);
        at = it == bandEnd ? bandBegin : it + 1;
    }
    siblings.insert(at, w);
}

HWND GetDesktopWindow()
{
    EnsureScreen();
    UserLock lock(User().lock);
    return HandleOf(DesktopLocked());
}

HWND GetParent(HWND hwnd)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return nullptr;
    if ((w->style & WS_CHILD) != 0)
        return HandleOf(w->parent);
    return HandleOf(w->owner);
}

namespace {

// A top-level window goes inside a window of another process: it stays top-level here,
// with its rectangle taken as relative to the host's top-left.
HWND SetRemoteParent(HWND child, HWND host)
{
    if (!IsWindow(host)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(child);
    if (w == nullptr || !IsTopLevel(w)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    w->remoteHost = IdOf(host);
    InvalidateLocked(w, nullptr, true, true);
    return nullptr;
}

} // namespace

HWND SetParent(HWND child, HWND newParent)
{
    if (newParent != nullptr && !IsLocalWindow(newParent))
        return SetRemoteParent(child, newParent);
    HWND old = nullptr;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(child);
        Window* p = newParent == nullptr ? DesktopLocked() : FindWindowLocked(newParent);
        if (w == nullptr || p == nullptr || IsDescendant(w, p)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        old = HandleOf(w->parent);
        w->remoteHost = 0;
        bool wasTop = IsTopLevel(w);
        if (IsShownLocked(w) && !wasTop)
            InvalidateParentAreaLocked(w, w->rect);
        LinkWindowLocked(p, w, HWND_TOP);
        if (IsTopLevel(w) && !w->surface)
            w->surface = std::make_shared<Surface>(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
        else if (!IsTopLevel(w))
            w->surface.reset();
        InvalidateLocked(w, nullptr, true, true);
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    UserLock lock(User().lock);
    Window* w = CheckedWindowLocked(hwnd);
    if (w == nullptr)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : HandleOf(w->children.front());
    if (relation == GW_OWNER)
        return HandleOf(w->owner);
    if (w->parent == nullptr)
        return nullptr;
    const auto& siblings = w->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return HandleOf(siblings.front());
    case GW_HWNDLAST:
        return HandleOf(siblings.back());
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : HandleOf(*(it + 1));
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : HandleOf(*(it - 1));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (hwnd == nullptr)
        hwnd = GetDesktopWindow();
    return GetWindow(hwnd, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    UserLock lock(User().lock);
    Window* p = FindWindowLocked(parent);
    Window* w = FindWindowLocked(hwnd);
    if (p == nullptr || w == nullptr || p == w)
        return FALSE;
    for (Window* a = w; a != nullptr && (a->style & WS_CHILD) != 0; a = a->parent)
        if (a->parent == p)
            return TRUE;
    return FALSE;
}

namespace {

// The handles of a window's children in z-order, or of the whole subtree.
std::vector<HWND> ChildHandles(HWND parent, bool deep)
{
    std::vector<HWND> out;
    UserLock lock(User().lock);
    Window* p = parent == nullptr ? DesktopLocked() : FindWindowLocked(parent);
    if (p == nullptr)
        return out;
    std::vector<Window*> stack(p->children.rbegin(), p->children.rend());
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        out.push_back(HandleOf(w));
        if (deep)
            stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
    }
    return out;
}

bool TextMatches(LPCWSTR wanted, const std::u16string& have)
{
    if (wanted == nullptr)
        return true;
    return FoldName(std::u16string_view(wanted, WideLength(wanted))) == FoldName(have);
}

} // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (proc == nullptr)
        return FALSE;
    for (HWND h : ChildHandles(nullptr, false))
        if (IsLocalWindow(h) && !proc(h, lParam))
            return FALSE;
    for (const RemoteWindow& r : FindRemoteWindows(nullptr, nullptr, false))
        if (!proc(reinterpret_cast<HWND>(static_cast<UINT_PTR>(r.id)), lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (proc == nullptr)
        return FALSE;
    for (HWND h : ChildHandles(parent, true))
        if (IsLocalWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    UserLock lock(User().lock);
    Window* d = CheckedWindowLocked(dialog);
    if (d == nullptr)
        return nullptr;
    for (Window* c : d->children)
        if (static_cast<int>(c->controlId) == id)
            return HandleOf(c);
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) == 0)
        return 0;
    return static_cast<int>(w->controlId);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    // Finding makes no screen: a process may look for another's window before it has any.
    {
        UserLock lock(User().lock);
        for (Window* w : DesktopLocked()->children) {
            if (w->destroying)
                continue;
            if ((className == nullptr || (IS_INTRESOURCE(className) ? w->cls->atom == LOWORD(reinterpret_cast<UINT_PTR>(className))
                                                                    : TextMatches(className, w->cls->name))) &&
                TextMatches(windowName, w->text))
                return HandleOf(w);
        }
    }
    if (className != nullptr && IS_INTRESOURCE(className))
        return nullptr;
    std::vector<RemoteWindow> found = FindRemoteWindows(className, windowName, true);
    if (found.empty())
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(found.front().id));
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w != nullptr) {
            if (processId != nullptr)
                *processId = static_cast<DWORD>(::getpid());
            return w->queue ? w->queue->threadId : 0;
        }
    }
    std::uint32_t pid = 0, tid = 0;
    if (hwnd != nullptr && RemoteWindowOwner(IdOf(hwnd), &pid, &tid)) {
        if (processId != nullptr)
            *processId = pid;
        return tid;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}
