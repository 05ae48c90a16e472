#pragma once
// Cursors. The handheld shows no pointer; the one cursor that shows is the wait cursor,
// which programs set while they work. SetCursor and GetCursor keep the cursor of the
// process so that the screen (and tests) can tell whether the wait cursor is up.

#include "platform/user/WinUser.h"

// The system's cursors (LoadCursor with a null instance).
inline LPCWSTR const IDC_ARROW = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32512));
inline LPCWSTR const IDC_WAIT = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32514));

// The shared handle of a system cursor; null for a module's own cursors, which the
// handheld's programs do not use.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) { return LoadCursorW(instance, name); }
// Makes cursor the process's cursor (null: none); the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
