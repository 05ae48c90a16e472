#include "installhook/dict/PackageConfig.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"

#include <vector>

namespace {

constexpr char kProductNameKey[] = "ProductName";
// A configuration file is a few lines; anything much larger is not one.
constexpr DWORD kMaxConfigBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

PackageConfigResult ConvertName(std::string_view value, std::u16string& productName)
{
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7F)
            return PackageConfigResult::Damaged;
    }
    // One byte is one character in the system's code page.
    if (value.size() > kProductNameChars - 1)
        return PackageConfigResult::Damaged;
    if (value.empty()) {
        productName.clear();
        return PackageConfigResult::Read;
    }
    WCHAR buffer[kProductNameChars] = {};
    const int n = MultiByteToWideChar(CP_ACP, 0, value.data(), static_cast<int>(value.size()), buffer,
                                      static_cast<int>(kProductNameChars - 1));
    if (n <= 0)
        return PackageConfigResult::Damaged;
    productName.assign(buffer, static_cast<size_t>(n));
    return PackageConfigResult::Read;
}

} // namespace

PackageConfigResult ParsePackageProductName(std::string_view bytes, std::u16string& productName)
{
    // A line and its line feed fill at most the buffer less its terminating zero.
    constexpr size_t kMaxLineChars = kConfigLineBytes - 2;
    productName.clear();
    PackageConfigResult result = PackageConfigResult::Read;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        const size_t lineEnd = end == std::string_view::npos ? bytes.size() : end;
        const std::string_view line = bytes.substr(start, lineEnd - start);
        start = lineEnd + 1;
        if (line.size() > kMaxLineChars)
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != kProductNameKey)
            continue;
        // The last ProductName line holds.
        result = ConvertName(Trimmed(line.substr(equals + 1)), productName);
        if (result != PackageConfigResult::Read)
            productName.clear();
    }
    return result;
}

PackageConfigResult ReadPackageProductName(std::u16string_view installFolder, std::u16string& productName)
{
    productName.clear();
    const std::u16string path = std::u16string(installFolder) + u"\\config.ini";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return PackageConfigResult::Unreadable;
    const DWORD size = GetFileSize(file, nullptr);
    if (size == INVALID_FILE_SIZE || size > kMaxConfigBytes) {
        CloseHandle(file);
        return size == INVALID_FILE_SIZE ? PackageConfigResult::Unreadable : PackageConfigResult::Damaged;
    }
    std::vector<char> bytes(size);
    DWORD read = 0;
    const BOOL ok = size == 0 || ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    if (!ok)
        return PackageConfigResult::Unreadable;
    return ParsePackageProductName(std::string_view(bytes.data(), read), productName);
}
