#pragma once
// The calling convention between the platform's installer and a package's set-up hook:
// the four exports it looks up by name and what they return.
//
//   "Install_Init"   (parent window, first-call flag, previously-installed flag, install folder)
//   "Install_Exit"   (parent window, install folder, failed folders, files, registry keys,
//                     registry values, shortcuts)
//   "Uninstall_Init" (parent window, install folder)
//   "Uninstall_Exit" (parent window)

#include "platform/kernel/BaseTypes.h"

// "Install_Init" goes on with kHookContinue and stops the installation with kHookCancel;
// the other three return kHookContinue.
constexpr int kHookContinue = 0;
constexpr int kHookCancel = 1;

using InstallInitProc = int (*)(HWND parent, BOOL firstCall, BOOL previouslyInstalled, LPCWSTR installDir);
using InstallExitProc = int (*)(HWND parent, LPCWSTR installDir, WORD failedDirs, WORD failedFiles,
                                WORD failedRegKeys, WORD failedRegValues, WORD failedShortcuts);
using UninstallInitProc = int (*)(HWND parent, LPCWSTR installDir);
using UninstallExitProc = int (*)(HWND parent);
