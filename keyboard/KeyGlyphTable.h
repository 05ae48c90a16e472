#pragma once
// The table that finds a label's glyph bitmap: one-character labels, each with a
// low-resolution and a high-resolution bitmap id, shared by every keyboard library. Each
// library carries the bitmaps of the rows its own layouts use.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>

struct KeyGlyph {
    WCHAR label;
    UINT low;
    UINT high;
};

// The rows in table order.
const KeyGlyph* KeyGlyphTable();
size_t KeyGlyphCount();

// The bitmap id of the first row whose character equals the whole label; 0 for a null or
// empty label, a longer one, or one in no row.
UINT FindKeyGlyph(const WCHAR* label, bool highResolution);
