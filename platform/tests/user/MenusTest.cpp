// Menus: templates, editing by position and command, item information, and pop-up menus
// answered by pen and by keys, also while another thread changes them.

#include "ControlTestSupport.h"

#include "platform/user/Menus.h"

#include <thread>

namespace {

class Menus : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeOwner([this](UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
            if (msg == WM_MEASUREITEM) {
                auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                measured.push_back(*mi);
                mi->itemWidth = 120;
                mi->itemHeight = 24;
                *r = TRUE;
                return true;
            }
            if (msg == WM_DRAWITEM) {
                auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
                drawn.push_back(*di);
                FillRect(di->hDC, &di->rcItem, GetSysColorBrush((di->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_INFOBK));
                *r = TRUE;
                return true;
            }
            return false;
        });
        Pump();
        bar_ = LoadMenuW(Module(), MAKEINTRESOURCEW(IDM_POPUP));
        ASSERT_NE(bar_, nullptr);
        popup_ = GetSubMenu(bar_, 0);
        ASSERT_NE(popup_, nullptr);
    }
    void TearDown() override
    {
        DestroyMenu(bar_);
        ControlTest::TearDown();
    }
    // The screen point of item i of the pop-up window that went idle; the items before
    // it are rows of rowHeight and separators of the separator's height.
    POINT ItemPoint(int i)
    {
        RECT w = ScreenRect(idleWindow_);
        int y = w.top + 1;
        for (int k = 0; k < i; ++k)
            y += (GetMenuState(popup_, static_cast<UINT>(k), MF_BYPOSITION) & MF_SEPARATOR) != 0 ? 7 : RowHeight();
        return POINT{w.left + 20, y + RowHeight() / 2};
    }
    int RowHeight()
    {
        RECT w = ScreenRect(idleWindow_);
        // Four rows and one separator fill the pop-up of IDM_POPUP.
        return (w.bottom - w.top - 2 - 7) / 4;
    }
    UINT Track(UINT flags = TPM_RETURNCMD)
    {
        return static_cast<UINT>(TrackPopupMenu(popup_, flags, 20, 60, 0, owner_, nullptr));
    }

    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

TEST_F(Menus, TemplateGivesThePopupsItemsAndStates)
{
    EXPECT_EQ(GetMenuItemCount(bar_), 1);
    EXPECT_EQ(GetMenuItemCount(popup_), 5);
    EXPECT_EQ(GetMenuItemID(popup_, 0), static_cast<UINT>(ID_POPUP_OPEN));
    EXPECT_EQ(GetMenuItemID(popup_, 4), static_cast<UINT>(-1)) << "a pop-up entry";
    EXPECT_NE(GetMenuState(popup_, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(popup_, ID_POPUP_GREY, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(popup_, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    HMENU more = GetSubMenu(popup_, 4);
    ASSERT_NE(more, nullptr);
    // A pop-up entry reports its menu's handle as its id.
    MENUITEMINFOW info{sizeof info, MIIM_ID | MIIM_SUBMENU, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0};
    ASSERT_TRUE(GetMenuItemInfoW(popup_, 4, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, more);
    EXPECT_EQ(info.wID, static_cast<UINT>(reinterpret_cast<UINT_PTR>(more)));
    WCHAR text[8];
    EXPECT_EQ(GetMenuStringW(popup_, 0, text, 8, MF_BYPOSITION), 4);
    EXPECT_EQ(std::u16string(text), u"Open");
    EXPECT_EQ(GetMenuStringW(popup_, 0, text, 3, MF_BYPOSITION), 2);
    EXPECT_EQ(std::u16string(text), u"Op");
    EXPECT_EQ(GetMenuStringW(popup_, ID_POPUP_SUB_ONE, nullptr, 0, MF_BYCOMMAND), 3) << "found inside a pop-up";
}

TEST_F(Menus, EditingByPositionAndByCommand)
{
    HMENU m = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(m, MF_STRING, 325, u"Copy"));
    ASSERT_TRUE(AppendMenuW(m, MF_STRING, 326, u"Paste"));
    ASSERT_TRUE(AppendMenuW(m, MF_SEPARATOR, 1117, nullptr));
    ASSERT_TRUE(AppendMenuW(m, MF_STRING, 352, u"Related"));
    ASSERT_TRUE(InsertMenuW(m, 0, MF_BYPOSITION | MF_STRING, 300, u"First"));
    ASSERT_TRUE(InsertMenuW(m, 352, MF_BYCOMMAND | MF_STRING, 351, u"Before related"));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(m); ++i)
        ids.push_back(GetMenuItemID(m, i));
    EXPECT_EQ(ids, (std::vector<UINT>{300, 325, 326, 1117, 351, 352}));
    EXPECT_TRUE(DeleteMenu(m, 325, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(m, 1117, MF_BYCOMMAND)) << "a separator with an id";
    EXPECT_FALSE(DeleteMenu(m, 325, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(m), 4);
    EXPECT_EQ(EnableMenuItem(m, 326, MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(m, 326, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(m, 352, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(m, 352, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(m, 9999, MF_GRAYED), static_cast<UINT>(-1));
    // RemoveMenu leaves the pop-up alive; DeleteMenu frees it.
    HMENU sub = CreatePopupMenu();
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub");
    EXPECT_TRUE(RemoveMenu(m, static_cast<UINT>(GetMenuItemCount(m) - 1), MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub));
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub");
    EXPECT_TRUE(DeleteMenu(m, static_cast<UINT>(GetMenuItemCount(m) - 1), MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub));
    // Item information by position: type, data and id.
    MENUITEMINFOW info{sizeof info, MIIM_ID | MIIM_TYPE | MIIM_DATA, MFT_OWNERDRAW, 0, 360, nullptr, nullptr,
                       nullptr, 123, nullptr, 0};
    ASSERT_TRUE(InsertMenuItemW(m, 0, TRUE, &info));
    MENUITEMINFOW got{sizeof got, MIIM_ID | MIIM_TYPE | MIIM_DATA, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0};
    ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &got));
    EXPECT_EQ(got.wID, 360u);
    EXPECT_EQ(got.fType, MFT_OWNERDRAW);
    EXPECT_EQ(got.dwItemData, 123u);
    MENUITEMINFOW change{sizeof change, MIIM_DATA, 0, 0, 0, nullptr, nullptr, nullptr, 125, nullptr, 0};
    ASSERT_TRUE(SetMenuItemInfoW(m, 360, FALSE, &change));
    ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &got));
    EXPECT_EQ(got.dwItemData, 125u);
    EXPECT_TRUE(DestroyMenu(m));
    EXPECT_FALSE(IsMenu(m));
    EXPECT_EQ(GetMenuItemCount(m), -1);
}

TEST_F(Menus, PopupAnsweredByThePen)
{
    struct Case {
        const char* name;
        int item;       // the item tapped, -1 for a tap outside
        UINT expected;
    } cases[] = {
        {"a command", 1, ID_POPUP_SAVE},
        {"outside", -1, 0},
    };
    for (const Case& c : cases) {
        Then([&] {
            POINT p = c.item >= 0 ? ItemPoint(c.item) : POINT{230, 310};
            InjectTap(p.x, p.y);
        });
        EXPECT_EQ(Track(), c.expected) << c.name;
        clock_->Advance(1000);
    }
    // A greyed item does not answer; the menu stays until dismissed.
    Then([&] {
        POINT p = ItemPoint(3);
        InjectTap(p.x, p.y);
    });
    Then([&] { InjectKey(VK_ESCAPE); });
    EXPECT_EQ(Track(), 0u);
    // A pop-up entry opens its menu; tap its item.
    Then([&] {
        POINT p = ItemPoint(4);
        InjectTap(p.x, p.y);
    });
    Then([&] {
        SaveScreen("menu-popup-with-submenu-scale1");
        // The sub-menu opened to the right of the pop-up, its first item level with the
        // pop-up entry: tap it.
        POINT entry = ItemPoint(4);
        RECT main = ScreenRect(idleWindow_);
        InjectTap(main.right + 20, entry.y);
    });
    EXPECT_EQ(Track(), static_cast<UINT>(ID_POPUP_SUB_ONE));
}

TEST_F(Menus, PopupAnsweredByKeys)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        UINT expected;
    } cases[] = {
        {"down twice, enter", {VK_DOWN, VK_DOWN, VK_RETURN}, ID_POPUP_SAVE},
        {"the separator is skipped; greyed does not answer", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
        {"up wraps to the pop-up entry, right opens it", {VK_UP, VK_RIGHT, VK_RETURN}, ID_POPUP_SUB_ONE},
        {"left closes the sub-menu only", {VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_UP, VK_RETURN}, ID_POPUP_SAVE},
        {"escape", {VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        Then([&] {
            for (UINT k : c.keys)
                InjectKey(k);
        });
        // A case whose keys leave the menu open ends it with one more Escape.
        Then([&] { InjectKey(VK_ESCAPE); });
        EXPECT_EQ(Track(), c.expected) << c.name;
        steps_.clear();
    }
}

TEST_F(Menus, WithoutReturnCmdTheCommandIsPostedToTheOwner)
{
    Then([&] { InjectKey(VK_DOWN); InjectKey(VK_RETURN); });
    EXPECT_TRUE(TrackPopupMenu(popup_, 0, 20, 60, 0, owner_, nullptr));
    MessageLog::Get().Clear();
    Pump();
    EXPECT_EQ(Commands(owner_), (std::vector<std::pair<int, int>>{{ID_POPUP_OPEN, 0}}));
    // The owner heard of the pop-up before it showed.
    Then([&] { InjectKey(VK_ESCAPE); });
    MessageLog::Get().Clear();
    EXPECT_FALSE(TrackPopupMenu(popup_, 0, 20, 60, 0, owner_, nullptr));
    std::vector<UINT> seen = MessageLog::Get().Of(owner_, {WM_INITMENUPOPUP, WM_ENTERIDLE});
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], WM_INITMENUPOPUP);
}

TEST_F(Menus, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_OWNERDRAW, 401, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(123)));
    AppendMenuW(m, MF_OWNERDRAW | MF_GRAYED, 402, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(125)));
    Then([&] {
        RECT w = ScreenRect(idleWindow_);
        EXPECT_EQ(w.right - w.left, 122) << "the measured width and the border";
        EXPECT_EQ(w.bottom - w.top, 50);
        InjectTap(w.left + 10, w.top + 10);
    });
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 30, 60, 0, owner_, nullptr), 401);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, ODT_MENU);
    EXPECT_EQ(measured[0].itemData, 123u);
    EXPECT_EQ(measured[1].itemID, 402u);
    bool greyedDrawn = false;
    for (const DRAWITEMSTRUCT& d : drawn) {
        EXPECT_EQ(d.hwndItem, reinterpret_cast<HWND>(m));
        if (d.itemID == 402 && (d.itemState & ODS_GRAYED) != 0 && d.itemData == 125)
            greyedDrawn = true;
    }
    EXPECT_TRUE(greyedDrawn);
    DestroyMenu(m);
}

TEST_F(Menus, AnotherThreadChangesTheMenuWhileItShows)
{
    // While the menu shows, a worker greys "Open" and appends an item; a tap on "Open"
    // then chooses nothing, and the pop-up shows the change.
    Then([&] {
        std::thread worker([this] {
            EnableMenuItem(popup_, ID_POPUP_OPEN, MF_BYCOMMAND | MF_GRAYED);
            CheckMenuItem(popup_, ID_POPUP_SAVE, MF_BYCOMMAND | MF_CHECKED);
        });
        worker.join();
    });
    Then([&] {
        SaveScreen("menu-changed-by-worker-scale1");
        POINT p = ItemPoint(0);
        InjectTap(p.x, p.y);
    });
    Then([&] {
        POINT p = ItemPoint(1);
        InjectTap(p.x, p.y);
    });
    EXPECT_EQ(Track(), static_cast<UINT>(ID_POPUP_SAVE));
    EXPECT_NE(GetMenuState(popup_, ID_POPUP_SAVE, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

} // namespace
