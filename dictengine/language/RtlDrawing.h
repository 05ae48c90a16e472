#pragma once
// Measuring and drawing right-to-left text through a device context: Hebrew text
// right-aligned character by character, each point placed under or over its letter.

#include "platform/gdi/Gdi.h"

// Measures the first length characters without their Hebrew points; the platform's result.
BOOL GetTextExtentNoPoints(HDC dc, const WCHAR* text, int length, SIZE* size);
// Draws the text from the rectangle's right edge leftwards, up to its end or the first
// line break. Result 0.
int DrawRtlText(HDC dc, const RECT* rectangle, const WCHAR* text);
// Draws the character at text with its points at (x, y); returns the character after them.
const WCHAR* DrawRtlChar(HDC dc, int x, int y, const RECT* rectangle, const WCHAR* text, int height);
