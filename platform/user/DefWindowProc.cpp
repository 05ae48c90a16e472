// The default handling of messages: text, painting of the background and the frame,
// activation giving the focus, closing.

#include "platform/user/WindowInternal.h"
#include "platform/user/WindowScrollBars.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rects.h"
#include "platform/kernel/WideString.h"

namespace {

// A class background given as a system colour index plus one, or a brush.
HBRUSH BackgroundBrush(HWND hwnd)
{
    HBRUSH brush = nullptr;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr || !w->cls)
            return nullptr;
        brush = w->cls->background;
    }
    auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value != 0 && value <= static_cast<UINT_PTR>(COLOR_COUNT))
        return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

LRESULT EraseBackground(HWND hwnd, HDC dc)
{
    HBRUSH brush = BackgroundBrush(hwnd);
    if (brush == nullptr)
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    return 1;
}

// The frame: a one-pixel border in the window-frame colour, the edges of the extended
// styles and the window's scroll bars.
void PaintFrame(HWND hwnd)
{
    RECT window, insets;
    DWORD style = 0;
    {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return;
        insets = ClientInsets(w);
        style = w->style;
        window = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    }
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
        return;
    HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr)
        return;
    RECT inner = window;
    if ((style & (WS_BORDER | WS_DLGFRAME)) != 0) {
        FrameRect(dc, &inner, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&inner, -1, -1);
    }
    int edge = insets.left - ((style & (WS_BORDER | WS_DLGFRAME)) != 0 ? 1 : 0);
    for (int i = 0; i < edge; ++i) {
        FrameRect(dc, &inner, GetSysColorBrush(i == 0 ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW));
        InflateRect(&inner, -1, -1);
    }
    DrawWindowScrollBars(hwnd, dc, inner);
    ReleaseDC(hwnd, dc);
}

LRESULT CopyText(HWND hwnd, WPARAM count, LPARAM buffer)
{
    if (buffer == 0 || count == 0)
        return 0;
    UserLock lock(User().lock);
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr) {
        reinterpret_cast<WCHAR*>(buffer)[0] = 0;
        return 0;
    }
    return static_cast<LRESULT>(WideCopy(reinterpret_cast<WCHAR*>(buffer), count, w->text.c_str()));
}

} // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT: {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w->text = text != nullptr ? std::u16string(text, WideLength(text)) : std::u16string();
        if (IsTopLevel(w))
            NotifyTaskBarLocked();
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        return w != nullptr ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps) != nullptr)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETREDRAW: {
        // Redrawing off hides the window from painting without uncovering anything;
        // turning it on shows it again (the caller repaints).
        UserLock lock(User().lock);
        Window* w = FindWindowLocked(hwnd);
        if (w != nullptr)
            w->style = wParam != 0 ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus == nullptr || (focus != hwnd && !IsChild(hwnd, focus)))
                SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        HandleScrollBarPen(hwnd, message, wParam, lParam);
        return 0;
    case WM_NCDESTROY:
        ForgetWindowScrollBars(hwnd);
        return 0;
    case WM_CONTEXTMENU: {
        // A child passes the context menu on to its parent.
        HWND parent = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(hwnd) : nullptr;
        if (parent != nullptr)
            return SendMessageW(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    }
    case WM_SETCURSOR:
        return FALSE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORMSGBOX: {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW
                                                                                                 : COLOR_STATIC));
        return reinterpret_cast<LRESULT>(
            GetSysColorBrush(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_STATIC));
    }
    default:
        return 0;
    }
}
