// Buttons, statics and scroll bars driven by the pen, and the long press that becomes a
// context menu unless the parent answers the tap-and-hold notification.

#include "ControlTestSupport.h"

#include "platform/gdi/Rects.h"
#include "platform/user/CommonControls.h"

namespace {

class Buttons : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeParent([this](UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
            if (msg == WM_DRAWITEM) {
                drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
                *r = TRUE;
                return true;
            }
            if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == NM_TAPANDHOLD) {
                *r = answerTapAndHold;
                return true;
            }
            return false;
        });
        Pump();
    }
    HWND Make(const WCHAR* cls, const WCHAR* text, DWORD style, int id, RECT r)
    {
        HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 nullptr, nullptr);
        Pump();
        return h;
    }
    // The parent's WM_CONTEXTMENU messages: the window they came through and the point.
    std::vector<POINT> ContextMenus()
    {
        std::vector<POINT> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == parent_ && m.message == WM_CONTEXTMENU)
                out.push_back(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        return out;
    }

    std::vector<DRAWITEMSTRUCT> drawn;
    LRESULT answerTapAndHold = 0;
};

TEST_F(Buttons, PushButtonClicksOnlyWhenThePenIsLiftedOnIt)
{
    HWND b = Make(WC_BUTTON, u"OK", BS_PUSHBUTTON, 40, RECT{10, 10, 110, 40});
    RECT r = ScreenRect(b);
    MessageLog::Get().Clear();
    InjectTap(r.left + 5, r.top + 5);
    Pump();
    EXPECT_EQ(CodesOf(40), (std::vector<int>{BN_CLICKED}));
    EXPECT_EQ(GetFocus(), b);
    // Down on it, dragged off: pressed look gone, no click; back on before the pen-up: a click.
    MessageLog::Get().Clear();
    clock_->Advance(1000);
    InjectPenDown(r.left + 5, r.top + 5);
    Pump();
    EXPECT_NE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    InjectPenMove(200, 200);
    Pump();
    EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    InjectPenUp(200, 200);
    Pump();
    EXPECT_TRUE(CodesOf(40).empty());
    // Space from the keyboard clicks too.
    InjectKey(VK_SPACE);
    Pump();
    EXPECT_EQ(CodesOf(40), (std::vector<int>{BN_CLICKED}));
    // BM_SETSTYLE changes the kind in the style's low byte.
    SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(Buttons, AutoCheckBoxTogglesAndAutoRadioButtonsClearTheirGroup)
{
    HWND check = Make(WC_BUTTON, u"Check", BS_AUTOCHECKBOX, 41, RECT{10, 10, 200, 30});
    HWND a = Make(WC_BUTTON, u"A", BS_AUTORADIOBUTTON | WS_GROUP, 42, RECT{10, 40, 200, 60});
    HWND b = Make(WC_BUTTON, u"B", BS_AUTORADIOBUTTON, 43, RECT{10, 70, 200, 90});
    HWND other = Make(WC_BUTTON, u"Other group", BS_AUTORADIOBUTTON | WS_GROUP, 44, RECT{10, 100, 200, 120});
    // Children stack newest first; put them in creation order as a dialog's are.
    for (HWND h : {check, a, b, other})
        SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    struct Case {
        const char* name;
        HWND tapped;
        WPARAM check, a, b, other;
    } cases[] = {
        {"check box on", check, BST_CHECKED, 0, 0, 0},
        {"check box off", check, BST_UNCHECKED, 0, 0, 0},
        {"radio a", a, 0, BST_CHECKED, 0, 0},
        {"radio b clears a", b, 0, 0, BST_CHECKED, 0},
        {"another group leaves b", other, 0, 0, BST_CHECKED, BST_CHECKED},
    };
    for (const Case& c : cases) {
        clock_->Advance(1000);
        TapOn(c.tapped);
        Pump();
        EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check)) << c.name;
        EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.a)) << c.name;
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.b)) << c.name;
        EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.other)) << c.name;
    }
}

TEST_F(Buttons, OwnerDrawnButtonIsDrawnPressedWhileThePenIsOnIt)
{
    HWND b = Make(WC_BUTTON, u"", BS_OWNERDRAW, 45, RECT{10, 10, 110, 40});
    UpdateWindow(b);
    Pump();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().itemState & ODS_SELECTED, 0u);
    RECT r = ScreenRect(b);
    InjectPenDown(r.left + 3, r.top + 3);
    Pump();
    UpdateWindow(b);
    EXPECT_NE(drawn.back().itemState & ODS_SELECTED, 0u);
    InjectPenUp(r.left + 3, r.top + 3);
    Pump();
    UpdateWindow(b);
    EXPECT_EQ(drawn.back().itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(CodesOf(45), (std::vector<int>{BN_CLICKED}));
}

TEST_F(Buttons, OwnerDrawnButtonAndStaticAskTheirParentToDrawThemWhole)
{
    struct Case {
        const char* name;
        const WCHAR* cls;
        DWORD style;
        UINT type;
    } cases[] = {{"button", WC_BUTTON, BS_OWNERDRAW, ODT_BUTTON}, {"static", WC_STATIC, SS_OWNERDRAW, ODT_STATIC}};
    int id = 70;
    for (const Case& c : cases) {
        drawn.clear();
        HWND w = Make(c.cls, u"", c.style, id, RECT{10, 10, 110, 40});
        UpdateWindow(w);
        Pump();
        ASSERT_FALSE(drawn.empty()) << c.name;
        const DRAWITEMSTRUCT& di = drawn.back();
        EXPECT_EQ(di.CtlType, c.type) << c.name;
        EXPECT_EQ(di.CtlID, static_cast<UINT>(id)) << c.name;
        EXPECT_EQ(di.itemAction, static_cast<UINT>(ODA_DRAWENTIRE)) << c.name;
        EXPECT_EQ(di.itemState & ODS_SELECTED, 0u) << c.name;
        EXPECT_EQ(di.hwndItem, w) << c.name;
        EXPECT_NE(di.hDC, nullptr) << c.name;
        RECT client;
        GetClientRect(w, &client);
        EXPECT_TRUE(EqualRect(&di.rcItem, &client)) << c.name;
        DestroyWindow(w);
        ++id;
    }
}

TEST_F(Buttons, NotifyingStaticReportsTapsAndPlainStaticKeepsQuiet)
{
    HWND quiet = Make(WC_STATIC, u"Label", SS_LEFT, 46, RECT{10, 10, 110, 30});
    HWND loud = Make(WC_STATIC, u"Link", SS_NOTIFY | SS_CENTER, 47, RECT{10, 40, 110, 60});
    MessageLog::Get().Clear();
    TapOn(quiet);
    clock_->Advance(1000);
    TapOn(loud);
    Pump();
    EXPECT_TRUE(CodesOf(46).empty());
    EXPECT_EQ(CodesOf(47), (std::vector<int>{STN_CLICKED}));
    HBITMAP picture = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(SendMessageW(quiet, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)), 0);
    EXPECT_EQ(SendMessageW(quiet, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(picture));
    DestroyWindow(quiet);
    DeleteObject(picture);
}

TEST_F(Buttons, ScrollBarControlSendsItsParentTheScrollCodes)
{
    HWND bar = Make(WC_SCROLLBAR, u"", SBS_VERT, 48, RECT{200, 10, 213, 210});
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 50);
    si.nPos = 500;
    si.fMask = SIF_POS;
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 90) << "held at max - page + 1";
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    RECT r = ScreenRect(bar);
    struct Case {
        const char* name;
        int y;
        WORD code;
    } cases[] = {
        {"top arrow", r.top + 3, SB_LINEUP},
        {"track above the thumb", r.top + 20, SB_PAGEUP},
        {"track below the thumb", r.bottom - 20, SB_PAGEDOWN},
        {"bottom arrow", r.bottom - 3, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        MessageLog::Get().Clear();
        clock_->Advance(1000);
        InjectTap(r.left + 6, c.y);
        Pump();
        std::vector<WORD> codes;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == parent_ && m.message == WM_VSCROLL) {
                EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), bar) << c.name;
                codes.push_back(LOWORD(m.wParam));
            }
        EXPECT_EQ(codes, (std::vector<WORD>{c.code, SB_ENDSCROLL})) << c.name;
    }
}

TEST_F(Buttons, TrackBarFollowsPenAndKeysAndTellsItsParent)
{
    HWND bar = Make(TRACKBAR_CLASS, u"Slider1", TBS_AUTOTICKS, 49, RECT{10, 10, 210, 30});
    SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 8));
    SendMessageW(bar, TBM_SETPOS, TRUE, 3);
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 3);
    SendMessageW(bar, TBM_SETPOS, TRUE, 20);
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 8) << "held in the range";
    SendMessageW(bar, TBM_SETPOS, TRUE, 3);
    auto codes = [&] {
        std::vector<std::pair<WORD, int>> out;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == parent_ && m.message == WM_HSCROLL && reinterpret_cast<HWND>(m.lParam) == bar)
                out.emplace_back(LOWORD(m.wParam), static_cast<int>(HIWORD(m.wParam)));
        return out;
    };
    RECT r = ScreenRect(bar);
    int y = (r.top + r.bottom) / 2;
    // The channel's ends stand for 0 and 8: drag the thumb from 3 to the right end.
    int thumb = r.left + 5 + (190 * 3) / 8;
    MessageLog::Get().Clear();
    InjectPenDown(thumb, y);
    Pump();
    InjectPenMove(r.right - 1, y);
    InjectPenUp(r.right - 1, y);
    Pump();
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 8);
    const std::vector<std::pair<WORD, int>> kDragged = {{TB_THUMBTRACK, 8}, {TB_THUMBPOSITION, 8}, {TB_ENDTRACK, 8}};
    EXPECT_EQ(codes(), kDragged);
    MessageLog::Get().Clear();
    InjectKey(VK_LEFT);
    Pump();
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 7);
    EXPECT_EQ(codes(), (std::vector<std::pair<WORD, int>>{{TB_LINEUP, 7}, {TB_ENDTRACK, 7}}));
    // A tap on the channel left of the thumb moves it by a page.
    MessageLog::Get().Clear();
    clock_->Advance(1000);
    InjectTap(r.left + 8, y);
    Pump();
    EXPECT_LT(SendMessageW(bar, TBM_GETPOS, 0, 0), 7);
    ASSERT_FALSE(codes().empty());
    EXPECT_EQ(codes().front().first, TB_PAGEUP);
}

TEST_F(Buttons, LongPressBecomesAContextMenuUnlessTheParentAnswersTheNotification)
{
    HWND list = Make(WC_LISTBOX, u"", LBS_NOTIFY | WS_BORDER, 50, RECT{10, 10, 200, 100});
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Haus"));
    HWND edit = Make(WC_EDIT, u"Wort", ES_AUTOHSCROLL | WS_BORDER, 51, RECT{10, 110, 200, 134});
    HWND button = Make(WC_BUTTON, u"Push", BS_PUSHBUTTON, 52, RECT{10, 140, 200, 170});
    struct Case {
        const char* name;
        HWND control;
        LRESULT answer;
        UINT held;
        bool menu;
    } cases[] = {
        {"list box held", list, 0, kTapAndHoldTime, true},
        {"list box answered 1", list, 1, kTapAndHoldTime, false},
        {"list box tapped", list, 0, kTapAndHoldTime / 3, false},
        {"edit held", edit, 0, kTapAndHoldTime, true},
        {"edit answered 1", edit, 1, kTapAndHoldTime, false},
        {"button held", button, 0, kTapAndHoldTime, true},
    };
    for (const Case& c : cases) {
        answerTapAndHold = c.answer;
        MessageLog::Get().Clear();
        clock_->Advance(1000);
        RECT r = ScreenRect(c.control);
        POINT p{r.left + 8, r.top + 6};
        InjectPenDown(p.x, p.y);
        Pump();
        clock_->Advance(c.held);
        Pump();
        InjectPenUp(p.x, p.y);
        Pump();
        std::vector<POINT> menus = ContextMenus();
        ASSERT_EQ(menus.size(), c.menu ? 1u : 0u) << c.name;
        if (c.menu) {
            EXPECT_EQ(menus[0].x, p.x) << c.name;
            EXPECT_EQ(menus[0].y, p.y) << c.name;
        }
        // A press that became a context menu is no click.
        if (c.control == button) {
            EXPECT_TRUE(CodesOf(52).empty()) << c.name;
        }
        // The notification went first, with the control's id.
        bool asked = false;
        for (const LoggedMessage& m : MessageLog::Get().Entries())
            if (m.hwnd == parent_ && m.message == WM_NOTIFY && m.wParam == static_cast<WPARAM>(GetDlgCtrlID(c.control)))
                asked = true;
        EXPECT_TRUE(asked) << c.name;
    }
}

} // namespace
