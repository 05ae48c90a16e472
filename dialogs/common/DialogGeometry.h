#pragma once
// The measures every dialog of this subsystem places its controls by: its own screen factor
// (2 when the screen is at least 330 pixels wide or high, else 1; the settings' scale serves
// only pictures and image lists) and the square-screen offset added to every row (5 × factor
// on a 320 × 320 screen, else 0). Also the full-screen initialisation the shell gives the
// dialogs, with the task bar's OK button: a form keeps the input panel as it is, a page
// with no text entry lowers it, so that it does not cover the page.
//
// Threads: user-interface thread.

#include "platform/user/WinUser.h"

UINT DialogScreenFactor();
int SquareScreenOffset(UINT factor);
void InitFullScreenDialog(HWND dialog);
void InitFullScreenPage(HWND dialog);
