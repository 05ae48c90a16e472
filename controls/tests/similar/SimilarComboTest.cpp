// The similar-words combo on the window system at scale 1 and 2: its list of at most four
// rows below or above itself across the main window, the scroll that keeps it open, the
// choice of a row, Left and Right, the focus leaving it, and pictures.
#include "controls/similar/SimilarCombo.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"

namespace {

constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

class SimilarComboTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The word entry stands for the window that has the focus while the user types.
        entry_ = MakeChild(parent_, 884, RECT{0, 0, 100 * F(), 20 * F()});
        ASSERT_NE(entry_, nullptr);
    }
    void TearDown() override
    {
        if (combo.list.m_hWnd != nullptr)
            combo.list.DestroyWindow();
        if (combo.m_hWnd != nullptr)
            combo.DestroyWindow();
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }

    // Made as the main dialog has it at y (parent co-ordinates), with its settings, then
    // painted once so that its list exists.
    void Make(int y)
    {
        combo.SetSettings(&settings);
        ASSERT_TRUE(combo.Create(kComboStyle, RECT{20 * F(), y, 220 * F(), y + 100 * F()}, Parent(), 898));
        combo.UpdateWindow();
        Pump();
        ASSERT_NE(combo.list.m_hWnd, nullptr);
        ::SetFocus(entry_);
        Pump();
        MessageLog::Get().Clear();
    }
    void Open(const std::vector<std::u16string>& words)
    {
        combo.ResetContent();
        for (const std::u16string& w : words)
            combo.AddString(w.c_str());
        combo.ResetList();
        combo.OpenList();
        Pump();
    }
    static std::vector<std::u16string> Words(int n)
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(u"Haus" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
        return out;
    }
    std::vector<std::u16string> ListRows()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < combo.list.GetCount(); ++i) {
            CString t;
            combo.list.CListBox::GetText(i, t);
            out.emplace_back(t.View());
        }
        return out;
    }
    RECT ListInParent() const
    {
        RECT r{};
        GetWindowRect(combo.list.m_hWnd, &r);
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    POINT ListRowPoint(int row) const
    {
        const int h = combo.list.CListBox::GetItemHeight(0);
        POINT p{40 * F(), row * h + h / 2};
        ClientToScreen(combo.list.m_hWnd, &p);
        return p;
    }
    std::vector<LoggedMessage> ToParent(UINT message) { return MessagesTo(parent_, {message}); }

    CSimilarCombo combo;
    HWND entry_ = nullptr;
};

TEST_P(SimilarComboTest, TwentyWordsShowFourRowsWithTheBarAndAScrollKeepsTheListOpen)
{
    Make(30 * F());
    Open(Words(20));
    ASSERT_TRUE(combo.list.IsWindowVisible());
    EXPECT_EQ(ListRows(), (std::vector<std::u16string>{u"Hausa", u"Hausb", u"Hausc", u"Hausd"}));
    int minimum = -1;
    int maximum = -1;
    combo.list.GetScrollBar()->GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 16);
    EXPECT_TRUE(combo.list.GetScrollBar()->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), combo.list.m_hWnd) << "the open list takes the focus";

    // A line down on the list's bar: the next rows, the list stays open.
    combo.list.GetScrollBar()->LineDown();
    Pump();
    EXPECT_EQ(combo.topIndex, 1);
    EXPECT_TRUE(combo.list.IsWindowVisible());
    EXPECT_EQ(ListRows(), (std::vector<std::u16string>{u"Hausb", u"Hausc", u"Hausd", u"Hause"}));
    // The next close request is ignored once.
    combo.CloseList();
    Pump();
    EXPECT_TRUE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.listOpen, 1u);
}

TEST_P(SimilarComboTest, TwoWordsShowTwoRowsWithoutTheBarBelowAcrossTheMainWindow)
{
    Make(30 * F());
    Open(Words(2));
    ASSERT_TRUE(combo.list.IsWindowVisible());
    EXPECT_EQ(ListRows(), (std::vector<std::u16string>{u"Hausa", u"Hausb"}));
    EXPECT_FALSE(combo.list.GetScrollBar()->IsWindowVisible());
    RECT main{};
    GetWindowRect(parent_, &main);
    RECT combo_{};
    GetWindowRect(combo.m_hWnd, &combo_);
    const RECT r = ListInParent();
    const int h = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    const int rowHeight = combo.list.CListBox::GetItemHeight(0);
    // Placed with the main window's screen rectangle taken as parent co-ordinates.
    EXPECT_EQ(r.left, main.left + 20 * F());
    EXPECT_EQ(r.right, main.right - 20 * F());
    EXPECT_EQ(r.top, combo_.top - main.top + 33 * F() + h);
    EXPECT_EQ(r.bottom - r.top, 2 * rowHeight + 4 * F());
    SaveScreen(PictureName("similar-below"));
}

TEST_P(SimilarComboTest, AListThatWouldReachTheBottomOpensAbove)
{
    Make(240 * F());
    Open({u"дом", u"дым", u"дол", u"док", u"дон", u"ток"});
    ASSERT_TRUE(combo.list.IsWindowVisible());
    RECT main{};
    GetWindowRect(parent_, &main);
    const RECT r = ListInParent();
    RECT combo_{};
    GetWindowRect(combo.m_hWnd, &combo_);
    EXPECT_EQ(r.left, main.left + 20 * F());
    EXPECT_EQ(r.right, main.right - 20 * F());
    const int g = combo.GetItemHeight();
    const int half = (combo.list.GetFontHeight() - 10) / 2;
    const int bottom = main.bottom + main.top - 100 * F() + half - g - F();
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.top, bottom + half - 5 * g + F());
    EXPECT_LT(r.bottom, combo_.top - main.top + 100 * F()) << "above the combo's field";
    SaveScreen(PictureName("similar-above"));
}

TEST_P(SimilarComboTest, ChoosingARowPutsItsWordIntoTheComboAndTellsTheParent)
{
    Make(30 * F());
    Open({u"Haus", u"Hans", u"Hase"});
    const POINT p = ListRowPoint(1);
    InjectTap(p.x, p.y);
    Pump();
    CString text;
    combo.GetEntryText(text);
    EXPECT_EQ(text, CString(u"Hans"));
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.listOpen, 0u);
    EXPECT_EQ(ToParent(WM_APP_LIST_CHOOSE).size(), 1u);
    EXPECT_EQ(combo.list.GetScrollBar()->GetPos(), 0);
    SaveScreen(PictureName("similar-chosen"));
}

TEST_P(SimilarComboTest, LeftOrRightInTheListClosesIt)
{
    for (UINT key : {static_cast<UINT>(VK_LEFT), static_cast<UINT>(VK_RIGHT)}) {
        if (combo.m_hWnd == nullptr)
            Make(30 * F());
        Open(Words(6));
        ASSERT_TRUE(combo.list.IsWindowVisible());
        ASSERT_EQ(::GetFocus(), combo.list.m_hWnd);
        InjectKey(key);
        Pump();
        EXPECT_FALSE(combo.list.IsWindowVisible()) << "key " << key;
        EXPECT_EQ(combo.listOpen, 0u);
        ::SetFocus(entry_);
        Pump();
    }
}

TEST_P(SimilarComboTest, OpenListWithoutItemsDoesNothing)
{
    Make(30 * F());
    Open({});
    EXPECT_EQ(combo.listOpen, 0u);
    EXPECT_FALSE(combo.list.IsWindowVisible());
}

TEST_P(SimilarComboTest, TheFocusLeavingTheComboAndItsListTellsTheParent)
{
    Make(30 * F());
    // The focus going from the combo to its list tells nothing; going elsewhere it does.
    combo.SetFocus();
    Pump();
    combo.list.SetFocus();
    Pump();
    EXPECT_TRUE(ToParent(WM_APP_COMBO_KILLFOCUS).empty());
    combo.SetFocus();
    Pump();
    ::SetFocus(entry_);
    Pump();
    EXPECT_EQ(ToParent(WM_APP_COMBO_KILLFOCUS).size(), 1u);
    EXPECT_EQ(combo.listOpen, 0u);

    // Reported to the combo after a scroll: the list stays, its row where the rows came in.
    MessageLog::Get().Clear();
    Open(Words(8));
    combo.list.GetScrollBar()->LineDown();
    Pump();
    ASSERT_EQ(combo.keepOpen, 1u);
    combo.SendMessage(WM_APP_COMBO_KILLFOCUS, 0, reinterpret_cast<LPARAM>(entry_));
    EXPECT_EQ(combo.list.curRow, 3);
    EXPECT_EQ(combo.keepOpen, 0u);
    EXPECT_TRUE(ToParent(WM_APP_COMBO_KILLFOCUS).empty());
    // Without a scroll before it: the list goes back to its first row and the parent hears.
    combo.SendMessage(WM_APP_COMBO_KILLFOCUS, 0, reinterpret_cast<LPARAM>(entry_));
    EXPECT_EQ(combo.list.curRow, 0);
    EXPECT_EQ(combo.list.GetScrollBar()->GetPos(), 0);
    EXPECT_EQ(ToParent(WM_APP_COMBO_KILLFOCUS).size(), 1u);
}

TEST_P(SimilarComboTest, AStepOfTheEntryTakesAnItemWhileTheListIsClosed)
{
    Make(30 * F());
    combo.AddString(u"Haus");
    combo.AddString(u"Hans");
    combo.SendMessage(WM_APP_LIST_STEP, 1, 0);
    CString text;
    combo.GetEntryText(text);
    EXPECT_EQ(text, CString(u"Hans"));
    combo.SendMessage(WM_APP_LIST_STEP, 7, 0);
    combo.GetEntryText(text);
    EXPECT_EQ(text, CString(u"Hans")) << "no such item: the text stays";

    Open({u"Haus", u"Hans"});
    ::SetFocus(entry_);
    Pump();
    combo.SendMessage(WM_APP_LIST_STEP, 0, 0);
    EXPECT_EQ(::GetFocus(), combo.list.m_hWnd) << "an open list takes the focus instead";
}

TEST_P(SimilarComboTest, RowHeightsByTheTableOfFontSizes)
{
    Make(30 * F());
    const struct {
        DWORD size;
        int row;
    } table[] = {{10, 14}, {11, 15}, {12, 16}, {14, 18}, {16, 19}, {18, 21}, {13, 17}, {20, 24}};
    for (const auto& c : table) {
        settings.SetFontSize(settings.direct_save ? 0 : 1, c.size);
        combo.list.Invalidate(FALSE);
        combo.list.ShowWindow(SW_SHOW);
        combo.list.UpdateWindow();
        EXPECT_EQ(combo.GetItemHeight(), c.row * F()) << "size " << c.size;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SimilarComboTest, ::testing::Values(1, 2));

} // namespace
