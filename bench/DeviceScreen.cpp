// Getting a window's pixels onto the screen, on a 480 x 640 device: a full repaint of a
// window of the screen's size and a typed character's repaint of a small area, each
// composed in the process as a process alone does it (CaptureScreen over its own
// surfaces) and by the device's screen service (the damage copied into the shared surface,
// the update sent, the service composing the damaged part and saying it has).

#include "platform/gdi/Gdi.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int g_colour = 0;

LRESULT PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(g_colour), 0x40, 0x80));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, ps.rcPaint.left, ps.rcPaint.top, u"ж", 1);
    EndPaint(hwnd, &ps);
    return 0;
}

class BenchDevice {
public:
    explicit BenchDevice(bool service)
    {
        char pattern[] = "/tmp/qx-bench-screen-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("QX_DEVICE_ROOT", path_.c_str(), 1);
        unsetenv("DISPLAY");
        DeviceProfile profile;
        profile.screenWidth = 480;
        profile.screenHeight = 640;
        SaveDeviceProfile(profile);
        UseOwnScreenForTesting(!service);
        WNDCLASSW wc{};
        wc.lpfnWndProc = PaintProc;
        wc.lpszClassName = u"BenchPainted";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"BenchPainted", u"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 480, 640, nullptr,
                                 nullptr, nullptr, nullptr);
        connected = ScreenServiceConnected();
        Pump();
    }
    ~BenchDevice()
    {
        ResetWindowSystem();
        UseOwnScreenForTesting(false);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    // Paints rect (all of the window when null) and puts the screen together.
    void Repaint(const RECT* rect)
    {
        ++g_colour;
        InvalidateRect(window, rect, FALSE);
        UpdateWindow(window);
        if (connected)
            SyncServiceScreen();
        else
            benchmark::DoNotOptimize(CaptureScreen());
    }

    HWND window = nullptr;
    bool connected = false;

private:
    std::string path_;
};

void Run(benchmark::State& state, bool service, bool small)
{
    BenchDevice device(service);
    if (service && !device.connected) {
        state.SkipWithError("no screen service could be started");
        return;
    }
    const RECT typed{200, 300, 216, 324}; // one character cell at scale 2
    for (auto _ : state)
        device.Repaint(small ? &typed : nullptr);
}

void FullRepaintComposedInTheProcess(benchmark::State& state) { Run(state, false, false); }
void FullRepaintComposedByTheService(benchmark::State& state) { Run(state, true, false); }
void TypedCharacterComposedInTheProcess(benchmark::State& state) { Run(state, false, true); }
void TypedCharacterComposedByTheService(benchmark::State& state) { Run(state, true, true); }

BENCHMARK(FullRepaintComposedInTheProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRepaintComposedByTheService)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypedCharacterComposedInTheProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypedCharacterComposedByTheService)->Unit(benchmark::kMicrosecond);

} // namespace
