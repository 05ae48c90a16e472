#pragma once
// Where a reader's end report goes: the top-level window of the device whose title is
// the block's header. The exchange only uses this interface, so that the window
// system's calls stay in one place.

#include "platform/kernel/BaseTypes.h"

#include <string>

class EndReportTarget {
public:
    virtual ~EndReportTarget() = default;
    // Finds the top-level window titled `title` (any class) and posts it
    // WM_APP_RELATED_DONE with wParam 0 and lParam = used; false when there is none.
    virtual bool PostDone(const std::u16string& title, DWORD used) = 0;
};

// The device's windows.
EndReportTarget& DeviceWindows();
