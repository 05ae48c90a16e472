#include "dialogs/options/OptionsPage.h"

#include "dialogs/common/DialogGeometry.h"

IMPLEMENT_DYNAMIC(COptionsPage, CDialog)
BEGIN_MESSAGE_MAP(COptionsPage, CDialog)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

COptionsPage::COptionsPage(UINT templateId, UINT scrollId)
    : CDialog(templateId, nullptr), s(static_cast<int>(DialogScreenFactor())), o(SquareScreenOffset(DialogScreenFactor())),
      scrollBarId(scrollId)
{
}

void COptionsPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, static_cast<int>(scrollBarId), scrollBar); }

BOOL COptionsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void COptionsPage::OnSize(UINT, int, int)
{
    Default();
    if (scrollBar.m_hWnd == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int height = client.bottom - client.top;
    const int excess = height - ContentHeight();
    position = 0;
    if (excess > 0) {
        maximum = 0;
        scrollBar.SetScrollRange(0, 0, FALSE);
        scrollBar.ShowWindow(SW_HIDE);
    } else {
        maximum = -excess;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = maximum;
        info.nPage = static_cast<UINT>(s);
        info.nPos = 0;
        scrollBar.SetScrollInfo(&info, FALSE);
        scrollBar.MoveWindow(client.right - 14 * s, client.top + s, 13 * s, height - 2 * s, FALSE);
        scrollBar.ShowWindow(SW_SHOW);
    }
    Layout();
}

void COptionsPage::Place(int id, int x, int y, int w, int h)
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item != nullptr)
        ::MoveWindow(item, x, y, w, h, FALSE);
}

void COptionsPage::Layout()
{
    RECT client{};
    GetClientRect(&client);
    clientHeight = client.bottom - client.top;
    const int W = clientHeight < ContentHeight() ? client.right - 14 * s : client.right;
    for (int id : ControlIds())
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    LayoutRows(W, -position);
    for (int id : ControlIds())
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    Invalidate();
}

void COptionsPage::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    int next = position;
    switch (code) {
    case SB_LINEUP: next -= 5 * s; break;
    case SB_LINEDOWN: next += 5 * s; break;
    case SB_PAGEUP: next -= clientHeight; break;
    case SB_PAGEDOWN: next += clientHeight; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(pos); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = maximum; break;
    default: return;
    }
    next = next < 0 ? 0 : next > maximum ? maximum : next;
    if (next == position)
        return;
    position = next;
    scrollBar.SetScrollPos(position, TRUE);
    Layout();
}
