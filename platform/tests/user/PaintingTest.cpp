// Painting: update regions and WM_PAINT, erasing, and what overlapping children, siblings
// and top-level windows leave on the screen, read back as pixels.

#include "UserTestSupport.h"

#include "platform/user/Caret.h"

#include <map>

namespace {

class Painting : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        MessageLog::Get().handler = [this](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
            if (msg == WM_ERASEBKGND) {
                erased.push_back(h);
                *r = 1;
                return true;
            }
            if (msg != WM_PAINT || colours.count(h) == 0)
                return false;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            painted.push_back(h);
            lastErase[h] = ps.fErase;
            RECT client;
            GetClientRect(h, &client);
            HBRUSH brush = CreateSolidBrush(colours[h]);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            EndPaint(h, &ps);
            (void)wp;
            *r = 0;
            return true;
        };
    }

    std::uint32_t Pixel(int x, int y)
    {
        Surface s = CaptureScreen();
        return s.At(x, y);
    }
    static std::uint32_t Px(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

    std::map<HWND, COLORREF> colours;
    std::vector<HWND> painted;
    std::vector<HWND> erased;
    std::map<HWND, BOOL> lastErase;
};

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(128, 128, 128);

TEST_F(Painting, ClippedSiblingsKeepTheirOverlapWhoeverPaintsLast)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    colours[top] = kGrey;
    HWND lower = MakeChild(top, 1, RECT{10, 10, 110, 110}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND upper = MakeChild(top, 2, RECT{60, 60, 160, 160}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    colours[lower] = kRed;
    colours[upper] = kGreen;
    Pump();
    EXPECT_EQ(Pixel(20, 46), Px(kRed));
    EXPECT_EQ(Pixel(80, 106), Px(kGreen)); // the overlap
    EXPECT_EQ(Pixel(150, 176), Px(kGreen));
    EXPECT_EQ(Pixel(200, 250), Px(kGrey));
    painted.clear();
    InvalidateRect(lower, nullptr, FALSE);
    Pump();
    EXPECT_EQ(painted, (std::vector<HWND>{lower}));
    EXPECT_EQ(Pixel(80, 106), Px(kGreen));
    EXPECT_EQ(Pixel(20, 46), Px(kRed));
}

TEST_F(Painting, UnclippedSiblingPaintsOverTheOverlap)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    colours[top] = kGrey;
    HWND lower = MakeChild(top, 1, RECT{10, 10, 110, 110});
    HWND upper = MakeChild(top, 2, RECT{60, 60, 160, 160});
    colours[lower] = kRed;
    colours[upper] = kGreen;
    Pump();
    EXPECT_EQ(Pixel(80, 106), Px(kGreen));
    InvalidateRect(lower, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Pixel(80, 106), Px(kRed));
}

TEST_F(Painting, ParentPaintSparesClippedChildrenAndRepaintsUnclippedOnes)
{
    struct Case {
        DWORD parentStyle;
        bool childRepainted;
    } cases[] = {{WS_CLIPCHILDREN, false}, {0, true}};
    for (const Case& c : cases) {
        HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE | c.parentStyle);
        HWND child = MakeChild(top, 1, RECT{20, 20, 80, 80});
        colours[top] = kGrey;
        colours[child] = kBlue;
        Pump();
        EXPECT_EQ(Pixel(50, 76), Px(kBlue));
        painted.clear();
        InvalidateRect(top, nullptr, TRUE);
        Pump();
        bool childPainted = std::find(painted.begin(), painted.end(), child) != painted.end();
        EXPECT_EQ(childPainted, c.childRepainted);
        EXPECT_EQ(painted.front(), top); // the parent first
        EXPECT_EQ(Pixel(50, 76), Px(kBlue));
        EXPECT_EQ(Pixel(150, 176), Px(kGrey));
        // Hiding the child uncovers the parent there.
        ShowWindow(child, SW_HIDE);
        Pump();
        EXPECT_EQ(Pixel(50, 76), Px(kGrey));
        DestroyWindow(top);
    }
}

TEST_F(Painting, EraseOnlyWhenAskedAndUpdateWindowPaintsAtOnce)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    colours[top] = kGrey;
    Pump();
    erased.clear();
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top); // no loop runs
    EXPECT_TRUE(erased.empty());
    EXPECT_FALSE(lastErase[top]);
    EXPECT_EQ(Pixel(100, 100), Px(kGrey));
    RECT part{0, 0, 10, 10};
    InvalidateRect(top, &part, TRUE);
    RECT box;
    EXPECT_TRUE(GetUpdateRect(top, &box, FALSE));
    EXPECT_EQ(box.right, 10);
    colours[top] = kRed;
    UpdateWindow(top);
    EXPECT_EQ(erased, (std::vector<HWND>{top}));
    EXPECT_FALSE(GetUpdateRect(top, &box, FALSE));
    // Only the update region was painted.
    EXPECT_EQ(Pixel(5, 31), Px(kRed));
    EXPECT_EQ(Pixel(20, 50), Px(kGrey));
    // Nothing left to paint: no WM_PAINT comes.
    painted.clear();
    Pump();
    EXPECT_TRUE(painted.empty());
    ValidateRect(top, nullptr);
}

TEST_F(Painting, DefaultPaintErasesWithTheClassBrushAndPaintDcReadsTheScreen)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    Pump(); // the recording class erases with white
    EXPECT_EQ(Pixel(100, 100), 0x00FFFFFFu);
    HDC dc = GetDC(top);
    ASSERT_NE(dc, nullptr);
    SetPixel(dc, 3, 4, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
    ReleaseDC(top, dc);
    EXPECT_EQ(Pixel(3, 30), Px(RGB(1, 2, 3)));
}

TEST_F(Painting, TopLevelWindowsComposeInZOrderAndMoveWithTheirPixels)
{
    HWND a = MakeTop(u"A", RECT{0, 40, 120, 160});
    HWND b = MakeTop(u"B", RECT{60, 100, 200, 260});
    colours[a] = kRed;
    colours[b] = kGreen;
    Pump();
    EXPECT_EQ(Pixel(90, 130), Px(kGreen));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Pixel(90, 130), Px(kRed));
    painted.clear();
    SetWindowPos(a, nullptr, 100, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_TRUE(painted.empty()); // its surface moved with it
    EXPECT_EQ(Pixel(110, 160), Px(kRed));
    EXPECT_EQ(Pixel(10, 50), 0x00008080u); // the desktop shows where it was
    // The task bar is on top of everything.
    SetWindowPos(b, HWND_TOP, 0, 0, 240, 320, SWP_NOACTIVATE);
    Pump();
    EXPECT_NE(Pixel(120, 5), Px(kGreen));
    EXPECT_EQ(Pixel(120, 100), Px(kGreen));
}

TEST_F(Painting, RedrawOffKeepsTheWindowFromPaintingUntilItIsOnAgain)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND list = MakeChild(top, 1, RECT{0, 0, 100, 100});
    colours[top] = kGrey;
    colours[list] = kRed;
    Pump();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    colours[list] = kGreen;
    InvalidateRect(list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(50, 76), Px(kRed)); // neither repainted nor uncovered
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(50, 76), Px(kGreen));
}

TEST_F(Painting, TheTaskBarHoldsChildWindows)
{
    HWND bar = GetTaskBarWindow();
    HWND docked = MakeChild(bar, 1, RECT{200, 2, 220, 22});
    ASSERT_NE(docked, nullptr);
    colours[docked] = kBlue;
    Pump();
    EXPECT_EQ(GetParent(docked), bar);
    EXPECT_EQ(Pixel(210, 12), Px(kBlue));
    EXPECT_EQ(WindowFromPoint(POINT{210, 12}), docked);
}

TEST_F(Painting, TheCaretCountsShowsAndHidesAndRepaintsItsPlace)
{
    HWND top = MakeTop(u"Top", RECT{0, 26, 240, 320});
    HWND edit = MakeChild(top, 1, RECT{10, 10, 110, 30});
    Pump();
    ASSERT_TRUE(CreateCaret(edit, nullptr, 2, 14));
    RECT caret, update;
    EXPECT_FALSE(GetCaretRectIfShown(edit, &caret)); // made hidden
    ASSERT_TRUE(ShowCaret(edit));
    ASSERT_TRUE(GetCaretRectIfShown(edit, &caret));
    EXPECT_TRUE(GetUpdateRect(edit, &update, FALSE));
    EXPECT_EQ(update.right, 2);
    Pump();
    SetCaretPos(30, 3);
    POINT at;
    GetCaretPos(&at);
    EXPECT_EQ(at.x, 30);
    EXPECT_TRUE(GetUpdateRect(edit, &update, FALSE)); // the old and the new place
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.right, 32);
    Pump();
    HideCaret(edit);
    HideCaret(edit);
    ShowCaret(edit);
    EXPECT_FALSE(GetCaretRectIfShown(edit, &caret)); // still hidden once
    ShowCaret(edit);
    EXPECT_TRUE(GetCaretRectIfShown(edit, &caret));
    EXPECT_FALSE(ShowCaret(top)); // not its owner
    DestroyWindow(edit);
    EXPECT_FALSE(GetCaretPos(&at));
}

} // namespace
