// Creation and destruction of windows, with their messages in the platform's order:
// WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, the parent's WM_PARENTNOTIFY, then showing;
// at the end WM_DESTROY from the window down to its children and WM_NCDESTROY from the
// children up.

#include "platform/user/DeviceBus.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowClassTable.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/WideString.h"

#include <algorithm>

namespace {

constexpr DWORD kErrorCannotFindClass = 1407;
constexpr DWORD kErrorInvalidParent = 1400;
constexpr DWORD kErrorNotOwnThread = 1408;

struct CreateRequest {
    DWORD exStyle;
    LPCWSTR className;
    LPCWSTR windowName;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    LPVOID param;
};

// Step 1: the class, the parent or owner and the rectangle; the window enters the table
// hidden, at the top of its siblings.
HWND AddWindow(const CreateRequest& r, CREATESTRUCTW& cs)
{
    UserState& u = User();
    UserLock lock(u.lock);
    std::shared_ptr<WindowClass> cls = FindClassLocked(r.className);
    if (!cls) {
        SetLastError(kErrorCannotFindClass);
        return nullptr;
    }
    Window* desktop = DesktopLocked();
    Window* parent = desktop;
    Window* owner = nullptr;
    bool child = (r.style & WS_CHILD) != 0;
    if (r.parent != nullptr && r.parent != HWND_MESSAGE) {
        Window* p = FindWindowLocked(r.parent);
        if (p == nullptr || p->destroying) {
            SetLastError(kErrorInvalidParent);
            return nullptr;
        }
        if (child)
            parent = p;
        else
            owner = p == desktop ? nullptr : TopLevelOf(p);
    } else if (child) {
        SetLastError(kErrorInvalidParent);
        return nullptr;
    }

    auto w = std::make_shared<Window>();
    // Ids of another device root's counter may still be taken by windows of this process.
    do
        w->id = AllocateWindowId();
    while (u.windows.count(w->id) != 0);
    w->cls = cls;
    w->proc = cls->proc;
    if (r.windowName != nullptr)
        w->text.assign(r.windowName, WideLength(r.windowName));
    w->style = r.style & ~WS_VISIBLE;
    if (!child)
        w->style |= WS_CLIPSIBLINGS;
    w->exStyle = r.exStyle;
    w->parent = parent;
    w->owner = owner;
    w->controlId = child ? reinterpret_cast<UINT_PTR>(r.menu) : 0;
    w->instance = r.instance;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    w->queue = CurrentQueueLocked();

    int x = r.x, y = r.y, width = r.width, height = r.height;
    if (!child) {
        RECT work = WorkAreaLocked();
        if (x == CW_USEDEFAULT) {
            x = work.left;
            y = work.top;
        }
        if (width == CW_USEDEFAULT) {
            width = work.right - x;
            height = work.bottom - y;
        }
    } else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    }
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (!child)
        w->surface = std::make_shared<Surface>(std::max(width, 0), std::max(height, 0));
    u.windows[w->id] = w;
    LinkWindowLocked(parent, w.get(), HWND_TOP);

    cs = CREATESTRUCTW{r.param,  r.instance,      r.menu,  r.parent,        height,    width,
                       y,        x,               static_cast<LONG>(r.style), w->text.c_str(),
                       cls->name.c_str(), r.exStyle};
    return HandleOf(w.get());
}

// Step 2: the creation messages; false when the window refused to be created.
bool SendCreationMessages(HWND hwnd, CREATESTRUCTW& cs)
{
    if (SendMessageInternal(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0)
        return false;
    if (!IsLocalWindow(hwnd) || SendMessageInternal(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return false;
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return false;
        w->sizeSent = true;
        POINT c = ClientOriginScreen(w);
        POINT p = ClientOriginScreen(w->parent);
        origin = POINT{c.x - p.x, c.y - p.y};
    }
    SendMessageInternal(hwnd, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    SendMessageInternal(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    return IsLocalWindow(hwnd) != FALSE;
}

// Step 3: the parent hears of its new child.
void NotifyParent(HWND hwnd, UINT event)
{
    HWND parent = nullptr;
    WORD id = 0;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr || (w->style & WS_CHILD) == 0 || (w->exStyle & WS_EX_NOPARENTNOTIFY) != 0)
            return;
        parent = HandleOf(w->parent);
        id = static_cast<WORD>(w->controlId);
    }
    SendMessageInternal(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), id),
                        reinterpret_cast<LPARAM>(hwnd));
}

// The windows of w's subtree, w first, each before its children (lock held).
void CollectSubtree(Window* w, std::vector<std::shared_ptr<Window>>& out)
{
    out.push_back(SharedWindowLocked(HandleOf(w)));
    for (Window* c : w->children)
        CollectSubtree(c, out);
}

// Removes a destroyed window from every table (lock held).
void RemoveWindowLocked(Window* w)
{
    AssertUserLockHeld();
    UserState& u = User();
    HWND hwnd = HandleOf(w);
    if (w->queue) {
        auto& timers = w->queue->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                     timers.end());
        auto& posted = w->queue->posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                     posted.end());
        auto& input = w->queue->input;
        input.erase(std::remove_if(input.begin(), input.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                    input.end());
    }
    for (auto& [id, q] : u.queues)
        AbandonSentLocked(*q, hwnd);
    ForgetCaretOfLocked(hwnd);
    if (u.focus == w)
        u.focus = nullptr;
    if (u.capture == w)
        u.capture = nullptr;
    if (u.active == w)
        u.active = nullptr;
    for (auto& [id, other] : u.windows)
        if (other->owner == w)
            other->owner = nullptr;
    UnlinkWindowLocked(w);
    if (w->windowRegion != nullptr) {
        HRGN region = w->windowRegion;
        w->windowRegion = nullptr;
        DeleteObject(region);
    }
    u.windows.erase(w->id);
}

} // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    EnsureScreen();
    StartDeviceBus();
    CreateRequest request{exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param};
    CREATESTRUCTW cs{};
    HWND hwnd = AddWindow(request, cs);
    if (hwnd == nullptr)
        return nullptr;
    if (!SendCreationMessages(hwnd, cs)) {
        if (IsLocalWindow(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }
    NotifyParent(hwnd, WM_CREATE);
    // A child is simply shown; a top-level window hears WM_SHOWWINDOW and is activated.
    if ((style & WS_VISIBLE) != 0 && IsLocalWindow(hwnd)) {
        if ((style & WS_CHILD) != 0)
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ShowWindowInternal(hwnd, (exStyle & WS_EX_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    }
    {
        UserLock lock(User().lock);
        NotifyTaskBarLocked();
    }
    return IsLocalWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    UserState& u = User();
    std::vector<std::shared_ptr<Window>> owned;
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr || w == u.desktop.get()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (w->queue && w->queue->threadId != GetCurrentThreadId()) {
            SetLastError(kErrorNotOwnThread);
            return FALSE;
        }
        if (w->destroying)
            return TRUE;
        w->destroying = true;
        for (auto& [id, other] : u.windows)
            if (other->owner == w && !other->destroying)
                owned.push_back(other);
    }
    NotifyParent(hwnd, WM_DESTROY);
    for (auto& o : owned)
        DestroyWindow(HandleOf(o.get()));
    ShowWindowInternal(hwnd, SW_HIDE);
    ForgetWindowInputState(hwnd);

    std::vector<std::shared_ptr<Window>> subtree;
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return TRUE;
        CollectSubtree(w, subtree);
        for (auto& s : subtree)
            s->destroying = true;
    }
    for (auto& s : subtree)
        SendMessageInternal(HandleOf(s.get()), WM_DESTROY, 0, 0);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        SendMessageInternal(HandleOf(it->get()), WM_NCDESTROY, 0, 0);
    {
        UserLock lock(u.lock);
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            if (u.windows.count((*it)->id) != 0)
                RemoveWindowLocked(it->get());
        NotifyTaskBarLocked();
    }
    return TRUE;
}

BOOL IsLocalWindow(HWND hwnd)
{
    UserLock lock(User().lock);
    return FindWindowLocked(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd)
{
    if (IsLocalWindow(hwnd))
        return TRUE;
    std::uint32_t pid = 0;
    return hwnd != nullptr && hwnd != HWND_BROADCAST && RemoteWindowOwner(IdOf(hwnd), &pid, nullptr) ? TRUE : FALSE;
}
