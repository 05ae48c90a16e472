// Tab control, tool bar from its resource, and the command bar with its menus.

#include "ControlTestSupport.h"

#include "platform/user/CommandBar.h"
#include "platform/user/CommonControls.h"

namespace {

class Bars : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeOwner([this](UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
            if (msg == WM_NOTIFY) {
                auto* nm = reinterpret_cast<NMHDR*>(lp);
                if (nm->code == TCN_SELCHANGING || nm->code == TCN_SELCHANGE)
                    tabCodes.push_back(nm->code);
                if (nm->code == TCN_SELCHANGING && refuseTab) {
                    *r = TRUE;
                    return true;
                }
            }
            return false;
        });
        Pump();
    }
    std::vector<int> CommandIds()
    {
        std::vector<int> out;
        for (auto [id, code] : Commands(owner_))
            out.push_back(id);
        return out;
    }
    POINT ScreenPoint(HWND hwnd, const RECT& r)
    {
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(hwnd, &p);
        return p;
    }

    std::vector<UINT> tabCodes;
    bool refuseTab = false;
};

TEST_F(Bars, TabControlSwitchesTabsByPenWithItsNotifications)
{
    HWND tabs = CreateWindowExW(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE | TCS_BOTTOM, 0, 0, 240, 200, owner_,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(70)), nullptr, nullptr);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    HBITMAP strip = LoadBitmapW(Module(), MAKEINTRESOURCEW(IDR_TOOLBAR));
    ASSERT_EQ(ImageList_Add(images, strip, nullptr), 0);
    DeleteObject(strip);
    SendMessageW(tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    EXPECT_EQ(SendMessageW(tabs, CCM_SETVERSION, 0x20c, 0), 0);
    const char16_t* names[] = {u"General", u"Search", u"Fonts"};
    for (int i = 0; i < 3; ++i) {
        TCITEMW item{TCIF_TEXT | TCIF_IMAGE, 0, 0, const_cast<LPWSTR>(names[i]), 0, i, 0};
        EXPECT_EQ(SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    RECT second{};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
    RECT client;
    GetClientRect(tabs, &client);
    EXPECT_EQ(second.bottom, client.bottom) << "tabs at the bottom";
    RECT display = client;
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_LE(display.bottom, second.top);
    POINT p = ScreenPoint(tabs, second);
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(tabCodes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    SaveScreen("tab-control-scale1");
    // A parent that answers TCN_SELCHANGING with TRUE keeps the tab.
    refuseTab = true;
    tabCodes.clear();
    RECT third{};
    SendMessageW(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    clock_->Advance(1000);
    p = ScreenPoint(tabs, third);
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(tabCodes, (std::vector<UINT>{TCN_SELCHANGING}));
    // TCM_SETCURSEL notifies nobody.
    tabCodes.clear();
    EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 0, 0), 1);
    EXPECT_TRUE(tabCodes.empty());
    DestroyWindow(tabs);
    ImageList_Destroy(images);
}

TEST_F(Bars, ToolBarFromItsResourceSendsCommandsOnPenUp)
{
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAME, u"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0, 0, 240, 24, owner_,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(71)), nullptr, nullptr);
    ASSERT_TRUE(ToolBarFromResource(bar, Module(), MAKEINTRESOURCEW(IDR_TOOLBAR)));
    ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4);
    TBBUTTON b{};
    SendMessageW(bar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(b.fsStyle & TBSTYLE_SEP, TBSTYLE_SEP);
    SendMessageW(bar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(b.idCommand, ID_TOOL_THIRD);
    EXPECT_EQ(b.iBitmap, 2);
    EXPECT_EQ(SendMessageW(bar, TB_COMMANDTOINDEX, ID_TOOL_SECOND, 0), 2);
    auto tap = [&](int index) {
        RECT r{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p = ScreenPoint(bar, r);
        clock_->Advance(1000);
        InjectTap(p.x, p.y);
        Pump();
    };
    MessageLog::Get().Clear();
    tap(0);
    tap(2);
    EXPECT_EQ(CommandIds(), (std::vector<int>{ID_TOOL_FIRST, ID_TOOL_SECOND}));
    // A disabled button says nothing; a press dragged off says nothing.
    SendMessageW(bar, TB_ENABLEBUTTON, ID_TOOL_SECOND, FALSE);
    EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, ID_TOOL_SECOND, 0));
    SendMessageW(bar, TB_CHECKBUTTON, ID_TOOL_THIRD, TRUE);
    EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONCHECKED, ID_TOOL_THIRD, 0));
    MessageLog::Get().Clear();
    tap(2);
    RECT first{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    POINT p = ScreenPoint(bar, first);
    clock_->Advance(1000);
    InjectPenDown(p.x, p.y);
    Pump(); // the bar takes the capture: the rest of the press goes to it
    InjectPenMove(p.x, p.y + 100);
    InjectPenUp(p.x, p.y + 100);
    Pump();
    EXPECT_TRUE(CommandIds().empty());
    EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONPRESSED, ID_TOOL_FIRST, 0));
    SaveScreen("tool-bar-scale1");
    // TB_SETCMDID renames a button.
    EXPECT_TRUE(SendMessageW(bar, TB_SETCMDID, 0, 630));
    EXPECT_EQ(SendMessageW(bar, TB_COMMANDTOINDEX, 630, 0), 0);
}

TEST_F(Bars, CommandBarOpensItsMenusAndPassesTheCommandToItsParent)
{
    HWND bar = CommandBar_Create(Module(), owner_, 101);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(CommandBar_InsertMenubar(bar, Module(), IDM_POPUP, 0));
    ASSERT_TRUE(CommandBar_AddAdornments(bar, 0, 0));
    RECT owner, r;
    GetClientRect(owner_, &owner);
    GetWindowRect(bar, &r);
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.bottom, owner.bottom) << "at the bottom of the parent";
    EXPECT_EQ(CommandBar_Height(bar), 26);
    TBBUTTON b{};
    ASSERT_TRUE(SendMessageW(bar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&b)));
    HMENU popup = reinterpret_cast<HMENU>(b.dwData);
    EXPECT_EQ(popup, GetSubMenu(CommandBar_GetMenu(bar, 0), 0));
    RECT button{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    POINT p = ScreenPoint(bar, button);
    // The tap opens the pop-up above the bar; the test taps "Save" in it.
    bool above = false;
    Then([&] {
        RECT menu = ScreenRect(idleWindow_);
        above = menu.bottom <= ScreenRect(bar).top;
        SaveScreen("command-bar-menu-scale1");
        int row = (menu.bottom - menu.top - 2 - 7) / 4;
        InjectTap(menu.left + 20, menu.top + 1 + row + row / 2);
    });
    MessageLog::Get().Clear();
    InjectTap(p.x, p.y);
    Pump();
    Pump();
    EXPECT_TRUE(above);
    EXPECT_EQ(CommandIds(), (std::vector<int>{ID_POPUP_SAVE}));
    // The close adornment closes the parent.
    int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&button));
    p = ScreenPoint(bar, button);
    MessageLog::Get().Clear();
    clock_->Advance(1000);
    InjectTap(p.x, p.y);
    Pump();
    EXPECT_EQ(MessageLog::Get().Of(owner_, {WM_CLOSE}), (std::vector<UINT>{WM_CLOSE}));
}

} // namespace
