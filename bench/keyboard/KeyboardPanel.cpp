// The Russian keyboard's panel as the pen moves over it, at scale 1 and 2: a pen move
// repaints from the cached keyboard with the pressed key drawn live; a tap on the
// arrangement key drops the cache, so the next paint renders the whole keyboard again.

#include "platform/com/ComActivation.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/Module.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WinUser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr CLSID kRussianKeyboard = {0xBC46E12B, 0x4C67, 0x4FF2, {0x87, 0x5B, 0xF0, 0x5D, 0x30, 0x1C, 0xEA, 0xD6}};

class BenchKeyboard {
public:
    explicit BenchKeyboard(int scale)
    {
        char pattern[] = "/tmp/qx-bench-keyboard-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("QX_DEVICE_ROOT", path_.c_str(), 1);
        setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        unsetenv("DISPLAY");
        DeviceProfile profile;
        profile.screenWidth = 240 * scale;
        profile.screenHeight = 320 * scale;
        SaveDeviceProfile(profile);
        UseOwnScreenForTesting(true);
        library_ = LoadLibraryW(u"WJ_KbdRu.dll");
        auto registerServer = reinterpret_cast<HRESULT (*)()>(GetProcAddressA(library_, "DllRegisterServer"));
        ok = library_ != nullptr && registerServer != nullptr && registerServer() == S_OK;
        CLSID clsid = kRussianKeyboard;
        ok = ok && SipSetCurrentIM(&clsid) && SipShowIM(SIPF_ON);
        SIPINFO info{};
        info.cbSize = kSipInfoSize;
        SipGetInfo(&info);
        panel = GetWindow(InputPanelWindow(), GW_CHILD);
        ok = ok && panel != nullptr;
        origin = POINT{info.rcSipRect.left, info.rcSipRect.top};
        this->scale = scale;
        Pump();
    }
    ~BenchKeyboard()
    {
        ResetInputPanel();
        if (library_ != nullptr)
            FreeLibrary(library_);
        CoFreeUnusedLibraries();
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
    // A point of the panel at scale 1 on the screen.
    POINT At(int x, int y) const { return POINT{origin.x + scale * x, origin.y + scale * y}; }

    bool ok = false;
    HWND panel = nullptr;
    POINT origin{};
    int scale = 1;

private:
    std::string path_;
    HMODULE library_ = nullptr;
};

void PenMoveRepaint(benchmark::State& state)
{
    BenchKeyboard k(static_cast<int>(state.range(0)));
    if (!k.ok) {
        state.SkipWithError("the keyboard could not be shown");
        return;
    }
    const POINT key = k.At(108, 40);  // key 32 of the third row
    InjectPenDown(key.x, key.y);
    BenchKeyboard::Pump();
    int step = 0;
    for (auto _ : state) {
        InjectPenMove(key.x + (++step & 1), key.y);
        BenchKeyboard::Pump();
        UpdateWindow(k.panel);
    }
    InjectPenUp(key.x, key.y);
    BenchKeyboard::Pump();
}

void RenderAfterArrangementSwitch(benchmark::State& state)
{
    BenchKeyboard k(static_cast<int>(state.range(0)));
    if (!k.ok) {
        state.SkipWithError("the keyboard could not be shown");
        return;
    }
    const POINT key56 = k.At(158, 72);
    for (auto _ : state) {
        InjectTap(key56.x, key56.y);
        BenchKeyboard::Pump();
        UpdateWindow(k.panel);
    }
}

BENCHMARK(PenMoveRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderAfterArrangementSwitch)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
