#include "relsw/SiblingPrograms.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/registry/Registry.h"
#include "platform/kernel/ByteOrder.h"
#include "relsw/ProductTable.h"
#include "relsw/RelatedSoftware.h"

#include <cstdio>
#include <cstring>

namespace {

const std::u16string kSiblingRoot = u"Software\\Talvarenix\\";

// Bytes of the "Path" value that are read at most.
constexpr DWORD kPathValueBytes = 512;

// Holds an open key until it goes out of scope.
class OpenKey {
public:
    explicit OpenKey(const std::u16string& subKey)
    {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey()
    {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Reads the text value "Path": false when it is missing, not text, or too long for the
// path buffer. An empty value is read successfully.
bool ReadPathValue(HKEY key, std::u16string& path)
{
    BYTE data[kPathValueBytes + 2] = {};
    DWORD type = REG_NONE;
    DWORD size = kPathValueBytes;
    if (RegQueryValueExW(key, u"Path", nullptr, &type, data, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    path.clear();
    for (DWORD offset = 0; offset + 2 <= size; offset += 2) {
        const WCHAR c = ReadLe16(data + offset);
        if (c == 0)
            break;
        path.push_back(c);
    }
    return path.size() < kProgramPathCapacity;
}

// One candidate: the pair key made of the prefix, the first language's code and the
// tail; true when it exists and the path's key holds a "Path" value (which may be empty).
bool TryPairKey(const ProductKind& product, const char16_t* prefix, WORD first, const char16_t* tail,
                std::u16string& path)
{
    const OpenKey pair(kSiblingRoot + prefix + GetLanguageCode(first) + tail);
    if (pair.Get() == nullptr)
        return false;
    if (product.pathKey == nullptr)
        return ReadPathValue(pair.Get(), path);
    // The pair key only has to exist; the path is read from the product's own key.
    const OpenKey pathKey(kSiblingRoot + product.pathKey);
    return pathKey.Get() != nullptr && ReadPathValue(pathKey.Get(), path);
}

} // namespace

DWORD FindSiblingProgram(DWORD kind, WORD firstLanguage, WORD& secondLanguage, std::u16string& path)
{
    if (kind > kHighestProductKind)
        return RELATED_BAD_ARGUMENT;
    const ProductKind product = ProductKindRows(kind);
    const WORD second = secondLanguage;
    WORD reported = second;
    std::u16string found;
    bool done = false;
    for (const ScriptRow& row : product.scriptRows) {
        if (row.match != second)
            continue;
        reported = row.replacement;
        if (TryPairKey(product, product.scriptPrefix, firstLanguage, row.pairTail, found)) {
            done = true;
            break;
        }
    }
    if (!done)
        TryPairKey(product, product.defaultPrefix, firstLanguage, GetLanguageCode(second), found);
    secondLanguage = reported;
    if (found.empty())
        return RELATED_NO_PATH;
    path = found;
    return RELATED_OK;
}

std::u16string SiblingCommandLine(WORD language, LPCWSTR word)
{
    char number[8];
    std::snprintf(number, sizeof number, "%.4d", static_cast<int>(language));
    std::u16string line(number, number + std::strlen(number));
    line += u' ';
    if (word != nullptr)
        line += word;
    while (!line.empty() && line.back() == u' ')
        line.pop_back();
    return line;
}

bool StartSiblingProgram(const std::u16string& path, std::u16string commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = kStartupInfoSize;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}
