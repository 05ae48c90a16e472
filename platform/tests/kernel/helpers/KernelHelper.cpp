// A second process for the kernel tests. What it does is chosen by $QX_HELPER_MODE (the
// command line itself is what some tests check); it reports through files in the device
// root: "helper-result.txt" for its findings; through the pipe "helper-ready" it says
// that it holds what it was asked to hold, and it lets go when the test writes to the
// pipe "helper-release".

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/Clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string RootFile(const char* name)
{
    return DeviceRootPath() + "/" + name;
}

void Report(const std::string& text)
{
    std::ofstream(RootFile("helper-result.txt"), std::ios::binary) << text;
}

void SignalReady()
{
    const int fd = ::open(RootFile("helper-ready").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        (void)!::write(fd, "r", 1);
        ::close(fd);
    }
}

// Tells the test it holds its object, then waits (at most 20 s) for the test to let it go.
void HoldUntilReleased()
{
    const int release = ::open(RootFile("helper-release").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    SignalReady();
    if (release < 0)
        return;
    pollfd p{release, POLLIN, 0};
    ::poll(&p, 1, 20000);
    ::close(release);
}

} // namespace

int main()
{
    const char* modeText = std::getenv("QX_HELPER_MODE");
    const std::string mode = modeText != nullptr ? modeText : "echo";
    const std::u16string argument = GetCommandLineW();

    if (mode == "echo") {
        Report(Utf16ToUtf8(argument));
        return 0;
    }
    if (mode == "fds") {
        // The descriptors it was given beyond the standard three, as " n" each.
        std::string list;
        for (int fd = 3; fd < 1024; ++fd)
            if (::fcntl(fd, F_GETFD) >= 0)
                list += " " + std::to_string(fd);
        Report(list);
        return 0;
    }
    if (mode == "mutex" || mode == "mutex-hold") {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, argument.c_str());
        const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
        Report(existed ? "exists" : "created");
        if (mode == "mutex-hold")
            HoldUntilReleased();
        CloseHandle(mutex);
        return existed ? 1 : 0;
    }
    if (mode == "mapping-write" || mode == "mapping-crash") {
        HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, argument.c_str());
        if (mapping == nullptr)
            return 3;
        const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
        auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        std::strcpy(view, "written by the helper");
        Report(existed ? "exists" : "created");
        if (mode == "mapping-crash") {
            SignalReady();
            ::_exit(9); // ends without closing anything
        }
        HoldUntilReleased();
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        return 0;
    }
    if (mode == "mapping-read") {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, argument.c_str());
        if (mapping == nullptr) {
            Report("missing");
            return 2;
        }
        const char* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        Report(view);
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        return 0;
    }
    if (mode == "clipboard-hold") {
        if (!OpenClipboard(nullptr))
            return 4;
        HoldUntilReleased();
        CloseClipboard();
        return 0;
    }
    if (mode == "clipboard-read") {
        if (!OpenClipboard(nullptr)) {
            Report("<not open>");
            return 4;
        }
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        Report(data != nullptr ? Utf16ToUtf8(reinterpret_cast<const WCHAR*>(data)) : "<none>");
        CloseClipboard();
        return 0;
    }
    return 5;
}
