#pragma once
// The private messages the skinned controls send to their parents.
#include "platform/user/WinUser.h"

// The search button was pressed (the owner starts the search of the typed word).
constexpr UINT WM_APP_BUTTON_DOWN = 0x411;
// The user touched a control (the owner restarts its idle timing).
constexpr UINT WM_APP_USER_ACTIVITY = 0x419;
// A tool-bar button's command ran after the pen was lifted.
constexpr UINT WM_APP_TOOLBAR_CLICKED = 0x421;
// The pen has been held on the tool bar for the long-press time; wParam x, lParam y of
// the press point in the tool bar.
constexpr UINT WM_APP_TOOLBAR_HOLD = 0x422;
// The pen left the tool bar, before the button's command runs.
constexpr UINT WM_APP_TOOLBAR_RELEASE = 0x423;
// The pen went down on the divider's progress bar (the owner starts dragging it).
constexpr UINT WM_APP_PROGRESS_DOWN = 0x413;
// The selection of a dictionary combo box changed.
constexpr UINT WM_APP_DICTCOMBO_CHANGE = 0x41F;
