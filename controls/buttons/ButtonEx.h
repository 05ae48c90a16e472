#pragma once
// An ordinary button (push button or check box of a dialog) that tells its parent of each
// pen-down (WM_APP_USER_ACTIVITY) after the button's own handling, and answers the
// reflected long-press question (NM_TAPANDHOLD, code -50) with 1, so that a held pen stays
// a plain press of the button.
//
// Threads: user-interface thread only.
#include "controls/messages/PlainTaps.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageMap.h"

class CButtonEx : public CButton {
    DECLARE_DYNAMIC(CButtonEx)
    DECLARE_PLAIN_TAPS()
protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
