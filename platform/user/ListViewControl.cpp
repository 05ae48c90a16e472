// The list view in report mode (CommonControls.h says what it does): a header of
// columns, rows of texts, selection and focus states, check boxes as state images 1 and 2,
// hit tests, and a vertical scroll bar of the window's own when the rows do not fit.

#include "platform/user/CommonControls.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/RowScrolling.h"
#include "platform/user/SystemClasses.h"

#include <algorithm>
#include <vector>

namespace {

struct Column {
    std::u16string text;
    int width = 60;
    int fmt = LVCFMT_LEFT;
};

struct Row {
    std::vector<std::u16string> texts; // by column
    UINT state = 0;
    LPARAM param = 0;
    int image = 0;
};

struct ListViewState {
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD exStyle = 0;
    int selectionMark = -1;
    int top = 0;
    HFONT font = nullptr;
    HIMAGELIST images[3] = {};
    COLORREF background = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
};

using State = ControlState<ListViewState>;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
int Count(const ListViewState* s) { return static_cast<int>(s->rows.size()); }
bool Valid(const ListViewState* s, int i) { return i >= 0 && i < Count(s); }
bool CheckBoxes(const ListViewState* s) { return (s->exStyle & LVS_EX_CHECKBOXES) != 0; }

int FontHeight(const ListViewState* s) { return FontMeasure(s->font).Height(); }

int BoxSize() { return 11 * ControlScale(); }
int RowHeight(const ListViewState* s) { return std::max(FontHeight(s), BoxSize()) + 4 * ControlScale(); }
int HeaderHeight(HWND hwnd, const ListViewState* s)
{
    return (Style(hwnd) & LVS_NOCOLUMNHEADER) != 0 ? 0 : FontHeight(s) + 6 * ControlScale();
}

int VisibleRows(HWND hwnd, const ListViewState* s)
{
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max(1, static_cast<int>((c.bottom - HeaderHeight(hwnd, s)) / RowHeight(s)));
}

int ColumnLeft(const ListViewState* s, int column)
{
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(s->columns.size()); ++i)
        x += s->columns[static_cast<size_t>(i)].width;
    return x;
}

int TotalWidth(const ListViewState* s) { return ColumnLeft(s, static_cast<int>(s->columns.size())); }

RECT RowBounds(HWND hwnd, const ListViewState* s, int i)
{
    int y = HeaderHeight(hwnd, s) + (i - s->top) * RowHeight(s);
    return RECT{0, y, std::max(TotalWidth(s), 1), y + RowHeight(s)};
}

RECT StateIconRect(HWND hwnd, const ListViewState* s, int i)
{
    RECT r = RowBounds(hwnd, s, i);
    int size = BoxSize();
    int left = 2 * ControlScale();
    int top = r.top + (r.bottom - r.top - size) / 2;
    return RECT{left, top, left + size, top + size};
}

RECT LabelRect(HWND hwnd, const ListViewState* s, int i)
{
    RECT r = RowBounds(hwnd, s, i);
    r.left = CheckBoxes(s) ? StateIconRect(hwnd, s, i).right + 2 * ControlScale() : 0;
    r.right = s->columns.empty() ? r.right : s->columns[0].width;
    return r;
}

void UpdateScrollBar(HWND hwnd, const ListViewState* s) { ShowRowsOnScrollBar(hwnd, Count(s), VisibleRows(hwnd, s), s->top); }

void SetTop(HWND hwnd, ListViewState* s, int top)
{
    top = ClampTopRow(top, Count(s), VisibleRows(hwnd, s));
    if (top != s->top) {
        s->top = top;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    UpdateScrollBar(hwnd, s);
}

void EnsureVisible(HWND hwnd, ListViewState* s, int i)
{
    if (!Valid(s, i))
        return;
    int top = TopShowingRow(i, s->top, VisibleRows(hwnd, s));
    if (top != s->top)
        SetTop(hwnd, s, top);
}

LRESULT Notify(HWND hwnd, NMLISTVIEW& nm) { return NotifyParentOf(hwnd, nm.hdr); }

// Changes row i's state bits under mask with LVN_ITEMCHANGING first (TRUE refuses) and
// LVN_ITEMCHANGED after; false when refused or unchanged.
bool ChangeState(HWND hwnd, ListViewState* s, int i, UINT state, UINT mask)
{
    if (!Valid(s, i))
        return false;
    UINT old = s->rows[static_cast<size_t>(i)].state;
    UINT next = (old & ~mask) | (state & mask);
    if (next == old)
        return false;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uNewState = next;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s->rows[static_cast<size_t>(i)].param;
    nm.hdr.code = LVN_ITEMCHANGING;
    if (Notify(hwnd, nm) != 0)
        return false;
    if (!Valid(s, i))
        return false;
    s->rows[static_cast<size_t>(i)].state = next;
    if ((next & LVIS_FOCUSED) != 0 && (old & LVIS_FOCUSED) == 0)
        for (int k = 0; k < Count(s); ++k)
            if (k != i && (s->rows[static_cast<size_t>(k)].state & LVIS_FOCUSED) != 0)
                ChangeState(hwnd, s, k, 0, LVIS_FOCUSED);
    InvalidateRect(hwnd, nullptr, TRUE);
    nm.hdr.code = LVN_ITEMCHANGED;
    Notify(hwnd, nm);
    return true;
}

void SelectOnly(HWND hwnd, ListViewState* s, int i)
{
    for (int k = 0; k < Count(s); ++k)
        if (k != i)
            ChangeState(hwnd, s, k, 0, LVIS_SELECTED);
    if (Valid(s, i)) {
        ChangeState(hwnd, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        s->selectionMark = i;
        EnsureVisible(hwnd, s, i);
    }
}

UINT CheckIndex(const Row& r) { return (r.state & LVIS_STATEIMAGEMASK) >> 12; }

void ToggleCheck(HWND hwnd, ListViewState* s, int i)
{
    UINT next = CheckIndex(s->rows[static_cast<size_t>(i)]) == 2 ? 1 : 2;
    ChangeState(hwnd, s, i, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

void HitTest(HWND hwnd, const ListViewState* s, LVHITTESTINFO& info)
{
    info.flags = LVHT_NOWHERE;
    info.iItem = -1;
    info.iSubItem = 0;
    POINT p = info.pt;
    int header = HeaderHeight(hwnd, s);
    if (p.y < header || p.x < 0)
        return;
    int row = s->top + (p.y - header) / RowHeight(s);
    if (!Valid(s, row) || p.x >= TotalWidth(s))
        return;
    info.iItem = row;
    for (int c = 0; c < static_cast<int>(s->columns.size()); ++c)
        if (p.x >= ColumnLeft(s, c))
            info.iSubItem = c;
    RECT box = StateIconRect(hwnd, s, row);
    if (CheckBoxes(s) && p.x >= box.left - ControlScale() && p.x < box.right + ControlScale())
        info.flags = LVHT_ONITEMSTATEICON;
    else
        info.flags = LVHT_ONITEMLABEL;
}

void PaintHeader(HWND hwnd, ListViewState* s, HDC dc, const RECT& client)
{
    int h = HeaderHeight(hwnd, s);
    if (h == 0)
        return;
    RECT band{0, 0, client.right, h};
    FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
    RECT line{0, h - ControlScale(), client.right, h};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int c = 0; c < static_cast<int>(s->columns.size()); ++c) {
        const Column& col = s->columns[static_cast<size_t>(c)];
        RECT r{ColumnLeft(s, c) + 3 * ControlScale(), 0, ColumnLeft(s, c) + col.width - 2 * ControlScale(), h};
        DrawTextW(dc, col.text.c_str(), static_cast<int>(col.text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        RECT edge{ColumnLeft(s, c) + col.width - ControlScale(), 2 * ControlScale(), ColumnLeft(s, c) + col.width,
                  h - 2 * ControlScale()};
        FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

void PaintRow(HWND hwnd, ListViewState* s, HDC dc, int i, bool showSelection)
{
    const Row& row = s->rows[static_cast<size_t>(i)];
    bool selected = showSelection && (row.state & LVIS_SELECTED) != 0;
    bool fullRow = (s->exStyle & LVS_EX_FULLROWSELECT) != 0;
    RECT bounds = RowBounds(hwnd, s, i);
    RECT label = LabelRect(hwnd, s, i);
    if (selected) {
        RECT hl = fullRow ? RECT{label.left, bounds.top, bounds.right, bounds.bottom} : label;
        FillRect(dc, &hl, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    if (CheckBoxes(s)) {
        RECT box = StateIconRect(hwnd, s, i);
        DrawCheckBox(dc, box, CheckIndex(row) == 2, false, false);
    }
    for (int c = 0; c < static_cast<int>(s->columns.size()) && c < static_cast<int>(row.texts.size()); ++c) {
        const Column& col = s->columns[static_cast<size_t>(c)];
        RECT r{c == 0 ? label.left : ColumnLeft(s, c), bounds.top, ColumnLeft(s, c) + col.width, bounds.bottom};
        r.left += 2 * ControlScale();
        r.right -= 2 * ControlScale();
        bool inverse = selected && (c == 0 || fullRow);
        SetTextColor(dc, inverse ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s->text);
        UINT align = col.fmt == LVCFMT_RIGHT ? DT_RIGHT : col.fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        const std::u16string& t = row.texts[static_cast<size_t>(c)];
        DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &r,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((s->exStyle & LVS_EX_GRIDLINES) != 0) {
        RECT line{0, bounds.bottom - 1, bounds.right, bounds.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void Paint(HWND hwnd, ListViewState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        RECT c;
        GetClientRect(hwnd, &c);
        HBRUSH back = CreateSolidBrush(s->background);
        FillRect(dc, &c, back);
        DeleteObject(back);
        HGDIOBJ old = SelectObject(dc, ControlFont(s->font));
        SetBkMode(dc, TRANSPARENT);
        PaintHeader(hwnd, s, dc, c);
        bool showSelection = GetFocus() == hwnd || (Style(hwnd) & LVS_SHOWSELALWAYS) != 0;
        int rows = VisibleRows(hwnd, s) + 1;
        IntersectClipRect(dc, 0, HeaderHeight(hwnd, s), c.right, c.bottom);
        for (int i = s->top; i < Count(s) && i < s->top + rows; ++i)
            PaintRow(hwnd, s, dc, i, showSelection);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

void PenDown(HWND hwnd, ListViewState* s, LPARAM lParam)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    LVHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, -1, 0};
    HitTest(hwnd, s, hit);
    if (hit.iItem < 0) {
        if (hit.pt.y >= HeaderHeight(hwnd, s))
            SelectOnly(hwnd, s, -1);
    } else {
        SelectOnly(hwnd, s, hit.iItem);
        if (hit.flags == LVHT_ONITEMSTATEICON)
            ToggleCheck(hwnd, s, hit.iItem);
    }
    NotifyParentCode(hwnd, NM_CLICK);
    if (IsWindow(hwnd))
        TapAndHoldPenDown(hwnd, lParam);
}

void KeyDown(HWND hwnd, ListViewState* s, UINT key)
{
    int focus = -1;
    for (int i = 0; i < Count(s); ++i)
        if ((s->rows[static_cast<size_t>(i)].state & LVIS_FOCUSED) != 0)
            focus = i;
    int next = focus;
    switch (key) {
    case VK_UP: next = std::max(0, focus - 1); break;
    case VK_DOWN: next = std::min(Count(s) - 1, focus + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = Count(s) - 1; break;
    case VK_SPACE:
        if (CheckBoxes(s) && Valid(s, focus))
            ToggleCheck(hwnd, s, focus);
        return;
    default: return;
    }
    if (Valid(s, next) && next != focus)
        SelectOnly(hwnd, s, next);
}

std::u16string TextOf(LPCWSTR p) { return p != nullptr ? std::u16string(p) : std::u16string(); }

void SetText(ListViewState* s, int i, int column, LPCWSTR text)
{
    Row& r = s->rows[static_cast<size_t>(i)];
    if (column < 0)
        return;
    if (r.texts.size() <= static_cast<size_t>(column))
        r.texts.resize(static_cast<size_t>(column) + 1);
    r.texts[static_cast<size_t>(column)] = TextOf(text);
}

int CopyText(const ListViewState* s, int i, int column, LVITEMW* item)
{
    if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0)
        return 0;
    const Row& r = s->rows[static_cast<size_t>(i)];
    std::u16string t = column >= 0 && static_cast<size_t>(column) < r.texts.size() ? r.texts[static_cast<size_t>(column)]
                                                                                   : std::u16string();
    int n = std::min(static_cast<int>(t.size()), item->cchTextMax - 1);
    std::copy(t.begin(), t.begin() + n, item->pszText);
    item->pszText[n] = 0;
    return n;
}

int Insert(HWND hwnd, ListViewState* s, const LVITEMW* item)
{
    if (item == nullptr)
        return -1;
    int at = std::clamp(item->iItem, 0, Count(s));
    Row r;
    r.texts.resize(std::max<size_t>(s->columns.size(), 1));
    if ((item->mask & LVIF_TEXT) != 0)
        r.texts[0] = TextOf(item->pszText);
    if ((item->mask & LVIF_PARAM) != 0)
        r.param = item->lParam;
    if ((item->mask & LVIF_IMAGE) != 0)
        r.image = item->iImage;
    if ((item->mask & LVIF_STATE) != 0)
        r.state = item->state & item->stateMask;
    if (CheckBoxes(s) && (r.state & LVIS_STATEIMAGEMASK) == 0)
        r.state |= INDEXTOSTATEIMAGEMASK(1);
    s->rows.insert(s->rows.begin() + at, std::move(r));
    if (s->selectionMark >= at)
        ++s->selectionMark;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return at;
}

void Delete(HWND hwnd, ListViewState* s, int i)
{
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_DELETEITEM;
    nm.iItem = i;
    nm.lParam = s->rows[static_cast<size_t>(i)].param;
    Notify(hwnd, nm);
    s->rows.erase(s->rows.begin() + i);
    if (s->selectionMark == i)
        s->selectionMark = -1;
    else if (s->selectionMark > i)
        --s->selectionMark;
    SetTop(hwnd, s, s->top);
    InvalidateRect(hwnd, nullptr, TRUE);
}

int TextWidth(const ListViewState* s, const std::u16string& t) { return FontMeasure(s->font).Width(t); }

void SetColumnWidth(HWND hwnd, ListViewState* s, int column, int cx)
{
    if (column < 0 || static_cast<size_t>(column) >= s->columns.size())
        return;
    int pad = 8 * ControlScale();
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        int w = cx == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(s, s->columns[static_cast<size_t>(column)].text) + pad : 0;
        for (const Row& r : s->rows)
            if (static_cast<size_t>(column) < r.texts.size())
                w = std::max(w, TextWidth(s, r.texts[static_cast<size_t>(column)]) + pad +
                                    (column == 0 && CheckBoxes(s) ? BoxSize() + 4 * ControlScale() : 0));
        // The last column sized to its header takes the rest of the width.
        if (cx == LVSCW_AUTOSIZE_USEHEADER && static_cast<size_t>(column) + 1 == s->columns.size()) {
            RECT c;
            GetClientRect(hwnd, &c);
            w = std::max(w, static_cast<int>(c.right) - ColumnLeft(s, column));
        }
        cx = w;
    }
    s->columns[static_cast<size_t>(column)].width = std::max(0, cx);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT ItemRect(HWND hwnd, const ListViewState* s, int i, RECT* r)
{
    if (!Valid(s, i) || r == nullptr)
        return FALSE;
    switch (r->left) {
    case LVIR_ICON:
        *r = CheckBoxes(s) ? StateIconRect(hwnd, s, i) : RowBounds(hwnd, s, i);
        if (!CheckBoxes(s))
            r->right = r->left;
        break;
    case LVIR_LABEL:
        *r = LabelRect(hwnd, s, i);
        break;
    default:
        *r = RowBounds(hwnd, s, i);
        break;
    }
    return TRUE;
}

} // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListViewState* s = State::Of(hwnd);
    if (s == nullptr && message != WM_NCCREATE)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (PenTakenFromControl(hwnd, message, wParam, lParam, nullptr))
        return 0;
    auto i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_NCCREATE:
        State::Make(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        State::Free(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
        SetTop(hwnd, s, s->top);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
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
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        PenDown(hwnd, s, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        NotifyParentCode(hwnd, NM_DBLCLK);
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, s, static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
        if (std::optional<int> top = ScrolledTop(wParam, s->top, VisibleRows(hwnd, s)))
            SetTop(hwnd, s, *top);
        return 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = s->exStyle;
        DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        s->exStyle = (s->exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (CheckBoxes(s))
            for (Row& r : s->rows)
                if ((r.state & LVIS_STATEIMAGEMASK) == 0)
                    r.state |= INDEXTOSTATEIMAGEMASK(1);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return s->exStyle;
    case LVM_INSERTCOLUMNW: {
        auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (col == nullptr)
            return -1;
        Column c;
        if ((col->mask & LVCF_TEXT) != 0)
            c.text = TextOf(col->pszText);
        if ((col->mask & LVCF_WIDTH) != 0)
            c.width = col->cx;
        if ((col->mask & LVCF_FMT) != 0)
            c.fmt = col->fmt;
        int at = std::clamp(i, 0, static_cast<int>(s->columns.size()));
        s->columns.insert(s->columns.begin() + at, c);
        for (Row& r : s->rows)
            if (r.texts.size() >= static_cast<size_t>(at))
                r.texts.insert(r.texts.begin() + at, std::u16string());
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case LVM_DELETECOLUMN:
        if (i < 0 || static_cast<size_t>(i) >= s->columns.size())
            return FALSE;
        s->columns.erase(s->columns.begin() + i);
        for (Row& r : s->rows)
            if (static_cast<size_t>(i) < r.texts.size())
                r.texts.erase(r.texts.begin() + i);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETCOLUMNWIDTH:
        SetColumnWidth(hwnd, s, i, static_cast<int>(static_cast<SHORT>(LOWORD(lParam))));
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        return i >= 0 && static_cast<size_t>(i) < s->columns.size() ? s->columns[static_cast<size_t>(i)].width : 0;
    case LVM_INSERTITEMW:
        return Insert(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMCOUNT:
        return Count(s);
    case LVM_DELETEITEM:
        if (!Valid(s, i))
            return FALSE;
        Delete(hwnd, s, i);
        return TRUE;
    case LVM_DELETEALLITEMS:
        NotifyParentCode(hwnd, LVN_DELETEALLITEMS);
        s->rows.clear();
        s->selectionMark = -1;
        SetTop(hwnd, s, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETITEMTEXTW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!Valid(s, i) || item == nullptr)
            return FALSE;
        SetText(s, i, item->iSubItem, item->pszText);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        return Valid(s, i) && item != nullptr ? CopyText(s, i, item->iSubItem, item) : 0;
    }
    case LVM_SETITEMW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (item == nullptr || !Valid(s, item->iItem))
            return FALSE;
        Row& r = s->rows[static_cast<size_t>(item->iItem)];
        if ((item->mask & LVIF_TEXT) != 0)
            SetText(s, item->iItem, item->iSubItem, item->pszText);
        if ((item->mask & LVIF_PARAM) != 0)
            r.param = item->lParam;
        if ((item->mask & LVIF_IMAGE) != 0)
            r.image = item->iImage;
        if ((item->mask & LVIF_STATE) != 0)
            ChangeState(hwnd, s, item->iItem, item->state, item->stateMask);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (item == nullptr || !Valid(s, item->iItem))
            return FALSE;
        const Row& r = s->rows[static_cast<size_t>(item->iItem)];
        if ((item->mask & LVIF_TEXT) != 0)
            CopyText(s, item->iItem, item->iSubItem, item);
        if ((item->mask & LVIF_PARAM) != 0)
            item->lParam = r.param;
        if ((item->mask & LVIF_IMAGE) != 0)
            item->iImage = r.image;
        if ((item->mask & LVIF_STATE) != 0)
            item->state = r.state & item->stateMask;
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (item == nullptr)
            return FALSE;
        if (i == -1) {
            for (int k = 0; k < Count(s); ++k)
                ChangeState(hwnd, s, k, item->state, item->stateMask);
            return TRUE;
        }
        if (!Valid(s, i))
            return FALSE;
        ChangeState(hwnd, s, i, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return Valid(s, i) ? static_cast<LRESULT>(s->rows[static_cast<size_t>(i)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
        UINT flags = LOWORD(lParam);
        for (int k = i < 0 ? 0 : i + 1; k < Count(s); ++k) {
            UINT st = s->rows[static_cast<size_t>(k)].state;
            if (((flags & LVNI_SELECTED) == 0 || (st & LVIS_SELECTED) != 0) &&
                ((flags & LVNI_FOCUSED) == 0 || (st & LVIS_FOCUSED) != 0))
                return k;
        }
        return -1;
    }
    case LVM_GETITEMRECT:
        return ItemRect(hwnd, s, i, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST: {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (hit == nullptr)
            return -1;
        HitTest(hwnd, s, *hit);
        return hit->iItem;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(hwnd, s, i);
        return TRUE;
    case LVM_GETTOPINDEX:
        return s->top;
    case LVM_GETCOUNTPERPAGE:
        return VisibleRows(hwnd, s);
    case LVM_GETSELECTIONMARK:
        return s->selectionMark;
    case LVM_SETSELECTIONMARK: {
        int old = s->selectionMark;
        s->selectionMark = static_cast<int>(lParam);
        return old;
    }
    case LVM_SETIMAGELIST: {
        if (wParam > LVSIL_STATE)
            return 0;
        HIMAGELIST old = s->images[wParam];
        s->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_SETBKCOLOR:
        s->background = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_SETTEXTCOLOR:
        s->text = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
