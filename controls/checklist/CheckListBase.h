#pragma once
// What the two check lists share over the framework's report-style list control: the
// list always shows its selection, the owner adds extended styles (check boxes, full-row
// selection, grid lines), and a pen-down goes to the list's own tap handler, which each
// list gives its meaning. The owning dialog makes the columns; the list fills the rows.
//
// Threads: user-interface thread only.

#include "platform/afx/AfxControls.h"

class CCheckListBase : public CListCtrl {
    DECLARE_DYNAMIC(CCheckListBase)
    DECLARE_MESSAGE_MAP()
public:
    // Adds bits to the list's extended style.
    void AddExtendedStyle(DWORD bits) { SetExtendedStyle(GetExtendedStyle() | bits); }

    // The shared operations, in their slot order.
    virtual void SetSelectionMark(int row) { CListCtrl::SetSelectionMark(row); }
    virtual void OnLButtonDown(UINT flags, CPoint point) = 0;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A double tap does nothing.
    void OnLButtonDblClk(UINT, CPoint) {}
    // The row under the point (-1 when none) with the hit test's flags.
    int RowAt(CPoint point, UINT* flags) const;
    // Selects and focuses the row alone and makes it the selection mark.
    void SelectRow(int row);
    void NotifyParent(UINT message, WPARAM wParam) const;
};
