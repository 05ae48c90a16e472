#include "installhook/dict/BootEntries.h"

#include "installhook/common/SetupHook.h"

#include "platform/registry/Registry.h"

#include <string>

namespace {

constexpr WCHAR kLaunchPrefix[] = u"Launch";
constexpr size_t kLaunchPrefixChars = 6;
constexpr DWORD kNameChars = 64;
constexpr DWORD kDataChars = 260;

// The decimal number after "Launch"; 0 for anything but digits.
unsigned LaunchNumber(std::u16string_view name)
{
    const std::u16string_view digits = name.substr(kLaunchPrefixChars);
    if (digits.empty() || digits.size() > 9)
        return 0;
    unsigned n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + static_cast<unsigned>(c - u'0');
    }
    return n;
}

HKEY OpenInitKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"init", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

unsigned FindIn(HKEY key, std::u16string_view installFolder)
{
    const std::u16string program = std::u16string(installFolder) + u"\\OnReboot.exe";
    unsigned found = 0;
    for (DWORD index = 0;; ++index) {
        WCHAR name[kNameChars] = {};
        WCHAR data[kDataChars] = {};
        DWORD nameChars = kNameChars;
        DWORD dataBytes = sizeof(data) - sizeof(WCHAR);
        DWORD type = 0;
        const LONG r = RegEnumValueW(key, index, name, &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                     &dataBytes);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue; // a value too long for the buffers is none of the package's
        const std::u16string_view valueName(name);
        if (!StartsWithNoCase(valueName, kLaunchPrefix))
            continue;
        std::u16string_view text(data, dataBytes / sizeof(WCHAR));
        while (!text.empty() && text.back() == 0)
            text.remove_suffix(1);
        if (TextEqualNoCase(text, program))
            found = LaunchNumber(valueName);
    }
    return found;
}

} // namespace

unsigned FindRebootLaunchNumber(std::u16string_view installFolder)
{
    HKEY key = OpenInitKey();
    if (key == nullptr)
        return 0;
    const unsigned n = FindIn(key, installFolder);
    RegCloseKey(key);
    return n;
}

void RemoveRebootLaunch(std::u16string_view installFolder)
{
    HKEY key = OpenInitKey();
    if (key == nullptr)
        return;
    if (const unsigned n = FindIn(key, installFolder); n != 0) {
        const std::string digits = std::to_string(n);
        const std::u16string number(digits.begin(), digits.end());
        RegDeleteValueW(key, (u"Launch" + number).c_str());
        RegDeleteValueW(key, (u"Depend" + number).c_str());
    }
    RegCloseKey(key);
}
