#include "platform/kernel/SystemInfo.h"

#include "platform/kernel/DeviceObjects.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <atomic>
#include <fstream>
#include <string>

namespace {

std::atomic<SystemParametersHandler> gParametersHandler{nullptr};

std::string RebootRecord()
{
    return DeviceObjectFile("reboot-requests");
}

} // namespace

static_assert(sizeof(OSVERSIONINFOW) == kOsVersionInfoSize, "the record has the platform's layout");

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    if (info == nullptr || info->dwOSVersionInfoSize < kOsVersionInfoSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const DeviceProfile profile = LoadDeviceProfile();
    info->dwMajorVersion = profile.versionMajor;
    info->dwMinorVersion = profile.versionMinor;
    info->dwBuildNumber = profile.buildNumber;
    info->dwPlatformId = VER_PLATFORM_WIN32_CE;
    info->szCSDVersion[0] = 0;
    return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID param, UINT winIni)
{
    if (action != SPI_GETPLATFORMTYPE) {
        if (SystemParametersHandler handler = gParametersHandler.load())
            return handler(action, uiParam, param, winIni);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (param == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string type = LoadDeviceProfile().platformType;
    if ((type.size() + 1) * sizeof(WCHAR) > uiParam) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    WideCopy(static_cast<WCHAR*>(param), type.size() + 1, type.c_str());
    return TRUE;
}

BOOL InternetGetConnectedState(LPDWORD flags, DWORD)
{
    const bool online = LoadDeviceProfile().online;
    if (flags != nullptr)
        *flags = online ? (INTERNET_CONNECTION_CONFIGURED | INTERNET_CONNECTION_LAN) : INTERNET_CONNECTION_OFFLINE;
    return online ? TRUE : FALSE;
}

SystemParametersHandler SetSystemParametersHandler(SystemParametersHandler handler)
{
    return gParametersHandler.exchange(handler);
}

BOOL KernelIoControl(DWORD code, LPVOID, DWORD, LPVOID, DWORD, LPDWORD bytesReturned)
{
    if (bytesReturned != nullptr)
        *bytesReturned = 0;
    if (code != IOCTL_HAL_REBOOT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    std::ofstream(RebootRecord(), std::ios::app) << "reboot\n";
    return TRUE;
}

DWORD RebootRequests()
{
    std::ifstream in(RebootRecord());
    DWORD count = 0;
    for (std::string line; std::getline(in, line);)
        ++count;
    return count;
}
