#include "GdiTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rects.h"
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Op = std::function<std::uint32_t(std::uint32_t p, std::uint32_t s, std::uint32_t d)>;

struct RopCase {
    const char* name;
    DWORD rop;
    Op expected;
};

constexpr std::uint32_t M = 0xFFFFFF;

const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
    {"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return s & ~d & M; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s & M; }},
    {"NOTSRCERASE", NOTSRCERASE, [](auto, auto s, auto d) { return ~(s | d) & M; }},
    {"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](auto, auto s, auto d) { return (~s | d) & M; }},
    {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
    {"PATPAINT", PATPAINT, [](auto p, auto s, auto d) { return (p | ~s | d) & M; }},
    {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d & M; }},
    {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }},
    {"WHITENESS", WHITENESS, [](auto, auto, auto) { return M; }},
    // A code with no shortcut of its own: D AND NOT P, index 0x0A.
    {"DPna", 0x000A0329, [](auto p, auto, auto d) { return d & ~p & M; }},
};

class RopTest : public ::testing::TestWithParam<RopCase> {};

// Every pixel of a 3 x 2 block combines distinct source and destination values.
TEST_P(RopTest, CombinesPatternSourceAndDestination)
{
    const RopCase& c = GetParam();
    const std::uint32_t src[6] = {0x000000, 0xFFFFFF, 0x123456, 0xF0F0F0, 0x0F0F0F, 0xA5C3E1};
    const std::uint32_t dst[6] = {0xFFFFFF, 0x000000, 0x654321, 0x3C3C3C, 0xFF00FF, 0x5A5A5A};
    const std::uint32_t pattern = 0x33CC99; // brush RGB(0x99, 0xCC, 0x33)
    TestCanvas s(3, 2), d(5, 4, 0x777777);
    for (int i = 0; i < 6; ++i) {
        s.at(i % 3, i / 3) = src[i];
        d.at(1 + i % 3, 1 + i / 3) = dst[i];
    }
    HBRUSH brush = CreateSolidBrush(RGB(0x33, 0xCC, 0x99));
    HGDIOBJ oldBrush = SelectObject(d.dc(), brush);
    ASSERT_TRUE(BitBlt(d.dc(), 1, 1, 3, 2, s.dc(), 0, 0, c.rop));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.at(1 + i % 3, 1 + i / 3), c.expected(pattern, src[i], dst[i]))
            << c.name << " pixel " << i;
    // Nothing outside the block changes.
    EXPECT_EQ(d.at(0, 0), 0x777777u);
    EXPECT_EQ(d.at(4, 3), 0x777777u);
    EXPECT_EQ(d.at(4, 1), 0x777777u);
    SelectObject(d.dc(), oldBrush);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, RopTest, ::testing::ValuesIn(kRops), CaseName());

TEST(PatBlt, InvertsAndFillsWithTheBrush)
{
    TestCanvas d(4, 1, 0x102030);
    ASSERT_TRUE(PatBlt(d.dc(), 1, 0, 2, 1, DSTINVERT));
    EXPECT_EQ(d.at(0, 0), 0x102030u);
    EXPECT_EQ(d.at(1, 0), 0xEFDFCFu);
    EXPECT_EQ(d.at(2, 0), 0xEFDFCFu);
    EXPECT_EQ(d.at(3, 0), 0x102030u);
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(d.dc(), b);
    PatBlt(d.dc(), 0, 0, 4, 1, PATCOPY);
    EXPECT_EQ(d.at(3, 0), 0x010203u);
    // A hollow brush paints nothing; a code with a source is refused.
    SelectObject(d.dc(), GetStockObject(NULL_BRUSH));
    PatBlt(d.dc(), 0, 0, 4, 1, PATCOPY);
    EXPECT_EQ(d.at(0, 0), 0x010203u);
    EXPECT_FALSE(PatBlt(d.dc(), 0, 0, 4, 1, SRCCOPY));
    SelectObject(d.dc(), old);
    DeleteObject(b);
}

struct StretchCase {
    const char* name;
    int srcW, srcH;
    int x, y, w, h; // destination
    const char* picture; // expected destination; letters name source pixels
};

// Source pixels are numbered a, b, c ... row by row; '.' is untouched destination.
const StretchCase kStretches[] = {
    {"double", 2, 2, 0, 0, 4, 4, "aabb\naabb\nccdd\nccdd\n"},
    {"halve", 4, 4, 0, 0, 2, 2, "fh..\nnp..\n....\n....\n"},
    {"one pixel over all", 1, 1, 0, 0, 4, 4, "aaaa\naaaa\naaaa\naaaa\n"},
    {"stripe widened", 1, 2, 1, 0, 3, 4, ".aaa\n.aaa\n.bbb\n.bbb\n"},
    {"mirrored across", 2, 1, 4, 0, -4, 1, "bbaa\n....\n....\n....\n"},
    {"mirrored down", 1, 2, 0, 2, 1, -2, "b...\na...\n....\n....\n"},
    {"three to four", 3, 1, 0, 0, 4, 1, "abbc\n....\n....\n....\n"},
    {"same size", 2, 2, 1, 1, 2, 2, "....\n.ab.\n.cd.\n....\n"},
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchTest, SamplesNearestSourcePixel)
{
    const StretchCase& c = GetParam();
    TestCanvas s(c.srcW, c.srcH), d(4, 4, 0x999999);
    for (int y = 0; y < c.srcH; ++y)
        for (int x = 0; x < c.srcW; ++x)
            s.at(x, y) = static_cast<std::uint32_t>(y * c.srcW + x + 1);
    ASSERT_TRUE(StretchBlt(d.dc(), c.x, c.y, c.w, c.h, s.dc(), 0, 0, c.srcW, c.srcH, SRCCOPY));
    std::string got;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint32_t p = d.at(x, y);
            got += p == 0x999999 ? '.' : static_cast<char>('a' + p - 1);
        }
        got += '\n';
    }
    EXPECT_EQ(got, c.picture) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchTest, ::testing::ValuesIn(kStretches), CaseName());

TEST(StretchBlt, CombinesWithRasterCodeWhileStretching)
{
    TestCanvas s(1, 1), d(2, 2, 0xFF00FF);
    s.at(0, 0) = 0x00FFFF;
    ASSERT_TRUE(StretchBlt(d.dc(), 0, 0, 2, 2, s.dc(), 0, 0, 1, 1, SRCAND));
    EXPECT_EQ(d.at(1, 1), 0x0000FFu);
}

TEST(TransparentImage, LeavesKeyColouredPixelsOut)
{
    TestCanvas s(2, 2), d(4, 4, 0x0000FF);
    s.at(0, 0) = 0xFF00FF; // the key, RGB(255, 0, 255)
    s.at(1, 0) = 0x00FF00;
    s.at(0, 1) = 0x112233;
    s.at(1, 1) = 0xFF00FF;
    ASSERT_TRUE(TransparentImage(d.dc(), 0, 0, 4, 4, s.dc(), 0, 0, 2, 2, RGB(255, 0, 255)));
    EXPECT_EQ(d.at(0, 0), 0x0000FFu);
    EXPECT_EQ(d.at(1, 1), 0x0000FFu);
    EXPECT_EQ(d.at(2, 0), 0x00FF00u);
    EXPECT_EQ(d.at(3, 1), 0x00FF00u);
    EXPECT_EQ(d.at(0, 3), 0x112233u);
    EXPECT_EQ(d.at(3, 3), 0x0000FFu);
}

TEST(BitBlt, OverlappingCopyInsideOneBitmapKeepsTheSource)
{
    TestCanvas d(1, 4);
    for (int y = 0; y < 4; ++y)
        d.at(0, y) = static_cast<std::uint32_t>(y + 1);
    ASSERT_TRUE(BitBlt(d.dc(), 0, 1, 1, 3, d.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(d.at(0, 0), 1u);
    EXPECT_EQ(d.at(0, 1), 1u);
    EXPECT_EQ(d.at(0, 2), 2u);
    EXPECT_EQ(d.at(0, 3), 3u);
}

TEST(BitBlt, SourceOutsideItsBitmapDrawsNothingThere)
{
    TestCanvas s(2, 2, 0x000001), d(4, 4, 0x999999);
    ASSERT_TRUE(BitBlt(d.dc(), 0, 0, 4, 4, s.dc(), -1, -1, SRCCOPY));
    EXPECT_EQ(d.CountOther(0x999999), 4);
    EXPECT_EQ(d.at(1, 1), 1u);
    EXPECT_EQ(d.at(2, 2), 1u);
    EXPECT_EQ(d.at(0, 0), 0x999999u);
}

TEST(Clipping, IntersectExcludeSaveAndRestore)
{
    TestCanvas d(6, 1, 0);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 6, 1};
    int saved = SaveDC(d.dc());
    EXPECT_EQ(IntersectClipRect(d.dc(), 1, 0, 5, 1), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(d.dc(), 2, 0, 3, 1), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(d.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    FillRect(d.dc(), &all, white);
    EXPECT_EQ(d.Picture(0), ".#.##.\n");
    ASSERT_TRUE(RestoreDC(d.dc(), saved));
    FillRect(d.dc(), &all, white);
    EXPECT_EQ(d.Picture(0), "######\n");
    EXPECT_FALSE(RestoreDC(d.dc(), saved)); // already restored
}

TEST(Clipping, ViewportOriginMovesDrawingAndClipTogether)
{
    TestCanvas d(4, 4, 0);
    SetViewportOrgEx(d.dc(), 2, 1, nullptr);
    IntersectClipRect(d.dc(), 0, 0, 1, 1);
    RECT r{-5, -5, 5, 5};
    FillRect(d.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(d.Picture(0), "....\n..#.\n....\n....\n");
    EXPECT_EQ(GetPixel(d.dc(), 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(d.dc(), 1, 0), CLR_INVALID); // outside the clip
}

TEST(SurfaceDC, DrawsAtItsOriginInsideItsVisibleRectangles)
{
    Surface surface(6, 4, 0x000000);
    // A child at (2, 1) whose right part is covered: only (2..4, 1..3) is visible.
    RECT visible{2, 1, 4, 3};
    HDC dc = CreateSurfaceDC(&surface, POINT{2, 1}, &visible, 1);
    ASSERT_NE(dc, nullptr);
    RECT client{0, 0, 4, 3};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(surface.At(2, 1), 0xFFFFFFu);
    EXPECT_EQ(surface.At(3, 2), 0xFFFFFFu);
    EXPECT_EQ(surface.At(4, 1), 0u);
    EXPECT_EQ(surface.At(1, 1), 0u);
    EXPECT_EQ(surface.At(2, 3), 0u);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    // What a paint reads back is what is on the surface.
    TestCanvas copy(4, 3, 0x123456);
    BitBlt(copy.dc(), 0, 0, 4, 3, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(copy.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(copy.at(2, 0), 0u); // the surface's own pixel beside the child
    // A bitmap cannot be selected into a surface context.
    EXPECT_EQ(SelectObject(dc, copy.bitmap()), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
}

// Writing through a device context into DIB sections of every depth and orientation
// lands in the bits where the format puts them.
struct DibCase {
    const char* name;
    int bpp;
    bool topDown;
};

class DibSectionTest : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibSectionTest, PixelsLandInTheFormatsLayout)
{
    const DibCase& c = GetParam();
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } info{};
    info.h.biSize = 40;
    info.h.biWidth = 9;
    info.h.biHeight = c.topDown ? -3 : 3;
    info.h.biPlanes = 1;
    info.h.biBitCount = static_cast<WORD>(c.bpp);
    if (c.bpp <= 8) {
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        info.colors[2] = RGBQUAD{0, 0, 255, 0};
        info.h.biClrUsed = c.bpp == 1 ? 2 : 3;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    void* bitsPtr = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bitsPtr, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    ASSERT_NE(bitsPtr, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(bmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBits, bitsPtr);
    EXPECT_EQ(ds.dsBm.bmWidth, 9);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    int stride = ((9 * c.bpp + 31) / 32) * 4;
    EXPECT_EQ(ds.dsBm.bmWidthBytes, stride);
    HGDIOBJ old = SelectObject(dc, bmp);
    // White at (8, 0), red at (1, 2) where the palette has it (1-bit has no red).
    SetPixel(dc, 8, 0, RGB(255, 255, 255));
    COLORREF red = c.bpp == 1 ? RGB(255, 255, 255) : RGB(255, 0, 0);
    SetPixel(dc, 1, 2, red);
    const auto* bits = static_cast<const std::uint8_t*>(bitsPtr);
    const std::uint8_t* row0 = bits + (c.topDown ? 0 : 2) * stride;
    const std::uint8_t* row2 = bits + (c.topDown ? 2 : 0) * stride;
    switch (c.bpp) {
    case 32:
        EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row0)[8] & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row2)[1] & 0xFFFFFF, 0xFF0000u);
        break;
    case 24:
        EXPECT_EQ(row0[24], 255);
        EXPECT_EQ(row2[3], 0);   // blue
        EXPECT_EQ(row2[5], 255); // red
        break;
    case 8:
        EXPECT_EQ(row0[8], 1);
        EXPECT_EQ(row2[1], 2);
        break;
    case 4:
        EXPECT_EQ(row0[4] & 0xF0, 0x10);
        EXPECT_EQ(row2[0], 0x02);
        break;
    case 1:
        EXPECT_EQ(row0[1], 0x80);
        EXPECT_EQ(row2[0], 0x40);
        break;
    }
    EXPECT_EQ(GetPixel(dc, 8, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 2), red);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    // Blitting out of the section reads it back in its own format.
    TestCanvas out(9, 3, 0x777777);
    BitBlt(out.dc(), 0, 0, 9, 3, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.at(8, 0), 0xFFFFFFu);
    EXPECT_EQ(out.at(1, 2), c.bpp == 1 ? 0xFFFFFFu : 0xFF0000u);
    EXPECT_EQ(out.at(4, 1), 0u);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteDC(dc);
}

const DibCase kDibs[] = {{"bpp1_bottom_up", 1, false}, {"bpp1_top_down", 1, true},   {"bpp4_bottom_up", 4, false},
                         {"bpp4_top_down", 4, true},   {"bpp8_bottom_up", 8, false}, {"bpp8_top_down", 8, true},
                         {"bpp24_bottom_up", 24, false}, {"bpp24_top_down", 24, true}, {"bpp32_bottom_up", 32, false},
                         {"bpp32_top_down", 32, true}};

INSTANTIATE_TEST_SUITE_P(Formats, DibSectionTest, ::testing::ValuesIn(kDibs), CaseName());

TEST(DibSection, RefusesWhatItCannotHold)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info.bmiHeader.biWidth = 100000;
    info.bmiHeader.biHeight = 100000;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(Monochrome, TakesTextAndBackgroundColoursBothWays)
{
    HDC mdc = CreateCompatibleDC(nullptr);
    const BYTE rows[] = {0xA0, 0x00}; // 1 0 1 0, rows padded to 16 bits
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, rows);
    ASSERT_NE(mono, nullptr);
    HGDIOBJ old = SelectObject(mdc, mono);
    TestCanvas d(4, 1);
    SetTextColor(d.dc(), RGB(255, 0, 0));
    SetBkColor(d.dc(), RGB(0, 0, 255));
    BitBlt(d.dc(), 0, 0, 4, 1, mdc, 0, 0, SRCCOPY);
    // Set bits (white) take the background colour, clear bits the text colour.
    EXPECT_EQ(d.at(0, 0), 0x0000FFu);
    EXPECT_EQ(d.at(1, 0), 0xFF0000u);
    // Back into monochrome: the source's background colour becomes white.
    SetBkColor(d.dc(), RGB(255, 0, 0));
    BitBlt(mdc, 0, 0, 4, 1, d.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mdc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mdc, 1, 0), RGB(255, 255, 255));
    SelectObject(mdc, old);
    DeleteObject(mono);
    DeleteDC(mdc);
}

TEST(Objects, SelectionDeletionAndStockObjects)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 3, 2);
    ASSERT_NE(a, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(a, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr); // device bitmaps do not expose their bits
    HGDIOBJ initial = SelectObject(dc, a);
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), a);
    // Selected objects are not deleted; a bitmap is in one context at a time.
    EXPECT_FALSE(DeleteObject(a));
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, a), nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    LOGPEN lp{};
    GetObject(pen, sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, initial), a);
    EXPECT_EQ(SelectObject(other, a), initial);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // gone
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(a), OBJ_BITMAP);
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(a));
    DeleteDC(dc);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

TEST(Objects, SaveDcKeepsSelectedObjectsAlive)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH b = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ old = SelectObject(dc, b);
    int saved = SaveDC(dc);
    SelectObject(dc, old);
    EXPECT_FALSE(DeleteObject(b)); // still part of the saved state
    SetTextColor(dc, RGB(1, 1, 1));
    RestoreDC(dc, saved);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), b);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(b));
    DeleteDC(dc);
}

} // namespace

namespace {

TEST(DibSection, ColourTableFollowsALongerHeader)
{
    // A 108-byte header: its colour table starts after those 108 bytes.
    alignas(4) std::uint8_t block[108 + 8] = {};
    BITMAPINFOHEADER h{};
    h.biSize = 108;
    h.biWidth = 2;
    h.biHeight = -1;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biClrUsed = 2;
    std::memcpy(block, &h, sizeof(h));
    const RGBQUAD colours[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}}; // red, blue
    std::memcpy(block + 108, colours, sizeof(colours));
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    static_cast<std::uint8_t*>(bits)[0] = 0x40; // pixel 0 index 0, pixel 1 index 1
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

} // namespace
