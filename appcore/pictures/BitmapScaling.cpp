#include "appcore/pictures/BitmapScaling.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

#include <cstring>
#include <utility>
#include <vector>

std::unique_ptr<ScaleWeight[]> BuildScaleWeights(UINT n, UINT m, BOOL shrink)
{
    std::unique_ptr<ScaleWeight[]> weights(new ScaleWeight[n]);
    const UINT divisor = shrink ? n : m;
    const int full = shrink ? static_cast<int>((m * 4096) / n) : 4096;
    UINT acc = 0;
    for (UINT i = 0; i < n; ++i) {
        UINT e = acc + m;
        if (e > n) {
            // The position straddles a boundary of the shorter axis.
            weights[i] = {static_cast<int>(((n - acc) * 4096) / divisor), static_cast<int>(((e - n) * 4096) / divisor)};
            acc = e - n;
        } else if (e == n) {
            weights[i] = {full, -1};
            acc = 0;
        } else {
            weights[i] = {full, 0};
            acc = e;
        }
    }
    return weights;
}

void ShrinkBitmapBits(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth, UINT dstHeight)
{
    auto xw = BuildScaleWeights(srcWidth, dstWidth, TRUE);
    auto yw = BuildScaleWeights(srcHeight, dstHeight, TRUE);
    const UINT srcStride = RowBytes24(srcWidth);
    const UINT dstStride = RowBytes24(dstWidth);
    // One spare pixel at the end: a straddling weight never points past the last one, but
    // the spare keeps the index within the row whatever the weights say.
    std::vector<DWORD> a((dstWidth + 1) * 3, 0), b((dstWidth + 1) * 3, 0);
    UINT r = 0;
    for (UINT y = 0; y < srcHeight && r < dstHeight; ++y) {
        const DWORD wy0 = static_cast<DWORD>(yw[y].w0);
        const int wy1 = yw[y].w1;
        const BYTE* row = src + static_cast<size_t>(y) * srcStride;
        UINT c = 0;
        for (UINT x = 0; x < srcWidth && c < dstWidth; ++x) {
            const DWORD wx0 = static_cast<DWORD>(xw[x].w0);
            const int wx1 = xw[x].w1;
            for (UINT k = 0; k < 3; ++k) {
                const DWORD v = row[x * 3 + k];
                a[c * 3 + k] += v * wy0 * wx0;
                if (wx1 > 0)
                    a[(c + 1) * 3 + k] += v * wy0 * static_cast<DWORD>(wx1);
                if (wy1 > 0) {
                    b[c * 3 + k] += v * static_cast<DWORD>(wy1) * wx0;
                    if (wx1 > 0)
                        b[(c + 1) * 3 + k] += v * static_cast<DWORD>(wy1) * static_cast<DWORD>(wx1);
                }
            }
            if (wx1 != 0)
                ++c;
        }
        if (wy1 != 0) {
            BYTE* out = dst + static_cast<size_t>(r) * dstStride;
            for (UINT i = 0; i < dstWidth * 3; ++i)
                out[i] = static_cast<BYTE>(a[i] >> 24);
            std::swap(a, b);
            std::fill(b.begin(), b.end(), 0);
            ++r;
        }
    }
}

void EnlargeBitmapBits(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth, UINT dstHeight)
{
    auto xw = BuildScaleWeights(dstWidth, srcWidth, FALSE);
    auto yw = BuildScaleWeights(dstHeight, srcHeight, FALSE);
    const UINT srcStride = RowBytes24(srcWidth);
    const UINT dstStride = RowBytes24(dstWidth);
    UINT s = 0;
    for (UINT y = 0; y < dstHeight && s < srcHeight; ++y) {
        const DWORD wy0 = static_cast<DWORD>(yw[y].w0);
        const int wy1 = yw[y].w1;
        const BYTE* row = src + static_cast<size_t>(s) * srcStride;
        const BYTE* next = wy1 > 0 ? row + srcStride : nullptr;
        BYTE* out = dst + static_cast<size_t>(y) * dstStride;
        UINT c = 0;
        for (UINT x = 0; x < dstWidth && c < srcWidth; ++x) {
            const DWORD wx0 = static_cast<DWORD>(xw[x].w0);
            const int wx1 = xw[x].w1;
            for (UINT k = 0; k < 3; ++k) {
                DWORD sum = row[c * 3 + k] * wx0 * wy0;
                if (wx1 > 0)
                    sum += row[(c + 1) * 3 + k] * static_cast<DWORD>(wx1) * wy0;
                if (next != nullptr) {
                    sum += next[c * 3 + k] * wx0 * static_cast<DWORD>(wy1);
                    if (wx1 > 0)
                        sum += next[(c + 1) * 3 + k] * static_cast<DWORD>(wx1) * static_cast<DWORD>(wy1);
                }
                out[x * 3 + k] = static_cast<BYTE>(sum >> 24);
            }
            if (wx1 != 0)
                ++c;
        }
        if (wy1 != 0)
            ++s;
    }
}

std::unique_ptr<BITMAPINFO> CreateBitmapInfo24(UINT width, UINT height)
{
    auto info = std::make_unique<BITMAPINFO>();
    std::memset(info.get(), 0, sizeof(BITMAPINFO));
    info->bmiHeader.biSize = 40;
    info->bmiHeader.biWidth = static_cast<LONG>(width);
    info->bmiHeader.biHeight = static_cast<LONG>(height);
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = RowBytes24(width) * height;
    return info;
}

HBITMAP ScaleBitmapBits(const BYTE* bits, UINT srcWidth, UINT srcHeight, UINT dstWidth, UINT dstHeight,
                        void** outBits)
{
    if ((srcWidth > dstWidth && srcHeight < dstHeight) || (srcWidth < dstWidth && srcHeight > dstHeight))
        return nullptr;
    if (bits == nullptr || srcWidth == 0 || srcHeight == 0 || dstWidth == 0 || dstHeight == 0)
        return nullptr;
    HDC screen = GetDC(nullptr);
    const size_t dstBytes = static_cast<size_t>(RowBytes24(dstWidth)) * dstHeight;
    std::vector<BYTE> rows(dstBytes, 0);
    if (srcWidth >= dstWidth && srcHeight >= dstHeight)
        ShrinkBitmapBits(bits, srcWidth, srcHeight, rows.data(), dstWidth, dstHeight);
    else
        EnlargeBitmapBits(bits, srcWidth, srcHeight, rows.data(), dstWidth, dstHeight);
    auto info = CreateBitmapInfo24(dstWidth, dstHeight);
    void* sectionBits = nullptr;
    HBITMAP section = CreateDIBSection(screen, info.get(), DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    if (section != nullptr && sectionBits != nullptr) {
        std::memcpy(sectionBits, rows.data(), dstBytes);
        if (outBits != nullptr)
            *outBits = sectionBits;
    }
    ReleaseDC(nullptr, screen);
    return section;
}

HBITMAP ScaleBitmap(HBITMAP bitmap, UINT width, UINT height)
{
    DIBSECTION section{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof section, &section) != static_cast<int>(sizeof section))
        return nullptr;
    if (section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 24)
        return nullptr;
    // Sizes are 16-bit values, as the platform's bitmap calls take them.
    return ScaleBitmapBits(static_cast<const BYTE*>(section.dsBm.bmBits), static_cast<WORD>(section.dsBm.bmWidth),
                           static_cast<WORD>(section.dsBm.bmHeight), static_cast<WORD>(width),
                           static_cast<WORD>(height), nullptr);
}
