#pragma once
// The scroll bars of windows with WS_VSCROLL or WS_HSCROLL, inside the window system:
// drawn in the frame by the default WM_NCPAINT, and pressed with the pen through the
// default handling of the pen messages (a control that handles its own pen messages calls
// HandleScrollBarPen first). A press sends the window itself WM_VSCROLL or WM_HSCROLL;
// the window moves the bar with SetScrollInfo or SetScrollPos, as on the platform.
//
// Threading: the bars' values are guarded by a lock of their own, so SetScrollInfo and
// GetScrollInfo work from any thread; a press belongs to the window's thread.

#include "platform/user/WinUser.h"

// Draws the bars into the frame of a window DC; inner is the frame's inside edge.
void DrawWindowScrollBars(HWND hwnd, HDC windowDC, const RECT& inner);
// True when the pen message (client co-ordinates) belonged to a bar press.
bool HandleScrollBarPen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window is going: its bars' values with it.
void ForgetWindowScrollBars(HWND hwnd);
