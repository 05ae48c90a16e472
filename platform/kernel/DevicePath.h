#pragma once
// Handheld paths on Linux. The handheld has one file system without drives, written with
// "\" ("\Windows\x.htm", "\My Documents\KZ Dictionary\DERU_def_dict.dic"). Here it lives
// in the device root folder, except the application folder: its handheld path (from the
// device profile) stands for the real folder of the program. Names match without regard
// to letter case, as on the handheld, and are stored on disk as they were first written.
// A path is refused when it could leave those folders: ".." components, names with
// characters the handheld forbids, and symbolic links anywhere on the way. The
// platform's own files in the device root (the registry database, the device profile,
// the folder of the kernel objects) are refused too and never listed, so that no name a
// user types can open, truncate or replace them.
//
// A name goes to Linux as UTF-8. A UTF-16 name that has no UTF-8 form (a surrogate
// without its partner) is refused, and a Linux name that is not UTF-8 is neither
// matched nor listed: two different handheld names never meet in one Linux file.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <string_view>
#include <vector>

// Where a handheld path leads.
struct ResolvedPath {
    std::string linuxPath;   // UTF-8; the existing spelling of each name that exists
    bool exists = false;     // the whole path exists
    bool parentExists = false; // every folder above the last name exists
    bool isDirectory = false;
};

// Maps a handheld path. FALSE, with the last error set (ERROR_INVALID_NAME,
// ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND), when the path is refused. A path without a
// leading "\" is taken from the root, as the handheld has no current folder; "/" counts
// as "\". The device root itself ("\") resolves too.
BOOL ResolveDevicePath(std::u16string_view path, ResolvedPath& out);

// The handheld path of a Linux file in the device root or the application folder (with
// ".so" shown as ".dll"); empty when the file lies in neither.
std::u16string DevicePathFromLinux(const std::string& linuxPath);

// The application folder: its handheld path (no trailing "\") and its real Linux folder
// ($QX_APP_FOLDER when set, else the folder of the running program).
std::u16string ApplicationFolderDevicePath();
std::string ApplicationFolderLinuxPath();

// Real path of the running program (/proc/self/exe).
std::string ProgramLinuxPath();

// Name comparison as the handheld's file system does it: letter case folded for Latin,
// Greek and Cyrillic letters.
char16_t FoldNameChar(char16_t c);
bool DeviceNamesEqual(std::u16string_view a, std::u16string_view b);

// "*" and "?" wildcard match of one name, without regard to case ("*.*" matches every name).
bool MatchDeviceWildcard(std::u16string_view pattern, std::u16string_view name);

// Splits a handheld path into its names (empty and "." names dropped). FALSE with
// ERROR_ACCESS_DENIED for "..", ERROR_INVALID_NAME for forbidden characters and lone
// surrogates; wildcards are allowed in the last name only when allowWildcards is set.
BOOL SplitDevicePath(std::u16string_view path, std::vector<std::u16string>& names, bool allowWildcards);

// True for a name of the device root's top level that is the platform's own (the
// registry database and its companion files, the device profile, the kernel objects).
bool IsPlatformFileName(std::u16string_view name);

// True when a Linux file name is UTF-8 that a handheld name can be written as.
bool IsDeviceLinuxName(const std::string& name);

// The last name of a handheld path, or of a Linux path.
std::u16string DeviceBaseName(std::u16string_view path);
