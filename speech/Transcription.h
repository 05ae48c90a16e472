#pragma once
// The parts of transcription shared by its stages: the dictionary's edit scripts over a
// word's phonemes, and the German build's inflectional endings. Everything works on the
// one word it is given (speaking thread); a script's cursor never leaves the word's
// listed phonemes and an insertion never grows the word past its buffer.

#include "speech/PhonemeWord.h"
#include "speech/PronunciationDictionary.h"

struct TextPack;
struct TranscriptionTables;
struct RuleWord;

namespace ending {
constexpr BYTE kE = 0x08;
constexpr BYTE kEm = 0x10;
constexpr BYTE kEn = 0x20;
constexpr BYTE kEr = 0x40;
constexpr BYTE kEs = 0x80;
} // namespace ending

// Runs the script's first part (up to its "A" command), or with `alternative` non-zero the
// part after the "A" command of that value.
void ApplyScript(const TextPack& pack, const TranscriptionTables& tables, const ScriptBuffer& script,
                 PhonemeWord& word, int alternative);
// What the pronunciation dictionary knows of letters[0..length): nothing, a stem, or a
// function word (one that leans on its phrase's stressed word and takes no ending). The
// transcription asks its look-up; the dictionary compiler its list of words.
enum class StemKind { kUnknown, kStem, kFunctionWord };
struct KnownStems {
    const void* owner = nullptr;
    StemKind (*kind)(const void* owner, const BYTE* letters, int length) = nullptr;
    StemKind operator()(const BYTE* letters, int length) const
    {
        return kind != nullptr ? kind(owner, letters, length) : StemKind::kUnknown;
    }
};
// What the pack's dictionary knows of the letters: an entry whose script leaves a vowel
// unstressed ("`") is a function word.
StemKind DictionaryStemKind(const TextPack& pack, const BYTE* letters, int length);
// The pack's dictionary as the stem test of the ending stripper.
KnownStems DictionaryStems(const TextPack& pack);
// German: removes an inflectional ending from the rule word; returns its class or 0. The
// ending -em, which only adjectives and pronouns take (nouns such as Problem, System end
// in it), is removed only from a stem the dictionary knows; no ending is removed from a
// function word ("sicher" is no "sich" with -er), nor -e and -en from a loan's -ine
// or -one ("Kantine" is no "Kantin" with -e), nor any ending from a word the dictionary knows
// whole ("unter").
BYTE StripEnding(RuleWord& word, const KnownStems& stems);
// German: adds the ending's phonemes.
void AddEnding(const TextPack& pack, PhonemeWord& word, BYTE cls);
// The whole transcription of a word, as the token pipeline's stage runs it.
void TranscribeWord(const TextPack& pack, const BYTE* letters, int length, PhonemeWord& out);
