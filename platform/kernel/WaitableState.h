#pragma once
// The signalled state of a thread or process handle that WaitForSingleObject waits on.

#include "platform/kernel/BaseTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>

struct WaitableState {
    std::mutex lock;
    std::condition_variable changed;
    bool signalled = false;
    DWORD exitCode = 259; // STILL_ACTIVE

    void Signal(DWORD code)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            signalled = true;
            exitCode = code;
        }
        changed.notify_all();
    }
};

// The state behind a process handle (defined with the processes); null for any other value.
std::shared_ptr<WaitableState> ProcessWaitableState(HANDLE handle);
