#pragma once
// Bitmap resources (type RT_BITMAP): a device-independent bitmap without a file header:
//   the 40-byte information header (u32 header size 40, i32 width, i32 height (positive:
//   the rows run bottom-up), u16 planes 1, u16 bits per pixel, u32 compression 0, u32
//   image size, i32 x and y pixels per metre, u32 colours used, u32 colours important),
//   the colour table (4 bytes a colour: blue, green, red, 0), then the rows, each padded
//   to a multiple of 4 bytes.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>

constexpr DWORD kBitmapInfoHeaderSize = 40;
constexpr DWORD kBitmapCompressionNone = 0;

struct BitmapResource {
    LONG width = 0;
    LONG height = 0;          // the rows' count, always positive
    bool bottomUp = true;     // the first row in memory is the bottom one
    WORD bitCount = 0;        // 1, 4, 8, 16, 24 or 32
    DWORD colourCount = 0;    // entries of the colour table
    const BYTE* colours = nullptr;
    DWORD stride = 0;         // bytes a row, padded
    const BYTE* bits = nullptr;
};

// Checks the header and that the colour table and every row lie inside the data.
bool ParseBitmapResource(const BYTE* data, size_t size, BitmapResource& bitmap);

// The module's bitmap resource of that name, checked; its pointers point into the module.
// False when there is none (GetLastError says why) or its bytes are not a bitmap
// (ERROR_RESOURCE_DATA_NOT_FOUND).
bool FindBitmapResource(HMODULE module, LPCWSTR name, BitmapResource& bitmap);
