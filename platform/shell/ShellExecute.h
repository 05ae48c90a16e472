#pragma once
// The shell's "open" of a file, program or address (ShellExecuteEx).

#include "platform/kernel/BaseTypes.h"
#include "platform/user/WinUser.h"

constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    void* hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using SHELLEXECUTEINFO = SHELLEXECUTEINFOW;
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;

// The record's size on the platform (15 fields of 4 bytes), which callers put in cbSize.
constexpr DWORD kShellExecuteInfoSize = 60;

// Only the "open" verb (or none). A program of the system program table, or a program
// file ending in ".exe", is started with lpParameters as its command line; any other file
// or an address is opened through the system program table. With
// SEE_MASK_NOCLOSEPROCESS, hProcess receives a process handle to close.
BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info);
inline BOOL ShellExecuteEx(LPSHELLEXECUTEINFOW info) { return ShellExecuteExW(info); }
