// The word list's messages: pen, keys, resize, focus and the scroll bar's reports, and the
// look-ups among the rows of the page.

#include "controls/wordlist/WordListBox.h"

#include "controls/messages/ControlMessages.h"

#include <algorithm>
#include <cassert>

IMPLEMENT_DYNAMIC(CWordListBox, CListBox)

BEGIN_MESSAGE_MAP(CWordListBox, CListBox)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_APP_SKINSCROLL, OnSkinScroll)
    ON_MESSAGE(WM_APP_USER_ACTIVITY, OnUserActivity)
END_MESSAGE_MAP()

CWordListBox::CWordListBox() = default;
CWordListBox::~CWordListBox() = default;

BOOL CWordListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CListBox::Create(style, rect, parent, id);
}

void CWordListBox::ReadFactor()
{
    if (settings != nullptr && settings->scale >= 1)
        screenFactor = settings->scale;
}

void CWordListBox::NotifyOwner(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (ownerWnd != nullptr)
        ::SendMessageW(ownerWnd, message, wParam, lParam);
}

void CWordListBox::CheckInDebug() const
{
    assert(currentItem >= -1 && "the current item is an index or none");
    assert(screenFactor >= 1 && "the screen factor is at least 1");
}

int CWordListBox::SetFirstDrawnItem(int index)
{
    firstDrawnItem = index;
    Invalidate(FALSE);
    return firstDrawnItem;
}

int CWordListBox::SetCurSel(int index)
{
    currentItem = std::max(index, 0);
    Invalidate(TRUE);
    return currentItem;
}

int CWordListBox::GetFontHeight() const
{
    if (settings == nullptr)
        return 10;
    return static_cast<int>(settings->GetFontSize(direction1 ? 0 : 1) * screenFactor);
}

void CWordListBox::CalcPageRows()
{
    RECT client{};
    GetClientRect(&client);
    pageRows = (client.bottom - client.top) / (GetFontHeight() + 4 * static_cast<int>(screenFactor));
}

void CWordListBox::GetItemText(int index, CString& out) const
{
    out.Empty();
    if (index >= 0 && index < GetCount())
        CListBox::GetText(index, out);
}

int CWordListBox::GetText(int index, WCHAR* buffer) const
{
    if (index < 0)
        return -1;
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

int CWordListBox::FindExact(int start, const CString& text) const
{
    const int count = GetCount();
    CString item;
    for (int i = std::max(start, 0); i < count; ++i) {
        CListBox::GetText(i, item);
        if (item.Compare(text) == 0)
            return i;
    }
    return -1;
}

namespace {

bool BeginsWith(const CString& text, const CString& prefix)
{
    return text.GetLength() >= prefix.GetLength() && text.View().substr(0, static_cast<size_t>(prefix.GetLength())) ==
                                                          prefix.View();
}

} // namespace

int CWordListBox::FindPrefix(int start, const CString& text)
{
    currentItem = 0;
    CString exact = text;
    CString lower = text;
    lower.MakeLower();
    const int count = GetCount();
    CString item;
    // Each pass looks for an item that begins with the text in the same case, which wins at
    // once, and remembers the first that begins with it in any case; without either, the
    // text loses its last character and the next pass begins.
    while (!exact.IsEmpty()) {
        int remembered = -1;
        for (int i = std::max(start, 0); i < count; ++i) {
            CListBox::GetText(i, item);
            if (BeginsWith(item, exact)) {
                currentItem = i;
                return currentItem;
            }
            if (remembered < 0) {
                item.MakeLower();
                if (BeginsWith(item, lower))
                    remembered = i;
            }
        }
        exact = exact.Left(exact.GetLength() - 1);
        lower = lower.Left(lower.GetLength() - 1);
        if (remembered >= 0) {
            currentItem = remembered;
            return currentItem;
        }
    }
    return currentItem;
}

BOOL CWordListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CWordListBox::OnLButtonDown(UINT, CPoint point)
{
    ReadFactor();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    userTouched = 1;

    // The rows from the top of the client area; a y on the boundary of two rows is the
    // upper one's.
    tappedRow = -1;
    const int count = GetCount();
    int top = 0;
    for (int i = std::max(firstDrawnItem, 0); i < count; ++i) {
        const int height = GetItemHeight(i);
        if (point.y >= top && point.y <= top + height) {
            tappedRow = i;
            break;
        }
        top += height;
    }

    // On a system older than version 5 the list box's own pen-down (selection, capture,
    // long-press watch) does not run.
    if (settings == nullptr || settings->oldOs == 0)
        Default();

    currentItem = std::max(tappedRow, 0);
    Invalidate(TRUE);
    NotifyOwner(WM_APP_LIST_TAP);
    CheckInDebug();
}

void CWordListBox::OnLButtonUp(UINT, CPoint)
{
    userTouched = 1;
    if (notifyOnPenUp != 0)
        NotifyOwner(WM_APP_LIST_TAP);
    Default();
}

void CWordListBox::OnMouseMove(UINT flags, CPoint)
{
    Default();
    if (flags == MK_LBUTTON)
        NotifyOwner(WM_APP_LIST_TAP);
}

void CWordListBox::OnKeyDown(UINT key, UINT, UINT)
{
    userTouched = 1;
    int minimum = 0;
    int maximum = 0;
    scrollBar.GetRange(minimum, maximum);
    // The keys move the whole list through the scroll bar, whose report makes the owner
    // refill the page; the list box's own key handling never runs.
    if (key == VK_UP && scrollBar.GetPos() != 0)
        scrollBar.LineUp();
    else if (key == VK_DOWN && scrollBar.GetPos() != maximum)
        scrollBar.LineDown();
    CheckInDebug();
}

void CWordListBox::OnKeyUp(UINT key, UINT, UINT)
{
    if (key == VK_UP || key == VK_DOWN)
        scrollBar.KillTimers(CSkinScrollBar::kRepeatTimer);
}

void CWordListBox::OnSetFocus(CWnd*) { Default(); }

void CWordListBox::OnKillFocus(CWnd* next)
{
    Default();
    NotifyOwner(WM_APP_CTRL_KILLFOCUS, 0, reinterpret_cast<LPARAM>(next != nullptr ? next->m_hWnd : nullptr));
}

LRESULT CWordListBox::OnSkinScroll(WPARAM code, LPARAM byPen)
{
    // The owner refills the rows; the list box's own redrawing of its selection that comes
    // in between is skipped once.
    justScrolled = 1;
    NotifyOwner(WM_APP_SKINSCROLL, code, byPen);
    return 0;
}

LRESULT CWordListBox::OnUserActivity(WPARAM, LPARAM)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    return 0;
}

void CWordListBox::OnSize(UINT, int, int cy)
{
    ReadFactor();
    const int f = static_cast<int>(screenFactor);
    if (scrollBar.m_hWnd == nullptr)
        scrollBar.Create(kScrollBarStyle, this, nullptr, scrollBarId);
    if (GetCount() > 0) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    pageRows = cy / (GetFontHeight() + 4 * f);
    Default();

    RECT window{};
    GetWindowRect(&window);
    ScreenToClient(&window);
    scrollBar.SetScale(f);
    const int width = kScrollBarWidth * f;
    scrollBar.MoveWindow(window.right - width, window.top, width, window.bottom - window.top);
    scrollBar.Invalidate(FALSE);
    scrollBar.UpdateWindow();

    if (currentItem > pageRows - 1)
        currentItem = 0;

    RECT client{};
    GetClientRect(&client);
    CWnd* parent = GetParent();
    const bool changed = client.left != lastClient.left || client.top != lastClient.top ||
                         client.right != lastClient.right || client.bottom != lastClient.bottom;
    if (changed && parent != nullptr && ::GetActiveWindow() == parent->m_hWnd) {
        parent->SendMessage(WM_APP_SKINSCROLL, 0, 0);
        lastClient = client;
    }

    // Until the user has touched the list, a new size puts the highlight on the first row.
    if (userTouched == 0) {
        currentItem = 0;
        Invalidate(TRUE);
    }
    CheckInDebug();
}
