// A library for the window lock's tests. Its static initialisation, which the loader runs
// under its own lock, starts a thread that uses the window system for the first time, gives
// it a moment to take the window lock, and then calls into the window system itself, as an
// input method's initialiser asks for the screen's size.

#include "platform/user/WinUser.h"

#include <atomic>
#include <chrono>
#include <thread>

extern "C" {

std::atomic<bool> qxWindowModuleThreadDone{false};
std::atomic<bool> qxWindowModuleInitDone{false};
}

namespace {

struct CallsTheWindowSystem {
    CallsTheWindowSystem()
    {
        std::atomic<bool> started{false};
        std::thread([&started] {
            started = true;
            MSG m;
            PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
            qxWindowModuleThreadDone = true;
        }).detach();
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        IsWindow(nullptr);
        qxWindowModuleInitDone = true;
    }
} callsTheWindowSystem;

} // namespace
