#pragma once
// Processes. A program is started with its handheld path and one command-line string;
// the started program reads that string back unchanged with GetCommandLineW. No shell is
// involved anywhere. The handheld's own programs ("\Windows\iexplore.exe",
// "peghelp.exe", "\Windows\tmail.exe", "\Windows\unload.exe") go through the system
// program table (platform/shell/SystemPrograms.h) instead of starting a file.

#include "platform/kernel/BaseTypes.h"

struct SECURITY_ATTRIBUTES;

// The record's size on the platform, which callers put in cb.
constexpr DWORD kStartupInfoSize = 68;

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using STARTUPINFO = STARTUPINFOW;
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts applicationName (a handheld path; ".exe" names the Linux program without the
// suffix) with commandLine as its whole argument text. FALSE with ERROR_FILE_NOT_FOUND
// (or the path's error) when there is no such program. Both returned handles must be
// closed; the process runs on regardless.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                    SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                    LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION processInformation);
inline BOOL CreateProcess(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES* pa, SECURITY_ATTRIBUTES* ta,
                          BOOL inherit, DWORD flags, LPVOID env, LPCWSTR dir, LPSTARTUPINFOW si,
                          LPPROCESS_INFORMATION pi)
{
    return CreateProcessW(applicationName, commandLine, pa, ta, inherit, flags, env, dir, si, pi);
}

// The arguments this process was started with, exactly as the starter passed them (as on
// the handheld: without the program's name). Available from static initialisation on.
// A program started from a Linux shell sees its arguments joined by single blanks.
LPWSTR GetCommandLineW();
inline LPWSTR GetCommandLine() { return GetCommandLineW(); }

// STILL_ACTIVE while the process runs, then its exit status.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

// A handle for a program of the system program table that is already done (those
// programs run outside this device's process table).
HANDLE CreateFinishedProcessHandle(DWORD exitCode);
