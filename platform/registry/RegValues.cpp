// Value calls: query, set, delete, enumerate.

#include "platform/registry/RegCall.h"
#include "platform/registry/Registry.h"

#include "platform/kernel/WideString.h"

namespace {

// A null value name is the default value, like the empty one.
std::u16string_view ValueName(LPCWSTR name)
{
    return name != nullptr ? std::u16string_view(name, WideLength(name)) : std::u16string_view();
}

}  // namespace

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData)
{
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, false);
        ref.db->RequireKey(ref.key);
        const std::optional<RegValueRow> value = ref.db->FindValue(ref.key, ValueName(lpValueName));
        transaction.Commit();
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        return RegReportValue(*value, lpType, lpData, lpcbData);
    });
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData)
{
    if (lpData == nullptr && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    // A number is always 4 bytes: readers take it with a 4-byte buffer.
    if (dwType == REG_DWORD && cbData != 4)
        return ERROR_INVALID_PARAMETER;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, true);
        ref.db->RequireKey(ref.key);
        ref.db->WriteValue(ref.key, ValueName(lpValueName), dwType, lpData, cbData);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, true);
        ref.db->RequireKey(ref.key);
        if (!ref.db->DeleteValue(ref.key, ValueName(lpValueName)))
            return ERROR_FILE_NOT_FOUND;
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD /*lpReserved*/,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpValueName == nullptr || lpcchValueName == nullptr || (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, false);
        ref.db->RequireKey(ref.key);
        const std::optional<RegValueRow> value = ref.db->ValueAt(ref.key, dwIndex);
        transaction.Commit();
        if (!value)
            return ERROR_NO_MORE_ITEMS;
        const DWORD result = RegCopyName(value->name, lpValueName, lpcchValueName);
        if (result != ERROR_SUCCESS)
            return result;
        return RegReportValue(*value, lpType, lpData, lpcbData);
    });
}
