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
