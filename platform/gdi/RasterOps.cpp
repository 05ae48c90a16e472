// Raster operations: block transfers with ternary raster codes, nearest-neighbour
// stretching, pattern fills, transparent blits and single pixels.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kMask = 0xFFFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint8_t RopCode(DWORD rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }
bool UsesSource(std::uint8_t c) { return (((c >> 2) ^ c) & 0x33) != 0; }
bool UsesPattern(std::uint8_t c) { return (((c >> 4) ^ c) & 0x0F) != 0; }
bool UsesDest(std::uint8_t c) { return (((c >> 1) ^ c) & 0x55) != 0; }

// The operation's truth table applied bit by bit: bit i of the code is the result for
// pattern bit (i & 4), source bit (i & 2) and destination bit (i & 1).
std::uint32_t GenericRop(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (code & (1u << i))
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r & kMask;
}

// dst[i] = code(p, src[i], dst[i]) over a row; src may be null when the code has no source.
void RopRow(std::uint8_t code, std::uint32_t p, const std::uint32_t* src, std::uint32_t* dst, int n)
{
    switch (code) {
    case 0xCC: std::memcpy(dst, src, static_cast<size_t>(n) * 4); return;                  // SRCCOPY
    case 0x88: for (int i = 0; i < n; ++i) dst[i] &= src[i]; return;                         // SRCAND
    case 0xEE: for (int i = 0; i < n; ++i) dst[i] |= src[i]; return;                         // SRCPAINT
    case 0x66: for (int i = 0; i < n; ++i) dst[i] ^= src[i]; return;                         // SRCINVERT
    case 0x33: for (int i = 0; i < n; ++i) dst[i] = ~src[i] & kMask; return;                 // NOTSRCCOPY
    case 0xBB: for (int i = 0; i < n; ++i) dst[i] = (~src[i] | dst[i]) & kMask; return;      // MERGEPAINT
    case 0x44: for (int i = 0; i < n; ++i) dst[i] = src[i] & ~dst[i] & kMask; return;        // SRCERASE
    case 0x11: for (int i = 0; i < n; ++i) dst[i] = ~(src[i] | dst[i]) & kMask; return;      // NOTSRCERASE
    case 0xC0: for (int i = 0; i < n; ++i) dst[i] = src[i] & p; return;                      // MERGECOPY
    case 0x55: for (int i = 0; i < n; ++i) dst[i] = ~dst[i] & kMask; return;                 // DSTINVERT
    case 0xF0: for (int i = 0; i < n; ++i) dst[i] = p; return;                               // PATCOPY
    case 0x5A: for (int i = 0; i < n; ++i) dst[i] ^= p; return;                              // PATINVERT
    case 0x00: for (int i = 0; i < n; ++i) dst[i] = 0; return;                               // BLACKNESS
    case 0xFF: for (int i = 0; i < n; ++i) dst[i] = kWhite; return;                          // WHITENESS
    case 0xAA: return;                                                                       // destination
    default:
        for (int i = 0; i < n; ++i)
            dst[i] = GenericRop(code, p, src != nullptr ? src[i] : 0, dst[i]);
    }
}

bool IsMonochrome(const QxDC* dc) { return dc->memory && dc->state.bitmap->monochrome; }

// The pattern colour of the context's brush; false for the hollow brush.
bool PatternOf(const QxDC* dc, std::uint32_t& pattern)
{
    const QxBrush* b = dc->state.brush;
    if (b == nullptr || b->hollow)
        return false;
    pattern = ToPixel(b->color);
    return true;
}

RECT Normalized(int x, int y, int w, int h, bool& mirrorX, bool& mirrorY)
{
    mirrorX = w < 0;
    mirrorY = h < 0;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return RECT{x, y, x + w, y + h};
}

// Source co-ordinate i of n destination positions over m source positions, nearest
// neighbour at the centre of each destination pixel.
int Sample(int i, int n, int m, bool mirror)
{
    int t = static_cast<int>((static_cast<long long>(2 * i + 1) * m) / (2LL * n));
    return mirror ? m - 1 - t : t;
}

struct BlitRequest {
    QxDC* dest;
    RECT destRect; // device co-ordinates
    QxDC* src;     // null for pattern-only operations
    RECT srcRect;  // device co-ordinates of src
    bool mirrorX = false;
    bool mirrorY = false;
    std::uint8_t code = 0xCC;
    bool keyed = false; // TransparentImage: leave out source pixels of key
    std::uint32_t key = 0;
};

// Converts a source row to what the destination sees: monochrome sources take the
// destination's text and background colours, colour sources going into a monochrome
// destination become white where they have the source's background colour.
void ConvertSourceRow(const BlitRequest& q, std::uint32_t* row, int n)
{
    if (q.src == nullptr)
        return;
    bool srcMono = IsMonochrome(q.src), dstMono = IsMonochrome(q.dest);
    if (srcMono && !dstMono) {
        std::uint32_t fg = ToPixel(q.dest->state.textColor), bg = ToPixel(q.dest->state.bkColor);
        for (int i = 0; i < n; ++i)
            row[i] = row[i] == 0 ? fg : bg;
    } else if (!srcMono && dstMono) {
        std::uint32_t bg = ToPixel(q.src->state.bkColor);
        for (int i = 0; i < n; ++i)
            row[i] = row[i] == bg ? kWhite : 0;
    }
}

void RunBlit(const BlitRequest& q)
{
    Canvas dst = q.dest->Target();
    Canvas src;
    if (q.src != nullptr)
        src = q.src->Target();
    int w = q.destRect.right - q.destRect.left, h = q.destRect.bottom - q.destRect.top;
    int sw = q.srcRect.right - q.srcRect.left, sh = q.srcRect.bottom - q.srcRect.top;
    if (w <= 0 || h <= 0 || (q.src != nullptr && (sw <= 0 || sh <= 0)))
        return;
    bool stretch = q.src != nullptr && (w != sw || h != sh || q.mirrorX || q.mirrorY);
    std::uint32_t pattern = 0;
    if (UsesPattern(q.code) && !PatternOf(q.dest, pattern))
        return; // a hollow brush paints nothing
    // Same pixels as source and destination (scrolling): copy rows in a safe order.
    bool sameTarget = q.src != nullptr && src.bits == dst.bits;
    bool upward = sameTarget && q.destRect.top > q.srcRect.top;

    std::vector<int> columnMap;
    std::vector<std::uint32_t> srcRow, dstRow;
    for (const RECT& clip : q.dest->ClipRects()) {
        RECT r;
        if (!IntersectRect(&r, &clip, &q.destRect))
            continue;
        int n = r.right - r.left;
        // Columns of the source that feed this piece, clipped to the source's bounds.
        columnMap.assign(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            int dx = r.left + i - q.destRect.left;
            columnMap[static_cast<size_t>(i)] = q.srcRect.left + (stretch ? Sample(dx, w, sw, q.mirrorX) : dx);
        }
        srcRow.resize(static_cast<size_t>(n));
        dstRow.resize(static_cast<size_t>(n));
        for (int k = 0; k < r.bottom - r.top; ++k) {
            int y = upward ? r.bottom - 1 - k : r.top + k;
            int dy = y - q.destRect.top;
            std::uint32_t* out = dst.bpp == 32 ? dst.Row32(y) + r.left : dstRow.data();
            if (dst.bpp != 32 && (UsesDest(q.code) || q.keyed))
                dst.ReadRow(y, r.left, n, dstRow.data());
            const std::uint32_t* in = nullptr;
            int first = 0, last = n; // the part of the row with source pixels
            if (q.src != nullptr) {
                int sy = q.srcRect.top + (stretch ? Sample(dy, h, sh, q.mirrorY) : dy);
                if (sy < 0 || sy >= src.height)
                    continue;
                while (first < last && (columnMap[static_cast<size_t>(first)] < 0 ||
                                        columnMap[static_cast<size_t>(first)] >= src.width))
                    ++first;
                while (last > first && (columnMap[static_cast<size_t>(last - 1)] < 0 ||
                                        columnMap[static_cast<size_t>(last - 1)] >= src.width))
                    --last;
                if (first == last)
                    continue;
                if (!stretch && !sameTarget && q.code == 0xCC && !q.keyed && dst.bpp == 32 && !IsMonochrome(q.src) &&
                    !IsMonochrome(q.dest)) {
                    // Plain copies go straight into the destination row.
                    src.ReadRow(sy, columnMap[static_cast<size_t>(first)], last - first, out + first);
                    continue;
                }
                if (!stretch) {
                    src.ReadRow(sy, columnMap[static_cast<size_t>(first)], last - first, srcRow.data() + first);
                } else if (src.bpp == 32) {
                    const std::uint32_t* row = src.Row32(sy);
                    for (int i = first; i < last; ++i)
                        srcRow[static_cast<size_t>(i)] = row[columnMap[static_cast<size_t>(i)]] & kMask;
                } else {
                    for (int i = first; i < last; ++i)
                        srcRow[static_cast<size_t>(i)] = src.Get(columnMap[static_cast<size_t>(i)], sy);
                }
                ConvertSourceRow(q, srcRow.data() + first, last - first);
                in = srcRow.data() + first;
            }
            if (q.keyed) {
                for (int i = first; i < last; ++i)
                    if (srcRow[static_cast<size_t>(i)] != q.key)
                        out[i] = srcRow[static_cast<size_t>(i)];
            } else {
                RopRow(q.code, pattern, in, out + first, last - first);
            }
            if (dst.bpp != 32)
                dst.WriteRow(y, r.left + first, last - first, dstRow.data() + first);
        }
    }
}

RECT Offset(RECT r, POINT o)
{
    OffsetRect(&r, o.x, o.y);
    return r;
}

BOOL Transfer(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
              int srcHeight, DWORD rop, bool keyed, COLORREF key)
{
    GdiGuard guard(GdiMutex());
    BlitRequest q{};
    q.dest = CheckDC(dest);
    if (q.dest == nullptr)
        return FALSE;
    q.code = RopCode(rop);
    q.keyed = keyed;
    q.key = ToPixel(key);
    bool srcMirrorX = false, srcMirrorY = false;
    q.destRect = Offset(Normalized(x, y, width, height, q.mirrorX, q.mirrorY), q.dest->Offset());
    if (keyed || UsesSource(q.code)) {
        q.src = CheckDC(src);
        if (q.src == nullptr)
            return FALSE;
        q.srcRect = Offset(Normalized(srcX, srcY, srcWidth, srcHeight, srcMirrorX, srcMirrorY), q.src->Offset());
        q.mirrorX = q.mirrorX != srcMirrorX;
        q.mirrorY = q.mirrorY != srcMirrorY;
    }
    RunBlit(q);
    return TRUE;
}

} // namespace

void FillClipped(const Canvas& t, const std::vector<RECT>& clips, const RECT& rect, std::uint32_t pixel)
{
    std::vector<std::uint32_t> row;
    for (const RECT& clip : clips) {
        RECT r;
        if (!IntersectRect(&r, &clip, &rect))
            continue;
        int n = r.right - r.left;
        if (t.bpp != 32)
            row.assign(static_cast<size_t>(n), pixel);
        for (int y = r.top; y < r.bottom; ++y) {
            if (t.bpp == 32)
                std::fill_n(t.Row32(y) + r.left, n, pixel);
            else
                t.WriteRow(y, r.left, n, row.data());
        }
    }
}

void FillDeviceRect(QxDC* dc, const RECT& rect, std::uint32_t pixel) { FillClipped(dc->Target(), dc->ClipRects(), rect, pixel); }

void PatternDeviceRect(QxDC* dc, const RECT& rect, std::uint32_t pattern, DWORD rop)
{
    std::uint8_t code = RopCode(rop);
    if (code == 0xF0) {
        FillDeviceRect(dc, rect, pattern);
        return;
    }
    Canvas t = dc->Target();
    std::vector<std::uint32_t> row;
    for (const RECT& clip : dc->ClipRects()) {
        RECT r;
        if (!IntersectRect(&r, &clip, &rect))
            continue;
        int n = r.right - r.left;
        row.resize(static_cast<size_t>(n));
        for (int y = r.top; y < r.bottom; ++y) {
            if (t.bpp == 32) {
                RopRow(code, pattern, nullptr, t.Row32(y) + r.left, n);
                continue;
            }
            t.ReadRow(y, r.left, n, row.data());
            RopRow(code, pattern, nullptr, row.data(), n);
            t.WriteRow(y, r.left, n, row.data());
        }
    }
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return Transfer(dest, x, y, width, height, src, srcX, srcY, width, height, rop, false, 0);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    return Transfer(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop, false, 0);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(RopCode(rop))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, false, 0);
}

BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                      int srcHeight, COLORREF transparent)
{
    return Transfer(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, SRCCOPY, true,
                    transparent & 0xFFFFFF);
}

namespace {

// The device point of logical (x, y) when drawing may touch it.
bool DevicePoint(const QxDC* dc, int x, int y, POINT& p)
{
    POINT o = dc->Offset();
    p = POINT{x + o.x, y + o.y};
    for (const RECT& r : dc->ClipRects())
        if (PtInRect(&r, p))
            return true;
    return false;
}

} // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    POINT p;
    if (d == nullptr || !DevicePoint(d, x, y, p))
        return CLR_INVALID;
    Canvas t = d->Target();
    t.Set(p.x, p.y, ToPixel(color));
    return ToColorRef(t.Get(p.x, p.y));
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    GdiGuard guard(GdiMutex());
    QxDC* d = CheckDC(dc);
    POINT p;
    if (d == nullptr || !DevicePoint(d, x, y, p))
        return CLR_INVALID;
    return ToColorRef(d->Target().Get(p.x, p.y));
}
