#pragma once
// The real edit of the word entry: a system edit control that receives the keys and holds
// the entry's text, selection and caret, lying under the display (CColorEdit) that paints
// them. It tells the display of every change (WM_APP_ENTRY_CHANGED for a text change,
// WM_APP_EDIT_CHANGED after a key-up, a select-all or a pen-down) and steps through the
// owner combo's recent words with Up and Down (WM_APP_LIST_STEP), which never reach the
// edit itself. The step index is never reset: it keeps its value across look-ups.
// It paints nothing of its own (its paint only validates): what the user sees at its
// place is the display, which lies under it in the sibling order and paints over it.
//
// Threads: user-interface thread only.
#include "platform/afx/AfxControls.h"

class CEditEx : public CEdit {
    DECLARE_DYNAMIC(CEditEx)
    DECLARE_MESSAGE_MAP()
public:
    CEditEx();
    ~CEditEx() override;

    // The display that is told of every change.
    void SetOwnerWnd(HWND owner) { ownerWnd = owner; }
    // The combo whose items Up and Down step through.
    void SetListSource(CComboBox* source) { listSource = source; }
    // The start of the selection.
    int GetCaretPos() const;

    // The fields, in their declared order.
    HWND ownerWnd = nullptr;
    int listIndex = 0;
    CComboBox* listSource = nullptr;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnChange();
    LRESULT OnEditKeyDown(WPARAM key, LPARAM);
    LRESULT OnSelectAll(WPARAM, LPARAM);
    LRESULT OnPenDown(WPARAM flags, LPARAM point);

private:
    // Up and Down step through the list source; TRUE when the key was one of them.
    BOOL StepList(UINT key);
    void Tell(UINT message, WPARAM wParam = 0) const;
};
