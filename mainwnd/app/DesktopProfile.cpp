// The device profile chosen for a first start on a desktop display.

#include "mainwnd/app/DesktopProfile.h"

#include "platform/display/Display.h"
#include "platform/kernel/DeviceProfile.h"

#include <sys/stat.h>

bool ChooseDesktopProfile()
{
    if (!DisplayWanted())
        return false;
    struct stat existing {};
    if (::stat(DeviceProfilePath().c_str(), &existing) == 0)
        return false;
    DeviceProfile profile;
    profile.screenWidth = 480;
    profile.screenHeight = 640;
    return SaveDeviceProfile(profile) != FALSE;
}
