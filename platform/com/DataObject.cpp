#include "platform/com/DataObject.h"

#include <cstring>

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (medium == nullptr)
        return;
    if (medium->pUnkForRelease != nullptr)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr)
        LocalFree(medium->hGlobal);
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
}

HGLOBAL MakeDropFileList(const std::vector<std::u16string>& names)
{
    size_t units = 1;
    for (const std::u16string& n : names)
        units += n.size() + 1;
    const size_t bytes = sizeof(DROPFILES) + units * sizeof(WCHAR);
    HLOCAL block = LocalAlloc(LPTR, bytes);
    if (block == nullptr)
        return nullptr;
    auto* base = reinterpret_cast<BYTE*>(block);
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(base, &header, sizeof header);
    BYTE* at = base + sizeof(DROPFILES);
    for (const std::u16string& n : names) {
        std::memcpy(at, n.c_str(), (n.size() + 1) * sizeof(WCHAR));
        at += (n.size() + 1) * sizeof(WCHAR);
    }
    return block;
}

std::vector<std::u16string> ReadDropFileList(HGLOBAL block)
{
    std::vector<std::u16string> names;
    const SIZE_T size = LocalSize(block);
    if (size < sizeof(DROPFILES))
        return names;
    const auto* base = reinterpret_cast<const BYTE*>(block);
    DROPFILES header;
    std::memcpy(&header, base, sizeof header);
    if (!header.fWide || header.pFiles < sizeof(DROPFILES) || header.pFiles >= size)
        return names;
    std::u16string current;
    for (SIZE_T at = header.pFiles; at + 1 < size; at += 2) {
        const char16_t c = static_cast<char16_t>(base[at] | (base[at + 1] << 8));
        if (c != 0) {
            current += c;
            continue;
        }
        if (current.empty())
            return names;  // the second zero ends the list
        names.push_back(current);
        current.clear();
    }
    return {};  // the list ran past its block
}
