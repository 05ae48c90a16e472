// The headless display: a small scene of windows painted and driven by the pen, saved as a
// PNG screenshot that reads back pixel for pixel.

#include "../user/UserTestSupport.h"

#include "platform/display/Display.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/WideString.h"

namespace {

using Screenshot = WindowTest;

constexpr COLORREF kPanel = RGB(0x33, 0x66, 0x99);
constexpr COLORREF kMark = RGB(0xFF, 0xCC, 0x00);

TEST_F(Screenshot, ASmallSceneSavedAsPngReadsBackAsTheScreen)
{
    EXPECT_FALSE(DisplayIsShown()); // no DISPLAY: headless
    std::vector<POINT> taps;
    MessageLog::Get().handler = [&](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
        if (msg == WM_LBUTTONDOWN && GetDlgCtrlID(h) == 1) {
            taps.push_back(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            InvalidateRect(h, nullptr, FALSE);
            return false;
        }
        if (msg != WM_PAINT || GetDlgCtrlID(h) != 1)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT client;
        GetClientRect(h, &client);
        HBRUSH panel = CreateSolidBrush(kPanel);
        FillRect(dc, &client, panel);
        DeleteObject(panel);
        HBRUSH mark = CreateSolidBrush(kMark);
        for (POINT p : taps) {
            RECT spot{p.x - 3, p.y - 3, p.x + 4, p.y + 4};
            FillRect(dc, &spot, mark);
        }
        DeleteObject(mark);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutW(dc, 6, 6, u"Слово", 5);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    };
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
