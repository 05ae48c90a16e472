#pragma once
// A case function of a bytewise code page (BytewiseCodePage) as a map of UTF-16 units, so
// that a text changes case without its conversion to bytes and back. A character has a
// mapping when it encodes through the table to a byte that the function maps on its own
// (MapsByteAlone): the character its one-character text becomes when it is encoded, mapped
// and decoded through the table. A text made only of such characters then maps, character
// by character, to exactly what that encode, map and decode give for the whole text; a
// text with any other character is left to that path.
//
// Memory: 0x500 units for the first pages and 256 for each other page that holds a mapped
// character. Built once, then
// only read: any number of threads may read a built map.

#include "dictengine/language/BytewiseCodePage.h"
#include "dictengine/language/LanguageFunctions.h"

#include <array>
#include <cstddef>
#include <vector>

class WideCaseMap {
public:
    // The map of function over the code page's table; empty when the page has no table.
    void Build(const BytewiseCodePage& page, CaseFunction function);
    void Clear();

    // Maps every character of text in place and returns true when each has a mapping;
    // otherwise leaves text as it is and returns false.
    bool Map(WCHAR* text) const
    {
        for (const WCHAR* p = text; *p != 0; ++p)
            if (At(*p) == 0)
                return false;
        for (WCHAR* p = text; *p != 0; ++p)
            *p = At(*p);
        return true;
    }
    // The mapping of one character, 0 when it has none.
    WCHAR Of(WCHAR ch) const { return At(ch); }
    size_t Bytes() const { return sizeof(low) + pages.capacity() * sizeof(pages[0]); }

private:
    // The mapping of a character, 0 when it has none: the first pages (Latin, Greek,
    // Cyrillic) in one table, the others by page (page 0 stands for every page without one).
    WCHAR At(WCHAR ch) const { return ch < LowChars ? low[ch] : pages[pageOf[ch >> 8]][ch & 0xFF]; }
    void Set(WCHAR ch, WCHAR mapped);

    static constexpr WCHAR LowChars = 0x500;
    std::array<WCHAR, LowChars> low{};
    BYTE pageOf[256] = {};
    std::vector<std::array<WCHAR, 256>> pages = std::vector<std::array<WCHAR, 256>>(1);
};
