#include "dialogs/userdict/UserDictNames.h"

#include "appcore/modules/ModuleFolders.h"
#include "appcore/settings/AppSettings.h"
#include "dialogs/userdict/UserDictEntryPaths.h"
#include "platform/afx/AfxString.h"
#include "platform/kernel/Files.h"

std::u16string UserDictFolder()
{
    WCHAR documents[MAX_PATH] = {};
    GetMyDocumentsFolder(documents);
    return std::u16string(documents) + u"\\KZ Dictionary";
}

std::u16string FixedUserDictFolder() { return u"\\My Documents\\KZ Dictionary"; }

std::u16string UserDictFilePath(const std::u16string& folder, const std::u16string& name)
{
    return folder + u"\\" + name + u".dic";
}

std::u16string DefaultDictStem(const CAppSettings& settings)
{
    return settings.GetLanguageCode(TRUE) + settings.GetLanguageCode(FALSE) + u"_def_dict";
}

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b)
{
    return CString(a).CompareNoCase(CString(b)) == 0;
}

bool FileExistsIgnoringCase(const std::u16string& path)
{
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

RenameDecision DecideRename(const std::u16string& oldPath, const std::u16string& newPath)
{
    UserDictEntry fits;
    if (!MakeUserDictEntry(newPath, 1, &fits))
        return RenameDecision::Refuse;
    if (SameIgnoringCase(oldPath, newPath))
        return RenameDecision::KeepPath;
    return FileExistsIgnoringCase(newPath) ? RenameDecision::Refuse : RenameDecision::Move;
}
