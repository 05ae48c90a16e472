#include "platform/kernel/DeviceRoot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string DeviceRootPath()
{
    std::filesystem::path root;
    if (const char* env = std::getenv("QX_DEVICE_ROOT"); env != nullptr && *env != '\0') {
        root = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        root = std::filesystem::path(xdg) / "talvarenix" / "device";
    } else {
        const char* home = std::getenv("HOME");
        root = std::filesystem::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".local" / "share" /
               "talvarenix" / "device";
    }
    root = std::filesystem::absolute(root).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) {
        std::filesystem::create_directories(root, ec);
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
    }
    std::string path = root.string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
