// The "Tools" pop-up's picture band: which slice each entry gets.

#include "mainwnd/dialog/MenuIcons.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuIconsTest, EachEntrysSliceStartsBelowTheMeasuredEntriesBeforeIt)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 335, u"About");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Related");
    AppendMenuW(menu, MF_STRING, 341, u"Exit");
    CMenuIcons icons;
    icons.LoadCommandIds(menu);

    const UINT subId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub));
    EXPECT_TRUE(icons.FindCommand(335));
    EXPECT_TRUE(icons.FindCommand(subId)) << "an entry with a sub-menu is listed by the sub-menu's handle";
    EXPECT_TRUE(icons.FindCommand(341));
    EXPECT_FALSE(icons.FindCommand(336));

    // Nothing measured yet: no slice.
    EXPECT_EQ(icons.ImageOffset(335), -1);
    icons.SetImageCount(335, 18);
    icons.SetImageCount(0, 8); // the separator
    icons.SetImageCount(subId, 18);
    icons.SetImageCount(999, 50); // not in the menu: ignored
    EXPECT_EQ(icons.ImageOffset(335), 0);
    EXPECT_EQ(icons.ImageOffset(0), 18);
    EXPECT_EQ(icons.ImageOffset(subId), 26);
    EXPECT_EQ(icons.ImageOffset(341), -1) << "Exit was not measured";
    icons.SetImageCount(341, 18);
    EXPECT_EQ(icons.ImageOffset(341), 44);
    EXPECT_EQ(icons.ImageOffset(999), -1);
    EXPECT_EQ(icons.CheckInvariants(), nullptr);

    // A new menu forgets the heights.
    icons.LoadCommandIds(menu);
    EXPECT_EQ(icons.ImageOffset(335), -1);
    DestroyMenu(menu);
}

} // namespace
