// The screen service's model of the device's screen, without processes: the bands and the
// order of clients, the task bar of the program in front, the pen's capture and grab, and
// windows that do not activate.

#include "platform/display/service/DeviceScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

namespace {

// A client's state with its one window, active or not.
ScreenUpdate StateOf(const ScreenWindowState& w, bool active, std::uint32_t activations)
{
    ScreenUpdate u;
    u.width = kW;
    u.height = kH;
    u.active = active ? w.id : 0;
    u.activations = activations;
    u.windows.push_back(w);
    return u;
}

std::string Told(const std::vector<DeviceScreen::FrontChange>& changes)
{
    std::string out;
    for (const DeviceScreen::FrontChange& c : changes)
        out += std::to_string(c.client) + (c.activate ? " take " : " lost ") + std::to_string(c.other) + ";";
    return out;
}

} // namespace

TEST_F(DeviceScreenModel, TheClientsHearWhenTheFrontMovesBetweenThem)
{
    ScreenWindowState one = Window(0x100, RECT{0, 0, 100, 100});
    ScreenWindowState two = Window(0x200, RECT{120, 120, 220, 220});
    Show(1, one, 0xAA0000);
    EXPECT_EQ(Told(screen.TakeFrontChanges(1)), "") << "nobody had the front before";
    Show(2, two, 0x00AA00);
    EXPECT_EQ(Told(screen.TakeFrontChanges(2)), "1 lost 512;");
    ASSERT_TRUE(screen.Apply(1, StateOf(one, false, 1))); // client 1 followed
    EXPECT_EQ(Told(screen.TakeFrontChanges(1)), "");

    // A pen-down on client 1's window brings it in front; it is told of nothing until it
    // has taken the front itself, and then client 2 hears that it lost it.
    EXPECT_EQ(screen.RoutePen(PenAction::Down, POINT{10, 10}).client, 1);
    screen.RoutePen(PenAction::Up, POINT{10, 10});
    ASSERT_TRUE(screen.Apply(2, StateOf(two, true, 1)));
    EXPECT_EQ(Told(screen.TakeFrontChanges(2)), "");
    ASSERT_TRUE(screen.Apply(1, StateOf(one, true, 2)));
    EXPECT_EQ(Told(screen.TakeFrontChanges(1)), "2 lost 256;");
    ASSERT_TRUE(screen.Apply(2, StateOf(two, false, 1)));
    EXPECT_EQ(Told(screen.TakeFrontChanges(2)), "");

    // The client in front gone, the one behind is asked, once, to take the front.
    screen.RemoveClient(1);
    EXPECT_EQ(Told(screen.TakeFrontChanges(-1)), "2 take 256;");
    EXPECT_EQ(Told(screen.TakeFrontChanges(-1)), "");
    ASSERT_TRUE(screen.Apply(2, StateOf(two, true, 2)));
    EXPECT_EQ(Told(screen.TakeFrontChanges(2)), "");
    EXPECT_EQ(screen.ForegroundClient(), 2);

    // A client with only a window that does not activate is never asked.
    Show(3, Window(0x300, RECT{0, 200, 50, 250}, kScreenVisible | kScreenNoActivate), 0x0000AA);
    ASSERT_TRUE(screen.Apply(2, StateOf(Window(0x200, RECT{120, 120, 220, 220}, 0), false, 2)));
    EXPECT_EQ(Told(screen.TakeFrontChanges(2)), "");
}

TEST_F(DeviceScreenModel, AClientThatJoinsWithNoActiveWindowGoesBehindTheOthers)
{
    // As after the service was replaced: the program in front comes back first or last,
    // and stays in front either way.
    for (bool frontFirst : {true, false}) {
        SCOPED_TRACE(frontFirst ? "the front first" : "the front last");
        DeviceScreen s{kW, kH};
        ScreenWindowState front = Window(0x100, RECT{0, 0, 100, 100});
        ScreenWindowState behind = Window(0x200, RECT{50, 50, 150, 150});
        auto join = [&](int client, const ScreenWindowState& w, bool active, std::uint32_t pixel) {
            s.AddClient(client);
            ASSERT_TRUE(s.AttachSurface(client, w.id, Solid(100, 100, pixel)));
            ASSERT_TRUE(s.Apply(client, StateOf(w, active, 5)));
        };
        if (frontFirst) {
            join(1, front, true, 0xAA0000);
            join(2, behind, false, 0x00AA00);
        } else {
            join(2, behind, false, 0x00AA00);
            join(1, front, true, 0xAA0000);
        }
        EXPECT_EQ(s.Compose().At(75, 75), 0xAA0000u);
        EXPECT_EQ(s.ForegroundClient(), 1);
    }
}
