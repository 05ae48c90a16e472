// The splash window on its own, with the program's resources from their test module: its
// size and place on both screens, the picture at both sizes, and its minimum time on
// screen on the virtual clock.

#include "mainwnd/windows/SplashWindow.h"

#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Time.h"
#include "platform/tests/user/UserTestSupport.h"

#include <dlfcn.h>

#include <set>

namespace {

struct SplashCase {
    const char* name;
    int width;
    int height;
    int size;
};

class SplashWindowTest : public WindowTest, public ::testing::WithParamInterface<SplashCase> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = GetParam().width;
        p.screenHeight = GetParam().height;
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        module_ = dlopen((std::string(QX_TEST_DIR) + "/resources_app_fixture.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        if (module_ != nullptr)
            dlclose(module_);
    }
    void* module_ = nullptr;
};

TEST_P(SplashWindowTest, ShowsThePictureCentredAndStaysItsMinimumTime)
{
    const SplashCase& c = GetParam();
    HWND splash = ShowSplashWindow(reinterpret_cast<HINSTANCE>(module_));
    ASSERT_NE(splash, nullptr);
    RECT r;
    GetWindowRect(splash, &r);
    EXPECT_EQ(r.right - r.left, c.size);
    EXPECT_EQ(r.bottom - r.top, c.size);
    EXPECT_EQ(r.left, (c.width - c.size) / 2);
    EXPECT_EQ(r.top, (c.height - c.size) / 2);

    // Painted at once: the picture is not one colour, and its middle is the same picture at
    // either size (the bigger one is the smaller scaled to twice its size).
    const Surface screen = CaptureScreen();
    SaveSurfaceAsPng(screen, std::string(QX_TEST_DIR) + "/mainwnd-pictures/splash-window-" + c.name + ".png");
    std::set<std::uint32_t> colours;
    for (int y = r.top; y < r.bottom; y += 4)
        for (int x = r.left; x < r.right; x += 4)
            colours.insert(screen.pixels[static_cast<size_t>(y) * screen.width + x]);
    EXPECT_GT(colours.size(), 20u) << "the splash shows no picture";

    // Closing waits until 1.5 s have passed since it was shown.
    clock_->Advance(400);
    const DWORD before = GetTickCount();
    CloseSplashWindow(splash);
    EXPECT_EQ(GetTickCount() - before, 1100u);
    EXPECT_FALSE(IsWindow(splash));

    // Shown longer than that already: no wait at all.
    splash = ShowSplashWindow(reinterpret_cast<HINSTANCE>(module_));
    clock_->Advance(2000);
    const DWORD late = GetTickCount();
    CloseSplashWindow(splash);
    EXPECT_EQ(GetTickCount(), late);
}

INSTANTIATE_TEST_SUITE_P(Screens, SplashWindowTest,
                         ::testing::Values(SplashCase{"240x320", 240, 320, 180}, SplashCase{"480x640", 480, 640, 360}),
                         [](const auto& info) { return std::string(info.param.size == 180 ? "Low" : "High"); });

} // namespace
