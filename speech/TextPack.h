#pragma once
// What a language build brings to the text side of the engine: its character classes and
// case folding over its character code, the names of its phoneme codes, its stored
// phoneme strings and its abbreviation dictionary. The engine's code is shared; every
// place where the builds behave differently asks `german`.

#include "platform/kernel/BaseTypes.h"

#include <array>
#include <string_view>

class StoredStrings;
class AbbreviationDictionary;
struct TranscriptionTables;

namespace charclass {
constexpr BYTE kPunctuation = 0x02;
constexpr BYTE kDigit = 0x04;
constexpr BYTE kLetter = 0x08;
constexpr BYTE kVowel = 0x10;
constexpr BYTE kCapital = 0x20;
} // namespace charclass

using ByteTable = std::array<BYTE, 256>;

struct TextPack {
    bool german;
    // Added to every code from the silence unit on (0 Russian, 4 German).
    BYTE shift;
    // The vowel codes of the inventory.
    BYTE vowelFirst;
    BYTE vowelLast;
    const ByteTable& classes;
    const ByteTable& lowerCase;
    // Letter numbers of the abbreviation trie.
    const ByteTable& letterIndex;
    // Names of the codes 0..128 + shift (empty: no name).
    const std::string_view* names;
    const StoredStrings& strings;
    const AbbreviationDictionary& abbreviations;
    // The transcription's rules, dictionary and morphology (null: words transcribe to nothing).
    const TranscriptionTables* transcription = nullptr;

    // A code of the shared numbering (the Russian values) in this build.
    BYTE Code(BYTE russian) const { return russian >= 51 ? static_cast<BYTE>(russian + shift) : russian; }
    int NameCount() const { return 129 + shift; }
    bool IsVowel(BYTE code) const { return code >= vowelFirst && code <= vowelLast; }
    bool Is(BYTE ch, BYTE cls) const { return (classes[ch] & cls) != 0; }
    // The code of a phoneme name, or -1.
    int CodeOf(std::string_view name) const
    {
        for (int i = 1; i < NameCount(); ++i)
            if (!names[i].empty() && names[i] == name)
                return i;
        return -1;
    }
};
