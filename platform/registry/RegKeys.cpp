// Key calls: create, open, close, delete, enumerate, count, flush.

#include "platform/registry/RegCall.h"
#include "platform/registry/Registry.h"

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*Reserved*/, LPWSTR /*lpClass*/, DWORD /*dwOptions*/,
                     REGSAM /*samDesired*/, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                     LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        const auto path = RegSplitPath(lpSubKey);
        RegDatabase& db = *ref.db;
        RegTransaction transaction(db, true);
        db.RequireKey(ref.key);
        RegKeyId key = ref.key;
        bool created = false;
        for (std::u16string_view name : path) {
            const std::optional<RegKeyId> child = created ? std::nullopt : db.FindSubKey(key, name);
            created = !child;
            key = child ? *child : db.InsertSubKey(key, name);
        }
        transaction.Commit();
        *phkResult = RegAddHandle(RegKeyRef{ref.db, key});
        if (lpdwDisposition != nullptr)
            *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM /*samDesired*/, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        const auto path = RegSplitPath(lpSubKey);
        RegTransaction transaction(*ref.db, false);
        ref.db->RequireKey(ref.key);
        const std::optional<RegKeyId> key = RegWalk(*ref.db, ref.key, path);
        transaction.Commit();
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        *phkResult = RegAddHandle(RegKeyRef{ref.db, *key});
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY hKey)
{
    return RegRemoveHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey)
{
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        const auto path = RegSplitPath(lpSubKey);
        if (path.empty())
            return ERROR_INVALID_PARAMETER;
        RegTransaction transaction(*ref.db, true);
        ref.db->RequireKey(ref.key);
        const std::optional<RegKeyId> key = RegWalk(*ref.db, ref.key, path);
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        ref.db->DeleteTree(*key);
        transaction.Commit();
        return ERROR_SUCCESS;
    });
}

LONG RegFlushKey(HKEY hKey)
{
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        ref.db->RequireKey(ref.key);
        ref.db->Flush();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD /*lpReserved*/,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME /*lpftLastWriteTime*/)
{
    if (lpName == nullptr || lpcchName == nullptr || (lpClass != nullptr && lpcchClass == nullptr))
        return ERROR_INVALID_PARAMETER;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, false);
        ref.db->RequireKey(ref.key);
        const std::optional<std::u16string> name = ref.db->SubKeyName(ref.key, dwIndex);
        transaction.Commit();
        if (!name)
            return ERROR_NO_MORE_ITEMS;
        const DWORD result = RegCopyName(*name, lpName, lpcchName);
        if (result == ERROR_SUCCESS && lpcchClass != nullptr)
            return RegCopyName(u"", lpClass, lpcchClass);
        return result;
    });
}

LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD /*lpReserved*/, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME /*lpftLastWriteTime*/)
{
    if (lpClass != nullptr && lpcchClass == nullptr)
        return ERROR_INVALID_PARAMETER;
    return RegCall(hKey, [&](RegKeyRef& ref) -> DWORD {
        RegTransaction transaction(*ref.db, false);
        ref.db->RequireKey(ref.key);
        const RegKeyCounts counts = ref.db->Counts(ref.key);
        transaction.Commit();
        if (lpClass != nullptr) {
            const DWORD result = RegCopyName(u"", lpClass, lpcchClass);
            if (result != ERROR_SUCCESS)
                return result;
        } else if (lpcchClass != nullptr) {
            *lpcchClass = 0;
        }
        const std::pair<LPDWORD, DWORD> outputs[] = {
            {lpcSubKeys, counts.subKeys},       {lpcbMaxSubKeyLen, counts.maxSubKeyName},
            {lpcbMaxClassLen, 0},               {lpcValues, counts.values},
            {lpcbMaxValueNameLen, counts.maxValueName}, {lpcbMaxValueLen, counts.maxValueData},
            {lpcbSecurityDescriptor, 0},
        };
        for (const auto& [out, value] : outputs)
            if (out != nullptr)
                *out = value;
        return ERROR_SUCCESS;
    });
}
