#pragma once
// Between the tool bar and the classes built on it (the command bar).

#include "platform/user/CommonControls.h"

// Sent by the tool bar to itself when a button was clicked (wParam: its command id); the
// tool bar's own handling sends its parent WM_COMMAND, so a class over it may answer first.
constexpr UINT kToolBarClicked = WM_USER + 0x3F0;
