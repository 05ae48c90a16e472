// The program on an X display (an Xvfb server of the test's own): a device started on a
// desktop display for the first time becomes the 480 x 640 handheld at scale 2 and shows
// the main dialog in one X window of that size; a device with a profile keeps its screen.

#include "ProgramFixture.h"

#include "platform/kernel/DeviceProfile.h"
#include "platform/tests/display/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr char kDeviceWindowTitle[] = "Talvarenix device";
constexpr UINT kExitCommand = 341;

class ProgramOnDisplayTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        const std::string binary = XvfbServer::FindBinary();
        if (binary.empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb of tools/packages.txt)";
        ASSERT_TRUE(server_.Start(binary)) << server_.Error();
        x_ = XOpenDisplay(server_.DisplayName().c_str());
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override
    {
        ::unsetenv("DISPLAY");
        if (x_ != nullptr)
            XCloseDisplay(x_);
        server_.Stop();
        ProgramTest::TearDown();
    }

    // The size of the mapped device window, or 0 x 0 while there is none.
    std::pair<int, int> DeviceWindowSize()
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        std::pair<int, int> size{0, 0};
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) == 0)
            return size;
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(x_, children[i], &name) != 0 && name != nullptr) {
                XWindowAttributes a{};
                if (std::string(name) == kDeviceWindowTitle && XGetWindowAttributes(x_, children[i], &a) != 0 &&
                    a.map_state == IsViewable)
                    size = {a.width, a.height};
                XFree(name);
            }
        }
        if (children != nullptr)
            XFree(children);
        return size;
    }

    // Starts the program with the display and ends it again by its Exit command.
    void RunOnDisplay(std::pair<int, int> expected)
    {
        ::setenv("DISPLAY", server_.DisplayName().c_str(), 1);
        auto program = Start();
        ::unsetenv("DISPLAY");
        ASSERT_NE(WaitForStartUp(), nullptr);
        HWND main = WaitForWindow(u"Talvarenix GER->RUS");
        ASSERT_NE(main, nullptr);
        std::pair<int, int> size;
        EXPECT_TRUE(WaitUntil([&] { return (size = DeviceWindowSize()) == expected; }, 10000))
            << "device window " << size.first << "x" << size.second;
        PostMessageW(main, WM_COMMAND, kExitCommand, 0);
        EXPECT_EQ(program->WaitFor(15000), 0);
    }

    XvfbServer server_;
    Display* x_ = nullptr;
};

TEST_F(ProgramOnDisplayTest, AFreshDeviceOnADesktopDisplayIsTheLargeHandheld)
{
    std::filesystem::remove(DeviceProfilePath());
    RunOnDisplay({480, 640});
    const DeviceProfile chosen = LoadDeviceProfile();
    EXPECT_EQ(chosen.screenWidth, 480);
    EXPECT_EQ(chosen.screenHeight, 640);
    EXPECT_EQ(chosen.EffectiveScale(), 2);
}

TEST_F(ProgramOnDisplayTest, ADeviceWithAProfileKeepsItsScreen)
{
    RunOnDisplay({240, 320});
    EXPECT_EQ(LoadDeviceProfile().screenWidth, 240);
}

} // namespace
