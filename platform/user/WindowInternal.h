#pragma once
// The window manager's own records: classes, windows, the per-thread queues and the
// process-wide state, all guarded by one lock. Window procedures are always called with
// the lock released, so that they may call back into the window system from any thread.

#include "platform/gdi/Surface.h"
#include "platform/user/WinUser.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct WindowClass {
    std::u16string name;
    std::u16string foldedName;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false; // registered by the platform; never unregistered
};

struct ThreadQueue;

struct Window {
    std::uint32_t id = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr; // the desktop for top-level windows
    Window* owner = nullptr;  // top-level windows only
    std::vector<Window*> children; // z-order, topmost first
    RECT rect{};                   // window rectangle in the parent's client co-ordinates
    UINT_PTR controlId = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    HINSTANCE instance = nullptr;
    std::shared_ptr<ThreadQueue> queue;
    std::vector<RECT> update; // update region, client co-ordinates
    bool erasePending = false;
    bool framePending = false;
    bool internalPaint = false;
    bool destroying = false;
    bool sizeSent = false;
    std::shared_ptr<Surface> surface; // top-level windows: the pixels of the window and its children
    HRGN windowRegion = nullptr;
    // Top-level windows placed inside a window of another process: that window's id. The
    // window stays top-level here, its rectangle relative to the host's top-left; the
    // screen service shows it inside the host and routes the pen on it here.
    std::uint32_t remoteHost = 0;
};

struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    bool waited = true; // false for SendNotifyMessage: nobody waits for the result
    std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct ThreadQueue : std::enable_shared_from_this<ThreadQueue> {
    DWORD threadId = 0;
    bool alive = true;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<MSG> input;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    bool quitPending = false;
    int quitCode = 0;
    int sendDepth = 0;       // sent messages being handled on this thread
    std::uint64_t wakes = 0; // counts every event that may end a wait
    int wakeFd = -1;         // eventfd signalled with every wake, for waits on sockets
    DWORD lastPos = 0;
    LONG lastTime = 0;
    ~ThreadQueue();
};

struct UserState {
    std::mutex lock;
    std::map<std::uint32_t, std::shared_ptr<Window>> windows;
    std::map<std::u16string, std::shared_ptr<WindowClass>> classes; // by folded name
    ATOM nextAtom = 0xC000;
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    std::shared_ptr<Window> desktop;
    Window* focus = nullptr;
    Window* active = nullptr;
    Window* capture = nullptr;
    BYTE keys[256] = {};     // as the keyboard is now (GetAsyncKeyState)
    BYTE syncKeys[256] = {}; // as of the key messages taken from the queues (GetKeyState)
    POINT penPos{0, 0};
    bool penDown = false;
    std::uint64_t lastTapTime = 0;
    POINT lastTapPos{-1000, -1000};
    HWND lastTapWindow = nullptr;
    std::map<std::u16string, UINT> registeredMessages;
};

// The window lock as a thread holds it. Take User().lock only through this class: it keeps
// the calling thread's note that it holds the lock, which AssertUserLockHeld reads. A wait
// on a condition variable releases and takes the lock again behind the class's back and
// leaves the note as it is; the waiting thread runs nothing meanwhile.
class UserLock : public std::unique_lock<std::mutex> {
public:
    explicit UserLock(std::mutex& m) : std::unique_lock<std::mutex>(m) { HeldByThisThread() = true; }
    ~UserLock()
    {
        if (owns_lock())
            HeldByThisThread() = false;
    }
    UserLock(const UserLock&) = delete;
    UserLock& operator=(const UserLock&) = delete;

    void lock()
    {
        std::unique_lock<std::mutex>::lock();
        HeldByThisThread() = true;
    }
    void unlock()
    {
        HeldByThisThread() = false;
        std::unique_lock<std::mutex>::unlock();
    }

    // Whether the calling thread holds the window lock.
    static bool HeldByCallingThread() { return HeldByThisThread(); }

private:
    static bool& HeldByThisThread();
};

// The rule of the functions named "...Locked": the caller holds the window lock. Each
// checks it first with this; in the Debug build a caller without the lock stops the
// program with the function's name on the standard error.
[[noreturn]] void UserLockNotHeld(const char* function);
inline void AssertUserLockHeld(const char* function = __builtin_FUNCTION())
{
#ifndef NDEBUG
    if (!UserLock::HeldByCallingThread())
        UserLockNotHeld(function);
#else
    static_cast<void>(function);
#endif
}

// The one state of the process (never destroyed, so that thread exits at process end
// find it).
UserState& User();

// The calling thread's queue, made on first use (lock held).
std::shared_ptr<ThreadQueue> CurrentQueueLocked();
void WakeQueue(ThreadQueue& q);

// Handles.
inline HWND HandleOf(const Window* w)
{
    return w == nullptr ? nullptr : reinterpret_cast<HWND>(static_cast<UINT_PTR>(w->id));
}
inline std::uint32_t IdOf(HWND hwnd) { return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(hwnd)); }
// The live window of this process behind hwnd, or null (lock held).
Window* FindWindowLocked(HWND hwnd);
// The same, with ERROR_INVALID_WINDOW_HANDLE as the last error when there is none.
Window* CheckedWindowLocked(HWND hwnd);
std::shared_ptr<Window> SharedWindowLocked(HWND hwnd);
// A live window of this process (IsWindow also knows the other processes' windows).
BOOL IsLocalWindow(HWND hwnd);
Window* DesktopLocked();
bool IsTopLevel(const Window* w);
Window* TopLevelOf(Window* w);
bool IsDescendant(const Window* ancestor, const Window* w);
// The window and all its ancestors carry WS_VISIBLE.
bool IsShownLocked(const Window* w);
bool IsEnabledLocked(const Window* w);

// Geometry (lock held).
RECT ClientInsets(const Window* w);
RECT ClientRectLocal(const Window* w);        // (0, 0, width, height) of the client area
POINT WindowOriginScreen(const Window* w);    // top-left of the window rectangle
POINT ClientOriginScreen(const Window* w);
POINT WindowOriginInTop(const Window* w);     // in the top-level surface
POINT ClientOriginInTop(const Window* w);
// The rectangles of the top-level surface that the window (client area or whole window)
// may paint, clipped as the styles say.
std::vector<RECT> VisibleRectsLocked(const Window* w, bool clientOnly);

// Messages.
LRESULT SendMessageInternal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a message of input into the window's queue (lock held).
void PostInputLocked(Window* w, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPos);
void PostLocked(ThreadQueue& q, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Finishes sent messages that will never be handled: the queue is gone or the window died.
void AbandonSentLocked(ThreadQueue& q, HWND onlyFor);

// Painting (lock held).
void InvalidateLocked(Window* w, const RECT* clientRect, bool erase, bool children);
void InvalidateParentAreaLocked(Window* w, const RECT& rectInParent);
bool NeedsPaintLocked(const Window* w);
Window* FindPaintWindowLocked(ThreadQueue& q, HWND filter);
void ResizeSurfaceLocked(Window* w);

// Focus and activation: called when a window is hidden, disabled or destroyed.
void ForgetWindowInputState(HWND hwnd);
// Activates the top-level window of w after a pen-down (lock released).
void ActivateForInput(HWND topLevel);

// Names compare without regard to case.
std::u16string FoldName(std::u16string_view name);

// The screen: made on first use from the device profile.
void EnsureScreen();
void NotifyTaskBarLocked();

// Z-order (lock held): puts w among parent's children after insertAfter (HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling); top-level windows without
// WS_EX_TOPMOST stay below the topmost ones.
void LinkWindowLocked(Window* parent, Window* w, HWND insertAfter);
void UnlinkWindowLocked(Window* w);

// Shows or hides with the messages of ShowWindow (lock released).
BOOL ShowWindowInternal(HWND hwnd, int command);

// Hit testing: the deepest visible, enabled window under a screen point (lock held);
// the same within one top-level window only.
Window* WindowFromPointLocked(POINT screen);
Window* WindowFromPointInLocked(Window* top, POINT screen);

// Runs the messages other threads have sent to the calling thread (lock released); the
// eventfd that is signalled whenever something arrives for it.
void DispatchSentMessages();
int CurrentWakeFd();

// A destroyed window's caret goes with it (lock held).
void ForgetCaretOfLocked(HWND hwnd);
