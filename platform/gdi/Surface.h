#pragma once
// A drawing surface: a 32-bit pixel buffer with its size, owned by whoever shows it (the
// screen, a top-level window). Pixels are 0x00RRGGBB, rows top-down without padding.
// The window system gives each top-level window one persistent surface and hands out
// device contexts over it, so that what a paint reads back is what is on the screen.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0x00FFFFFF)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
    {
    }
    // Keeps the pixels that stay inside; new pixels get fill.
    void Resize(int w, int h, std::uint32_t fill = 0x00FFFFFF);
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A device context drawing into surface: logical (0, 0) is surface point origin, and
// drawing stays inside the visible rectangles (surface co-ordinates; none given = the
// whole surface). Reading through the context (BitBlt from it, GetPixel) reads the
// surface's pixels. The surface must outlive the context; DeleteDC releases it. This is
// what window and paint device contexts are built on.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT* visible, int visibleCount);

// Replaces a surface context's visible rectangles (surface co-ordinates), for example
// when the window moves or a child covers part of it.
BOOL SetSurfaceDCVisible(HDC dc, POINT origin, const RECT* visible, int visibleCount);
