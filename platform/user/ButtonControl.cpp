// The button class: push and default push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons. The default pen-down takes the focus and the capture and
// shows the button pressed while the pen stays on it; the pen-up on it clicks: an auto
// check box toggles, an auto radio button checks itself and clears the others of its
// group, and the parent gets BN_CLICKED. Space does the same from the keyboard.

#include "platform/user/ControlSupport.h"
#include "platform/user/SystemClasses.h"

namespace {

struct ButtonState {
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;   // shown pressed
    bool tracking = false; // the pen went down on it and is still down
    HFONT font = nullptr;
};

using State = ControlState<ButtonState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD Type(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }

bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsPush(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON; }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void SetPushed(HWND hwnd, ButtonState* s, bool pushed)
{
    if (s->pushed == pushed)
        return;
    s->pushed = pushed;
    Redraw(hwnd);
}

// The auto radio buttons of the group that hwnd belongs to, other than hwnd.
void ClearGroup(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    HWND first = hwnd;
    while ((GetWindowLongW(first, GWL_STYLE) & WS_GROUP) == 0) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (prev == nullptr)
            break;
        first = prev;
    }
    for (HWND c = first; c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c != first && (GetWindowLongW(c, GWL_STYLE) & WS_GROUP) != 0)
            break;
        if (c != hwnd && (GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Click(HWND hwnd)
{
    DWORD t = Type(hwnd);
    if (t == BS_AUTOCHECKBOX) {
        SendMessageW(hwnd, BM_SETCHECK, SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (t == BS_AUTO3STATE) {
        WPARAM c = static_cast<WPARAM>(SendMessageW(hwnd, BM_GETCHECK, 0, 0));
        SendMessageW(hwnd, BM_SETCHECK, (c + 1) % 3, 0);
    } else if (t == BS_AUTORADIOBUTTON) {
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        ClearGroup(hwnd);
    }
    NotifyParent(hwnd, BN_CLICKED);
}

UINT DrawFlags(DWORD style, UINT horizontalDefault)
{
    UINT f = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    switch (style & BS_CENTER) {
    case BS_LEFT: return f | DT_LEFT;
    case BS_RIGHT: return f | DT_RIGHT;
    case BS_CENTER: return f | DT_CENTER;
    default: return f | horizontalDefault;
    }
}

// Multi-line text is centred vertically by measuring it first.
void DrawLabel(HDC dc, const std::u16string& text, RECT r, UINT flags)
{
    if ((flags & DT_WORDBREAK) != 0) {
        RECT m = r;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &m, flags | DT_CALCRECT);
        int h = m.bottom - m.top;
        if (h < r.bottom - r.top)
            r.top += (r.bottom - r.top - h) / 2;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}

void PaintCheck(HWND hwnd, ButtonState* s, ControlPaint& p, bool radio)
{
    HDC dc = p.dc();
    int scale = ControlScale();
    RECT r = p.client();
    FillRect(dc, &r, p.brush());
    DWORD style = Style(hwnd);
    int size = 11 * scale;
    bool right = (style & BS_LEFTTEXT) != 0;
    int top = r.top + (r.bottom - r.top - size) / 2;
    if ((style & BS_MULTILINE) == 0 || (style & BS_VCENTER) == BS_TOP)
        top = (style & BS_VCENTER) == BS_TOP ? r.top : top;
    RECT box{right ? r.right - size : r.left, top, right ? r.right : r.left + size, top + size};
    DrawCheckBox(dc, box, s->check == BST_CHECKED, radio, s->pushed);
    if (s->check == BST_INDETERMINATE) {
        RECT in = box;
        InflateRect(&in, -3 * scale, -3 * scale);
        FillRect(dc, &in, GetSysColorBrush(COLOR_GRAYTEXT));
    }
    RECT text = r;
    if (right)
        text.right = box.left - 4 * scale;
    else
        text.left = box.right + 4 * scale;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawLabel(dc, ControlText(hwnd), text, DrawFlags(style, DT_LEFT));
    if (GetFocus() == hwnd) {
        RECT f = text;
        InflateRect(&f, scale, 0);
        DrawFocusRect(dc, &f);
    }
}

void PaintPush(HWND hwnd, ButtonState* s, ControlPaint& p)
{
    HDC dc = p.dc();
    int scale = ControlScale();
    RECT r = p.client();
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillRect(dc, &r, GetSysColorBrush(s->pushed ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    DrawFlatFrame(dc, r, COLOR_WINDOWFRAME);
    if (Type(hwnd) == BS_DEFPUSHBUTTON) {
        RECT in = r;
        InflateRect(&in, -scale, -scale);
        DrawFlatFrame(dc, in, COLOR_WINDOWFRAME);
    }
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : s->pushed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    RECT text = r;
    InflateRect(&text, -3 * scale, -2 * scale);
    DrawLabel(dc, ControlText(hwnd), text, DrawFlags(Style(hwnd), DT_CENTER));
    if (GetFocus() == hwnd) {
        RECT f = r;
        InflateRect(&f, -3 * scale, -3 * scale);
        DrawFocusRect(dc, &f);
    }
}

void PaintGroup(HWND hwnd, ControlPaint& p)
{
    HDC dc = p.dc();
    int scale = ControlScale();
    RECT r = p.client();
    std::u16string text = ControlText(hwnd);
    SIZE ext{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ext);
    RECT frame{r.left, r.top + ext.cy / 2, r.right, r.bottom};
    DrawFlatFrame(dc, frame, COLOR_BTNSHADOW);
    if (!text.empty()) {
        RECT label{r.left + 6 * scale, r.top, r.left + 6 * scale + ext.cx + 4 * scale, r.top + ext.cy};
        FillRect(dc, &label, p.brush());
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        TextOutW(dc, label.left + 2 * scale, label.top, text.c_str(), static_cast<int>(text.size()));
    }
}

void PaintOwnerDrawn(HWND hwnd, ButtonState* s)
{
    PaintByOwner(hwnd, ODT_BUTTON,
                 (s->pushed ? ODS_SELECTED : 0) | (GetFocus() == hwnd ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
}

void Paint(HWND hwnd, ButtonState* s)
{
    DWORD t = Type(hwnd);
    if (t == BS_OWNERDRAW) {
        PaintOwnerDrawn(hwnd, s);
        return;
    }
    ControlPaint p(hwnd, s->font, IsPush(t) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    if (p.dc() == nullptr)
        return;
    if (IsCheck(t))
        PaintCheck(hwnd, s, p, false);
    else if (IsRadio(t))
        PaintCheck(hwnd, s, p, true);
    else if (t == BS_GROUPBOX)
        PaintGroup(hwnd, p);
    else
        PaintPush(hwnd, s, p);
}

LRESULT DialogCode(HWND hwnd)
{
    DWORD t = Type(hwnd);
    if (t == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (t == BS_PUSHBUTTON || t == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(t))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (t == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::optional<LRESULT> r = State::AnswerLifetime(hwnd, message, wParam, lParam))
        return *r;
    ButtonState* s = State::Of(hwnd);
    if (HandleTapAndHold(hwnd, message, wParam, lParam)) {
        if (message == WM_LBUTTONUP || message == WM_TIMER) {
            s->tracking = false;
            SetPushed(hwnd, s, false);
        }
        return 0;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        Redraw(hwnd);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (message == WM_KILLFOCUS) {
            s->tracking = false;
            SetPushed(hwnd, s, false);
        }
        Redraw(hwnd);
        if ((GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY) != 0)
            NotifyParent(hwnd, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Type(hwnd) == BS_GROUPBOX)
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetCapture(hwnd);
        s->tracking = true;
        SetPushed(hwnd, s, true);
        TapAndHoldPenDown(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking) {
            RECT r;
            GetClientRect(hwnd, &r);
            SetPushed(hwnd, s, PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        bool click = s->tracking && s->pushed;
        s->tracking = false;
        SetPushed(hwnd, s, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (click)
            Click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        s->tracking = false;
        SetPushed(hwnd, s, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetPushed(hwnd, s, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->pushed) {
            SetPushed(hwnd, s, false);
            Click(hwnd);
        }
        return 0;
    case BM_CLICK:
        Click(hwnd);
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
        if (s->check != wParam && (IsCheck(Type(hwnd)) || IsRadio(Type(hwnd)))) {
            s->check = wParam;
            Redraw(hwnd);
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, s, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFu) | (wParam & 0xFF)));
        if (lParam != 0)
            Redraw(hwnd);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
