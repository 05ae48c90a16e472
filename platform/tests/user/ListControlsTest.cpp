// List boxes and combo boxes: their strings, selection by pen and keys, the owner's
// measure and draw messages, and the notifications in their order.

#include "ControlTestSupport.h"

namespace {

class ListControls : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeParent([this](UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
            if (msg == WM_MEASUREITEM) {
                auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                measured.push_back(*mi);
                mi->itemHeight = 20;
                *r = TRUE;
                return true;
            }
            if (msg == WM_DRAWITEM) {
                auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
                drawn.push_back(*di);
                FillRect(di->hDC, &di->rcItem,
                         GetSysColorBrush((di->itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
                *r = TRUE;
                return true;
            }
            return false;
        });
        Pump();
    }
    HWND MakeList(DWORD style, int id = 20)
    {
        HWND l = CreateWindowExW(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 200, 100,
                                 parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        Pump();
        return l;
    }
    static void Add(HWND list, std::initializer_list<const char16_t*> items, UINT message = LB_ADDSTRING)
    {
        for (const char16_t* s : items)
            SendMessageW(list, message, 0, reinterpret_cast<LPARAM>(s));
    }
    static std::u16string Item(HWND list, int i)
    {
        WCHAR buffer[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // The screen point of row i of a list.
    static POINT Row(HWND list, int i)
    {
        RECT r;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }

    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

TEST_F(ListControls, SortedListKeepsItsStringsInOrderWithoutRegardToCase)
{
    HWND list = MakeList(LBS_SORT | LBS_NOTIFY);
    Add(list, {u"haut", u"Haus", u"apfel", u"Zebra", u"baum"});
    std::vector<std::u16string> order;
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i)
        order.push_back(Item(list, i));
    EXPECT_EQ(order, (std::vector<std::u16string>{u"apfel", u"baum", u"Haus", u"haut", u"Zebra"}));
    // Prefix search after a row, wrapping; the exact search; both without regard to case.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"HA")), 2);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>(u"ha")), 3);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>(u"ha")), 2);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"HAUT")), 3);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"z")), 4);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 4, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 0, 0), 5);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zuerst")), 0);
    EXPECT_EQ(Item(list, 0), u"zuerst");
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListControls, PenAndKeysSelectAndReportLbnSelChange)
{
    HWND list = MakeList(LBS_NOTIFY | WS_VSCROLL);
    Add(list, {u"eins", u"zwei", u"drei", u"vier", u"fünf", u"sechs", u"sieben", u"acht", u"neun", u"zehn"});
    MessageLog::Get().Clear();
    POINT p = Row(list, 2);
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(CodesOf(20), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    // Dragging down follows the pen, one change per row.
    MessageLog::Get().Clear();
    clock_->Advance(2 * GetDoubleClickTime());
    InjectPenDown(p.x, p.y);
    InjectPenMove(Row(list, 3).x, Row(list, 3).y);
    InjectPenMove(Row(list, 4).x, Row(list, 4).y);
    InjectPenUp(Row(list, 4).x, Row(list, 4).y);
    Pump();
    EXPECT_EQ(CodesOf(20), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4);
    struct Case {
        const char* name;
        UINT key;
        int selected;
    } cases[] = {{"down", VK_DOWN, 5}, {"up", VK_UP, 4}, {"end", VK_END, 9}, {"home", VK_HOME, 0}, {"page down", VK_NEXT, -2}};
    for (const Case& c : cases) {
        MessageLog::Get().Clear();
        InjectKey(c.key);
        Pump();
        if (c.selected >= 0)
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), c.selected) << c.name;
        else
            EXPECT_GT(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << c.name;
        EXPECT_EQ(CodesOf(20), (std::vector<int>{LBN_SELCHANGE})) << c.name;
    }
    // The selection kept in view moves the top row, and the scroll bar with it.
    InjectKey(VK_END);
    Pump();
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    // LB_SETCURSEL does not notify.
    MessageLog::Get().Clear();
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(CodesOf(20).empty());
}

TEST_F(ListControls, ScrollCodesAndTheSelectionMoveTheTopRowWithinTheRows)
{
    HWND list = MakeList(WS_VSCROLL);
    for (int i = 0; i < 20; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Row"));
    RECT c;
    GetClientRect(list, &c);
    int rows = static_cast<int>(c.bottom / SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, 10);
    int last = 20 - rows; // the top row that shows the last row at the bottom
    // Each code moves on from where the one before left the list.
    std::vector<ScrollStep> steps = LineAndPageSteps(rows, last);
    steps.insert(steps.end(), {{"top", SB_TOP, 0, 0},
                               {"bottom", SB_BOTTOM, 0, last},
                               {"page down at the end", SB_PAGEDOWN, 0, last},
                               {"end of scrolling", SB_ENDSCROLL, 0, last}});
    ExpectScrollSteps(list, LB_GETTOPINDEX, steps);
    // A selection above the rows in view comes to the top, one in view leaves them be.
    SendMessageW(list, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 3);
    SendMessageW(list, LB_SETCURSEL, 3 + rows - 1, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 3);
    // One below them comes to the bottom.
    SendMessageW(list, LB_SETCURSEL, 3 + rows, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 4);
}

TEST_F(ListControls, OwnerDrawnListIsMeasuredOnceAndDrawnByItsOwner)
{
    HWND list = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[0].CtlID, 20u);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 20);
    Add(list, {u"eins", u"zwei", u"drei"});
    UpdateWindow(list);
    Pump();
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[0].hwndItem, list);
    // A tap: the old and the new row are drawn with ODA_SELECT, the new one selected.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    Pump();
    SetFocus(list);
    Pump();
    drawn.clear();
    POINT p = Row(list, 2);
    InjectTap(p.x, p.y);
    Pump();
    std::vector<std::pair<UINT, UINT>> selects;
    for (const DRAWITEMSTRUCT& d : drawn)
        if (d.itemAction == ODA_SELECT)
            selects.emplace_back(d.itemID, d.itemState & (ODS_SELECTED | ODS_FOCUS));
    const std::vector<std::pair<UINT, UINT>> kSelectionMoved = {{0, 0}, {2, ODS_SELECTED | ODS_FOCUS}};
    EXPECT_EQ(selects, kSelectionMoved);
    EXPECT_EQ(SendMessageW(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(30, 0)), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 30);
}

TEST_F(ListControls, ComboPicksARowByPenWithSelChangeThenSelEndOk)
{
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10,
                                 150, 120, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(30)), nullptr,
                                 nullptr);
    Pump();
    for (const char16_t* s : {u"Deutsch", u"Englisch", u"Russisch"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 0, 0), 0);
    RECT box = ScreenRect(combo);
    EXPECT_LT(box.bottom - box.top, 40) << "the box is as high as its field; the rest is the list's";
    MessageLog::Get().Clear();
    TapOn(combo);
    Pump();
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    SaveScreen("combo-open-scale1");
    // The open list lies below the box; tap its third row.
    int rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    InjectTap(box.left + 20, box.bottom + rowHeight * 2 + rowHeight / 2 + 1);
    Pump();
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    const std::vector<int> kPickedByPen = {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
    EXPECT_EQ(CodesOf(30), kPickedByPen);
    EXPECT_EQ(TextOf(combo), u"Russisch");
    // A tap outside the open list closes it and keeps the selection.
    MessageLog::Get().Clear();
    TapOn(combo);
    Pump();
    InjectTap(230, 300);
    Pump();
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    const std::vector<int> kDismissed = {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
    EXPECT_EQ(CodesOf(30), kDismissed);
    // Keys on the closed box change the selection as the user's own change.
    MessageLog::Get().Clear();
    InjectKey(VK_UP);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CodesOf(30), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK}));
    // CB_SETCURSEL and CB_SELECTSTRING change it silently.
    MessageLog::Get().Clear();
    EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"de")), 0);
    EXPECT_TRUE(CodesOf(30).empty());
    WCHAR text[32];
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 8);
    EXPECT_EQ(std::u16string(text), u"Englisch");
}

TEST_F(ListControls, OwnerDrawnComboMeasuresItsFieldAndRowsThroughItsParent)
{
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                 10, 10, 150, 120, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(31)),
                                 nullptr, nullptr);
    Pump();
    std::vector<UINT> items;
    for (const MEASUREITEMSTRUCT& m : measured) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, 31u);
        items.push_back(m.itemID);
    }
    EXPECT_NE(std::find(items.begin(), items.end(), static_cast<UINT>(-1)), items.end()) << "the field";
    EXPECT_NE(std::find(items.begin(), items.end(), 0u), items.end()) << "the rows";
    SendMessageW(combo, CB_ADDSTRING, 0, 123);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    drawn.clear();
    UpdateWindow(combo);
    Pump();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_COMBOBOX);
    EXPECT_NE(drawn.back().itemState & ODS_COMBOBOXEDIT, 0u);
    EXPECT_EQ(drawn.back().itemData, 123u) << "without CBS_HASSTRINGS the item is its data";
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 30);
}

} // namespace
