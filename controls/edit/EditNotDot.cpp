// The dialogs' edit field that refuses characters outside its allowed set.

#include "controls/edit/EditNotDot.h"

#include "controls/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CEditNotDot, CEdit)

BEGIN_MESSAGE_MAP(CEditNotDot, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_PLAIN_TAPS()
END_MESSAGE_MAP()

CEditNotDot::CEditNotDot() = default;
CEditNotDot::~CEditNotDot() = default;

BOOL CEditNotDot::Allowed(UINT ch) const
{
    return ch <= 0xFFFF && allowed.Find(static_cast<WCHAR>(ch)) >= 0;
}

// A key is taken as the character of its virtual-key code; Backspace, Left and Right
// always pass.
void CEditNotDot::OnKeyDown(UINT key, UINT, UINT)
{
    if (mode == kAllowedOnly && !Allowed(key) && key != VK_BACK && key != VK_LEFT && key != VK_RIGHT)
        return;
    Default();
}

void CEditNotDot::OnKeyUp(UINT key, UINT, UINT)
{
    if (mode == kAllowedOnly && !Allowed(key) && key != VK_BACK && key != VK_LEFT && key != VK_RIGHT)
        return;
    Default();
}

void CEditNotDot::OnChar(UINT ch, UINT, UINT)
{
    if (mode != kAllowedOnly || Allowed(ch) || ch == VK_BACK)
        Default();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_APP_EDIT_CHANGED, 0, 0);
}

void CEditNotDot::OnLButtonDown(UINT, CPoint) { Default(); }
