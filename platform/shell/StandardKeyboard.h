#pragma once
// The platform's standard keyboard: a plain QWERTY panel drawn by the input-panel host
// itself, so that there is always an input method. Four rows of character keys and a row
// with the space bar, backspace and Enter, laid out over the whole panel.

#include "platform/user/WinUser.h"

// What a key types: a character, or (for backspace and Enter) a virtual key.
struct StandardKey {
    WCHAR character = 0;  // 0: the key is virtualKey
    UINT virtualKey = 0;
};

// Draws the keys into the panel's client rectangle.
void PaintStandardKeyboard(HDC dc, const RECT& client);

// The key at a point of the client rectangle; false between or outside the keys.
bool StandardKeyAt(const RECT& client, POINT at, StandardKey& key);
