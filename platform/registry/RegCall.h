#pragma once
// What every registry call does around its own work: resolve the handle, hold the
// database for the call, and turn failures into the platform's error numbers.

#include "platform/registry/RegHandles.h"

#include <mutex>
#include <new>
#include <string_view>
#include <vector>

// Runs body(ref) with the handle's key and its database held; body returns the call's
// error number (ERROR_SUCCESS) or throws RegFailure.
template <typename Body>
LONG RegCall(HKEY handle, Body&& body)
{
    try {
        RegKeyRef ref = RegResolveHandle(handle);
        std::lock_guard<std::mutex> lock(ref.db->Mutex());
        return static_cast<LONG>(body(ref));
    } catch (const RegFailure& failure) {
        return static_cast<LONG>(failure.code);
    } catch (const std::bad_alloc&) {
        return static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

// The names of a subkey path ("Software\Morvel\Russian Keyboard"): none for a null or
// empty path; one trailing "\" is allowed. Throws ERROR_BAD_PATHNAME for an empty name
// inside the path (a leading or doubled "\") and ERROR_INVALID_PARAMETER for a name
// longer than REG_MAX_KEY_NAME.
std::vector<std::u16string_view> RegSplitPath(LPCWSTR path);

// Follows the path's names down from key; nothing when one of them does not exist.
std::optional<RegKeyId> RegWalk(RegDatabase& db, RegKeyId key, const std::vector<std::u16string_view>& path);

// Copies a name with its terminating zero into a caller's buffer of *count characters;
// ERROR_MORE_DATA (and the buffer untouched) when it does not fit, else *count becomes
// the name's length.
DWORD RegCopyName(const std::u16string& name, LPWSTR buffer, LPDWORD count);

// Reports a value's type and data the way RegQueryValueEx does: with no buffer only the
// size, with a buffer too small ERROR_MORE_DATA and the size needed.
DWORD RegReportValue(const RegValueRow& value, LPDWORD type, LPBYTE data, LPDWORD size);
