// The list view in report mode as the check lists use it: columns, rows, check boxes
// toggled by the pen, hit tests, selection, and the notifications in their order; and the
// progress bar.

#include "ControlTestSupport.h"

#include "platform/user/CommonControls.h"

namespace {

class ListView : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeParent([this](UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
            if (msg == WM_NOTIFY) {
                auto* nm = reinterpret_cast<NMHDR*>(lp);
                if (nm->code == LVN_ITEMCHANGING || nm->code == LVN_ITEMCHANGED) {
                    auto* lv = reinterpret_cast<NMLISTVIEW*>(lp);
                    changes.push_back(Change{nm->code, lv->iItem, lv->uOldState, lv->uNewState});
                    if (nm->code == LVN_ITEMCHANGING && refuse) {
                        *r = TRUE;
                        return true;
                    }
                } else if (nm->code != NM_TAPANDHOLD) {
                    codes.push_back(nm->code);
                }
            }
            return false;
        });
        list_ = CreateWindowExW(0, WC_LISTVIEW, u"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                10, 10, 220, 150, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(60)),
                                nullptr, nullptr);
        SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 140, const_cast<LPWSTR>(u"Dictionary"), 0, 0};
        SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
        LVCOLUMNW words{LVCF_TEXT | LVCF_WIDTH, 0, 60, const_cast<LPWSTR>(u"Words"), 0, 0};
        SendMessageW(list_, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&words));
        const char16_t* names[] = {u"Main dictionary", u"My words", u"Travel", u"Medicine"};
        const char16_t* counts[] = {u"48211", u"12", u"340", u"1 204"};
        for (int i = 0; i < 4; ++i) {
            LVITEMW item{LVIF_TEXT | LVIF_PARAM, i, 0, 0, 0, const_cast<LPWSTR>(names[i]), 0, 0, 100 + i, 0};
            EXPECT_EQ(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
            LVITEMW sub{0, 0, 1, 0, 0, const_cast<LPWSTR>(counts[i]), 0, 0, 0, 0};
            SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
        }
        Pump();
        changes.clear();
        codes.clear();
    }
    UINT Check(int i)
    {
        return static_cast<UINT>(SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK)) >> 12;
    }
    RECT Rect(int i, int part)
    {
        RECT r{part, 0, 0, 0};
        SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    POINT ScreenPoint(POINT client)
    {
        ClientToScreen(list_, &client);
        return client;
    }
    struct Change {
        UINT code;
        int item;
        UINT oldState, newState;
        bool operator==(const Change& o) const
        {
            return code == o.code && item == o.item && oldState == o.oldState && newState == o.newState;
        }
    };

    HWND list_ = nullptr;
    std::vector<Change> changes;
    std::vector<UINT> codes;
    bool refuse = false;
};

TEST_F(ListView, HitTestsNameThePartUnderThePoint)
{
    RECT box = Rect(1, LVIR_ICON);
    RECT label = Rect(1, LVIR_LABEL);
    RECT bounds = Rect(1, LVIR_BOUNDS);
    EXPECT_EQ(label.right, 140) << "the label ends at column 0's right edge";
    struct Case {
        const char* name;
        POINT pt;
        int item;
        UINT flags;
    } cases[] = {
        {"check box", {(box.left + box.right) / 2, (box.top + box.bottom) / 2}, 1, LVHT_ONITEMSTATEICON},
        {"label", {label.left + 20, (label.top + label.bottom) / 2}, 1, LVHT_ONITEMLABEL},
        {"second column", {150, (bounds.top + bounds.bottom) / 2}, 1, LVHT_ONITEMLABEL},
        {"header", {20, 2}, -1, LVHT_NOWHERE},
        {"below the rows", {20, 140}, -1, LVHT_NOWHERE},
        {"right of the columns", {205, (bounds.top + bounds.bottom) / 2}, -1, LVHT_NOWHERE},
    };
    for (const Case& c : cases) {
        LVHITTESTINFO hit{c.pt, 0, 0, 0};
        EXPECT_EQ(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item) << c.name;
        EXPECT_EQ(hit.flags, c.flags) << c.name;
    }
}

TEST_F(ListView, ThePenOnTheCheckBoxSelectsTheRowAndTogglesItsCheck)
{
    EXPECT_EQ(Check(2), 1u) << "unchecked when added";
    RECT box = Rect(2, LVIR_ICON);
    POINT p = ScreenPoint(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(Check(2), 2u);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    const UINT sel = LVIS_SELECTED | LVIS_FOCUSED, unchecked = INDEXTOSTATEIMAGEMASK(1), checked = INDEXTOSTATEIMAGEMASK(2);
    const std::vector<Change> kSelectedThenChecked = {
        {LVN_ITEMCHANGING, 2, unchecked, unchecked | sel},
        {LVN_ITEMCHANGED, 2, unchecked, unchecked | sel},
        {LVN_ITEMCHANGING, 2, unchecked | sel, checked | sel},
        {LVN_ITEMCHANGED, 2, unchecked | sel, checked | sel},
    };
    EXPECT_EQ(changes, kSelectedThenChecked);
    EXPECT_EQ(codes, (std::vector<UINT>{NM_CLICK}));
    // A tap on another row's label moves the selection without touching any check.
    changes.clear();
    clock_->Advance(1000);
    RECT label = Rect(0, LVIR_LABEL);
    p = ScreenPoint(POINT{label.left + 30, (label.top + label.bottom) / 2});
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(Check(2), 2u);
    EXPECT_EQ(Check(0), 1u);
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMSTATE, 0, LVIS_SELECTED), static_cast<LRESULT>(LVIS_SELECTED));
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMSTATE, 2, LVIS_SELECTED), 0);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTIONMARK, 0, 0), 0);
    // The parent may refuse a change.
    refuse = true;
    clock_->Advance(1000);
    box = Rect(3, LVIR_ICON);
    p = ScreenPoint(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(Check(3), 1u);
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMSTATE, 3, LVIS_SELECTED), 0);
    refuse = false;
    SaveScreen("list-view-check-boxes-scale1");
}

TEST_F(ListView, StatesTextsAndRowsByMessage)
{
    LVITEMW state{0, 0, 0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK, nullptr, 0, 0, 0, 0};
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Check(i), 2u);
    LVITEMW select{0, 0, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, nullptr, 0, 0, 0, 0};
    SendMessageW(list_, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
    WCHAR text[32];
    LVITEMW get{LVIF_TEXT | LVIF_PARAM, 3, 1, 0, 0, text, 32, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(std::u16string(text), u"1 204");
    EXPECT_EQ(get.lParam, 103);
    EXPECT_TRUE(SendMessageW(list_, LVM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0) << "rows moved up";
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(static_cast<WORD>(LVSCW_AUTOSIZE_USEHEADER), 0));
    RECT client;
    GetClientRect(list_, &client);
    EXPECT_EQ(SendMessageW(list_, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageW(list_, LVM_GETCOLUMNWIDTH, 1, 0),
              client.right) << "the last column sized to its header fills the width";
    EXPECT_TRUE(SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListView, ScrollCodesAndEnsureVisibleMoveTheTopRowWithinTheRows)
{
    HWND list = CreateWindowExW(0, WC_LISTVIEW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT, 10, 170,
                                220, 120, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(61)), nullptr, nullptr);
    LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 140, const_cast<LPWSTR>(u"Word"), 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < 20; ++i) {
        LVITEMW item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPWSTR>(u"Row"), 0, 0, 0, 0};
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    int rows = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, 10);
    int last = 20 - rows;
    // Each code moves on from where the one before left the list; the list view has no
    // codes for its first and last rows.
    std::vector<ScrollStep> steps = LineAndPageSteps(rows, last);
    steps.insert(steps.end(), {{"top is not its code", SB_TOP, 0, last},
                               {"page up from the end", SB_PAGEUP, 0, last - rows}});
    ExpectScrollSteps(list, LVM_GETTOPINDEX, steps);
    // A row above the view comes to the top, one in view leaves it be, one below comes to
    // the bottom.
    SendMessageW(list, LVM_ENSUREVISIBLE, 2, FALSE);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 2);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(2 + rows - 1), FALSE);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 2);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(2 + rows), FALSE);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
    DestroyWindow(list);
}

TEST_F(ListView, ProgressBarKeepsItsPositionInItsRange)
{
    HWND bar = CreateWindowExW(0, PROGRESS_CLASS, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | PBS_SMOOTH, 10, 200, 200,
                               12, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(61)), nullptr, nullptr);
    SendMessageW(bar, PBM_SETRANGE32, 0, 40);
    SendMessageW(bar, PBM_SETSTEP, 15, 0);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        int pos;
    } cases[] = {
        {"set", PBM_SETPOS, 10, 10}, {"step", PBM_STEPIT, 0, 25},      {"step", PBM_STEPIT, 0, 40},
        {"wraps", PBM_STEPIT, 0, 15}, {"beyond the end", PBM_SETPOS, 99, 40}, {"delta", PBM_DELTAPOS, static_cast<WPARAM>(-30), 10},
    };
    for (const Case& c : cases) {
        SendMessageW(bar, c.message, c.wParam, 0);
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.pos) << c.name;
    }
    Pump();
    SaveScreen("list-view-and-progress-scale1");
}

} // namespace
