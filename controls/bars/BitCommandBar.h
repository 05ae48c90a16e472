#pragma once
// The command bar of the main window: the framework's command bar, which passes the
// measuring requests of its owner-drawn menu items on to its parent unchanged.
//
// Threads: user-interface thread only.
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageMap.h"

class CBitCommandBar : public CCommandBar {
    DECLARE_DYNAMIC(CBitCommandBar)
protected:
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()
};
