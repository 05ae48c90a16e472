#pragma once
// Putting a screen together from layers of pixels: the one compositor of the platform,
// used by the screen service for the device's screen and by a process that composes its
// own screen when no service can be had. A layer is a window's pixels at a place on the
// screen, optionally limited to a shape; layers are laid bottom-up over the desktop.

#include "platform/gdi/Surface.h"

#include <cstdint>
#include <vector>

constexpr std::uint32_t kDesktopPixel = 0x00008080;

struct ScreenLayer {
    const std::uint32_t* pixels = nullptr; // width * height, rows top-down
    int width = 0;
    int height = 0;
    POINT origin{};                        // the layer's top-left on the screen
    std::vector<RECT> shape;               // screen co-ordinates; empty: the whole layer
    bool shaped = false;                   // true: only the shape shows (an empty shape shows nothing)
};

// Recomposes area (screen co-ordinates) of screen: the desktop, then the layers bottom-up.
void ComposeLayers(Surface& screen, const std::vector<ScreenLayer>& bottomUp, const RECT& area);
