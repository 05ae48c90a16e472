// The X11 display against an X server of the test's own: the window of the screen's size,
// the composed screen read back from it, and pointer and keyboard input injected into it
// (XTest) arriving as pen and key messages. The window system's own thread pumps its
// messages; X events arrive in real time, so every wait polls with a bound of seconds.

#include "ScreenPeerProcess.h"
#include "ScreenServiceProcess.h"
#include "TapMarksScene.h"
#include "../user/ProcessPeer.h"
#include "XvfbServer.h"

#include "platform/display/Display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <functional>
#include <sstream>
#include <thread>

namespace {

constexpr char kDeviceWindowTitle[] = "Talvarenix device";
constexpr auto kWaitLimit = std::chrono::seconds(20);
// A new screen service is a process start and an X connection: on a loaded machine that
// takes far longer than a window's round trip.
constexpr auto kLoadedWaitLimit = std::chrono::seconds(90);

struct KeyMessage {
    UINT message;
    WPARAM wParam;
    bool operator==(const KeyMessage& o) const { return message == o.message && wParam == o.wParam; }
};

std::ostream& operator<<(std::ostream& out, const KeyMessage& k)
{
    const char* name = k.message == WM_KEYDOWN ? "down" : k.message == WM_KEYUP ? "up" : "char";
    return out << name << "(0x" << std::hex << k.wParam << std::dec << ")";
}

// The test's own connection reads windows of other processes, which may go at any moment
// (a killed service's window between listing and reading it): errors about windows that
// are gone are ignored there, every other error goes to the handler that was before.
::Display* gReadingDisplay = nullptr;
XErrorHandler gPreviousXErrorHandler = nullptr;

int IgnoreGoneWindowsOfTheReader(::Display* display, XErrorEvent* error)
{
    if (display == gReadingDisplay && (error->error_code == BadWindow || error->error_code == BadDrawable ||
                                       error->error_code == BadMatch))
        return 0;
    return gPreviousXErrorHandler != nullptr ? gPreviousXErrorHandler(display, error) : 0;
}

class X11DisplayTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string binary = XvfbServer::FindBinary();
        if (binary.empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb of tools/packages.txt): the X11 display "
                            "cannot be tested here";
        ASSERT_TRUE(server_.Start(binary)) << server_.Error();
        x_ = XOpenDisplay(server_.DisplayName().c_str());
        ASSERT_NE(x_, nullptr) << "cannot connect to Xvfb at " << server_.DisplayName();
        gReadingDisplay = x_;
        gPreviousXErrorHandler = XSetErrorHandler(IgnoreGoneWindowsOfTheReader);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor)) << "Xvfb offers no XTest";
        ::setenv("DISPLAY", server_.DisplayName().c_str(), 1);
        ::unsetenv("QX_HEADLESS");
    }

    void TearDown() override
    {
        WindowTest::TearDown(); // closes the display's window
        ::unsetenv("DISPLAY");
        ::unsetenv("QX_HEADLESS");
        if (x_ != nullptr) {
            XCloseDisplay(x_);
            XSetErrorHandler(gPreviousXErrorHandler);
            gReadingDisplay = nullptr;
        }
        x_ = nullptr;
        server_.Stop();
    }

    // Pumps the window system's messages until done() holds; false after the limit.
    bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = kWaitLimit)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Pump();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The top-level X windows titled as the device's.
    std::vector<::Window> DeviceWindows()
    {
        std::vector<::Window> found;
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) == 0)
            return found;
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(x_, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == kDeviceWindowTitle)
                    found.push_back(children[i]);
                XFree(name);
            }
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    // The device's window once it is shown on the server (pumping the window system's
    // messages meanwhile), or 0 after the wait limit.
    ::Window WaitForDeviceWindow()
    {
        ::Window shown = 0;
        WaitFor([&] {
            for (::Window w : DeviceWindows()) {
                XWindowAttributes a;
                if (XGetWindowAttributes(x_, w, &a) != 0 && a.map_state == IsViewable)
                    shown = w;
            }
            return shown != 0;
        });
        return shown;
    }

    XWindowAttributes Attributes(::Window w)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(x_, w, &a);
        return a;
    }

    // The window's pixels as 0x00RRGGBB, or empty when it cannot be read.
    std::vector<std::uint32_t> ReadWindow(::Window w, int width, int height)
    {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(x_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        pixels.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // Waits until the X window shows what CaptureScreen returns; a description of the
    // difference when it does not within the wait limit, else "".
    std::string WaitUntilWindowShowsScreen(::Window w, std::chrono::seconds limit = kWaitLimit)
    {
        Surface screen;
        std::vector<std::uint32_t> shown;
        bool same = WaitFor([&] {
            screen = CaptureScreen();
            XWindowAttributes a = Attributes(w);
            if (a.width != screen.width || a.height != screen.height)
                return false;
            shown = ReadWindow(w, screen.width, screen.height);
            return shown == screen.pixels;
        }, limit);
        if (same)
            return "";
        std::ostringstream out;
        XWindowAttributes a = Attributes(w);
        out << "the X window (" << a.width << "x" << a.height << ") does not show the screen (" << screen.width
            << "x" << screen.height << ")";
        if (shown.size() == screen.pixels.size()) {
            size_t differing = 0, first = 0;
            for (size_t i = 0; i < shown.size(); ++i)
                if (shown[i] != screen.pixels[i] && differing++ == 0)
                    first = i;
            out << ": " << differing << " pixels differ, the first at (" << first % screen.width << ", "
                << first / screen.width << "): 0x" << std::hex << shown[first] << " instead of 0x"
                << screen.pixels[first];
        }
        return out.str();
    }

    // The size that the window asks a window manager to keep ("WxH"), or why it asks none.
    std::string FixedSize(::Window w)
    {
        XSizeHints hints{};
        long supplied = 0;
        XSync(x_, False);
        if (XGetWMNormalHints(x_, w, &hints, &supplied) == 0)
            return "no size hints";
        if ((hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
            return "no minimum and maximum size";
        if (hints.min_width != hints.max_width || hints.min_height != hints.max_height)
            return "resizable";
        return std::to_string(hints.min_width) + "x" + std::to_string(hints.min_height);
    }

    // What a window manager sends when the user closes the window.
    void SendDeleteWindow(::Window w)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
        XFlush(x_);
    }

    // Where the device window's (0, 0) is on the X screen.
    POINT OriginOf(::Window w)
    {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
        return POINT{x, y};
    }

    void MovePointer(POINT origin, int x, int y)
    {
        XTestFakeMotionEvent(x_, DefaultScreen(x_), origin.x + x, origin.y + y, CurrentTime);
        XFlush(x_);
    }
    void Button(unsigned button, bool down)
    {
        XTestFakeButtonEvent(x_, button, down ? True : False, CurrentTime);
        XFlush(x_);
    }
    void Key(KeyCode code, bool down)
    {
        XTestFakeKeyEvent(x_, code, down ? True : False, CurrentTime);
        XFlush(x_);
    }
    void Stroke(KeyCode code)
    {
        Key(code, true);
        Key(code, false);
    }
    KeyCode CodeOf(KeySym sym) { return XKeysymToKeycode(x_, sym); }

    // Key codes that carry no symbol in the server's keyboard map, to give symbols of a test.
    std::vector<KeyCode> SpareKeyCodes()
    {
        int low = 0, high = 0, perCode = 0;
        XDisplayKeycodes(x_, &low, &high);
        KeySym* map = XGetKeyboardMapping(x_, static_cast<KeyCode>(low), high - low + 1, &perCode);
        std::vector<KeyCode> spare;
        for (int code = low; map != nullptr && code <= high; ++code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - low) * perCode + i] == NoSymbol;
            if (empty)
                spare.push_back(static_cast<KeyCode>(code));
        }
        if (map != nullptr)
            XFree(map);
        return spare;
    }

    // A window on the work area with the panel of the tap-marks scene.
    HWND MakePaintedScene()
    {
        MessageLog::Get().handler = PanelWithTapMarks(taps_);
        ScreenLayout layout = GetScreenLayout();
        HWND main = MakeTop(u"Dictionary", layout.workArea, WS_POPUP | WS_VISIBLE, WS_EX_CAPTIONOKBTN);
        RECT work = layout.workArea;
        int s = layout.scale;
        MakeChild(main, 1, RECT{20 * s, 20 * s, work.right - 20 * s, 140 * s}, WS_CHILD | WS_VISIBLE | WS_BORDER);
        return main;
    }

    // The key messages the log holds, in order.
    static std::vector<KeyMessage> KeyMessages()
    {
        std::vector<KeyMessage> keys;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR)
                keys.push_back(KeyMessage{m.message, m.wParam});
        return keys;
    }

    XvfbServer server_;
    Display* x_ = nullptr;
    std::vector<POINT> taps_; // of the tap-marks scene
};

class X11DisplayAtScale2 : public X11DisplayTest {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 480;
        p.screenHeight = 640;
    }
};

TEST_F(X11DisplayTest, OpensAWindowOfTheScreensSizeThatShowsTheComposedScreen)
{
    HWND main = MakePaintedScene();
    ASSERT_NE(main, nullptr);
    Pump();
    EXPECT_TRUE(DisplayIsShown());
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u) << "no window titled \"" << kDeviceWindowTitle << "\" was shown on " << server_.DisplayName();
    EXPECT_EQ(DeviceWindows().size(), 1u);
    XWindowAttributes a = Attributes(w);
    EXPECT_EQ(a.width, 240);
    EXPECT_EQ(a.height, 320);
    EXPECT_EQ(FixedSize(w), "240x320");
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");

    // A change of the screen reaches the window.
    Surface before = CaptureScreen();
    InjectTap(60, 100);
    Pump();
    ASSERT_EQ(taps_.size(), 1u);
    ASSERT_NE(CaptureScreen().pixels, before.pixels);
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
    EXPECT_EQ(ReadWindow(w, 240, 320)[100 * 240 + 60], 0xFFCC00u); // the mark, as the X server has it

    // Closing the display takes the window off the server.
    ResetWindowSystem();
    EXPECT_FALSE(DisplayIsShown());
    XSync(x_, False);
    EXPECT_TRUE(DeviceWindows().empty());
}

TEST_F(X11DisplayTest, EveryProcessOfTheDeviceShowsInTheOneDeviceWindow)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    // Another program of the device, with the same display, in front of the scene.
    ScreenPeerProcess peer({"Peer", "120", "140", "240", "300", "0000DD"});
    ASSERT_EQ(peer.ReadLine(), "ready");
    EXPECT_TRUE(WaitFor([&] { return CaptureScreen().At(200, 290) == 0x0000DDu; }));
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
    XSync(x_, False);
    EXPECT_EQ(DeviceWindows().size(), 1u);
    EXPECT_EQ(ReadWindow(w, 240, 320)[290 * 240 + 200], 0x0000DDu);
    // The mouse on the peer's part of the device window reaches the peer.
    POINT origin = OriginOf(w);
    MovePointer(origin, 200, 290);
    Button(1, true);
    Button(1, false);
    EXPECT_EQ(peer.ReadLine(), "tap 80 150");
    // The peer gone, the window shows the scene alone again.
    peer.Kill();
    EXPECT_TRUE(WaitFor([&] { return CaptureScreen().At(200, 290) != 0x0000DDu; }));
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
    EXPECT_EQ(DeviceWindows().size(), 1u);
}

TEST_F(X11DisplayAtScale2, TheWindowHasTheSizeOfTheScaledScreen)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    XWindowAttributes a = Attributes(w);
    EXPECT_EQ(a.width, 480);
    EXPECT_EQ(a.height, 640);
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
}

TEST_F(X11DisplayTest, ATurnedScreenTurnsTheWindow)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(RotateScreen());
    Pump();
    EXPECT_TRUE(WaitFor([&] {
        XWindowAttributes a = Attributes(w);
        return a.width == 320 && a.height == 240;
    })) << "the window stayed " << Attributes(w).width << "x" << Attributes(w).height;
    EXPECT_EQ(FixedSize(w), "320x240");
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
}

TEST_F(X11DisplayTest, AnUncoveredWindowIsDrawnAgain)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    ASSERT_EQ(WaitUntilWindowShowsScreen(w), "");
    // Another client's window covers most of it, then goes away.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(x_, DefaultScreen(x_));
    POINT origin = OriginOf(w);
    ::Window cover = XCreateWindow(x_, DefaultRootWindow(x_), origin.x + 10, origin.y + 10, 200, 280, 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                   &attributes);
    XMapRaised(x_, cover);
    XSync(x_, False);
    EXPECT_TRUE(WaitFor([&] {
        XWindowAttributes a = Attributes(cover);
        return a.map_state == IsViewable;
    }));
    XDestroyWindow(x_, cover);
    XSync(x_, False);
    EXPECT_EQ(WaitUntilWindowShowsScreen(w), "");
}

TEST_F(X11DisplayTest, TheScreenGoesOnHeadlessWhenTheXServerGoesAway)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ASSERT_NE(WaitForDeviceWindow(), 0u);
    XCloseDisplay(x_); // the test's own connection would end the process as Xlib's default does
    x_ = nullptr;
    server_.Stop();
    EXPECT_TRUE(WaitFor([] { return !DisplayIsShown(); })) << "the display did not notice the server had gone";
    InjectTap(60, 100);
    Pump();
    ASSERT_EQ(taps_.size(), 1u);
    EXPECT_EQ(CaptureScreen().At(60, 100), 0xFFCC00u);
}

TEST_F(X11DisplayTest, HeadlessWhenAskedEvenWithADisplay)
{
    ::setenv("QX_HEADLESS", "1", 1);
    ASSERT_NE(MakePaintedScene(), nullptr);
    Pump();
    EXPECT_FALSE(DisplayIsShown());
    XSync(x_, False);
    EXPECT_TRUE(DeviceWindows().empty());
}

struct PenEvent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    int x, y;
    bool operator==(const PenEvent& o) const
    {
        return hwnd == o.hwnd && message == o.message && wParam == o.wParam && x == o.x && y == o.y;
    }
};

std::ostream& operator<<(std::ostream& out, const PenEvent& e)
{
    return out << "{" << e.hwnd << " 0x" << std::hex << e.message << " wp=" << e.wParam << std::dec << " (" << e.x
               << ", " << e.y << ")}";
}

std::vector<PenEvent> PenEvents()
{
    std::vector<PenEvent> events;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.message == WM_LBUTTONDOWN || m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)
            events.push_back(PenEvent{m.hwnd, m.message, m.wParam, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
    return events;
}

TEST_F(X11DisplayTest, TheFirstMouseButtonIsThePenAtScreenCoordinates)
{
    // The main window covers the work area (from y 26); the child sits at (20, 20) in it,
    // at (20, 46) on the screen.
    HWND main = MakeTop(u"Pen", RECT{0, 26, 240, 320});
    HWND child = MakeChild(main, 1, RECT{20, 20, 220, 140});
    ASSERT_NE(child, nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    POINT origin = OriginOf(w);
    MessageLog::Get().Clear();

    MovePointer(origin, 50, 100); // no button: no pen move
    Button(1, true);
    MovePointer(origin, 60, 110);
    MovePointer(origin, 70, 120);
    Button(1, false);
    MovePointer(origin, 80, 130); // after the pen went up
    Button(3, true);              // other buttons are no pen
    MovePointer(origin, 90, 140);
    Button(3, false);
    MovePointer(origin, 10, 250); // the main window below the child
    Button(1, true);
    Button(1, false);
    std::vector<PenEvent> expected = {
        {child, WM_LBUTTONDOWN, MK_LBUTTON, 30, 54},  {child, WM_MOUSEMOVE, MK_LBUTTON, 40, 64},
        {child, WM_MOUSEMOVE, MK_LBUTTON, 50, 74},    {child, WM_LBUTTONUP, 0, 50, 74},
        {main, WM_LBUTTONDOWN, MK_LBUTTON, 10, 224}, {main, WM_LBUTTONUP, 0, 10, 224},
    };
    // X delivers the events in order: anything that should not have come arrives before
    // the last pen-up.
    bool arrived = WaitFor([&] {
        std::vector<PenEvent> events = PenEvents();
        return !events.empty() && events.back() == expected.back();
    });
    EXPECT_TRUE(arrived) << "the last pen-up did not arrive";
    EXPECT_EQ(PenEvents(), expected);
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(X11DisplayTest, ADragBeyondTheWindowStaysAtTheScreensEdge)
{
    HWND main = MakeTop(u"Pen", RECT{0, 26, 240, 320});
    ASSERT_NE(main, nullptr);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    POINT origin = OriginOf(w);
    MessageLog::Get().Clear();
    MovePointer(origin, 100, 200);
    Button(1, true);
    MovePointer(origin, 300, 400); // past the right and bottom edges of the 240 x 320 screen
    Button(1, false);
    std::vector<PenEvent> expected = {
        {main, WM_LBUTTONDOWN, MK_LBUTTON, 100, 174},
        {main, WM_MOUSEMOVE, MK_LBUTTON, 239, 293},
        {main, WM_LBUTTONUP, 0, 239, 293},
    };
    EXPECT_TRUE(WaitFor([&] {
        std::vector<PenEvent> events = PenEvents();
        return !events.empty() && events.back().message == WM_LBUTTONUP;
    })) << "the pen-up did not arrive";
    EXPECT_EQ(PenEvents(), expected);
}

TEST_F(X11DisplayTest, KeysArriveAsKeysAndCharacters)
{
    HWND main = MakeTop(u"Keys", RECT{0, 26, 240, 320});
    ASSERT_NE(main, nullptr);
    SetFocus(main);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
    XSync(x_, False);

    // Letters of a German and a Russian keyboard on keys that the server's map leaves free:
    // the legacy Cyrillic symbols a Russian layout gives, and the Unicode form.
    struct Letter {
        KeySym lower, upper;
        WCHAR lowerChar, upperChar;
    };
    const std::vector<Letter> letters = {
        {XK_adiaeresis, XK_Adiaeresis, u'ä', u'Ä'},
        {XK_ssharp, XK_ssharp, u'ß', u'ß'},
        {XK_Cyrillic_ef, XK_Cyrillic_EF, u'ф', u'Ф'},
        {XK_Cyrillic_io, XK_Cyrillic_IO, u'ё', u'Ё'},
        {XK_Cyrillic_hardsign, XK_Cyrillic_HARDSIGN, u'ъ', u'Ъ'},
        {XK_Ukrainian_i, XK_Ukrainian_I, u'і', u'І'},
        {0x1000436, 0x1000416, u'ж', u'Ж'},
    };
    std::vector<KeyCode> spare = SpareKeyCodes();
    ASSERT_GE(spare.size(), letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        KeySym syms[2] = {letters[i].lower, letters[i].upper};
        XChangeKeyboardMapping(x_, spare[i], 2, syms, 1);
    }
    XSync(x_, False);
    MessageLog::Get().Clear();

    KeyCode shift = CodeOf(XK_Shift_L);
    Stroke(CodeOf(XK_a));
    Key(shift, true);
    Stroke(CodeOf(XK_b));
    Key(shift, false);
    Stroke(CodeOf(XK_Return));
    Stroke(CodeOf(XK_BackSpace));
    for (KeySym arrow : {XK_Left, XK_Right, XK_Up, XK_Down})
        Stroke(CodeOf(arrow));
    for (size_t i = 0; i < letters.size(); ++i) {
        Stroke(spare[i]);
        Key(shift, true);
        Stroke(spare[i]);
        Key(shift, false);
    }
    Stroke(CodeOf(XK_z)); // the last one

    std::vector<KeyMessage> expected = {
        {WM_KEYDOWN, 'A'},      {WM_CHAR, u'a'},        {WM_KEYUP, 'A'},         {WM_KEYDOWN, VK_SHIFT},
        {WM_KEYDOWN, 'B'},      {WM_CHAR, u'B'},        {WM_KEYUP, 'B'},         {WM_KEYUP, VK_SHIFT},
        {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, u'\r'},      {WM_KEYUP, VK_RETURN},   {WM_KEYDOWN, VK_BACK},
        {WM_CHAR, 0x08},        {WM_KEYUP, VK_BACK},    {WM_KEYDOWN, VK_LEFT},   {WM_KEYUP, VK_LEFT},
        {WM_KEYDOWN, VK_RIGHT}, {WM_KEYUP, VK_RIGHT},   {WM_KEYDOWN, VK_UP},     {WM_KEYUP, VK_UP},
        {WM_KEYDOWN, VK_DOWN},  {WM_KEYUP, VK_DOWN},
    };
    for (const Letter& l : letters) {
        expected.push_back({WM_CHAR, l.lowerChar});
        expected.push_back({WM_KEYDOWN, VK_SHIFT});
        expected.push_back({WM_CHAR, l.upperChar});
        expected.push_back({WM_KEYUP, VK_SHIFT});
    }
    for (KeyMessage k : {KeyMessage{WM_KEYDOWN, 'Z'}, KeyMessage{WM_CHAR, u'z'}, KeyMessage{WM_KEYUP, 'Z'}})
        expected.push_back(k);
    bool arrived = WaitFor([] {
        std::vector<KeyMessage> keys = KeyMessages();
        return !keys.empty() && keys.back() == KeyMessage{WM_KEYUP, 'Z'};
    });
    EXPECT_TRUE(arrived) << "the last key did not arrive";
    EXPECT_EQ(KeyMessages(), expected);
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.message == WM_KEYDOWN || m.message == WM_CHAR) {
            EXPECT_EQ(m.hwnd, main);
        }
}

TEST_F(X11DisplayTest, ClosingTheDisplayWhileAPenDownWaitsForTheWindowsThread)
{
    // A pen-down on an inactive window activates it, which sends WM_ACTIVATE to the windows'
    // thread and waits for it. That thread closing the display meanwhile must not deadlock.
    HWND first = MakeTop(u"First", RECT{0, 26, 240, 170});
    HWND second = MakeTop(u"Second", RECT{0, 170, 240, 320});
    ASSERT_NE(second, nullptr);
    SetActiveWindow(first);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    POINT origin = OriginOf(w);
    MovePointer(origin, 100, 250);
    Button(1, true);
    // Without pumping: the display's thread has made the second window active and now
    // waits for this thread to take WM_ACTIVATE.
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (GetActiveWindow() != second && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(GetActiveWindow(), second) << "the pen-down did not arrive";

    std::mutex lock;
    std::condition_variable cv;
    bool closed = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!cv.wait_for(guard, kWaitLimit, [&] { return closed; })) {
            std::fprintf(stderr, "Closing the display hung while the display's thread waited for a reply\n");
            std::_Exit(1);
        }
    });
    ResetWindowSystem();
    {
        std::lock_guard<std::mutex> guard(lock);
        closed = true;
    }
    cv.notify_all();
    watchdog.join();
    EXPECT_FALSE(DisplayIsShown());
    Button(1, false);
}

TEST_F(X11DisplayTest, ClosingTheXWindowAsksTheActiveWindowToClose)
{
    HWND main = MakeTop(u"Close me", RECT{0, 26, 240, 320});
    ASSERT_NE(main, nullptr);
    SetActiveWindow(main);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    MessageLog::Get().Clear();
    SendDeleteWindow(w);
    EXPECT_TRUE(WaitFor([&] { return !MessageLog::Get().Of(main, {WM_CLOSE}).empty(); }))
        << "no WM_CLOSE arrived";
}

TEST_F(X11DisplayTest, ClosingTheDeviceWindowClosesTheActiveWindowOfTheProgramInFront)
{
    // The device window shows every process: closing it closes the active window of the
    // program in front, here the other process's, and leaves this process's alone.
    HWND main = MakeTop(u"Close me", RECT{0, 26, 120, 100});
    ASSERT_NE(main, nullptr);
    SetActiveWindow(main);
    ::Window w = WaitForDeviceWindow();
    ASSERT_NE(w, 0u);
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(GetForegroundWindow(), theirs); // the peer activated its window last
    // The peer's window (white, over the whole work area) is on the device's screen.
    ASSERT_TRUE(WaitFor([] { return CaptureScreen().At(200, 200) == 0xFFFFFFu; }));
    MessageLog::Get().Clear();
    SendDeleteWindow(w);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(theirs); })) << "the peer's window did not close";
    Pump();
    EXPECT_TRUE(MessageLog::Get().Of(main, {WM_CLOSE}).empty());
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(X11DisplayTest, AKilledServiceIsFollowedByOneDeviceWindowAgain)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ASSERT_NE(WaitForDeviceWindow(), 0u);
    pid_t service = ScreenServicePid();
    ASSERT_GT(service, 0);
    ASSERT_EQ(::kill(service, SIGKILL), 0);
    // The new service this process connects to shows the screen in a window of its own
    // (the X server may give it the same id as the window of the killed one).
    ::Window next = 0;
    EXPECT_TRUE(WaitFor([&] {
        XSync(x_, False);
        pid_t now = ScreenServicePid();
        std::vector<::Window> shown = DeviceWindows();
        next = now > 0 && now != service && shown.size() == 1 ? shown[0] : 0;
        return next != 0 && Attributes(next).map_state == IsViewable;
    }, kLoadedWaitLimit)) << DeviceWindows().size() << " device windows";
    ASSERT_NE(next, 0u);
    // This process learns that the new service shows the screen on its own time.
    EXPECT_TRUE(WaitFor([] { return DisplayIsShown(); }, kLoadedWaitLimit));
    EXPECT_EQ(WaitUntilWindowShowsScreen(next, kLoadedWaitLimit), "");
}

TEST_F(X11DisplayTest, AProcessWhoseServiceStopsAnsweringShowsItsOwnScreen)
{
    ASSERT_NE(MakePaintedScene(), nullptr);
    ::Window first = WaitForDeviceWindow();
    ASSERT_NE(first, 0u);
    pid_t service = ScreenServicePid();
    ASSERT_GT(service, 0);
    struct Stopped {
        pid_t pid;
        ~Stopped() { ::kill(pid, SIGKILL); }
    } stopped{service};
    ASSERT_EQ(::kill(service, SIGSTOP), 0);
    // The screen is asked for, the service does not answer in time, and no other can take
    // its place: the process composes its screen and shows it in a window of its own.
    Surface s = CaptureScreen();
    EXPECT_EQ(s.width, 240);
    ::Window own = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (own == 0 && std::chrono::steady_clock::now() < deadline) {
        Pump();
        XSync(x_, False);
        for (::Window w : DeviceWindows())
            if (w != first && Attributes(w).map_state == IsViewable)
                own = w;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(own, 0u) << "the process showed no screen of its own";
    EXPECT_TRUE(DisplayIsShown());
    EXPECT_EQ(WaitUntilWindowShowsScreen(own), "");
}

} // namespace
