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
// German: removes an inflectional ending from the rule word; returns its class or 0.
BYTE StripEnding(RuleWord& word);
// German: adds the ending's phonemes.
void AddEnding(const TextPack& pack, PhonemeWord& word, BYTE cls);
// The whole transcription of a word, as the token pipeline's stage runs it.
void TranscribeWord(const TextPack& pack, const BYTE* letters, int length, PhonemeWord& out);
