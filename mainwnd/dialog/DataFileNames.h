#pragma once
// The names of the pair's data files that the main dialog hands to the engine: the
// headword lists, link records, gender and part-of-speech tables, and the transcription
// keys and records of each side. Where the transcriptions are looked for depends on the
// pair: a single-key pair (side 2 Japanese in its script form 237, or Spanish with side 2
// 239) gives side 1's key to side 2; a single-record pair (side 2 250, 234 or 237, or the
// same Spanish pair) gives side 1's records to side 2. A name that is not used is empty.
//
// Threads: any; no state.

#include "dictengine/language/LanguageId.h"

#include <functional>
#include <string>

struct DataFileNames {
    std::u16string list1, list2, links1, links2;
    std::u16string transcriptionKey1, transcriptionKey2;
    std::u16string transcriptionRecords1, transcriptionRecords2;
    std::u16string genderTable, posTable;
};

// prefix: the data folder and the pair's file prefix ("...\Data\GERRUS"); exists tells
// whether a file can be opened for reading.
DataFileNames BuildDataFileNames(const std::u16string& prefix, LanguageId side1, LanguageId side2,
                                 const std::function<bool(const std::u16string&)>& exists);
