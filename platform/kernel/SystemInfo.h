#pragma once
// What the system reports of itself, from the device profile (DeviceProfile.h).

#include "platform/kernel/BaseTypes.h"

constexpr DWORD VER_PLATFORM_WIN32_CE = 3;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using OSVERSIONINFO = OSVERSIONINFOW;
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

// The size field the caller sets: the record's size on the platform (5 DWORDs and 128
// UTF-16 units), which is also its size here.
constexpr DWORD kOsVersionInfoSize = 276;

// FALSE with ERROR_INSUFFICIENT_BUFFER when the size field is smaller than the record.
BOOL GetVersionExW(LPOSVERSIONINFOW info);
inline BOOL GetVersionEx(LPOSVERSIONINFOW info) { return GetVersionExW(info); }

constexpr UINT SPI_GETPLATFORMTYPE = 257;

// SPI_GETPLATFORMTYPE: the platform type text ("PocketPC", "Palm PC2" ...) into param,
// whose size uiParam is in bytes. Other actions go to the handler that the area owning
// them installed (the window system's work area, say); without one they fail with
// ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID param, UINT winIni);
inline BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID param, UINT winIni)
{
    return SystemParametersInfoW(action, uiParam, param, winIni);
}

using SystemParametersHandler = BOOL (*)(UINT action, UINT uiParam, PVOID param, UINT winIni);
// Installs the handler of the other actions; returns the previous one.
SystemParametersHandler SetSystemParametersHandler(SystemParametersHandler handler);

constexpr DWORD INTERNET_CONNECTION_MODEM = 0x01;
constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
constexpr DWORD INTERNET_CONNECTION_OFFLINE = 0x20;
constexpr DWORD INTERNET_CONNECTION_CONFIGURED = 0x40;

// TRUE with INTERNET_CONNECTION_CONFIGURED | INTERNET_CONNECTION_LAN when the profile says
// online; FALSE with INTERNET_CONNECTION_OFFLINE otherwise (the default).
BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);

// Device control requests. Only IOCTL_HAL_REBOOT is known: a restart of the device is not
// carried out here, it is recorded in the device root (RebootRequests counts them, for
// every process of the device) and the call succeeds.
constexpr DWORD IOCTL_HAL_REBOOT = 0x0101003C;
BOOL KernelIoControl(DWORD ioControlCode, LPVOID inBuffer, DWORD inSize, LPVOID outBuffer, DWORD outSize,
                     LPDWORD bytesReturned);
DWORD RebootRequests();
