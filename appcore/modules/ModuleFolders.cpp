#include "appcore/modules/ModuleFolders.h"

#include "appcore/settings/AppSettings.h"
#include "appcore/settings/RegistryValues.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/SpecialFolders.h"

void GetProgramFilesFolder(WCHAR* out)
{
    out[0] = 0;
    SHGetSpecialFolderPath(nullptr, out, CSIDL_PROGRAM_FILES, FALSE);
}

void GetMyDocumentsFolder(WCHAR* out)
{
    out[0] = 0;
    SHGetDocumentsFolder(u"\\", out);
}

BOOL FileExists(const WCHAR* path)
{
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(path, &found);
    if (find == INVALID_HANDLE_VALUE || find == nullptr)
        return FALSE;
    FindClose(find);
    return TRUE;
}

std::u16string ProgramFilesFolder()
{
    WCHAR folder[MAX_PATH] = {};
    GetProgramFilesFolder(folder);
    return folder;
}

std::u16string ApplicationParentFolder()
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::u16string text(path);
    for (int cut = 0; cut < 2; ++cut) {
        size_t slash = text.rfind(u'\\');
        text = slash == std::u16string::npos ? std::u16string() : text.substr(0, slash);
    }
    return text;
}

std::vector<std::u16string> StorageCardNames()
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW card{};
    HANDLE find = FindFirstFlashCard(&card);
    if (find == INVALID_HANDLE_VALUE || find == nullptr)
        return names;
    do {
        if (card.cFileName[0] == 0)
            break;
        names.emplace_back(card.cFileName);
    } while (FindNextFlashCard(find, &card));
    FindClose(find);
    return names;
}

namespace {

// The folder named by "sharedPath" under the key, or empty.
std::u16string SharedPathValue(const WCHAR* keyPath)
{
    if (keyPath == nullptr || keyPath[0] == 0)
        return {};
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    std::u16string folder;
    ReadTextValue(key, u"sharedPath", &folder, MAX_PATH);
    RegCloseKey(key);
    return folder;
}

// A module written "x.dll" is the file "x.so" here (LoadLibrary maps the suffix), so the
// search for a shared module looks for that file under the name it will be loaded by.
BOOL CandidateExists(const std::u16string& candidate)
{
    if (FileExists(candidate.c_str()))
        return TRUE;
    const std::u16string suffix = u".dll";
    if (candidate.size() <= suffix.size())
        return FALSE;
    std::u16string tail = candidate.substr(candidate.size() - suffix.size());
    for (char16_t& c : tail)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    if (tail != suffix)
        return FALSE;
    return FileExists((candidate.substr(0, candidate.size() - suffix.size()) + u".so").c_str());
}

BOOL TakeIfExists(WCHAR* out, const std::u16string& candidate)
{
    if (candidate.size() >= MAX_PATH || !CandidateExists(candidate))
        return FALSE;
    WideCopy(out, MAX_PATH, candidate.c_str());
    return TRUE;
}

} // namespace

BOOL FindSharedFile(WCHAR* out, const WCHAR* keyPath, const WCHAR* fileName)
{
    std::u16string name(fileName);
    std::u16string shared = SharedPathValue(keyPath);
    if (!shared.empty() && TakeIfExists(out, shared + u"\\" + name))
        return TRUE;
    if (TakeIfExists(out, ApplicationParentFolder() + u"\\Talvarenix Shared\\" + name))
        return TRUE;
    std::u16string programFiles = ProgramFilesFolder();
    if (TakeIfExists(out, programFiles + u"\\Talvarenix Shared\\" + name))
        return TRUE;
    for (const std::u16string& card : StorageCardNames())
        if (TakeIfExists(out, u"\\" + card + u"\\" + programFiles + u"\\Talvarenix shared\\" + name))
            return TRUE;
    return TakeIfExists(out, CAppSettings::GetAppDirectory() + name);
}
