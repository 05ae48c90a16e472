#include "controls/buttons/ButtonEx.h"

#include "controls/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CButtonEx, CButton)

BEGIN_MESSAGE_MAP(CButtonEx, CButton)
ON_WM_LBUTTONDOWN()
ON_PLAIN_TAPS()
END_MESSAGE_MAP()

void CButtonEx::OnLButtonDown(UINT, CPoint)
{
    Default();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
}
