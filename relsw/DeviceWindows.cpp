#include "relsw/EndReport.h"

#include "platform/user/WinUser.h"
#include "relsw/RelatedSoftware.h"

namespace {

// Top-level windows of every process of the device, found by title whatever their class.
class DeviceWindowTarget final : public EndReportTarget {
public:
    bool PostDone(const std::u16string& title, DWORD used) override
    {
        HWND window = FindWindowW(nullptr, title.c_str());
        return window != nullptr && PostMessageW(window, WM_APP_RELATED_DONE, 0, static_cast<LPARAM>(used));
    }
};

} // namespace

EndReportTarget& DeviceWindows()
{
    static DeviceWindowTarget target;
    return target;
}
