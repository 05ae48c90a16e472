// The list box class (Controls.h says what it does), and the list of a combo box, which is
// a list box told with kListSetCombo which combo box it serves: it then measures and
// draws its rows through the combo box's parent as ODT_COMBOBOX items of the combo box.

#include "platform/user/ListBoxInternal.h"

#include "platform/user/ControlSupport.h"
#include "platform/user/RowScrolling.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Item {
    std::u16string text;
    ULONG_PTR data = 0;
};

struct ListBoxState {
    std::vector<Item> items;
    int selected = -1;
    int top = 0;
    int itemHeight = 0;
    HFONT font = nullptr;
    bool tracking = false;
    HWND combo = nullptr; // the combo box this list serves, if any
};

using State = ControlState<ListBoxState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool OwnerDrawn(HWND hwnd) { return (Style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool KeepsStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (Style(hwnd) & LBS_HASSTRINGS) != 0; }
int Count(const ListBoxState* s) { return static_cast<int>(s->items.size()); }

int FontHeight(const ListBoxState* s) { return FontMeasure(s->font).Height(); }

int RowHeight(const ListBoxState* s) { return std::max(1, s->itemHeight); }

int VisibleRows(HWND hwnd, const ListBoxState* s)
{
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max(1, static_cast<int>(c.bottom / RowHeight(s)));
}

// Where owner-drawn rows are measured and drawn, with the control type and id they carry.
struct Owner {
    HWND window;
    UINT type;
    UINT id;
    HWND item;
};

Owner OwnerOf(HWND hwnd, const ListBoxState* s)
{
    if (s->combo != nullptr)
        return Owner{GetParent(s->combo), ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(s->combo)), s->combo};
    return Owner{GetParent(hwnd), ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), hwnd};
}

void Notify(HWND hwnd, const ListBoxState* s, WORD code)
{
    if (s->combo != nullptr) {
        SendMessageW(s->combo, kListNotifyCombo, code, reinterpret_cast<LPARAM>(hwnd));
        return;
    }
    if ((Style(hwnd) & LBS_NOTIFY) != 0)
        NotifyParent(hwnd, code);
}

void UpdateScrollBar(HWND hwnd, const ListBoxState* s) { ShowRowsOnScrollBar(hwnd, Count(s), VisibleRows(hwnd, s), s->top); }

void SetTop(HWND hwnd, ListBoxState* s, int top)
{
    top = ClampTopRow(top, Count(s), VisibleRows(hwnd, s));
    if (top == s->top)
        return;
    s->top = top;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void EnsureVisible(HWND hwnd, ListBoxState* s, int index)
{
    if (index < 0)
        return;
    int top = TopShowingRow(index, s->top, VisibleRows(hwnd, s));
    if (top != s->top)
        SetTop(hwnd, s, top);
}

RECT RowRect(HWND hwnd, const ListBoxState* s, int index)
{
    RECT c;
    GetClientRect(hwnd, &c);
    int y = (index - s->top) * RowHeight(s);
    return RECT{0, y, c.right, y + RowHeight(s)};
}

void DrawOwnerRow(HWND hwnd, const ListBoxState* s, HDC dc, int index, UINT action)
{
    Owner o = OwnerOf(hwnd, s);
    DRAWITEMSTRUCT di{};
    di.CtlType = o.type;
    di.CtlID = o.id;
    di.itemID = static_cast<UINT>(index);
    di.itemAction = action;
    bool focused = GetFocus() == hwnd || (s->combo != nullptr && index == s->selected);
    di.itemState = (index == s->selected ? ODS_SELECTED : 0) | (focused && index == s->selected ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    di.hwndItem = o.item;
    di.hDC = dc;
    di.rcItem = RowRect(hwnd, s, index);
    di.itemData = index >= 0 && index < Count(s) ? s->items[static_cast<size_t>(index)].data : 0;
    SendMessageW(o.window, WM_DRAWITEM, o.id, reinterpret_cast<LPARAM>(&di));
}

void DrawTextRow(HWND hwnd, const ListBoxState* s, HDC dc, int index, HBRUSH background)
{
    RECT r = RowRect(hwnd, s, index);
    bool selected = index == s->selected;
    FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    const std::u16string& text = s->items[static_cast<size_t>(index)].text;
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd) ? COLOR_GRAYTEXT
                                 : selected            ? COLOR_HIGHLIGHTTEXT
                                                       : COLOR_WINDOWTEXT));
    RECT t = r;
    t.left += 2 * ControlScale();
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if ((Style(hwnd) & LBS_USETABSTOPS) != 0)
        flags |= DT_EXPANDTABS;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, flags);
}

void Paint(HWND hwnd, ListBoxState* s)
{
    ControlPaint p(hwnd, s->font, WM_CTLCOLORLISTBOX);
    HDC dc = p.dc();
    if (dc == nullptr)
        return;
    RECT c = p.client();
    int rows = VisibleRows(hwnd, s) + 1;
    int last = std::min(Count(s), s->top + rows);
    RECT rest{0, (last - s->top) * RowHeight(s), c.right, c.bottom};
    FillRect(dc, &rest, p.brush());
    for (int i = s->top; i < last; ++i) {
        if (OwnerDrawn(hwnd))
            DrawOwnerRow(hwnd, s, dc, i, ODA_DRAWENTIRE);
        else
            DrawTextRow(hwnd, s, dc, i, p.brush());
    }
}

// Changes the selection; owner-drawn rows are redrawn at once with ODA_SELECT.
void SetSelection(HWND hwnd, ListBoxState* s, int index)
{
    if (index < -1 || index >= Count(s))
        index = -1;
    int old = s->selected;
    if (old == index)
        return;
    s->selected = index;
    EnsureVisible(hwnd, s, index);
    if (!OwnerDrawn(hwnd) || !IsWindowVisible(hwnd)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    HDC dc = GetDC(hwnd);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(s->font));
    int rows = VisibleRows(hwnd, s);
    for (int i : {old, index})
        if (i >= s->top && i < s->top + rows)
            DrawOwnerRow(hwnd, s, dc, i, ODA_SELECT);
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
}

int RowAt(HWND hwnd, const ListBoxState* s, POINT p)
{
    RECT c;
    GetClientRect(hwnd, &c);
    if (p.y < 0)
        return std::max(s->top - 1, 0);
    int index = s->top + p.y / RowHeight(s);
    return std::min(index, Count(s) - 1);
}

bool PrefixMatch(const std::u16string& item, const std::u16string& prefix)
{
    if (prefix.size() > item.size())
        return false;
    return FoldName(std::u16string_view(item).substr(0, prefix.size())) == FoldName(prefix);
}

int Find(const ListBoxState* s, WPARAM start, LPCWSTR text, bool exact)
{
    if (text == nullptr || Count(s) == 0)
        return static_cast<int>(LB_ERR);
    std::u16string wanted(text);
    int n = Count(s);
    int from = static_cast<INT_PTR>(start) < 0 || static_cast<int>(start) >= n ? 0 : static_cast<int>(start) + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const std::u16string& item = s->items[static_cast<size_t>(i)].text;
        if (exact ? FoldName(item) == FoldName(wanted) : PrefixMatch(item, wanted))
            return i;
    }
    return static_cast<int>(LB_ERR);
}

std::u16string TextOf(LPARAM lParam)
{
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

int Insert(HWND hwnd, ListBoxState* s, int index, LPARAM lParam, bool sorted)
{
    Item item;
    if (KeepsStrings(hwnd))
        item.text = TextOf(lParam);
    else
        item.data = static_cast<ULONG_PTR>(lParam);
    if (sorted && KeepsStrings(hwnd)) {
        std::u16string key = FoldName(item.text);
        index = 0;
        while (index < Count(s) && FoldName(s->items[static_cast<size_t>(index)].text) <= key)
            ++index;
    } else if (index < 0 || index > Count(s)) {
        if (index != -1)
            return static_cast<int>(LB_ERR);
        index = Count(s);
    }
    s->items.insert(s->items.begin() + index, std::move(item));
    if (s->selected >= index)
        ++s->selected;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

void Measure(HWND hwnd, ListBoxState* s)
{
    s->itemHeight = FontHeight(s) + ControlScale();
    if (!OwnerDrawn(hwnd))
        return;
    Owner o = OwnerOf(hwnd, s);
    MEASUREITEMSTRUCT mi{o.type, o.id, 0, 0, static_cast<UINT>(s->itemHeight), 0};
    if (o.window != nullptr)
        SendMessageW(o.window, WM_MEASUREITEM, o.id, reinterpret_cast<LPARAM>(&mi));
    if (mi.itemHeight > 0)
        s->itemHeight = static_cast<int>(mi.itemHeight);
}

void KeyDown(HWND hwnd, ListBoxState* s, UINT key)
{
    int n = Count(s);
    if (n == 0)
        return;
    int rows = VisibleRows(hwnd, s);
    int cur = s->selected;
    int next = cur;
    switch (key) {
    case VK_UP: next = cur < 0 ? 0 : std::max(0, cur - 1); break;
    case VK_DOWN: next = cur < 0 ? 0 : std::min(n - 1, cur + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    case VK_PRIOR: next = std::max(0, (cur < 0 ? 0 : cur) - (rows - 1)); break;
    case VK_NEXT: next = std::min(n - 1, (cur < 0 ? 0 : cur) + (rows - 1)); break;
    default: return;
    }
    if (next == cur)
        return;
    SetSelection(hwnd, s, next);
    Notify(hwnd, s, LBN_SELCHANGE);
}

void PenAt(HWND hwnd, ListBoxState* s, POINT p)
{
    if (Count(s) == 0 || (Style(hwnd) & LBS_NOSEL) != 0)
        return;
    int row = RowAt(hwnd, s, p);
    RECT c;
    GetClientRect(hwnd, &c);
    if (p.y >= c.bottom)
        row = std::min(Count(s) - 1, s->top + VisibleRows(hwnd, s));
    if (row == s->selected)
        return;
    SetSelection(hwnd, s, row);
    Notify(hwnd, s, LBN_SELCHANGE);
}

LRESULT CopyItemText(const ListBoxState* s, WPARAM index, LPARAM buffer)
{
    if (static_cast<INT_PTR>(index) < 0 || static_cast<int>(index) >= Count(s) || buffer == 0)
        return LB_ERR;
    const std::u16string& t = s->items[index].text;
    std::memcpy(reinterpret_cast<WCHAR*>(buffer), t.c_str(), (t.size() + 1) * sizeof(WCHAR));
    return static_cast<LRESULT>(t.size());
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState* s = State::Of(hwnd);
    if (s == nullptr && message != WM_NCCREATE)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (PenTakenFromControl(hwnd, message, wParam, lParam, s != nullptr ? &s->tracking : nullptr))
        return 0;
    switch (message) {
    case WM_NCCREATE:
        s = State::Make(hwnd);
        s->itemHeight = FontHeight(s) + ControlScale();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CREATE:
        Measure(hwnd, s);
        UpdateScrollBar(hwnd, s);
        return 0;
    case WM_NCDESTROY:
        State::Free(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case kListGetCombo:
        return reinterpret_cast<LRESULT>(s->combo);
    case kListSetCombo:
        s->combo = reinterpret_cast<HWND>(lParam);
        Measure(hwnd, s);
        return 0;
    case WM_SIZE:
        SetTop(hwnd, s, s->top);
        UpdateScrollBar(hwnd, s);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (!OwnerDrawn(hwnd))
            s->itemHeight = FontHeight(s) + ControlScale();
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // A list that loses the focus while the pen presses on it ends the press, so that
        // the pen-up that follows elsewhere is not kept by a capture nobody releases.
        if (message == WM_KILLFOCUS) {
            if (s->tracking && GetCapture() == hwnd)
                ReleaseCapture();
            s->tracking = false;
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, s, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        if (s->combo == nullptr && GetFocus() != hwnd)
            SetFocus(hwnd);
        SetCapture(hwnd);
        s->tracking = true;
        PenAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (s->combo == nullptr)
            TapAndHoldPenDown(hwnd, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(hwnd, s, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking && (wParam & MK_LBUTTON) != 0)
            PenAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking && GetCapture() == hwnd)
            ReleaseCapture();
        s->tracking = false;
        return 0;
    case WM_CAPTURECHANGED:
        s->tracking = false;
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, s, static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
        if (std::optional<int> top = ScrolledTop(wParam, s->top, VisibleRows(hwnd, s)))
            SetTop(hwnd, s, *top);
        else if (LOWORD(wParam) == SB_TOP)
            SetTop(hwnd, s, 0);
        else if (LOWORD(wParam) == SB_BOTTOM)
            SetTop(hwnd, s, Count(s));
        return 0;
    case LB_ADDSTRING:
        return Insert(hwnd, s, -1, lParam, (Style(hwnd) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return Insert(hwnd, s, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, false);
    case LB_DELETESTRING: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i < 0 || i >= Count(s))
            return LB_ERR;
        s->items.erase(s->items.begin() + i);
        if (s->selected == i)
            s->selected = -1;
        else if (s->selected > i)
            --s->selected;
        SetTop(hwnd, s, s->top);
        UpdateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return Count(s);
    }
    case LB_RESETCONTENT:
        s->items.clear();
        s->selected = -1;
        s->top = 0;
        UpdateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_SETCURSEL: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        SetSelection(hwnd, s, i);
        return i >= 0 && i < Count(s) ? i : LB_ERR;
    }
    case LB_GETCURSEL:
        return s->selected;
    case LB_GETSEL:
        return static_cast<int>(wParam) == s->selected && s->selected >= 0 ? 1 : 0;
    case LB_GETTEXT:
        if (!KeepsStrings(hwnd)) {
            if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= Count(s) || lParam == 0)
                return LB_ERR;
            *reinterpret_cast<ULONG_PTR*>(lParam) = s->items[wParam].data;
            return sizeof(ULONG_PTR);
        }
        return CopyItemText(s, wParam, lParam);
    case LB_GETTEXTLEN:
        if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= Count(s))
            return LB_ERR;
        return static_cast<LRESULT>(s->items[wParam].text.size());
    case LB_GETCOUNT:
        return Count(s);
    case LB_FINDSTRING:
        return Find(s, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT:
        return Find(s, wParam, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING: {
        int i = Find(s, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
        if (i >= 0)
            SetSelection(hwnd, s, i);
        return i;
    }
    case LB_GETTOPINDEX:
        return s->top;
    case LB_SETTOPINDEX:
        if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= std::max(Count(s), 1))
            return LB_ERR;
        SetTop(hwnd, s, static_cast<int>(wParam));
        return 0;
    case LB_GETITEMRECT:
        if (lParam == 0 || static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= std::max(Count(s), 1))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = RowRect(hwnd, s, static_cast<int>(wParam));
        return 1;
    case LB_GETITEMDATA:
        if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= Count(s))
            return LB_ERR;
        return static_cast<LRESULT>(s->items[wParam].data);
    case LB_SETITEMDATA:
        if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= Count(s))
            return LB_ERR;
        s->items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return 1;
    case LB_SETITEMHEIGHT: {
        int h = static_cast<int>(LOWORD(lParam));
        if (h <= 0 || h > 255)
            return LB_ERR;
        s->itemHeight = h;
        SetTop(hwnd, s, s->top);
        UpdateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case LB_GETITEMHEIGHT:
        return s->itemHeight;
    case LB_ITEMFROMPOINT: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT c;
        GetClientRect(hwnd, &c);
        int row = s->top + std::max(0, static_cast<int>(p.y)) / RowHeight(s);
        bool outside = !PtInRect(&c, p) || row >= Count(s);
        row = std::clamp(row, 0, std::max(0, Count(s) - 1));
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(row), outside ? 1 : 0));
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
