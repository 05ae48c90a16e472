#pragma once
// The window classes of the window system itself: the standard controls, the dialog
// class and the pop-ups of menus and combo boxes. They are registered on first use of the
// class table and stay for the life of the process.

#include "platform/user/WinUser.h"

// The dialog class's name, as templates without a class of their own use it.
inline constexpr WCHAR kDialogClass[] = u"#32770";
// The pop-up of TrackPopupMenu and of a combo box's list.
inline constexpr WCHAR kMenuPopupClass[] = u"#32768";
inline constexpr WCHAR kComboListClass[] = u"ComboLBox";

// Registers the system classes once (the window lock held).
void EnsureSystemClassesLocked();

// The window procedures of the system classes.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MenuPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CommandBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MessageBoxClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
