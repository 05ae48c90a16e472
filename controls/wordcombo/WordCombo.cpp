// The word-entry combo: its paint (field, arrow, the list and the entry made on the first
// paint, the list filled and placed while open), the arrow's pen, the picks from the list
// and the steps through the recent words.

#include "controls/wordcombo/WordCombo.h"

#include "appcore/pictures/BitmapScaling.h"
#include "controls/article/ArticleLayout.h"
#include "controls/messages/ControlMessages.h"
#include "dictengine/language/RtlText.h"
#include "platform/afx/AfxApp.h"
#include "platform/gdi/Rects.h"
#include "platform/shell/InputMethod.h"
#include "platform/shell/InputPanel.h"

#include <algorithm>
#include <cassert>
#include <vector>

IMPLEMENT_DYNAMIC(CWordCombo, CComboBox)

BEGIN_MESSAGE_MAP(CWordCombo, CComboBox)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_APP_LIST_TAP, OnListTap)
    ON_MESSAGE(WM_APP_CTRL_KILLFOCUS, OnEntryKillFocus)
    ON_MESSAGE(WM_APP_SKINSCROLL, OnListScroll)
    ON_MESSAGE(WM_APP_LIST_STEP, OnListStep)
    ON_MESSAGE(WM_APP_LIST_KEY, OnListKey)
    ON_MESSAGE(WM_APP_USER_ACTIVITY, OnUserActivity)
END_MESSAGE_MAP()

namespace {

// The shown form of a Hebrew text from its stored form and back: reversed, with the
// round brackets exchanged.
CString MirroredHebrew(const CString& text)
{
    CString out = text;
    out.MakeReverse();
    for (int i = 0; i < out.GetLength(); ++i) {
        if (out[i] == u'(')
            out.SetAt(i, u')');
        else if (out[i] == u')')
            out.SetAt(i, u'(');
    }
    return out;
}

CString WithoutHebrewPoints(const CString& text)
{
    std::vector<WCHAR> buffer(text.View().begin(), text.View().end());
    buffer.push_back(0);
    const int length = StripHebrewPoints(buffer.data());
    return CString(buffer.data(), length);
}

// A skin picture of the combo at 13 x 13 (times the scale), scaled to the arrow's size; the
// combo keeps the bitmap.
HBITMAP LoadArrow(CSkinPicture& picture, HDC dc, UINT id, UINT width, UINT height)
{
    HBITMAP decoded = picture.Load(13, 13, dc, id, TRUE);
    if (decoded == nullptr)
        return nullptr;
    if (HBITMAP scaled = ScaleBitmap(decoded, width, height))
        return scaled;
    // A size the resampler refuses: the picture as decoded, taken from the skin picture.
    picture.bitmap = nullptr;
    return decoded;
}

} // namespace

CWordCombo::CWordCombo() = default;

CWordCombo::~CWordCombo() { DropArrows(); }

void CWordCombo::DropArrows()
{
    if (arrowOpen != nullptr)
        DeleteObject(arrowOpen);
    if (arrowClosed != nullptr)
        DeleteObject(arrowClosed);
    arrowOpen = nullptr;
    arrowClosed = nullptr;
    arrowsFieldHeight = 0;
    arrowsFactor = 0;
}

void CWordCombo::SetSkinContext(const CSkinPicture& picture)
{
    skinPicture.CopyContextFrom(picture);
    DropArrows();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CWordCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    style = (style & ~static_cast<DWORD>(0x4 | 0x8)) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    return CComboBox::Create(style, rect, parent, id);
}

void CWordCombo::RefreshFactor()
{
    if (settings != nullptr)
        screenFactor = static_cast<int>(settings->scale);
}

bool CWordCombo::IsHebrewSource() const
{
    return settings != nullptr && settings->GetLanguageId(settings->direct_save) == kHebrew;
}

int CWordCombo::FieldHeight() const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1))); }

void CWordCombo::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, wParam, lParam);
}

void CWordCombo::GetEntryText(CString& out)
{
    entry.GetText(out);
    if (IsHebrewSource())
        out = MirroredHebrew(out);
}

void CWordCombo::SetEntryText(LPCWSTR text)
{
    CString value = CString(text).Left(kEntryLimit);
    if (IsHebrewSource())
        value = MirroredHebrew(value);
    if (entry.m_hWnd != nullptr)
        entry.SetText(value);
}

int CWordCombo::GetItemHeight()
{
    RefreshFactor();
    return list.RowHeightAt(screenFactor);
}

void CWordCombo::HideSip()
{
    sipShown = FALSE;
    SipShowIM(SIPF_OFF);
}

void CWordCombo::ClearKeepOpen()
{
    keepOpenAfterScroll = 0;
    keepOpenAfterKey = 0;
}

void CWordCombo::CloseList()
{
    if (keepOpenAfterKey != 0) {
        keepOpenAfterKey = 0;
    } else if (keepOpenAfterScroll != 0) {
        keepOpenAfterScroll = 0;
    } else {
        list.GetScrollBar()->SetPos(0);
        listOpen = 0;
    }
}

void CWordCombo::CloseListNow()
{
    if (keepOpenAfterScroll != 0) {
        keepOpenAfterScroll = 0;
    } else {
        arrowTapped = 1;
        listOpen = 0;
        list.GetScrollBar()->SetPos(0);
    }
    PenUp(0);
}

void CWordCombo::OpenList()
{
    const int rows = std::min(kListRows, std::max(0, GetCount() - topIndex));
    if (topIndex + rows > 0) {
        listOpen = 1;
        arrowTapped = 1;
        skipOnce = 1;
        PenUp(0);
    }
}

bool CWordCombo::InArrowArea(int x) const
{
    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    return x > window.right - 2 * screenFactor - arrowWidth;
}

BOOL CWordCombo::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }

void CWordCombo::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CWordCombo::OnLButtonDown(UINT, CPoint point)
{
    SendToParent(WM_APP_USER_ACTIVITY);
    RefreshFactor();
    const bool arrow = InArrowArea(point.x);
    if (arrow)
        arrowTapped = 0;
    // On the arrow the list toggles; elsewhere it closes after an arrow release.
    listOpen = listOpen != 0 || arrowTapped != 0 ? 0 : 1;
    RECT client{};
    GetClientRect(&client);
    RECT area{client.right - 2 * screenFactor - arrowWidth, client.top, client.right, client.bottom};
    InvalidateRect(&area, TRUE);
}

void CWordCombo::OnLButtonUp(UINT, CPoint point) { PenUp(point.x); }

void CWordCombo::PenUp(int x)
{
    RefreshFactor();
    if (InArrowArea(x)) {
        arrowTapped = 1;
        SendToParent(WM_APP_DROPDOWN, listOpen != 0 ? 1 : 0);
    }
    if (listOpen != 0 && arrowTapped != 0) {
        if (skipOnce != 0) {
            skipOnce = 0;
        } else if (entry.m_hWnd != nullptr) {
            sipShown = TRUE;
            SipShowIM(SIPF_ON);
            entry.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
            CString text;
            entry.GetText(text);
            entry.SetCaretPos(text.GetLength());
        }
    }
    Invalidate(FALSE);
    UpdateWindow();
    if (entry.realEdit.m_hWnd != nullptr)
        entry.realEdit.SetFocus();
}

void CWordCombo::FocusLeft(HWND next)
{
    if (next == nullptr || (next != m_hWnd && next != list.m_hWnd && next != entry.m_hWnd &&
                            next != entry.realEdit.m_hWnd))
        SendToParent(WM_APP_CTRL_KILLFOCUS);
}

void CWordCombo::OnKillFocus(CWnd* next)
{
    Invalidate(FALSE);
    Default();
    FocusLeft(next != nullptr ? next->m_hWnd : nullptr);
}

LRESULT CWordCombo::OnEntryKillFocus(WPARAM, LPARAM next)
{
    if (keepOpenAfterScroll == 0) {
        list.GetScrollBar()->SetPos(0);
        list.SelectRow(0);
        Invalidate(FALSE);
        FocusLeft(reinterpret_cast<HWND>(next));
    } else {
        if (list.GetScrollBar()->WasScrolledForward())
            list.SetCurRow(kListRows - 1);
        else if (list.GetScrollBar()->WasScrolledBack())
            list.SetCurRow(0);
        keepOpenAfterScroll = 0;
    }
    return 0;
}

LRESULT CWordCombo::OnListTap(WPARAM, LPARAM)
{
    listOpen = 0;
    keepOpenAfterScroll = 0;
    CString word;
    if (list.curRow >= 0 && topIndex + list.curRow < GetCount())
        GetLBText(topIndex + list.curRow, word);
    if (IsHebrewSource())
        word = MirroredHebrew(WithoutHebrewPoints(word));
    entry.SetText(word);
    entry.SetCaretPos(0);
    Invalidate(FALSE);
    list.GetScrollBar()->SetPos(0);
    SendToParent(WM_APP_ENTRY_PICKED);
    return 0;
}

LRESULT CWordCombo::OnListScroll(WPARAM, LPARAM)
{
    listOpen = 1;
    topIndex = list.GetScrollBar()->GetPos();
    Invalidate(FALSE);
    keepOpenAfterScroll = 1;
    list.SelectRow(list.GetCurRow());
    return 0;
}

LRESULT CWordCombo::OnListStep(WPARAM index, LPARAM)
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
        mayOpenList = TRUE;
    }
    return 0;
}

LRESULT CWordCombo::OnListKey(WPARAM, LPARAM)
{
    if (entry.realEdit.m_hWnd != nullptr && ::GetFocus() != entry.realEdit.m_hWnd)
        entry.realEdit.SetFocus();
    keepOpenAfterKey = 1;
    return 0;
}

LRESULT CWordCombo::OnUserActivity(WPARAM wParam, LPARAM lParam)
{
    SendToParent(WM_APP_USER_ACTIVITY, wParam, lParam);
    return 0;
}

void CWordCombo::OnSize(UINT, int, int cy)
{
    const int f = screenFactor;
    const int entryFontHeight = settings != nullptr ? static_cast<int>(settings->GetFontSize(0)) * f : 12;
    if (forceLayout == 0 && shown != 0 && cy == entryFontHeight + 4 * f)
        return;
    RefreshFactor();
    Default();
    if (entry.m_hWnd == nullptr)
        return;
    const int sf = screenFactor;
    const bool square = settings != nullptr && settings->square320;
    RECT s{};
    GetWindowRect(&s);
    const int top = s.top - (square ? 34 : 25) * sf;
    const int bottom = s.bottom - (square ? 37 : 27) * sf;
    entry.MoveWindow(s.left + sf, top, (s.right - sf - arrowWidth) - (s.left + sf), bottom - top);
}

void CWordCombo::MakeArrows(HDC dc)
{
    const int f = screenFactor;
    const int h = FieldHeight();
    const int w = h < 13 ? 11 : 14;
    skinPicture.scale = static_cast<DWORD>(f);
    arrowOpen = LoadArrow(skinPicture, dc, kArrowOpenPicture, static_cast<UINT>(w * f), static_cast<UINT>(h));
    arrowClosed = LoadArrow(skinPicture, dc, kArrowClosedPicture, static_cast<UINT>(w * f), static_cast<UINT>(h));
    arrowsFieldHeight = h;
    arrowsFactor = f;
}

void CWordCombo::MakeList()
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
    RECT s{};
    GetWindowRect(&s);
    const RECT r{s.left, s.top + 4 * f, s.right, s.top + 4 * f + 100 * f};
    list.Create(0x800050, r, GetParent(), kListId);
    list.SetOwnerWnd(m_hWnd);
    list.SetName(u"combo");
    list.SetRowCount(1);
    list.SetCurRow(0);
}

void CWordCombo::MakeEntry()
{
    const int f = screenFactor;
    entry.SetSettings(settings);
    entry.SetBackgroundPictureId(pictureIds[3]);
    RECT s{};
    GetWindowRect(&s);
    const RECT r{s.left + f, s.top - 25 * f, s.right - arrowWidth - f, s.bottom - 27 * f};
    if (!entry.Create(0x80, r, GetParent(), kEntryId, kRealEditId))
        return;
    entry.ShowWindow(SW_SHOW);
    // Above the real edit, so that the pen reaches the display and the keys the real edit.
    ::SetWindowPos(entry.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    entry.SetOwnerWnd(m_hWnd);
    entry.realEdit.SetListSource(this);
}

// The words from the top index on, at most four, copied into the list.
void CWordCombo::FillList()
{
    const int count = GetCount();
    list.GetScrollBar()->SetRange(0, count - kListRows);
    // The list is refilled where it stands: hiding it would uncover the combo's bottom
    // row, which it overlaps, and so start the next paint of the combo, and so on.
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

// Below the combo when the list fits there (or the input line is not at the bottom and
// it would not fit above), otherwise above it.
void CWordCombo::PlaceList()
{
    const int f = screenFactor;
    RECT s{};
    GetWindowRect(&s);
    RECT p{};
    GetParent()->GetWindowRect(&p);
    const int h = FieldHeight();
    const int r = list.CListBox::GetItemHeight(0);
    const int n = listRows;
    const bool inputAtBottom = settings != nullptr && settings->tab1_radio == 1;
    RECT target{};
    if (s.top - p.top + h + 17 * f + r * n < p.bottom - 50 * f ||
        (!inputAtBottom && s.top - p.top - 17 * f - r * n - h < 0)) {
        target.top = s.top - p.top + 3 * f + h;
        target.bottom = target.top + r * n + 4 * f;
        target.left = s.left;
        target.right = s.right;
        list.MoveWindow(target);
    } else {
        const int g = GetItemHeight();
        const int lh = list.GetFontHeight();
        const int k = settings != nullptr && settings->square320 ? 10 : 1;
        const int half = (lh - 10) / 2;
        // Counted from the combo's top in the parent, as the placement below is: counted
        // from its top on the screen, the list would cover the entry's upper rows.
        target.bottom = s.top - p.top + half - k * f - g;
        target.top = target.bottom + half - (n + 1) * g + f;
        target.left = s.left;
        target.right = s.right;
        if (listRows != prevListRows)
            list.MoveWindow(target);
    }
    if (!list.IsWindowVisible()) {
        list.MoveWindow(target);
        list.ShowWindow(SW_SHOW);
        ::SetWindowPos(list.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CWordCombo::OnPaint()
{
    RefreshFactor();
    const int f = screenFactor;
    const DWORD size = settings != nullptr ? settings->GetFontSize(settings->direct_save ? 0 : 1) : 12;
    const int field = (static_cast<int>(size) + 3) * f;
    if (FieldHeight() != field)
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);

    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(paint, &client, white);
    DeleteObject(white);

    // Made at the first paint, and again for a new field height (another font size) or scale.
    if (arrowsFieldHeight != FieldHeight() || arrowsFactor != f) {
        DropArrows();
        MakeArrows(paint);
    }
    if (HBITMAP arrow = listOpen != 0 ? arrowOpen : arrowClosed) {
        BITMAP info{};
        GetObjectW(arrow, sizeof(info), &info);
        HDC scratch = CreateCompatibleDC(paint);
        HGDIOBJ old = SelectObject(scratch, arrow);
        BitBlt(paint, client.right - f - info.bmWidth, client.top + f, info.bmWidth, info.bmHeight, scratch, 0, 0,
               SRCCOPY);
        SelectObject(scratch, old);
        DeleteDC(scratch);
        arrowWidth = info.bmWidth + 2 * f;
    }
    if (list.m_hWnd == nullptr)
        MakeList();
    if (entry.m_hWnd == nullptr) {
        MakeEntry();
        // The combo's own paint leaves the entry and the list that lie over it.
        ModifyStyle(0, WS_CLIPSIBLINGS);
    }
    if (list.m_hWnd == nullptr)
        return;

    if (listOpen == 0) {
        topIndex = 0;
        list.SetCurRow(0);
        list.ShowWindow(SW_HIDE);
        return;
    }
    FillList();
    if (listRows == 0) {
        listOpen = 0;
        RECT area{client.right - 2 * f - arrowWidth, client.top, client.right, client.bottom};
        InvalidateRect(&area, TRUE);
        return;
    }
    PlaceList();
    CheckInDebug();
}

void CWordCombo::CheckInDebug() const
{
#ifndef NDEBUG
    assert(topIndex >= 0);
    assert(listRows <= kListRows);
#endif
}
