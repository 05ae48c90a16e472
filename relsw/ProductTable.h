#pragma once
// Where the maker's programs record their installation: per product kind a run of script
// rows, which translate the caller's number for the second language into the product's
// own numbering and key, and one default row.

#include "platform/kernel/BaseTypes.h"

#include <span>

struct ProductRow {
    WORD match;             // second language the row applies to (0 in a default row)
    WORD replacement;       // the product's number for it
    const char16_t* prefix;
    const char16_t* pairTail; // null: the code of the second language
    const char16_t* pathKey;  // null: the path is read from the pair key itself
};

struct ProductKind {
    std::span<const ProductRow> scriptRows;
    const ProductRow* defaultRow;
};

constexpr DWORD kHighestProductKind = 14;

// The rows of a kind 0 to kHighestProductKind.
ProductKind ProductKindRows(DWORD kind);

// The registry code of a language number; empty for numbers without one.
const char16_t* GetLanguageCode(WORD language);
