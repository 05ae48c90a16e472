#include "xlink/MenuTree.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"

#include <cstdint>
#include <cstring>

std::u16string MakeCaption(std::u16string_view itemName)
{
    constexpr size_t limit = kCaptionChars - 1;
    std::u16string caption;
    for (size_t i = 0; i < itemName.size(); ++i) {
        const char16_t c = itemName[i];
        const bool arrow = c == u'-' && (i + 1 >= itemName.size() || itemName[i + 1] != u'>');
        if (caption.size() + (arrow ? 2 : 1) > limit)
            break;
        caption.push_back(c);
        if (arrow)
            caption.push_back(u'>');
    }
    return caption;
}

CommandParts SplitCommandValue(std::u16string_view value)
{
    if (value.size() >= 2 && value[value.size() - 2] == u'_')
        return CommandParts{std::u16string(value.substr(0, value.size() - 2)), std::u16string(1, value.back())};
    return CommandParts{std::u16string(value), {}};
}

bool ProgramFileExists(const std::u16string& path)
{
    if (path.empty())
        return false;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    constexpr std::u16string_view exe = u".exe";
    if (path.size() <= exe.size() || !DeviceNamesEqual(std::u16string_view(path).substr(path.size() - exe.size()), exe))
        return false;
    const std::u16string bare = path.substr(0, path.size() - exe.size());
    return GetFileAttributesW(bare.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// The item key's default value as text; false when it cannot be read whole.
bool ReadCommandValue(HKEY item, std::u16string& value)
{
    BYTE data[kCommandValueBytes] = {};
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    if (RegQueryValueExW(item, nullptr, nullptr, &type, data, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    value.clear();
    for (DWORD i = 0; i + 1 < size; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == 0)
            break;
        value.push_back(c);
    }
    return true;
}

} // namespace

ItemRead ReadMenuItem(HKEY group, DWORD index, MenuItemEntry& entry)
{
    WCHAR name[kItemNameChars] = {};
    DWORD nameChars = kItemNameChars;
    if (RegEnumKeyExW(group, index, name, &nameChars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return ItemRead::End;
    HKEY item = nullptr;
    if (RegOpenKeyExW(group, name, 0, KEY_READ, &item) != ERROR_SUCCESS)
        return ItemRead::Skipped;
    std::u16string value;
    const bool read = ReadCommandValue(item, value);
    RegCloseKey(item);
    if (!read)
        return ItemRead::Skipped;
    if (!ProgramFileExists(SplitCommandValue(value).program))
        return ItemRead::Skipped;
    entry.caption = MakeCaption(name);
    entry.value = std::move(value);
    return ItemRead::Found;
}

void WriteVerb(UINT commandId, char* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((commandId >> (8 * i)) & 0xFF);
}

bool CommandIdFromVerb(const char* verb, UINT* value)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(verb);
    if ((bits >> 16) == 0) {
        *value = static_cast<UINT>(bits);
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(verb);
    *value = static_cast<UINT>(bytes[0]) | (static_cast<UINT>(bytes[1]) << 8) | (static_cast<UINT>(bytes[2]) << 16) |
             (static_cast<UINT>(bytes[3]) << 24);
    return true;
}

void StartMenuProgram(const std::u16string& program, std::u16string argument)
{
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), argument.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &started)) {
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
}

bool CountSubkeys(HKEY key, DWORD* count)
{
    *count = 0;
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
}

HRESULT AnswerCommandString(UINT_PTR commandId, UINT type, LPSTR name, UINT bufferLength, HRESULT validation)
{
    switch (type) {
    case GCS_VERBA:
        if (name == nullptr || bufferLength < 4)
            return E_INVALIDARG;
        WriteVerb(static_cast<UINT>(commandId), name);
        return S_OK;
    case GCS_HELPTEXTA:
        if (name != nullptr && bufferLength != 0)
            name[0] = 0;
        return S_OK;
    case GCS_VALIDATEA:
        return validation;
    default:
        return E_NOTIMPL;
    }
}
