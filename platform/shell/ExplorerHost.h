#pragma once
// The file-explorer stand-in: a top-level window filling the work area that lists the
// files of one handheld folder. A long press on a file opens its context menu, made of
// the context-menu handlers registered for the file's type under HKEY_CLASSES_ROOT
// "<type>\Shellex\ContextMenuHandlers\{class id}"; files named "*.txt" are of the
// text-file type "txtfile", the only type the stand-in knows. Each opening creates the
// handlers anew and hands each, as its site, a data object offering the file's path as a
// dropped-file list (CF_HDROP); they are released when the menu is done. Its menus report
// their idles to the observer of ContextMenuExtensions.h.
//
// Threading: the window and the handlers live on the thread that made it.

#include "platform/kernel/BaseTypes.h"
#include "platform/user/WinUser.h"

#include <string>

inline constexpr WCHAR kExplorerClass[] = u"Explorer";
inline constexpr WCHAR kExplorerTitle[] = u"File Explorer";
inline constexpr WCHAR kTextFileType[] = u"txtfile";

// The registered type of a file by its name: "txtfile" for "*.txt", else empty.
std::u16string FileTypeOf(const std::u16string& path);

// Makes and shows the explorer window listing the files of folder (a handheld path
// without its trailing "\").
HWND CreateExplorerHost(const std::u16string& folder);
// The list (a list box of the file names) of an explorer window.
HWND ExplorerList(HWND explorer);

// Builds the context menu of the file (a full handheld path), shows it with its corner at
// the screen point and runs the chosen entry; the chosen command id, 0 when the menu was
// dismissed or the file's type has no handlers.
UINT ShowFileContextMenu(HWND explorer, const std::u16string& path, int x, int y);
