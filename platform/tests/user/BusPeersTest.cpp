// Peers that misbehave or cannot answer: a stopped process, a flood of idle connections,
// a request that comes one byte at a time, slow senders at the end of a process. None of
// them may stall, end or cut off another program of the device.

#include "ProcessPeer.h"
#include "UserTestSupport.h"

#include "platform/user/BusCodec.h"
#include "platform/user/BusFolder.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// How long a call may take before the test counts it as hanging: far beyond the bus's
// own limits, far below what a hanging call would take.
constexpr auto kHang = 5s;

class BusPeers : public WindowTest {
protected:
    void TearDown() override
    {
        for (int fd : sockets_)
            ::close(fd);
        WindowTest::TearDown();
    }

    // A connection to a process's bus socket; -1 when it is not taken now.
    int Connect(pid_t pid, bool keep = true)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = BusSocketPath(DeviceBusFolder(), static_cast<std::uint32_t>(pid));
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return -1;
        }
        if (keep)
            sockets_.push_back(fd);
        return fd;
    }

    void CloseAll()
    {
        for (int fd : sockets_)
            ::close(fd);
        sockets_.clear();
    }

    static std::string ProcStatus(pid_t pid, const std::string& key)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key + ":", 0) == 0)
                return line.substr(key.size() + 1);
        return {};
    }
    static int Threads(pid_t pid) { return std::atoi(ProcStatus(pid, "Threads").c_str()); }
    static bool Stopped(pid_t pid) { return ProcStatus(pid, "State").find('T') != std::string::npos; }

    // Looks for a window on another thread; null when it was not answered within kHang.
    static std::future<HWND> FindAsync(const char16_t* title)
    {
        return std::async(std::launch::async, [title] { return FindWindowW(nullptr, title); });
    }

    // Finds a window, trying again until kHang has passed.
    static HWND FindSoon(const char16_t* title)
    {
        const auto until = std::chrono::steady_clock::now() + kHang;
        HWND w = nullptr;
        while ((w = FindWindowW(nullptr, title)) == nullptr && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
        return w;
    }

    std::vector<int> sockets_;
};

TEST_F(BusPeers, AStoppedProcessHoldsUpNoLookUp)
{
    MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    ProcessPeer stopped({"titled", "Stopped"});
    ASSERT_EQ(stopped.ReadLine(), "ready");
    ProcessPeer running({"titled", "Running"});
    ASSERT_EQ(running.ReadLine(), "ready");
    HWND stoppedWindow = FindSoon(u"Stopped");
    ASSERT_NE(stoppedWindow, nullptr);

    ASSERT_EQ(::kill(stopped.Pid(), SIGSTOP), 0);
    for (const auto until = std::chrono::steady_clock::now() + kHang;
         !Stopped(stopped.Pid()) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(Stopped(stopped.Pid()));
    // Its queue of connections full, as callers that gave up on it leave it.
    int queued = 0;
    for (int i = 0; i < 1000 && Connect(stopped.Pid()) >= 0; ++i)
        ++queued;
    EXPECT_GT(queued, 0);

    // The running process may miss one look-up's time on a loaded machine, so it is
    // looked for until kHang; a look-up that waited for the stopped one would never end.
    std::future<HWND> found = std::async(std::launch::async, [] { return FindSoon(u"Running"); });
    std::future<HWND> missing = FindAsync(u"Stopped");
    const bool answered = found.wait_for(2 * kHang) == std::future_status::ready &&
                          missing.wait_for(kHang) == std::future_status::ready;
    if (!answered) {
        ::kill(stopped.Pid(), SIGCONT); // lets the hanging look-ups end
        CloseAll();
    }
    ASSERT_TRUE(answered) << "a look-up waited for the stopped process";
    EXPECT_NE(found.get(), nullptr);
    EXPECT_EQ(missing.get(), nullptr);
    auto sent = std::async(std::launch::async, [&] { return SendMessageW(stoppedWindow, WM_USER + 6, 21, 0); });
    ASSERT_EQ(sent.wait_for(kHang), std::future_status::ready) << "a send waited for the stopped process";
    EXPECT_EQ(sent.get(), 0);

    // Let go, it answers again.
    ::kill(stopped.Pid(), SIGCONT);
    CloseAll();
    EXPECT_EQ(FindSoon(u"Stopped"), stoppedWindow);
    EXPECT_EQ(SendMessageW(stoppedWindow, WM_USER + 6, 21, 0), 42);
    PostMessageW(stoppedWindow, WM_CLOSE, 0, 0);
    PostMessageW(FindSoon(u"Running"), WM_CLOSE, 0, 0);
    EXPECT_EQ(stopped.WaitFor(10000), 0);
    EXPECT_EQ(running.WaitFor(10000), 0);
}

TEST_F(BusPeers, AFloodOfIdleConnectionsCostsThePeerNoThreadsAndEndsNothing)
{
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    ASSERT_NE(FindSoon(u"PeerSide"), nullptr);
    const int threadsBefore = Threads(peer.Pid());
    int connected = 0;
    for (int i = 0; i < 600; ++i)
        if (Connect(peer.Pid()) >= 0)
            ++connected;
    // The peer's acceptor empties its queue of connections in its own time, which on a
    // loaded machine may come after the burst: connecting goes on until the peer has
    // taken as many as it gathers and queues (64 and 65).
    for (const auto until = std::chrono::steady_clock::now() + kHang;
         connected <= 128 && std::chrono::steady_clock::now() < until;)
        if (Connect(peer.Pid()) >= 0)
            ++connected;
        else
            std::this_thread::sleep_for(10ms);
    EXPECT_GT(connected, 128); // as far as the peer takes them
    std::this_thread::sleep_for(300ms);
    // A bounded pool serves the bus, however many connections there are.
    EXPECT_LE(Threads(peer.Pid()), threadsBefore + 8);
    EXPECT_EQ(peer.WaitFor(0), -2) << "the flood ended the peer";

    CloseAll();
    HWND theirs = FindSoon(u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 6, 4, 0), 8);
    PostMessageW(theirs, WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.WaitFor(10000), 0);
}

TEST_F(BusPeers, ARequestThatComesOneByteAtATimeIsDropped)
{
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    BusRequest find;
    find.kind = BusKind::Find;
    find.hasTitle = true;
    find.title = std::u16string(200, u'x');
    const std::vector<std::uint8_t> frame = Frame(EncodeRequest(find));
    const int fd = Connect(peer.Pid());
    ASSERT_GE(fd, 0);
    // One byte every 100 ms would take 40 s for the whole frame.
    bool dropped = false;
    const auto until = std::chrono::steady_clock::now() + kHang;
    for (std::size_t i = 0; i < frame.size() && !dropped && std::chrono::steady_clock::now() < until; ++i) {
        std::uint8_t byte = 0;
        dropped = ::send(fd, &frame[i], 1, MSG_NOSIGNAL) != 1 || ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(dropped) << "the peer kept waiting for the rest of the frame";
    PostMessageW(FindSoon(u"PeerSide"), WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.WaitFor(10000), 0);
}

TEST_F(BusPeers, SlowSendersDoNotHoldUpTheEndOfAProcess)
{
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindSoon(u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    for (int i = 0; i < 10; ++i) {
        const int fd = Connect(peer.Pid());
        ASSERT_GE(fd, 0);
        const std::uint8_t start[2] = {0x20, 0};
        ASSERT_EQ(::send(fd, start, 2, MSG_NOSIGNAL), 2); // the start of a frame, and no more
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(PostMessageW(theirs, WM_CLOSE, 0, 0));
    EXPECT_EQ(peer.WaitFor(static_cast<int>(std::chrono::milliseconds(kHang).count())), 0)
        << "the process waited for its slow peers before ending";
}

} // namespace
