// The connection to the device's screen service: starting or finding the service, the
// shared surfaces of the top-level windows, the updates and damage sent, the answers
// waited for and the input the service routes to this process.

#include "platform/user/ScreenClient.h"

#include "platform/display/Display.h"
#include "platform/display/ScreenSocket.h"
#include "platform/user/BusFolder.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowInternal.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <functional>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr int kSendTimeoutSeconds = 5;
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// The shared copy of one top-level window's pixels.
struct SharedSurface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ~SharedSurface()
    {
        if (pixels != nullptr)
            ::munmap(pixels, static_cast<size_t>(width) * height * 4);
    }
};

struct Waiter {
    int event = -1;
    bool done = false;
    ScreenMessage answer;
};

struct ClientState {
    std::recursive_mutex connecting; // one connect or disconnect at a time
    std::mutex lock; // guards the fields below but fd, which only changes with connect/disconnect
    int fd = -1;
    pid_t owner = 0; // the process that connected: a forked child does not share the connection
    bool broken = false;
    bool closing = false;         // this side ends the connection: nothing to recover
    std::uint64_t generation = 0; // counts connections made and ended
    std::uint32_t lostActive = 0; // the window that was active when the front went elsewhere
    std::thread reader;
    std::uint64_t sent = 0;     // requests with an answer written
    std::uint64_t answered = 0; // answers read
    std::map<std::uint64_t, Waiter*> waiters;
    std::mutex writeLock; // one frame at a time, and a request's number in writing order
    std::mutex flushLock; // one flush at a time, so that the service sees states in order
    // Touched under the window lock only.
    std::map<std::uint32_t, std::unique_ptr<SharedSurface>> surfaces;
    std::map<std::uint32_t, RECT> damage;
    std::vector<std::uint8_t> lastState;
    std::uint32_t activations = 0;
};

std::atomic<bool> g_ownScreen{false};

ClientState& Client()
{
    static auto* c = new ClientState;
    return *c;
}

bool Usable(ClientState& c) { return c.fd >= 0 && c.owner == ::getpid() && !c.broken; }

// The thread that applies, in the order they came, what the service told that acts on
// windows: it may wait for their threads, which the reader must never do. It lives as long
// as the process.
struct EventThread {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    pid_t owner = 0; // a forked child starts a thread of its own
};

EventThread& Events()
{
    static auto* e = new EventThread;
    return *e;
}

void RunOnEventThread(std::function<void()> job)
{
    EventThread& e = Events();
    std::lock_guard<std::mutex> guard(e.lock);
    e.jobs.push_back(std::move(job));
    if (e.owner != ::getpid()) {
        e.owner = ::getpid();
        std::thread([&e] {
            for (;;) {
                std::function<void()> next;
                {
                    std::unique_lock<std::mutex> held(e.lock);
                    e.wake.wait(held, [&] { return !e.jobs.empty(); });
                    next = std::move(e.jobs.front());
                    e.jobs.pop_front();
                }
                next();
            }
        }).detach();
    }
    e.wake.notify_one();
}

HWND HandleOfId(std::uint32_t id) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)); }

// A top-level window of this process that the device's front may give the activation to
// (lock held).
bool TakesDeviceFrontLocked(const Window* w)
{
    return w != nullptr && !w->destroying && IsTopLevel(w) && (w->style & WS_VISIBLE) != 0 &&
           (w->style & WS_DISABLED) == 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0 && w->remoteHost == 0 &&
           HandleOf(w) != TaskBarLocked();
}

// The front came to this process: the window that was active when it went, else the
// topmost that activates, takes it.
void TakeDeviceFront(std::uint32_t previous)
{
    ClientState& c = Client();
    HWND window = nullptr;
    {
        UserLock lock(User().lock);
        if (!User().desktop)
            return;
        Window* w = FindWindowLocked(HandleOfId(c.lostActive));
        if (!TakesDeviceFrontLocked(w)) {
            w = nullptr;
            for (Window* t : DesktopLocked()->children)
                if (TakesDeviceFrontLocked(t)) {
                    w = t;
                    break;
                }
        }
        if (w == nullptr)
            return;
        window = HandleOf(w);
    }
    TakeActivationFromDevice(window, HandleOfId(previous));
    FlushScreenUpdates();
}

void LoseDeviceFront(std::uint32_t front)
{
    HWND was = LoseActivationToDevice(HandleOfId(front));
    if (was != nullptr) {
        ClientState& c = Client();
        UserLock lock(User().lock);
        c.lostActive = IdOf(was);
    }
    FlushScreenUpdates();
}

void RecoverScreen(std::uint64_t generation);

std::string ServiceProgram()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ConnectScreenService), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string library = info.dli_fname;
    size_t slash = library.rfind('/');
    std::string program = (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) + "/qx-screen";
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
}

// Starts the service without a shell, its standard input and output on /dev/null; it
// leaves its first process at once, which is waited for here.
bool StartService(const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Sends Hello on a new connection and reads its answer; false when the service ended
// meanwhile (one that is closing because its last client went).
bool Greet(int fd, int width, int height, int scale)
{
    ScreenMessage hello;
    hello.kind = ScreenKind::Hello;
    hello.width = width;
    hello.height = height;
    hello.scale = scale;
    std::vector<std::uint8_t> body;
    ScreenMessage answer;
    return WriteWhole(fd, ScreenFrame(EncodeScreenMessage(hello))) && ReadWholeFrame(fd, &body, kScreenMaxAnswer) &&
           DecodeScreenMessage(body.data(), body.size(), &answer) && answer.kind == ScreenKind::Synced;
}

void ApplyEvent(const ScreenMessage& m)
{
    switch (m.kind) {
    case ScreenKind::PenEvent:
        ApplyPenLocally(m.pen, m.point.x, m.point.y, m.window);
        break;
    case ScreenKind::KeyEvent:
        ApplyKeyLocally(m.key, m.code);
        break;
    case ScreenKind::CloseEvent:
        // The device window was closed: the program in front closes its active window.
        if (HWND active = GetActiveWindow())
            PostMessageW(active, WM_CLOSE, 0, 0);
        break;
    case ScreenKind::ActivateEvent: {
        bool take = m.shown;
        std::uint32_t other = m.window;
        RunOnEventThread([take, other] {
            if (take)
                TakeDeviceFront(other);
            else
                LoseDeviceFront(other);
        });
        break;
    }
    case ScreenKind::ResizeEvent: {
        int width = m.width, height = m.height;
        RunOnEventThread([width, height] { FollowDeviceScreenSize(width, height); });
        break;
    }
    default:
        break;
    }
}

bool IsAnswer(ScreenKind k)
{
    return k == ScreenKind::Frame || k == ScreenKind::Synced || k == ScreenKind::Route || k == ScreenKind::Shown;
}

void ReadLoop(int fd, std::uint64_t generation)
{
    ClientState& c = Client();
    std::vector<std::uint8_t> body;
    for (;;) {
        ScreenMessage m;
        if (!ReadWholeFrame(fd, &body, kScreenMaxAnswer) || !DecodeScreenMessage(body.data(), body.size(), &m))
            break;
        if (!IsAnswer(m.kind)) {
            ApplyEvent(m);
            continue;
        }
        std::lock_guard<std::mutex> guard(c.lock);
        std::uint64_t number = ++c.answered;
        auto it = c.waiters.find(number);
        if (it != c.waiters.end()) {
            it->second->answer = std::move(m);
            it->second->done = true;
            std::uint64_t one = 1;
            ssize_t n = ::write(it->second->event, &one, sizeof one);
            (void)n;
        }
    }
    std::lock_guard<std::mutex> guard(c.lock);
    c.broken = true;
    for (auto& [number, waiter] : c.waiters) {
        std::uint64_t one = 1;
        ssize_t n = ::write(waiter->event, &one, sizeof one);
        (void)n;
    }
    // The service ended under this process: another is sought.
    if (!c.closing)
        RunOnEventThread([generation] { RecoverScreen(generation); });
}

bool Write(ClientState& c, const std::vector<std::uint8_t>& frame, int passFd = -1)
{
    if (!WriteWhole(c.fd, frame, passFd)) {
        std::lock_guard<std::mutex> guard(c.lock);
        c.broken = true;
        return false;
    }
    return true;
}

// Sends a request and waits for its answer, running the messages sent to this thread
// meanwhile.
bool Ask(const ScreenMessage& request, ScreenKind expected, ScreenMessage* answer)
{
    ClientState& c = Client();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!Usable(c))
            return false;
    }
    Waiter waiter;
    waiter.event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (waiter.event < 0)
        return false;
    bool written = false;
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> writing(c.writeLock);
        {
            std::lock_guard<std::mutex> guard(c.lock);
            number = ++c.sent;
            c.waiters[number] = &waiter;
        }
        written = Write(c, ScreenFrame(EncodeScreenMessage(request)));
    }
    int wake = CurrentWakeFd();
    bool ok = false;
    // A service that does not answer in time is given up: the process goes on with a
    // screen of its own rather than wait for ever.
    auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(c.lock);
            if (!waiter.done && !c.broken && std::chrono::steady_clock::now() > deadline) {
                c.broken = true;
                std::uint64_t generation = c.generation;
                RunOnEventThread([generation] { RecoverScreen(generation); });
            }
            if (waiter.done || c.broken || !written) {
                ok = waiter.done;
                c.waiters.erase(number);
                break;
            }
        }
        pollfd fds[2] = {{waiter.event, POLLIN, 0}, {wake, POLLIN, 0}};
        int n = ::poll(fds, wake >= 0 ? 2 : 1, 100);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0 && fds[1].revents != 0) {
            std::uint64_t count = 0;
            ssize_t got = ::read(wake, &count, sizeof count);
            (void)got;
            DispatchSentMessages();
        }
    }
    ::close(waiter.event);
    if (!ok || waiter.answer.kind != expected)
        return false;
    *answer = std::move(waiter.answer);
    return true;
}

void AddDamage(std::map<std::uint32_t, RECT>& damage, std::uint32_t id, const RECT& r)
{
    auto [it, added] = damage.emplace(id, r);
    if (!added)
        UnionRect(&it->second, &it->second, &r);
}

// The rectangles of a window region, or of the task bar's children (window co-ordinates;
// window lock and drawing lock held).
std::vector<RECT> ShapeOfLocked(const Window* w, bool taskBar)
{
    std::vector<RECT> shape;
    if (taskBar) {
        for (const Window* child : w->children)
            if ((child->style & WS_VISIBLE) != 0 && !IsRectEmpty(&child->rect))
                shape.push_back(child->rect);
        return shape;
    }
    if (w->windowRegion == nullptr)
        return shape;
    if (QxRgn* region = FindObjectOf<QxRgn>(w->windowRegion, GdiKind::Region)) {
        shape = region->rects;
        if (shape.size() > kScreenMaxShape) {
            RECT box{0, 0, 0, 0};
            for (const RECT& r : shape)
                UnionRect(&box, &box, &r);
            shape.assign(1, box);
        }
    }
    if (shape.empty())
        shape.push_back(RECT{0, 0, 0, 0}); // an empty region shows nothing
    return shape;
}

void CopyRows(const Surface& from, SharedSurface& to, RECT r)
{
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, to.width);
    r.bottom = std::min<LONG>(r.bottom, to.height);
    for (LONG y = r.top; y < r.bottom; ++y)
        std::memcpy(to.pixels + static_cast<size_t>(y) * to.width + r.left,
                    from.pixels.data() + static_cast<size_t>(y) * from.width + r.left,
                    static_cast<size_t>(r.right - r.left) * 4);
}

struct NewSurface {
    std::uint32_t id;
    int width;
    int height;
    int fd;
};

// The state of this process's windows and the pixels drawn since the last flush copied
// into their shared surfaces (window lock and drawing lock held).
ScreenUpdate CollectLocked(ClientState& c, std::vector<NewSurface>& fresh)
{
    ScreenUpdate u;
    RECT screen = ScreenRectLocked();
    u.width = screen.right;
    u.height = screen.bottom;
    UserState& user = User();
    u.active = user.active != nullptr ? user.active->id : 0;
    u.capture = user.capture != nullptr ? TopLevelOf(user.capture)->id : 0;
    u.activations = c.activations;
    HWND taskBar = TaskBarLocked();
    std::map<std::uint32_t, std::unique_ptr<SharedSurface>> kept;
    for (const Window* w : DesktopLocked()->children) {
        if (!w->surface || w->destroying || u.windows.size() >= kScreenMaxWindows)
            continue;
        const Surface& own = *w->surface;
        if (own.width <= 0 || own.height <= 0 || own.width > kScreenMaxSide || own.height > kScreenMaxSide)
            continue;
        auto found = c.surfaces.find(w->id);
        std::unique_ptr<SharedSurface> shared;
        if (found != c.surfaces.end() && found->second->width == own.width && found->second->height == own.height)
            shared = std::move(found->second);
        if (!shared) {
            size_t bytes = static_cast<size_t>(own.width) * own.height * 4;
            int fd = MakeSealedMemoryFile(bytes);
            void* p = fd < 0 ? MAP_FAILED : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p == MAP_FAILED) {
                if (fd >= 0)
                    ::close(fd);
                continue;
            }
            shared = std::make_unique<SharedSurface>();
            shared->pixels = static_cast<std::uint32_t*>(p);
            shared->width = own.width;
            shared->height = own.height;
            CopyRows(own, *shared, RECT{0, 0, own.width, own.height});
            fresh.push_back(NewSurface{w->id, own.width, own.height, fd});
            c.damage.erase(w->id);
        }
        auto d = c.damage.find(w->id);
        if (d != c.damage.end()) {
            CopyRows(own, *shared, d->second);
            if (u.damage.size() < kScreenMaxDamage)
                u.damage.push_back(ScreenDamage{w->id, d->second});
        }
        kept[w->id] = std::move(shared);
        ScreenWindowState s;
        s.id = w->id;
        s.rect = RECT{w->rect.left, w->rect.top, w->rect.left + own.width, w->rect.top + own.height};
        bool isBar = HandleOf(w) == taskBar;
        s.flags = ((w->style & WS_VISIBLE) != 0 ? kScreenVisible : 0) |
                  ((w->exStyle & WS_EX_TOPMOST) != 0 ? kScreenTopmost : 0) |
                  ((w->exStyle & WS_EX_NOACTIVATE) != 0 ? kScreenNoActivate : 0) | (isBar ? kScreenTaskBar : 0);
        s.shape = ShapeOfLocked(w, isBar);
        s.title = w->text.substr(0, kScreenMaxTitle);
        s.host = w->remoteHost;
        u.windows.push_back(std::move(s));
    }
    c.surfaces = std::move(kept);
    c.damage.clear();
    return u;
}

} // namespace

bool ConnectScreenService(int width, int height, int scale)
{
    ClientState& c = Client();
    std::lock_guard<std::recursive_mutex> connecting(c.connecting);
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (Usable(c))
            return true;
    }
    DisconnectScreenService();
    if (g_ownScreen)
        return false;
    std::string path = ScreenServiceSocketPath();
    std::string program = ServiceProgram();
    if (path.empty() || program.empty())
        return false;
    auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    auto startedAt = deadline - kStartLimit - std::chrono::seconds(5);
    int fd = -1;
    for (;;) {
        fd = ConnectScreenSocket(path);
        if (fd >= 0) {
            timeval tv{kSendTimeoutSeconds, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            if (Greet(fd, width, height, scale))
                break;
            ::close(fd);
            fd = -1;
        }
        auto now = std::chrono::steady_clock::now();
        if (now > deadline)
            return false;
        // A service that is starting gets a moment to listen before another is started;
        // of two started at once, the one that takes the lock serves.
        if (now - startedAt > std::chrono::seconds(2)) {
            if (!StartService(program))
                return false;
            startedAt = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Answers may take as long as the service needs; the reader waits without a limit.
    timeval none{0, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    std::lock_guard<std::mutex> guard(c.lock);
    c.fd = fd;
    c.owner = ::getpid();
    c.broken = false;
    c.closing = false;
    c.sent = c.answered = 0;
    c.reader = std::thread(ReadLoop, fd, ++c.generation);
    return true;
}

namespace {

// The connection of the given generation broke: the process connects to the service that
// runs now, or starts one, and gives it all its windows; when none can be had it keeps a
// screen of its own and shows it as a process alone does.
void RecoverScreen(std::uint64_t generation)
{
    ClientState& c = Client();
    std::lock_guard<std::recursive_mutex> connecting(c.connecting);
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (c.generation != generation || c.owner != ::getpid())
            return;
    }
    DisconnectScreenService();
    RECT screen{};
    int scale = 1;
    {
        UserLock lock(User().lock);
        if (!User().desktop)
            return;
        screen = ScreenRectLocked();
        scale = ScreenScaleLocked();
    }
    if (ConnectScreenService(screen.right, screen.bottom, scale)) {
        SendScreenSize(screen.right, screen.bottom);
        FlushScreenUpdates();
    } else {
        StartDisplay();
    }
}

} // namespace

void DisconnectScreenService()
{
    ClientState& c = Client();
    std::lock_guard<std::recursive_mutex> connecting(c.connecting);
    std::thread reader;
    int fd = -1;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        c.closing = true;
        ++c.generation;
        if (c.fd >= 0 && c.owner != ::getpid()) {
            // A forked child leaves its parent's connection alone; the parent's reader
            // thread does not run here, so its handle is only let go of.
            c.fd = -1;
            new std::thread(std::move(c.reader));
        }
        fd = c.fd;
        reader = std::move(c.reader);
    }
    // The service answers the end of this side by closing its own once it let go of the
    // windows (and, for its last client, of the device window); the reader waits for that
    // a while, then gives up.
    if (fd >= 0) {
        ::shutdown(fd, SHUT_WR);
        pollfd p{fd, POLLRDHUP, 0};
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (reader.joinable() && std::chrono::steady_clock::now() < until) {
            {
                std::lock_guard<std::mutex> guard(c.lock);
                if (c.broken)
                    break;
            }
            ::poll(&p, 1, 5);
        }
        ::shutdown(fd, SHUT_RDWR);
    }
    if (reader.joinable())
        reader.join();
    std::lock_guard<std::mutex> flushing(c.flushLock);
    UserLock lock(User().lock);
    std::lock_guard<std::mutex> guard(c.lock);
    if (fd >= 0)
        ::close(fd);
    c.fd = -1;
    c.broken = false;
    c.surfaces.clear();
    c.damage.clear();
    c.lastState.clear();
}

bool ScreenServiceConnected()
{
    ClientState& c = Client();
    std::lock_guard<std::mutex> guard(c.lock);
    return Usable(c);
}

void FlushScreenUpdates()
{
    ClientState& c = Client();
    if (!ScreenServiceConnected())
        return;
    std::lock_guard<std::mutex> flushing(c.flushLock);
    std::vector<NewSurface> fresh;
    std::vector<std::uint8_t> update;
    {
        UserLock lock(User().lock);
        if (!User().desktop)
            return;
        GdiGuard drawing(GdiMutex());
        ScreenMessage m;
        m.kind = ScreenKind::Update;
        m.update = CollectLocked(c, fresh);
        bool damaged = !m.update.damage.empty();
        std::vector<ScreenDamage> damage = std::move(m.update.damage);
        m.update.damage.clear();
        std::vector<std::uint8_t> state = EncodeScreenMessage(m);
        if (!damaged && fresh.empty() && state == c.lastState)
            return;
        c.lastState = state;
        m.update.damage = std::move(damage);
        update = ScreenFrame(EncodeScreenMessage(m));
    }
    std::lock_guard<std::mutex> writing(c.writeLock);
    for (const NewSurface& s : fresh) {
        ScreenMessage m;
        m.kind = ScreenKind::Surface;
        m.window = s.id;
        m.width = s.width;
        m.height = s.height;
        Write(c, ScreenFrame(EncodeScreenMessage(m)), s.fd);
        ::close(s.fd);
    }
    Write(c, update);
}

bool CaptureServiceScreen(Surface* out)
{
    FlushScreenUpdates();
    ScreenMessage request, answer;
    request.kind = ScreenKind::Capture;
    if (!Ask(request, ScreenKind::Frame, &answer))
        return false;
    out->width = answer.width;
    out->height = answer.height;
    out->pixels = std::move(answer.pixels);
    return true;
}

bool SyncServiceScreen()
{
    FlushScreenUpdates();
    ScreenMessage request, answer;
    request.kind = ScreenKind::Sync;
    return Ask(request, ScreenKind::Synced, &answer);
}

RouteTarget RoutePenThroughService(PenAction action, POINT point, bool* routed, POINT* at, std::uint32_t* window)
{
    *routed = false;
    FlushScreenUpdates();
    ScreenMessage request, answer;
    request.kind = ScreenKind::Pen;
    request.pen = action;
    request.point = point;
    *at = point;
    *window = 0;
    if (!Ask(request, ScreenKind::Route, &answer))
        return RouteTarget::Nobody;
    *routed = true;
    if (answer.route == RouteTarget::Sender) {
        *at = answer.point;
        *window = answer.window;
    }
    return answer.route;
}

RouteTarget RouteKeyThroughService(KeyAction action, std::uint32_t code, bool* routed)
{
    *routed = false;
    FlushScreenUpdates();
    ScreenMessage request, answer;
    request.kind = ScreenKind::Key;
    request.key = action;
    request.code = code;
    if (!Ask(request, ScreenKind::Route, &answer))
        return RouteTarget::Nobody;
    *routed = true;
    return answer.route;
}

void SendScreenSize(int width, int height)
{
    ClientState& c = Client();
    if (!ScreenServiceConnected())
        return;
    ScreenMessage m;
    m.kind = ScreenKind::Resize;
    m.width = width;
    m.height = height;
    std::lock_guard<std::mutex> writing(c.writeLock);
    Write(c, ScreenFrame(EncodeScreenMessage(m)));
}

bool ServiceDisplayShown()
{
    ScreenMessage request, answer;
    request.kind = ScreenKind::DisplayShown;
    return Ask(request, ScreenKind::Shown, &answer) && answer.shown;
}

std::string ScreenServiceSocketPath()
{
    std::string folder = BusFolderPath();
    return folder.empty() ? std::string() : ScreenSocketPathIn(folder);
}

void NoteSurfaceDamageLocked(const Window* top, const RECT& rect)
{
    if (top == nullptr || IsRectEmpty(&rect))
        return;
    AddDamage(Client().damage, top->id, rect);
}

void NoteForegroundRequestLocked() { ++Client().activations; }

void UseOwnScreenForTesting(bool own) { g_ownScreen = own; }
