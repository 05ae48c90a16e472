// The screen service's model of the device's screen, without processes: the bands and the
// order of clients, the task bar of the program in front, the pen's capture and grab, and
// windows that do not activate.

#include "platform/display/service/DeviceScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/mman.h>

namespace {

constexpr int kW = 240;
constexpr int kH = 320;

// A surface of one colour in memory that the model unmaps when it lets go, as it does a
// client's.
std::shared_ptr<MappedSurface> Solid(int width, int height, std::uint32_t pixel)
{
    size_t bytes = static_cast<size_t>(width) * height * 4;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(p, MAP_FAILED);
    std::fill_n(static_cast<std::uint32_t*>(p), static_cast<size_t>(width) * height, pixel);
    return std::make_shared<MappedSurface>(static_cast<const std::uint32_t*>(p), width, height);
}

ScreenWindowState Window(std::uint32_t id, RECT r, std::uint32_t flags = kScreenVisible)
{
    ScreenWindowState w;
    w.id = id;
    w.rect = r;
    w.flags = flags;
    return w;
}

class DeviceScreenModel : public ::testing::Test {
protected:
    DeviceScreen screen{kW, kH};

    // A client with one window of one colour; activations > 0 asks to come to the front.
    void Show(int client, ScreenWindowState w, std::uint32_t pixel, std::uint32_t activations = 1)
    {
        screen.AddClient(client);
        ASSERT_TRUE(screen.AttachSurface(client, w.id, Solid(w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, pixel)));
        ScreenUpdate u;
        u.width = kW;
        u.height = kH;
        u.active = (w.flags & kScreenNoActivate) == 0 ? w.id : 0;
        u.activations = activations;
        u.windows.push_back(w);
        ASSERT_TRUE(screen.Apply(client, u));
    }
    std::uint32_t At(int x, int y) { return screen.Compose().At(x, y); }
};

TEST_F(DeviceScreenModel, TopmostWindowsOfAnyClientStayAboveTheOthers)
{
    Show(1, Window(0x100, RECT{0, 0, 100, 100}, kScreenVisible | kScreenTopmost), 0xAA0000);
    Show(2, Window(0x200, RECT{50, 50, 150, 150}), 0x00AA00); // in front, but not topmost
    EXPECT_EQ(At(75, 75), 0xAA0000u);
    EXPECT_EQ(At(120, 120), 0x00AA00u);
    EXPECT_EQ(screen.ForegroundClient(), 2);
    screen.RemoveClient(1);
    EXPECT_EQ(At(75, 75), 0x00AA00u);
    EXPECT_EQ(At(10, 10), kDesktopPixel);
    screen.CheckInvariants();
}

TEST_F(DeviceScreenModel, ThePenGoesToTheCaptureAndStaysWithThePenDownsTarget)
{
    Show(1, Window(0x100, RECT{0, 0, 100, 100}), 0xAA0000);
    Show(2, Window(0x200, RECT{120, 0, 220, 100}), 0x00AA00);
    // A stroke that starts on client 1 stays with it wherever the pen goes.
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{10, 10}).client, 1);
    EXPECT_EQ(screen.RoutePen(PenAction::Move, POINT{150, 10}).client, 1);
    EXPECT_EQ(screen.RoutePen(PenAction::Up, POINT{150, 10}).client, 1);
    EXPECT_EQ(screen.RoutePen(PenAction::Move, POINT{150, 10}).client, -1); // no pen down
    // Client 2 holds the capture: a pen-down over client 1's window is client 2's.
    ScreenUpdate u;
    u.width = kW;
    u.height = kH;
    u.active = u.capture = 0x200;
    u.activations = 1;
    u.windows.push_back(Window(0x200, RECT{120, 0, 220, 100}));
    ASSERT_TRUE(screen.Apply(2, u));
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{10, 10}).client, 2);
    EXPECT_EQ(screen.RoutePen(PenAction::Up, POINT{10, 10}).client, 2);
    // On the desktop the pen is nobody's.
    u.capture = 0;
    ASSERT_TRUE(screen.Apply(2, u));
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{110, 200}).client, -1);
}

TEST_F(DeviceScreenModel, AWindowThatDoesNotActivateLeavesTheOrderAlone)
{
    Show(1, Window(0x100, RECT{0, 0, 100, 100}), 0xAA0000);
    Show(2, Window(0x200, RECT{50, 50, 150, 150}, kScreenVisible | kScreenNoActivate), 0x00AA00);
    Show(3, Window(0x300, RECT{0, 120, 100, 200}), 0x0000AA);
    EXPECT_EQ(screen.ForegroundClient(), 3);
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{140, 140}).client, 2);
    screen.RoutePen(PenAction::Up, POINT{140, 140});
    EXPECT_EQ(screen.ForegroundClient(), 3);
    // A tap on client 1 brings it in front of client 3, which it overlaps nowhere, and of
    // client 2, which it does.
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{10, 10}).client, 1);
    screen.RoutePen(PenAction::Up, POINT{10, 10});
    EXPECT_EQ(screen.ForegroundClient(), 1);
    EXPECT_EQ(At(75, 75), 0xAA0000u);
}

TEST_F(DeviceScreenModel, AClientCannotTakeAnothersWindow)
{
    Show(1, Window(0x100, RECT{0, 0, 100, 100}), 0xAA0000);
    screen.AddClient(2);
    EXPECT_FALSE(screen.AttachSurface(2, 0x100, Solid(10, 10, 0)));
    ScreenUpdate u;
    u.width = kW;
    u.height = kH;
    u.windows.push_back(Window(0x100, RECT{0, 0, 240, 320}));
    EXPECT_FALSE(screen.Apply(2, u));
    EXPECT_EQ(At(200, 200), kDesktopPixel);
    // Once client 1 lets the id go, it is free.
    ScreenUpdate none;
    none.width = kW;
    none.height = kH;
    ASSERT_TRUE(screen.Apply(1, none));
    EXPECT_TRUE(screen.Apply(2, u));
    screen.CheckInvariants();
}

} // namespace
