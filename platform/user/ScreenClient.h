#pragma once
// This process as a client of the device's screen service. The first process of a device
// root that makes a screen starts the service (the program qx-screen beside the platform's
// library, without a shell) or connects to the one that runs; its socket lies in the bus
// folder and serves the user's own processes only. Each top-level window's pixels are
// copied, where they were drawn, into a sealed memory file that the service maps; the
// window list, z-order, activation and damage follow in Update messages, sent when the
// process goes idle and before anything that reads the screen or routes input. The
// process's activation follows the device's front, and its screen the device's size, as
// the service tells it. When no service can be had the process composes a screen of its
// own, as it did alone, and shows it in an X11 window of its own when there is a display;
// a process whose service ended or stopped answering connects to a new one (started as
// at first), or else falls back so.
//
// Threads: any thread may call these functions without the window lock. One reader
// thread takes the service's answers and applies the input it routes here; a thread that
// waits for an answer runs the messages other threads send it meanwhile, so that the
// reader may deliver input that needs it. What the service tells that acts on windows as
// a call of the process would (activation, the screen's size, a new connection) runs one
// at a time on a thread of its own, so that the reader never waits for a window's thread.

#include "platform/display/ScreenProtocol.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <string>

struct Window;

// Connects (starting the service when none runs); false when no service can be had.
bool ConnectScreenService(int width, int height, int scale);
void DisconnectScreenService();
bool ScreenServiceConnected();

// Sends what changed of this process's windows since the last time.
void FlushScreenUpdates();
// The device's screen as the service composes it; false when it cannot be had.
bool CaptureServiceScreen(Surface* out);
// Waits until the service has composed everything sent so far.
bool SyncServiceScreen();
// Where the service sends a pen or key event: Sender means it is for this process, to be
// applied here by the caller; for the pen at *at, within the top-level *window (0: any).
RouteTarget RoutePenThroughService(PenAction action, POINT point, bool* routed, POINT* at, std::uint32_t* window);
RouteTarget RouteKeyThroughService(KeyAction action, std::uint32_t code, bool* routed);
bool ServiceDisplayShown();

// Test hook: screens made from now on are the process's own, with no service.
void UseOwnScreenForTesting(bool own);

// The socket of the service of the current device root.
std::string ScreenServiceSocketPath();

// Window-system hooks (lock held): a context over the top-level window's surface may have
// drawn within rect (surface co-ordinates); the process asked to come to the front.
void NoteSurfaceDamageLocked(const Window* top, const RECT& rect);
void NoteForegroundRequestLocked();

// Input the service routed to this process, applied to its windows (defined with the
// stylus and keyboard input; lock not held).
void ApplyPenLocally(PenAction action, int x, int y, std::uint32_t window);
void ApplyKeyLocally(KeyAction action, std::uint32_t code);

// The device's front moved (defined with focus and activation; lock not held). Lost: the
// active window loses the activation, and the focus, as to a window of this process, front
// being the window that took it; the window that was active is returned. Taken: window
// becomes active and comes to the front, previous being the window in front before.
HWND LoseActivationToDevice(HWND front);
void TakeActivationFromDevice(HWND window, HWND previous);

// The screen turned in this process: the service and through it every other process of
// the device take the new size.
void SendScreenSize(int width, int height);
// The device's screen has this size now (defined with the screen; lock not held): the
// process's screen follows as a rotation made here does, without telling the service.
void FollowDeviceScreenSize(int width, int height);
