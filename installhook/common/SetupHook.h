#pragma once
// What the two set-up hooks share: the export attribute of the installer's four entry
// points (SetupHookProtocol.h), the hook's own module handle (for its string table), its
// message boxes, and the wait cursor.
//
// The installer calls the exports one after the other on its user-interface thread,
// which also serves the hook's message boxes; nothing here is used from another thread.

#include "platform/kernel/BaseTypes.h"
#include "platform/shell/SetupHookProtocol.h"

#include <string>

#define SETUP_HOOK_EXPORT extern "C" __attribute__((visibility("default")))

// The hook library's own module handle, found once the library is loaded.
HMODULE HookModule();

// String id of the hook's string table, read with a buffer of bufferChars characters
// (so at most bufferChars - 1 of them); empty when the table lacks it.
std::u16string LoadHookString(UINT id, int bufferChars);

// A message box over the installer's window, top-most and brought to the foreground:
// the answer (IDYES, IDNO, IDOK).
int HookMessage(HWND parent, const WCHAR* text, const WCHAR* title, UINT type);

// The wait cursor while the hook works, and the normal one again.
void ShowWaitCursor();
void RestoreNormalCursor();

// Comparison of names and paths without regard to letter case.
bool TextEqualNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
