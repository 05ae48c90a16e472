#include "installhook/kbd/KeyboardRelease.h"

#include "installhook/common/SetupHook.h"
#include "installhook/kbd/GuidText.h"

#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Time.h"
#include "platform/registry/Registry.h"
#include "platform/shell/InputPanel.h"

namespace {

// The library path's buffer in bytes.
constexpr DWORD kPathBytes = 260;
constexpr WCHAR kUnloadData[] = u"Unload";
constexpr DWORD kUnloadDataBytes = sizeof(kUnloadData); // 14: the text and its zero
static_assert(kUnloadDataBytes == 14);

// The file of a registered library: a module registered as "x.dll" is the file "x.so"
// here, as the loader takes it.
std::u16string LibraryFileOf(const WCHAR* registered)
{
    std::u16string path(registered);
    if (path.size() > 4 && TextEqualNoCase(std::u16string_view(path).substr(path.size() - 4), u".dll"))
        path = path.substr(0, path.size() - 4) + u".so";
    return path;
}

// Whether the library file is in use: it cannot be opened for writing with no sharing.
bool IsLibraryLoaded(const WCHAR* path)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(file);
    return false;
}

void TellKeyboardToUnload(CLSID clsid)
{
    SHSipInfo(SPI_SETCURRENTIM, 0, &clsid, 0);
    SIPINFO request{};
    request.cbSize = kSipInfoSize;
    request.dwImDataSize = kUnloadDataBytes;
    request.pvImData = const_cast<WCHAR*>(kUnloadData);
    SHSipInfo(SPI_SETSIPINFO, 0, &request, 0);
    CLSID standard = CLSID_StandardKeyboard;
    SHSipInfo(SPI_SETCURRENTIM, 0, &standard, 0);
    Sleep(kUnloadWaitMilliseconds);
}

void ReleaseKeyboard(const std::u16string& idText, CLSID clsid, bool remove)
{
    const std::u16string classKey = u"CLSID\\" + idText;
    const std::u16string serverKey = classKey + u"\\InProcServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, serverKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    WCHAR path[kPathBytes / sizeof(WCHAR)] = {};
    DWORD bytes = kPathBytes - sizeof(WCHAR);
    DWORD type = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &bytes) == ERROR_SUCCESS &&
        type == REG_SZ) {
        const std::u16string file = LibraryFileOf(path);
        if (IsLibraryLoaded(file.c_str()))
            TellKeyboardToUnload(clsid);
        if (remove)
            DeleteFileW(file.c_str());
    }
    RegCloseKey(key);
    if (remove)
        RegDeleteKeyW(HKEY_CLASSES_ROOT, classKey.c_str());
}

} // namespace

void ReleasePackageKeyboards(std::u16string_view ids, bool remove)
{
    for (size_t at = 0; at + kGuidTextChars <= ids.size(); at += kGuidTextChars) {
        const std::u16string idText(ids.substr(at, kGuidTextChars));
        GUID clsid{};
        if (!ParseGuidText(idText.c_str(), clsid))
            continue;
        ReleaseKeyboard(idText, clsid, remove);
    }
}
