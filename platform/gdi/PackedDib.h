#pragma once
// Bitmaps from packed device-independent bitmaps in memory, the form bitmap resources
// take: a 40-byte header (little-endian fields), the colour table, then the rows, each
// padded to 4 bytes, bottom-up for a positive height.

#include "platform/gdi/GdiTypes.h"

#include <cstddef>

// A device bitmap holding the picture, or null (last error ERROR_INVALID_PARAMETER) when
// the block is too short for what its header announces, the header is not the 40-byte
// kind, the depth is not 1, 4, 8, 24 or 32, or the rows are compressed.
HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size);
