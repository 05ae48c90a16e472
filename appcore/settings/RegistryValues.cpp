#include "appcore/settings/RegistryValues.h"

#include <vector>

BOOL ReadDwordValue(HKEY key, const WCHAR* name, DWORD minimum, DWORD maximum, DWORD* out)
{
    DWORD type = REG_NONE;
    BYTE bytes[4] = {};
    DWORD size = sizeof bytes;
    if (RegQueryValueExW(key, name, nullptr, &type, bytes, &size) != ERROR_SUCCESS)
        return FALSE;
    if (type != REG_DWORD || size != sizeof bytes)
        return FALSE;
    DWORD value = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                  static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
    if (value < minimum || value > maximum)
        return FALSE;
    *out = value;
    return TRUE;
}

namespace {

// The value's bytes as UTF-16 units, up to the first zero unit.
std::u16string UnitsToText(const std::vector<BYTE>& bytes, DWORD size)
{
    std::u16string text;
    for (DWORD i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

BOOL QueryBytes(HKEY key, const WCHAR* name, DWORD* type, std::vector<BYTE>* bytes, DWORD* size)
{
    *size = 0;
    if (RegQueryValueExW(key, name, nullptr, type, nullptr, size) != ERROR_SUCCESS)
        return FALSE;
    bytes->assign(*size + 2, 0);
    DWORD got = *size;
    if (RegQueryValueExW(key, name, nullptr, type, bytes->data(), &got) != ERROR_SUCCESS)
        return FALSE;
    *size = got;
    return TRUE;
}

} // namespace

BOOL ReadTextValue(HKEY key, const WCHAR* name, std::u16string* out, DWORD maxChars)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::vector<BYTE> bytes;
    if (!QueryBytes(key, name, &type, &bytes, &size) || type != REG_SZ)
        return FALSE;
    std::u16string text = UnitsToText(bytes, size);
    if (text.size() > maxChars)
        return FALSE;
    *out = text;
    return TRUE;
}

std::u16string ReadAnyText(HKEY key, const WCHAR* name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::vector<BYTE> bytes;
    if (!QueryBytes(key, name, &type, &bytes, &size))
        return {};
    return UnitsToText(bytes, size);
}

LONG WriteDwordValue(HKEY key, const WCHAR* name, DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    return RegSetValueExW(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

LONG WriteTextValue(HKEY key, const WCHAR* name, const std::u16string& text)
{
    std::vector<BYTE> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}
