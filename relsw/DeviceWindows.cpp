#include "relsw/EndReport.h"

namespace {

// The platform's window system does not yet find windows of other processes or post to
// them; until it does, no window is found and the report posts nothing. This is the one
// place for FindWindowW(nullptr, title) and PostMessageW(window, WM_APP_RELATED_DONE, 0, used).
class DeviceWindowTarget final : public EndReportTarget {
public:
    bool PostDone(const std::u16string&, DWORD) override { return false; }
};

} // namespace

EndReportTarget& DeviceWindows()
{
    static DeviceWindowTarget target;
    return target;
}
