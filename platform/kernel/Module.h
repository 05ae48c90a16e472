#pragma once
// Modules: the program and its shared libraries. A module handle is the handle dlopen
// gives for the library (the program's own for NULL), so the same library always has the
// same handle, whether it comes from LoadLibrary or GetModuleHandle. A name written with
// ".dll" stands for the same base name with ".so". A bare name is looked for in the
// application folder, then in "\Windows\"; the handheld's system libraries
// ("aygshell.dll", "coredll.dll", "imgdecmp.dll", ...) are this platform library itself.

#include "platform/kernel/BaseTypes.h"

#include <cstdint>

// An export's address; the caller casts it to the export's real type. (void (*)() is the
// compiler's generic function type, so such casts need no further ceremony.)
using FARPROC = void (*)();

// Loads a library by handheld name or path and counts one more use. Null when the file
// is missing (ERROR_MOD_NOT_FOUND), is not a library (ERROR_BAD_EXE_FORMAT) or is in sole
// use (ERROR_SHARING_VIOLATION). While loaded the file counts as in use on the device.
HMODULE LoadLibraryW(LPCWSTR fileName);
inline HMODULE LoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }

// Counts one use less and unloads the library at the last.
BOOL FreeLibrary(HMODULE module);
// Frees the library and ends the calling thread in one step, so that a thread running in
// the library's own code can free it.
[[noreturn]] void FreeLibraryAndExitThread(HMODULE module, DWORD exitCode);
// A number that names this loading of a library LoadLibraryW loaded: it stays while the
// library stays loaded and is new each time the library is loaded again after it was
// unloaded; 0 when the handle names no library LoadLibraryW has loaded now. With it a
// holder of a use can tell that the library was freed under it (by code of its own).
std::uint64_t ModuleLoadGeneration(HMODULE module);

// An export by name; a value below 0x10000 is an ordinal. Of ordinals only the shell
// library's initialisation entry (9) exists, as a function that does nothing (its real
// type is INT_PTR (*)(), returning TRUE). Null with ERROR_PROC_NOT_FOUND when there is no such export.
FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName);
FARPROC GetProcAddressA(HMODULE module, LPCSTR procName);
inline FARPROC GetProcAddress(HMODULE module, LPCWSTR procName) { return GetProcAddressW(module, procName); }
inline FARPROC GetProcAddress(HMODULE module, LPCSTR procName) { return GetProcAddressA(module, procName); }

// The handle of a loaded module by its file name (base name, letter case aside), without
// counting a use; NULL gives the program. Works from a library's static initialisation,
// while the loader is still loading it. Null with ERROR_MOD_NOT_FOUND when not loaded.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
inline HMODULE GetModuleHandle(LPCWSTR moduleName) { return GetModuleHandleW(moduleName); }

// The handheld path of a module (NULL: the program, shown with ".exe" in the application
// folder). Copies at most size - 1 characters and a terminator; returns the length, or
// size with ERROR_INSUFFICIENT_BUFFER when the path was cut; 0 for an unknown handle.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
inline DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size)
{
    return GetModuleFileNameW(module, fileName, size);
}

// The handheld path of the program a process of the device runs, shown as
// GetModuleFileNameW(NULL) shows it in that process. Same return and errors as
// GetModuleFileNameW; 0 with ERROR_INVALID_PARAMETER for a process that is not there or
// not the user's.
DWORD GetProcessImagePathW(DWORD processId, LPWSTR fileName, DWORD size);
