// The start-up of the dictionary program over the shipped German-Russian data set,
// headless, on a device that has been started once before (settings and the default user
// dictionary exist):
// - ProcessToPaintedMainDialog: from starting the qx_2008 process to the main dialog
//   painted on the device's screen (its tool bar shows); this includes the splash
//   window's minimum time on screen, 1.5 s counted from when it was shown;
// - MainDialogStartUp: the main dialog made and initialised in this process on a virtual
//   clock (so the splash's minimum passes at once) until its first layout is painted:
//   the program's own work of a start-up.

#include "BenchDevice.h"

#include "appcore/pictures/ImageDecoder.h"
#include "mainwnd/dialog/DictionaryDlg.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

pid_t StartProgram()
{
    const std::string program = std::string(QX_APP_DIR) + "/qx_2008";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

void EndProgram(pid_t pid)
{
    // Exit through the program's own command, so that the next start finds the state it
    // left; killed when it does not end.
    if (HWND main = FindWindowW(nullptr, u"Talvarenix GER->RUS"); main != nullptr)
        PostMessageW(main, WM_COMMAND, 341, 0);
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// True once the bottom band of the screen (the tool bar) is no longer one colour.
bool ToolBarPainted()
{
    const Surface screen = CaptureScreen();
    const int scale = screen.width >= 480 ? 2 : 1;
    const int top = screen.height - 50 * scale;
    const std::uint32_t first = screen.pixels[static_cast<size_t>(top + 12 * scale) * screen.width];
    for (int x = 0; x < screen.width; ++x)
        if (screen.pixels[static_cast<size_t>(top + 12 * scale) * screen.width + x] != first)
            return true;
    return false;
}

void ProcessToPaintedMainDialog(benchmark::State& state)
{
    Device device;
    // The test process takes part in the screen through a window of its own.
    HWND own = CreateWindowExW(0, u"STATIC", u"bench", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // A first start makes the settings and the default user dictionary.
    EndProgram([] {
        pid_t pid = StartProgram();
        while (FindWindowW(nullptr, u"QXDERU") == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return pid;
    }());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = StartProgram();
        while (FindWindowW(nullptr, u"QXDERU") == nullptr || !ToolBarPainted())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        EndProgram(pid);
        // The start after an exit waits for the screen to drop the ended program.
        while (ToolBarPainted())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DestroyWindow(own);
    ResetWindowSystem();
}
BENCHMARK(ProcessToPaintedMainDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void MainDialogStartUp(benchmark::State& state)
{
    Device device;
    auto clock = std::make_shared<VirtualClock>(1000);
    auto previous = InstallClock(clock);
    BindImageDecoder();
    RelatedSoftware related;
    for (auto _ : state) {
        CAppSettings settings;
        settings.Load();
        CDictionaryDlg dialog(&settings, &related, nullptr);
        dialog.Create(101u, nullptr);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        benchmark::DoNotOptimize(CaptureScreen().pixels.data());
        state.PauseTiming();
        dialog.DestroyWindow();
        state.ResumeTiming();
    }
    ResetWindowSystem();
    InstallClock(previous);
}
BENCHMARK(MainDialogStartUp)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
