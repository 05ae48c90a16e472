// The process's window state: the handle table, the per-thread queues, tree and
// geometry helpers shared by the window calls.

#include "platform/user/DeviceBus.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"

#include <cstdio>
#include <cstdlib>

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

UserState& User()
{
    static UserState* state = new UserState;
    return *state;
}

bool& UserLock::HeldByThisThread()
{
    thread_local bool held = false;
    return held;
}

void UserLockNotHeld(const char* function)
{
    std::fprintf(stderr, "window system: %s called without the window lock\n", function);
    std::abort();
}

ThreadQueue::~ThreadQueue()
{
    if (wakeFd >= 0)
        ::close(wakeFd);
}

void WakeQueue(ThreadQueue& q)
{
    ++q.wakes;
    q.cv.notify_all();
    if (q.wakeFd >= 0) {
        std::uint64_t one = 1;
        ssize_t written = ::write(q.wakeFd, &one, sizeof one);
        (void)written;
    }
}

namespace {

// Ends the thread's queue with the thread: its pending sent messages return 0 to their
// senders, its timers stop and its windows stay until destroyed, unreachable by messages.
// Run as the destructor of a thread-specific key rather than of a C++ thread_local: the
// runtime registers a thread_local's destructor under the loader's lock, and the queue is
// made under the window lock, which a library's initialiser (run under the loader's lock)
// may be waiting for.
void EndThreadQueue(void* value);

pthread_key_t ThreadQueueKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t k{};
        if (::pthread_key_create(&k, EndThreadQueue) != 0) {
            std::fprintf(stderr, "window system: no thread-specific key for the message queues\n");
            std::abort();
        }
        return k;
    }();
    return key;
}

// The calling thread's queue, or null before its first; also the key's value. The window
// state's table of queues owns it.
thread_local ThreadQueue* t_queue = nullptr;

void EndThreadQueue(void* value)
{
    t_queue = nullptr;
    auto* queue = static_cast<ThreadQueue*>(value);
    std::shared_ptr<ThreadQueue> kept; // released after the lock
    UserState& u = User();
    UserLock lock(u.lock);
    kept = queue->shared_from_this();
    queue->alive = false;
    AbandonSentLocked(*queue, nullptr);
    queue->timers.clear();
    u.queues.erase(queue->threadId);
}

} // namespace

std::shared_ptr<ThreadQueue> CurrentQueueLocked()
{
    AssertUserLockHeld();
    if (t_queue == nullptr) {
        auto q = std::make_shared<ThreadQueue>();
        q->threadId = GetCurrentThreadId();
        q->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        User().queues[q->threadId] = q;
        ::pthread_setspecific(ThreadQueueKey(), q.get());
        t_queue = q.get();
    }
    return t_queue->shared_from_this();
}

Window* FindWindowLocked(HWND hwnd)
{
    AssertUserLockHeld();
    UserState& u = User();
    if (hwnd == nullptr)
        return nullptr;
    auto it = u.windows.find(IdOf(hwnd));
    if (it == u.windows.end())
        return nullptr;
    return it->second.get();
}

Window* CheckedWindowLocked(HWND hwnd)
{
    AssertUserLockHeld();
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::shared_ptr<Window> SharedWindowLocked(HWND hwnd)
{
    AssertUserLockHeld();
    UserState& u = User();
    auto it = u.windows.find(IdOf(hwnd));
    return it == u.windows.end() ? nullptr : it->second;
}

Window* DesktopLocked()
{
    AssertUserLockHeld();
    UserState& u = User();
    if (!u.desktop) {
        auto d = std::make_shared<Window>();
        do
            d->id = AllocateWindowId();
        while (u.windows.count(d->id) != 0);
        d->style = WS_VISIBLE | WS_CLIPCHILDREN;
        d->cls = std::make_shared<WindowClass>();
        d->cls->name = u"DesktopExplorerWindow";
        d->proc = DefWindowProcW;
        u.desktop = d;
        u.windows[d->id] = d;
    }
    return u.desktop.get();
}

bool IsTopLevel(const Window* w) { return w != nullptr && w->parent == User().desktop.get(); }

Window* TopLevelOf(Window* w)
{
    while (w != nullptr && !IsTopLevel(w))
        w = w->parent;
    return w;
}

bool IsDescendant(const Window* ancestor, const Window* w)
{
    for (const Window* p = w; p != nullptr; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

bool IsShownLocked(const Window* w)
{
    AssertUserLockHeld();
    for (const Window* p = w; p != nullptr && p != User().desktop.get(); p = p->parent)
        if ((p->style & WS_VISIBLE) == 0)
            return false;
    return w != nullptr;
}

bool IsEnabledLocked(const Window* w)
{
    AssertUserLockHeld();
    for (const Window* p = w; p != nullptr && p != User().desktop.get(); p = p->parent)
        if ((p->style & WS_DISABLED) != 0)
            return false;
    return w != nullptr;
}

RECT ClientInsets(const Window* w)
{
    RECT in{0, 0, 0, 0};
    int edge = 0;
    if ((w->style & WS_BORDER) != 0 || (w->style & WS_DLGFRAME) != 0)
        edge += 1;
    if ((w->exStyle & WS_EX_CLIENTEDGE) != 0)
        edge += 2;
    if ((w->exStyle & WS_EX_STATICEDGE) != 0 || (w->exStyle & WS_EX_DLGMODALFRAME) != 0)
        edge += 1;
    in = RECT{edge, edge, edge, edge};
    if ((w->style & WS_VSCROLL) != 0)
        in.right += kScrollBarWidth * ScreenScaleLocked();
    if ((w->style & WS_HSCROLL) != 0)
        in.bottom += kScrollBarWidth * ScreenScaleLocked();
    return in;
}

RECT ClientRectLocal(const Window* w)
{
    RECT in = ClientInsets(w);
    int width = (w->rect.right - w->rect.left) - in.left - in.right;
    int height = (w->rect.bottom - w->rect.top) - in.top - in.bottom;
    return RECT{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

POINT ClientOriginScreen(const Window* w)
{
    if (w == nullptr || w == User().desktop.get())
        return POINT{0, 0};
    POINT o = WindowOriginScreen(w);
    RECT in = ClientInsets(w);
    return POINT{o.x + in.left, o.y + in.top};
}

POINT WindowOriginScreen(const Window* w)
{
    if (w == nullptr || w == User().desktop.get())
        return POINT{0, 0};
    POINT p = ClientOriginScreen(w->parent);
    return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

POINT WindowOriginInTop(const Window* w)
{
    const Window* top = TopLevelOf(const_cast<Window*>(w));
    POINT a = WindowOriginScreen(w);
    POINT b = WindowOriginScreen(top);
    return POINT{a.x - b.x, a.y - b.y};
}

POINT ClientOriginInTop(const Window* w)
{
    POINT o = WindowOriginInTop(w);
    RECT in = ClientInsets(w);
    return POINT{o.x + in.left, o.y + in.top};
}

namespace {

RECT WindowRectInTop(const Window* w)
{
    POINT o = WindowOriginInTop(w);
    return RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

RECT ClientRectInTop(const Window* w)
{
    POINT o = ClientOriginInTop(w);
    RECT c = ClientRectLocal(w);
    return RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
}

// Removes from rects the visible siblings above w, when w clips its siblings.
void ClipSiblingsAbove(const Window* w, std::vector<RECT>& rects)
{
    if ((w->style & WS_CLIPSIBLINGS) == 0 || w->parent == nullptr || IsTopLevel(w))
        return;
    for (const Window* s : w->parent->children) {
        if (s == w)
            break;
        if ((s->style & WS_VISIBLE) != 0)
            rects = SubtractRects(rects, WindowRectInTop(s));
    }
}

} // namespace

std::vector<RECT> VisibleRectsLocked(const Window* w, bool clientOnly)
{
    AssertUserLockHeld();
    if (!IsShownLocked(w))
        return {};
    std::vector<RECT> rects{clientOnly ? ClientRectInTop(w) : WindowRectInTop(w)};
    if (clientOnly && (w->style & WS_CLIPCHILDREN) != 0)
        for (const Window* c : w->children)
            if ((c->style & WS_VISIBLE) != 0)
                rects = SubtractRects(rects, WindowRectInTop(c));
    for (const Window* p = w; p != nullptr && !IsTopLevel(p); p = p->parent) {
        ClipSiblingsAbove(p, rects);
        rects = IntersectRects(rects, {ClientRectInTop(p->parent)});
    }
    return rects;
}

std::u16string FoldName(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 0x20);
        else if (c >= 0x410 && c <= 0x42F)
            c = static_cast<char16_t>(c + 0x20);
        else if (c >= 0x400 && c <= 0x40F)
            c = static_cast<char16_t>(c + 0x50);
    }
    return out;
}
