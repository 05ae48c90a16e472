#pragma once
// The compiled data of a language build, written at build time by the speech data
// compiler (tools/speechdata) from the build's readable sources: the character tables of
// the text side and the transcription tables.

#include "speech/AbbreviationDictionary.h"
#include "speech/StoredStrings.h"
#include "speech/TextPack.h"
#include "speech/TranscriptionTables.h"

struct CharTables {
    ByteTable classes{};
    ByteTable lowerCase{};
    // Letter numbers of the abbreviation trie and the pronunciation dictionary.
    ByteTable letterIndex{};
};

// The stored phoneme strings and the abbreviation dictionary, compiled.
struct CompiledText {
    std::span<const BYTE> pool;
    std::span<const StoredStrings::Slot> indexed, words, currency;
    std::span<const AbbreviationDictionary::Node> nodes;
    std::span<const AbbreviationDictionary::Leaf> leaves;
    std::span<const BYTE> expansions;
};

const CharTables& RussianCharTables();
const CompiledText& RussianCompiledText();
const CompiledText& GermanCompiledText();
const TranscriptionTables& RussianTranscription();
const CharTables& GermanCharTables();
const TranscriptionTables& GermanTranscription();
