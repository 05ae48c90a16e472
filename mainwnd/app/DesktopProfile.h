#pragma once
// The screen a device gets when it is first shown on a desktop display: a device root
// without a device profile, started with an X display, becomes the 480 x 640 handheld at
// scale 2, so that the window is comfortable to read on a desktop monitor. A device that
// has a profile keeps its own screen; a headless start changes nothing.
//
// Threads: call once, before the first window, on the program's start-up thread.

// TRUE when the profile was written now.
bool ChooseDesktopProfile();
