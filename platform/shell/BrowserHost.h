#pragma once
// The browser stand-in: a top-level window of the browser's class "IExplore" filling the
// work area, showing a page of text in a read-only edit in which the pen selects (a drag,
// or a double tap on a word). Ctrl+C, and the browser's copy command (WM_COMMAND 5022),
// put the selection on the clipboard. A long press on the page opens the document context
// menu: the browser's own "Copy" and "Select All", then the entries of the menu
// extensions registered for that menu under HKEY_LOCAL_MACHINE
// "SOFTWARE\Microsoft\Shell\Extensions\ContextMenus\Pocket Internet Explorer\<menu>\{class id}".
// The tools and link menus are opened through ShowBrowserContextMenu.
//
// The extensions are looked up at every opening of a menu, created when first found and
// kept (each with the browser as its site) until they are no longer registered or the
// window ends. Its menus report their idles to the observer of ContextMenuExtensions.h.
// Threading: the window and its extensions live on the thread that made it.

#include "platform/kernel/BaseTypes.h"
#include "platform/user/WinUser.h"

#include <string>

inline constexpr WCHAR kBrowserClass[] = u"IExplore";
inline constexpr WCHAR kBrowserTitle[] = u"Internet Explorer";
inline constexpr WCHAR kBrowserMenusKey[] =
    u"SOFTWARE\\Microsoft\\Shell\\Extensions\\ContextMenus\\Pocket Internet Explorer";
constexpr WORD kBrowserCopyCommand = 5022;

// The browser's own entries of the document menu.
constexpr UINT kBrowserCopyEntry = 1;
constexpr UINT kBrowserSelectAllEntry = 2;

enum class BrowserMenu { Document, Tools, Link };

// The key's name of each menu under kBrowserMenusKey.
const WCHAR* BrowserMenuKeyName(BrowserMenu menu);

// Makes and shows the browser window with the page's text, the page focused.
HWND CreateBrowserHost(const std::u16string& pageText);
// The page (the edit control) of a browser window.
HWND BrowserPage(HWND browser);

// Builds the menu, shows it with its corner at the screen point and runs the chosen
// entry; the chosen command id, 0 when the menu was dismissed.
UINT ShowBrowserContextMenu(HWND browser, BrowserMenu menu, int x, int y);
