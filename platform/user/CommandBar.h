#pragma once
// The command bar: a tool bar at the bottom of its parent's client area whose first
// buttons are the pop-ups of a menu bar. A tap on such a button opens its pop-up above the
// bar (TrackPopupMenu with the bar as owner); the chosen command, the owner-drawn items'
// WM_MEASUREITEM and WM_DRAWITEM, WM_INITMENUPOPUP and WM_ENTERIDLE are passed on to the
// bar's parent. Each menu button's dwData (TB_GETBUTTON) is its pop-up's HMENU. An
// adornment button at the end closes the parent (WM_CLOSE).

#include "platform/user/CommonControls.h"

// The extra window bytes of the command bar class.
constexpr int kCommandBarExtraBytes = 2 * static_cast<int>(sizeof(void*));

inline constexpr WCHAR kCommandBarClass[] = u"CommandBar";
// The command of the close adornment.
constexpr int kCommandBarCloseId = 0xF060;

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id);
// Inserts the pop-ups of the module's menu bar template before button index (0xFFFF: at
// the end); the bar owns the menu from then on.
BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD index);
BOOL CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPCWSTR menuName, WORD index);
// The menu bar the bar shows (its pop-ups are the buttons' menus); null without one.
HMENU CommandBar_GetMenu(HWND bar, WORD index);
BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved);
int CommandBar_Height(HWND bar);
BOOL CommandBar_Show(HWND bar, BOOL show);
inline void CommandBar_Destroy(HWND bar) { DestroyWindow(bar); }
