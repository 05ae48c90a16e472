// The skinned scroll bar driven by injected pen input on the virtual clock: arrows with
// their auto-repeat, paging while the pen is held, thumb dragging and the position rules.
#include "controls/scrollbar/SkinScrollBar.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/WindowFixture.h"
#include "resources/skin/SkinResourceIds.h"

namespace {

class SkinScrollBarTest : public ControlWindowTest {
protected:
    void SetUp() override
    {
        ControlWindowTest::SetUp();
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SS_NOTIFY, &ownerObject, nullptr, 869));
        bar.SetRange(0, 20);
        bar.SetPage(5);
        Pump(); // the first paint measures the arrows and the thumb
        GetWindowRect(bar.m_hWnd, &screen);
        ASSERT_GT(bar.upBottom, 0);
        ASSERT_GT(bar.downTop, bar.thumbBottom);
        MessageLog::Get().Clear();
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        ControlWindowTest::TearDown();
    }

    // Screen points of the parts of the bar.
    int X() const { return screen.left + 7; }
    int Y(int clientY) const { return screen.top + clientY; }
    int DownArrow() const { return Y((bar.downTop + screen.bottom - screen.top) / 2); }
    int UpArrow() const { return Y(bar.upBottom / 2); }

    std::vector<LoggedMessage> Scrolls() { return ParentMessages(WM_APP_SKINSCROLL); }

    CSkinScrollBar bar;
    RECT screen{};
};

TEST_F(SkinScrollBarTest, ATapOnTheDownArrowScrollsOneLineAtPenUp)
{
    InjectPenDown(X(), DownArrow());
    Pump();
    EXPECT_EQ(ParentMessages(WM_APP_USER_ACTIVITY).size(), 1u);
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    EXPECT_EQ(bar.downPicture, 516u) << "pressed";
    Wait(100);
    EXPECT_TRUE(Scrolls().empty()) << "no scroll before the first delay ends";
    InjectPenUp(X(), DownArrow());
    Pump();
    const auto scrolls = Scrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(scrolls[0].lParam, 0) << "the pen-up's scroll is not by the pen";
    EXPECT_EQ(bar.GetPos(), 1);
    EXPECT_EQ(bar.GetLastDelta(), 1);
    EXPECT_TRUE(bar.WasScrolledForward());
    EXPECT_EQ(bar.downPicture, 514u);
    EXPECT_EQ(GetCapture(), nullptr);
    Wait(500);
    EXPECT_EQ(Scrolls().size(), 1u) << "nothing repeats after the pen-up";
}

TEST_F(SkinScrollBarTest, AnArrowHeldForOneSecondRepeatsEightTimesAndOnceMoreAtPenUp)
{
    InjectPenDown(X(), DownArrow());
    Pump();
    std::vector<int> at;
    for (int t = 10; t <= 1000; t += 10) {
        clock_->Advance(10);
        const size_t before = Scrolls().size();
        Pump();
        if (Scrolls().size() != before)
            at.push_back(t);
    }
    EXPECT_EQ(at, (std::vector<int>{250, 350, 450, 550, 650, 750, 850, 950}));
    for (const LoggedMessage& m : Scrolls())
        EXPECT_EQ(m.lParam, 1) << "the repeats are by the pen";
    InjectPenUp(X(), DownArrow());
    Pump();
    EXPECT_EQ(Scrolls().size(), 9u);
    EXPECT_EQ(bar.GetPos(), 9);

    // The up arrow repeats backwards the same way.
    MessageLog::Get().Clear();
    InjectPenDown(X(), UpArrow());
    Wait(360);
    InjectPenUp(X(), UpArrow());
    Pump();
    EXPECT_EQ(Scrolls().size(), 3u);
    EXPECT_EQ(bar.GetPos(), 6);
    EXPECT_TRUE(bar.WasScrolledBack());
}

TEST_F(SkinScrollBarTest, APenHeldOnTheTrackPagesUntilTheThumbReachesIt)
{
    bar.SetRange(0, 100);
    bar.SetPage(5);
    bar.Invalidate(FALSE);
    Pump();
    const int pressY = (bar.thumbBottom + bar.downTop) / 2 + 20;
    ASSERT_LT(pressY, bar.downTop);
    MessageLog::Get().Clear();
    InjectPenDown(X(), Y(pressY));
    Wait(3000);
    const size_t pages = Scrolls().size();
    ASSERT_GE(pages, 2u);
    for (const LoggedMessage& m : Scrolls())
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(SB_PAGEDOWN));
    // The last page brings the thumb over the pen (at most one page's travel past it).
    const int thumbH = bar.thumbBottom - bar.thumbTop;
    const int pageTravel = ((bar.downTop - bar.upBottom) - thumbH) * 5 / 100 + 1;
    EXPECT_GE(bar.thumbBottom, pressY) << "the thumb has come to the pen";
    EXPECT_LE(bar.thumbTop, pressY + pageTravel) << "and stopped there";
    EXPECT_FALSE(bar.holdPageDown);
    EXPECT_LT(bar.GetPos(), 100);
    const int pos = bar.GetPos();
    InjectPenUp(X(), Y(pressY));
    Pump();
    EXPECT_EQ(Scrolls().size(), pages) << "the hold ended: no final scroll";
    EXPECT_EQ(bar.GetPos(), pos);
}

TEST_F(SkinScrollBarTest, DraggingTheThumbTracksByPenAndThePenUpScrollIsNot)
{
    const int thumbY = (bar.thumbTop + bar.thumbBottom) / 2;
    InjectPenDown(X(), Y(thumbY));
    Pump();
    EXPECT_TRUE(bar.dragging);
    EXPECT_EQ(bar.thumbPicture, 518u);
    InjectPenMove(X(), Y(thumbY + 60));
    Pump();
    auto scrolls = Scrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_THUMBTRACK));
    EXPECT_EQ(scrolls[0].lParam, 1);
    const int thumbH = bar.thumbBottom - bar.thumbTop;
    const int expected = 20 * (thumbY + 60 - thumbH / 4 - bar.upBottom) / ((bar.downTop - bar.upBottom) - thumbH);
    EXPECT_EQ(bar.GetPos(), std::min(expected, 20));

    // Off the bar the position stays, and the pen-up makes no final scroll.
    InjectPenMove(screen.left - 40, Y(thumbY + 90));
    Pump();
    EXPECT_EQ(Scrolls().size(), 1u);
    InjectPenUp(screen.left - 40, Y(thumbY + 90));
    Pump();
    EXPECT_EQ(Scrolls().size(), 1u);

    // A drag released below the thumb goes to the released point, reported not by pen.
    MessageLog::Get().Clear();
    bar.SetPos(0);
    bar.Invalidate(FALSE);
    Wait(1000); // past the double-tap time
    const int startY = (bar.thumbTop + bar.thumbBottom) / 2;
    InjectPenDown(X(), Y(startY));
    Pump();
    const int releaseY = bar.downTop - 10;
    InjectPenUp(X(), Y(releaseY));
    Pump();
    scrolls = Scrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].lParam, 0);
    EXPECT_EQ(bar.GetPos(), 20 * (releaseY - bar.upBottom) / (bar.downTop - bar.upBottom));
}

TEST_F(SkinScrollBarTest, ScrollKeepsThePositionInItsRange)
{
    struct Case {
        int from;
        UINT code;
        int newPos;
        int pos;
        int delta;
        bool message;
    };
    const Case cases[] = {
        {0, SB_LINEUP, 0, 0, 0, false},       {0, SB_LINEDOWN, 0, 1, 1, true},
        {3, SB_PAGEUP, 0, 0, -3, true},       {18, SB_PAGEDOWN, 0, 20, 2, true},
        {4, SB_THUMBTRACK, 9, 9, 5, true},    {4, SB_THUMBPOSITION, 30, 20, 16, true},
        {7, SB_TOP, 0, 0, -7, true},          {7, SB_BOTTOM, 0, 20, 13, true},
        {7, 99, 0, 7, 0, false},              {20, SB_LINEDOWN, 0, 20, 0, false},
    };
    for (const Case& c : cases) {
        MessageLog::Get().Clear();
        bar.SetPos(c.from);
        bar.Scroll(c.code, c.newPos);
        EXPECT_EQ(bar.GetPos(), c.pos) << c.code << " from " << c.from;
        EXPECT_EQ(bar.GetLastDelta(), c.delta) << c.code << " from " << c.from;
        EXPECT_EQ(Scrolls().size(), c.message ? 1u : 0u) << c.code << " from " << c.from;
    }
    bar.SetRange(0, 0);
    int minimum = -1, maximum = -1;
    bar.GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 1);
}

TEST_F(SkinScrollBarTest, WithNothingToScrollAPenDownOnlyReportsActivityAndCaptures)
{
    bar.SetPage(7);
    bar.SetRangeSlack(4);
    bar.SetRange(0, 2);
    InjectPenDown(X(), DownArrow());
    Pump();
    EXPECT_EQ(ParentMessages(WM_APP_USER_ACTIVITY).size(), 1u);
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    EXPECT_FALSE(bar.holdLineDown);
    Wait(500);
    InjectPenUp(X(), DownArrow());
    Pump();
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_EQ(bar.GetPos(), 0);
}

TEST_F(SkinScrollBarTest, APenMoveReportedByTheOwnerEndsTheHoldWithoutAFinalScroll)
{
    InjectPenDown(X(), DownArrow());
    Wait(300);
    const size_t repeats = Scrolls().size();
    EXPECT_EQ(repeats, 1u);
    POINT p{5, 5};
    bar.SendMessage(WM_APP_PEN_MOVE, MK_LBUTTON, reinterpret_cast<LPARAM>(&p));
    EXPECT_EQ(GetCapture(), nullptr);
    Wait(500);
    EXPECT_EQ(Scrolls().size(), repeats);
    SaveScreen("scrollbar");
}

} // namespace

namespace {

// The bar as its owners place it, 15 pixels times the screen factor wide, at both factors.
class SkinScrollBarAtScaleTest : public ControlWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 240 * GetParam();
        p.screenHeight = 320 * GetParam();
    }
};

// The colour of a picture of the skin at a point, or of the screen.
COLORREF PicturePixel(UINT id, int x, int y)
{
    HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(picture);
    return colour;
}

TEST_P(SkinScrollBarAtScaleTest, TheArrowsAndTheThumbAreDrawnAtTheScreensFactor)
{
    const int f = GetParam();
    CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SS_NOTIFY, &ownerObject, nullptr, 869));
    bar.SetRange(0, 20);
    bar.SetPage(5);
    bar.SetScale(f);
    bar.MoveWindow(100 * f, 10 * f, 15 * f, 200 * f);
    bar.Invalidate(FALSE);
    Pump();
    // The pictures are 13 x 13 (arrows) and 13 x 11 (thumb) at the factor 1.
    EXPECT_EQ(bar.upBottom, 13 * f);
    EXPECT_EQ(bar.downTop, 200 * f - 13 * f);
    EXPECT_EQ(bar.thumbBottom - bar.thumbTop, 11 * f);
    EXPECT_EQ(bar.thumbRect.right - bar.thumbRect.left, 13 * f);
    // Each pixel of the up arrow's picture covers f x f pixels of the screen.
    RECT screen{};
    GetWindowRect(bar.m_hWnd, &screen);
    const Surface shot = CaptureScreen();
    int differing = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const COLORREF want = PicturePixel(IDB_SCROLL_UP, x, y);
            const std::uint32_t got = shot.At(screen.left + 1 + x * f + f - 1, screen.top + y * f + f - 1);
            const COLORREF gotRef = RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF);
            if (gotRef != want)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    SaveScreen("scroll-bar-scale" + std::to_string(f));
    bar.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Scales, SkinScrollBarAtScaleTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
