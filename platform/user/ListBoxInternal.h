#pragma once
// Between a combo box and the list box that is its drop-down list (window-system
// messages in the list box's range that no program sends).

#include "platform/user/Controls.h"

// To the list: the combo box it serves, or null.
constexpr UINT kListGetCombo = 0x01FD;
// To the list: lParam is the combo box it now serves (it measures its rows again).
constexpr UINT kListSetCombo = 0x01FE;
// To the combo box: wParam is an LBN_ code of its list, lParam the list.
constexpr UINT kListNotifyCombo = 0x01FF;
