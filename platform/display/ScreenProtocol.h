#pragma once
// The bytes between the processes of a device and its screen service. A frame is a
// 32-bit little-endian length and that many bytes of body; a body starts with its kind
// and carries its fields little-endian, texts as a 32-bit count of UTF-16 units and the
// units. A window's surface travels as a sealed memory file passed with its Surface
// message (SCM_RIGHTS), never by name. Everything read from a peer is decoded here with
// every size checked; nothing in it is a pointer.
//
// A client sends Hello first, then any of Surface, Update, Capture, Sync, Pen, Key,
// DisplayShown and Resize. Capture, Sync, Pen, Key and DisplayShown are answered in the
// order they were sent (Frame, Synced, Route, Route, Shown); between the answers the
// service may send the client PenEvent, KeyEvent, CloseEvent, ActivateEvent and
// ResizeEvent at any time.

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t kScreenMaxRequest = 1u << 20;   // bytes of a body a client sends
constexpr std::uint32_t kScreenMaxAnswer = 64u << 20;   // bytes of a body the service sends
constexpr int kScreenMaxSide = 4096;                     // pixels of a screen or surface side
constexpr std::uint32_t kScreenMaxWindows = 256;         // windows of one client
constexpr std::uint32_t kScreenMaxShape = 256;           // rectangles of one window's shape
constexpr std::uint32_t kScreenMaxDamage = 1024;         // damaged rectangles of one update
constexpr std::uint32_t kScreenMaxTitle = 256;           // UTF-16 units of a title
constexpr int kScreenMaxCoordinate = 1 << 16;            // beyond this a rectangle's side is refused

enum class ScreenKind : std::uint8_t {
    // From a client.
    Hello = 1,
    Surface = 2,
    Update = 3,
    Capture = 4,
    Sync = 5,
    Pen = 6,
    Key = 7,
    DisplayShown = 8,
    Resize = 9, // the screen turned in this client: the device's screen takes the size
    // From the service.
    Frame = 20,
    Synced = 21,
    Route = 22,
    Shown = 23,
    PenEvent = 30,
    KeyEvent = 31,
    CloseEvent = 32,
    // The device's front moved: shown true, the client's program comes to the front (it
    // activates a window of its own); false, it lost the front. window: the window in
    // front before (true) or after (false), 0 when none is known.
    ActivateEvent = 33,
    ResizeEvent = 34, // the device's screen has this size now
};

// What a window is on the device's screen.
constexpr std::uint32_t kScreenVisible = 1;
constexpr std::uint32_t kScreenTopmost = 2;
constexpr std::uint32_t kScreenNoActivate = 4;
constexpr std::uint32_t kScreenTaskBar = 8; // the client's task bar: its shape shows over another's bar

struct ScreenWindowState {
    std::uint32_t id = 0;
    RECT rect{};               // on the screen
    std::uint32_t flags = 0;
    std::vector<RECT> shape;   // window co-ordinates; empty: the whole window
    std::u16string title;
    // A window of another client that this one sits inside as a child (0: none); rect is
    // then relative to the host's top-left, and the window shows only inside the host.
    std::uint32_t host = 0;
};

struct ScreenDamage {
    std::uint32_t id = 0;
    RECT rect{}; // window co-ordinates
};

// The whole state of a client's windows, its local z-order topmost first.
struct ScreenUpdate {
    int width = 0;
    int height = 0;
    std::uint32_t active = 0;      // the client's active window
    std::uint32_t capture = 0;     // the window that holds the pen
    std::uint32_t activations = 0; // counts the client's requests to come to the front
    std::vector<ScreenWindowState> windows;
    std::vector<ScreenDamage> damage;
};

enum class PenAction : std::uint8_t { Down = 0, Move = 1, Up = 2 };
enum class KeyAction : std::uint8_t { Down = 0, Up = 1, Char = 2 };
enum class RouteTarget : std::uint8_t { Nobody = 0, Sender = 1, Other = 2 };

// One decoded body; the fields of its kind are set.
struct ScreenMessage {
    ScreenKind kind = ScreenKind::Hello;
    // Hello, Frame, Surface, Resize, ResizeEvent
    int width = 0;
    int height = 0;
    int scale = 1;
    // Surface; Route and PenEvent: the top-level window the pen is for (0: any);
    // ActivateEvent: the window in front before or after
    std::uint32_t window = 0;
    // Update
    ScreenUpdate update;
    // Pen, PenEvent; Route of a pen: the point in the target's own co-ordinates (a window
    // inside another client's window has the host's top-left for its origin)
    PenAction pen = PenAction::Down;
    POINT point{};
    // Key, KeyEvent
    KeyAction key = KeyAction::Down;
    std::uint32_t code = 0;
    // Route
    RouteTarget route = RouteTarget::Nobody;
    // Shown, ActivateEvent
    bool shown = false;
    // Frame: width * height pixels, 0x00RRGGBB, rows top-down
    std::vector<std::uint32_t> pixels;
};

std::vector<std::uint8_t> EncodeScreenMessage(const ScreenMessage& message);
// False for a body that is not one whole, well-formed message within the limits.
bool DecodeScreenMessage(const std::uint8_t* body, std::size_t size, ScreenMessage* message);

// The frame around a body.
std::vector<std::uint8_t> ScreenFrame(const std::vector<std::uint8_t>& body);
// The length of the body that follows a frame's head, or 0 when it is beyond limit.
std::uint32_t ScreenFrameLength(const std::uint8_t head[4], std::uint32_t limit);
