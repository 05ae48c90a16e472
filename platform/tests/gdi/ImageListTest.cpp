#include "GdiTestSupport.h"
#include "platform/gdi/ImageList.h"

#include <gtest/gtest.h>

namespace {

// A strip of images, each filled with its own colour and a black corner pixel.
HBITMAP Strip(TestCanvas& canvas, int size, int count)
{
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                canvas.at(i * size + x, y) = (x == 0 && y == 0) ? 0x000000 : 0x100000u * static_cast<unsigned>(i + 1);
    return canvas.bitmap();
}

TEST(ImageList, StripGivesWholeSquaresOnly)
{
    // 108 pixels at 18 give six images, 89 at 16 give five.
    TestCanvas wide(108, 18), narrow(89, 16);
    HIMAGELIST a = ImageList_Create(18, 18, ILC_MASK | ILC_COLOR, 1, 0);
    HIMAGELIST b = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR, 1, 0);
    EXPECT_EQ(ImageList_Add(a, Strip(wide, 18, 6), nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(a), 6);
    EXPECT_EQ(ImageList_Add(b, narrow.bitmap(), nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(b), 5);
    EXPECT_EQ(ImageList_Add(b, narrow.bitmap(), nullptr), 5); // appended
    int cx = 0, cy = 0;
    ImageList_GetIconSize(a, &cx, &cy);
    EXPECT_EQ(cx, 18);
    EXPECT_TRUE(ImageList_Remove(b, -1));
    EXPECT_EQ(ImageList_GetImageCount(b), 0);
    EXPECT_TRUE(ImageList_Destroy(a));
    EXPECT_TRUE(ImageList_Destroy(b));
    EXPECT_FALSE(ImageList_Destroy(a));
}

TEST(ImageList, MaskedColourIsLeftOutWhenDrawn)
{
    TestCanvas strip(8, 4);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 0);
    ASSERT_EQ(ImageList_AddMasked(list, Strip(strip, 4, 2), RGB(0, 0, 0)), 0);
    TestCanvas d(6, 6, 0x00FF00);
    ASSERT_TRUE(ImageList_Draw(list, 1, d.dc(), 1, 1, ILD_TRANSPARENT));
    EXPECT_EQ(d.at(1, 1), 0x00FF00u); // the black corner is transparent
    EXPECT_EQ(d.at(2, 1), 0x200000u);
    EXPECT_EQ(d.at(4, 4), 0x200000u);
    EXPECT_EQ(d.at(5, 5), 0x00FF00u);
    EXPECT_EQ(d.at(0, 0), 0x00FF00u);
    EXPECT_FALSE(ImageList_Draw(list, 2, d.dc(), 0, 0, ILD_NORMAL));
    // Without a mask colour every pixel of an image shows.
    HIMAGELIST opaque = ImageList_Create(4, 4, ILC_MASK, 1, 0);
    ImageList_Add(opaque, strip.bitmap(), nullptr);
    ImageList_Draw(opaque, 0, d.dc(), 1, 1, ILD_TRANSPARENT);
    EXPECT_EQ(d.at(1, 1), 0x000000u);
    ImageList_Destroy(list);
    ImageList_Destroy(opaque);
}

} // namespace
