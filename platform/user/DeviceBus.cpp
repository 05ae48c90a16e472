// The device bus: a listening socket per process in the bus folder, one connection per
// request. A request from another process is served only when that process runs as the
// accepted user, is decoded with every size checked, and may only carry messages whose
// parameters are plain numbers (or WM_COPYDATA, whose bytes travel with it).
//
// Serving: one thread (the acceptor) accepts connections and gathers their request
// frames, all at once and without blocking; a connection whose whole frame has not come
// within kRequestTime is dropped, and at most kMaxGathering connections are gathered at a
// time (more wait in the socket's queue, whose overflow peers see at once). A whole
// request goes to a small pool of at most kMaxWorkers threads, which serve it and write
// the answer within kAnswerTime. Threads and connections stay bounded whatever peers do.
//
// Asking: every exchange with a peer has a deadline for the whole of it. Look-ups ask
// all peers at once and take what has come by kLookUpTime; a stopped process (a job
// stopped by the shell, a process held by a debugger) is not asked at all.

#include "platform/user/DeviceBus.h"

#include "platform/user/BusCodec.h"
#include "platform/user/BusFolder.h"
#include "platform/user/BusTransport.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ScreenClient.h"
#include "platform/user/WindowInternal.h"

#include "platform/kernel/LastError.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

constexpr std::size_t kMaxGathering = 64;      // connections whose request is still coming in
constexpr int kListenQueue = 64;               // connections the kernel holds beyond those
constexpr int kMaxWorkers = 8;                 // threads that serve whole requests
constexpr std::size_t kMaxQueued = 64;         // whole requests waiting for a worker
constexpr milliseconds kRequestTime{2000};     // for a request's whole frame, from its accept
constexpr milliseconds kAnswerTime{2000};      // for writing an answer
constexpr milliseconds kLookUpTime{300};       // for finding windows and owners on the device
constexpr milliseconds kDeliveryTime{2000};    // for a post, a broadcast, a key or an activation
constexpr milliseconds kSendTime{10000};       // for a sent message's result
constexpr milliseconds kExitTime{1000};        // at exit, for requests being served

struct BusServer {
    std::mutex lock;
    bool running = false;
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    std::string socketPath;
    pid_t listener = 0; // the process that listens: a forked child that ends leaves the bus alone
    std::thread acceptor;
    std::map<std::uint32_t, std::uint32_t> owners; // window id -> process id
};

BusServer& Server()
{
    static auto* s = new BusServer;
    return *s;
}

// Whole requests and the threads that serve them. Workers are started as requests
// arrive, up to kMaxWorkers, and wait for more afterwards; they are never joined, so
// that a request stuck in a window procedure cannot hold up the end of the process.
struct Job {
    int fd = -1;
    BusRequest request;
};

struct WorkQueue {
    std::mutex lock;
    std::condition_variable ready;  // a job was queued
    std::condition_variable served; // a job was finished
    std::deque<Job> jobs;
    int workers = 0;
    int idle = 0;
    int serving = 0; // jobs taken by a worker and not finished
};

WorkQueue& Work()
{
    static auto* w = new WorkQueue;
    return *w;
}

std::atomic<std::uint32_t>& AcceptedUser()
{
    static std::atomic<std::uint32_t> uid{static_cast<std::uint32_t>(::geteuid())};
    return uid;
}

bool PeerIsAccepted(int fd)
{
    std::uint32_t uid = 0;
    return SocketPeerUser(fd, &uid) && uid == AcceptedUser().load();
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

// Serves one whole request and answers it within kAnswerTime.
void ServeJob(const Job& job)
{
    const BusReply reply = Serve(job.request);
    // The screen service hears of this process's windows before the peer hears the answer.
    FlushScreenUpdates();
    const std::vector<std::uint8_t> answer = Frame(EncodeReply(job.request.kind, reply));
    SendAllBy(job.fd, answer, BusClock::now() + kAnswerTime);
    ::close(job.fd);
}

void WorkerLoop()
{
    WorkQueue& w = Work();
    std::unique_lock<std::mutex> guard(w.lock);
    for (;;) {
        ++w.idle;
        w.ready.wait(guard, [&] { return !w.jobs.empty(); });
        --w.idle;
        Job job = std::move(w.jobs.front());
        w.jobs.pop_front();
        ++w.serving;
        guard.unlock();
        ServeJob(job);
        guard.lock();
        --w.serving;
        w.served.notify_all();
    }
}

// Hands a whole request to the workers; false (the connection is the caller's to close)
// when too many wait already.
bool QueueJob(Job job)
{
    WorkQueue& w = Work();
    std::lock_guard<std::mutex> guard(w.lock);
    if (w.jobs.size() >= kMaxQueued)
        return false;
    if (w.idle <= static_cast<int>(w.jobs.size()) && w.workers < kMaxWorkers) {
        try {
            std::thread(WorkerLoop).detach();
            ++w.workers;
        } catch (const std::system_error&) {
            // No thread to be had now: the workers there are serve the request.
            if (w.workers == 0)
                return false;
        }
    }
    w.jobs.push_back(std::move(job));
    assert(w.workers <= kMaxWorkers && w.jobs.size() <= kMaxQueued);
    w.ready.notify_one();
    return true;
}

// A connection whose request frame is still coming in.
struct Gathering {
    int fd = -1;
    BusClock::time_point deadline;
    FrameReader reader;
};

// Takes the step a connection's progress calls for; false when it is done with (handed
// on or closed).
bool GatherStep(Gathering& g)
{
    const BusProgress progress = g.reader.ReadFrom(g.fd);
    if (progress == BusProgress::More)
        return true;
    Job job;
    job.fd = g.fd;
    if (progress == BusProgress::Done && DecodeRequest(g.reader.Body().data(), g.reader.Body().size(), &job.request) &&
        QueueJob(std::move(job)))
        return false;
    // Anything malformed ends the connection without an answer.
    ::close(g.fd);
    return false;
}

void AcceptLoop(int listenFd, int stopFd)
{
    std::vector<Gathering> gathering;
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({stopFd, POLLIN, 0});
        // Beyond the limit new connections wait in the socket's queue.
        fds.push_back({listenFd, static_cast<short>(gathering.size() < kMaxGathering ? POLLIN : 0), 0});
        BusClock::time_point first = BusClock::time_point::max();
        for (const Gathering& g : gathering) {
            fds.push_back({g.fd, POLLIN, 0});
            first = std::min(first, g.deadline);
        }
        int timeout = -1;
        if (!gathering.empty()) {
            const auto left = std::chrono::ceil<milliseconds>(first - BusClock::now()).count();
            timeout = left < 0 ? 0 : static_cast<int>(left);
        }
        const int n = ::poll(fds.data(), fds.size(), timeout);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0 && fds[0].revents != 0)
            break;
        const BusClock::time_point now = BusClock::now();
        std::vector<Gathering> still;
        for (std::size_t i = 0; i < gathering.size(); ++i) {
            Gathering& g = gathering[i];
            const bool ready = n > 0 && fds[i + 2].revents != 0;
            if (ready ? GatherStep(g) : true) {
                if (now >= g.deadline) {
                    ::close(g.fd); // too slow: the whole frame must come in time
                    continue;
                }
                still.push_back(std::move(g));
            }
        }
        gathering = std::move(still);
        assert(gathering.size() <= kMaxGathering);
        if (n > 0 && (fds[1].revents & POLLIN) != 0) {
            while (gathering.size() < kMaxGathering) {
                const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0)
                    break;
                if (!PeerIsAccepted(fd)) {
                    ::close(fd);
                    continue;
                }
                Gathering g;
                g.fd = fd;
                g.deadline = now + kRequestTime;
                if (GatherStep(g))
                    gathering.push_back(std::move(g));
            }
        }
    }
    for (Gathering& g : gathering)
        ::close(g.fd);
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

// A process that is stopped (by a signal, or by a debugger that holds it): it takes no
// connection and answers nothing until it is let go.
bool ProcessStopped(std::uint32_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // "pid (name) S ...": the name may hold anything, so the state follows the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state == 'T' || state == 't';
}

// A call to a peer with its connection made; a refused socket is removed only when its
// process has ended: a running process may be stopping its bus, and its socket is its
// own to remove.
PeerCall CallTo(std::uint32_t pid, const std::vector<std::uint8_t>& frame, bool awaitReply)
{
    PeerCall call;
    call.processId = pid;
    call.awaitReply = awaitReply;
    call.frame = frame;
    const std::string folder = BusFolderPath();
    if (folder.empty())
        return call;
    const std::string path = BusSocketPath(folder, pid);
    bool refused = false;
    call.fd = ConnectToBusSocket(path, AcceptedUser().load(), &refused);
    if (call.fd < 0 && refused && ProcessGone(pid))
        ::unlink(path.c_str());
    return call;
}

// Handles what other threads sent to the calling thread while it waits for a peer, so
// that a peer may send back to this thread's windows meanwhile.
void DispatchWhileWaiting()
{
    std::uint64_t count;
    ssize_t got = ::read(CurrentWakeFd(), &count, sizeof count);
    (void)got;
    DispatchSentMessages();
}

// Asks the peers at once; the answers of those that gave a well-formed one by the
// deadline, in the order of the peers. awaitReply(pid) false: only the request is
// delivered, its answer is not waited for.
struct Answer {
    std::uint32_t processId;
    BusReply reply;
};
std::vector<Answer> AskPeers(const std::vector<std::uint32_t>& pids, const BusRequest& request,
                             BusClock::time_point deadline, bool dispatch,
                             const std::function<bool(std::uint32_t)>& awaitReply = nullptr,
                             const std::function<bool(const Answer&)>& enough = nullptr)
{
    const std::vector<std::uint8_t> frame = Frame(EncodeRequest(request));
    std::vector<PeerCall> calls;
    std::set<std::uint32_t> asked;
    for (std::uint32_t pid : pids)
        if (asked.insert(pid).second)
            calls.push_back(CallTo(pid, frame, awaitReply ? awaitReply(pid) : true));
    auto decode = [&](const PeerCall& call, Answer* answer) {
        answer->processId = call.processId;
        return call.progress == BusProgress::Done && call.awaitReply &&
               DecodeReply(request.kind, call.answer.Body().data(), call.answer.Body().size(), &answer->reply);
    };
    std::function<bool(const PeerCall&)> finished;
    if (enough)
        finished = [&](const PeerCall& call) {
            Answer answer;
            return decode(call, &answer) && enough(answer);
        };
    const int wake = dispatch ? CurrentWakeFd() : -1;
    RunPeerCalls(calls, deadline, wake, DispatchWhileWaiting, finished);
    std::vector<Answer> answers;
    for (const PeerCall& call : calls) {
        Answer answer;
        if (decode(call, &answer))
            answers.push_back(std::move(answer));
        else if (!call.awaitReply && call.progress == BusProgress::Done)
            answers.push_back(Answer{call.processId, BusReply{}});
    }
    return answers;
}

// The one answer of one peer; false when it gave none in time.
bool Ask(std::uint32_t pid, const BusRequest& request, BusReply* reply, milliseconds time, bool dispatch)
{
    if (ProcessStopped(pid))
        return false;
    std::vector<Answer> answers = AskPeers({pid}, request, BusClock::now() + time, dispatch);
    if (answers.empty())
        return false;
    *reply = std::move(answers.front().reply);
    return true;
}

// The peers that can answer now.
std::vector<std::uint32_t> RunningPeers()
{
    std::vector<std::uint32_t> running;
    for (std::uint32_t pid : PeerProcesses())
        if (!ProcessStopped(pid))
            running.push_back(pid);
    return running;
}

void RememberOwner(std::uint32_t id, std::uint32_t pid)
{
    BusServer& s = Server();
    std::lock_guard<std::mutex> guard(s.lock);
    s.owners[id] = pid;
}

// The process that owns a window: every running peer is asked at once, the one
// remembered from an earlier answer first.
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
    for (std::uint32_t p : RunningPeers())
        candidates.push_back(p);
    const auto owns = [](const Answer& a) { return a.reply.ok && a.reply.processId == a.processId; };
    for (const Answer& a : AskPeers(candidates, r, BusClock::now() + kLookUpTime, false, nullptr, owns)) {
        if (!owns(a))
            continue;
        RememberOwner(id, a.processId);
        *pid = a.processId;
        if (tid != nullptr)
            *tid = a.reply.threadId;
        return true;
    }
    return false;
}

// At the process's end: no new connections, and the requests being served are answered
// first (for at most kExitTime), so that a request the process has acted on (a post that
// closes its last window) is answered. The thread that ends the process has ended its
// queue by now, so that a send waiting for it returns. Connections whose request is
// still coming in are dropped.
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
    } else {
        guard.unlock();
    }
    WorkQueue& w = Work();
    std::unique_lock<std::mutex> work(w.lock);
    w.served.wait_for(work, kExitTime, [&] { return w.serving == 0 && w.jobs.empty(); });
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
    sockaddr_un pendingAddr {};
    pendingAddr.sun_family = AF_UNIX;
    if (pending.size() >= sizeof pendingAddr.sun_path)
        return;
    std::memcpy(pendingAddr.sun_path, pending.c_str(), pending.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    ::unlink(pending.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&pendingAddr), sizeof pendingAddr) != 0 ||
        ::chmod(pending.c_str(), 0600) != 0 || ::listen(fd, kListenQueue) != 0 || ::pipe2(s.stopPipe, O_CLOEXEC) != 0 ||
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
    // A process answers for its own windows only.
    const auto foundOne = [](const Answer& a) {
        for (const BusWindowInfo& w : a.reply.windows)
            if (w.processId == a.processId)
                return true;
        return false;
    };
    std::vector<RemoteWindow> out;
    const std::vector<Answer> answers =
        AskPeers(RunningPeers(), r, BusClock::now() + kLookUpTime, false, nullptr,
                 firstOnly ? std::function<bool(const Answer&)>(foundOne) : nullptr);
    for (const Answer& a : answers) {
        for (const BusWindowInfo& w : a.reply.windows) {
            if (w.processId != a.processId)
                continue;
            RememberOwner(w.id, a.processId);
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
    if (!Ask(pid, r, &reply, kSendTime, true) || !reply.ok)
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
    return Ask(pid, r, &reply, kDeliveryTime, false) && reply.ok ? TRUE : FALSE;
}

void RemoteBroadcast(UINT message, WPARAM wParam, LPARAM lParam, std::uint32_t exceptProcessId)
{
    if (message == WM_COPYDATA || !AdmittedFromPeer(message))
        return;
    BusRequest r;
    r.kind = BusKind::Broadcast;
    r.message = message;
    r.wParam = wParam;
    r.lParam = static_cast<std::uint64_t>(lParam);
    // A stopped process gets the request into its socket and posts it when it goes on;
    // only the running ones are waited for.
    std::vector<std::uint32_t> peers = PeerProcesses();
    std::erase(peers, exceptProcessId);
    AskPeers(peers, r, BusClock::now() + kDeliveryTime, false,
             [](std::uint32_t pid) { return !ProcessStopped(pid); });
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
    return Ask(pid, r, &reply, kDeliveryTime, true) && reply.ok ? TRUE : FALSE;
}

BOOL RemoteKey(std::uint32_t processId, BYTE virtualKey, bool up)
{
    BusRequest r;
    r.kind = BusKind::Key;
    r.virtualKey = virtualKey;
    r.keyUp = up;
    BusReply reply;
    return Ask(processId, r, &reply, kDeliveryTime, false) && reply.ok ? TRUE : FALSE;
}

void SetDeviceBusAcceptedUserForTesting(std::uint32_t uid) { AcceptedUser() = uid; }
