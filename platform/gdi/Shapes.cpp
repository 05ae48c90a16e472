// Fills, frames, rectangles, lines with pens, edges and focus rectangles.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/gdi/SystemColours.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The three-dimensional edge colours of the system colour table (0x00RRGGBB).
std::uint32_t EdgeColour(int index) { return ToPixel(SystemColour(index)); }

RECT ToDevice(const QxDC* dc, RECT r)
{
    POINT o = dc->Offset();
    OffsetRect(&r, o.x, o.y);
    return r;
}

// Pixels along a line, drawn with the context's pen; the clip is computed once.
class PenPlotter {
public:
    explicit PenPlotter(QxDC* dc)
        : target_(dc->Target()), clips_(dc->ClipRects()), pixel_(ToPixel(dc->state.pen->color)),
          width_(dc->state.pen->width), visible_(dc->state.pen->style != PS_NULL)
    {
    }

    // A line from a to b (device co-ordinates), b itself left out.
    void Line(POINT a, POINT b)
    {
        if (!visible_ || (a.x == b.x && a.y == b.y))
            return;
        int before = width_ / 2, after = width_ - before;
        if (a.y == b.y) {
            int x0, x1;
            if (a.x < b.x)
                x0 = a.x, x1 = b.x;
            else
                x0 = b.x + 1, x1 = a.x + 1;
            Fill(RECT{x0 - before, a.y - before, x1 + (after - 1), a.y + after});
            return;
        }
        if (a.x == b.x) {
            int y0, y1;
            if (a.y < b.y)
                y0 = a.y, y1 = b.y;
            else
                y0 = b.y + 1, y1 = a.y + 1;
            Fill(RECT{a.x - before, y0 - before, a.x + after, y1 + (after - 1)});
            return;
        }
        int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        POINT p = a;
        while (p.x != b.x || p.y != b.y) {
            Fill(RECT{p.x - before, p.y - before, p.x + after, p.y + after});
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                p.x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                p.y += sy;
            }
        }
    }

private:
    void Fill(const RECT& rect) { FillClipped(target_, clips_, rect, pixel_); }

    Canvas target_;
    std::vector<RECT> clips_;
    std::uint32_t pixel_;
    int width_;
    bool visible_;
};

void FillSides(QxDC* dc, const RECT& r, UINT sides, std::uint32_t topLeft, std::uint32_t bottomRight)
{
    if (sides & BF_TOP)
        FillDeviceRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    if (sides & BF_LEFT)
        FillDeviceRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    if (sides & BF_BOTTOM)
        FillDeviceRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (sides & BF_RIGHT)
        FillDeviceRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void ShrinkSides(RECT& r, UINT sides)
{
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_BOTTOM)
        --r.bottom;
    if (sides & BF_RIGHT)
        --r.right;
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    QxBrush* b = FindObjectOf<QxBrush>(brush, GdiKind::Brush);
    if (d == nullptr || rect == nullptr || b == nullptr)
        return 0;
    if (!b->hollow)
        FillDeviceRect(d, ToDevice(d, *rect), ToPixel(b->color));
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    QxBrush* b = FindObjectOf<QxBrush>(brush, GdiKind::Brush);
    if (d == nullptr || rect == nullptr || b == nullptr)
        return 0;
    if (!b->hollow && !IsRectEmpty(rect)) {
        std::uint32_t p = ToPixel(b->color);
        FillSides(d, ToDevice(d, *rect), BF_RECT, p, p);
    }
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || rect == nullptr)
        return FALSE;
    PatternDeviceRect(d, ToDevice(d, *rect), 0, DSTINVERT);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    RECT r = ToDevice(d, RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                              std::max(top, bottom)});
    const QxPen* pen = d->state.pen;
    const QxBrush* brush = d->state.brush;
    bool outline = pen->style != PS_NULL;
    RECT inside = r;
    if (outline) {
        int w = pen->width;
        std::uint32_t p = ToPixel(pen->color);
        for (int i = 0; i < w && !IsRectEmpty(&inside); ++i) {
            FillSides(d, inside, BF_RECT, p, p);
            ShrinkSides(inside, BF_RECT);
        }
    } else {
        // Without an outline the figure is one pixel smaller at its right and bottom.
        --inside.right;
        --inside.bottom;
    }
    if (!brush->hollow && !IsRectEmpty(&inside))
        FillDeviceRect(d, inside, ToPixel(brush->color));
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = d->state.position;
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    POINT o = d->Offset();
    POINT a{d->state.position.x + o.x, d->state.position.y + o.y};
    PenPlotter(d).Line(a, POINT{x + o.x, y + o.y});
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || points == nullptr || count < 2)
        return FALSE;
    POINT o = d->Offset();
    PenPlotter plotter(d);
    for (int i = 1; i < count; ++i)
        plotter.Line(POINT{points[i - 1].x + o.x, points[i - 1].y + o.y}, POINT{points[i].x + o.x, points[i].y + o.y});
    return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || rect == nullptr)
        return FALSE;
    RECT r = ToDevice(d, *rect);
    UINT sides = flags & BF_RECT;
    // Outer border first, then the inner one inside it.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            FillSides(d, r, sides, EdgeColour(COLOR_3DLIGHT), EdgeColour(COLOR_3DDKSHADOW));
        else
            FillSides(d, r, sides, EdgeColour(COLOR_BTNSHADOW), EdgeColour(COLOR_BTNHIGHLIGHT));
        ShrinkSides(r, sides);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_RAISEDINNER)
            FillSides(d, r, sides, EdgeColour(COLOR_BTNHIGHLIGHT), EdgeColour(COLOR_BTNSHADOW));
        else
            FillSides(d, r, sides, EdgeColour(COLOR_3DDKSHADOW), EdgeColour(COLOR_3DLIGHT));
        ShrinkSides(r, sides);
    }
    if (flags & BF_MIDDLE)
        FillDeviceRect(d, r, EdgeColour(COLOR_BTNFACE));
    if (flags & BF_ADJUST) {
        POINT o = d->Offset();
        OffsetRect(&r, -o.x, -o.y);
        *rect = r;
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || rect == nullptr)
        return FALSE;
    RECT r = ToDevice(d, *rect);
    if (IsRectEmpty(&r))
        return TRUE;
    Canvas t = d->Target();
    std::vector<RECT> clips = d->ClipRects();
    auto invert = [&](int x, int y) {
        // Every other pixel of the frame, in a pattern fixed to the device, is inverted.
        if (((x + y) & 1) != 0)
            return;
        for (const RECT& c : clips)
            if (PtInRect(&c, POINT{x, y})) {
                t.Set(x, y, ~t.Get(x, y) & 0xFFFFFF);
                return;
            }
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
    return TRUE;
}
