// The combo box class (Controls.h says what it does). Its list is a pop-up list box of
// class ComboLBox that holds the items; every kind is drawn as a drop-down list (the
// handheld's programs use no other). A template's height is the height of the open list; the box itself takes the
// height of its selection field.

#include "platform/user/ControlSupport.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>

namespace {

struct ComboState {
    HWND list = nullptr;
    int fieldHeight = 0;
    int droppedHeight = 0;
    bool dropped = false;
    int selectionWhenOpened = -1;
    HFONT font = nullptr;
    bool ownFieldHeight = false; // CB_SETITEMHEIGHT(-1) fixed the field's height
};

using State = ControlState<ComboState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool OwnerDrawn(HWND hwnd) { return (Style(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

LRESULT List(ComboState* s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return s->list != nullptr ? SendMessageW(s->list, message, wParam, lParam) : CB_ERR;
}

int Selected(ComboState* s) { return static_cast<int>(List(s, LB_GETCURSEL)); }

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

int MeasuredFieldHeight(HWND hwnd, ComboState* s)
{
    int line = FontMeasure(s->font).Height();
    int h = line + 4 * ControlScale();
    if (OwnerDrawn(hwnd)) {
        MEASUREITEMSTRUCT mi{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(-1), 0,
                             static_cast<UINT>(line), 0};
        SendMessageW(GetParent(hwnd), WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
        h = static_cast<int>(mi.itemHeight) + 4 * ControlScale();
    }
    return h;
}

std::u16string ItemText(ComboState* s, int index)
{
    LRESULT n = List(s, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0)
        return {};
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    List(s, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void Open(HWND hwnd, ComboState* s)
{
    if (s->dropped || s->list == nullptr)
        return;
    NotifyParent(hwnd, CBN_DROPDOWN);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    RECT box;
    GetWindowRect(hwnd, &box);
    int rowHeight = static_cast<int>(List(s, LB_GETITEMHEIGHT));
    int count = std::max(1, static_cast<int>(List(s, LB_GETCOUNT)));
    int frame = 2;
    int wanted = std::max(rowHeight, s->droppedHeight - s->fieldHeight);
    int height = std::min(wanted, count * rowHeight) + frame;
    RECT screen = GetScreenLayout().screen;
    int top = box.bottom;
    if (top + height > screen.bottom && box.top - height >= 0)
        top = box.top - height;
    height = std::min(height, static_cast<int>(screen.bottom - top));
    // The list's scroll bar shows only when its rows do not all fit.
    ShowScrollBar(s->list, SB_VERT, count * rowHeight + frame > height);
    SetWindowPos(s->list, HWND_TOPMOST, box.left, top, box.right - box.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s->selectionWhenOpened = Selected(s);
    s->dropped = true;
    SetCapture(s->list);
    Redraw(hwnd);
}

// Closes the list: ok picks the list's selection, otherwise the one before is kept.
void Close(HWND hwnd, ComboState* s, bool ok)
{
    if (!s->dropped)
        return;
    s->dropped = false;
    if (GetCapture() == s->list)
        ReleaseCapture();
    ShowWindow(s->list, SW_HIDE);
    int now = Selected(s);
    if (!ok && now != s->selectionWhenOpened)
        List(s, LB_SETCURSEL, static_cast<WPARAM>(s->selectionWhenOpened));
    if (ok) {
        if (now != s->selectionWhenOpened)
            NotifyParent(hwnd, CBN_SELCHANGE);
        NotifyParent(hwnd, CBN_SELENDOK);
    } else {
        NotifyParent(hwnd, CBN_SELENDCANCEL);
    }
    NotifyParent(hwnd, CBN_CLOSEUP);
    Redraw(hwnd);
}

RECT FieldRect(HWND hwnd)
{
    RECT c;
    GetClientRect(hwnd, &c);
    c.right = std::max(c.left, c.right - ButtonWidth());
    return c;
}

void PaintButton(HDC dc, const RECT& client, bool pressed)
{
    RECT b{client.right - ButtonWidth(), client.top, client.right, client.bottom};
    FillRect(dc, &b, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    DrawFlatFrame(dc, b, COLOR_WINDOWFRAME);
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    int size = std::max(2, ButtonWidth() / 4);
    for (int i = 0; i < size; ++i) {
        RECT row{cx - (size - 1 - i), cy - size / 2 + i, cx + (size - i), cy - size / 2 + i + 1};
        FillRect(dc, &row, GetSysColorBrush(COLOR_BTNTEXT));
    }
}

void Paint(HWND hwnd, ComboState* s)
{
    ControlPaint p(hwnd, s->font, WM_CTLCOLOREDIT);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    RECT c = p.client();
    FillRect(dc, &c, p.brush());
    DrawFlatFrame(dc, c, COLOR_WINDOWFRAME);
    PaintButton(dc, c, s->dropped);
    RECT field = FieldRect(hwnd);
    int scale = ControlScale();
    InflateRect(&field, -2 * scale, -2 * scale);
    int i = Selected(s);
    bool focused = GetFocus() == hwnd && !s->dropped;
    if (OwnerDrawn(hwnd)) {
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        di.itemID = static_cast<UINT>(i);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                       (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        di.hwndItem = hwnd;
        di.hDC = dc;
        di.rcItem = field;
        di.itemData = i >= 0 ? static_cast<ULONG_PTR>(List(s, LB_GETITEMDATA, static_cast<WPARAM>(i))) : 0;
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    if (focused)
        FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd) ? COLOR_GRAYTEXT
                                 : focused            ? COLOR_HIGHLIGHTTEXT
                                                      : COLOR_WINDOWTEXT));
    std::u16string text = i >= 0 ? ItemText(s, i) : std::u16string();
    RECT t = field;
    t.left += scale;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void MakeParts(HWND hwnd, ComboState* s, const CREATESTRUCTW* cs)
{
    DWORD style = Style(hwnd);
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    if ((style & CBS_SORT) != 0)
        listStyle |= LBS_SORT;
    if ((style & CBS_OWNERDRAWFIXED) != 0)
        listStyle |= LBS_OWNERDRAWFIXED;
    if ((style & CBS_OWNERDRAWVARIABLE) != 0)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if ((style & CBS_HASSTRINGS) != 0)
        listStyle |= LBS_HASSTRINGS;
    s->list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kComboListClass, u"", listStyle, 0, 0, 0, 0, hwnd,
                              nullptr, cs->hInstance, nullptr);
    if (s->list != nullptr)
        SendMessageW(s->list, kListSetCombo, 0, reinterpret_cast<LPARAM>(hwnd));
    s->droppedHeight = cs->cy;
    s->fieldHeight = MeasuredFieldHeight(hwnd, s);
}

void SetFieldHeight(HWND hwnd, ComboState* s, int height)
{
    s->fieldHeight = height;
    RECT r;
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeyDown(HWND hwnd, ComboState* s, UINT key)
{
    if (s->dropped) {
        if (key == VK_RETURN)
            Close(hwnd, s, true);
        else if (key == VK_ESCAPE)
            Close(hwnd, s, false);
        else
            SendMessageW(s->list, WM_KEYDOWN, key, 0);
        return;
    }
    int n = static_cast<int>(List(s, LB_GETCOUNT));
    int cur = Selected(s), next = cur;
    switch (key) {
    case VK_UP: next = std::max(0, cur - 1); break;
    case VK_DOWN: next = std::min(n - 1, cur + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    default: return;
    }
    if (n == 0 || next == cur)
        return;
    List(s, LB_SETCURSEL, static_cast<WPARAM>(next));
    Redraw(hwnd);
    NotifyParent(hwnd, CBN_SELCHANGE);
    NotifyParent(hwnd, CBN_SELENDOK);
}

// The CB_ messages that are LB_ messages of the list.
UINT ListMessageOf(UINT message)
{
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    default: return 0;
    }
}

} // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboState* s = State::Of(hwnd);
    if (s == nullptr && message != WM_NCCREATE)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (HandleTapAndHold(hwnd, message, wParam, lParam))
        return 0;
    if (UINT lb = ListMessageOf(message)) {
        LRESULT r = List(s, lb, wParam, lParam);
        if (message == CB_DELETESTRING || message == CB_INSERTSTRING || message == CB_ADDSTRING)
            Redraw(hwnd);
        return r;
    }
    switch (message) {
    case WM_NCCREATE: {
        State::Make(hwnd);
        // The scroll bars a template gives a combo box are its list's.
        DWORD style = Style(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_CREATE:
        MakeParts(hwnd, s, reinterpret_cast<const CREATESTRUCTW*>(lParam));
        SetFieldHeight(hwnd, s, s->fieldHeight);
        return 0;
    case WM_DESTROY:
        if (s->list != nullptr)
            DestroyWindow(s->list);
        s->list = nullptr;
        return 0;
    case WM_NCDESTROY:
        State::Free(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // A height asked for beyond the field's is the height of the open list.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp != nullptr && (wp->flags & SWP_NOSIZE) == 0 && s->fieldHeight > 0 && wp->cy != s->fieldHeight) {
            if (wp->cy > s->fieldHeight)
                s->droppedHeight = wp->cy;
            wp->cy = s->fieldHeight;
        }
        return 0;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (s->dropped)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        List(s, WM_SETFONT, wParam, 0);
        if (!s->ownFieldHeight)
            SetFieldHeight(hwnd, s, MeasuredFieldHeight(hwnd, s));
        Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        LRESULT i = List(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (i < 0)
            return CB_ERR;
        List(s, LB_SETCURSEL, static_cast<WPARAM>(i));
        Redraw(hwnd);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        int i = Selected(s);
        std::u16string text = i >= 0 ? ItemText(s, i) : std::u16string();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        if (wParam == 0 || lParam == 0)
            return 0;
        size_t n = std::min<size_t>(wParam - 1, text.size());
        auto* out = reinterpret_cast<WCHAR*>(lParam);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
        out[n] = 0;
        return static_cast<LRESULT>(n);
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
        Redraw(hwnd);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS: {
        auto next = reinterpret_cast<HWND>(wParam);
        if (next != s->list)
            Close(hwnd, s, false);
        Redraw(hwnd);
        NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (s->dropped) {
            Close(hwnd, s, false);
        } else {
            if (GetFocus() != hwnd)
                SetFocus(hwnd);
            TapAndHoldPenDown(hwnd, lParam);
            Open(hwnd, s);
        }
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, s, static_cast<UINT>(wParam));
        return 0;
    case kListNotifyCombo:
        if (wParam == CBN_SELENDOK)
            Close(hwnd, s, true);
        else if (wParam == CBN_SELENDCANCEL)
            Close(hwnd, s, false);
        return 0;
    case CB_RESETCONTENT:
        List(s, LB_RESETCONTENT);
        Redraw(hwnd);
        return 0;
    case CB_SETCURSEL: {
        LRESULT r = List(s, LB_SETCURSEL, wParam);
        Redraw(hwnd);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = List(s, LB_SELECTSTRING, wParam, lParam);
        if (r >= 0) {
                Redraw(hwnd);
        }
        return r;
    }
    case CB_SETITEMHEIGHT: {
        int h = static_cast<int>(LOWORD(lParam));
        if (h <= 0)
            return CB_ERR;
        if (static_cast<INT_PTR>(wParam) == -1) {
            s->ownFieldHeight = true;
            SetFieldHeight(hwnd, s, h + 4 * ControlScale());
            return 0;
        }
        return List(s, LB_SETITEMHEIGHT, 0, lParam);
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<INT_PTR>(wParam) == -1)
            return s->fieldHeight - 4 * ControlScale();
        return List(s, LB_GETITEMHEIGHT);
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            Open(hwnd, s);
        else
            Close(hwnd, s, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        if (lParam == 0)
            return CB_ERR;
        RECT r;
        GetWindowRect(hwnd, &r);
        r.bottom = r.top + std::max(s->droppedHeight, s->fieldHeight);
        *reinterpret_cast<RECT*>(lParam) = r;
        return TRUE;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The list of a combo box: a list box whose presses open, track and close the list.
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT c;
    GetClientRect(hwnd, &c);
    bool inside = PtInRect(&c, p) != FALSE;
    auto combo = reinterpret_cast<HWND>(ListBoxProc(hwnd, kListGetCombo, 0, 0));
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!inside) {
            // A press outside the open list closes it; a press on the combo box's own
            // field only closes it too, as a second tap there does.
            SendMessageW(combo, kListNotifyCombo, CBN_SELENDCANCEL, reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        ListBoxProc(hwnd, WM_LBUTTONDOWN, wParam, lParam);
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (inside && GetCapture() == hwnd && SendMessageW(hwnd, LB_GETCURSEL, 0, 0) >= 0) {
            SendMessageW(combo, kListNotifyCombo, CBN_SELENDOK, reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        // The pen-up of the press that opened the list (on the combo box, outside the list)
        // keeps it open and captured.
        SetCapture(hwnd);
        return 0;
    case WM_CREATE:
        return 0; // measured once the combo box names itself (kListSetCombo)
    case WM_MOUSEACTIVATE:
        return 3; // no activation
    default:
        return ListBoxProc(hwnd, message, wParam, lParam);
    }
}
