// The drop-down list: its rows painted double-buffered, the pen and keys reported to the
// owner combo, the scroll bar placed over its right edge.

#include "controls/droplist/DropListBox.h"

#include "controls/article/ArticleLayout.h"
#include "controls/messages/ControlMessages.h"
#include "controls/paint/PaintBuffer.h"
#include "dictengine/language/RtlDrawing.h"
#include "dictengine/language/RtlText.h"
#include "platform/gdi/Rects.h"

#include <algorithm>
#include <cassert>

IMPLEMENT_DYNAMIC(CDropListBox, CListBox)

BEGIN_MESSAGE_MAP(CDropListBox, CListBox)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
    ON_MESSAGE(WM_APP_EDIT_CHANGED, OnEditChanged)
    ON_MESSAGE(WM_APP_SKINSCROLL, OnSkinScroll)
END_MESSAGE_MAP()

namespace {

// A text with every "&" doubled, so that the text call shows it instead of underlining.
CString WithAmpersandsDoubled(const CString& text)
{
    CString out = text;
    out.Replace(u"&", u"&&");
    return out;
}

// Hebrew is drawn right to left with its bracket pairs mirrored.
void SwapBracketPairs(CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        text.SetAt(i, MirroredBracket(text.GetAt(i)));
}

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

CDropListBox::CDropListBox(Variant v) : name(u"unknown"), variant(v) {}

CDropListBox::~CDropListBox() = default;

BOOL CDropListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The list is a child of the dialog, placed in its co-ordinates, whatever the style says.
    if (!CListBox::Create(style | WS_CHILD, rect, parent, id))
        return FALSE;
    // Rows and the font height are set at every paint; the owner places the list by them
    // before the first paint, so they hold from the start.
    if (settings != nullptr) {
        RefreshFactor();
        const int f = screenFactor;
        fontHeight = static_cast<int>(settings->GetFontSize(FontIndex())) * f;
        SetItemHeight(0, static_cast<UINT>(fontHeight + 4 * f));
    }
    return TRUE;
}

int CDropListBox::FontIndex() const
{
    const bool direction1 = settings == nullptr || settings->direct_save;
    const bool other = variant == kSimilarWordsList && otherSide != 0;
    return direction1 != other ? 0 : 1;
}

HFONT CDropListBox::RowFont() const
{
    if (settings == nullptr)
        return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return FontIndex() == 0 ? settings->inputFont : settings->listFont;
}

void CDropListBox::RefreshFactor()
{
    if (settings != nullptr)
        screenFactor = static_cast<int>(settings->scale);
}

void CDropListBox::SendToOwner(UINT message, WPARAM wParam) const
{
    if (ownerWnd != nullptr)
        ::SendMessageW(ownerWnd, message, wParam, 0);
}

int CDropListBox::GetCurRow() { return curRow < 0 ? 0 : curRow; }

int CDropListBox::SelectRow(int row)
{
    curRow = std::max(row, 0);
    Invalidate(TRUE);
    return curRow;
}

int CDropListBox::SelectString(int start, LPCWSTR text)
{
    const int found = static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start),
                                                   reinterpret_cast<LPARAM>(text)));
    curRow = found >= 0 ? found : 0;
    return found;
}

int CDropListBox::SetFirstDrawnItem(int index)
{
    firstDrawn = index;
    Invalidate(FALSE);
    return index;
}

void CDropListBox::GetItemText(int index, CString& out)
{
    out.Empty();
    if (index >= 0 && index < GetCount())
        CListBox::GetText(index, out);
}

int CDropListBox::GetText(int index, WCHAR* buffer)
{
    if (index < 0)
        return -1;
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

BOOL CDropListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CDropListBox::OnSize(UINT type, int cx, int cy)
{
    if (variant == kSimilarWordsList && settings == nullptr) {
        Default();
        return;
    }
    RefreshFactor();
    const int f = screenFactor;
    if (scrollBar.m_hWnd == nullptr)
        scrollBar.Create(kScrollBarStyle, this, nullptr, scrollBarId);
    CListBox::DefWindowProc(WM_SIZE, type, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));

    // The bar covers the list's right edge from the top to the bottom of its window.
    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    scrollBar.SetScale(f);
    scrollBar.MoveWindow(window.right - kScrollBarWidth * f, window.top, kScrollBarWidth * f,
                         window.bottom - window.top);
    scrollBar.Invalidate(FALSE);

    RECT client{};
    GetClientRect(&client);
    const int itemHeight = GetItemHeight(0);
    pageRows = itemHeight > 0 ? (client.bottom - client.top) / itemHeight : 0;
    scrollBar.SetPage(pageRows);
    if (curRow > pageRows - 1)
        curRow = 0;
    if (!EqualRect(&client, &lastClient)) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_APP_SKINSCROLL, 0, 0);
        lastClient = client;
    }
    // Until the user has touched the list, a resize puts the current row back on the first.
    if (userTouched == 0) {
        curRow = 0;
        Invalidate(TRUE);
    }
    CheckInDebug();
}

void CDropListBox::OnPaint()
{
    if (variant == kSimilarWordsList && settings == nullptr) {
        Default();
        return;
    }
    RefreshFactor();
    const int f = screenFactor;
    fontHeight = f * static_cast<int>(settings != nullptr ? settings->GetFontSize(FontIndex()) : 12);

    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const PaintBuffer memory(paint, width, height, PaintBuffer::Start::ScreenContent);
    if (memory == nullptr)
        return;

    const int top = firstDrawn;
    const int count = GetCount();
    const int sel = curRow < 0 ? GetCurRow() : curRow;
    const int rowHeight = std::max(1, GetItemHeight(std::max(top, 0)));

    // The bar shows when the list holds a full page of a longer list.
    RECT area = client;
    const bool showBar = (rowCount == 0 || count <= rowCount) && count >= 4 && top >= 0 && height / rowHeight <= count;
    if (scrollBar.m_hWnd != nullptr)
        scrollBar.ShowWindow(showBar ? SW_SHOW : SW_HIDE);
    if (showBar)
        area.right -= kScrollBarWidth * f;

    Fill(memory, client, currentTextColour);
    SelectObject(memory, RowFont());
    const int wantedHeight = fontHeight + 4 * f;
    int previousBottom = client.top;
    for (int i = top; i < count && previousBottom < client.bottom; ++i) {
        SelectObject(memory, RowFont());
        // The list box invalidates itself on every height change: set it only when it differs.
        if (i >= 0 && GetItemHeight(i) != wantedHeight)
            SetItemHeight(i, static_cast<UINT>(wantedHeight));
        RECT row{};
        CListBox::GetItemRect(i, &row);
        OffsetRect(&row, 0, -rowHeight * top);
        row.right = std::min(row.right, area.right);
        CString text;
        CListBox::GetText(i, text);
        if (i == sel) {
            Fill(memory, row, currentBackColour);
            SetBkColor(memory, currentBackColour);
            SetTextColor(memory, currentTextColour);
        } else {
            Fill(memory, row, evenColour);
            SetBkColor(memory, evenColour);
            SetTextColor(memory, currentBackColour);
        }
        DrawRow(memory, text, row);
        previousBottom = row.bottom;
    }

    memory.CopyToScreen();
}

void CDropListBox::DrawRow(HDC dc, const CString& rowText, const RECT& row)
{
    const int f = screenFactor;
    CString text = WithAmpersandsDoubled(rowText);
    RECT r{row.left + 3 * f, row.top + 2 * f, row.right - 3 * f, row.bottom - 2 * f};
    // The bar's room is kept free whether it shows or not.
    if (scrollBar.m_hWnd != nullptr) {
        RECT bar{};
        scrollBar.GetWindowRect(&bar);
        r.right -= bar.right - bar.left;
    }
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    const bool direction1 = settings == nullptr || settings->direct_save;
    if (settings != nullptr && settings->rtl[direction1 ? 0 : 1] != 0)
        r.left = r.right - extent.cx;
    if (settings != nullptr && settings->GetLanguageId(direction1) == kHebrew) {
        SwapBracketPairs(text);
        DrawRtlText(dc, &r, text);
    } else {
        DrawTextW(dc, text, text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER);
    }
}

void CDropListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (justScrolled != 0) {
        justScrolled = 0;
        return;
    }
    if ((item->itemAction & ODA_SELECT) == 0)
        return;
    // The row that was current is drawn plain, the requested one as the current row.
    prevCurRow = curRow;
    HGDIOBJ oldFont = SelectObject(item->hDC, RowFont());
    SetBkMode(item->hDC, TRANSPARENT);
    const int count = GetCount();
    if (prevCurRow >= 0 && prevCurRow < count) {
        RECT r{};
        CListBox::GetItemRect(prevCurRow, &r);
        CString text;
        CListBox::GetText(prevCurRow, text);
        Fill(item->hDC, r, prevCurRow % 2 == 0 ? evenColour : oddColour);
        SetTextColor(item->hDC, currentBackColour);
        DrawRow(item->hDC, text, r);
    }
    curRow = static_cast<int>(item->itemID);
    if (curRow >= 0 && curRow < count) {
        CString text;
        CListBox::GetText(curRow, text);
        Fill(item->hDC, item->rcItem, currentBackColour);
        SetTextColor(item->hDC, currentTextColour);
        DrawRow(item->hDC, text, item->rcItem);
    }
    SelectObject(item->hDC, oldFont);
}

void CDropListBox::OnLButtonDown(UINT, CPoint point)
{
    userTouched = 1;
    if (variant == kWordEntryList) {
        // Rows counted from the top: a pen on the boundary of two rows takes the upper one.
        const int h = std::max(1, GetItemHeight(0));
        const int row = std::max(0, (point.y + h - 1) / h - 1);
        curRow = row;
        Invalidate(TRUE);
        // The list box's own selection redraw must not move the current row off that row.
        Default();
        curRow = row;
        return;
    }
    Default();
}

void CDropListBox::OnLButtonUp(UINT, CPoint)
{
    userTouched = 1;
    if (notifyOnPenUp != 0) {
        if (variant == kWordEntryList)
            SendToOwner(WM_APP_LIST_TAP);
        else
            Choice();
    }
    Default();
}

void CDropListBox::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (CWnd* parent = GetParent()) {
        POINT p = point;
        parent->SendMessage(WM_APP_PEN_MOVE, flags, reinterpret_cast<LPARAM>(&p));
    }
}

void CDropListBox::OnKeyDown(UINT key, UINT, UINT) { Keys(key); }

void CDropListBox::OnKeyUp(UINT, UINT, UINT) {}

void CDropListBox::OnKillFocus(CWnd*) { Default(); }

void CDropListBox::OnSelChange()
{
    if (variant == kWordEntryList)
        SendToOwner(WM_APP_LIST_TAP);
    else
        Choice();
}

LRESULT CDropListBox::OnEditChanged(WPARAM key, LPARAM)
{
    // Only the word-entry list takes the entry's keys.
    if (variant == kWordEntryList)
        Keys(static_cast<UINT>(key));
    return 0;
}

LRESULT CDropListBox::OnSkinScroll(WPARAM, LPARAM)
{
    justScrolled = 1;
    SendToOwner(WM_APP_SKINSCROLL);
    return 0;
}

void CDropListBox::Choice()
{
    curRow = GetCurSel();
    SendToOwner(WM_APP_LIST_CHOOSE);
}

void CDropListBox::Keys(UINT key)
{
    userTouched = 1;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: SendToOwner(WM_APP_LIST_KEY, key); break;
    case VK_RETURN:
        if (variant == kSimilarWordsList)
            SendToOwner(WM_APP_LIST_CHOOSE);
        break;
    case VK_UP:
        if (curRow > 0) {
            --curRow;
            Invalidate(TRUE);
            Invalidate(FALSE);
        } else if (scrollBar.GetPos() != 0) {
            scrollBar.LineUp();
        }
        break;
    case VK_DOWN:
        if (curRow < pageRows - 1) {
            ++curRow;
            if (variant == kWordEntryList) {
                Invalidate(TRUE);
                // The list box moves its own selection too; its selection redraw must not
                // take the current row back where the list box's selection was.
                const int row = curRow;
                CListBox::DefWindowProc(WM_KEYDOWN, key, 0);
                curRow = row;
            } else {
                Invalidate(TRUE);
                Invalidate(FALSE);
            }
        } else if (scrollBar.m_hWnd != nullptr && scrollBar.IsWindowVisible()) {
            int minimum = 0;
            int maximum = 0;
            scrollBar.GetRange(minimum, maximum);
            if (scrollBar.GetPos() != maximum)
                scrollBar.LineDown();
        }
        break;
    default: break;
    }
}

void CDropListBox::CheckInDebug() const
{
#ifndef NDEBUG
    assert(curRow < 0 || pageRows <= 0 || curRow < pageRows);
#endif
}

int CDropListBox::RowHeightAt(int f) const
{
    f = std::max(1, f);
    const int h = fontHeight / f;
    int row = h + 4;
    switch (h) {
    case 10: row = 14; break;
    case 11: row = 15; break;
    case 12: row = 16; break;
    case 14: row = 18; break;
    case 16: row = 19; break;
    case 18: row = 21; break;
    default: break;
    }
    return row * f;
}
