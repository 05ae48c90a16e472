#pragma once
// Named kernel objects shared by the processes of one device: mutexes and file mappings
// that stand for memory of the paging file. A name exists while any process holds a
// handle (or, for a mapping, a view) of it; opening an existing name succeeds with
// ERROR_ALREADY_EXISTS. Names are private to the user and to the device root, and stay
// apart from other devices' names: the objects live in the device's object folder, which
// no other user can open, and an object there that is not the user's alone is refused
// with ERROR_ACCESS_DENIED.

#include "platform/kernel/BaseTypes.h"
#include "platform/kernel/VirtualMemory.h"

struct SECURITY_ATTRIBUTES;

// A mutex; with a name that exists it returns a handle to the same mutex and sets
// ERROR_ALREADY_EXISTS. Only existence is shared across processes: the program guard
// that uses it never waits on it.
HANDLE CreateMutexW(SECURITY_ATTRIBUTES* security, BOOL initialOwner, LPCWSTR name);
inline HANDLE CreateMutex(SECURITY_ATTRIBUTES* security, BOOL initialOwner, LPCWSTR name)
{
    return CreateMutexW(security, initialOwner, name);
}

constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// A mapping backed by memory (file must be INVALID_HANDLE_VALUE, the paging file). With
// a name that exists: a handle to that mapping, its size kept, ERROR_ALREADY_EXISTS set.
// New mappings are zero-filled.
HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
inline HANDLE CreateFileMapping(HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protect, DWORD sizeHigh,
                                DWORD sizeLow, LPCWSTR name)
{
    return CreateFileMappingW(file, security, protect, sizeHigh, sizeLow, name);
}
// An existing named mapping; null with ERROR_FILE_NOT_FOUND when no process holds it.
HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
inline HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name)
{
    return OpenFileMappingW(desiredAccess, inheritHandle, name);
}
// bytes 0 maps from the offset to the end. The view keeps the mapping alive after its
// handle is closed.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
