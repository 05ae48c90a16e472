// The similar-words combo: its field, the drop-down list made at the first paint, filled
// from the top index and placed below or above, the choice of a row, scrolls that keep
// the list open, and the focus leaving the combo.

#include "controls/similar/SimilarCombo.h"

#include "controls/messages/ControlMessages.h"

#include <algorithm>
#include <cassert>

IMPLEMENT_DYNAMIC(CSimilarCombo, CComboBox)

BEGIN_MESSAGE_MAP(CSimilarCombo, CComboBox)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_APP_LIST_CHOOSE, OnListChoose)
    ON_MESSAGE(WM_APP_SKINSCROLL, OnListScroll)
    ON_MESSAGE(WM_APP_LIST_KEY, OnListKey)
    ON_MESSAGE(WM_APP_COMBO_KILLFOCUS, OnComboKillFocus)
    ON_MESSAGE(WM_APP_LIST_STEP, OnListStep)
END_MESSAGE_MAP()

CSimilarCombo::CSimilarCombo() = default;
CSimilarCombo::~CSimilarCombo() = default;

BOOL CSimilarCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CComboBox::Create(style, rect, parent, id);
}

void CSimilarCombo::GetEntryText(CString& out) { GetWindowText(out); }

void CSimilarCombo::SetEntryText(const WCHAR* entryText)
{
    SetWindowText(entryText);
    // The field shows the selected word; an empty text leaves no word selected.
    if (entryText == nullptr || entryText[0] == 0)
        SetCurSel(-1);
    Invalidate(FALSE);
}

void CSimilarCombo::SetSettings(CAppSettings* s)
{
    settings = s;
    list.SetSettings(s);
}

void CSimilarCombo::RefreshFactor()
{
    if (settings != nullptr && settings->scale >= 1)
        screenFactor = static_cast<int>(settings->scale);
}

int CSimilarCombo::GetItemHeight()
{
    RefreshFactor();
    return list.RowHeightAt(screenFactor);
}

void CSimilarCombo::PaintNow()
{
    Invalidate(FALSE);
    UpdateWindow();
}

void CSimilarCombo::OpenList()
{
    const int rows = std::min(kListRows, std::max(0, GetCount() - topIndex));
    if (topIndex + rows > 0) {
        listOpen = 1;
        PaintNow();
    }
}

void CSimilarCombo::CloseList()
{
    if (keepOpen == 0) {
        listOpen = 0;
        list.GetScrollBar()->SetPos(0);
    }
    PaintNow();
}

void CSimilarCombo::ResetList()
{
    list.GetScrollBar()->SetPos(0);
    listOpen = 0;
    keepOpen = 0;
}

BOOL CSimilarCombo::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }

void CSimilarCombo::OnLButtonDown(UINT, CPoint)
{
    listOpen = listOpen != 0 ? 0 : 1;
    Invalidate(FALSE);
}

void CSimilarCombo::OnLButtonUp(UINT, CPoint) { PaintNow(); }

void CSimilarCombo::OnSize(UINT, int, int)
{
    RefreshFactor();
    Default();
}

void CSimilarCombo::FocusLeft(HWND next)
{
    if (next == nullptr || (next != m_hWnd && next != list.m_hWnd))
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_APP_COMBO_KILLFOCUS, 0, 0);
}

void CSimilarCombo::OnKillFocus(CWnd* next)
{
    listOpen = 0;
    Invalidate(FALSE);
    Default();
    FocusLeft(next != nullptr ? next->m_hWnd : nullptr);
}

LRESULT CSimilarCombo::OnComboKillFocus(WPARAM, LPARAM next)
{
    if (keepOpen == 0) {
        list.GetScrollBar()->SetPos(0);
        list.SelectRow(0);
        // The focus handling as for the combo's own loss of the focus.
        listOpen = 0;
        Invalidate(FALSE);
        FocusLeft(reinterpret_cast<HWND>(next));
    } else {
        // After a scroll the list stays open with its current row where the rows came in.
        if (list.GetScrollBar()->WasScrolledForward())
            list.SetCurRow(kListRows - 1);
        else if (list.GetScrollBar()->WasScrolledBack())
            list.SetCurRow(0);
        keepOpen = 0;
    }
    return 0;
}

LRESULT CSimilarCombo::OnListChoose(WPARAM, LPARAM)
{
    listOpen = 0;
    keepOpen = 0;
    CString word;
    const int row = list.curRow;
    if (row >= 0 && topIndex + row < GetCount())
        GetLBText(topIndex + row, word);
    SetEntryText(word);
    PaintNow();
    list.GetScrollBar()->SetPos(0);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_LIST_CHOOSE, 0, 0);
    return 0;
}

LRESULT CSimilarCombo::OnListScroll(WPARAM, LPARAM)
{
    listOpen = 1;
    topIndex = list.GetScrollBar()->GetPos();
    PaintNow();
    Invalidate(TRUE);
    keepOpen = 1;
    return 0;
}

LRESULT CSimilarCombo::OnListKey(WPARAM, LPARAM)
{
    listOpen = 0;
    keepOpen = 0;
    CloseList();
    return 0;
}

LRESULT CSimilarCombo::OnListStep(WPARAM index, LPARAM)
{
    if (list.m_hWnd != nullptr && list.IsWindowVisible()) {
        if (::GetFocus() != list.m_hWnd)
            list.SetFocus();
        return 0;
    }
    CString word;
    const int i = static_cast<int>(index);
    if (i >= 0 && i < GetCount())
        GetLBText(i, word);
    if (!word.IsEmpty()) {
        SetEntryText(word);
        listOpen = 0;
    }
    return 0;
}

void CSimilarCombo::MakeList()
{
    const int f = screenFactor;
    list.SetSettings(settings);
    list.SetScrollBarId(kListScrollBarId);
    CSkinScrollBar* bar = list.GetScrollBar();
    bar->SetRange(0, 0);
    bar->SetPos(0);
    bar->SetPage(7);
    bar->SetRangeSlack(4);
    list.SetColors(0xFFFFFF, 0xFFFFFF);
    list.SetNotifyOnPenUp(1);
    // The combo's screen rectangle moved down, taken as the parent's co-ordinates; the
    // paint places the list before it first shows.
    RECT s{};
    GetWindowRect(&s);
    const RECT r{s.left, s.top + 4 * f, s.right, s.top + 4 * f + 100 * f};
    list.Create(kListStyle, r, GetParent(), kListId);
    list.SetOwnerWnd(m_hWnd);
    list.SetName(u"combo");
    list.SetRowCount(1);
    list.SetCurRow(0);
}

// The words from the top index on, at most four, copied into the list.
void CSimilarCombo::FillList()
{
    const int count = GetCount();
    list.GetScrollBar()->SetRange(0, count - kListRows);
    // The list is refilled where it stands: hiding it would uncover what lies under it and
    // so start the next paint of the combo, which would hide it again, and so on.
    list.ResetContent();
    prevListRows = listRows;
    int copied = 0;
    for (int i = topIndex; i < count && copied < kListRows; ++i, ++copied) {
        CString word;
        GetLBText(i, word);
        list.AddString(word);
    }
    list.SetRowCount(count < 5 ? 1 : kListRows);
    list.Invalidate(TRUE);
    list.UpdateWindow();
    listRows = copied;
}

// Below the combo across the main window's width when the rows fit there, else above.
void CSimilarCombo::PlaceList()
{
    const int f = screenFactor;
    RECT s{};
    GetWindowRect(&s);
    RECT p{};
    GetParent()->GetWindowRect(&p);
    const int h = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    const int r = list.CListBox::GetItemHeight(0);
    const int n = listRows;
    RECT target{};
    target.left = p.left + 20 * f;
    target.right = p.right - 20 * f;
    if (s.top - p.top + h + 17 * f + r * n < p.bottom - 25 * f) {
        target.top = s.top - p.top + 30 * f + 3 * f + h;
        target.bottom = target.top + r * n + 4 * f;
        list.MoveWindow(target);
    } else {
        const int g = GetItemHeight();
        const int lh = list.GetFontHeight();
        const int half = (lh - 10) / 2;
        target.bottom = p.bottom + p.top - 100 * f + half - g - f;
        target.top = target.bottom + half - (n + 1) * g + f;
        if (listRows != prevListRows)
            list.MoveWindow(target);
    }
    if (!list.IsWindowVisible()) {
        list.MoveWindow(target);
        list.ShowWindow(SW_SHOW);
        ::SetWindowPos(list.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

// The combo's text in its field: the system's own combo has no edit field to show it.
void CSimilarCombo::DrawText(HDC dc, const RECT& client)
{
    CString shown;
    GetWindowText(shown);
    if (shown.IsEmpty())
        return;
    const int f = screenFactor;
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = settings->direct_save ? settings->inputFont : settings->listFont)
        oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    RECT r{client.left + 3 * f, client.top, client.right - 3 * f, client.bottom};
    DrawTextW(dc, shown.GetString(), shown.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

void CSimilarCombo::OnPaint()
{
    CPaintDC paint(this);
    if (settings == nullptr || m_hWnd == nullptr)
        return;
    RefreshFactor();
    RECT client{};
    GetClientRect(&client);
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(paint, &client, white);
    DeleteObject(white);
    DrawText(paint, client);

    if (list.m_hWnd == nullptr)
        MakeList();
    if (list.m_hWnd == nullptr)
        return;

    if (listOpen == 0) {
        list.ShowWindow(SW_HIDE);
        topIndex = 0;
        CheckInDebug();
        return;
    }
    FillList();
    if (listRows == 0) {
        listOpen = 0;
        const int f = screenFactor;
        RECT right{client.right - 20 * f, client.top, client.right, client.bottom};
        InvalidateRect(&right, TRUE);
        return;
    }
    PlaceList();
    if (::GetFocus() != list.m_hWnd)
        list.SetFocus();
    CheckInDebug();
}

void CSimilarCombo::CheckInDebug() const
{
    assert(topIndex >= 0 && "the top index names an item");
    assert(listRows <= kListRows && "the list shows at most four rows");
}
