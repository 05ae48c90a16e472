// Messages and queues: one queue per thread; sent messages run at once on the window's
// own thread (a sender on another thread waits and meanwhile handles what is sent to it);
// posted messages, input, WM_QUIT, WM_PAINT and WM_TIMER come out of the queue in that
// order of priority.

#include "platform/user/DeviceBus.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Time.h"

#include <algorithm>

namespace {

constexpr DWORD kErrorInvalidThreadId = 1444;

// Runs every message other threads have sent to this thread (lock held, released around
// each call). True when there was one.
bool DispatchSentLocked(UserLock& lock, ThreadQueue& q)
{
    AssertUserLockHeld();
    bool any = false;
    while (!q.sent.empty()) {
        std::shared_ptr<SentMessage> s = q.sent.front();
        q.sent.pop_front();
        any = true;
        Window* w = FindWindowLocked(s->hwnd);
        WNDPROC proc = w != nullptr ? w->proc : nullptr;
        LRESULT result = 0;
        if (proc != nullptr) {
            ++q.sendDepth;
            lock.unlock();
            result = proc(s->hwnd, s->message, s->wParam, s->lParam);
            lock.lock();
            --q.sendDepth;
        }
        s->result = result;
        s->done = true;
        if (s->sender)
            WakeQueue(*s->sender);
    }
    return any;
}

// Hands a message to another thread's queue; sender (if any) is woken when it is done.
std::shared_ptr<SentMessage> QueueSentLocked(ThreadQueue& target, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             std::shared_ptr<ThreadQueue> sender)
{
    AssertUserLockHeld();
    auto s = std::make_shared<SentMessage>();
    s->hwnd = hwnd;
    s->message = message;
    s->wParam = wParam;
    s->lParam = lParam;
    s->sender = std::move(sender);
    target.sent.push_back(s);
    WakeQueue(target);
    return s;
}

bool InRange(UINT message, UINT low, UINT high)
{
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

bool ForWindow(HWND target, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
        return target == nullptr;
    if (target == filter)
        return true;
    Window* f = FindWindowLocked(filter);
    Window* t = FindWindowLocked(target);
    return f != nullptr && t != nullptr && IsDescendant(f, t);
}

bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND filter, UINT low, UINT high, bool remove)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (InRange(it->message, low, high) && ForWindow(it->hwnd, filter)) {
            *out = *it;
            if (remove)
                queue.erase(it);
            return true;
        }
    }
    return false;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    MSG m{hwnd, message, wParam, lParam, GetTickCount(), u.penPos};
    return m;
}

bool TakeTimer(ThreadQueue& q, MSG* out, HWND filter, bool remove)
{
    std::uint64_t now = CurrentClock()->Milliseconds();
    for (Timer& t : q.timers) {
        if (t.due > now || !ForWindow(t.hwnd, filter))
            continue;
        *out = MakeMessage(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
        if (remove)
            t.due = now + t.interval;
        return true;
    }
    return false;
}

// One look at the queue in priority order (lock held).
bool PeekLocked(UserLock& lock, ThreadQueue& q, MSG* out, HWND filter, UINT low, UINT high, UINT flags)
{
    AssertUserLockHeld();
    DispatchSentLocked(lock, q);
    bool remove = (flags & PM_REMOVE) != 0;
    bool found = TakeFrom(q.posted, out, filter, low, high, remove) ||
                 TakeFrom(q.input, out, filter, low, high, remove);
    if (!found && q.quitPending && InRange(WM_QUIT, low, high)) {
        *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        if (remove)
            q.quitPending = false;
        found = true;
    }
    if (!found && InRange(WM_PAINT, low, high)) {
        Window* w = FindPaintWindowLocked(q, filter);
        if (w != nullptr) {
            *out = MakeMessage(HandleOf(w), WM_PAINT, 0, 0);
            found = true;
        }
    }
    if (!found && InRange(WM_TIMER, low, high))
        found = TakeTimer(q, out, filter, remove);
    if (found && remove && (out->message == WM_KEYDOWN || out->message == WM_KEYUP)) {
        BYTE& k = User().syncKeys[out->wParam & 0xFF];
        bool wasDown = (k & 0x80) != 0;
        if (out->message == WM_KEYDOWN)
            k = static_cast<BYTE>((k | 0x80) ^ (wasDown ? 0 : 0x01));
        else
            k = static_cast<BYTE>(k & ~0x80);
    }
    if (found) {
        q.lastPos = MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y));
        q.lastTime = static_cast<LONG>(out->time);
    }
    return found;
}

// Waits until something may have arrived, or the next timer of the queue is due.
void WaitLocked(UserLock& lock, ThreadQueue& q)
{
    AssertUserLockHeld();
    std::uint64_t wakes = q.wakes;
    std::uint64_t deadline = UINT64_MAX;
    for (const Timer& t : q.timers)
        deadline = std::min(deadline, t.due);
    if (deadline != UINT64_MAX) {
        CurrentClock()->WaitUntil(lock, q.cv, deadline);
        return;
    }
    q.cv.wait(lock, [&] { return q.wakes != wakes; });
}

} // namespace

void PostLocked(ThreadQueue& q, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AssertUserLockHeld();
    q.posted.push_back(MakeMessage(hwnd, message, wParam, lParam));
    WakeQueue(q);
}

void PostInputLocked(Window* w, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPos)
{
    AssertUserLockHeld();
    if (!w->queue || !w->queue->alive)
        return;
    MSG m{HandleOf(w), message, wParam, lParam, GetTickCount(), screenPos};
    w->queue->input.push_back(m);
    WakeQueue(*w->queue);
}

void AbandonSentLocked(ThreadQueue& q, HWND onlyFor)
{
    AssertUserLockHeld();
    auto& sent = q.sent;
    for (auto it = sent.begin(); it != sent.end();) {
        if (onlyFor == nullptr || (*it)->hwnd == onlyFor) {
            (*it)->result = 0;
            (*it)->done = true;
            if ((*it)->sender)
                WakeQueue(*(*it)->sender);
            it = sent.erase(it);
        } else {
            ++it;
        }
    }
}

LRESULT SendMessageInternal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        {
            UserLock lock(u.lock);
            for (Window* w : DesktopLocked()->children)
                tops.push_back(HandleOf(w));
        }
        for (HWND h : tops)
            SendMessageInternal(h, message, wParam, lParam);
        RemoteBroadcast(message, wParam, lParam);
        return 1;
    }
    UserLock lock(u.lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr) {
        lock.unlock();
        bool delivered = false;
        LRESULT result = hwnd != nullptr ? RemoteSendMessage(IdOf(hwnd), message, wParam, lParam, &delivered) : 0;
        if (!delivered)
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return result;
    }
    std::shared_ptr<ThreadQueue> me = CurrentQueueLocked();
    if (w->queue == me || !w->queue) {
        WNDPROC proc = w->proc;
        lock.unlock();
        return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
    }
    if (!w->queue->alive)
        return 0;
    std::shared_ptr<SentMessage> s = QueueSentLocked(*w->queue, hwnd, message, wParam, lParam, me);
    while (!s->done) {
        if (!DispatchSentLocked(lock, *me)) {
            std::uint64_t wakes = me->wakes;
            me->cv.wait(lock, [&] { return s->done || me->wakes != wakes; });
        }
    }
    return s->result;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageInternal(hwnd, message, wParam, lParam);
}

BOOL SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                         DWORD_PTR* result)
{
    constexpr DWORD kErrorTimeout = 1460;
    UserState& u = User();
    if (result != nullptr)
        *result = 0;
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        {
            UserLock lock(u.lock);
            for (Window* w : DesktopLocked()->children)
                tops.push_back(HandleOf(w));
        }
        for (HWND h : tops)
            SendMessageTimeoutW(h, message, wParam, lParam, flags, timeout, nullptr);
        RemoteBroadcast(message, wParam, lParam);
        return TRUE;
    }
    UserLock lock(u.lock);
    Window* w = FindWindowLocked(hwnd);
    std::shared_ptr<ThreadQueue> me = CurrentQueueLocked();
    if (w == nullptr || w->queue == me || !w->queue) {
        // A window of this thread is called at once; another process's window is sent to
        // without a time limit.
        lock.unlock();
        if (w == nullptr && !IsWindow(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        LRESULT r = SendMessageInternal(hwnd, message, wParam, lParam);
        if (result != nullptr)
            *result = static_cast<DWORD_PTR>(r);
        return TRUE;
    }
    if (!w->queue->alive)
        return FALSE;
    std::shared_ptr<SentMessage> s = QueueSentLocked(*w->queue, hwnd, message, wParam, lParam, me);
    std::uint64_t deadline = CurrentClock()->Milliseconds() + timeout;
    while (!s->done) {
        if ((flags & SMTO_BLOCK) == 0 && DispatchSentLocked(lock, *me))
            continue;
        if (CurrentClock()->Milliseconds() >= deadline) {
            // The receiver may still handle it later; nobody waits for the answer.
            s->sender = nullptr;
            s->waited = false;
            SetLastError(kErrorTimeout);
            return FALSE;
        }
        CurrentClock()->WaitUntil(lock, me->cv, deadline);
    }
    if (result != nullptr)
        *result = static_cast<DWORD_PTR>(s->result);
    return TRUE;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    {
        UserLock lock(u.lock);
        Window* w = CheckedWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        if (w->queue && w->queue != CurrentQueueLocked()) {
            if (!w->queue->alive)
                return FALSE;
            QueueSentLocked(*w->queue, hwnd, message, wParam, lParam, nullptr)->waited = false;
            return TRUE;
        }
    }
    SendMessageInternal(hwnd, message, wParam, lParam);
    return TRUE;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    if (hwnd == nullptr)
        return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        {
            UserLock lock(u.lock);
            for (Window* w : DesktopLocked()->children)
                if (w->queue && w->queue->alive)
                    PostLocked(*w->queue, HandleOf(w), message, wParam, lParam);
        }
        RemoteBroadcast(message, wParam, lParam);
        return TRUE;
    }
    {
        UserLock lock(u.lock);
        Window* w = FindWindowLocked(hwnd);
        if (w != nullptr) {
            if (!w->queue || !w->queue->alive)
                return FALSE;
            PostLocked(*w->queue, hwnd, message, wParam, lParam);
            return TRUE;
        }
    }
    if (RemotePostMessage(IdOf(hwnd), message, wParam, lParam))
        return TRUE;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    UserState& u = User();
    UserLock lock(u.lock);
    if (threadId == GetCurrentThreadId())
        CurrentQueueLocked();
    auto it = u.queues.find(threadId);
    if (it == u.queues.end() || !it->second->alive) {
        SetLastError(kErrorInvalidThreadId);
        return FALSE;
    }
    PostLocked(*it->second, nullptr, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    UserLock lock(User().lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    q->quitPending = true;
    q->quitCode = exitCode;
    WakeQueue(*q);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (msg == nullptr)
        return FALSE;
    UserLock lock(User().lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    if (PeekLocked(lock, *q, msg, hwnd, filterMin, filterMax, removeFlags))
        return TRUE;
    // Nothing to do now: the screen service gets what was drawn.
    lock.unlock();
    FlushScreenUpdates();
    return FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr)
        return -1;
    UserLock lock(User().lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    while (!PeekLocked(lock, *q, msg, hwnd, filterMin, filterMax, PM_REMOVE)) {
        // Idle: the screen service gets what was drawn before the thread waits.
        lock.unlock();
        FlushScreenUpdates();
        lock.lock();
        if (PeekLocked(lock, *q, msg, hwnd, filterMin, filterMax, PM_REMOVE))
            break;
        WaitLocked(lock, *q);
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage()
{
    UserLock lock(User().lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    MSG m;
    if (PeekLocked(lock, *q, &m, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    lock.unlock();
    FlushScreenUpdates();
    lock.lock();
    if (PeekLocked(lock, *q, &m, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    WaitLocked(lock, *q);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a procedure that a timer of this thread names is called: a WM_TIMER posted
        // by anyone else carries no address that is called.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        bool known = false;
        {
            UserLock lock(User().lock);
            for (const Timer& t : CurrentQueueLocked()->timers)
                known = known || (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc);
        }
        if (known)
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == nullptr)
        return 0;
    WNDPROC proc = nullptr;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(msg->hwnd);
        if (w == nullptr || w->queue != CurrentQueueLocked())
            return 0;
        proc = w->proc;
    }
    return proc != nullptr ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL InSendMessage()
{
    UserLock lock(User().lock);
    return CurrentQueueLocked()->sendDepth > 0 ? TRUE : FALSE;
}

DWORD GetMessagePos()
{
    UserLock lock(User().lock);
    return CurrentQueueLocked()->lastPos;
}

LONG GetMessageTime()
{
    UserLock lock(User().lock);
    return CurrentQueueLocked()->lastTime;
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (name == nullptr || name[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string key = FoldName(name);
    UserState& u = User();
    {
        UserLock lock(u.lock);
        auto it = u.registeredMessages.find(key);
        if (it != u.registeredMessages.end())
            return it->second;
    }
    UINT number = DeviceMessageNumber(key);
    UserLock lock(u.lock);
    return u.registeredMessages.emplace(key, number).first->second;
}

void DispatchSentMessages()
{
    UserLock lock(User().lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    DispatchSentLocked(lock, *q);
}

int CurrentWakeFd()
{
    UserLock lock(User().lock);
    return CurrentQueueLocked()->wakeFd;
}
