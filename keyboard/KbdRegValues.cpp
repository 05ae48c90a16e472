#include "keyboard/KbdRegValues.h"


#include <algorithm>
#include <new>
#include <vector>

namespace {

size_t Length(const WCHAR* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

void WriteDword(HKEY key, const WCHAR* name, DWORD value)
{
    if (key != nullptr && name != nullptr)
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

} // namespace

COwnedString::COwnedString(const WCHAR* text) { CopyFrom(text); }
COwnedString::COwnedString(const COwnedString& other) { CopyFrom(other.Get()); }

COwnedString& COwnedString::operator=(const COwnedString& other)
{
    if (this != &other)
        CopyFrom(other.Get());
    return *this;
}

COwnedString& COwnedString::operator=(const WCHAR* text)
{
    CopyFrom(text);
    return *this;
}

void COwnedString::CopyFrom(const WCHAR* text)
{
    const size_t n = text != nullptr ? Length(text) : 0;
    std::unique_ptr<WCHAR[]> copy(new (std::nothrow) WCHAR[n + 1]);
    if (copy) {
        std::copy(text, text + n, copy.get());
        copy[n] = 0;
    }
    text_ = std::move(copy);
}

bool COwnedString::Equals(const WCHAR* text) const
{
    const WCHAR* mine = Get();
    if (mine == nullptr || text == nullptr)
        return (mine == nullptr || *mine == 0) && (text == nullptr || *text == 0);
    size_t i = 0;
    for (; mine[i] != 0 && text[i] != 0; ++i)
        if (mine[i] != text[i])
            return false;
    return mine[i] == text[i];
}

bool ReadRegDword(HKEY key, const WCHAR* name, DWORD& out)
{
    if (key == nullptr || name == nullptr)
        return false;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return false;
    out = value;
    return true;
}

CRegBool::CRegBool(HKEY key, const WCHAR* name, bool defaultValue)
    : value_(defaultValue ? 1 : 0), default_(value_), name_(name), key_(key)
{
}

bool CRegBool::Read()
{
    DWORD number = 0;
    if (!ReadRegDword(key_, name_.Get(), number))
        return false;
    const BYTE read = number != 0 ? 1 : 0;
    const bool changed = read != value_;
    value_ = read;
    return changed;
}

void CRegBool::Assign(bool value)
{
    value_ = value ? 1 : 0;
    WriteDword(key_, name_.Get(), value_);
}

CRegRangedInt::CRegRangedInt(HKEY key, const WCHAR* name, int defaultValue, int minimum, int maximum)
    : value_(defaultValue), default_(defaultValue), minimum_(minimum), maximum_(maximum), name_(name), key_(key)
{
}

int CRegRangedInt::Clamp(int value) const { return std::clamp(value, minimum_, maximum_); }

bool CRegRangedInt::Read()
{
    DWORD number = 0;
    if (!ReadRegDword(key_, name_.Get(), number))
        return false;
    const int read = static_cast<int>(number);
    const bool changed = read != value_;
    value_ = Clamp(read);
    return changed;
}

void CRegRangedInt::Assign(int value)
{
    value_ = Clamp(value);
    WriteDword(key_, name_.Get(), static_cast<DWORD>(value_));
}

CRegInt::CRegInt(HKEY key, const WCHAR* name, int defaultValue)
    : value_(defaultValue), default_(defaultValue), name_(name), key_(key)
{
}

bool CRegInt::Read()
{
    DWORD number = 0;
    if (!ReadRegDword(key_, name_.Get(), number))
        return false;
    const int read = static_cast<int>(number);
    const bool changed = read != value_;
    value_ = read;
    return changed;
}

void CRegInt::Assign(int value)
{
    value_ = value;
    WriteDword(key_, name_.Get(), static_cast<DWORD>(value));
}

CRegString::CRegString(HKEY key, const WCHAR* name, const WCHAR* defaultValue)
    : value_(defaultValue), default_(defaultValue), name_(name), key_(key)
{
}

bool CRegString::Read()
{
    if (key_ == nullptr || name_.Get() == nullptr)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key_, name_.Get(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // One unit more than the data, so that a text stored without its terminator ends too.
    std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1, 0);
    DWORD read = size;
    if (RegQueryValueExW(key_, name_.Get(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    const bool changed = !value_.Equals(buffer.data());
    value_ = buffer.data();
    return changed;
}

void CRegString::Assign(const WCHAR* value)
{
    value_ = value;
    const WCHAR* text = value_.Get();
    if (key_ == nullptr || name_.Get() == nullptr || text == nullptr)
        return;
    RegSetValueExW(key_, name_.Get(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((Length(text) + 1) * sizeof(WCHAR)));
}
