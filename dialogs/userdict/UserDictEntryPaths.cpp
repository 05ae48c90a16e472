#include "dialogs/userdict/UserDictEntryPaths.h"

#include <algorithm>

BOOL MakeUserDictEntry(const std::u16string& path, DWORD enabled, UserDictEntry* out)
{
    if (path.size() >= static_cast<size_t>(UserDictEntry::kPathUnits) ||
        path.find(u'\0') != std::u16string::npos)
        return FALSE;
    UserDictEntry e;
    std::copy(path.begin(), path.end(), e.path);
    e.enabled = enabled;
    *out = e;
    return TRUE;
}

std::u16string UserDictEntryPath(const UserDictEntry& entry)
{
    const WCHAR* end = std::find(entry.path, entry.path + UserDictEntry::kPathUnits, u'\0');
    return std::u16string(entry.path, end);
}
