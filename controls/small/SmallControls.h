#pragma once
// The thin subclasses of the standard controls that the main window and the dialogs use:
// the drop-down list of the dialogs (CComboBoxPropert), the dictionary combo box that
// reports its selection changes (CDictCombo), the divider's progress bar that reports a
// pen-down (CProgressCtrlEx), and the plain static text and vertical scroll bar
// (CStaticEx, CScrollBarEx). Each keeps a held pen a plain press (PlainTaps.h).
//
// Threads: user-interface thread only.
#include "controls/messages/PlainTaps.h"
#include "platform/afx/AfxControls.h"

class CComboBoxPropert : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxPropert)
    DECLARE_PLAIN_TAPS()
protected:
    DECLARE_MESSAGE_MAP()
};

// Sends WM_APP_DICTCOMBO_CHANGE (0, 0) to its parent when its selection changes; the
// parent gets no CBN_SELCHANGE of its own.
class CDictCombo : public CComboBox {
    DECLARE_DYNAMIC(CDictCombo)
protected:
    void OnSelChange();
    DECLARE_MESSAGE_MAP()
};

// A pen-down gets the bar's own handling, then WM_APP_USER_ACTIVITY and
// WM_APP_PROGRESS_DOWN (both 0, 0) go to the parent.
class CProgressCtrlEx : public CProgressCtrl {
    DECLARE_DYNAMIC(CProgressCtrlEx)
    DECLARE_PLAIN_TAPS()
protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CStaticEx : public CStatic {
    DECLARE_DYNAMIC(CStaticEx)
    DECLARE_PLAIN_TAPS()
protected:
    DECLARE_MESSAGE_MAP()
};

// The screen factor is fixed at construction: 2 when the screen's width or height is at
// least 330 pixels, else 1.
class CScrollBarEx : public CScrollBar {
    DECLARE_DYNAMIC(CScrollBarEx)
    DECLARE_PLAIN_TAPS()
public:
    CScrollBarEx();
    const UINT m_scale;

protected:
    DECLARE_MESSAGE_MAP()
};
