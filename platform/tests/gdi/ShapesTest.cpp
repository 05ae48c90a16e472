#include "GdiTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PackedDib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t kBlack = 0x000000;

TEST(Lines, OnePixelPenLeavesTheEndPointOut)
{
    TestCanvas d(5, 3, kBlack);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(d.dc(), pen);
    MoveToEx(d.dc(), 0, 1, nullptr);
    LineTo(d.dc(), 4, 1);
    EXPECT_EQ(d.Picture(kBlack), ".....\n####.\n.....\n");
    const POINT corner[] = {{4, 0}, {4, 2}, {0, 2}};
    d.Fill(kBlack);
    Polyline(d.dc(), corner, 3);
    EXPECT_EQ(d.Picture(kBlack), "....#\n....#\n.####\n");
    d.Fill(kBlack);
    MoveToEx(d.dc(), 0, 0, nullptr);
    LineTo(d.dc(), 3, 3);
    EXPECT_EQ(d.Picture(kBlack), "#....\n.#...\n..#..\n");
    SelectObject(d.dc(), old);
    DeleteObject(pen);
}

TEST(Lines, WidePenAndNullPen)
{
    TestCanvas d(6, 4, kBlack);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(d.dc(), pen);
    MoveToEx(d.dc(), 1, 2, nullptr);
    LineTo(d.dc(), 5, 2);
    EXPECT_EQ(d.CountOther(kBlack), 2 * 5);
    d.Fill(kBlack);
    SelectObject(d.dc(), GetStockObject(NULL_PEN));
    LineTo(d.dc(), 0, 0);
    EXPECT_EQ(d.CountOther(kBlack), 0);
    SelectObject(d.dc(), old);
    DeleteObject(pen);
}

TEST(Fills, RectangleOutlineAndInside)
{
    TestCanvas d(5, 4, 0x777777);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(d.dc(), brush);
    Rectangle(d.dc(), 0, 0, 4, 4);
    EXPECT_EQ(d.at(0, 0), kBlack);
    EXPECT_EQ(d.at(3, 3), kBlack);
    EXPECT_EQ(d.at(1, 1), 0x0000FFu);
    EXPECT_EQ(d.at(4, 0), 0x777777u);
    // Without an outline the filled figure is a pixel smaller at the right and bottom.
    d.Fill(0x777777);
    SelectObject(d.dc(), GetStockObject(NULL_PEN));
    Rectangle(d.dc(), 0, 0, 4, 4);
    EXPECT_EQ(d.CountOther(0x777777), 9);
    // FillRect with a solid brush, FrameRect and InvertRect.
    d.Fill(kBlack);
    RECT r{1, 1, 4, 3};
    FillRect(d.dc(), &r, brush);
    EXPECT_EQ(d.Picture(kBlack), ".....\n.###.\n.###.\n.....\n");
    d.Fill(kBlack);
    FrameRect(d.dc(), &r, brush);
    EXPECT_EQ(d.Picture(kBlack), ".....\n.###.\n.###.\n.....\n");
    RECT inner{1, 1, 5, 4};
    d.Fill(kBlack);
    FrameRect(d.dc(), &inner, brush);
    EXPECT_EQ(d.Picture(kBlack), ".....\n.####\n.#..#\n.####\n");
    InvertRect(d.dc(), &inner);
    EXPECT_EQ(d.at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(d.at(1, 1), 0xFFFF00u);
    SelectObject(d.dc(), oldBrush);
    DeleteObject(brush);
}

TEST(Edges, RaisedBottomEdgeDrawsTwoLines)
{
    TestCanvas d(4, 4, kBlack);
    RECT r{0, 0, 4, 4};
    ASSERT_TRUE(DrawEdge(d.dc(), &r, EDGE_RAISED, BF_BOTTOM));
    // The outer dark line at the bottom row, the inner shadow line above it.
    EXPECT_EQ(d.Picture(kBlack), "....\n....\n####\n####\n");
    EXPECT_EQ(d.at(0, 3), 0x404040u);
    EXPECT_EQ(d.at(0, 2), 0x808080u);
    RECT all{0, 0, 4, 4};
    d.Fill(kBlack);
    DrawEdge(d.dc(), &all, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(all.left, 2);
    EXPECT_EQ(all.bottom, 2);
    EXPECT_EQ(d.at(0, 0), 0x808080u); // sunken: shadow at the top left
    EXPECT_EQ(d.at(3, 3), 0xFFFFFFu); // highlight at the bottom right
}

TEST(Edges, FocusRectangleIsDottedAndUndoesItself)
{
    TestCanvas d(5, 3, kBlack);
    RECT r{0, 0, 5, 3};
    DrawFocusRect(d.dc(), &r);
    EXPECT_EQ(d.Picture(kBlack), "#.#.#\n.....\n#.#.#\n");
    DrawFocusRect(d.dc(), &r);
    EXPECT_EQ(d.CountOther(kBlack), 0);
}

// A packed DIB as a resource holds it: header fields little-endian, table, padded rows.
std::vector<std::uint8_t> PackedDib(int width, int height, int bpp, const std::vector<std::uint32_t>& table,
                                    const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(static_cast<std::uint16_t>(bpp));
    put32(0);
    put32(static_cast<std::uint32_t>(rows.size()));
    put32(0);
    put32(0);
    put32(static_cast<std::uint32_t>(table.size()));
    put32(0);
    for (std::uint32_t c : table)
        put32(c); // blue, green, red, reserved
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

TEST(PackedDib, EightBitBottomUpPicture)
{
    // 3 x 2, rows padded to 4 bytes; the first row in memory is the bottom one.
    auto dib = PackedDib(3, 2, 8, {0x000000, 0xFF0000, 0x00FF00}, {1, 2, 0, 0, 2, 1, 1, 0});
    HBITMAP bmp = CreateBitmapFromPackedDib(dib.data(), dib.size());
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    GetObject(bmp, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(PackedDib, TwentyFourBitTopDownAndBrokenBlocks)
{
    // 2 x 1 top-down (negative height): blue, then red; the row takes 8 bytes.
    auto dib = PackedDib(2, -1, 24, {}, {255, 0, 0, 0, 0, 255, 0, 0});
    HBITMAP bmp = CreateBitmapFromPackedDib(dib.data(), dib.size());
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);

    // Rows cut short, a table beyond the end, an unsupported depth, a bad header size.
    EXPECT_EQ(CreateBitmapFromPackedDib(dib.data(), dib.size() - 1), nullptr);
    auto noTable = PackedDib(2, 2, 8, {}, {0, 0, 0, 0, 0, 0, 0, 0});
    noTable[32] = 200; // 200 colours announced, none present
    EXPECT_EQ(CreateBitmapFromPackedDib(noTable.data(), noTable.size()), nullptr);
    auto sixteen = PackedDib(2, 1, 16, {}, {0, 0, 0, 0});
    EXPECT_EQ(CreateBitmapFromPackedDib(sixteen.data(), sixteen.size()), nullptr);
    auto badHeader = dib;
    badHeader[0] = 12;
    EXPECT_EQ(CreateBitmapFromPackedDib(badHeader.data(), badHeader.size()), nullptr);
    EXPECT_EQ(CreateBitmapFromPackedDib(nullptr, 100), nullptr);
}

} // namespace
