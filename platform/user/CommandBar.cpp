// The command bar (CommandBar.h says what it does): a tool bar of its own class whose
// procedure opens the menu buttons' pop-ups and passes the menus' messages to the parent.

#include "platform/user/CommandBar.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/ToolBarInternal.h"

namespace {

// The menu bar a command bar shows, kept in the extra bytes after the tool bar's state.
constexpr int kMenuSlot = kControlExtraBytes;

HMENU MenuOf(HWND bar) { return reinterpret_cast<HMENU>(GetWindowLongPtrW(bar, kMenuSlot)); }
void SetMenuOf(HWND bar, HMENU menu) { SetWindowLongPtrW(bar, kMenuSlot, reinterpret_cast<LONG_PTR>(menu)); }

int BarHeight() { return kMenuBarHeight * ControlScale(); }

void OpenMenu(HWND bar, int index)
{
    TBBUTTON b{};
    if (!SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)))
        return;
    auto menu = reinterpret_cast<HMENU>(b.dwData);
    if ((b.fsStyle & TBSTYLE_DROPDOWN) == 0 || !IsMenu(menu))
        return;
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    SendMessageW(bar, TB_PRESSBUTTON, static_cast<WPARAM>(b.idCommand), TRUE);
    // A bar in the lower half opens its menus upwards.
    bool up = r.top > GetScreenLayout().screen.bottom / 2;
    TrackPopupMenu(menu, TPM_LEFTALIGN | (up ? TPM_BOTTOMALIGN : TPM_TOPALIGN), r.left, up ? r.top : r.bottom, 0, bar,
                   nullptr);
    if (IsWindow(bar))
        SendMessageW(bar, TB_PRESSBUTTON, static_cast<WPARAM>(b.idCommand), FALSE);
}

int MenuButtonAt(HWND bar, POINT p)
{
    int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        TBBUTTON b{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (PtInRect(&r, p) && (b.fsStyle & TBSTYLE_DROPDOWN) != 0 && (b.fsState & TBSTATE_ENABLED) != 0)
            return i;
    }
    return -1;
}

} // namespace

LRESULT CommandBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int i = MenuButtonAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (i >= 0) {
            OpenMenu(hwnd, i);
            return 0;
        }
        return ToolBarProc(hwnd, message, wParam, lParam);
    }
    case kToolBarClicked:
        // The adornment closes the parent.
        if (static_cast<int>(wParam) == kCommandBarCloseId) {
            PostMessageW(GetParent(hwnd), WM_CLOSE, 0, 0);
            return 0;
        }
        return ToolBarProc(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        // The commands of the bar's menus belong to its parent.
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_INITMENUPOPUP:
    case WM_ENTERIDLE:
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_NCDESTROY: {
        HMENU menu = MenuOf(hwnd);
        SetMenuOf(hwnd, nullptr);
        if (menu != nullptr)
            DestroyMenu(menu);
        return ToolBarProc(hwnd, message, wParam, lParam);
    }
    default:
        return ToolBarProc(hwnd, message, wParam, lParam);
    }
}

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id)
{
    RECT c{};
    GetClientRect(parent, &c);
    HWND bar = CreateWindowExW(0, kCommandBarClass, u"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0, c.bottom - BarHeight(),
                               c.right, BarHeight(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               nullptr);
    if (bar != nullptr)
        SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(static_cast<WORD>(BarHeight()), static_cast<WORD>(BarHeight())));
    return bar;
}

BOOL CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPCWSTR menuName, WORD index)
{
    HMENU menu = LoadMenuW(instance, menuName);
    if (menu == nullptr)
        return FALSE;
    if (HMENU old = MenuOf(bar))
        DestroyMenu(old);
    SetMenuOf(bar, menu);
    int count = GetMenuItemCount(menu);
    int at = index == 0xFFFF ? static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0)) : index;
    for (int i = 0; i < count; ++i) {
        WCHAR text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        HMENU sub = GetSubMenu(menu, i);
        TBBUTTON b{};
        b.iBitmap = -1;
        b.idCommand = sub != nullptr ? static_cast<int>(reinterpret_cast<UINT_PTR>(sub) & 0x7FFFFFFF)
                                     : static_cast<int>(GetMenuItemID(menu, i));
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = TBSTYLE_AUTOSIZE | (sub != nullptr ? TBSTYLE_DROPDOWN : TBSTYLE_BUTTON);
        b.dwData = reinterpret_cast<DWORD_PTR>(sub);
        b.iString = reinterpret_cast<INT_PTR>(text);
        SendMessageW(bar, TB_INSERTBUTTONW, static_cast<WPARAM>(at + i), reinterpret_cast<LPARAM>(&b));
    }
    return TRUE;
}

BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD index)
{
    return CommandBar_InsertMenubarEx(bar, instance, MAKEINTRESOURCEW(menuId), index);
}

HMENU CommandBar_GetMenu(HWND bar, WORD) { return MenuOf(bar); }

BOOL CommandBar_AddAdornments(HWND bar, DWORD, DWORD)
{
    TBBUTTON b{};
    b.iBitmap = -1;
    b.idCommand = kCommandBarCloseId;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = TBSTYLE_AUTOSIZE;
    b.iString = reinterpret_cast<INT_PTR>(u"\u00D7");
    return static_cast<BOOL>(SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b)));
}

int CommandBar_Height(HWND bar)
{
    RECT r{};
    GetWindowRect(bar, &r);
    return r.bottom - r.top;
}

BOOL CommandBar_Show(HWND bar, BOOL show) { return ShowWindow(bar, show ? SW_SHOW : SW_HIDE); }
