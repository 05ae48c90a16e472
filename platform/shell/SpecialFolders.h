#pragma once
// The shell's special folders on the handheld's file system.

#include "platform/kernel/BaseTypes.h"

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_PROGRAM_FILES = 0x0026;

// The folder's handheld path ("\Program Files", "\My Documents": a leading "\", no
// trailing one) into path (MAX_PATH characters). With create set, a missing folder is
// made. FALSE with ERROR_INVALID_PARAMETER for a folder this device does not have.
BOOL SHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create);

// The documents folder of a volume: "\My Documents" for the root volume "\", otherwise
// the volume's path + "\My Documents" (MAX_PATH characters).
BOOL SHGetDocumentsFolder(LPCWSTR volume, LPWSTR path);
