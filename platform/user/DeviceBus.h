#pragma once
// The device bus: how the processes of one device reach each other's windows. Every
// process that has windows listens on a Unix domain socket in a folder of the user's
// runtime directory that only the user can open; a peer is served only when it runs as
// the same user. Window handles come from one counter of the device, so that a handle
// names one window on the whole device.
//
// What holds whatever peers do (checked in the Debug build):
// - A process serves the bus with one accepting thread and at most 8 worker threads; at
//   most 64 connections are read at a time and 64 whole requests wait for a worker.
// - A request must arrive whole within 2 s of its connection, and its answer must be
//   taken within 2 s; a peer that is slower is dropped.
// - Every call below returns within a bounded time: look-ups (FindRemoteWindows, the
//   owner of a window) within 300 ms, asking every running peer at once and never a
//   stopped one; posts, broadcasts, keys and activations within 2 s; a sent message's
//   result within 10 s. The process's end waits at most 1 s for requests being served.
// Threads: every call may be made on any thread without the window lock held; a call
// that sends (RemoteSendMessage, RemoteSetForeground) handles messages sent to the
// calling thread while it waits.

#include "platform/user/WinUser.h"

#include <cstdint>
#include <string>
#include <vector>

// A new window id, unique on the device (the calling thread may hold the window lock).
std::uint32_t AllocateWindowId();

// A top-level window of another process, as its process describes it.
struct RemoteWindow {
    std::uint32_t id = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    DWORD style = 0;
    std::u16string className;
    std::u16string title;
};

// Starts listening (once per process and device root); the window lock is not held.
void StartDeviceBus();
// Stops listening and forgets the peers (the next window starts again).
void StopDeviceBus();

// Top-level windows of the other processes, topmost first per process; with a class and/or
// title given, only those that match (null: any).
std::vector<RemoteWindow> FindRemoteWindows(LPCWSTR className, LPCWSTR title, bool firstOnly);
// The process and thread of a window of another process; false when no peer owns it.
bool RemoteWindowOwner(std::uint32_t id, std::uint32_t* processId, std::uint32_t* threadId);
// Sends to a window of another process and waits for its result, handling messages sent
// to the calling thread meanwhile. *delivered is false when no peer took the message.
LRESULT RemoteSendMessage(std::uint32_t id, UINT message, WPARAM wParam, LPARAM lParam, bool* delivered);
BOOL RemotePostMessage(std::uint32_t id, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to every top-level window of every other process (but the one named, when not 0).
void RemoteBroadcast(UINT message, WPARAM wParam, LPARAM lParam, std::uint32_t exceptProcessId = 0);
BOOL RemoteSetForeground(std::uint32_t id);
// The device's foreground: the process and window activated last. Recorded by the
// process that activates a window; false when none is known or that process is gone.
void RecordForeground(std::uint32_t id);
bool DeviceForeground(std::uint32_t* processId, std::uint32_t* id);
// A key stroke for the focus window of another process.
BOOL RemoteKey(std::uint32_t processId, BYTE virtualKey, bool up);
// A message number registered on the whole device for the name.
UINT DeviceMessageNumber(const std::u16string& foldedName);

// Test hook: the user id that the bus accepts its peers from (default: the process's own).
void SetDeviceBusAcceptedUserForTesting(std::uint32_t uid);
// Test hook: the folder of the bus of the current device root.
std::string DeviceBusFolder();
