// The word-entry combo with its entry and drop-down list on the window system, driven by
// injected pen and keys at scale 1 and 2: opening and closing by the arrow and by call,
// the rows and the scroll bar, picks, the keep-open rules, placement below or above, the
// steps through the recent words, Hebrew's stored and shown forms, and what the parent is
// told.
#include "controls/wordcombo/WordCombo.h"

#include "controls/messages/ControlMessages.h"
#include "controls/tests/EntryFixture.h"

namespace {

class WordComboTest : public EntryFixture {
protected:
    void TearDown() override
    {
        DestroyCombo();
        if (other != nullptr)
            DestroyWindow(other);
        EntryFixture::TearDown();
    }

    int F() const { return Scale(); }

    // The combo as the main dialog has it: made on its layout's place, given the settings,
    // pictures and colours, filled with the recent words and painted.
    void MakeCombo(const std::vector<std::u16string>& words, int top = 4)
    {
        const int f = F();
        combo.SetSettings(&settings);
        combo.skinPicture.module = skin_;
        combo.SetPictureIds(505, 514, 516, 504);
        combo.SetPictureIds2(508, 509, 506, 507);
        combo.SetColors(0xFFFFFF, 0xFFFFFF);
        combo.SetColors2(0xFFFFFF, 0xFFFFFF);
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{2 * f, top * f, 238 * f, (top + 100) * f},
                                 Parent(), 1000));
        for (const std::u16string& w : words)
            combo.AddString(w.c_str());
        combo.SetShown(1);
        combo.UpdateWindow();
        Pump();
        GetWindowRect(combo.m_hWnd, &screen);
        // A window elsewhere that can take the focus, out of the combo's and the list's way.
        other = MakeChild(parent_, 1001, RECT{230 * f, 120 * f, 240 * f, 130 * f}, WS_CHILD | WS_VISIBLE);
        MessageLog::Get().Clear();
    }
    void DestroyCombo()
    {
        for (CWnd* w : std::initializer_list<CWnd*>{&combo.entry, &combo.entry.realEdit, &combo.list, &combo})
            if (w->m_hWnd != nullptr)
                w->DestroyWindow();
    }
    POINT Arrow() const { return POINT{screen.right - F() - 7 * F(), (screen.top + screen.bottom) / 2}; }
    void TapArrow()
    {
        const POINT a = Arrow();
        InjectTap(a.x, a.y);
        Pump();
    }
    // A screen point in row `row` of the open list.
    POINT ListRow(int row)
    {
        RECT r{};
        combo.list.CListBox::GetItemRect(row, &r);
        POINT p{(r.left + r.right) / 3, (r.top + r.bottom) / 2};
        ClientToScreen(combo.list.m_hWnd, &p);
        return p;
    }
    std::u16string EntryText()
    {
        CString text;
        combo.GetEntryText(text);
        return std::u16string(text.View());
    }
    RECT ListRect() const
    {
        RECT r{};
        GetWindowRect(combo.list.m_hWnd, &r);
        return r;
    }

    CWordCombo combo;
    HWND other = nullptr;
    RECT screen{};
};

TEST_P(WordComboTest, TheFirstPaintMakesTheEntryAndTheListFromTheSkin)
{
    MakeCombo({u"Haus", u"Hund"});
    ASSERT_NE(combo.entry.m_hWnd, nullptr);
    ASSERT_NE(combo.list.m_hWnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(combo.entry.m_hWnd), 884);
    EXPECT_EQ(GetDlgCtrlID(combo.entry.realEdit.m_hWnd), 885);
    EXPECT_EQ(GetDlgCtrlID(combo.list.m_hWnd), 882);
    EXPECT_EQ(GetParent(combo.list.m_hWnd), parent_);
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(screen.bottom - screen.top, (14 + 3) * F() + 4 * F()) << "the field is (font size + 3) x f";
    EXPECT_EQ(combo.arrowWidth, 14 * F() + 2 * F());
    // The entry ends left of the arrow; the arrow shows the closed state.
    RECT entry{};
    GetWindowRect(combo.entry.m_hWnd, &entry);
    EXPECT_EQ(entry.left, screen.left + F());
    EXPECT_EQ(entry.right, screen.right - combo.arrowWidth - F());
    combo.SetEntryText(u"Haus");
    Pump();
    SaveScreen(PictureName("wordcombo-closed"));
}

// The pixels of the arrow's place on the screen that are not the field's white.
int ArrowInk(const RECT& comboScreen, int arrowWidth, int f)
{
    const Surface screen = CaptureScreen();
    int ink = 0;
    for (int y = comboScreen.top + f; y < comboScreen.bottom - f; ++y)
        for (int x = comboScreen.right - arrowWidth + f; x < comboScreen.right - f; ++x)
            if ((screen.At(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++ink;
    return ink;
}

int BitmapHeight(HBITMAP bitmap)
{
    BITMAP info{};
    return bitmap != nullptr && GetObjectW(bitmap, sizeof(info), &info) != 0 ? info.bmHeight : 0;
}

TEST_P(WordComboTest, TheArrowsAreMadeAgainForANewFieldHeightAndAnotherSkin)
{
    MakeCombo({u"Haus"});
    const int f = F();
    EXPECT_EQ(BitmapHeight(combo.arrowClosed), 17 * f) << "the arrow is as high as the field";
    ASSERT_GT(ArrowInk(screen, combo.arrowWidth, f), 0);

    // A larger input-line font, as the options set it: the field and its arrow grow.
    settings.fontSize[0] = 20;
    combo.Invalidate(FALSE);
    combo.UpdateWindow();
    Pump();
    EXPECT_EQ(combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 23 * f);
    EXPECT_EQ(BitmapHeight(combo.arrowClosed), 23 * f);
    EXPECT_EQ(BitmapHeight(combo.arrowOpen), 23 * f);
    GetWindowRect(combo.m_hWnd, &screen);
    SaveScreen(PictureName("wordcombo-larger-font"));

    // Another skin: the arrows come from its module, here one without them.
    CSkinPicture bare;
    bare.module = GetModuleHandleW(nullptr);
    bare.scale = static_cast<DWORD>(f);
    combo.SetSkinContext(bare);
    combo.UpdateWindow();
    Pump();
    EXPECT_EQ(combo.arrowClosed, nullptr);
    EXPECT_EQ(ArrowInk(screen, combo.arrowWidth, f), 0) << "no arrow of the old skin is left";
    CSkinPicture skin;
    skin.module = skin_;
    skin.scale = static_cast<DWORD>(f);
    combo.SetSkinContext(skin);
    combo.UpdateWindow();
    Pump();
    EXPECT_GT(ArrowInk(screen, combo.arrowWidth, f), 0);
}

TEST_P(WordComboTest, ATapOnTheArrowOpensTheListShowsThePanelAndSelectsTheEntry)
{
    MakeCombo({u"eins", u"zwei", u"drei"});
    combo.SetEntryText(u"Haus");
    Pump();
    MessageLog::Get().Clear();
    TapArrow();
    EXPECT_TRUE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.list.GetCount(), 3);
    EXPECT_EQ(combo.list.rowCount, 1);
    EXPECT_FALSE(combo.GetListScrollBar()->IsWindowVisible());
    EXPECT_TRUE(combo.IsSipShown());
    EXPECT_EQ(combo.entry.selStart, 0);
    EXPECT_EQ(combo.entry.selEnd, 4);
    const auto told = NumbersTo(parent_, {WM_APP_USER_ACTIVITY, WM_APP_DROPDOWN, WM_APP_EDIT_SELECTALL});
    EXPECT_EQ(told, (std::vector<UINT>{WM_APP_USER_ACTIVITY, WM_APP_DROPDOWN, WM_APP_EDIT_SELECTALL}));
    EXPECT_EQ(MessagesTo(parent_, {WM_APP_DROPDOWN})[0].wParam, 1u);
    EXPECT_EQ(GetFocus(), combo.entry.realEdit.m_hWnd);
    // Below the combo.
    const RECT list = ListRect();
    EXPECT_GE(list.top, screen.bottom - 2 * F());
    EXPECT_EQ(list.left, screen.left);
    EXPECT_EQ(list.right, screen.right);
    SaveScreen(PictureName("wordcombo-open-below"));

    MessageLog::Get().Clear();
    Wait(1000); // no double tap
    TapArrow();
    EXPECT_FALSE(combo.list.IsWindowVisible());
    ASSERT_EQ(MessagesTo(parent_, {WM_APP_DROPDOWN}).size(), 1u);
    EXPECT_EQ(MessagesTo(parent_, {WM_APP_DROPDOWN})[0].wParam, 0u);
}

TEST_P(WordComboTest, SevenWordsShowFourRowsAndTheScrollBarOverZeroToThree)
{
    MakeCombo({u"a1", u"a2", u"a3", u"a4", u"a5", u"a6", u"a7"});
    combo.OpenList();
    Pump();
    EXPECT_EQ(combo.list.GetCount(), 4);
    EXPECT_EQ(combo.list.rowCount, 4);
    int minimum = 0;
    int maximum = 0;
    combo.GetListScrollBar()->GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 3);
    EXPECT_TRUE(combo.GetListScrollBar()->IsWindowVisible());
    SaveScreen(PictureName("wordcombo-seven-words"));
}

TEST_P(WordComboTest, OpenListOpensWithoutThePanelOrTheSelection)
{
    MakeCombo({u"eins", u"zwei"});
    combo.SetEntryText(u"Hund");
    combo.SetCaretPos(4);
    Pump();
    MessageLog::Get().Clear();
    combo.OpenList();
    Pump();
    EXPECT_TRUE(combo.list.IsWindowVisible());
    EXPECT_FALSE(combo.IsSipShown());
    EXPECT_TRUE(NumbersTo(parent_, {WM_APP_EDIT_SELECTALL, WM_APP_DROPDOWN}).empty());
    EXPECT_EQ(combo.entry.selStart, combo.entry.selEnd);
    EXPECT_EQ(combo.skipOnce, 0u) << "the skip was used up by this opening";
}

TEST_P(WordComboTest, AComboWithoutItemsNeverOpensItsList)
{
    MakeCombo({});
    combo.OpenList();
    Pump();
    EXPECT_EQ(combo.listOpen, 0u);
    TapArrow();
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.listOpen, 0u);
}

TEST_P(WordComboTest, ATappedWordGoesIntoTheEntryAndTheParentIsTold)
{
    MakeCombo({u"eins", u"zwei", u"drei"});
    combo.OpenList();
    Pump();
    MessageLog::Get().Clear();
    const POINT p = ListRow(1);
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(EntryText(), u"zwei");
    EXPECT_EQ(combo.entry.caret, 0);
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_ENTRY_PICKED}).size(), 1u);
    EXPECT_TRUE(NumbersTo(parent_, {WM_APP_ENTRY_CHANGED}).empty()) << "a pick is no typed change";
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.listOpen, 0u);
    SaveScreen(PictureName("wordcombo-picked"));
}

TEST_P(WordComboTest, AScrollOfTheListKeepsItOpenThroughTheNextCloseList)
{
    MakeCombo({u"a1", u"a2", u"a3", u"a4", u"a5", u"a6"});
    combo.OpenList();
    Pump();
    combo.list.SetFocus();
    for (int i = 0; i < 4; ++i)
        InjectKey(VK_DOWN);
    Pump();
    EXPECT_EQ(combo.GetListScrollBar()->GetPos(), 1);
    EXPECT_EQ(combo.topIndex, 1);
    CString first;
    combo.list.GetItemText(0, first);
    EXPECT_EQ(std::u16string(first.View()), u"a2") << "the rows follow the scroll";
    EXPECT_EQ(combo.keepOpenAfterScroll, 1u);
    combo.CloseList();
    combo.Invalidate(FALSE);
    Pump();
    EXPECT_TRUE(combo.list.IsWindowVisible()) << "the first close after a scroll is ignored";
    combo.CloseList();
    combo.Invalidate(FALSE);
    Pump();
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.GetListScrollBar()->GetPos(), 0);
}

TEST_P(WordComboTest, LeftOrRightInTheListGivesTheFocusBackAndKeepsItOpenForOneClose)
{
    MakeCombo({u"eins", u"zwei", u"drei"});
    combo.OpenList();
    Pump();
    combo.list.SetFocus();
    InjectKey(VK_LEFT);
    Pump();
    EXPECT_EQ(GetFocus(), combo.entry.realEdit.m_hWnd);
    EXPECT_EQ(combo.keepOpenAfterKey, 1u);
    combo.CloseList();
    EXPECT_EQ(combo.listOpen, 1u);
    combo.CloseList();
    EXPECT_EQ(combo.listOpen, 0u);
}

TEST_P(WordComboTest, CloseListNowHidesTheListUnlessItWasJustScrolled)
{
    MakeCombo({u"a1", u"a2", u"a3", u"a4", u"a5", u"a6"});
    combo.OpenList();
    Pump();
    combo.GetListScrollBar()->LineDown();
    Pump();
    ASSERT_EQ(combo.keepOpenAfterScroll, 1u);
    combo.CloseListNow();
    Pump();
    EXPECT_TRUE(combo.list.IsWindowVisible()) << "the scroll keeps it open once";
    combo.CloseListNow();
    Pump();
    EXPECT_FALSE(combo.list.IsWindowVisible());
    EXPECT_EQ(combo.arrowTapped, 1u);
    EXPECT_EQ(combo.GetListScrollBar()->GetPos(), 0);
    EXPECT_EQ(GetFocus(), combo.entry.realEdit.m_hWnd);
}

TEST_P(WordComboTest, TheEntrysFocusLossAfterAForwardScrollPutsTheListOnItsLastRow)
{
    MakeCombo({u"a1", u"a2", u"a3", u"a4", u"a5", u"a6"});
    combo.OpenList();
    Pump();
    combo.GetListScrollBar()->LineDown();
    Pump();
    combo.SendMessage(WM_APP_CTRL_KILLFOCUS, 0, 0);
    EXPECT_EQ(combo.list.curRow, 3);
    EXPECT_EQ(combo.keepOpenAfterScroll, 0u);
    EXPECT_TRUE(NumbersTo(parent_, {WM_APP_CTRL_KILLFOCUS}).empty());
    // Without a scroll the list goes back to its start and the parent is told.
    combo.SendMessage(WM_APP_CTRL_KILLFOCUS, 0, 0);
    EXPECT_EQ(combo.list.curRow, 0);
    EXPECT_EQ(combo.GetListScrollBar()->GetPos(), 0);
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_CTRL_KILLFOCUS}).size(), 1u);
}

TEST_P(WordComboTest, AListThatWouldReachNearTheBottomOpensAbove)
{
    // The combo low in the dialog, with the input line set to the bottom of the window.
    settings.tab1_radio = 1;
    RECT parentRect{};
    GetClientRect(parent_, &parentRect);
    MakeCombo({u"eins", u"zwei", u"drei"}, parentRect.bottom / F() - 40);
    combo.OpenList();
    Pump();
    const RECT list = ListRect();
    EXPECT_TRUE(combo.list.IsWindowVisible());
    EXPECT_LE(list.bottom, screen.top) << "above the combo, clear of its field";
    EXPECT_GE(list.bottom - list.top, combo.list.GetItemHeight(0) * 3) << "room for the three rows";
    // The entry stays visible under the combo's paints: its skin background's top line.
    EXPECT_NE(ScreenPixel((screen.left + screen.right) / 2, screen.top + F()), 0xFFFFFFu);
    SaveScreen(PictureName("wordcombo-open-above"));
}

TEST_P(WordComboTest, UpAndDownInTheEntryStepWordsOrMoveTheFocusIntoTheVisibleList)
{
    MakeCombo({u"eins", u"zwei", u"drei"});
    combo.entry.realEdit.SetFocus();
    InjectKey(VK_DOWN);
    Pump();
    EXPECT_EQ(EntryText(), u"zwei") << "the first Down after start shows item 1";
    EXPECT_TRUE(combo.CanOpenList());
    InjectKey(VK_UP);
    Pump();
    EXPECT_EQ(EntryText(), u"eins");

    combo.OpenList();
    Pump();
    combo.entry.realEdit.SetFocus();
    InjectKey(VK_DOWN);
    Pump();
    EXPECT_EQ(GetFocus(), combo.list.m_hWnd) << "into the list instead of changing the entry";
    EXPECT_EQ(EntryText(), u"eins");
}

TEST_P(WordComboTest, AHebrewWordFromTheListIsShownReversedWithoutPointsAndMirrored)
{
    PrepareSettings(settings, kHebrewId, kGerman, static_cast<DWORD>(Scale()), true, false);
    // The stored form: letters with a point (U+05B8) and brackets.
    const std::u16string stored = u"\u05D1\u05B8\u05D9\u05EA (m)";
    MakeCombo({stored});
    combo.OpenList();
    Pump();
    const POINT p = ListRow(0);
    InjectTap(p.x, p.y);
    Pump();
    CString shown;
    combo.entry.GetText(shown);
    EXPECT_EQ(std::u16string(shown.View()), u"(m) \u05EA\u05D9\u05D1");
    EXPECT_EQ(EntryText(), u"\u05D1\u05D9\u05EA (m)") << "GetEntryText gives the stored form back";
    SaveScreen(PictureName("wordcombo-hebrew"));

    combo.SetEntryText(u"\u05D0(\u05D1)");
    combo.entry.GetText(shown);
    EXPECT_EQ(std::u16string(shown.View()), u"(\u05D1)\u05D0");
    EXPECT_EQ(EntryText(), u"\u05D0(\u05D1)");
}

TEST_P(WordComboTest, TheRowHeightComesFromTheTableOfTheUsualFontSizes)
{
    MakeCombo({u"eins"});
    const struct {
        DWORD size;
        int row;
    } table[] = {{10, 14}, {11, 15}, {12, 16}, {14, 18}, {16, 19}, {18, 21}, {13, 17}, {20, 24}};
    for (const auto& c : table) {
        settings.SetFontSize(0, c.size);
        combo.list.Invalidate(FALSE);
        combo.list.ShowWindow(SW_SHOW);
        combo.list.UpdateWindow(); // the list's paint takes the font height
        EXPECT_EQ(combo.GetItemHeight(), c.row * F()) << "font size " << c.size;
    }
}

TEST_P(WordComboTest, AResizeOfTheComboTakesTheEntryAlong)
{
    MakeCombo({u"eins"});
    const int f = F();
    combo.MoveWindow(10 * f, 40 * f, 200 * f, 100 * f);
    Pump();
    GetWindowRect(combo.m_hWnd, &screen);
    RECT entry{};
    GetWindowRect(combo.entry.m_hWnd, &entry);
    EXPECT_EQ(entry.left, screen.left + f);
    EXPECT_EQ(entry.top, screen.top + f) << "25f above in a dialog 26f below the screen's top";
    EXPECT_EQ(entry.right, screen.right - f - combo.arrowWidth);
    RECT real{};
    GetWindowRect(combo.entry.realEdit.m_hWnd, &real);
    EXPECT_EQ(real.left, entry.left + f) << "and the real edit with the entry";
}

TEST_P(WordComboTest, SetEntryTextKeepsTheFirst255Characters)
{
    MakeCombo({u"eins"});
    std::u16string text(300, u'x');
    text[254] = u'y';
    combo.SetEntryText(text.c_str());
    const std::u16string got = EntryText();
    EXPECT_EQ(got.size(), 255u);
    EXPECT_EQ(got.back(), u'y');
}

TEST_P(WordComboTest, TheParentIsToldWhenTheFocusLeavesTheCombosWindows)
{
    MakeCombo({u"eins"});
    combo.entry.realEdit.SetFocus();
    Pump();
    combo.SetFocus();
    Pump();
    MessageLog::Get().Clear();
    combo.list.SetFocus();
    Pump();
    EXPECT_TRUE(NumbersTo(parent_, {WM_APP_CTRL_KILLFOCUS}).empty()) << "to its own list";
    combo.SetFocus();
    Pump();
    MessageLog::Get().Clear();
    SetFocus(other);
    Pump();
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_CTRL_KILLFOCUS}).size(), 1u);
}

TEST_P(WordComboTest, TypingInTheEntryReachesTheParentAsEntryChanges)
{
    MakeCombo({u"eins"});
    combo.entry.realEdit.SetFocus();
    InjectText(u"Bär");
    Pump();
    EXPECT_EQ(EntryText(), u"Bär");
    EXPECT_EQ(NumbersTo(parent_, {WM_APP_ENTRY_CHANGED}).size(), 3u);
    SaveScreen(PictureName("wordcombo-typed"));
}

INSTANTIATE_TEST_SUITE_P(Scales, WordComboTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

} // namespace
