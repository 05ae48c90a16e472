// Reading and writing pixels of bitmaps of every depth the layer supports.

#include "platform/gdi/GdiInternal.h"

namespace {

std::uint32_t PaletteColor(const Canvas& c, int index)
{
    if (index >= c.paletteSize)
        return 0;
    const RGBQUAD& q = c.palette[index];
    return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) |
           q.rgbBlue;
}

} // namespace

int Canvas::NearestIndex(std::uint32_t rgb) const
{
    int best = 0;
    long bestDistance = -1;
    int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
        b = static_cast<int>(rgb & 0xFF);
    for (int i = 0; i < paletteSize; ++i) {
        long dr = palette[i].rgbRed - r, dg = palette[i].rgbGreen - g, db = palette[i].rgbBlue - b;
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

std::uint32_t Canvas::Get(int x, int y) const
{
    const std::uint8_t* row = Row(y);
    switch (bpp) {
    case 32: return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    case 24: {
        const std::uint8_t* p = row + x * 3;
        return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
    case 8: return PaletteColor(*this, row[x]);
    case 4: return PaletteColor(*this, (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4));
    case 1: return PaletteColor(*this, (row[x / 8] >> (7 - (x & 7))) & 1);
    default: return 0;
    }
}

void Canvas::Set(int x, int y, std::uint32_t rgb) const
{
    std::uint8_t* row = Row(y);
    switch (bpp) {
    case 32: reinterpret_cast<std::uint32_t*>(row)[x] = rgb & 0xFFFFFF; break;
    case 24: {
        std::uint8_t* p = row + x * 3;
        p[0] = static_cast<std::uint8_t>(rgb);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb >> 16);
        break;
    }
    case 8: row[x] = static_cast<std::uint8_t>(NearestIndex(rgb)); break;
    case 4: {
        auto i = static_cast<std::uint8_t>(NearestIndex(rgb));
        std::uint8_t& byte = row[x / 2];
        byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | i) : static_cast<std::uint8_t>((byte & 0x0F) | (i << 4));
        break;
    }
    case 1: {
        std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
        if (NearestIndex(rgb) != 0)
            row[x / 8] |= mask;
        else
            row[x / 8] &= static_cast<std::uint8_t>(~mask);
        break;
    }
    default: break;
    }
}

void Canvas::ReadRow(int y, int x, int n, std::uint32_t* out) const
{
    if (bpp == 32) {
        // Rows of two different bitmaps never overlap; saying so lets the loop vectorise.
        const std::uint32_t* __restrict row = Row32(y) + x;
        std::uint32_t* __restrict dst = out;
        for (int i = 0; i < n; ++i)
            dst[i] = row[i] & 0xFFFFFF;
        return;
    }
    if (bpp == 24) {
        const std::uint8_t* p = Row(y) + x * 3;
        for (int i = 0; i < n; ++i, p += 3)
            out[i] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = Get(x + i, y);
}

void Canvas::WriteRow(int y, int x, int n, const std::uint32_t* in) const
{
    if (bpp == 32) {
        std::uint32_t* row = Row32(y) + x;
        for (int i = 0; i < n; ++i)
            row[i] = in[i] & 0xFFFFFF;
        return;
    }
    // Palette look-ups repeat for runs of one colour; remember the last one.
    if (bpp <= 8) {
        std::uint32_t last = 0xFFFFFFFF;
        int index = 0;
        for (int i = 0; i < n; ++i) {
            if (in[i] != last) {
                last = in[i];
                index = NearestIndex(last);
            }
            Set(x + i, y, PaletteColor(*this, index));
        }
        return;
    }
    if (bpp == 24) {
        std::uint8_t* p = Row(y) + x * 3;
        for (int i = 0; i < n; ++i, p += 3) {
            p[0] = static_cast<std::uint8_t>(in[i]);
            p[1] = static_cast<std::uint8_t>(in[i] >> 8);
            p[2] = static_cast<std::uint8_t>(in[i] >> 16);
        }
        return;
    }
    for (int i = 0; i < n; ++i)
        Set(x + i, y, in[i]);
}

Canvas QxBitmap::View()
{
    Canvas c;
    c.bits = storage.data();
    c.width = width;
    c.height = height;
    c.stride = stride;
    c.topDown = topDown;
    c.bpp = bpp;
    c.palette = palette.data();
    c.paletteSize = static_cast<int>(palette.size());
    return c;
}
