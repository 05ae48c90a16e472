#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/imaging/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("qx-png-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, BitmapWrittenAndReadBackPixelForPixel)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 7, 5);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            SetPixel(dc, x, y, RGB(x * 30, y * 50, (x + y) * 17));
    SelectObject(dc, old);
    ASSERT_TRUE(SaveBitmapAsPng(bmp, Path("bitmap.png")));
    PngImage image;
    ASSERT_TRUE(ReadPng(Path("bitmap.png"), image));
    ASSERT_EQ(image.width, 7);
    ASSERT_EQ(image.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image.At(x, y), (static_cast<std::uint32_t>(x * 30) << 16) |
                                          (static_cast<std::uint32_t>(y * 50) << 8) |
                                          static_cast<std::uint32_t>((x + y) * 17));
    // The same through the context it is selected into.
    SelectObject(dc, bmp);
    ASSERT_TRUE(SaveDCAsPng(dc, Path("dc.png")));
    PngImage fromDc;
    ASSERT_TRUE(ReadPng(Path("dc.png"), fromDc));
    EXPECT_EQ(fromDc.pixels, image.pixels);
    // A bitmap selected elsewhere cannot be read through a second context.
    EXPECT_FALSE(SaveBitmapAsPng(bmp, Path("busy.png")));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(ScreenshotTest, SurfaceAndItsWindowContext)
{
    Surface surface(8, 6, 0x0000FF);
    RECT visible{2, 2, 6, 5};
    HDC dc = CreateSurfaceDC(&surface, POINT{2, 2}, &visible, 1);
    RECT r{0, 0, 2, 2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(SaveSurfaceAsPng(surface, Path("surface.png")));
    PngImage whole;
    ASSERT_TRUE(ReadPng(Path("surface.png"), whole));
    EXPECT_EQ(whole.width, 8);
    EXPECT_EQ(whole.At(2, 2), 0xFFFFFFu);
    EXPECT_EQ(whole.At(0, 0), 0x0000FFu);
    // The window's context gives what the window can reach.
    ASSERT_TRUE(SaveDCAsPng(dc, Path("window.png")));
    PngImage window;
    ASSERT_TRUE(ReadPng(Path("window.png"), window));
    EXPECT_EQ(window.width, 4);
    EXPECT_EQ(window.height, 3);
    EXPECT_EQ(window.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(window.At(3, 2), 0x0000FFu);
    DeleteDC(dc);
}

TEST_F(ScreenshotTest, ReadingRefusesWhatIsNotAWholePng)
{
    PngImage image;
    EXPECT_FALSE(ReadPng(Path("missing.png"), image));
    std::ofstream(Path("text.png")) << "not a picture";
    EXPECT_FALSE(ReadPng(Path("text.png"), image));
    Surface s(40, 40, 0x123456);
    ASSERT_TRUE(SaveSurfaceAsPng(s, Path("full.png")));
    std::filesystem::resize_file(Path("full.png"), 60);
    EXPECT_FALSE(ReadPng(Path("full.png"), image));
    EXPECT_FALSE(SaveSurfaceAsPng(s, Path("no-such-folder/x.png")));
}

} // namespace
