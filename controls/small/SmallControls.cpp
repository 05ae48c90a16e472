#include "controls/small/SmallControls.h"

#include "controls/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CComboBoxPropert, CComboBox)
IMPLEMENT_DYNAMIC(CDictCombo, CComboBox)
IMPLEMENT_DYNAMIC(CProgressCtrlEx, CProgressCtrl)
IMPLEMENT_DYNAMIC(CStaticEx, CStatic)
IMPLEMENT_DYNAMIC(CScrollBarEx, CScrollBar)

BEGIN_MESSAGE_MAP(CComboBoxPropert, CComboBox)
ON_PLAIN_TAPS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDictCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void CDictCombo::OnSelChange()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_DICTCOMBO_CHANGE, 0, 0);
}

BEGIN_MESSAGE_MAP(CProgressCtrlEx, CProgressCtrl)
ON_WM_LBUTTONDOWN()
ON_PLAIN_TAPS()
END_MESSAGE_MAP()

void CProgressCtrlEx::OnLButtonDown(UINT, CPoint)
{
    Default();
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_APP_USER_ACTIVITY, 0, 0);
        parent->SendMessage(WM_APP_PROGRESS_DOWN, 0, 0);
    }
}

BEGIN_MESSAGE_MAP(CStaticEx, CStatic)
ON_PLAIN_TAPS()
END_MESSAGE_MAP()

namespace {

UINT ScreenFactor()
{
    return GetSystemMetrics(SM_CXSCREEN) >= 330 || GetSystemMetrics(SM_CYSCREEN) >= 330 ? 2u : 1u;
}

} // namespace

CScrollBarEx::CScrollBarEx() : m_scale(ScreenFactor()) {}

BEGIN_MESSAGE_MAP(CScrollBarEx, CScrollBar)
ON_PLAIN_TAPS()
END_MESSAGE_MAP()
