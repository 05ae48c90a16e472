#pragma once
// The drawing layer's own objects behind the handles. Every public call takes the
// layer's lock (GdiGuard) and checks its handles against the table of live objects.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class RealFont;

enum class GdiKind { Bitmap, Pen, Brush, Font, Region };

struct GdiObjectBase {
    explicit GdiObjectBase(GdiKind k) : kind(k) {}
    virtual ~GdiObjectBase() = default;
    GdiKind kind;
    bool stock = false;
    int references = 0; // selections in device contexts, current and saved
};

// Pixel rows of a bitmap or surface as the raster code sees them. Colours in and out
// are 0x00RRGGBB.
struct Canvas {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row
    bool topDown = true;
    int bpp = 32;
    const RGBQUAD* palette = nullptr;
    int paletteSize = 0;

    std::uint8_t* Row(int y) const { return bits + static_cast<ptrdiff_t>(topDown ? y : height - 1 - y) * stride; }
    std::uint32_t Get(int x, int y) const;
    void Set(int x, int y, std::uint32_t rgb) const;
    // n pixels of row y from x on (all inside the canvas).
    void ReadRow(int y, int x, int n, std::uint32_t* out) const;
    void WriteRow(int y, int x, int n, const std::uint32_t* in) const;
    std::uint32_t* Row32(int y) const { return reinterpret_cast<std::uint32_t*>(Row(y)); }
    int NearestIndex(std::uint32_t rgb) const;
};

struct QxBitmap : GdiObjectBase {
    QxBitmap() : GdiObjectBase(GdiKind::Bitmap) {}
    int width = 0;
    int height = 0;
    int bpp = 32;
    bool dib = false;     // a DIB section: the bits are exposed in their own format
    bool topDown = true;  // row 0 first in memory
    bool monochrome = false;
    int stride = 0;
    std::vector<std::uint8_t> storage;
    std::vector<RGBQUAD> palette;
    QxDC* selectedIn = nullptr;

    Canvas View();
};

struct QxPen : GdiObjectBase {
    QxPen() : GdiObjectBase(GdiKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct QxBrush : GdiObjectBase {
    QxBrush() : GdiObjectBase(GdiKind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

struct QxFont : GdiObjectBase {
    QxFont() : GdiObjectBase(GdiKind::Font) {}
    LOGFONTW logFont{};
    std::shared_ptr<RealFont> real; // matched on first use
    int generation = -1;            // font files known when it was matched
};

struct QxRgn : GdiObjectBase {
    QxRgn() : GdiObjectBase(GdiKind::Region) {}
    std::vector<RECT> rects; // disjoint, non-empty
};

struct DcState {
    QxBitmap* bitmap = nullptr;
    QxPen* pen = nullptr;
    QxBrush* brush = nullptr;
    QxFont* font = nullptr;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT viewportOrigin{0, 0};
    POINT position{0, 0};
    std::optional<std::vector<RECT>> clip; // device co-ordinates; none = unclipped
};

struct QxDC {
    bool memory = true;
    Surface* surface = nullptr;
    POINT surfaceOrigin{0, 0};
    std::vector<RECT> visible; // surface DCs: surface co-ordinates
    DcState state;
    std::vector<DcState> saved;

    // The pixels drawn into, and the rectangles (device co-ordinates) drawing may touch.
    Canvas Target() const;
    std::vector<RECT> ClipRects() const;
    // Logical to device co-ordinates.
    POINT Offset() const;
};

// The layer's lock; every public call holds it.
std::recursive_mutex& GdiMutex();
using GdiGuard = std::lock_guard<std::recursive_mutex>;

// Handle table.
void RegisterObject(GdiObjectBase* object);
GdiObjectBase* FindObject(HGDIOBJ handle);
template <typename T>
T* FindObjectOf(HGDIOBJ handle, GdiKind kind)
{
    GdiObjectBase* o = FindObject(handle);
    return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
void RegisterDC(QxDC* dc);
void UnregisterDC(QxDC* dc);
QxDC* FindDC(HDC dc);
// FindDC that sets ERROR_INVALID_HANDLE for a handle that is not a live context.
QxDC* CheckDC(HDC dc);

// The 1 x 1 bitmap every memory device context starts with, and the default font.
QxBitmap* DefaultBitmap();
QxFont* DefaultFont();
void AddReference(GdiObjectBase* object);
// A new context's selected objects: the initial bitmap (memory contexts), black pen,
// white brush, default font.
void SetInitialState(QxDC* dc);
void ReleaseReference(GdiObjectBase* object);

// Colour conversion between COLORREF (0x00BBGGRR) and pixels (0x00RRGGBB).
constexpr std::uint32_t ToPixel(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(std::uint32_t p)
{
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Row stride of a DIB: bits per row rounded up to whole 32-bit words.
constexpr int DibStride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// Bitmap creation shared by the public calls; null when the size is not usable.
QxBitmap* NewBitmap(int width, int height, int bpp, bool dib, bool topDown);

// Region helpers over disjoint rectangle lists.
std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b);
std::vector<RECT> SubtractRects(const std::vector<RECT>& a, const RECT& b);

// Sets the pixels of rect that lie inside clips (device co-ordinates) to pixel.
void FillClipped(const Canvas& canvas, const std::vector<RECT>& clips, const RECT& rect, std::uint32_t pixel);
// Fills rect (device co-ordinates) inside the context's clip with pixel.
void FillDeviceRect(QxDC* dc, const RECT& rect, std::uint32_t pixel);
// Applies the ternary raster operation rop with pattern pixel pattern over rect (device
// co-ordinates, clipped), without a source.
void PatternDeviceRect(QxDC* dc, const RECT& rect, std::uint32_t pattern, DWORD rop);
