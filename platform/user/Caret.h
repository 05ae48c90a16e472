#pragma once
// What a window that draws the caret in its own paint needs to know of it.

#include "platform/user/WinUser.h"

// TRUE when hwnd owns the caret and it is shown (no HideCaret outstanding); its rectangle
// in client co-ordinates.
BOOL GetCaretRectIfShown(HWND hwnd, LPRECT rect);
