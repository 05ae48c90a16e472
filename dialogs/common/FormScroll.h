#pragma once
// The form scroll bar of the editing dialogs: a form higher than the client area gets the
// skinned scroll bar at the right, scrolls 5 × factor per line and one client height per
// page, and returns to the top after every size change.
//
// Invariant: 0 <= Position() <= the bar's range maximum.
// Threads: user-interface thread.

#include "platform/afx/AfxControls.h"

class FormScroll {
public:
    // After a size change: shows the bar with the range 0 to formHeight - clientHeight at
    // position 0 when the client area is not higher than the form (showWhenEqual) or lower
    // than it, else hides it with the range 0 to 0. page is the bar's page size.
    void Resize(CScrollBar& bar, const RECT& client, int formHeight, UINT factor, int page, bool showWhenEqual);
    // WM_VSCROLL: the new position for the code; TRUE when it changed (the caller lays out).
    BOOL Scroll(CScrollBar& bar, UINT code, int thumb, UINT factor);
    int Position() const { return position_; }
    int PageHeight() const { return pageHeight_; }
    void SetPageHeight(int h) { pageHeight_ = h; }

private:
    int position_ = 0;
    int maximum_ = 0;
    int pageHeight_ = 0;
};
