#include "controls/bars/BitToolBar.h"

#include "controls/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CBitToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CBitToolBar, CToolBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CBitToolBar::OnLButtonDown(UINT, CPoint point)
{
    Default();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
    m_pressX = point.x;
    m_pressY = point.y;
    SetTimer(kHoldTimer, kHoldMilliseconds);
    SetCapture();
}

void CBitToolBar::OnTimer(UINT_PTR id)
{
    if (id == kHoldTimer) {
        KillTimer(kHoldTimer);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_APP_TOOLBAR_HOLD, static_cast<WPARAM>(m_pressX), static_cast<LPARAM>(m_pressY));
    }
    Default();
}

void CBitToolBar::OnLButtonUp(UINT, CPoint)
{
    KillTimer(kHoldTimer);
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(WM_APP_TOOLBAR_RELEASE, 0, 0);
    // The bar's own pen-up releases the pen it holds and carries out the command; a
    // capture that ended earlier would cancel the pressed button, so the pen is let go
    // here only when the bar's handling kept it (a press on a gap or a disabled button).
    Default();
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The command may have closed the bar's window; the parent is asked again.
    if (m_hWnd != nullptr && (parent = GetParent()) != nullptr)
        parent->SendMessage(WM_APP_TOOLBAR_CLICKED, 0, 0);
}
