#include "dictengine/language/DistinctBytes.h"

#include "dictengine/language/CodePages.h"

#include <unordered_map>

namespace {

// The code pages whose converter maps each byte through one table, without looking at
// its neighbours (no lead bytes, no combining, no reordering).
bool ConvertsBytewise(CodePageId codePage)
{
    switch (codePage) {
    case 1250:
    case 1251:
    case 1252:
    case 1254:
    case 1257: return true;
    default: return false;
    }
}

} // namespace

void DistinctBytes::Build(CodePageId page)
{
    Clear();
    codePage = page;
    if (!ConvertsBytewise(page))
        return;
    WCHAR chars[256] = {};
    std::unordered_map<WCHAR, int> uses;
    for (int b = 1; b < 256; ++b) {
        chars[b] = CharOfSingleByte(page, static_cast<BYTE>(b));
        if (chars[b] != 0)
            ++uses[chars[b]];
    }
    for (int b = 1; b < 256; ++b)
        if (chars[b] != 0 && uses[chars[b]] == 1)
            bits[b >> 6] |= 1ULL << (b & 63);
}

void DistinctBytes::Clear()
{
    codePage = 0;
    for (unsigned long long& word : bits)
        word = 0;
}

bool DistinctBytes::AllOf(const char* text, size_t length) const
{
    for (size_t i = 0; i < length; ++i)
        if (!Has(static_cast<BYTE>(text[i])))
            return false;
    return true;
}
