// Window messages as the controls and the keyboards use them: a send on the window's own
// thread, a post taken out by the loop, a send from another thread, a broadcast to the
// top-level windows, and a paint of a window with a child.

#include "platform/gdi/Gdi.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

class BenchScreen {
public:
    BenchScreen()
    {
        char pattern[] = "/tmp/qx-bench-windows-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("QX_DEVICE_ROOT", path_.c_str(), 1);
        unsetenv("DISPLAY");
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"BenchWindow";
        RegisterClassW(&wc);
        top = CreateWindowExW(0, u"BenchWindow", u"Bench", WS_POPUP | WS_VISIBLE, 0, 26, 240, 294, nullptr, nullptr,
                              nullptr, nullptr);
        child = CreateWindowExW(0, u"BenchWindow", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 100, top,
                                nullptr, nullptr, nullptr);
        Pump();
    }
    ~BenchScreen()
    {
        ResetWindowSystem();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }

    HWND top = nullptr;
    HWND child = nullptr;

private:
    std::string path_;
};

void SendOnTheSameThread(benchmark::State& state)
{
    BenchScreen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessageW(screen.child, WM_GETTEXTLENGTH, 0, 0));
}
BENCHMARK(SendOnTheSameThread);

void PostAndDispatch(benchmark::State& state)
{
    BenchScreen screen;
    MSG m;
    for (auto _ : state) {
        PostMessageW(screen.child, WM_USER, 0, 0);
        PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageW(&m);
    }
}
BENCHMARK(PostAndDispatch);

void SendFromAnotherThread(benchmark::State& state)
{
    BenchScreen screen;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<long> sent{0};
    std::thread worker([&] {
        while (!stop)
            if (SendMessageW(screen.child, WM_GETTEXTLENGTH, 0, 0) >= 0)
                ++sent;
        finished = true;
    });
    // This thread owns the window: each of its looks at the queue runs the waiting send.
    MSG m;
    for (auto _ : state) {
        long before = sent;
        while (sent == before)
            PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
    }
    stop = true;
    while (!finished)
        PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
    worker.join();
}
BENCHMARK(SendFromAnotherThread);

void BroadcastToTopLevelWindows(benchmark::State& state)
{
    BenchScreen screen;
    for (auto _ : state) {
        SendMessageW(HWND_BROADCAST, WM_IME_ENDCOMPOSITION, 0, 0);
        BenchScreen::Pump();
    }
}
BENCHMARK(BroadcastToTopLevelWindows);

void PaintAWindowWithAChild(benchmark::State& state)
{
    BenchScreen screen;
    for (auto _ : state) {
        InvalidateRect(screen.top, nullptr, TRUE);
        UpdateWindow(screen.top);
    }
}
BENCHMARK(PaintAWindowWithAChild);

} // namespace
