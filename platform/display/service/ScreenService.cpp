// qx-screen: the device's screen service. One runs per device root, started by the first
// process that needs a screen; it leaves the process that started it at once, holds the
// lock file of the bus folder while it serves, listens on the folder's screen socket for
// processes of the same user, composes their windows on the device's screen, shows that
// screen in an X11 window when there is a display, and routes the pen and keys to the
// processes. It tells a process when the device's front leaves it or comes back to it, and
// every process when one turned the screen. It ends when its last client has gone.
//
// Threads: the main thread polls the sockets; the display's thread, when there is one,
// captures the screen and gives its input. Both work on the state under one lock, and
// neither ever waits for a client: every socket is non-blocking, a client's answers wait
// in its own buffer, and a client that lets that buffer grow past its limit, breaks the
// protocol or passes a surface that is not a sealed memory file is disconnected.

#include "platform/display/Display.h"
#include "platform/display/ScreenProtocol.h"
#include "platform/display/ScreenSocket.h"
#include "platform/display/X11Display.h"
#include "platform/display/service/DeviceScreen.h"
#include "platform/user/BusFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxClients = 64;
constexpr size_t kMaxQueuedFds = 8;
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kMaxReadPerRound = 4u << 20; // bytes taken from one client before the others
constexpr auto kFirstClientLimit = std::chrono::seconds(10);

struct Connection {
    int fd = -1;
    bool greeted = false;
    bool dead = false;
    std::vector<std::uint8_t> in;
    std::deque<int> fds; // received with the bytes, for the Surface messages that follow
    std::vector<std::uint8_t> out;
    size_t outDone = 0;
};

class Service {
public:
    std::mutex lock;
    std::unique_ptr<DeviceScreen> screen; // made with the first client's screen size
    std::map<int, Connection> connections;
    int nextId = 1;
    bool everGreeted = false;
    bool wantDisplay = false;
    int wakePipe[2] = {-1, -1};

    // Queues a message for a client and writes what the socket takes now (lock held).
    void Send(int id, const ScreenMessage& m)
    {
        auto it = connections.find(id);
        if (it == connections.end() || it->second.dead)
            return;
        Connection& c = it->second;
        std::vector<std::uint8_t> frame = ScreenFrame(EncodeScreenMessage(m));
        c.out.insert(c.out.end(), frame.begin(), frame.end());
        if (c.out.size() - c.outDone > OutputLimit())
            c.dead = true; // a client that does not read its answers is let go
        else
            WritePending(c);
        // The main thread polls for the rest, or drops the client.
        char one = 1;
        ssize_t n = ::write(wakePipe[1], &one, 1);
        (void)n;
    }

    void WritePending(Connection& c)
    {
        while (c.outDone < c.out.size()) {
            ssize_t n = ::send(c.fd, c.out.data() + c.outDone, c.out.size() - c.outDone, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (n <= 0) {
                c.dead = true;
                return;
            }
            c.outDone += static_cast<size_t>(n);
        }
        if (c.outDone == c.out.size()) {
            c.out.clear();
            c.outDone = 0;
        }
    }

    // Room for three whole screens and some events.
    size_t OutputLimit() const
    {
        size_t screenBytes = screen ? static_cast<size_t>(screen->Width()) * screen->Height() * 4 : 0;
        return 3 * screenBytes + (1u << 20);
    }

    // Answers where an event goes; the target, when another client, gets the event.
    void Route(int from, const DeviceScreen::PenRoute& to, ScreenMessage event)
    {
        ScreenMessage answer;
        answer.kind = ScreenKind::Route;
        answer.route = to.client < 0 ? RouteTarget::Nobody : to.client == from ? RouteTarget::Sender : RouteTarget::Other;
        answer.point = to.point;
        answer.window = to.window;
        Send(from, answer);
        event.point = to.point;
        event.window = to.window;
        if (to.client >= 0 && to.client != from)
            Send(to.client, event);
    }

    // One message of a client (lock held); false when the client broke the protocol.
    bool Handle(int id, Connection& c, const ScreenMessage& m)
    {
        if (!c.greeted) {
            if (m.kind != ScreenKind::Hello)
                return false;
            c.greeted = true;
            if (!screen) {
                screen = std::make_unique<DeviceScreen>(m.width, m.height);
                wantDisplay = DisplayWanted();
            }
            everGreeted = true;
            screen->AddClient(id);
            ScreenMessage answer;
            answer.kind = ScreenKind::Synced;
            Send(id, answer);
            // A client that comes after a rotation takes the screen as it is now.
            if (m.width != screen->Width() || m.height != screen->Height())
                SendSize(id);
            return true;
        }
        ScreenMessage answer;
        switch (m.kind) {
        case ScreenKind::Surface: {
            if (c.fds.empty())
                return false;
            int fd = c.fds.front();
            c.fds.pop_front();
            size_t bytes = static_cast<size_t>(m.width) * m.height * 4;
            const std::uint32_t* pixels = MapSealedMemoryFile(fd, bytes);
            ::close(fd);
            if (pixels == nullptr)
                return false;
            return screen->AttachSurface(id, m.window, std::make_shared<MappedSurface>(pixels, m.width, m.height));
        }
        case ScreenKind::Update:
            if (!screen->Apply(id, m.update))
                return false;
            TellFront(id);
            return true;
        case ScreenKind::Resize:
            // The screen turned in one process: every other one turns its own with it. A
            // screen only turns: another size is not taken.
            if (m.width != screen->Height() || m.height != screen->Width() || m.width == m.height)
                return true;
            screen->SetSize(m.width, m.height);
            for (auto& [other, connection] : connections)
                if (other != id && connection.greeted)
                    SendSize(other);
            if (display)
                display->ScreenResized();
            return true;
        case ScreenKind::Capture: {
            NoticeHangUps(id);
            const Surface& s = screen->Compose();
            answer.kind = ScreenKind::Frame;
            answer.width = s.width;
            answer.height = s.height;
            answer.pixels = s.pixels;
            Send(id, answer);
            return true;
        }
        case ScreenKind::Sync:
            NoticeHangUps(id);
            screen->Compose();
            answer.kind = ScreenKind::Synced;
            Send(id, answer);
            return true;
        case ScreenKind::Pen: {
            CatchUp(id);
            ScreenMessage event = m;
            event.kind = ScreenKind::PenEvent;
            Route(id, screen->RoutePen(m.pen, m.point), event);
            return true;
        }
        case ScreenKind::Key: {
            CatchUp(id);
            ScreenMessage event = m;
            event.kind = ScreenKind::KeyEvent;
            DeviceScreen::PenRoute to;
            to.client = screen->ForegroundClient();
            Route(id, to, event);
            return true;
        }
        case ScreenKind::DisplayShown:
            answer.kind = ScreenKind::Shown;
            answer.shown = DisplayShownLocked();
            Send(id, answer);
            return true;
        default:
            return false;
        }
    }

    // The clients whose activation must follow the device's front hear of it (lock held).
    void TellFront(int from)
    {
        for (const DeviceScreen::FrontChange& change : screen->TakeFrontChanges(from)) {
            ScreenMessage event;
            event.kind = ScreenKind::ActivateEvent;
            event.shown = change.activate;
            event.window = change.other;
            Send(change.client, event);
        }
    }

    void SendSize(int id)
    {
        ScreenMessage event;
        event.kind = ScreenKind::ResizeEvent;
        event.width = screen->Width();
        event.height = screen->Height();
        Send(id, event);
    }

    // Takes in what the other clients sent before this client's request, so that the
    // request sees their windows and capture as they left them: a client that answered
    // another process after an update has that update taken first (lock held).
    void CatchUp(int asking)
    {
        if (catchingUp_)
            return;
        catchingUp_ = true;
        for (auto& [id, c] : connections)
            if (id != asking && !c.dead && c.greeted)
                ReadFrom(id, c);
        catchingUp_ = false;
    }

    // A process that has ended leaves the frame composed for another at once, even when
    // its hang-up is still to be read in this round (lock held). A client found dead
    // already, as catching up finds one whose end of the stream it read, is dropped only
    // at the end of the round, so its windows leave the screen here as well.
    void NoticeHangUps(int asking)
    {
        CatchUp(asking);
        for (auto& [id, c] : connections) {
            if (id == asking)
                continue;
            pollfd p{c.fd, POLLRDHUP, 0};
            if (c.dead || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)) {
                c.dead = true;
                screen->RemoveClient(id);
                TellFront(-1);
            }
        }
    }

    // Takes what a client sent, with any descriptors passed along, and handles each
    // whole frame (lock held).
    void ReadFrom(int id, Connection& c)
    {
        size_t taken = 0;
        while (!c.dead && taken < kMaxReadPerRound) {
            std::uint8_t buf[kReadChunk];
            iovec iov{buf, sizeof buf};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 16)];
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            ssize_t n = ::recvmsg(c.fd, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            for (cmsghdr* h = CMSG_FIRSTHDR(&msg); h != nullptr; h = CMSG_NXTHDR(&msg, h))
                if (h->cmsg_level == SOL_SOCKET && h->cmsg_type == SCM_RIGHTS) {
                    size_t count = (h->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                    for (size_t i = 0; i < count; ++i) {
                        int fd = -1;
                        std::memcpy(&fd, CMSG_DATA(h) + i * sizeof(int), sizeof(int));
                        c.fds.push_back(fd);
                    }
                }
            if (n <= 0 || (msg.msg_flags & MSG_CTRUNC) != 0 || c.fds.size() > kMaxQueuedFds) {
                c.dead = true;
                break;
            }
            taken += static_cast<size_t>(n);
            c.in.insert(c.in.end(), buf, buf + n);
            size_t at = 0;
            while (!c.dead && c.in.size() - at >= 4) {
                std::uint32_t length = ScreenFrameLength(c.in.data() + at, kScreenMaxRequest);
                if (length == 0) {
                    c.dead = true;
                    break;
                }
                if (c.in.size() - at - 4 < length)
                    break;
                ScreenMessage m;
                if (!DecodeScreenMessage(c.in.data() + at + 4, length, &m) || !Handle(id, c, m))
                    c.dead = true;
                at += 4 + length;
            }
            c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }

    // Forgets a client; its socket is closed, or kept in lingering to be closed once the
    // service has closed its display.
    void Drop(int id, std::vector<int>* lingering = nullptr)
    {
        auto it = connections.find(id);
        if (it == connections.end())
            return;
        if (lingering != nullptr)
            lingering->push_back(it->second.fd);
        else
            ::close(it->second.fd);
        for (int fd : it->second.fds)
            ::close(fd);
        connections.erase(it);
        if (screen) {
            screen->RemoveClient(id);
            TellFront(-1);
        }
    }

    bool DisplayShownLocked() const { return display && !display->Lost(); }

    std::unique_ptr<X11Display> display;

private:
    bool catchingUp_ = false;
};

Service& TheService()
{
    static auto* s = new Service;
    return *s;
}

// The display's view of the service: the composed screen, and input routed as a client's
// would be, but sent to every target since no client asked for it.
class ServiceFeed : public DisplayFeed {
public:
    Surface Capture() override
    {
        Service& s = TheService();
        std::lock_guard<std::mutex> guard(s.lock);
        return s.screen ? s.screen->Compose() : Surface(1, 1, 0);
    }
    void Pen(PenAction action, int x, int y) override
    {
        Service& s = TheService();
        std::lock_guard<std::mutex> guard(s.lock);
        ScreenMessage event;
        event.kind = ScreenKind::PenEvent;
        event.pen = action;
        event.point = POINT{x, y};
        if (!s.screen)
            return;
        s.CatchUp(-1);
        DeviceScreen::PenRoute to = s.screen->RoutePen(action, event.point);
        event.point = to.point;
        event.window = to.window;
        SendTo(s, to.client, event);
    }
    void Key(KeyAction action, std::uint32_t code) override
    {
        Service& s = TheService();
        std::lock_guard<std::mutex> guard(s.lock);
        ScreenMessage event;
        event.kind = ScreenKind::KeyEvent;
        event.key = action;
        event.code = code;
        if (!s.screen)
            return;
        s.CatchUp(-1);
        SendTo(s, s.screen->ForegroundClient(), event);
    }
    // Closing the device window closes the active window of the program in front.
    void CloseRequested() override
    {
        Service& s = TheService();
        std::lock_guard<std::mutex> guard(s.lock);
        ScreenMessage event;
        event.kind = ScreenKind::CloseEvent;
        if (!s.screen)
            return;
        s.CatchUp(-1);
        SendTo(s, s.screen->ForegroundClient(), event);
    }

private:
    static void SendTo(Service& s, int client, const ScreenMessage& event)
    {
        if (client >= 0)
            s.Send(client, event);
    }
};

// Bound and listening under a name no client looks at, then renamed into place, so that a
// client never finds the socket before it takes connections.
int Listen(const std::string& path)
{
    std::string pending = path + ".new";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (pending.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, pending.c_str(), pending.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    ::unlink(pending.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(pending.c_str(), 0600) != 0 ||
        ::listen(fd, 64) != 0 || ::rename(pending.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(pending.c_str());
        return -1;
    }
    return fd;
}

void AcceptAll(Service& s, int listenFd)
{
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!PeerIsSameUser(fd) || s.connections.size() >= kMaxClients) {
            ::close(fd);
            continue;
        }
        Connection c;
        c.fd = fd;
        s.connections.emplace(s.nextId++, std::move(c));
    }
}

int Serve(int listenFd)
{
    Service& s = TheService();
    if (::pipe2(s.wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    ServiceFeed feed;
    std::vector<int> lingering;
    auto started = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<pollfd> fds{{listenFd, POLLIN, 0}, {s.wakePipe[0], POLLIN, 0}};
        std::vector<int> ids;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            for (auto& [id, c] : s.connections) {
                fds.push_back(pollfd{c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
                ids.push_back(id);
            }
        }
        int timeout = s.everGreeted ? -1 : 200;
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return 1;
        bool startDisplay = false;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            char drain[64];
            while (::read(s.wakePipe[0], drain, sizeof drain) > 0) {
            }
            // New clients first, so that a request that catches up on the others sees them.
            if ((fds[0].revents & POLLIN) != 0)
                AcceptAll(s, listenFd);
            for (size_t i = 0; i < ids.size(); ++i) {
                auto it = s.connections.find(ids[i]);
                if (it == s.connections.end())
                    continue;
                Connection& c = it->second;
                short events = fds[i + 2].revents;
                if ((events & POLLIN) != 0)
                    s.ReadFrom(ids[i], c);
                else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                    c.dead = true;
                if ((events & POLLOUT) != 0 && !c.dead)
                    s.WritePending(c);
            }
            std::vector<int> gone;
            for (auto& [id, c] : s.connections)
                if (c.dead)
                    gone.push_back(id);
            // The last clients learn that the service let go of them only after its display
            // has gone, so that a process that ends with the device sees no window left.
            bool last = !gone.empty() && gone.size() == s.connections.size();
            for (int id : gone)
                s.Drop(id, last ? &lingering : nullptr);
            if (s.wantDisplay && !s.display) {
                s.wantDisplay = false;
                startDisplay = true;
            }
            bool idle = s.connections.empty() &&
                        (s.everGreeted || std::chrono::steady_clock::now() - started > kFirstClientLimit);
            if (idle)
                break;
        }
        if (startDisplay) {
            auto display = std::make_unique<X11Display>();
            if (display->Open(&feed)) {
                std::lock_guard<std::mutex> guard(s.lock);
                s.display = std::move(display);
            }
        }
    }
    std::unique_ptr<X11Display> display;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        display = std::move(s.display);
    }
    if (display)
        display->Close();
    for (int fd : lingering)
        ::close(fd);
    return 0;
}

} // namespace

int main()
{
    // Nothing of the starting process is kept open but the standard streams.
    ::close_range(3, ~0u, 0);
    std::signal(SIGPIPE, SIG_IGN);
    // The process that started the service waits only for this first one.
    pid_t child = ::fork();
    if (child < 0)
        return 1;
    if (child > 0)
        ::_exit(0);
    ::setsid();
    std::string folder = BusFolderPath();
    if (folder.empty())
        return 1;
    int lock = ::open(ScreenLockPathIn(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
        return 0; // another service serves this device
    std::string path = ScreenSocketPathIn(folder);
    int listenFd = Listen(path);
    if (listenFd < 0)
        return 1;
    int result = Serve(listenFd);
    // The socket goes before the lock, so that a client that finds none starts a service
    // that can take the lock.
    ::unlink(path.c_str());
    ::close(listenFd);
    ::close(lock);
    std::_Exit(result);
}
