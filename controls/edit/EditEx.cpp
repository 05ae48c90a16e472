// The real edit of the word entry: keys, the recent-word steps and the change reports to
// the display.

#include "controls/edit/EditEx.h"

#include "controls/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CEditEx, CEdit)

BEGIN_MESSAGE_MAP(CEditEx, CEdit)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_MESSAGE(WM_APP_EDIT_KEYDOWN, OnEditKeyDown)
    ON_MESSAGE(WM_APP_EDIT_SELECTALL, OnSelectAll)
    ON_MESSAGE(WM_APP_PEN_DOWN, OnPenDown)
END_MESSAGE_MAP()

CEditEx::CEditEx() = default;
CEditEx::~CEditEx() = default;

void CEditEx::OnPaint() { CPaintDC paint(this); }

BOOL CEditEx::OnEraseBkgnd(CDC*) { return TRUE; }

int CEditEx::GetCaretPos() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    return start;
}

void CEditEx::Tell(UINT message, WPARAM wParam) const
{
    if (ownerWnd != nullptr)
        ::SendMessageW(ownerWnd, message, wParam, 0);
}

BOOL CEditEx::StepList(UINT key)
{
    if (key == VK_UP) {
        if (listIndex > 0) {
            --listIndex;
            Tell(WM_APP_LIST_STEP, static_cast<WPARAM>(listIndex));
        }
        return TRUE;
    }
    if (key == VK_DOWN) {
        const int count = listSource != nullptr ? listSource->GetCount() : 0;
        if (listIndex < count - 1) {
            ++listIndex;
            Tell(WM_APP_LIST_STEP, static_cast<WPARAM>(listIndex));
        }
        return TRUE;
    }
    return FALSE;
}

void CEditEx::OnKeyDown(UINT key, UINT, UINT)
{
    if (!StepList(key))
        Default();
}

LRESULT CEditEx::OnEditKeyDown(WPARAM key, LPARAM)
{
    if (!StepList(static_cast<UINT>(key)))
        CEdit::DefWindowProc(WM_KEYDOWN, key, 0);
    return 0;
}

void CEditEx::OnKeyUp(UINT key, UINT, UINT)
{
    Default();
    Tell(WM_APP_EDIT_CHANGED, key);
}

void CEditEx::OnLButtonDown(UINT, CPoint) { Default(); }

void CEditEx::OnChange() { Tell(WM_APP_ENTRY_CHANGED); }

LRESULT CEditEx::OnSelectAll(WPARAM, LPARAM)
{
    Default();
    SetSel(0, GetWindowTextLength());
    SendMessage(EM_SCROLLCARET);
    Tell(WM_APP_EDIT_CHANGED);
    return 0;
}

LRESULT CEditEx::OnPenDown(WPARAM flags, LPARAM point)
{
    if (point != 0) {
        const POINT* p = reinterpret_cast<const POINT*>(point);
        CEdit::DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<WORD>(p->x), static_cast<WORD>(p->y)));
    }
    SetFocus();
    Tell(WM_APP_EDIT_CHANGED);
    return 0;
}
