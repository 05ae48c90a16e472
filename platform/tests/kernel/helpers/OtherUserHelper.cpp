// What another Linux user can do to a device: the tests run this program under a
// different uid (see tests/kernel/OtherUser.h) and read what it says on standard output.
//   root                        the device root this user would get ("root: <path>")
//   read <path>...              "read <path>" or "denied <path>" for each Linux file
//   scan <folder> <marker>      "found <path>" for each file of the folder that holds marker
//   open-mapping <name>         "opened" when the named mapping can be opened, else "refused"
//   bus-folder                  the device bus's folder ("bus: <path>")
//   make-folder <path>          makes a folder that everybody may write to ("made" or "failed")

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/kernel/WideString.h"
#include "platform/user/DeviceBus.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The file's bytes; false when it cannot be read.
bool ReadLinuxFile(const std::string& path, std::string* content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        content->append(buf, static_cast<size_t>(n));
    ::close(fd);
    return n == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    if (mode == "root") {
        std::printf("root: %s\n", DeviceRootPath().c_str());
        return 0;
    }
    if (mode == "read") {
        for (int i = 2; i < argc; ++i) {
            std::string content;
            std::printf("%s %s\n", ReadLinuxFile(argv[i], &content) ? "read" : "denied", argv[i]);
        }
        return 0;
    }
    if (mode == "scan" && argc == 4) {
        if (DIR* d = ::opendir(argv[2])) {
            while (dirent* e = ::readdir(d)) {
                const std::string path = std::string(argv[2]) + "/" + e->d_name;
                std::string content;
                if (ReadLinuxFile(path, &content) && content.find(argv[3]) != std::string::npos)
                    std::printf("found %s\n", path.c_str());
            }
            ::closedir(d);
        }
        return 0;
    }
    if (mode == "open-mapping" && argc == 3) {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Utf8ToUtf16(argv[2]).c_str());
        std::printf("%s\n", mapping != nullptr ? "opened" : "refused");
        if (mapping != nullptr)
            CloseHandle(mapping);
        return 0;
    }
    if (mode == "make-folder" && argc == 3) {
        const bool made = ::mkdir(argv[2], 0777) == 0 && ::chmod(argv[2], 0777) == 0;
        std::printf("%s\n", made ? "made" : "failed");
        return 0;
    }
    if (mode == "bus-folder") {
        std::printf("bus: %s\n", DeviceBusFolder().c_str());
        return 0;
    }
    return 2;
}
