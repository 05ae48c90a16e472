#pragma once
// The compiled transcription data of a language build, in the layouts the engine reads:
// the letter-to-sound rules with their index, the pronunciation dictionary (nibble-coded
// keys in partitions with block indices, packed edit scripts), the phonemes a script may
// insert or substitute, and for the German build the morphology trie and the rule
// context's suffix and prefix lists. The tables are written by the speech data compiler
// (tools/speechdata) from the readable sources in speech/rus/data and speech/ger/data and
// are read-only. The layouts' own invariants are stated with their readers
// (PronunciationDictionary.h, LetterToSound.h, MorphTrie.h).

#include "platform/kernel/BaseTypes.h"

#include <array>
#include <span>
#include <string_view>

namespace rules {
constexpr int kBuckets = 237;
// The rule-number limit at the start of every rule step (above any 8-bit number).
constexpr int kStartLimit = 576;
} // namespace rules

struct RuleBucket {
    SHORT start; // first pair in the key list, -1 for an empty bucket
    BYTE count;
};
struct RuleKeyPair {
    WORD key; // one or two characters, the first in the low byte
    WORD firstRule;
};
struct Rule {
    BYTE number;
    SHORT next; // next rule of the same key, -1 ends the chain
    WORD pattern;
    WORD output;
};

struct RuleSet {
    std::span<const RuleBucket, rules::kBuckets> buckets;
    // Sorted by descending key within every bucket.
    std::span<const RuleKeyPair> keys;
    std::span<const Rule> rules;
    // Zero-terminated strings: patterns (left context, "T", focus, ")", right context)
    // and outputs (phoneme codes).
    std::span<const BYTE> patterns;
    std::span<const BYTE> outputs;
};

struct DictionaryTables {
    int partitions;  // 15 Russian, 14 German
    BYTE finalLetter; // left out of the key, flag nibble 1
    BYTE mergeBelow; // a key 15, n with n below this starts with 1
    // Letter codes by letter number - 1 (entry 52 for 0 and above 53): the value's nibbles,
    // lowest the code's last, with the count in bits 12-15.
    std::span<const WORD, 53> firstLetterCodes;
    std::span<const WORD, 53> otherLetterCodes;
    // Partition p (1-based key nibble): its index (block count + 1, block offsets, the
    // closing offset) and its entries.
    std::span<const WORD> indexOffsets; // partition p's index starts at indexOffsets[p - 1]
    std::span<const WORD> index;
    std::span<const DWORD> entryOffsets; // partition p's entries start at entryOffsets[p - 1]
    std::span<const BYTE> entries;
    std::span<const WORD, 85> frequentCommands; // 12-bit commands
    std::span<const WORD, 155> frequentPairs;  // two 8-bit commands, the first in the low byte
    std::span<const BYTE, 64> insertPhonemes;
    // ReplacementRows: row of code c at c * replacementWidth; 255 deletes.
    std::span<const BYTE> replacements;
    int replacementWidth;
};

struct MorphTrieNode {
    BYTE check;
    BYTE final;
    WORD base;
};

struct MorphTables {
    std::span<const MorphTrieNode> nodes;
    std::span<const BYTE, 256> offsets;
    // Starting bases of the dictionaries (the root node's base).
    WORD prefixes, suffixes, onsets, codas, neverSplit;
    std::span<const std::string_view> suffixList; // the rule context's "%"
    std::span<const std::string_view> prefixList; // the rule context's "{"
};

struct TranscriptionTables {
    const RuleSet& rules;
    const DictionaryTables& dictionary;
    const MorphTables* morph; // null in the Russian build
};
