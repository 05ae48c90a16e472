#pragma once
// The menu system's records. Every menu and its items are guarded by MenuLock(); a menu
// handle is valid while it is in the live set. Pop-ups that show a menu are told of each
// change so that they redraw.

#include "platform/user/Menus.h"

#include <mutex>
#include <string>
#include <vector>

struct MenuItem {
    UINT type = MFT_STRING;
    UINT state = MFS_ENABLED;
    UINT id = 0;
    HMENU sub = nullptr;
    ULONG_PTR data = 0;
    std::u16string text;

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsGrayed() const { return (state & MFS_GRAYED) != 0; }
};

struct QxMenu {
    bool popup = true;
    std::vector<MenuItem> items;
    std::vector<HWND> shownIn; // pop-up windows showing the menu now
};

std::recursive_mutex& MenuLock();
using MenuGuard = std::lock_guard<std::recursive_mutex>;

// The live menu behind a handle, or null (MenuLock held).
QxMenu* LiveMenuLocked(HMENU menu);
// Asks the pop-ups that show menu to redraw (MenuLock held).
void MenuChangedLocked(QxMenu* menu);
