#include "installhook/dict/RegistryList.h"

#include "installhook/common/SetupHook.h"

#include "platform/registry/Registry.h"

namespace {

constexpr WCHAR kInstallFolderMark[] = u"%CE1%";
constexpr size_t kInstallFolderMarkChars = 5;

bool HasEmptyComponent(std::u16string_view key)
{
    if (key.empty() || key.front() == u'\\' || key.back() == u'\\')
        return true;
    return key.find(u"\\\\") != std::u16string_view::npos;
}

std::u16string_view NextField(std::u16string_view& rest, bool& found)
{
    const size_t comma = rest.find(u',');
    found = comma != std::u16string_view::npos;
    std::u16string_view field = found ? rest.substr(0, comma) : rest;
    rest = found ? rest.substr(comma + 1) : std::u16string_view();
    return field;
}

bool ParseEntry(std::u16string_view text, RegistryListEntry& entry)
{
    if (text.size() > kMaxRegistryEntryChars)
        return false;
    std::u16string_view rest = text;
    bool firstComma = false, secondComma = false, thirdComma = false;
    entry.key = NextField(rest, firstComma);
    if (firstComma)
        entry.valueName = NextField(rest, secondComma);
    if (secondComma)
        entry.type = NextField(rest, thirdComma);
    if (thirdComma)
        entry.data = rest;
    entry.namesValue = secondComma;
    return !HasEmptyComponent(entry.key) && entry.valueName.size() <= kMaxRegistryValueNameChars &&
           entry.type.size() <= kMaxRegistryTypeChars;
}

} // namespace

std::vector<RegistryListEntry> ParseRegistryList(std::u16string_view list)
{
    std::vector<RegistryListEntry> entries;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(u';', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        RegistryListEntry entry;
        if (end > start && ParseEntry(list.substr(start, end - start), entry))
            entries.push_back(std::move(entry));
        start = end + 1;
    }
    return entries;
}

bool IsStringType(std::u16string_view type) { return type == u"0" || type == u"0x00000000"; }

std::u16string ExpandInstallFolder(std::u16string_view data, std::u16string_view installFolder)
{
    if (data.size() > kInstallFolderMarkChars && StartsWithNoCase(data, kInstallFolderMark))
        return std::u16string(installFolder) + std::u16string(data.substr(kInstallFolderMarkChars));
    return std::u16string(data);
}

void WriteRegistryList(const std::vector<RegistryListEntry>& entries, std::u16string_view installFolder)
{
    for (const RegistryListEntry& entry : entries) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, entry.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            continue;
        if (IsStringType(entry.type)) {
            const std::u16string data = ExpandInstallFolder(entry.data, installFolder);
            if (data.size() <= kMaxRegistryDataChars)
                RegSetValueExW(key, entry.valueName.empty() ? nullptr : entry.valueName.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(data.c_str()),
                               static_cast<DWORD>((data.size() + 1) * sizeof(WCHAR)));
        }
        RegCloseKey(key);
    }
}

void RemoveRegistryList(const std::vector<RegistryListEntry>& entries)
{
    for (const RegistryListEntry& entry : entries) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, entry.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            continue;
        bool empty = false;
        if (entry.namesValue) {
            RegDeleteValueW(key, entry.valueName.empty() ? nullptr : entry.valueName.c_str());
            DWORD subkeys = 0, values = 0;
            empty = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                     nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                    subkeys == 0 && values == 0;
        }
        RegCloseKey(key);
        // The key goes only when nothing is left in it: the deletion takes everything
        // below a key, and a key the list shares with others' subkeys must keep them.
        if (empty)
            RegDeleteKeyW(HKEY_CURRENT_USER, entry.key.c_str());
    }
}
