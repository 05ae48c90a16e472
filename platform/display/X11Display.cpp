// The X11 window of the screen: it shows what its feed captures about thirty times a
// second when it changed, and gives the feed the pen and key input.

#include "platform/display/X11Display.h"

#include "platform/user/WinUser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRefreshMilliseconds = 33;

// The virtual key of an X key, or 0 for keys that only give a character.
UINT VirtualKeyOf(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<UINT>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z)
        return static_cast<UINT>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9)
        return static_cast<UINT>('0' + (sym - XK_0));
    switch (sym) {
    case XK_Return:
    case XK_KP_Enter:
        return VK_RETURN;
    case XK_BackSpace:
        return VK_BACK;
    case XK_Tab:
        return VK_TAB;
    case XK_Escape:
        return VK_ESCAPE;
    case XK_space:
        return VK_SPACE;
    case XK_Left:
        return VK_LEFT;
    case XK_Right:
        return VK_RIGHT;
    case XK_Up:
        return VK_UP;
    case XK_Down:
        return VK_DOWN;
    case XK_Delete:
        return VK_DELETE;
    case XK_Home:
        return VK_HOME;
    case XK_End:
        return VK_END;
    case XK_Prior:
        return VK_PRIOR;
    case XK_Next:
        return VK_NEXT;
    case XK_Shift_L:
    case XK_Shift_R:
        return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
        return VK_CONTROL;
    case XK_Caps_Lock:
        return VK_CAPITAL;
    default:
        return 0;
    }
}

// The Cyrillic keysyms 0x6a1..0x6ff that a Russian keyboard layout gives, as Unicode
// (0 where the range has a gap). The capitals of 0x6e0..0x6ff are those of 0x6c0..0x6df.
constexpr char16_t kCyrillicA1[31] = {
    0x0452, 0x0453, 0x0451, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045A, 0x045B,
    0x045C, 0x0491, 0x045E, 0x045F, 0x2116, 0x0402, 0x0403, 0x0401, 0x0404, 0x0405, 0x0406,
    0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x0490, 0x040E, 0x040F};
constexpr char16_t kCyrillicC0[32] = {
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439,
    0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A};

// The character of a key that has no virtual key: Latin-1, Cyrillic and the keysyms that
// carry a Unicode value.
WCHAR CharacterOf(KeySym sym)
{
    if (sym >= 0x20 && sym <= 0xFF)
        return static_cast<WCHAR>(sym);
    if (sym >= 0x6A1 && sym <= 0x6BF)
        return kCyrillicA1[sym - 0x6A1];
    if (sym >= 0x6C0 && sym <= 0x6DF)
        return kCyrillicC0[sym - 0x6C0];
    if (sym >= 0x6E0 && sym <= 0x6FF)
        return static_cast<WCHAR>(kCyrillicC0[sym - 0x6E0] - 0x20);
    if ((sym & 0xFF000000) == 0x01000000 && (sym & 0x00FFFFFF) <= 0xFFFF)
        return static_cast<WCHAR>(sym & 0xFFFF);
    return 0;
}

void HandleKey(DisplayFeed& feed, XKeyEvent& e, bool down)
{
    char text[8];
    KeySym sym = NoSymbol;
    XLookupString(&e, text, sizeof text, &sym, nullptr);
    UINT vk = VirtualKeyOf(sym);
    if (vk != 0) {
        feed.Key(down ? KeyAction::Down : KeyAction::Up, vk);
        return;
    }
    WCHAR ch = CharacterOf(sym);
    if (down && ch != 0)
        feed.Key(KeyAction::Char, ch);
}

// The window keeps the screen's size: a window manager may not stretch it.
void FixSize(Display* d, Window w, int width, int height)
{
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
}

// The pen cannot leave the screen: a drag beyond the window's edge stays at the edge, so
// that its moves and its pen-up reach the window under it.
POINT OnScreen(int x, int y, int width, int height)
{
    return POINT{std::clamp(x, 0, std::max(width - 1, 0)), std::clamp(y, 0, std::max(height - 1, 0))};
}

int ReturnFromIOError(Display*) { return 0; }

} // namespace

void X11Display::ServerLost(Display*, void* self)
{
    std::fputs("The X server went away: the screen goes on without a window\n", stderr);
    static_cast<X11Display*>(self)->lost_ = true;
}

X11Display::~X11Display() { Close(); }

bool X11Display::Open(DisplayFeed* feed)
{
    feed_ = feed;
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr)
        return false;
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        XCloseDisplay(d);
        return false;
    }
    Surface first = feed->Capture();
    int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(first.width),
                                   static_cast<unsigned>(first.height), 0, BlackPixel(d, screen),
                                   BlackPixel(d, screen));
    XStoreName(d, w, "Talvarenix device");
    FixSize(d, w, first.width, first.height);
    XSelectInput(d, w,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask |
                     KeyReleaseMask | StructureNotifyMask);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteWindow, 1);
    XMapWindow(d, w);
    XFlush(d);
    // Losing the server ends the display's thread, not the process: the screen goes on
    // headless. Xlib's own handler would print and exit; this one returns, so that the
    // connection's exit handler decides (ours stops the display, others still exit).
    XSetIOErrorHandler(ReturnFromIOError);
    XSetIOErrorExitHandler(d, ServerLost, this);
    display_ = d;
    window_ = w;
    finished_ = false;
    lost_ = false;
    thread_ = std::thread(&X11Display::Run, this);
    return true;
}

void X11Display::Close()
{
    if (!thread_.joinable())
        return;
    char stop = 1;
    ssize_t written = ::write(stopPipe_[1], &stop, 1);
    (void)written;
    // The display's thread may be waiting for this thread (its feed says what to do meanwhile).
    while (!finished_.load()) {
        feed_->WhileClosing();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
    if (auto* d = static_cast<Display*>(display_)) {
        XDestroyWindow(d, window_);
        XCloseDisplay(d);
    }
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    display_ = nullptr;
}

void X11Display::Run()
{
    ShowAndFeed();
    if (lost_) {
        XCloseDisplay(static_cast<Display*>(display_));
        display_ = nullptr;
    }
    finished_ = true;
}

void X11Display::ShowAndFeed()
{
    auto* d = static_cast<Display*>(display_);
    Window w = window_;
    int screen = DefaultScreen(d);
    GC gc = DefaultGC(d, screen);
    Visual* visual = DefaultVisual(d, screen);
    int depth = DefaultDepth(d, screen);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    std::vector<std::uint32_t> shown;
    bool exposed = true;
    Surface first = feed_->Capture();
    int width = first.width, height = first.height;
    for (;;) {
        pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        ::poll(fds, 2, kRefreshMilliseconds);
        if (fds[1].revents != 0)
            return;
        while (!lost_ && XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            switch (e.type) {
            case Expose:
                exposed = true;
                break;
            case ButtonPress:
                if (e.xbutton.button == Button1) {
                    POINT p = OnScreen(e.xbutton.x, e.xbutton.y, width, height);
                    feed_->Pen(PenAction::Down, p.x, p.y);
                }
                break;
            case MotionNotify: {
                POINT p = OnScreen(e.xmotion.x, e.xmotion.y, width, height);
                feed_->Pen(PenAction::Move, p.x, p.y);
                break;
            }
            case ButtonRelease:
                if (e.xbutton.button == Button1) {
                    POINT p = OnScreen(e.xbutton.x, e.xbutton.y, width, height);
                    feed_->Pen(PenAction::Up, p.x, p.y);
                }
                break;
            case KeyPress:
                HandleKey(*feed_, e.xkey, true);
                break;
            case KeyRelease:
                HandleKey(*feed_, e.xkey, false);
                break;
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow)
                    feed_->CloseRequested();
                break;
            default:
                break;
            }
        }
        if (lost_)
            return;
        // The window follows the size of the screen it shows now: a notice of a resize can
        // come between a capture and this check, so the sizes decide, not the notice alone.
        bool noticed = resized_.exchange(false);
        Surface screenNow = feed_->Capture();
        bool resized = screenNow.width != width || screenNow.height != height;
        width = screenNow.width;
        height = screenNow.height;
        if (noticed || resized) {
            FixSize(d, w, width, height);
            XResizeWindow(d, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
            exposed = true;
        }
        if (!exposed && screenNow.pixels == shown)
            continue;
        exposed = false;
        shown = screenNow.pixels;
        // The image borrows the pixels (0x00RRGGBB, the server's usual 24-bit layout).
        XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                     reinterpret_cast<char*>(shown.data()), static_cast<unsigned>(screenNow.width),
                                     static_cast<unsigned>(screenNow.height), 32, screenNow.width * 4);
        if (image != nullptr) {
            XPutImage(d, w, gc, image, 0, 0, 0, 0, static_cast<unsigned>(screenNow.width),
                      static_cast<unsigned>(screenNow.height));
            image->data = nullptr;
            XDestroyImage(image);
        }
        XFlush(d);
    }
}
