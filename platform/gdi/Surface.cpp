// Surfaces and the device contexts that draw into them.

#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

void Surface::Resize(int w, int h, std::uint32_t fill)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    std::vector<std::uint32_t> next(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    for (int y = 0; y < std::min(h, height); ++y)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, std::min(w, width),
                    next.begin() + static_cast<ptrdiff_t>(y) * w);
    width = w;
    height = h;
    pixels.swap(next);
}

namespace {

// The visible rectangles without the empty ones.
std::vector<RECT> CleanRects(const RECT* rects, int count)
{
    std::vector<RECT> out;
    for (int i = 0; i < count; ++i)
        if (rects[i].right > rects[i].left && rects[i].bottom > rects[i].top)
            out.push_back(rects[i]);
    return out;
}

} // namespace

HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT* visible, int visibleCount)
{
    if (surface == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiGuard guard(GdiMutex());
    auto* d = new QxDC;
    d->memory = false;
    d->surface = surface;
    d->surfaceOrigin = origin;
    if (visible != nullptr)
        d->visible = CleanRects(visible, visibleCount);
    else
        d->visible = {RECT{0, 0, surface->width, surface->height}};
    SetInitialState(d);
    RegisterDC(d);
    return d;
}

BOOL SetSurfaceDCVisible(HDC dc, POINT origin, const RECT* visible, int visibleCount)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || d->memory)
        return FALSE;
    d->surfaceOrigin = origin;
    d->visible = visible != nullptr ? CleanRects(visible, visibleCount)
                                    : std::vector<RECT>{RECT{0, 0, d->surface->width, d->surface->height}};
    return TRUE;
}
