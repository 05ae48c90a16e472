#include "platform/kernel/DeviceObjects.h"

#include "platform/kernel/DeviceRoot.h"

#include <sys/stat.h>
#include <unistd.h>

std::string DeviceObjectFolder()
{
    const std::string root = DeviceRootPath();
    if (root.empty())
        return {};
    const std::string folder = root + "/" + kDeviceObjectFolderName;
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
}

std::string DeviceObjectFile(const std::string& name)
{
    const std::string folder = DeviceObjectFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}
