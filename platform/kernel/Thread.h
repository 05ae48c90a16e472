#pragma once
// Threads. Priorities use the handheld's numbering (0 highest, 3 normal, 7 idle); Linux
// cannot honour them for ordinary users, so they are kept and reported but change nothing.

#include "platform/kernel/BaseTypes.h"

struct SECURITY_ATTRIBUTES;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 1;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
constexpr int THREAD_PRIORITY_NORMAL = 3;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
constexpr int THREAD_PRIORITY_LOWEST = 5;
constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
constexpr int THREAD_PRIORITY_IDLE = 7;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// Starts a thread running start(parameter); it runs on when its handle is closed, and the
// process does not wait for it at exit. With CREATE_SUSPENDED it waits for ResumeThread.
HANDLE CreateThread(SECURITY_ATTRIBUTES* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId);
// Returns the previous suspend count (1 for a thread created suspended), or 0xFFFFFFFF.
DWORD ResumeThread(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// Ends the calling thread with the exit code. On a thread of CreateThread the frames
// between its start routine and this call are left without unwinding (so that they may
// belong to a library that has just been freed).
[[noreturn]] void ExitThread(DWORD exitCode);

// The pseudo-handle of the calling thread, valid only in that thread; closing it does nothing.
HANDLE GetCurrentThread();
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Waits for a thread or process handle to end; the timeout runs on the current clock.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Atomic counters for code that shares them between threads.
LONG InterlockedIncrement(LONG volatile* value);
LONG InterlockedDecrement(LONG volatile* value);
LONG InterlockedExchange(LONG volatile* target, LONG value);
