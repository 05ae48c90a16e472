// The device bus: a listening socket per process in the bus folder, one connection per
// request. A request from another process is served only when that process runs as the
// accepted user, is decoded with every size checked, and may only carry messages whose
// parameters are plain numbers (or WM_COPYDATA, whose bytes travel with it).

#include "platform/user/DeviceBus.h"

#include "platform/user/BusCodec.h"
#include "platform/user/BusFolder.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kPeerTimeoutSeconds = 10;

struct BusServer {
    std::mutex lock;
    bool running = false;
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    std::string socketPath;
    pid_t listener = 0; // the process that listens: a forked child that ends leaves the bus alone
    std::thread acceptor;
    std::map<std::uint32_t, std::uint32_t> owners; // window id -> process id
    // Connections accepted and not yet answered; the process does not end while one is,
    // so that a request it has acted on (a post that closes its last window) is answered.
    int serving = 0;
    std::condition_variable served;
};

BusServer& Server()
{
    static auto* s = new BusServer;
    return *s;
}

std::atomic<std::uint32_t>& AcceptedUser()
{
    static std::atomic<std::uint32_t> uid{static_cast<std::uint32_t>(::geteuid())};
    return uid;
}

bool PeerIsAccepted(int fd)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == AcceptedUser().load();
}

void SetTimeouts(int fd)
{
    timeval tv{kPeerTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadExact(int fd, std::uint8_t* p, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::recv(fd, p + done, size - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One frame's body; false for a short read or a size beyond the limit.
bool ReadFrame(int fd, std::vector<std::uint8_t>* body)
{
    std::uint8_t head[4];
    if (!ReadExact(fd, head, 4))
        return false;
    std::uint32_t n = static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
                      (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
    if (n == 0 || n > kBusMaxFrame)
        return false;
    body->resize(n);
    return ReadExact(fd, body->data(), n);
}

// ---- Serving ----

// Messages another process may send or post: those of the applications (WM_USER and up)
// and the system messages whose parameters are plain numbers here.
bool AdmittedFromPeer(UINT message)
{
    if (message >= WM_USER)
        return message <= 0xFFFF;
    switch (message) {
    case WM_NULL:
    case WM_CLOSE:
    case 0x0013: // kept free of a system meaning: the applications' own
    case WM_SETTINGCHANGE:
    case WM_FONTCHANGE:
    case WM_CANCELMODE:
    case WM_ACTIVATE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_ENDCOMPOSITION:
    case WM_COMMAND:
    case WM_COPYDATA:
        return true;
    default:
        return false;
    }
}

// A window of this process that another process may reach (lock taken here).
bool LocalTarget(std::uint32_t id)
{
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)));
    return w != nullptr && w != User().desktop.get() && !w->destroying;
}

std::vector<BusWindowInfo> LocalTopLevels(const BusRequest& r)
{
    std::vector<BusWindowInfo> out;
    UserLock lock(User().lock);
    if (!User().desktop)
        return out;
    std::u16string cls = FoldName(r.className);
    std::u16string title = FoldName(r.title);
    for (Window* w : User().desktop->children) {
        if (w->destroying)
            continue;
        if (r.hasClass && w->cls->foldedName != cls)
            continue;
        if (r.hasTitle && FoldName(w->text) != title)
            continue;
        out.push_back(BusWindowInfo{w->id, static_cast<std::uint32_t>(::getpid()), w->queue ? w->queue->threadId : 0,
                                    w->style, w->cls->name, w->text});
        if (r.firstOnly || out.size() >= kBusMaxWindows)
            break;
    }
    return out;
}

BusReply Serve(const BusRequest& r)
{
    BusReply reply;
    HWND target = reinterpret_cast<HWND>(static_cast<UINT_PTR>(r.window));
    switch (r.kind) {
    case BusKind::Find:
        reply.windows = LocalTopLevels(r);
        reply.ok = true;
        break;
    case BusKind::Owner: {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(target);
        if (w != nullptr && w != User().desktop.get()) {
            reply.ok = true;
            reply.processId = static_cast<std::uint32_t>(::getpid());
            reply.threadId = w->queue ? w->queue->threadId : 0;
        }
        break;
    }
    case BusKind::Send: {
        if (!AdmittedFromPeer(r.message) || !LocalTarget(r.window) || (r.message == WM_COPYDATA) != r.hasData)
            break;
        LPARAM lParam = static_cast<LPARAM>(r.lParam);
        COPYDATASTRUCT cds{};
        if (r.message == WM_COPYDATA) {
            cds.dwData = static_cast<ULONG_PTR>(r.dataTag);
            cds.cbData = static_cast<DWORD>(r.data.size());
            cds.lpData = r.data.empty() ? nullptr : const_cast<std::uint8_t*>(r.data.data());
            lParam = reinterpret_cast<LPARAM>(&cds);
        } else if (r.message == WM_SETTINGCHANGE) {
            lParam = 0;
        }
        reply.result = static_cast<std::int64_t>(SendMessageInternal(target, r.message, static_cast<WPARAM>(r.wParam), lParam));
        reply.ok = true;
        break;
    }
    case BusKind::Post:
        if (!AdmittedFromPeer(r.message) || r.message == WM_COPYDATA || r.hasData || !LocalTarget(r.window))
            break;
        reply.ok = PostMessageW(target, r.message, static_cast<WPARAM>(r.wParam),
                                r.message == WM_SETTINGCHANGE ? 0 : static_cast<LPARAM>(r.lParam)) != FALSE;
        break;
    case BusKind::Foreground:
        if (LocalTarget(r.window)) {
            SetActiveWindow(target);
            reply.ok = true;
        }
        break;
    case BusKind::Key:
        if (r.keyUp)
            InjectKeyUp(r.virtualKey);
        else
            InjectKeyDown(r.virtualKey);
        reply.ok = true;
        break;
    case BusKind::Broadcast:
        if (!AdmittedFromPeer(r.message) || r.message == WM_COPYDATA)
            break;
        {
            UserLock lock(User().lock);
            if (User().desktop)
                for (Window* w : User().desktop->children)
                    if (w->queue && w->queue->alive && !w->destroying)
                        PostLocked(*w->queue, HandleOf(w), r.message, static_cast<WPARAM>(r.wParam),
                                   r.message == WM_SETTINGCHANGE ? 0 : static_cast<LPARAM>(r.lParam));
        }
        reply.ok = true;
        break;
    }
    return reply;
}

// One connection: a request from an accepted peer and its answer. Anything malformed
// ends the connection without an answer.
void ServeConnection(int fd)
{
    SetTimeouts(fd);
    std::vector<std::uint8_t> body;
    BusRequest request;
    if (PeerIsAccepted(fd) && ReadFrame(fd, &body) && DecodeRequest(body.data(), body.size(), &request)) {
        BusReply reply = Serve(request);
        // The screen service hears of this process's windows before the peer hears the answer.
        FlushScreenUpdates();
        WriteAll(fd, Frame(EncodeReply(request.kind, reply)));
    }
    ::close(fd);
    BusServer& s = Server();
    std::lock_guard<std::mutex> guard(s.lock);
    --s.serving;
    s.served.notify_all();
}

void AcceptLoop(int listenFd, int stopFd)
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        if (!PeerIsAccepted(fd)) {
            ::close(fd);
            continue;
        }
        {
            BusServer& s = Server();
            std::lock_guard<std::mutex> guard(s.lock);
            ++s.serving;
        }
        std::thread(ServeConnection, fd).detach();
    }
}

bool FillAddress(sockaddr_un& addr, const std::string& path)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// ---- Asking ----

std::vector<std::uint32_t> PeerProcesses()
{
    std::vector<std::uint32_t> peers;
    std::string folder = BusFolderPath();
    if (folder.empty())
        return peers;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return peers;
    const auto self = static_cast<std::uint32_t>(::getpid());
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() < 6 || name.compare(name.size() - 5, 5, ".sock") != 0)
            continue;
        char* end = nullptr;
        unsigned long pid = std::strtoul(name.c_str(), &end, 10);
        if (end == nullptr || std::string(end) != ".sock" || pid == 0 || pid == self || pid > 0xFFFFFFFFul)
            continue;
        peers.push_back(static_cast<std::uint32_t>(pid));
    }
    ::closedir(dir);
    return peers;
}

// A process that has ended (a process of another user still counts as running).
bool ProcessGone(std::uint32_t pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A connection to a peer's socket, checked to be served by the accepted user; -1 when
// the peer cannot be reached. A refused socket is removed only when its process has
// ended: a running process may be stopping its bus, and its socket is its own to remove.
int ConnectTo(std::uint32_t pid)
{
    std::string folder = BusFolderPath();
    if (folder.empty())
        return -1;
    std::string path = BusSocketPath(folder, pid);
    sockaddr_un addr;
    if (!FillAddress(addr, path))
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno == ECONNREFUSED && ProcessGone(pid))
            ::unlink(path.c_str());
        ::close(fd);
        return -1;
    }
    if (!PeerIsAccepted(fd)) {
        ::close(fd);
        return -1;
    }
    SetTimeouts(fd);
    return fd;
}

// Waits for the socket to have an answer while running what other threads send to the
// calling thread, so that a peer may send back to this thread's windows meanwhile.
bool WaitForAnswer(int fd)
{
    int wake = CurrentWakeFd();
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        // As long as the peer lives: a peer that ends closes the socket, which wakes the poll.
        int n = ::poll(fds, wake >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (fds[1].revents != 0) {
            std::uint64_t count;
            ssize_t got = ::read(wake, &count, sizeof count);
            (void)got;
            DispatchSentMessages();
        }
        if (fds[0].revents != 0)
            return true;
    }
}

bool Ask(std::uint32_t pid, const BusRequest& request, BusReply* reply, bool dispatchWhileWaiting)
{
    int fd = ConnectTo(pid);
    if (fd < 0)
        return false;
    std::vector<std::uint8_t> body;
    bool ok = WriteAll(fd, Frame(EncodeRequest(request))) && (!dispatchWhileWaiting || WaitForAnswer(fd)) &&
              ReadFrame(fd, &body) && DecodeReply(request.kind, body.data(), body.size(), reply);
    ::close(fd);
    return ok;
}

void RememberOwner(std::uint32_t id, std::uint32_t pid)
{
    BusServer& s = Server();
    std::lock_guard<std::mutex> guard(s.lock);
    s.owners[id] = pid;
}

// The process that owns a window: remembered from an earlier answer, or asked of every peer.
bool OwnerProcess(std::uint32_t id, std::uint32_t* pid, std::uint32_t* tid)
{
    BusRequest r;
    r.kind = BusKind::Owner;
    r.window = id;
    std::vector<std::uint32_t> candidates;
    {
        BusServer& s = Server();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it = s.owners.find(id);
        if (it != s.owners.end())
            candidates.push_back(it->second);
    }
    for (std::uint32_t p : PeerProcesses())
        candidates.push_back(p);
    for (std::uint32_t p : candidates) {
        BusReply reply;
        if (Ask(p, r, &reply, false) && reply.ok) {
            RememberOwner(id, reply.processId);
            *pid = reply.processId;
            if (tid != nullptr)
                *tid = reply.threadId;
            return true;
        }
    }
    return false;
}

// At the process's end: no new connections, and those accepted are answered first (each
// is bounded by the peers' timeouts). The thread that ends the process has ended its
// queue by now, so that a send waiting for it returns.
void EndDeviceBusAtExit()
{
    BusServer& s = Server();
    std::unique_lock<std::mutex> guard(s.lock);
    if (s.listener != ::getpid())
        return;
    if (!s.socketPath.empty())
        ::unlink(s.socketPath.c_str());
    if (s.running) {
        char stop = 1;
        ssize_t written = ::write(s.stopPipe[1], &stop, 1);
        (void)written;
        std::thread acceptor = std::move(s.acceptor);
        guard.unlock();
        if (acceptor.joinable())
            acceptor.join();
        guard.lock();
    }
    s.served.wait_for(guard, std::chrono::seconds(2 * kPeerTimeoutSeconds), [&] { return s.serving == 0; });
}

} // namespace

void StartDeviceBus()
{
    BusServer& s = Server();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.running)
        return;
    std::string folder = BusFolderPath();
    if (folder.empty())
        return;
    std::string path = BusSocketPath(folder, static_cast<std::uint32_t>(::getpid()));
    // Bound and listening under a name the peers do not look at, then renamed into place:
    // a peer never finds the socket before it takes connections.
    std::string pending = path + ".new";
    sockaddr_un pendingAddr;
    if (!FillAddress(pendingAddr, pending))
        return;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::unlink(pending.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&pendingAddr), sizeof pendingAddr) != 0 ||
        ::chmod(pending.c_str(), 0600) != 0 || ::listen(fd, 64) != 0 || ::pipe2(s.stopPipe, O_CLOEXEC) != 0 ||
        ::rename(pending.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(pending.c_str());
        if (s.stopPipe[0] >= 0) {
            ::close(s.stopPipe[0]);
            ::close(s.stopPipe[1]);
            s.stopPipe[0] = s.stopPipe[1] = -1;
        }
        return;
    }
    s.listenFd = fd;
    s.socketPath = path;
    s.listener = ::getpid();
    s.running = true;
    s.acceptor = std::thread(AcceptLoop, fd, s.stopPipe[0]);
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        cleanupRegistered = true;
        std::atexit(EndDeviceBusAtExit);
    }
}

void StopDeviceBus()
{
    BusServer& s = Server();
    std::thread acceptor;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.owners.clear();
        if (s.running) {
            char stop = 1;
            ssize_t written = ::write(s.stopPipe[1], &stop, 1);
            (void)written;
            acceptor = std::move(s.acceptor);
        }
    }
    if (acceptor.joinable())
        acceptor.join();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.running) {
            ::close(s.listenFd);
            ::close(s.stopPipe[0]);
            ::close(s.stopPipe[1]);
            ::unlink(s.socketPath.c_str());
            s.listenFd = s.stopPipe[0] = s.stopPipe[1] = -1;
            s.socketPath.clear();
            s.running = false;
        }
    }
    ForgetBusFolder();
}

std::vector<RemoteWindow> FindRemoteWindows(LPCWSTR className, LPCWSTR title, bool firstOnly)
{
    BusRequest r;
    r.kind = BusKind::Find;
    r.hasClass = className != nullptr;
    r.hasTitle = title != nullptr;
    r.firstOnly = firstOnly;
    if (className != nullptr)
        r.className = className;
    if (title != nullptr)
        r.title = title;
    std::vector<RemoteWindow> out;
    for (std::uint32_t pid : PeerProcesses()) {
        BusReply reply;
        if (!Ask(pid, r, &reply, false))
            continue;
        for (const BusWindowInfo& w : reply.windows) {
            // A process answers for its own windows only.
            if (w.processId != pid)
                continue;
            RememberOwner(w.id, pid);
            out.push_back(RemoteWindow{w.id, w.processId, w.threadId, w.style, w.className, w.title});
            if (firstOnly)
                return out;
        }
    }
    return out;
}

bool RemoteWindowOwner(std::uint32_t id, std::uint32_t* processId, std::uint32_t* threadId)
{
    return OwnerProcess(id, processId, threadId);
}

LRESULT RemoteSendMessage(std::uint32_t id, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered)
{
    *delivered = false;
    BusRequest r;
    r.kind = BusKind::Send;
    r.window = id;
    r.message = message;
    r.wParam = wParam;
    r.lParam = static_cast<std::uint64_t>(lParam);
    if (message == WM_COPYDATA) {
        // The bytes travel; the pointer does not.
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (cds == nullptr || cds->cbData > kBusMaxCopyData || (cds->cbData > 0 && cds->lpData == nullptr)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        r.hasData = true;
        r.lParam = 0;
        r.dataTag = cds->dwData;
        auto* bytes = static_cast<const std::uint8_t*>(cds->lpData);
        r.data.assign(bytes, bytes + cds->cbData);
    } else if (!AdmittedFromPeer(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    std::uint32_t pid = 0;
    if (!OwnerProcess(id, &pid, nullptr))
        return 0;
    BusReply reply;
    if (!Ask(pid, r, &reply, true) || !reply.ok)
        return 0;
    *delivered = true;
    return static_cast<LRESULT>(reply.result);
}

BOOL RemotePostMessage(std::uint32_t id, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA || !AdmittedFromPeer(message))
        return FALSE;
    BusRequest r;
    r.kind = BusKind::Post;
    r.window = id;
    r.message = message;
    r.wParam = wParam;
    r.lParam = static_cast<std::uint64_t>(lParam);
    std::uint32_t pid = 0;
    if (!OwnerProcess(id, &pid, nullptr))
        return FALSE;
    BusReply reply;
    return Ask(pid, r, &reply, false) && reply.ok ? TRUE : FALSE;
}

void RemoteBroadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA || !AdmittedFromPeer(message))
        return;
    BusRequest r;
    r.kind = BusKind::Broadcast;
    r.message = message;
    r.wParam = wParam;
    r.lParam = static_cast<std::uint64_t>(lParam);
    for (std::uint32_t pid : PeerProcesses()) {
        BusReply reply;
        Ask(pid, r, &reply, false);
    }
}

BOOL RemoteSetForeground(std::uint32_t id)
{
    BusRequest r;
    r.kind = BusKind::Foreground;
    r.window = id;
    std::uint32_t pid = 0;
    if (!OwnerProcess(id, &pid, nullptr))
        return FALSE;
    BusReply reply;
    return Ask(pid, r, &reply, true) && reply.ok ? TRUE : FALSE;
}

BOOL RemoteKey(std::uint32_t processId, BYTE virtualKey, bool up)
{
    BusRequest r;
    r.kind = BusKind::Key;
    r.virtualKey = virtualKey;
    r.keyUp = up;
    BusReply reply;
    return Ask(processId, r, &reply, false) && reply.ok ? TRUE : FALSE;
}

void SetDeviceBusAcceptedUserForTesting(std::uint32_t uid) { AcceptedUser() = uid; }
