#include "platform/shell/ShellExecute.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Process.h"
#include "platform/shell/SystemPrograms.h"

#include <string>

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info)
{
    if (info == nullptr || info->lpFile == nullptr || *info->lpFile == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (info->lpVerb != nullptr && *info->lpVerb != 0 && !DeviceNamesEqual(info->lpVerb, u"open")) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    const std::u16string file = info->lpFile;
    std::u16string parameters = info->lpParameters != nullptr ? info->lpParameters : u"";
    const bool program = IsSystemProgram(file) ||
                         (file.size() > 4 && DeviceNamesEqual(std::u16string_view(file).substr(file.size() - 4), u".exe"));
    BOOL ok;
    HANDLE process = nullptr;
    if (program) {
        PROCESS_INFORMATION pi{};
        ok = CreateProcessW(file.c_str(), parameters.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi);
        if (ok) {
            CloseHandle(pi.hThread);
            process = pi.hProcess;
        }
    } else {
        ok = CurrentSystemPrograms()->Open(file, parameters);
        if (ok)
            process = CreateFinishedProcessHandle(0);
    }
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(ok ? 33 : 2));
    if (ok && (info->fMask & SEE_MASK_NOCLOSEPROCESS))
        info->hProcess = process;
    else if (process != nullptr)
        CloseHandle(process);
    return ok;
}
