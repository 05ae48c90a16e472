#pragma once
// Texts to and from the device's clipboard as CF_UNICODETEXT, and the system's text for
// the last error in a message box.
//
// Threads: user-interface thread only.

#include "platform/kernel/BaseTypes.h"

#include <string>

// The window that owns what the core puts on the clipboard: the application's main
// window, which the main dialog sets once it exists.
void SetClipboardOwnerWindow(HWND mainWindow);
// Puts the text on the clipboard; each step that fails is reported once by its message
// ("Error Open", "Error Empty", "Error Close").
void CopyToClipboard(const WCHAR* text);
// The clipboard's text; empty when there is none or the clipboard cannot be opened.
std::u16string GetClipboardText();
// The system's message for the calling thread's last error, over parent.
void ShowLastError(HWND parent);
