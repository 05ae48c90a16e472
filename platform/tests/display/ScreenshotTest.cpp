// The headless display: a small scene of windows painted and driven by the pen, saved as a
// PNG screenshot that reads back pixel for pixel.

#include "TapMarksScene.h"

#include "platform/display/Display.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/WideString.h"

namespace {

using Screenshot = WindowTest;

TEST_F(Screenshot, ASmallSceneSavedAsPngReadsBackAsTheScreen)
{
    EXPECT_FALSE(DisplayIsShown()); // no DISPLAY: headless
    std::vector<POINT> taps;
    MessageLog::Get().handler = PanelWithTapMarks(taps);
    HWND main = MakeTop(u"Dictionary", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE, WS_EX_CAPTIONOKBTN);
    HWND panel = MakeChild(main, 1, RECT{20, 20, 220, 140}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    ASSERT_NE(panel, nullptr);
    Pump();
    InjectTap(60, 100);
    Pump();
    ASSERT_EQ(taps.size(), 1u);

    Surface screen = CaptureScreen();
    ASSERT_EQ(screen.width, 240);
    ASSERT_EQ(screen.height, 320);
    auto px = [](COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
    EXPECT_EQ(screen.At(60, 100), px(kMark));
    EXPECT_EQ(screen.At(200, 150), px(kPanel));
    EXPECT_EQ(screen.At(20, 46), 0u);          // the panel's border
    EXPECT_EQ(screen.At(10, 200), 0xFFFFFFu);  // the main window's background
    EXPECT_EQ(screen.At(2, 2), px(GetSysColor(COLOR_ACTIVECAPTION)));
    // The task bar writes the title in the caption colour.
    int captionText = 0;
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 150; ++x)
            captionText += screen.At(x, y) == px(GetSysColor(COLOR_CAPTIONTEXT)) ? 1 : 0;
    EXPECT_GT(captionText, 20);

    std::string path = std::string(QX_TEST_DIR) + "/screenshot-small-scene.png";
    ASSERT_TRUE(SaveSurfaceAsPng(screen, path));
    PngImage back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, screen.width);
    EXPECT_EQ(back.height, screen.height);
    EXPECT_EQ(back.pixels, screen.pixels);
}

TEST_F(Screenshot, AnUnreachableXServerLeavesTheScreenHeadless)
{
    ::setenv("DISPLAY", ":9999", 1);
    HWND w = MakeTop(u"W", RECT{0, 26, 240, 320});
    ::unsetenv("DISPLAY");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(DisplayIsShown());
    Pump();
    EXPECT_EQ(CaptureScreen().At(100, 100), 0xFFFFFFu);
}

} // namespace
