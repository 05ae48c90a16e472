#pragma once
// The normaliser's output buffer and the little it keeps between units.
//
// Invariant: 0 <= readPos <= count <= kOutputBytes. Threading: the speaking thread only.

#include "platform/kernel/BaseTypes.h"

#include <array>

class AbbreviationDictionary;

// The kinds of the units the normaliser has finished.
namespace unitkind {
constexpr BYTE kStart = 0;
constexpr BYTE kBlanks = 2;
constexpr BYTE kPunctuation = 3;
constexpr BYTE kWord = 4;
constexpr BYTE kCapitalWord = 5;
constexpr BYTE kNumber = 6;
constexpr BYTE kScaledNumber = 7;
constexpr BYTE kControl = 8;
constexpr BYTE kDecimal = 9;
constexpr BYTE kDigits = 10;
constexpr BYTE kAreaCode = 14;
constexpr BYTE kWordHyphen = 15;
} // namespace unitkind

struct NormaliserState {
    static constexpr int kOutputBytes = 2048;

    std::array<BYTE, kOutputBytes> output{};
    int count = 0;
    // The token pipeline's read position in `output`.
    int readPos = 0;
    // The unit's output overflowed: nothing more of it is written.
    bool overflow = false;
    // The last byte written in text mode was a blank.
    bool afterBlank = false;

    BYTE unitKind = unitkind::kStart;
    BYTE previousUnitKind = unitkind::kStart;
    bool afterOpening = false;
    bool afterOther = false;
    bool sentenceDot = false;
    BYTE pendingCurrency = 0;
    bool digitOne = false;
    // Length of the plural ending the last test found.
    int pluralLength = 0;

    const AbbreviationDictionary* abbreviations = nullptr;
};
