// Rectangle-list regions: clipping of device contexts and the region calls.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    std::vector<RECT> out;
    for (const RECT& x : a)
        for (const RECT& y : b) {
            RECT r;
            if (IntersectRect(&r, &x, &y))
                out.push_back(r);
        }
    return out;
}

std::vector<RECT> SubtractRects(const std::vector<RECT>& a, const RECT& b)
{
    std::vector<RECT> out;
    for (const RECT& r : a) {
        RECT cut;
        if (!IntersectRect(&cut, &r, &b)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below the cut, then left and right of it.
        if (r.top < cut.top)
            out.push_back(RECT{r.left, r.top, r.right, cut.top});
        if (cut.bottom < r.bottom)
            out.push_back(RECT{r.left, cut.bottom, r.right, r.bottom});
        if (r.left < cut.left)
            out.push_back(RECT{r.left, cut.top, cut.left, cut.bottom});
        if (cut.right < r.right)
            out.push_back(RECT{cut.right, cut.top, r.right, cut.bottom});
    }
    return out;
}

namespace {

std::vector<RECT> UnionRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    std::vector<RECT> out = a;
    for (const RECT& r : b) {
        std::vector<RECT> pieces{r};
        for (const RECT& existing : out) {
            std::vector<RECT> next;
            for (const RECT& p : pieces) {
                std::vector<RECT> rest = SubtractRects({p}, existing);
                next.insert(next.end(), rest.begin(), rest.end());
            }
            pieces.swap(next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

std::vector<RECT> DiffRects(std::vector<RECT> a, const std::vector<RECT>& b)
{
    for (const RECT& r : b)
        a = SubtractRects(a, r);
    return a;
}

int Kind(const std::vector<RECT>& rects)
{
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    GdiGuard guard(GdiMutex());
    auto* rgn = new QxRgn;
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (!IsRectEmpty(&r))
        rgn->rects.push_back(r);
    RegisterObject(rgn);
    return rgn;
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    GdiGuard guard(GdiMutex());
    QxRgn* d = FindObjectOf<QxRgn>(dest, GdiKind::Region);
    QxRgn* x = FindObjectOf<QxRgn>(a, GdiKind::Region);
    QxRgn* y = mode == RGN_COPY ? x : FindObjectOf<QxRgn>(b, GdiKind::Region);
    if (d == nullptr || x == nullptr || y == nullptr)
        return ERROR;
    std::vector<RECT> result;
    switch (mode) {
    case RGN_AND: result = IntersectRects(x->rects, y->rects); break;
    case RGN_OR: result = UnionRects(x->rects, y->rects); break;
    case RGN_DIFF: result = DiffRects(x->rects, y->rects); break;
    case RGN_XOR: result = UnionRects(DiffRects(x->rects, y->rects), DiffRects(y->rects, x->rects)); break;
    case RGN_COPY: result = x->rects; break;
    default: return ERROR;
    }
    d->rects = std::move(result);
    return Kind(d->rects);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    GdiGuard guard(GdiMutex());
    QxRgn* rgn = FindObjectOf<QxRgn>(region, GdiKind::Region);
    if (rgn == nullptr)
        return FALSE;
    for (const RECT& r : rgn->rects)
        if (PtInRect(&r, POINT{x, y}))
            return TRUE;
    return FALSE;
}

int GetRgnBox(HRGN region, LPRECT box)
{
    GdiGuard guard(GdiMutex());
    QxRgn* rgn = FindObjectOf<QxRgn>(region, GdiKind::Region);
    if (rgn == nullptr || box == nullptr)
        return ERROR;
    RECT bounds{0, 0, 0, 0};
    for (const RECT& r : rgn->rects)
        UnionRect(&bounds, &bounds, &r);
    *box = bounds;
    return Kind(rgn->rects);
}
