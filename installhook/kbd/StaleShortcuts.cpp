#include "installhook/kbd/StaleShortcuts.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"

#include <vector>

namespace {

constexpr WCHAR kShortcutFolder[] = u"\\Windows\\Start Menu\\Programs\\";
// A shortcut is a line of text; a larger file is no shortcut of the package's.
constexpr DWORD kMaxShortcutBytes = 64 * 1024;

bool ReadShortcut(const std::u16string& path, std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kMaxShortcutBytes;
    if (ok) {
        bytes.resize(size);
        DWORD read = 0;
        ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
    }
    CloseHandle(file);
    return ok;
}

} // namespace

bool ShortcutNamesFolder(std::string_view bytes, std::u16string_view installFolder)
{
    const size_t n = installFolder.size();
    if (n == 0 || n > bytes.size())
        return false;
    // Every byte of code page 1252 is one character, so the folder's characters stand at
    // the same offsets as the bytes.
    std::vector<WCHAR> text(bytes.size());
    if (MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                            static_cast<int>(text.size())) != static_cast<int>(bytes.size()))
        return false;
    const std::u16string_view all(text.data(), text.size());
    return all.find(installFolder) != std::u16string_view::npos;
}

void DeleteStaleShortcuts(std::u16string_view installFolder)
{
    if (installFolder.empty() || installFolder.size() > kMaxShortcutFolderChars)
        return;
    std::vector<std::u16string> stale;
    WIN32_FIND_DATAW found{};
    const std::u16string pattern = std::u16string(kShortcutFolder) + u"*.lnk";
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const std::u16string path = kShortcutFolder + std::u16string(found.cFileName);
        std::string bytes;
        if (ReadShortcut(path, bytes) && ShortcutNamesFolder(bytes, installFolder))
            stale.push_back(path);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    for (const std::u16string& path : stale)
        DeleteFileW(path.c_str());
}
