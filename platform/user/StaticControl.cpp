// The static class: text (left, centred or right, wrapped unless SS_LEFTNOWORDWRAP),
// pictures (SS_BITMAP, STM_SETIMAGE), filled and framed rectangles and owner-drawn
// statics. With SS_NOTIFY a tap reports STN_CLICKED (a double tap STN_DBLCLK) and the
// default pen-down watches for a long press.

#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

namespace {

struct StaticState {
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
};

using State = ControlState<StaticState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

void PaintBitmap(HWND hwnd, StaticState* s, ControlPaint& p)
{
    HDC dc = p.dc();
    FillRect(dc, &p.client(), p.brush());
    BITMAP bm{};
    if (s->bitmap == nullptr || GetObjectW(s->bitmap, sizeof bm, &bm) == 0)
        return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s->bitmap);
    int x = 0, y = 0;
    if ((Style(hwnd) & SS_CENTERIMAGE) != 0) {
        x = (p.client().right - bm.bmWidth) / 2;
        y = (p.client().bottom - bm.bmHeight) / 2;
    }
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void PaintText(HWND hwnd, ControlPaint& p)
{
    HDC dc = p.dc();
    RECT r = p.client();
    FillRect(dc, &r, p.brush());
    DWORD style = Style(hwnd);
    DWORD type = style & SS_TYPEMASK;
    UINT flags = type == SS_CENTER ? DT_CENTER | DT_WORDBREAK
                 : type == SS_RIGHT ? DT_RIGHT | DT_WORDBREAK
                 : type == SS_LEFTNOWORDWRAP ? DT_LEFT | DT_SINGLELINE
                                             : DT_LEFT | DT_WORDBREAK;
    if ((style & SS_NOPREFIX) != 0)
        flags |= DT_NOPREFIX;
    if ((style & SS_CENTERIMAGE) != 0)
        flags = (flags & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_RIGHT) != 0)
        flags = (flags & ~DT_CENTER) | DT_RIGHT;
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::u16string text = ControlText(hwnd);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void PaintRect(HWND hwnd, ControlPaint& p)
{
    DWORD type = Style(hwnd) & SS_TYPEMASK;
    int colour = type == SS_BLACKRECT || type == SS_BLACKFRAME ? COLOR_WINDOWFRAME
                 : type == SS_GRAYRECT                         ? COLOR_BTNSHADOW
                                                               : COLOR_WINDOW;
    if (type == SS_BLACKFRAME) {
        FillRect(p.dc(), &p.client(), p.brush());
        DrawFlatFrame(p.dc(), p.client(), colour);
    } else {
        FillRect(p.dc(), &p.client(), GetSysColorBrush(colour));
    }
}

void Paint(HWND hwnd, StaticState* s)
{
    DWORD type = Style(hwnd) & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
        PaintByOwner(hwnd, ODT_STATIC, 0);
        return;
    }
    ControlPaint p(hwnd, s->font, WM_CTLCOLORSTATIC);
    if (p.dc() == nullptr)
        return;
    if (type == SS_BITMAP)
        PaintBitmap(hwnd, s, p);
    else if (type >= SS_BLACKRECT && type <= SS_BLACKFRAME)
        PaintRect(hwnd, p);
    else
        PaintText(hwnd, p);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    StaticState* s = State::Of(hwnd);
    bool notify = (Style(hwnd) & SS_NOTIFY) != 0;
    if (notify && HandleTapAndHold(hwnd, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return message == WM_SETTEXT ? r : 0;
    }
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        HBITMAP old = s->bitmap;
        s->bitmap = reinterpret_cast<HBITMAP>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
        if (notify)
            TapAndHoldPenDown(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (notify)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notify)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
