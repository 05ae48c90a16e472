#pragma once
// The tool bar of the main window and of most dialogs. Besides the bar's own handling it
// reports the pen to its parent: WM_APP_USER_ACTIVITY at pen-down, WM_APP_TOOLBAR_HOLD
// with the press point once the pen has been held for 500 ms, and at pen-up
// WM_APP_TOOLBAR_RELEASE before the button's command runs and WM_APP_TOOLBAR_CLICKED
// after it. A tap shorter than the long-press time gives release and click only.
// The parent answers the long-press question (NM_TAPANDHOLD) with 1, as the application's
// windows do; otherwise the system's own gesture takes a press held longer still and the
// button's command does not run.
//
// Invariant: the hold timer runs only while the pen is down on the bar (it captures the
// pen from pen-down to pen-up).
// Threads: user-interface thread only.
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageMap.h"

class CBitToolBar : public CToolBar {
    DECLARE_DYNAMIC(CBitToolBar)
public:
    static constexpr UINT_PTR kHoldTimer = 1;
    static constexpr UINT kHoldMilliseconds = 500;

    int m_pressX = 0; // the last pen-down, in the bar's client coordinates
    int m_pressY = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};
