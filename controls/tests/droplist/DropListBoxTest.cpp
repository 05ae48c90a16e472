// The drop-down list of both combos on the window system at scale 1 and 2: the rows it
// paints, the current row under the pen and the keys, its scroll bar, and what it reports
// to its owner combo and its parent.
#include "controls/droplist/DropListBox.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"

namespace {

class DropListBoxTest : public EntryFixture {
protected:
    void TearDown() override
    {
        if (list.m_hWnd != nullptr)
            list.DestroyWindow();
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }
    int RowHeight() const { return 14 * F() + 4 * F(); }

    // Made as a combo makes it, filled with the rows it shows, placed under a combo at the
    // top of the parent and shown.
    void Open(CDropListBox& l, const std::vector<std::u16string>& words, int rowCount, int itemsOfCombo)
    {
        const int f = F();
        l.SetSettings(&settings);
        l.SetScrollBarId(883);
        l.GetScrollBar()->SetRange(0, 0);
        l.GetScrollBar()->SetPos(0);
        l.GetScrollBar()->SetPage(7);
        l.GetScrollBar()->SetRangeSlack(4);
        l.SetColors(0xFFFFFF, 0xFFFFFF);
        l.SetNotifyOnPenUp(1);
        ASSERT_TRUE(l.Create(0x800050, RECT{10 * f, 30 * f, 230 * f, 130 * f}, Parent(), 882));
        l.SetOwnerWnd(owner_);
        l.SetName(u"combo");
        l.SetRowCount(rowCount);
        l.SetCurRow(0);
        l.GetScrollBar()->SetRange(0, itemsOfCombo - 4);
        for (const std::u16string& w : words)
            l.AddString(w.c_str());
        const int n = static_cast<int>(words.size());
        // As the combo places it: by the list box's row height.
        l.MoveWindow(10 * f, 30 * f, 220 * f, l.GetItemHeight(0) * n + 4 * f);
        l.ShowWindow(SW_SHOW);
        l.UpdateWindow();
        Pump();
        GetWindowRect(l.m_hWnd, &screen);
        MessageLog::Get().Clear();
    }
    // A screen point inside row `row` of the list.
    POINT RowPoint(int row) const
    {
        RECT client{};
        GetClientRect(list.m_hWnd, &client);
        POINT p{client.right / 3, row * RowHeight() + RowHeight() / 2};
        ClientToScreen(list.m_hWnd, &p);
        return p;
    }
    void Key(UINT key)
    {
        list.SetFocus();
        Pump();
        InjectKey(key);
        Pump();
    }

    CDropListBox list;
    RECT screen{};
};

TEST_P(DropListBoxTest, ThreeWordsShowThreeRowsWithoutBarAndFiveOrMoreFourRowsWithTheBar)
{
    Open(list, {u"Haus", u"Hand & Fuß", u"Hund"}, 1, 3);
    EXPECT_EQ(list.pageRows, 3);
    EXPECT_EQ(list.GetItemHeight(0), RowHeight()) << "font size 14 x f + 4f";
    EXPECT_FALSE(list.GetScrollBar()->IsWindowVisible());
    // The current row in the selection colour, the others white.
    const POINT first = RowPoint(0);
    const POINT second = RowPoint(1);
    EXPECT_EQ(ScreenPixel(screen.left + 2 * F(), first.y), 0x993300u);
    EXPECT_EQ(ScreenPixel(screen.right - 4 * F(), second.y), 0xFFFFFFu);
    SaveScreen(PictureName("droplist-three-words"));
    list.DestroyWindow();

    Open(list, {u"Haus", u"Hand", u"Hund", u"Hose"}, 4, 7);
    EXPECT_EQ(list.pageRows, 4);
    EXPECT_TRUE(list.GetScrollBar()->IsWindowVisible());
    int minimum = 0;
    int maximum = 0;
    list.GetScrollBar()->GetRange(minimum, maximum);
    EXPECT_EQ(maximum, 3);
    RECT bar{};
    GetWindowRect(list.GetScrollBar()->m_hWnd, &bar);
    EXPECT_EQ(bar.right - bar.left, 15 * F());
    EXPECT_EQ(bar.right, screen.right) << "over the list's right edge";
    SaveScreen(PictureName("droplist-four-rows-with-bar"));
}

TEST_P(DropListBoxTest, FourCopiedWordsOfAComboOfFourShowNoBar)
{
    Open(list, {u"Haus", u"Hand", u"Hund", u"Hose"}, 1, 4);
    EXPECT_FALSE(list.GetScrollBar()->IsWindowVisible());
}

TEST_P(DropListBoxTest, APenDownTakesTheRowUnderItAndThePenUpReportsATap)
{
    Open(list, {u"Haus", u"Hand", u"Hund"}, 1, 3);
    const POINT p = RowPoint(2);
    InjectPenDown(p.x, p.y);
    Pump();
    EXPECT_EQ(list.curRow, 2);
    EXPECT_EQ(list.userTouched, 1u);
    InjectPenMove(p.x, p.y - 1);
    Pump();
    InjectPenUp(p.x, p.y - 1);
    Pump();
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_TAP, WM_APP_LIST_CHOOSE}), (std::vector<UINT>{WM_APP_LIST_TAP}));
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_PEN_MOVE}).size(), 1u) << "every pen move goes to the parent";
    EXPECT_EQ(list.curRow, 2);
    EXPECT_EQ(ScreenPixel(screen.left + 2 * F(), p.y), 0x993300u) << "the tapped row is current";
    EXPECT_EQ(ScreenPixel(screen.left + 2 * F(), RowPoint(0).y), 0xFFFFFFu);
}

TEST_P(DropListBoxTest, ThePenOnTheBoundaryOfTwoRowsTakesTheUpperOne)
{
    Open(list, {u"Haus", u"Hand", u"Hund"}, 1, 3);
    POINT p{5, RowHeight()};
    ClientToScreen(list.m_hWnd, &p);
    InjectPenDown(p.x, p.y);
    Pump();
    EXPECT_EQ(list.curRow, 0);
    InjectPenUp(p.x, p.y);
    Pump();
}

TEST_P(DropListBoxTest, DownOnTheLastRowScrollsTheBarOneLineUntilItsMaximum)
{
    Open(list, {u"Haus", u"Hand", u"Hund", u"Hose"}, 4, 6);
    for (int expected : {1, 2, 3}) {
        Key(VK_DOWN);
        EXPECT_EQ(list.curRow, expected);
    }
    EXPECT_TRUE(MessagesTo(owner_, {WM_APP_SKINSCROLL}).empty()) << "moving inside the page scrolls nothing";
    Key(VK_DOWN);
    EXPECT_EQ(list.curRow, 3);
    EXPECT_EQ(list.GetScrollBar()->GetPos(), 1);
    EXPECT_EQ(MessagesTo(owner_, {WM_APP_SKINSCROLL}).size(), 1u) << "the owner refills the rows";
    EXPECT_EQ(list.justScrolled, 1u);
    Key(VK_DOWN);
    EXPECT_EQ(list.GetScrollBar()->GetPos(), 2);
    Key(VK_DOWN);
    EXPECT_EQ(list.GetScrollBar()->GetPos(), 2) << "at the maximum nothing happens";
    EXPECT_EQ(MessagesTo(owner_, {WM_APP_SKINSCROLL}).size(), 2u);

    // Up walks back to the first row, then scrolls back.
    for (int expected : {2, 1, 0}) {
        Key(VK_UP);
        EXPECT_EQ(list.curRow, expected);
    }
    Key(VK_UP);
    EXPECT_EQ(list.GetScrollBar()->GetPos(), 1);
    Pump();
    EXPECT_EQ(ScreenPixel(screen.left + 2 * F(), RowPoint(0).y), 0x993300u);
}

TEST_P(DropListBoxTest, LeftAndRightGoToTheOwnerAndTheEntrysKeysAreKeysToo)
{
    Open(list, {u"Haus", u"Hand", u"Hund"}, 1, 3);
    Key(VK_LEFT);
    Key(VK_RIGHT);
    const auto keys = MessagesTo(owner_, {WM_APP_LIST_KEY});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_RIGHT));
    list.SendMessage(WM_APP_EDIT_CHANGED, VK_DOWN);
    EXPECT_EQ(list.curRow, 1) << "the first variant takes the entry's key as a key-down";
    Key(VK_RETURN);
    EXPECT_TRUE(MessagesTo(owner_, {WM_APP_LIST_CHOOSE, WM_APP_LIST_TAP}).empty()) << "Enter does nothing";
}

TEST_P(DropListBoxTest, AResizeBeforeAnyTouchPutsTheCurrentRowBackOnTheFirst)
{
    Open(list, {u"Haus", u"Hand", u"Hund"}, 1, 3);
    list.SetCurRow(2);
    RECT r = screen;
    ScreenToClient(parent_, reinterpret_cast<POINT*>(&r.left));
    ScreenToClient(parent_, reinterpret_cast<POINT*>(&r.right));
    list.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top + 1);
    EXPECT_EQ(list.curRow, 0);
    EXPECT_EQ(MessagesTo(parent_, {WM_APP_SKINSCROLL}).size(), 1u) << "a new client rectangle is told to the parent";

    Key(VK_DOWN);
    Key(VK_DOWN);
    ASSERT_EQ(list.curRow, 2);
    list.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    EXPECT_EQ(list.curRow, 2) << "a touched list keeps its row";
}

TEST_P(DropListBoxTest, TheSecondVariantChoosesOnPenUpAndEnterAndIgnoresTheEntrysKeys)
{
    CDropListBox similar(CDropListBox::kSimilarWordsList);
    Open(similar, {u"Haus", u"Hand", u"Hund"}, 1, 3);
    similar.SendMessage(WM_APP_EDIT_CHANGED, VK_DOWN);
    EXPECT_EQ(similar.curRow, 0);

    POINT p{20, RowHeight() + RowHeight() / 2};
    ClientToScreen(similar.m_hWnd, &p);
    InjectPenDown(p.x, p.y);
    Pump();
    InjectPenUp(p.x, p.y);
    Pump();
    EXPECT_EQ(similar.curRow, 1) << "the row of the list box's selection";
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_TAP, WM_APP_LIST_CHOOSE}), (std::vector<UINT>{WM_APP_LIST_CHOOSE}));

    MessageLog::Get().Clear();
    similar.SetFocus();
    InjectKey(VK_DOWN);
    InjectKey(VK_RETURN);
    Pump();
    EXPECT_EQ(similar.curRow, 2);
    EXPECT_EQ(NumbersTo(owner_, {WM_APP_LIST_CHOOSE}).size(), 1u);
    similar.DestroyWindow();
}

TEST_P(DropListBoxTest, TheSecondVariantShowsWordsOfTheOtherDirectionInTheOtherFont)
{
    settings.SetFontSize(1, 20);
    settings.CreateFonts();
    CDropListBox similar(CDropListBox::kSimilarWordsList);
    similar.SetOtherSide(1);
    Open(similar, {u"дом", u"рука"}, 1, 2);
    EXPECT_EQ(similar.GetFontHeight(), 20 * F());
    EXPECT_EQ(similar.GetItemHeight(0), 24 * F());
    SaveScreen(PictureName("droplist-other-side"));
    similar.DestroyWindow();
}

TEST_P(DropListBoxTest, AHebrewListIsRightAlignedWithItsBracketsMirrored)
{
    PrepareSettings(settings, kHebrewId, kGerman, static_cast<DWORD>(Scale()), true, false);
    Open(list, {u"\u05D0", u"(\u05D1\u05D9\u05EA)"}, 1, 2);
    // The second row (not current: white with blue text) holds its text at its right end,
    // left of the bar's room.
    RECT client{};
    GetClientRect(list.m_hWnd, &client);
    const Surface shot = CaptureScreen();
    POINT origin{0, 0};
    ClientToScreen(list.m_hWnd, &origin);
    int leftmostInk = client.right;
    int rightmostInk = -1;
    for (int y = RowHeight(); y < 2 * RowHeight(); ++y)
        for (int x = 0; x < client.right; ++x)
            if ((shot.At(origin.x + x, origin.y + y) & 0xFFFFFF) != 0xFFFFFF) {
                leftmostInk = std::min(leftmostInk, x);
                rightmostInk = std::max(rightmostInk, x);
            }
    ASSERT_GE(rightmostInk, 0) << "the text is drawn";
    EXPECT_GT(leftmostInk, client.right / 2) << "right-aligned";
    EXPECT_LE(rightmostInk, client.right - 15 * F()) << "clear of the bar's room";
    SaveScreen(PictureName("droplist-hebrew"));
}

INSTANTIATE_TEST_SUITE_P(Scales, DropListBoxTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
