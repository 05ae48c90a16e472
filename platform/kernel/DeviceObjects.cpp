#include "platform/kernel/DeviceObjects.h"

#include "platform/kernel/DeviceRoot.h"

#include <sys/stat.h>

std::string DeviceObjectFolder()
{
    const std::string folder = DeviceRootPath() + "/.kernel-objects";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}
