// Handheld paths come from outside (names in imported files, command lines): whatever
// the text, a path that resolves must stay below the device root or the application
// folder, and the name helpers must not read out of bounds.

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/WideString.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& Root()
{
    static const std::string root = [] {
        char pattern[] = "/tmp/qx-fuzz-device-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        ::setenv("QX_DEVICE_ROOT", made, 1);
        std::filesystem::create_directories(std::string(made) + "/Windows/Start Menu");
        std::filesystem::create_symlink("/etc", std::string(made) + "/Windows/link");
        static std::string made_copy = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made_copy, ec);
        });
        return DeviceRootPath();
    }();
    return root;
}

bool Below(const std::string& path, const std::string& base)
{
    return path == base || (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string& root = Root();
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

    ResolvedPath r;
    if (ResolveDevicePath(text, r)) {
        if (!Below(r.linuxPath, root) && !Below(r.linuxPath, ApplicationFolderLinuxPath()))
            std::abort();
        if (r.linuxPath.find("/../") != std::string::npos || r.linuxPath.find("/Windows/link/") != std::string::npos)
            std::abort();
    }
    const size_t half = text.size() / 2;
    MatchDeviceWildcard(std::u16string_view(text).substr(0, half), std::u16string_view(text).substr(half));
    DeviceNamesEqual(std::u16string_view(text).substr(0, half), std::u16string_view(text).substr(half));
    return 0;
}
