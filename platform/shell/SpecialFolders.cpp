#include "platform/shell/SpecialFolders.h"

#include "platform/kernel/Files.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <string>

BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create)
{
    const char16_t* name = folder == CSIDL_PROGRAM_FILES ? u"\\Program Files"
                           : folder == CSIDL_PERSONAL    ? u"\\My Documents"
                                                         : nullptr;
    if (name == nullptr || path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (create && GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(name, nullptr))
        return FALSE;
    WideCopy(path, MAX_PATH, name);
    return TRUE;
}

BOOL SHGetDocumentsFolder(LPCWSTR volume, LPWSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string folder = volume != nullptr ? volume : u"\\";
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    folder += u"\\My Documents";
    if (folder.size() >= MAX_PATH) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    WideCopy(path, MAX_PATH, folder.c_str());
    return TRUE;
}
