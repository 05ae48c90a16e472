// Right-to-left drawing through a real device context of the platform's drawing layer.
#include "dictengine/language/RtlDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RtlDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc_, &all, white);
        DeleteObject(white);
        font_ = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
        oldFont_ = SelectObject(dc_, font_);
        SetTextColor(dc_, RGB(0, 0, 0));
    }

    void TearDown() override
    {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    // True when some pixel of the column range [x0, x1) is not white.
    bool Inked(int x0, int x1)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < kHeight; ++y)
                if ((GetPixel(dc_, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 30;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

TEST_F(RtlDrawingTest, PointsAddNothingToTheExtent)
{
    const std::u16string pointed = u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD";
    const std::u16string plain = u"\u05E9\u05DC\u05D5\u05DD";
    SIZE withPoints{};
    ASSERT_TRUE(GetTextExtentNoPoints(dc_, pointed.c_str(), static_cast<int>(pointed.size()), &withPoints));
    SIZE letters{};
    ASSERT_TRUE(GetTextExtentPoint32(dc_, plain.c_str(), static_cast<int>(plain.size()), &letters));
    EXPECT_GT(letters.cx, 0);
    EXPECT_EQ(withPoints.cx, letters.cx);
}

TEST_F(RtlDrawingTest, TextStartsAtTheRightEdge)
{
    const std::u16string word = u"\u05E9\u05DC\u05D5\u05DD";
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32(dc_, word.c_str(), static_cast<int>(word.size()), &extent));
    ASSERT_LT(extent.cx, kWidth / 2);

    RECT r{0, 0, kWidth, kHeight};
    EXPECT_EQ(DrawRtlText(dc_, &r, word.c_str()), 0);
    EXPECT_TRUE(Inked(kWidth - extent.cx, kWidth));
    EXPECT_FALSE(Inked(0, kWidth - extent.cx - 2));
}

} // namespace
