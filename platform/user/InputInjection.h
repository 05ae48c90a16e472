#pragma once
// Input as the handheld receives it: a stylus at screen co-ordinates (moves only while the
// pen is down, no other buttons) and keys and characters from a hardware keyboard or the
// input panel. The display's window feeds it from the mouse and keyboard; tests call it
// directly. Each call queues the messages on the thread of the window they go to: pen
// messages to the capture or the window under the pen, keys and characters to the focus
// (or the active window). A pen-down activates the top-level window under it.

#include "platform/user/WinUser.h"

#include <string_view>

BOOL InjectPenDown(int x, int y);
BOOL InjectPenMove(int x, int y);
BOOL InjectPenUp(int x, int y);
// Down and up at one point.
BOOL InjectTap(int x, int y);
// Two taps at one point within the double-tap time: the second down is WM_LBUTTONDBLCLK
// for a window whose class has CS_DBLCLKS.
BOOL InjectDoubleTap(int x, int y);

BOOL InjectKeyDown(UINT virtualKey);
BOOL InjectKeyUp(UINT virtualKey);
// Down and up.
BOOL InjectKey(UINT virtualKey);
// WM_CHAR for each character (as the input panel sends text).
BOOL InjectChar(WCHAR ch);
BOOL InjectText(std::u16string_view text);
