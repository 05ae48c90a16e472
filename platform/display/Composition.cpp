// The compositor: rows of each layer copied over the desktop inside the area.

#include "platform/display/Composition.h"

#include <algorithm>
#include <cstring>

namespace {

bool Clip(RECT& r, const RECT& by)
{
    r.left = std::max(r.left, by.left);
    r.top = std::max(r.top, by.top);
    r.right = std::min(r.right, by.right);
    r.bottom = std::min(r.bottom, by.bottom);
    return r.left < r.right && r.top < r.bottom;
}

void CopyRect(Surface& screen, const ScreenLayer& layer, const RECT& r)
{
    size_t count = static_cast<size_t>(r.right - r.left);
    for (LONG y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* src = layer.pixels + static_cast<size_t>(y - layer.origin.y) * layer.width +
                                   (r.left - layer.origin.x);
        std::memcpy(&screen.pixels[static_cast<size_t>(y) * screen.width + r.left], src, count * 4);
    }
}

} // namespace

void ComposeLayers(Surface& screen, const std::vector<ScreenLayer>& bottomUp, const RECT& area)
{
    RECT a = area;
    if (!Clip(a, RECT{0, 0, screen.width, screen.height}))
        return;
    for (LONG y = a.top; y < a.bottom; ++y)
        std::fill_n(&screen.pixels[static_cast<size_t>(y) * screen.width + a.left], a.right - a.left, kDesktopPixel);
    for (const ScreenLayer& layer : bottomUp) {
        if (layer.pixels == nullptr)
            continue;
        RECT bounds{layer.origin.x, layer.origin.y, layer.origin.x + layer.width, layer.origin.y + layer.height};
        if (!Clip(bounds, a))
            continue;
        if (!layer.shaped) {
            CopyRect(screen, layer, bounds);
            continue;
        }
        for (RECT piece : layer.shape)
            if (Clip(piece, bounds))
                CopyRect(screen, layer, piece);
    }
}
