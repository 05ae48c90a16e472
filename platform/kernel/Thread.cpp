#include "platform/kernel/Thread.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WaitableState.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <memory>
#include <thread>

namespace {

struct ThreadState : WaitableState {
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
    // Suspension at creation only: the gate opens once.
    bool suspended = false;
    std::condition_variable resumed;
    DWORD threadId = 0;
};

struct ThreadObject final : QxKernelObject {
    explicit ThreadObject(std::shared_ptr<ThreadState> s) : QxKernelObject(KernelObjectKind::Thread), state(std::move(s)) {}
    std::shared_ptr<ThreadState> state;
};

HANDLE const kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

thread_local std::shared_ptr<ThreadState> tCurrent;
thread_local std::jmp_buf* tExitPoint = nullptr;
thread_local DWORD tExitCode = 0;

std::shared_ptr<ThreadState> CurrentState()
{
    if (!tCurrent)
        tCurrent = std::make_shared<ThreadState>();
    return tCurrent;
}

std::shared_ptr<ThreadState> StateOf(HANDLE handle)
{
    if (handle == kCurrentThreadPseudoHandle)
        return CurrentState();
    auto thread = LookUpKernelObjectAs<ThreadObject>(handle, KernelObjectKind::Thread);
    return thread ? thread->state : nullptr;
}

// Runs the start routine with an exit point that ExitThread jumps back to. Kept apart
// from the thread's body so that nothing with a destructor lives in the frame that
// setjmp returns to twice.
DWORD RunWithExitPoint(LPTHREAD_START_ROUTINE start, LPVOID parameter)
{
    std::jmp_buf exitPoint;
    tExitPoint = &exitPoint;
    if (setjmp(exitPoint) != 0) {
        tExitPoint = nullptr;
        return tExitCode;
    }
    const DWORD code = start(parameter);
    tExitPoint = nullptr;
    return code;
}

void ThreadBody(std::shared_ptr<ThreadState> state, LPTHREAD_START_ROUTINE start, LPVOID parameter)
{
    tCurrent = state;
    {
        std::unique_lock<std::mutex> guard(state->lock);
        state->resumed.wait(guard, [&] { return !state->suspended; });
    }
    const DWORD code = RunWithExitPoint(start, parameter);
    state->Signal(code);
    tCurrent.reset();
}

} // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId)
{
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto state = std::make_shared<ThreadState>();
    state->suspended = (flags & CREATE_SUSPENDED) != 0;
    try {
        std::thread thread([state, start, parameter] {
            {
                std::lock_guard<std::mutex> guard(state->lock);
                state->threadId = static_cast<DWORD>(::syscall(SYS_gettid));
            }
            state->resumed.notify_all();
            ThreadBody(state, start, parameter);
        });
        thread.detach();
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::unique_lock<std::mutex> guard(state->lock);
        state->resumed.wait(guard, [&] { return state->threadId != 0; });
        if (threadId != nullptr)
            *threadId = state->threadId;
    }
    return RegisterKernelObject(std::make_unique<ThreadObject>(state));
}

DWORD ResumeThread(HANDLE handle)
{
    auto state = StateOf(handle);
    if (!state)
        return 0xFFFFFFFFu;
    DWORD previous;
    {
        std::lock_guard<std::mutex> guard(state->lock);
        previous = state->suspended ? 1 : 0;
        state->suspended = false;
    }
    state->resumed.notify_all();
    return previous;
}

BOOL SetThreadPriority(HANDLE handle, int priority)
{
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto state = StateOf(handle);
    if (!state)
        return FALSE;
    state->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE handle)
{
    auto state = StateOf(handle);
    return state ? state->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
    auto state = StateOf(handle);
    if (!state || exitCode == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> guard(state->lock);
    *exitCode = state->exitCode;
    return TRUE;
}

void ExitThread(DWORD exitCode)
{
    if (tExitPoint != nullptr) {
        tExitCode = exitCode;
        std::longjmp(*tExitPoint, 1);
    }
    if (tCurrent)
        tCurrent->Signal(exitCode);
    ::pthread_exit(nullptr);
}

HANDLE GetCurrentThread()
{
    return kCurrentThreadPseudoHandle;
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    std::shared_ptr<WaitableState> holder = ProcessWaitableState(handle);
    WaitableState* state = holder.get();
    std::shared_ptr<ThreadState> thread;
    if (state == nullptr) {
        if (handle == kCurrentThreadPseudoHandle) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        thread = StateOf(handle);
        if (!thread)
            return WAIT_FAILED;
        state = thread.get();
    }
    auto clock = CurrentClock();
    const std::uint64_t deadline = milliseconds == INFINITE ? UINT64_MAX : clock->Milliseconds() + milliseconds;
    std::unique_lock<std::mutex> guard(state->lock);
    while (!state->signalled) {
        if (milliseconds != INFINITE && clock->Milliseconds() >= deadline)
            return WAIT_TIMEOUT;
        if (milliseconds == INFINITE)
            state->changed.wait(guard);
        else
            clock->WaitUntil(guard, state->changed, deadline);
    }
    return WAIT_OBJECT_0;
}

LONG InterlockedIncrement(LONG volatile* value)
{
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* value)
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
