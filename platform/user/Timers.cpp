// Timers: WM_TIMER by window and id on the thread of the window, due on the current
// clock, so that they fire inside any message loop and tests move virtual time instead of
// waiting.

#include "platform/user/WindowInternal.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    UserState& u = User();
    UserLock lock(u.lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    if (hwnd != nullptr) {
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr || w->queue != q) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    } else {
        // A thread timer gets an id of its own that no other thread timer has.
        static UINT_PTR nextThreadTimer = 0x7FFF0000;
        id = ++nextThreadTimer;
    }
    UINT interval = std::max<UINT>(elapse, 1);
    std::uint64_t due = CurrentClock()->Milliseconds() + interval;
    for (Timer& t : q->timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = due;
            t.proc = proc;
            WakeQueue(*q);
            return hwnd != nullptr ? (id != 0 ? id : 1) : id;
        }
    q->timers.push_back(Timer{hwnd, id, interval, due, proc});
    WakeQueue(*q);
    return hwnd != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    UserState& u = User();
    UserLock lock(u.lock);
    std::shared_ptr<ThreadQueue> q = CurrentQueueLocked();
    auto& timers = q->timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    // A tick already taken out but not yet dispatched stays; posted ticks do not exist.
    return TRUE;
}
