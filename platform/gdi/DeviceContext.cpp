// Device contexts: memory contexts over bitmaps, surface contexts over window surfaces,
// their selected objects, colours, modes, origin, clipping and saved states.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <algorithm>

namespace {

constexpr int kLogPixels = 96;

void ReferenceState(const DcState& s)
{
    AddReference(s.bitmap);
    AddReference(s.pen);
    AddReference(s.brush);
    AddReference(s.font);
}

void ReleaseState(const DcState& s)
{
    ReleaseReference(s.bitmap);
    ReleaseReference(s.pen);
    ReleaseReference(s.brush);
    ReleaseReference(s.font);
}

int RegionKind(const std::vector<RECT>& rects)
{
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

void SetInitialState(QxDC* dc)
{
    dc->state.bitmap = dc->memory ? DefaultBitmap() : nullptr;
    dc->state.pen = static_cast<QxPen*>(GetStockObject(BLACK_PEN));
    dc->state.brush = static_cast<QxBrush*>(GetStockObject(WHITE_BRUSH));
    dc->state.font = DefaultFont();
    if (dc->state.bitmap != nullptr)
        dc->state.bitmap->selectedIn = dc;
    ReferenceState(dc->state);
}

POINT QxDC::Offset() const
{
    return POINT{surfaceOrigin.x + state.viewportOrigin.x, surfaceOrigin.y + state.viewportOrigin.y};
}

Canvas QxDC::Target() const
{
    if (!memory) {
        Canvas c;
        c.bits = reinterpret_cast<std::uint8_t*>(surface->pixels.data());
        c.width = surface->width;
        c.height = surface->height;
        c.stride = surface->width * 4;
        return c;
    }
    return state.bitmap->View();
}

std::vector<RECT> QxDC::ClipRects() const
{
    Canvas t = Target();
    std::vector<RECT> rects{RECT{0, 0, t.width, t.height}};
    if (!memory)
        rects = IntersectRects(rects, visible);
    if (state.clip)
        rects = IntersectRects(rects, *state.clip);
    return rects;
}

HDC CreateCompatibleDC(HDC dc)
{
    GdiGuard guard(GdiMutex());
    if (dc != nullptr && FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto* d = new QxDC;
    d->memory = true;
    SetInitialState(d);
    RegisterDC(d);
    return d;
}

BOOL DeleteDC(HDC dc)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    if (d->state.bitmap != nullptr && d->state.bitmap->selectedIn == d)
        d->state.bitmap->selectedIn = nullptr;
    ReleaseState(d->state);
    for (const DcState& s : d->saved)
        ReleaseState(s);
    UnregisterDC(d);
    delete d;
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    GdiObjectBase* object = FindObject(handle);
    if (d == nullptr || object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& s = d->state;
    auto swap = [](auto*& slot, auto* next) -> HGDIOBJ {
        auto* old = slot;
        AddReference(next);
        ReleaseReference(old);
        slot = next;
        return old;
    };
    switch (object->kind) {
    case GdiKind::Bitmap: {
        auto* b = static_cast<QxBitmap*>(object);
        // Only memory contexts take bitmaps, and a bitmap is in one context at a time.
        if (!d->memory || (b->selectedIn != nullptr && b->selectedIn != d && !b->stock))
            return nullptr;
        if (s.bitmap != nullptr && s.bitmap->selectedIn == d)
            s.bitmap->selectedIn = nullptr;
        if (!b->stock)
            b->selectedIn = d;
        // A new target: clipping set for the old one no longer applies.
        s.clip.reset();
        return swap(s.bitmap, b);
    }
    case GdiKind::Pen: return swap(s.pen, static_cast<QxPen*>(object));
    case GdiKind::Brush: return swap(s.brush, static_cast<QxBrush*>(object));
    case GdiKind::Font: return swap(s.font, static_cast<QxFont*>(object));
    case GdiKind::Region: {
        int kind = SelectClipRgn(dc, static_cast<HRGN>(handle));
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(kind));
    }
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_BITMAP: return d->state.bitmap;
    default: return nullptr;
    }
}

int SaveDC(HDC dc)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return 0;
    d->saved.push_back(d->state);
    ReferenceState(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    int depth = static_cast<int>(d->saved.size());
    int index = saved < 0 ? depth + saved : saved - 1; // -1 is the latest
    if (index < 0 || index >= depth)
        return FALSE;
    DcState restored = d->saved[static_cast<size_t>(index)];
    // The bitmap of the restored state may have gone to another context meanwhile.
    if (restored.bitmap != nullptr && restored.bitmap->selectedIn != nullptr && restored.bitmap->selectedIn != d &&
        !restored.bitmap->stock)
        return FALSE;
    if (d->state.bitmap != nullptr && d->state.bitmap->selectedIn == d)
        d->state.bitmap->selectedIn = nullptr;
    ReleaseState(d->state);
    for (int i = index + 1; i < depth; ++i)
        ReleaseState(d->saved[static_cast<size_t>(i)]);
    d->state = restored; // keeps the reference taken when it was saved
    if (d->state.bitmap != nullptr && !d->state.bitmap->stock)
        d->state.bitmap->selectedIn = d;
    d->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return 0;
    Canvas t = d->Target();
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return d->memory ? t.width : d->surface->width;
    case VERTRES: return d->memory ? t.height : d->surface->height;
    case HORZSIZE: return (d->memory ? t.width : d->surface->width) * 254 / (kLogPixels * 10);
    case VERTSIZE: return (d->memory ? t.height : d->surface->height) * 254 / (kLogPixels * 10);
    case BITSPIXEL: return 32; // the device format, whatever bitmap a memory context holds
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogPixels;
    default: return 0;
    }
}

#define QX_DC_ACCESSOR(Setter, Getter, Type, field, fail)        \
    Type Setter(HDC dc, Type value)                               \
    {                                                             \
        GdiGuard guard(GdiMutex());                               \
        QxDC* d = CheckDC(dc);                                    \
        if (d == nullptr)                                         \
            return fail;                                          \
        Type old = d->state.field;                                \
        d->state.field = value;                                   \
        return old;                                               \
    }                                                             \
    Type Getter(HDC dc)                                           \
    {                                                             \
        GdiGuard guard(GdiMutex());                               \
        QxDC* d = CheckDC(dc);                                    \
        return d == nullptr ? fail : d->state.field;              \
    }

QX_DC_ACCESSOR(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
QX_DC_ACCESSOR(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
QX_DC_ACCESSOR(SetTextAlign, GetTextAlign, UINT, textAlign, GDI_ERROR)
#undef QX_DC_ACCESSOR

int SetBkMode(HDC dc, int mode)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int old = d->state.bkMode;
    d->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC dc)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    return d == nullptr ? 0 : d->state.bkMode;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = d->state.viewportOrigin;
    d->state.viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || origin == nullptr)
        return FALSE;
    *origin = d->state.viewportOrigin;
    return TRUE;
}

namespace {

RECT ToDevice(const QxDC* d, int left, int top, int right, int bottom)
{
    POINT o = d->Offset();
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    OffsetRect(&r, o.x, o.y);
    return r;
}

std::vector<RECT> CurrentClip(const QxDC* d)
{
    if (d->state.clip)
        return *d->state.clip;
    Canvas t = d->Target();
    return {RECT{0, 0, t.width, t.height}};
}

} // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return ERROR;
    RECT r = ToDevice(d, left, top, right, bottom);
    d->state.clip = IntersectRects(CurrentClip(d), {r});
    return RegionKind(*d->state.clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return ERROR;
    d->state.clip = SubtractRects(CurrentClip(d), ToDevice(d, left, top, right, bottom));
    return RegionKind(*d->state.clip);
}

int SelectClipRgn(HDC dc, HRGN region)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr)
        return ERROR;
    if (region == nullptr) {
        d->state.clip.reset();
        return SIMPLEREGION;
    }
    QxRgn* rgn = FindObjectOf<QxRgn>(region, GdiKind::Region);
    if (rgn == nullptr)
        return ERROR;
    // Regions are in device co-ordinates relative to the context's own origin.
    std::vector<RECT> rects = rgn->rects;
    for (RECT& r : rects)
        OffsetRect(&r, d->surfaceOrigin.x, d->surfaceOrigin.y);
    d->state.clip = rects;
    return RegionKind(rects);
}

int GetClipBox(HDC dc, LPRECT box)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    if (d == nullptr || box == nullptr)
        return ERROR;
    std::vector<RECT> rects = d->ClipRects();
    RECT bounds{0, 0, 0, 0};
    for (const RECT& r : rects)
        UnionRect(&bounds, &bounds, &r);
    POINT o = d->Offset();
    OffsetRect(&bounds, -o.x, -o.y);
    *box = bounds;
    return RegionKind(rects);
}
