#pragma once
// Whether characters belong to the script of a side's language: the fixed Unicode ranges
// of the languages whose scripts have them, then the side's alphabet. These carry
// CDictEngine::IsLanguageChar, IsLanguageWord and FilterLanguageChars, which pass the
// LanguageId and the alphabet of the side they are asked about (side 1 or 2; any other
// side gives FALSE / removes everything).

#include "dictengine/language/LanguageFunctions.h"

// The side's languages and functions as the engine holds them.
struct SideLanguages {
    LanguageId id1 = 0;
    LanguageId id2 = 0;
    const LanguageFunctions* functions = nullptr;
};

BOOL IsLanguageChar(const SideLanguages& sides, WCHAR ch, int side);
BOOL IsLanguageWord(const SideLanguages& sides, const WCHAR* text, int side);
WCHAR* FilterLanguageChars(const SideLanguages& sides, WCHAR* text, int side);

// IsLanguageChar of every UTF-16 unit, as one bit each, for the callers that test many
// characters: built from the same ranges and alphabet, so that bit ch is exactly
// IsLanguageChar(sides, ch, side).
class ScriptSet {
public:
    void Build(const SideLanguages& sides, int side);
    bool Has(WCHAR ch) const { return (bits[ch >> 6] >> (ch & 63)) & 1; }

private:
    void Set(WCHAR ch) { bits[ch >> 6] |= 1ULL << (ch & 63); }
    unsigned long long bits[65536 / 64] = {};
};
