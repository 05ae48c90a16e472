#pragma once
// The registry list of the dictionary package: entries of four fields joined by ","
// (key under HKEY_CURRENT_USER, value name, type text, data), separated by ";". At
// installation each string-typed entry is written with "%CE1%" at the start of its data
// standing for the install folder; at removal each entry's value goes again, and its key
// with it once the key holds nothing more.

#include <string>
#include <vector>

// Bounds of an entry; an entry beyond one of them is left out whole.
constexpr size_t kMaxRegistryEntryChars = 255;
constexpr size_t kMaxRegistryValueNameChars = 63;
constexpr size_t kMaxRegistryTypeChars = 15;
constexpr size_t kMaxRegistryDataChars = 255; // after the install folder is put in

struct RegistryListEntry {
    std::u16string key;
    std::u16string valueName;  // empty: the key's default value
    std::u16string type;       // "0" and "0x00000000" name a string value
    std::u16string data;       // the rest of the entry, commas included
    bool namesValue = false;   // the entry has a second comma: it names a value to remove
};

// The entries of a list, in order. An entry with an empty key, a key with an empty
// component, or a field beyond its bound is left out.
std::vector<RegistryListEntry> ParseRegistryList(std::u16string_view list);

// Whether the type text names a string value.
bool IsStringType(std::u16string_view type);

// Data with a leading "%CE1%" (letter case aside, data of 6 or more characters) replaced
// by the install folder; other data unchanged.
std::u16string ExpandInstallFolder(std::u16string_view data, std::u16string_view installFolder);

// Creates each entry's key and writes its string value; an entry whose expanded data is
// beyond its bound gets its key but no value.
void WriteRegistryList(const std::vector<RegistryListEntry>& entries, std::u16string_view installFolder);

// Deletes each entry's value, and its key when that then holds no values and no subkeys.
void RemoveRegistryList(const std::vector<RegistryListEntry>& entries);
