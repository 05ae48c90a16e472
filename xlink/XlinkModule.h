#pragma once
// The integration module as an in-process server: its lock count (every live object and
// every server lock holds it, changed with interlocked operations), its own library handle,
// and the work of the four exports.
//
// Invariant: the lock count is the number of live menu objects plus the server locks
// taken and not yet released, never below 0 (checked in the Debug build at each release).
//
// Threading: the exports and the class factories may be called on any thread; they share
// only the lock count. The menu objects themselves run on their host's thread.

#include "platform/com/Unknown.h"
#include "platform/kernel/BaseTypes.h"

// The shared-file count under HKEY_LOCAL_MACHINE that keeps the registration in place.
inline constexpr WCHAR kSharedFilesKey[] = u"Software\\Apps\\Shared";
inline constexpr WCHAR kSharedModuleName[] = u"\\Windows\\xlink_8.dll";

void LockXlinkModule();
void UnlockXlinkModule();
LONG XlinkLockCount();
// The module's own library handle (null only when the module is not loaded as xlink_8).
HMODULE XlinkInstance();

HRESULT XlinkGetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT XlinkCanUnloadNow();
HRESULT XlinkRegisterServer();
HRESULT XlinkUnregisterServer();
