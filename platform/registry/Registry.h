#pragma once
// The handheld's registry: three hives (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE) of keys holding typed values. It lives in one database file in the
// device root and is shared by every process of the device; each change is one
// transaction, so a process that dies in the middle of a write loses nothing that was
// written before it.
//
// Key and value names compare without regard to case (Latin, Greek, Cyrillic and
// Armenian letters, full-width Latin) and keep the case they were first written with.
// Subkeys enumerate in the order of their upper-cased names, values in the order they
// were first written. The empty or null value name is the key's default value.
// Every call returns ERROR_SUCCESS or the platform's error number; the thread's
// last-error value is left alone.
//
// As on the handheld, the access mask passed when opening or creating a key is accepted
// and not checked, key classes are not kept and no last-write time is reported.

#include "platform/kernel/BaseTypes.h"
#include "platform/kernel/LastError.h"

// Defined with the kernel's file and time services; the registry only passes them on.
struct FILETIME;
struct SECURITY_ATTRIBUTES;
using PFILETIME = FILETIME*;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// A key handle: valid in the process that opened it, until RegCloseKey.
struct QxRegKey;
using HKEY = QxRegKey*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

// Value types as they are stored.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;         // UTF-16LE text with its terminating zero
constexpr DWORD REG_EXPAND_SZ = 2;  // the same, holding %names% for the reader to expand
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;      // 4 bytes, least significant first
constexpr DWORD REG_MULTI_SZ = 7;   // zero-terminated UTF-16LE texts, then one more zero

// Disposition reported by RegCreateKeyEx.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Longest key name (one path component), in characters without the terminating zero.
constexpr DWORD REG_MAX_KEY_NAME = 255;

// Registry error numbers beyond the kernel's list.
constexpr DWORD ERROR_REGISTRY_IO_FAILED = 1016;  // the database could not be read or written
constexpr DWORD ERROR_KEY_DELETED = 1018;         // the handle's key has been deleted

// Opens hKey\lpSubKey, creating it and every missing key above it; *lpdwDisposition
// (when given) tells whether the key was created or already existed.
LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                     LPDWORD lpdwDisposition);
// Opens an existing key; a null or empty lpSubKey opens hKey again. Both calls set
// *phkResult to null when they fail.
LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegCloseKey(HKEY hKey);
// Deletes hKey\lpSubKey with every key and value below it.
LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
// Makes every change written so far durable on disk.
LONG RegFlushKey(HKEY hKey);

// Reads a value. With lpData null, reports only its type and size in bytes. A buffer
// smaller than the value gives ERROR_MORE_DATA and the size needed in *lpcbData.
LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
// Writes a value of cbData bytes, replacing one of the same name.
LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);
LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// The subkey at dwIndex: *lpcchName is the buffer's size in characters on entry and the
// name's length on return. ERROR_NO_MORE_ITEMS past the last subkey.
LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
// The value at dwIndex: its name as RegEnumKeyEx gives a key's, its type and data as
// RegQueryValueEx gives them.
LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Counts and longest lengths: subkey and value names in characters without the
// terminating zero, data in bytes. Every output is optional.
LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime);

// The names without the W, as the system's code writes them.
inline constexpr auto& RegCreateKeyEx = RegCreateKeyExW;
inline constexpr auto& RegOpenKeyEx = RegOpenKeyExW;
inline constexpr auto& RegDeleteKey = RegDeleteKeyW;
inline constexpr auto& RegQueryValueEx = RegQueryValueExW;
inline constexpr auto& RegSetValueEx = RegSetValueExW;
inline constexpr auto& RegDeleteValue = RegDeleteValueW;
inline constexpr auto& RegEnumKeyEx = RegEnumKeyExW;
inline constexpr auto& RegEnumValue = RegEnumValueW;
inline constexpr auto& RegQueryInfoKey = RegQueryInfoKeyW;
