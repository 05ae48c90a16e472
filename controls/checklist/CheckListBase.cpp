// The check lists' shared base: the style that keeps the selection shown, the row under
// the pen and the selection of a tapped row.

#include "controls/checklist/CheckListBase.h"

IMPLEMENT_DYNAMIC(CCheckListBase, CListCtrl)

BEGIN_MESSAGE_MAP(CCheckListBase, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CCheckListBase::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    ModifyStyle(0, LVS_SHOWSELALWAYS);
}

BOOL CCheckListBase::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= LVS_SHOWSELALWAYS;
    return CListCtrl::PreCreateWindow(cs);
}

int CCheckListBase::RowAt(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    const int row = HitTest(&info);
    if (flags != nullptr)
        *flags = info.flags;
    return row;
}

void CCheckListBase::SelectRow(int row)
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != row && (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0)
            SetItemState(i, 0, LVIS_SELECTED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetSelectionMark(row);
}

void CCheckListBase::NotifyParent(UINT message, WPARAM wParam) const
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, wParam, 0);
}
