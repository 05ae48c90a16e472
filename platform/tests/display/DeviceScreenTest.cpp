// One screen for every process of the device: windows of several processes composed in
// the device's z-order, the pen delivered to the process whose window is under it, a
// killed process's windows gone at once, one task bar that shows the program in front and
// holds other programs' children, and clients that break the protocol or stop answering
// kept from harming the others.

#include "ScreenPeerProcess.h"
#include "ScreenServiceProcess.h"
#include "SolidColourWindow.h"

#include "../user/UserTestSupport.h"

#include "platform/display/ScreenProtocol.h"
#include "platform/display/ScreenSocket.h"
#include "platform/imaging/Screenshot.h"
#include "platform/user/ScreenClient.h"

#include <fcntl.h>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <sstream>
#include <sys/mman.h>
#include <sys/socket.h>
#include <thread>

namespace {

constexpr std::uint32_t kRed = 0xCC0000;
constexpr std::uint32_t kGreen = 0x00AA00;
constexpr std::uint32_t kBlue = 0x0000DD;
constexpr std::uint32_t kOrange = 0xFF8800;
constexpr std::uint32_t kDesktop = 0x008080;

struct Expected {
    POINT at;
    std::uint32_t pixel;
};

// The test's own windows: one colour each, and the pen-downs they get.
std::vector<POINT> g_taps;

// What the test's windows hear of activation and focus, in order.
struct Heard {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::mutex g_heardLock;
std::vector<Heard> g_heard;

LRESULT ColourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = AnswerSolidColourPaint(hwnd, message))
        return *r;
    switch (message) {
    case WM_LBUTTONDOWN:
        g_taps.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_SETFOCUS: {
        {
            std::lock_guard<std::mutex> guard(g_heardLock);
            g_heard.push_back(Heard{hwnd, message, wParam, lParam});
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

std::vector<Heard> HeardSoFar()
{
    std::lock_guard<std::mutex> guard(g_heardLock);
    return g_heard;
}

void ForgetHeard()
{
    std::lock_guard<std::mutex> guard(g_heardLock);
    g_heard.clear();
}

// The next line of a peer's that starts with prefix, those before it passed over; "" when
// none comes in time.
std::string LineStartingWith(ScreenPeerProcess& peer, const std::string& prefix)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string line = peer.ReadLine();
        if (line.rfind(prefix, 0) == 0)
            return line;
    }
    return {};
}

std::string Decimal(HWND h) { return std::to_string(static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(h))); }

COLORREF AsColorRef(std::uint32_t pixel)
{
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", v);
    return buf;
}

class DeviceScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_taps.clear();
        ForgetHeard();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ColourProc;
        wc.lpszClassName = u"Colour";
        ASSERT_NE(RegisterClassW(&wc), 0);
    }

    HWND MakeColour(const WCHAR* title, RECT r, std::uint32_t pixel)
    {
        HWND w = CreateWindowExW(0, u"Colour", title, WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(w, GWL_USERDATA, static_cast<LONG_PTR>(AsColorRef(pixel)));
        ShowWindow(w, SW_SHOW);
        UpdateWindow(w);
        Pump();
        return w;
    }

    // A peer process with one window of that colour, once it says it is ready.
    std::unique_ptr<ScreenPeerProcess> StartPeer(const std::string& title, RECT r, std::uint32_t pixel,
                                                 std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{title,
                                      std::to_string(r.left),
                                      std::to_string(r.top),
                                      std::to_string(r.right),
                                      std::to_string(r.bottom),
                                      Hex(pixel)};
        args.insert(args.end(), extra.begin(), extra.end());
        auto peer = std::make_unique<ScreenPeerProcess>(args);
        EXPECT_EQ(peer->ReadLine(), "ready") << "the peer " << title << " did not start";
        return peer;
    }

    // Waits until the composed screen has every expected pixel; "" then, else what differs.
    std::string WaitForScreen(const std::vector<Expected>& expected)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string differs;
        for (;;) {
            Pump();
            Surface s = CaptureScreen();
            differs.clear();
            for (const Expected& e : expected) {
                std::uint32_t got = s.At(e.at.x, e.at.y);
                if (got != e.pixel)
                    differs += "(" + std::to_string(e.at.x) + ", " + std::to_string(e.at.y) + ") is " + Hex(got) +
                               " instead of " + Hex(e.pixel) + "; ";
            }
            if (differs.empty() || std::chrono::steady_clock::now() > deadline)
                return differs;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The task bar's band of the composed screen.
    std::vector<std::uint32_t> TaskBarBand()
    {
        Surface s = CaptureScreen();
        return std::vector<std::uint32_t>(s.pixels.begin(), s.pixels.begin() + 26 * s.width);
    }

    // A window region shapes the window on the screen and where the pen finds it.
    void CheckShapedWindow(HWND w)
    {
        SetWindowRgn(w, CreateRectRgn(0, 0, 70, 160), TRUE);
        UpdateWindow(w);
        Pump();
        Surface s = CaptureScreen();
        EXPECT_EQ(s.At(20, 60), kRed);
        EXPECT_EQ(s.At(69, 199), kRed);
        EXPECT_EQ(s.At(70, 60), kDesktop);
        EXPECT_EQ(s.At(130, 190), kDesktop);
        ASSERT_TRUE(InjectTap(100, 60)); // outside the region: on the desktop
        ASSERT_TRUE(InjectTap(30, 70));
        Pump();
        ASSERT_EQ(g_taps.size(), 1u);
        EXPECT_EQ(g_taps[0].x, 30);
        EXPECT_EQ(g_taps[0].y, 30);
    }

    // The band's columns left of x.
    static std::vector<std::uint32_t> LeftOf(const std::vector<std::uint32_t>& band, int x)
    {
        std::vector<std::uint32_t> out;
        for (size_t row = 0; row < band.size() / 240; ++row)
            out.insert(out.end(), band.begin() + static_cast<std::ptrdiff_t>(row * 240),
                       band.begin() + static_cast<std::ptrdiff_t>(row * 240 + x));
        return out;
    }

    // Pumps until done() holds; false after the wait limit.
    bool WaitFor(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            Pump();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    bool WaitForBand(const std::vector<std::uint32_t>& band)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            Pump();
            if (TaskBarBand() == band)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

// A: the test's window; B and C: peers, each started in front of the ones before.
const RECT kA{0, 40, 140, 200};
const RECT kB{60, 80, 200, 260};
const RECT kC{120, 140, 240, 300};
const POINT kOnlyA{20, 60};
const POINT kAandB{100, 120};
const POINT kBandC{160, 220};
const POINT kAll{130, 150};
const POINT kOnlyC{220, 290};

TEST_F(DeviceScreenTest, WindowsOfTwoAndThreeProcessesAreComposedInTheDevicesOrder)
{
    MakeColour(u"A", kA, kRed);
    ASSERT_TRUE(ScreenServiceConnected());
    auto b = StartPeer("B", kB, kGreen);
    EXPECT_EQ(WaitForScreen({{kOnlyA, kRed}, {kAandB, kGreen}, {kAll, kGreen}, {kOnlyC, kDesktop}}), "");

    auto c = StartPeer("C", kC, kBlue);
    EXPECT_EQ(WaitForScreen({{kOnlyA, kRed}, {kAandB, kGreen}, {kBandC, kBlue}, {kAll, kBlue}, {kOnlyC, kBlue}}), "");

    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/device-screen-three-processes.png"));
    // A tap brings the test's window, and only it, to the front.
    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    EXPECT_EQ(WaitForScreen({{kAandB, kRed}, {kAll, kRed}, {kBandC, kBlue}}), "");
}

TEST_F(DeviceScreenTest, APenDownGoesToTheProcessWhoseWindowIsUnderIt)
{
    MakeColour(u"A", kA, kRed);
    auto b = StartPeer("B", kB, kGreen);
    auto c = StartPeer("C", kC, kBlue);
    ASSERT_EQ(WaitForScreen({{kBandC, kBlue}}), "");

    ASSERT_TRUE(InjectTap(kBandC.x, kBandC.y)); // C's window is in front of B's there
    EXPECT_EQ(c->ReadLine(), "tap 40 80");
    ASSERT_TRUE(InjectTap(kAandB.x, kAandB.y));
    EXPECT_EQ(b->ReadLine(), "tap 40 40");
    Pump();
    EXPECT_TRUE(g_taps.empty());

    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    Pump();
    ASSERT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(g_taps[0].x, 20);
    EXPECT_EQ(g_taps[0].y, 20);
    // Neither peer heard of the taps that were not theirs.
    EXPECT_EQ(b->ReadLine(std::chrono::milliseconds(200)), "");
    EXPECT_EQ(c->ReadLine(std::chrono::milliseconds(200)), "");
}

TEST_F(DeviceScreenTest, AKilledProcessesWindowIsGoneFromTheNextFrame)
{
    MakeColour(u"A", kA, kRed);
    auto b = StartPeer("B", kB, kGreen);
    auto c = StartPeer("C", kC, kBlue);
    ASSERT_EQ(WaitForScreen({{kBandC, kBlue}, {kOnlyC, kBlue}}), "");
    c->Kill();
    Surface next = CaptureScreen();
    EXPECT_EQ(next.At(kOnlyC.x, kOnlyC.y), kDesktop);
    EXPECT_EQ(next.At(kBandC.x, kBandC.y), kGreen);
    EXPECT_EQ(next.At(kAll.x, kAll.y), kGreen);
    // The pen there now reaches B.
    ASSERT_TRUE(InjectTap(kBandC.x, kBandC.y));
    EXPECT_EQ(b->ReadLine(), "tap 100 140");
}

TEST_F(DeviceScreenTest, TheTaskBarShowsTheTitleOfTheProgramInFrontAndSendsItsOkButton)
{
    HWND alpha = MakeColour(u"Alpha", kA, kRed);
    Pump();
    std::vector<std::uint32_t> alphaBand = TaskBarBand();
    // The same title in another process gives the same band; another title another band.
    HWND beta = MakeColour(u"Beta", kC, kBlue);
    Pump();
    std::vector<std::uint32_t> betaBand = TaskBarBand();
    ASSERT_NE(alphaBand, betaBand);
    DestroyWindow(beta);
    SetActiveWindow(alpha);
    ASSERT_TRUE(WaitForBand(alphaBand));

    auto peer = StartPeer("Beta", kB, kGreen, {"ok"});
    ASSERT_EQ(WaitForScreen({{kAandB, kGreen}}), "");
    std::vector<std::uint32_t> withOk = TaskBarBand();
    EXPECT_NE(withOk, alphaBand);
    // The peer's band shows its title, "Beta", and an OK button the local bar never had.
    EXPECT_NE(withOk, betaBand);
    EXPECT_EQ(LeftOf(withOk, 190), LeftOf(betaBand, 190));
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/device-screen-peer-in-front.png"));
    ASSERT_TRUE(InjectTap(225, 13));
    EXPECT_EQ(peer->ReadLine(), "ok");

    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    EXPECT_TRUE(WaitForBand(alphaBand)) << "the bar did not show the test's title again";
}

TEST_F(DeviceScreenTest, TheTaskBarHoldsAChildWindowOfAnotherProcess)
{
    MakeColour(u"Alpha", kA, kRed);
    auto peer = StartPeer("Beta", kB, kGreen, {"barchild", "100", "3", "140", "23", Hex(kOrange)});
    ASSERT_EQ(WaitForScreen({{POINT{120, 13}, kOrange}}), "");
    // The test's program in front: its bar, with the peer's child on it.
    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    ASSERT_EQ(WaitForScreen({{kAandB, kRed}, {POINT{120, 13}, kOrange}}), "");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/device-screen-bar-child.png"));
    Pump();
    g_taps.clear();
    ASSERT_TRUE(InjectTap(120, 13));
    EXPECT_EQ(peer->ReadLine(), "tap 20 10");
    Pump();
    EXPECT_TRUE(g_taps.empty());
}

TEST_F(DeviceScreenTest, AWindowOfOneProcessSitsInsideAnotherProcesssWindow)
{
    HWND a = MakeColour(u"A", kA, kRed);
    std::string host = std::to_string(reinterpret_cast<UINT_PTR>(a));
    // The peer's window inside A at (20, 20)-(160, 60) of it, wider than A, and its own
    // window beside A.
    auto peer =
        StartPeer("B", RECT{150, 40, 240, 100}, kGreen, {"childof", host, "20", "20", "160", "60", Hex(kOrange)});
    EXPECT_EQ(WaitForScreen({{POINT{40, 80}, kOrange}, {POINT{19, 80}, kRed}, {POINT{40, 100}, kRed},
                             {POINT{139, 80}, kOrange}, {POINT{145, 80}, kDesktop}, {POINT{200, 60}, kGreen}}),
              "");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/device-screen-guest-window.png"));

    // It moves with its host, and shows only inside it.
    SetWindowPos(a, nullptr, -30, 40, 140, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(WaitForScreen({{POINT{10, 80}, kOrange}, {POINT{109, 80}, kOrange}, {POINT{120, 80}, kDesktop}}), "");

    // The pen on it reaches the peer in the child's own co-ordinates, and activates nothing.
    ASSERT_TRUE(InjectTap(15, 85));
    EXPECT_EQ(peer->ReadLine(), "tap 25 25");
    Pump();
    EXPECT_TRUE(g_taps.empty());
    // The host's process in front keeps the guest on top of its window.
    ASSERT_TRUE(InjectTap(60, 150));
    Pump();
    EXPECT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(WaitForScreen({{POINT{10, 80}, kOrange}}), "");
}

// The same with the screen the process composes itself when it can reach no service.
class OwnScreenTest : public DeviceScreenTest {
protected:
    void SetUp() override
    {
        UseOwnScreenForTesting(true);
        DeviceScreenTest::SetUp();
    }
    void TearDown() override
    {
        DeviceScreenTest::TearDown();
        UseOwnScreenForTesting(false);
    }
};

TEST_F(DeviceScreenTest, AWindowRegionShapesTheWindowOnTheDevicesScreen)
{
    HWND w = MakeColour(u"A", kA, kRed);
    ASSERT_TRUE(ScreenServiceConnected());
    CheckShapedWindow(w);
}

TEST_F(OwnScreenTest, AWindowRegionShapesTheWindowOnTheProcesssOwnScreen)
{
    HWND w = MakeColour(u"A", kA, kRed);
    ASSERT_FALSE(ScreenServiceConnected());
    CheckShapedWindow(w);
    EXPECT_EQ(WaitForScreen({{kOnlyA, kRed}}), "");
}

// A raw connection to the service, as a program that does not use the platform would have.
class RawClient {
public:
    RawClient() : fd_(ConnectScreenSocket(ScreenServiceSocketPath())) {}
    ~RawClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Connected() const { return fd_ >= 0; }
    bool Send(const ScreenMessage& m, int passFd = -1)
    {
        return WriteWhole(fd_, ScreenFrame(EncodeScreenMessage(m)), passFd);
    }
    bool SendBytes(const std::vector<std::uint8_t>& bytes) { return WriteWhole(fd_, bytes); }
    bool Hello()
    {
        ScreenMessage m;
        m.kind = ScreenKind::Hello;
        m.width = 240;
        m.height = 320;
        return Send(m);
    }
    // True once the service has closed the connection; what it sent is left unread.
    bool ClosedByService()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLRDHUP, 0};
            if (::poll(&p, 1, 100) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
                return true;
        }
        return false;
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

TEST_F(DeviceScreenTest, ClientsThatBreakTheProtocolAreLetGoAndTheScreenGoesOn)
{
    HWND a = MakeColour(u"A", kA, kRed);
    ASSERT_TRUE(ScreenServiceConnected());
    ASSERT_EQ(WaitForScreen({{kOnlyA, kRed}}), "");

    struct Case {
        const char* name;
        std::function<void(RawClient&)> act;
    };
    const std::vector<Case> cases = {
        {"a frame longer than the limit", [](RawClient& r) { r.SendBytes({0xFF, 0xFF, 0xFF, 0x7F, 1}); }},
        {"a body that is no message", [](RawClient& r) { r.SendBytes({3, 0, 0, 0, 0xEE, 1, 2}); }},
        {"a request before Hello",
         [](RawClient& r) {
             ScreenMessage m;
             m.kind = ScreenKind::Capture;
             r.Send(m);
         }},
        {"a surface without its memory file",
         [](RawClient& r) {
             r.Hello();
             ScreenMessage m;
             m.kind = ScreenKind::Surface;
             m.window = 7;
             m.width = m.height = 10;
             r.Send(m);
         }},
        {"a surface in an unsealed memory file, which could shrink under the service",
         [](RawClient& r) {
             r.Hello();
             int fd = ::memfd_create("unsealed", MFD_CLOEXEC);
             ASSERT_EQ(::ftruncate(fd, 400), 0);
             ScreenMessage m;
             m.kind = ScreenKind::Surface;
             m.window = 7;
             m.width = m.height = 10;
             r.Send(m, fd);
             ::close(fd);
         }},
        {"a surface in a file smaller than its pixels",
         [](RawClient& r) {
             r.Hello();
             int fd = MakeSealedMemoryFile(16);
             ScreenMessage m;
             m.kind = ScreenKind::Surface;
             m.window = 7;
             m.width = m.height = 10;
             r.Send(m, fd);
             ::close(fd);
         }},
        {"an update that claims another process's window",
         [a](RawClient& r) {
             r.Hello();
             ScreenMessage m;
             m.kind = ScreenKind::Update;
             m.update.width = 240;
             m.update.height = 320;
             ScreenWindowState w;
             w.id = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(a));
             w.rect = RECT{0, 0, 240, 320};
             w.flags = kScreenVisible;
             m.update.windows.push_back(w);
             r.Send(m);
         }},
        {"captures asked for and never read",
         [](RawClient& r) {
             r.Hello();
             ScreenMessage m;
             m.kind = ScreenKind::Capture;
              for (int i = 0; i < 40; ++i)
                 r.Send(m);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient raw;
        ASSERT_TRUE(raw.Connected());
        c.act(raw);
        if (std::string(c.name) == "captures asked for and never read") {
            // While it does not read, the screen still answers the others; by the last of
            // these the service has taken its requests in.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(CaptureScreen().At(kOnlyA.x, kOnlyA.y), kRed);
        }
        EXPECT_TRUE(raw.ClosedByService());
        EXPECT_EQ(WaitForScreen({{kOnlyA, kRed}, {kAandB, kRed}}), "");
        ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
        Pump();
        EXPECT_EQ(g_taps.size(), 1u);
        g_taps.clear();
        EXPECT_TRUE(ScreenServiceConnected());
    }
}

TEST_F(DeviceScreenTest, AProgramThatStopsTakingMessagesHoldsUpNobodyElse)
{
    MakeColour(u"A", kA, kRed);
    auto stalled = StartPeer("B", kB, kGreen, {"stall"});
    ASSERT_EQ(WaitForScreen({{kAandB, kGreen}}), "");
    // Pen events for it pile up in its queue; the service and this process go on.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(InjectTap(kAandB.x, kAandB.y + i));
    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    Pump();
    EXPECT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(WaitForScreen({{kAandB, kRed}}), "");
}

// The messages of one kind heard so far, as (window, state, other window).
std::vector<std::tuple<HWND, UINT, LPARAM>> Activations()
{
    std::vector<std::tuple<HWND, UINT, LPARAM>> out;
    for (const Heard& h : HeardSoFar())
        if (h.message == WM_ACTIVATE)
            out.emplace_back(h.hwnd, LOWORD(h.wParam), h.lParam);
    return out;
}

TEST_F(DeviceScreenTest, TheActivationOfEveryProcessFollowsTheDevicesFront)
{
    HWND a = MakeColour(u"A", kA, kRed);
    ASSERT_EQ(GetActiveWindow(), a);
    ASSERT_EQ(GetFocus(), a);
    ForgetHeard();

    // A program that starts takes the front: this one's window is told it lost it to the
    // peer's, and loses the focus, as to a window of its own.
    auto b = StartPeer("B", kB, kGreen, {"watch"});
    HWND bw = FindWindowW(u"ScreenPeer", u"B");
    ASSERT_NE(bw, nullptr);
    ASSERT_TRUE(WaitFor([] { return GetActiveWindow() == nullptr && HeardSoFar().size() >= 2; }))
        << "the window stayed active";
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), bw);
    std::vector<Heard> heard = HeardSoFar();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_ACTIVATE));
    EXPECT_EQ(LOWORD(heard[0].wParam), WA_INACTIVE);
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(bw));
    EXPECT_EQ(heard[1].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(heard[1].hwnd, a);

    // A tap on this program's window brings it back; the peer hears that it lost the front
    // to this window.
    ForgetHeard();
    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(LineStartingWith(*b, "activate"), "activate 0 " + Decimal(a));
    EXPECT_EQ(LineStartingWith(*b, "killfocus"), "killfocus");
    EXPECT_EQ(GetForegroundWindow(), a);

    // A tap on the peer's window gives it the front again.
    ASSERT_TRUE(InjectTap(180, 240));
    EXPECT_EQ(LineStartingWith(*b, "activate"), "activate 1 0");
    ASSERT_TRUE(WaitFor([] {
        return GetActiveWindow() == nullptr && !Activations().empty() &&
               std::get<1>(Activations().back()) == static_cast<UINT>(WA_INACTIVE);
    }));
    EXPECT_EQ(Activations().back(), std::make_tuple(a, static_cast<UINT>(WA_INACTIVE), reinterpret_cast<LPARAM>(bw)));

    // The program in front killed, the front comes back to this one's window, with the
    // focus, as when a window of its own that was active goes.
    ForgetHeard();
    b->Kill();
    ASSERT_TRUE(WaitFor([a] { return GetActiveWindow() == a; })) << "the front did not come back";
    EXPECT_TRUE(WaitFor([a] { return GetFocus() == a; }));
    EXPECT_EQ(GetForegroundWindow(), a);
    ASSERT_FALSE(Activations().empty());
    EXPECT_EQ(std::get<0>(Activations()[0]), a);
    EXPECT_EQ(std::get<1>(Activations()[0]), static_cast<UINT>(WA_ACTIVE));
    EXPECT_EQ(std::get<2>(Activations()[0]), reinterpret_cast<LPARAM>(bw));
}

TEST_F(DeviceScreenTest, TheFrontGoesToTheNextProgramWhenTheOneInFrontHidesItsWindow)
{
    HWND a = MakeColour(u"A", kA, kRed);
    auto b = StartPeer("B", kB, kGreen, {"watch"});
    ASSERT_TRUE(WaitFor([] { return GetActiveWindow() == nullptr; }));
    // A window of this program that does not activate, shown in front, takes nothing.
    HWND grabber = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"Colour", u"", WS_POPUP, 200, 280, 30, 30,
                                   nullptr, nullptr, nullptr, nullptr);
    ShowWindow(grabber, SW_SHOWNA);
    Pump();
    ASSERT_TRUE(InjectTap(210, 290));
    Pump();
    EXPECT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(GetActiveWindow(), nullptr);

    // The peer's only window closed: the program behind, this one, gets the front back.
    HWND bw = FindWindowW(u"ScreenPeer", u"B");
    ASSERT_NE(bw, nullptr);
    ForgetHeard();
    PostMessageW(bw, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([a] { return GetActiveWindow() == a; })) << "the front did not come back";
    EXPECT_TRUE(WaitFor([a] { return GetFocus() == a; }));
    EXPECT_EQ(WaitForScreen({{kAandB, kRed}}), "");
}

TEST_F(DeviceScreenTest, AScreenTurnedInOneProcessTurnsEveryProcesssScreen)
{
    MakeColour(u"A", kA, kRed);
    // The peer's window fills the work area, below the task bar.
    auto b = StartPeer("B", RECT{0, 26, 240, 320}, kGreen, {"watch"});
    ASSERT_EQ(WaitForScreen({{POINT{200, 300}, kGreen}}), "");

    ASSERT_TRUE(RotateScreen());
    // The peer's full-screen window is fitted to the turned work area, then hears of the
    // change, with the screen's size already turned, as in the process that turned it.
    EXPECT_EQ(LineStartingWith(*b, "size"), "size 320 214");
    EXPECT_EQ(LineStartingWith(*b, "settingchange"), "settingchange 320 240");
    Surface turned = CaptureScreen();
    EXPECT_EQ(turned.width, 320);
    EXPECT_EQ(turned.height, 240);
    EXPECT_EQ(WaitForScreen({{POINT{300, 200}, kGreen}, {POINT{300, 30}, kGreen}}), "");
    EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), std::string(QX_TEST_DIR) + "/device-screen-turned.png"));

    // Turned back, everything is as it was.
    ASSERT_TRUE(RotateScreen());
    EXPECT_EQ(LineStartingWith(*b, "size"), "size 240 294");
    EXPECT_EQ(LineStartingWith(*b, "settingchange"), "settingchange 240 320");
    EXPECT_EQ(CaptureScreen().width, 240);
    EXPECT_EQ(WaitForScreen({{POINT{200, 300}, kGreen}, {kOnlyA, kGreen}}), "");

    // A client may turn the screen, not give it another size.
    RawClient raw;
    ASSERT_TRUE(raw.Connected());
    ASSERT_TRUE(raw.Hello());
    ScreenMessage huge;
    huge.kind = ScreenKind::Resize;
    huge.width = huge.height = kScreenMaxSide;
    ASSERT_TRUE(raw.Send(huge));
    ASSERT_TRUE(SyncServiceScreen());
    Surface after = CaptureScreen();
    EXPECT_EQ(after.width, 240);
    EXPECT_EQ(after.height, 320);
}

TEST_F(DeviceScreenTest, WhenTheServiceIsKilledEveryProcessComesBackOnANewOne)
{
    MakeColour(u"A", kA, kRed);
    auto b = StartPeer("B", kB, kGreen);
    ASSERT_EQ(WaitForScreen({{kOnlyA, kRed}, {kAandB, kGreen}}), "");
    pid_t first = ScreenServicePid();
    ASSERT_GT(first, 0);

    ASSERT_EQ(::kill(first, SIGKILL), 0);
    // Both processes find a new service and give it their windows as they are.
    pid_t next = 0;
    EXPECT_TRUE(WaitFor([&] {
        next = ScreenServicePid();
        return next > 0 && next != first && ScreenServiceConnected();
    })) << "no new service took this process";
    EXPECT_EQ(WaitForScreen({{kOnlyA, kRed}, {kAandB, kGreen}, {kOnlyC, kDesktop}}), "");
    // The pen reaches both again through it.
    ASSERT_TRUE(InjectTap(180, 240));
    EXPECT_EQ(b->ReadLine(), "tap 120 160");
    ASSERT_TRUE(InjectTap(kOnlyA.x, kOnlyA.y));
    Pump();
    EXPECT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(WaitForScreen({{kAandB, kRed}}), "");
}

} // namespace
