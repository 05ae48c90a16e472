// Device bitmaps, DIB sections and bitmaps from packed DIBs.

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/PackedDib.h"
#include "platform/resources/ResourceBitmap.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cstring>

namespace {

// Bitmaps larger than this are refused rather than risking overflow of sizes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 32767;

bool SupportedDibDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

void SetMonochromePalette(QxBitmap* b)
{
    b->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
}

// Default colour table of a DIB whose header gives fewer entries than its depth has.
void FillPalette(QxBitmap* b, const RGBQUAD* colors, int count)
{
    b->palette.assign(static_cast<size_t>(1) << b->bpp, RGBQUAD{0, 0, 0, 0});
    for (int i = 0; i < count && i < static_cast<int>(b->palette.size()); ++i)
        b->palette[static_cast<size_t>(i)] = colors[i];
}

} // namespace

QxBitmap* NewBitmap(int width, int height, int bpp, bool dib, bool topDown)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    auto* b = new QxBitmap;
    b->width = width;
    b->height = height;
    b->bpp = bpp;
    b->dib = dib;
    b->topDown = topDown;
    b->stride = DibStride(width, bpp);
    b->storage.assign(static_cast<size_t>(b->stride) * static_cast<size_t>(height), 0);
    if (bpp == 1 && !dib) {
        b->monochrome = true;
        SetMonochromePalette(b);
    }
    return b;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    GdiGuard guard(GdiMutex());
    if (FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Every device context is of the one 32-bit format, so the bitmap is too (also for a
    // memory context that still holds its initial monochrome bitmap).
    QxBitmap* b = NewBitmap(width, height, 32, false, true);
    if (b == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RegisterObject(b);
    return b;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    GdiGuard guard(GdiMutex());
    bool mono = planes == 1 && bitsPerPixel == 1;
    if (planes != 1 || (bits != nullptr && !mono && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    QxBitmap* b = NewBitmap(width, height, mono ? 1 : 32, false, true);
    if (b == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (bits != nullptr) {
        // Initial rows are padded to 16 bits.
        const auto* src = static_cast<const std::uint8_t*>(bits);
        int srcStride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
        Canvas c = b->View();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = src + static_cast<ptrdiff_t>(y) * srcStride;
            if (mono) {
                std::memcpy(c.Row(y), row, static_cast<size_t>((width + 7) / 8));
                continue;
            }
            int step = static_cast<int>(bitsPerPixel) / 8;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = row + x * step;
                c.Set(x, y, (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0]);
            }
        }
    }
    RegisterObject(b);
    return b;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    (void)offset;
    GdiGuard guard(GdiMutex());
    if (bits != nullptr)
        *bits = nullptr;
    if (dc != nullptr && FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(section != nullptr ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < kBitmapInfoHeaderSize || !SupportedDibDepth(h.biBitCount) || h.biCompression != BI_RGB ||
        h.biHeight == 0 || h.biHeight == static_cast<LONG>(0x80000000)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool topDown = h.biHeight < 0;
    QxBitmap* b = NewBitmap(h.biWidth, topDown ? -h.biHeight : h.biHeight, h.biBitCount, true, topDown);
    if (b == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (b->bpp <= 8) {
        int entries = 1 << b->bpp;
        int count = h.biClrUsed != 0 && h.biClrUsed < static_cast<DWORD>(entries) ? static_cast<int>(h.biClrUsed) : entries;
        // The colour table follows the header, whatever its length.
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(info) + h.biSize);
        FillPalette(b, table, count);
    }
    RegisterObject(b);
    if (bits != nullptr)
        *bits = b->storage.data();
    return b;
}

HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size)
{
    auto fail = [] {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<HBITMAP>(nullptr);
    };
    BitmapResource dib;
    if (data == nullptr || !ParseBitmapResource(static_cast<const BYTE*>(data), size, dib) ||
        !SupportedDibDepth(dib.bitCount) || dib.width > kMaxSide || dib.height > kMaxSide)
        return fail();

    GdiGuard guard(GdiMutex());
    QxBitmap* b = NewBitmap(dib.width, dib.height, dib.bitCount, true, !dib.bottomUp);
    if (b == nullptr)
        return fail();
    if (dib.bitCount <= 8) {
        // Only the entries the pixels can reach; a longer table is an optimised palette.
        const DWORD entries = std::min<DWORD>(dib.colourCount, 1u << dib.bitCount);
        std::vector<RGBQUAD> table(entries);
        for (DWORD k = 0; k < entries; ++k) {
            const BYTE* q = dib.colours + k * 4;
            table[k] = RGBQUAD{q[0], q[1], q[2], 0};
        }
        FillPalette(b, table.data(), static_cast<int>(entries));
    }
    std::memcpy(b->storage.data(), dib.bits, static_cast<size_t>(dib.stride) * static_cast<size_t>(dib.height));
    RegisterObject(b);
    return b;
}
