#pragma once
// The message boxes of the core's helpers. The window system has no message box yet, so
// the core shows its messages through one installable call: the framework installs its
// standard message box; until then the text goes to the standard error stream (and a test
// may install a recorder).
//
// Threads: install once on the user-interface thread before any message is shown.

#include "platform/kernel/BaseTypes.h"

#include <string>

constexpr UINT kMessageOk = 0x00000000;          // MB_OK
constexpr UINT kMessageInformation = 0x00000040; // MB_ICONINFORMATION

using CoreMessageBoxProc = int (*)(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

// Installs the call; returns the previous one (null: the standard error stream).
CoreMessageBoxProc SetCoreMessageBox(CoreMessageBoxProc proc);
int ShowCoreMessage(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);
