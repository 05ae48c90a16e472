#pragma once
// The letter-to-sound rules: a word in its rule buffer ("_", the letters with "'" as a
// backquote, "__") is walked from its first letter; at every position the rules of the
// two-character and then the one-character key are tried in chain order, and the first
// whose pattern matches (left context leftwards from the letter before the key, focus
// letters and right context after it) adds its phonemes. A rule of the one-character key
// replaces a two-character match only when its rule number is smaller.

#include "speech/PhonemeWord.h"
#include "speech/TranscriptionTables.h"

#include <array>

// The rules are read-only tables; a word's transcription keeps its state in the caller's
// RuleWord and PhonemeWord (the speaking thread's), nothing between words.

struct TextPack;

struct RuleWord {
    static constexpr int kMaxLetters = 99;
    // "_", letters, "__", 0.
    std::array<BYTE, kMaxLetters + 4> text{};
    // Position of the "_" after the last letter (the word's length + 1).
    int end = 1;
    // Latin vowels of the word (a e i o u y).
    int latinVowels = 0;

    void Set(const BYTE* letters, int length);
};

// Letter classes of the German rule context and compound splitter.
namespace germanclass {
constexpr BYTE kVowel = 0x01;
constexpr BYTE kVoiced = 0x02;
constexpr BYTE kConsonant = 0x04;
constexpr BYTE kClass08 = 0x08;
constexpr BYTE kClass10 = 0x10;
BYTE Of(BYTE ch);
} // namespace germanclass

// Adds the rules' phonemes of the whole word to `out`. `found`: the word is in the
// dictionary (the Russian build then leaves ы to the rules).
void ApplyRules(const TextPack& pack, const TranscriptionTables& tables, const RuleWord& word, bool found,
                PhonemeWord& out);

// True when the pattern matches with the key at positions [at, at + keyLength); `focus`
// receives the number of focus letters. Exposed for the data compiler's checks.
bool MatchRule(const TextPack& pack, const TranscriptionTables& tables, const RuleWord& word, int at, int keyLength,
               const BYTE* pattern, int& focus);
