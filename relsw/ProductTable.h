#pragma once
// Where the maker's programs record their installation: per product kind a run of script
// rows, which translate the caller's number for the second language into the product's
// own numbering and pair key, then a default row keyed by the second language's own code.

#include "platform/kernel/BaseTypes.h"

#include <span>

struct ScriptRow {
    WORD match;             // second language the row applies to
    WORD replacement;       // the product's number for it
    const char16_t* pairTail;
};

struct ProductKind {
    const char16_t* scriptPrefix;  // of the script rows' pair keys
    std::span<const ScriptRow> scriptRows;
    const char16_t* defaultPrefix; // of the default row's pair key
    // The key below "Software\Talvarenix\" that holds the path; null when the pair key
    // holds it itself.
    const char16_t* pathKey;
};

constexpr DWORD kHighestProductKind = 14;

// The rows of a kind 0 to kHighestProductKind.
ProductKind ProductKindRows(DWORD kind);

// The registry code of a language number; empty for numbers without one.
const char16_t* GetLanguageCode(WORD language);
