#pragma once
// The byte of each UTF-16 unit of the first pages (Latin, Greek, Cyrillic) as a bytewise
// code page's table (BytewiseCodePage) encodes the unit alone; 0 for a unit it does not
// encode. The table encodes each unit without looking at its neighbours, so a text of units
// that all have a byte encodes to those bytes one after the other. The base-form search
// converts a candidate's replacement with it. Built on the engine's user-interface thread
// with the side's table; only read otherwise.

#include "dictengine/language/BytewiseCodePage.h"

#include <array>

class UnitBytes {
public:
    void Build(const BytewiseCodePage& page);
    void Clear();

    // The code page built for, 0 when none.
    CodePageId CodePage() const { return codePage; }
    BYTE Of(WCHAR ch) const { return ch < Units ? bytes[ch] : BYTE{0}; }

private:
    static constexpr WCHAR Units = 0x500;
    CodePageId codePage = 0;
    std::array<BYTE, Units> bytes{};
};
