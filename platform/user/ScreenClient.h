#pragma once
// This process as a client of the device's screen service. The first process of a device
// root that makes a screen starts the service (the program qx-screen beside the platform's
// library, without a shell) or connects to the one that runs; its socket lies in the bus
// folder and serves the user's own processes only. Each top-level window's pixels are
// copied, where they were drawn, into a sealed memory file that the service maps; the
// window list, z-order, activation and damage follow in Update messages, sent when the
// process goes idle and before anything that reads the screen or routes input. When no
// service can be had the process composes a screen of its own, as it did alone.
//
// Threads: any thread may call these functions without the window lock. One reader
// thread takes the service's answers and applies the input it routes here; a thread that
// waits for an answer runs the messages other threads send it meanwhile, so that the
// reader may deliver input that needs it.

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
