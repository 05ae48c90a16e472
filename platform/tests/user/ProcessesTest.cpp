// Windows of other processes: found by title, sent WM_COPYDATA and other messages with the
// answer returned, posted to; peers of another user and malformed requests refused.

#include "ProcessPeer.h"
#include "UserTestSupport.h"

#include "platform/kernel/LastError.h"
#include "platform/user/BusCodec.h"
#include "platform/user/BusFolder.h"
#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Processes : public WindowTest {
protected:
    void TearDown() override
    {
        SetDeviceBusAcceptedUserForTesting(static_cast<std::uint32_t>(::geteuid()));
        WindowTest::TearDown();
    }

    // What the peer typed: it answers its WM_CHAR with a post of the character to this
    // window; waited for, bounded by a watchdog that ends the wait after a while should it
    // never come (0 then).
    static WPARAM TypedByPeer(HWND mine)
    {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
        DWORD self = GetCurrentThreadId();
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(m);
            if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
                PostThreadMessageW(self, WM_QUIT, 0, 0);
        });
        MSG msg;
        WPARAM typed = 0;
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            if (msg.hwnd == mine && msg.message == WM_USER + 8) {
                typed = msg.wParam;
                break;
            }
            DispatchMessageW(&msg);
        }
        {
            std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        done.notify_all();
        watchdog.join();
        return typed;
    }

    // The text of the WM_COPYDATA messages the test's window received.
    std::vector<std::u16string> copies;
    std::vector<HWND> copySenders;

    void RecordCopies()
    {
        MessageLog::Get().handler = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
            if (msg != WM_COPYDATA)
                return false;
            auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
            const auto* p = static_cast<const char16_t*>(cds->lpData);
            std::u16string text;
            for (DWORD i = 0; i < cds->cbData / 2 && p[i] != 0; ++i)
                text.push_back(p[i]);
            copies.push_back(text);
            copySenders.push_back(reinterpret_cast<HWND>(wp));
            *r = 1;
            return true;
        };
    }
};

TEST_F(Processes, CopyDataAndPostsTravelBothWays)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    RecordCopies();
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(IsWindow(theirs)); // a window of the other process
    EXPECT_EQ(FindWindowW(u"PeerClass", nullptr), theirs);
    DWORD pid = 0;
    GetWindowThreadProcessId(theirs, &pid);
    EXPECT_NE(pid, static_cast<DWORD>(::getpid()));
    WCHAR title[32];
    EXPECT_EQ(GetWindowTextW(theirs, title, 32), 8);

    std::u16string text = u"Привет";
    COPYDATASTRUCT cds{1, static_cast<DWORD>((text.size() + 1) * 2), const_cast<char16_t*>(text.c_str())};
    // The peer posts to this window and sends WM_COPYDATA back before it answers; this
    // thread handles that send while it waits.
    EXPECT_EQ(SendMessageW(theirs, WM_COPYDATA, reinterpret_cast<WPARAM>(mine), reinterpret_cast<LPARAM>(&cds)), 106);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], u"тевирП");
    EXPECT_EQ(copySenders[0], theirs);
    MessageLog::Get().Clear();
    Pump();
    bool posted = false;
    for (const LoggedMessage& m : MessageLog::Get().Entries())
        if (m.hwnd == mine && m.message == WM_USER + 5 && m.wParam == 6 && m.lParam == 1)
            posted = true;
    EXPECT_TRUE(posted);
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 6, 21, 0), 42);
    // A message whose parameter would be a pointer does not cross.
    EXPECT_EQ(SendMessageW(theirs, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
    EXPECT_EQ(GetWindowTextW(theirs, title, 32), 8);

    EXPECT_TRUE(PostMessageW(theirs, WM_CLOSE, 0, 0));
    EXPECT_EQ(peer.Wait(), 0);
    EXPECT_EQ(FindWindowW(nullptr, u"PeerSide"), nullptr);
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 6, 1, 0), 0);
    EXPECT_FALSE(PostMessageW(theirs, WM_USER + 6, 1, 0));
}

TEST_F(Processes, BroadcastsAndForegroundReachTheOtherProcess)
{
    MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(SetForegroundWindow(theirs));
    EXPECT_TRUE(PostMessageW(HWND_BROADCAST, WM_CLOSE, 0, 0)); // closes every top-level window
    EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(Processes, KeyStrokesGoToTheForegroundProcess)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    // The peer activated its window last.
    EXPECT_EQ(GetForegroundWindow(), theirs);
    WCHAR cls[100];
    ASSERT_GT(GetClassNameW(theirs, cls, 100), 0);
    EXPECT_EQ(std::u16string(cls), u"PeerClass");
    keybd_event('Q', 0, 0, 0);
    keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
    const WPARAM typed = TypedByPeer(mine);
    EXPECT_EQ(typed, static_cast<WPARAM>(u'q'));
    EXPECT_TRUE(SetForegroundWindow(mine));
    EXPECT_EQ(GetForegroundWindow(), mine);
    PostMessageW(theirs, WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(Processes, SendInputKeysAndCharactersGoToTheForegroundProcess)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    HWND theirs = FindWindowW(nullptr, u"PeerSide");
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(GetForegroundWindow(), theirs);
    auto key = [](WORD vk, WORD ch, DWORD flags) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = ch;
        in.ki.dwFlags = flags;
        return in;
    };
    const INPUT strokes[] = {key('Q', 0, 0), key('Q', 0, KEYEVENTF_KEYUP)};
    EXPECT_EQ(SendInput(2, strokes, sizeof(INPUT)), 2u);
    EXPECT_EQ(TypedByPeer(mine), static_cast<WPARAM>(u'q'));
    // A character of its own, beyond the keys: its up event types nothing; a mouse input
    // ends what is sent.
    INPUT character[] = {key(0, u'\u0436', KEYEVENTF_UNICODE), key(0, u'\u0436', KEYEVENTF_UNICODE | KEYEVENTF_KEYUP),
                         INPUT{}, key(0, u'x', KEYEVENTF_UNICODE)};
    character[2].type = INPUT_MOUSE;
    EXPECT_EQ(SendInput(4, character, sizeof(INPUT)), 2u);
    EXPECT_EQ(TypedByPeer(mine), static_cast<WPARAM>(u'\u0436'));
    SetLastError(0);
    EXPECT_EQ(SendInput(2, strokes, sizeof(INPUT) - 4), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SendInput(1, nullptr, sizeof(INPUT)), 0u);
    PostMessageW(theirs, WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(Processes, HandlesAreUniqueAcrossTheDevice)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    std::vector<HWND> all;
    EnumWindows([](HWND h, LPARAM lp) { reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h); return TRUE; },
                reinterpret_cast<LPARAM>(&all));
    // Both processes' task bars and windows, no handle twice.
    std::vector<HWND> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_GE(all.size(), 4u);
    EXPECT_NE(std::find(all.begin(), all.end(), mine), all.end());
    PostMessageW(FindWindowW(nullptr, u"PeerSide"), WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(Processes, PeersOfAnotherUserAreRefused)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    // This process now takes only peers of another user: the peer, which runs as this
    // user, is turned away on both sides.
    SetDeviceBusAcceptedUserForTesting(static_cast<std::uint32_t>(::geteuid()) + 1);
    {
        ProcessPeer poster({"post"});
        EXPECT_EQ(poster.ReadLine(), "refused");
        EXPECT_EQ(poster.Wait(), 0);
    }
    Pump();
    EXPECT_TRUE(MessageLog::Get().Of(mine, {WM_USER + 7}).empty());
    ProcessPeer peer;
    ASSERT_EQ(peer.ReadLine(), "ready");
    EXPECT_EQ(FindWindowW(nullptr, u"PeerSide"), nullptr);
    SetDeviceBusAcceptedUserForTesting(static_cast<std::uint32_t>(::geteuid()));
    {
        ProcessPeer poster({"post"});
        EXPECT_EQ(poster.ReadLine(), "delivered");
        EXPECT_EQ(poster.Wait(), 0);
    }
    Pump();
    EXPECT_EQ(MessageLog::Get().Of(mine, {WM_USER + 7}).size(), 1u);
    PostMessageW(FindWindowW(nullptr, u"PeerSide"), WM_CLOSE, 0, 0);
    EXPECT_EQ(peer.Wait(), 0);
}

// A socket in the bus folder that refuses connections: it is removed as stale when its
// process has ended, and left alone while its process runs (it may be stopping its bus,
// and the socket is its own to remove).
TEST_F(Processes, ARefusedSocketIsRemovedOnlyWhenItsProcessHasEnded)
{
    MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    struct Case {
        const char* what;
        std::uint32_t pid;
        bool kept;
    };
    const Case cases[] = {
        {"running process", 1, true}, // the first process of the system runs as long as it does
        {"ended process", static_cast<std::uint32_t>(ended), false},
    };
    for (const Case& c : cases) {
        std::string path = BusSocketPath(DeviceBusFolder(), c.pid);
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << c.what;
        ::close(fd); // bound, never listening: every connect is refused
        EXPECT_EQ(FindWindowW(nullptr, u"Nobody"), nullptr) << c.what;
        EXPECT_EQ(::access(path.c_str(), F_OK) == 0, c.kept) << c.what;
        ::unlink(path.c_str());
    }
}

// Talks to this process's own bus socket with raw bytes.
class RawClient {
public:
    RawClient()
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::string path = BusSocketPath(DeviceBusFolder(), static_cast<std::uint32_t>(::getpid()));
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tv{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawClient() { ::close(fd_); }
    bool connected() const { return connected_; }
    void Write(const std::vector<std::uint8_t>& bytes) { ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
    void CloseWriting() { ::shutdown(fd_, SHUT_WR); }
    // Everything the server sends until it closes.
    std::vector<std::uint8_t> ReadAll()
    {
        std::vector<std::uint8_t> out;
        std::uint8_t buf[4096];
        for (ssize_t n; (n = ::recv(fd_, buf, sizeof buf, 0)) > 0;)
            out.insert(out.end(), buf, buf + n);
        return out;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

std::vector<std::uint8_t> Le32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

TEST_F(Processes, MalformedRequestsAreDroppedWithoutHarm)
{
    HWND mine = MakeTop(u"TestSide", RECT{0, 26, 240, 320});
    BusRequest settext;
    settext.kind = BusKind::Send;
    settext.window = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(mine));
    settext.message = WM_SETTEXT;
    settext.lParam = 0x4141414141414141ull;
    std::vector<std::uint8_t> send = EncodeRequest(settext);
    BusRequest copy = settext;
    copy.message = WM_COPYDATA;
    copy.hasData = true;
    copy.data = {1, 2, 3, 4};
    std::vector<std::uint8_t> liar = EncodeRequest(copy);
    liar[liar.size() - 8] = 0xFF; // claims more bytes than it carries

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool answered;
    };
    std::vector<Case> cases = {
        {"oversized frame", Le32(0xFFFFFFFFu), false},
        {"empty frame", Le32(0), false},
        {"unknown kind", Frame({0x7F, 0, 0, 0}), false},
        {"truncated send", Frame(std::vector<std::uint8_t>(send.begin(), send.begin() + 9)), false},
        {"copy data longer than carried", Frame(liar), false},
        {"trailing bytes", [&] { auto b = send; b.push_back(0); return Frame(b); }(), false},
        {"pointer message", Frame(send), true},
    };
    for (const Case& c : cases) {
        RawClient client;
        ASSERT_TRUE(client.connected());
        client.Write(c.bytes);
        client.CloseWriting();
        std::vector<std::uint8_t> answer = client.ReadAll();
        if (!c.answered) {
            EXPECT_TRUE(answer.empty()) << c.what;
            continue;
        }
        BusReply reply;
        ASSERT_GT(answer.size(), 4u) << c.what;
        ASSERT_TRUE(DecodeReply(BusKind::Send, answer.data() + 4, answer.size() - 4, &reply)) << c.what;
        EXPECT_FALSE(reply.ok) << c.what;
    }
    WCHAR title[32];
    GetWindowTextW(mine, title, 32);
    EXPECT_EQ(std::u16string(title), u"TestSide");
    // The bus still answers a sound request.
    BusRequest find;
    find.kind = BusKind::Find;
    find.hasTitle = true;
    find.title = u"testside";
    RawClient client;
    client.Write(Frame(EncodeRequest(find)));
    std::vector<std::uint8_t> answer = client.ReadAll();
    BusReply reply;
    ASSERT_GT(answer.size(), 4u);
    ASSERT_TRUE(DecodeReply(BusKind::Find, answer.data() + 4, answer.size() - 4, &reply));
    ASSERT_EQ(reply.windows.size(), 1u);
    EXPECT_EQ(reply.windows[0].id, static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(mine)));
}

TEST(BusCodec, RequestsAndRepliesRoundTrip)
{
    BusRequest r;
    r.kind = BusKind::Send;
    r.window = 0x10042;
    r.message = WM_COPYDATA;
    r.wParam = 7;
    r.hasData = true;
    r.dataTag = 1;
    r.data = {0x41, 0, 0, 0};
    std::vector<std::uint8_t> bytes = EncodeRequest(r);
    BusRequest back;
    ASSERT_TRUE(DecodeRequest(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.window, r.window);
    EXPECT_EQ(back.data, r.data);
    EXPECT_EQ(back.dataTag, 1u);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeRequest(bytes.data(), cut, &back)) << cut;

    BusReply reply;
    reply.ok = true;
    reply.windows.push_back(BusWindowInfo{0x10001, 5, 6, WS_VISIBLE, u"Class", u"Заголовок"});
    std::vector<std::uint8_t> rb = EncodeReply(BusKind::Find, reply);
    BusReply rback;
    ASSERT_TRUE(DecodeReply(BusKind::Find, rb.data(), rb.size(), &rback));
    ASSERT_EQ(rback.windows.size(), 1u);
    EXPECT_EQ(rback.windows[0].title, u"Заголовок");
    rb[4] = 0xFF; // a window count beyond the limit
    EXPECT_FALSE(DecodeReply(BusKind::Find, rb.data(), rb.size(), &rback));
}

} // namespace
