#pragma once
// Menus: pop-up menus made in code or loaded from menu templates, edited by position or
// by command, and shown with TrackPopupMenu, which runs a modal loop until an item is
// chosen by pen or keys or the menu is dismissed.
//
// Threading: a menu may be changed from any thread, also while it is shown; its items are
// guarded by one lock of the menu system, and a shown pop-up redraws after every change.
// TrackPopupMenu runs on the calling thread; the owner's WM_INITMENUPOPUP, WM_MEASUREITEM,
// WM_DRAWITEM and WM_ENTERIDLE (MSGF_MENU) are sent to it on that thread.

#include "platform/user/Controls.h"

// ---- Item flags of AppendMenu, InsertMenu, ModifyMenu and the state calls ----
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// ---- MENUITEMINFO ----
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;

constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_BITMAP = 0x0004;
constexpr UINT MFT_MENUBARBREAK = 0x0020;
constexpr UINT MFT_MENUBREAK = 0x0040;
constexpr UINT MFT_OWNERDRAW = 0x0100;
constexpr UINT MFT_RADIOCHECK = 0x0200;
constexpr UINT MFT_SEPARATOR = 0x0800;
constexpr UINT MFT_RIGHTJUSTIFY = 0x4000;

constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_UNCHECKED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = 0x0008;
constexpr UINT MFS_HILITE = 0x0080;
constexpr UINT MFS_DEFAULT = 0x1000;

struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData; // the text; for MIIM_TYPE with MFT_STRING, or MIIM_STRING
    UINT cch;          // the buffer's size in characters when reading; the text's length back
};
using MENUITEMINFO = MENUITEMINFOW;
using LPMENUITEMINFOW = MENUITEMINFOW*;
using LPCMENUITEMINFOW = const MENUITEMINFOW*;

// ---- TrackPopupMenu ----
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// ---- Making and freeing ----
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Frees the menu and its pop-ups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The module's menu template as a menu (a menu bar: its pop-ups are the template's).
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
inline HMENU LoadMenu(HINSTANCE instance, LPCWSTR name) { return LoadMenuW(instance, name); }

// ---- Reading ----
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The command id at position; -1 for a pop-up entry or a position that is not there.
UINT GetMenuItemID(HMENU menu, int position);
// MF_ flags of the item (MF_BYCOMMAND or MF_BYPOSITION); -1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most max - 1 characters of the item's text; with a null buffer the length.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int max, UINT flags);
inline int GetMenuString(HMENU menu, UINT item, LPWSTR text, int max, UINT flags)
{
    return GetMenuStringW(menu, item, text, max, flags);
}
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info);
inline BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info)
{
    return GetMenuItemInfoW(menu, item, byPosition, info);
}

// ---- Changing ----
// For MF_POPUP, idOrMenu is the pop-up's HMENU, and the entry's id is that handle's low
// 32 bits, as the platform reports it.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
// Before the item at position (MF_BYPOSITION; -1 appends) or the item with that command.
BOOL InsertMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    return AppendMenuW(menu, flags, idOrMenu, text);
}
inline BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrMenu, LPCWSTR text)
{
    return InsertMenuW(menu, item, flags, idOrMenu, text);
}
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
inline BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    return InsertMenuItemW(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
inline BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info)
{
    return SetMenuItemInfoW(menu, item, byPosition, info);
}
// Removes the item and frees its pop-up.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// Removes the item; its pop-up is left to the caller.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// The item's previous MF_GRAYED | MF_DISABLED state, -1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's previous MF_CHECKED state, -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);

// ---- Showing ----
// Shows the pop-up with its corner at (x, y) on the screen (as the alignment flags say),
// kept on the screen. A tap on a command item, or Enter on the highlighted one, chooses
// it; Up and Down move the highlight, Right and Left open and close a pop-up entry's
// menu; a tap outside or Escape dismisses it. With TPM_RETURNCMD the chosen command's id
// is returned (0 when dismissed); otherwise the owner is posted WM_COMMAND with the id
// and TRUE is returned when a command was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* excluded);
// Ends the menu shown on the calling thread, as if dismissed.
BOOL EndMenu();
