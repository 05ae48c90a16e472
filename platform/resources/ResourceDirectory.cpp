#include "platform/resources/ResourceDirectory.h"

#include "platform/resources/ResourceBytes.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

using namespace ResourceDirectoryFormat;

// The directory symbol of the object behind a dlopen handle. dlsym on a handle also
// searches what the object depends on, and on the program's handle every library loaded
// into the global scope, so the symbol only counts when it lies in that object itself.
const BYTE* FindDirectorySymbol(void* handle)
{
    void* symbol = dlsym(handle, kSymbol);
    if (symbol == nullptr)
        return nullptr;
    link_map* own = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 || own == nullptr)
        return nullptr;
    Dl_info info;
    link_map* holder = nullptr;
    if (dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0 || holder != own)
        return nullptr;
    return static_cast<const BYTE*>(symbol);
}

WORD FoldAscii(WORD unit)
{
    return (unit >= 'a' && unit <= 'z') ? static_cast<WORD>(unit - 'a' + 'A') : unit;
}

// "#<decimal>" names the number; false for any other text.
bool ParseNumberText(LPCWSTR text, WORD& number)
{
    if (text[0] != u'#' || text[1] == 0)
        return false;
    DWORD value = 0;
    for (LPCWSTR p = text + 1; *p != 0; ++p) {
        if (*p < u'0' || *p > u'9')
            return false;
        value = value * 10 + static_cast<DWORD>(*p - u'0');
        if (value > 0xFFFF)
            return false;
    }
    number = static_cast<WORD>(value);
    return true;
}

} // namespace

ResourceDirectory ResourceDirectory::OfModule(HMODULE module)
{
    const BYTE* block = nullptr;
    if (module == nullptr) {
        void* program = dlopen(nullptr, RTLD_LAZY);
        if (program == nullptr)
            return {};
        block = FindDirectorySymbol(program);
        dlclose(program);
    } else {
        block = FindDirectorySymbol(reinterpret_cast<void*>(module));
    }
    if (block == nullptr || std::memcmp(block, kMagic, sizeof kMagic) != 0)
        return {};
    return FromBytes(block, ReadDwordAt(block + 12));
}

ResourceDirectory ResourceDirectory::FromBytes(const BYTE* block, size_t size)
{
    ResourceDirectory directory;
    if (block == nullptr || size < kHeaderSize || std::memcmp(block, kMagic, sizeof kMagic) != 0
        || ReadDwordAt(block + 4) != kVersion)
        return directory;
    size_t declared = ReadDwordAt(block + 12);
    if (declared < kHeaderSize || declared > size)
        return directory;
    size = declared;
    size_t count = ReadDwordAt(block + 8);
    if (count > (size - kHeaderSize) / kEntrySize)
        return directory;
    directory.block_ = block;
    directory.size_ = size;
    directory.count_ = count;
    return directory;
}

bool ResourceDirectory::ReadKey(DWORD field, ResourceKeyView& key) const
{
    key = {};
    if ((field & kNameFlag) == 0) {
        if (field > 0xFFFF)
            return false;
        key.number = static_cast<WORD>(field);
        return true;
    }
    size_t offset = field & ~kNameFlag;
    if (offset % 2 != 0 || offset > size_ || size_ - offset < 2)
        return false;
    size_t length = ReadWordAt(block_ + offset);
    if ((size_ - offset - 2) / 2 < length)
        return false;
    key.isName = true;
    key.name = std::u16string_view(reinterpret_cast<const char16_t*>(block_ + offset + 2), length);
    return true;
}

bool ResourceDirectory::Entry(size_t index, ResourceEntryView& entry) const
{
    if (index >= count_)
        return false;
    const BYTE* p = block_ + kHeaderSize + index * kEntrySize;
    DWORD offset = ReadDwordAt(p + 12);
    DWORD size = ReadDwordAt(p + 16);
    if (!ReadKey(ReadDwordAt(p), entry.type) || !ReadKey(ReadDwordAt(p + 4), entry.name) || offset > size_
        || size > size_ - offset)
        return false;
    entry.language = static_cast<WORD>(ReadDwordAt(p + 8));
    entry.data = block_ + offset;
    entry.size = size;
    return true;
}

HRSRC ResourceDirectory::HandleOf(size_t index) const
{
    if (index >= count_)
        return nullptr;
    return reinterpret_cast<HRSRC>(const_cast<BYTE*>(block_ + kHeaderSize + index * kEntrySize));
}

bool ResourceDirectory::EntryOf(HRSRC resource, ResourceEntryView& entry) const
{
    const BYTE* p = reinterpret_cast<const BYTE*>(resource);
    const BYTE* first = block_ + kHeaderSize;
    if (block_ == nullptr || p < first || p >= first + count_ * kEntrySize)
        return false;
    size_t distance = static_cast<size_t>(p - first);
    return distance % kEntrySize == 0 && Entry(distance / kEntrySize, entry);
}

bool ResourceKeyMatches(const ResourceKeyView& key, LPCWSTR query)
{
    if (IS_INTRESOURCE(query))
        return !key.isName && key.number == static_cast<WORD>(reinterpret_cast<UINT_PTR>(query));
    WORD number;
    if (ParseNumberText(query, number))
        return !key.isName && key.number == number;
    if (!key.isName)
        return false;
    size_t i = 0;
    for (; i < key.name.size(); ++i) {
        if (query[i] == 0 || FoldAscii(query[i]) != FoldAscii(key.name[i]))
            return false;
    }
    return query[i] == 0;
}
