#pragma once
// The device's screen as the screen service keeps it: the clients (processes) in the
// device's z-order, the program in front first; each client's windows in its own z-order
// with their surfaces mapped read-only; the task bar; the composed pixels and the parts of
// them that must be composed again. It does no I/O and takes no lock: the service calls
// it under its own lock.
//
// Invariants: a window id belongs to one client at a time; every client in the order has
// an entry and every entry is in the order once; the composed screen is current outside
// the dirty rectangles; the client last told it has the front, and the one asked to take
// it, are clients of the screen or none.

#include "platform/display/ScreenProtocol.h"
#include "platform/display/Composition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A client's surface mapped read-only; unmapped when the last holder lets go.
struct MappedSurface {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    MappedSurface(const std::uint32_t* p, int w, int h) : pixels(p), width(w), height(h) {}
    ~MappedSurface();
    MappedSurface(const MappedSurface&) = delete;
    MappedSurface& operator=(const MappedSurface&) = delete;
};

class DeviceScreen {
public:
    DeviceScreen(int width, int height);

    int Width() const { return screen_.width; }
    int Height() const { return screen_.height; }
    void SetSize(int width, int height);

    // A client joins on top; one that leaves takes its windows from the next frame.
    void AddClient(int client);
    void RemoveClient(int client);
    // False when the window belongs to another client.
    bool AttachSurface(int client, std::uint32_t window, std::shared_ptr<MappedSurface> surface);
    // False when the update names another client's window.
    bool Apply(int client, const ScreenUpdate& update);

    // Where a pen event goes: the client holding the pen's capture, else the one that took
    // the pen-down, else the one whose window is under a pen-down, which then comes to the
    // front unless the window does not activate. A window inside another client's window
    // gets the point relative to the host's top-left, and the event names that window.
    struct PenRoute {
        int client = -1; // -1: no client
        POINT point{};
        std::uint32_t window = 0; // 0: any of the client's windows
    };
    PenRoute RoutePen(PenAction action, POINT point);
    // The client of the program in front: its active window gets the keys (-1: none).
    int ForegroundClient() const;

    // What the clients must hear so that their own activation follows the device's front,
    // after a change made by the client from (-1: by none, as when a client left). A client
    // that brought its own window to the front has the one in front before told that it
    // lost the front; when the front has no active window left, the frontmost client with
    // a window that activates is asked to take it, once.
    struct FrontChange {
        int client = -1;
        bool activate = false;      // true: take the front; false: it went elsewhere
        std::uint32_t other = 0;    // the window in front before (activate) or now (lost)
    };
    std::vector<FrontChange> TakeFrontChanges(int from);

    // The screen with every change composed.
    const Surface& Compose();

    // Checks the invariants (Debug builds).
    void CheckInvariants() const;

private:
    struct ClientWindows {
        std::vector<ScreenWindowState> windows; // topmost first
        std::map<std::uint32_t, std::shared_ptr<MappedSurface>> surfaces;
        std::uint32_t active = 0;
        std::uint32_t capture = 0;
        std::uint32_t activations = 0;
        bool placed = false; // its first update has placed it in the order
    };
    struct Layer {
        int client = -1;
        bool activates = false;
        std::uint32_t window = 0;
        POINT hostOrigin{}; // a window inside another client's: the host's top-left, else 0
        ScreenLayer pixels;
    };

    std::vector<Layer> LayersBottomUp() const;
    std::uint32_t ActiveOf(int client) const;
    bool HasVisibleActive(int client) const;
    int FirstClientThatActivates() const;
    int TaskBarClient() const;
    void Raise(int client);
    void DirtyAll();

    Surface screen_;
    std::vector<RECT> dirty_;
    std::vector<int> order_; // clients, the one in front first
    std::map<int, ClientWindows> clients_;
    std::map<std::uint32_t, int> owners_;
    PenRoute penRoute_;    // the pen-down's target while the pen is down
    POINT penOffset_{};    // taken off the pen's points for that target
    bool penDown_ = false;
    int front_ = -1;              // the client last known to have the front
    std::uint32_t frontWindow_ = 0; // its active window then
    int asked_ = -1;              // the client asked to take the front
};
