#pragma once
// The splash window: the program's picture (bitmap 1011 of the program's own resources,
// 180 x 180, shown at 360 x 360 on a screen 480 pixels wide or wider) in a topmost pop-up
// centred on the screen, from the main dialog's construction until its start-up is done,
// for at least 1.5 seconds counted from when it was shown. It is painted at once on
// creation, since no message loop runs until the main dialog is initialised.
//
// Threads: user-interface thread only; one splash at a time (the time it was shown is one
// process-wide value).

#include "platform/user/WinUser.h"

constexpr DWORD kSplashMinimumMilliseconds = 1500;
constexpr UINT kSplashBitmapId = 1011;

HWND ShowSplashWindow(HINSTANCE instance);
// Waits until the splash has been visible for its minimum time, then hides and destroys it.
void CloseSplashWindow(HWND window);
LRESULT SplashWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
