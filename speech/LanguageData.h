#pragma once
// The compiled data of a language build, written at build time by the speech data
// compiler (tools/speechdata) from the build's readable sources: the character tables of
// the text side and the transcription tables.

#include "speech/TextPack.h"
#include "speech/TranscriptionTables.h"

struct CharTables {
    ByteTable classes{};
    ByteTable lowerCase{};
    // Letter numbers of the abbreviation trie and the pronunciation dictionary.
    ByteTable letterIndex{};
};

const CharTables& RussianCharTables();
const TranscriptionTables& RussianTranscription();
const CharTables& GermanCharTables();
const TranscriptionTables& GermanTranscription();
