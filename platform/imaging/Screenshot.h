#pragma once
// Pictures as PNG files: any bitmap, device context or surface can be saved to look at
// (tests, the window system's screenshots), and PNG files read back for comparison.
// Paths are Linux paths (UTF-8).

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

bool SaveBitmapAsPng(HBITMAP bitmap, const std::string& path);
// A memory context's bitmap, or what a surface context can reach (its clip box).
bool SaveDCAsPng(HDC dc, const std::string& path);
bool SaveSurfaceAsPng(const Surface& surface, const std::string& path);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Any PNG (palette, grey, alpha are flattened to RGB); false when it cannot be read or
// is larger than 16384 pixels on a side.
bool ReadPng(const std::string& path, PngImage& image);
