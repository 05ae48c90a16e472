#include "platform/resources/ResourceLoader.h"

#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceDirectory.h"
#include "platform/resources/ResourceStringBlock.h"

#include <algorithm>
#include <optional>

namespace {

constexpr WORD kPrimaryLanguageMask = 0x03FF;

// How one language of a resource ranks in a search: lower is better, none when that
// language does not qualify.
using LanguageRank = std::optional<int>;

LanguageRank RankDefault(WORD language)
{
    if (language == kResourceLanguageNeutral)
        return 0;
    if (language == kResourceLanguageEnglishUs)
        return 1;
    return 2;
}

LanguageRank RankExact(WORD language, WORD wanted)
{
    if (language == wanted)
        return 0;
    if (language == (wanted & kPrimaryLanguageMask))
        return 1;
    return std::nullopt;
}

// The best-ranked resource of that type and name; the first in the module among equals.
// Sets the last error the way the missing part deserves.
template <typename Rank>
HRSRC FindRanked(const ResourceDirectory& directory, LPCWSTR type, LPCWSTR name, Rank rank)
{
    if (directory.empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    bool typeSeen = false;
    bool nameSeen = false;
    HRSRC best = nullptr;
    int bestRank = 0;
    for (size_t i = 0; i < directory.count(); ++i) {
        ResourceEntryView entry;
        if (!directory.Entry(i, entry) || !ResourceKeyMatches(entry.type, type))
            continue;
        typeSeen = true;
        if (!ResourceKeyMatches(entry.name, name))
            continue;
        nameSeen = true;
        LanguageRank r = rank(entry.language);
        if (r && (best == nullptr || *r < bestRank)) {
            best = directory.HandleOf(i);
            bestRank = *r;
        }
    }
    if (best == nullptr)
        SetLastError(!typeSeen   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                         : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND
                                     : ERROR_RESOURCE_LANG_NOT_FOUND);
    return best;
}

bool EntryOfModule(HMODULE module, HRSRC resource, ResourceEntryView& entry)
{
    if (resource != nullptr && ResourceDirectory::OfModule(module).EntryOf(resource, entry))
        return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

} // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return FindRanked(ResourceDirectory::OfModule(module), type, name, RankDefault);
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    if (language == kResourceLanguageNeutral)
        return FindResourceW(module, name, type);
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return FindRanked(ResourceDirectory::OfModule(module), type, name, [language](WORD l) { return RankExact(l, language); });
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    ResourceEntryView entry;
    return EntryOfModule(module, resource, entry) ? entry.size : 0;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    ResourceEntryView entry;
    if (!EntryOfModule(module, resource, entry))
        return nullptr;
    return reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(entry.data));
}

LPVOID LockResource(HGLOBAL data)
{
    return reinterpret_cast<LPVOID>(data);
}

bool FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, const BYTE*& data, DWORD& size)
{
    ResourceDirectory directory = ResourceDirectory::OfModule(module);
    HRSRC resource = name != nullptr && type != nullptr ? FindRanked(directory, type, name, RankDefault) : nullptr;
    ResourceEntryView entry;
    if (resource == nullptr || !directory.EntryOf(resource, entry))
        return false;
    data = entry.data;
    size = entry.size;
    return true;
}

INT_PTR LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax)
{
    bool pointerForm = buffer == nullptr && bufferMax == 0;
    if (!pointerForm && (buffer == nullptr || bufferMax <= 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WCHAR* text = nullptr;
    WORD length = 0;
    if (id < 0x10000u * kStringsPerBlock - kStringsPerBlock) {
        ResourceDirectory directory = ResourceDirectory::OfModule(module);
        HRSRC block = FindRanked(directory, RT_STRING, MAKEINTRESOURCEW(StringBlockOfId(id)), RankDefault);
        ResourceEntryView entry;
        if (block != nullptr && directory.EntryOf(block, entry)
            && !FindStringBlockEntry(entry.data, entry.size, id % kStringsPerBlock, text, length))
            length = 0;
    }
    if (length == 0)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (pointerForm)
        return length == 0 ? 0 : reinterpret_cast<INT_PTR>(text);
    size_t copied = std::min<size_t>(length, static_cast<size_t>(bufferMax) - 1);
    std::copy(text, text + copied, buffer);
    buffer[copied] = 0;
    return static_cast<INT_PTR>(copied);
}
