#include "platform/kernel/Process.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WaitableState.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/SystemPrograms.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct ProcessObject final : QxKernelObject {
    explicit ProcessObject(std::shared_ptr<WaitableState> s) : QxKernelObject(KernelObjectKind::Process), state(std::move(s)) {}
    std::shared_ptr<WaitableState> state;
};

// Waits for the child in the background, so that it never lingers as a zombie and its
// handles can report its end.
void Reap(pid_t pid, std::shared_ptr<WaitableState> state)
{
    std::thread([pid, state] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const DWORD code = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                             : static_cast<DWORD>(128 + WTERMSIG(status));
        state->Signal(code);
    }).detach();
}

// The Linux program a handheld path names: the file itself, or without its ".exe".
std::string FindProgram(const std::u16string& path)
{
    ResolvedPath r;
    if (!ResolveDevicePath(path, r))
        return {};
    if (r.exists && !r.isDirectory)
        return r.linuxPath;
    if (path.size() > 4 && DeviceNamesEqual(std::u16string_view(path).substr(path.size() - 4), u".exe")) {
        if (ResolveDevicePath(path.substr(0, path.size() - 4), r) && r.exists && !r.isDirectory)
            return r.linuxPath;
    }
    SetLastError(r.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return {};
}

void FillInformation(LPPROCESS_INFORMATION info, std::shared_ptr<WaitableState> state, DWORD pid)
{
    if (info == nullptr)
        return;
    info->hProcess = RegisterKernelObject(std::make_unique<ProcessObject>(state));
    info->hThread = RegisterKernelObject(std::make_unique<ProcessObject>(state));
    info->dwProcessId = pid;
    info->dwThreadId = pid;
}

std::u16string ReadCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    std::string joined;
    for (size_t i = 1; i < args.size(); ++i)
        joined += (i > 1 ? " " : "") + args[i];
    return Utf8ToUtf16(joined);
}

} // namespace

std::shared_ptr<WaitableState> ProcessWaitableState(HANDLE handle)
{
    const DWORD saved = GetLastError();
    auto process = LookUpKernelObjectAs<ProcessObject>(handle, KernelObjectKind::Process);
    SetLastError(saved);
    return process ? process->state : nullptr;
}

HANDLE CreateFinishedProcessHandle(DWORD exitCode)
{
    auto state = std::make_shared<WaitableState>();
    state->Signal(exitCode);
    return RegisterKernelObject(std::make_unique<ProcessObject>(state));
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL,
                    DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION info)
{
    if (applicationName == nullptr || *applicationName == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string program = applicationName;
    const std::u16string arguments = commandLine != nullptr ? std::u16string(commandLine) : std::u16string();

    if (IsSystemProgram(program)) {
        if (!StartSystemProgram(program, arguments))
            return FALSE;
        if (info != nullptr) {
            info->hProcess = CreateFinishedProcessHandle(0);
            info->hThread = CreateFinishedProcessHandle(0);
            info->dwProcessId = 0;
            info->dwThreadId = 0;
        }
        return TRUE;
    }

    const std::string path = FindProgram(program);
    if (path.empty())
        return FALSE;
    if (::access(path.c_str(), X_OK) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The command line travels as one argument, untouched; an empty one as none.
    std::string argument = Utf16ToUtf8(arguments);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    if (!argument.empty())
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Handles are never inherited: the child gets the standard streams and nothing else.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        SetLastError(error == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ErrorFromErrno(error));
        return FALSE;
    }
    auto state = std::make_shared<WaitableState>();
    Reap(pid, state);
    FillInformation(info, state, static_cast<DWORD>(pid));
    return TRUE;
}

LPWSTR GetCommandLineW()
{
    static std::u16string commandLine = ReadCommandLine();
    return commandLine.data();
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode)
{
    auto state = ProcessWaitableState(handle);
    if (!state || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(state->lock);
    *exitCode = state->exitCode;
    return TRUE;
}
