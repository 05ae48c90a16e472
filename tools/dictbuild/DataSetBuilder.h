#pragma once
// Builds a whole dictionary data set from a description of its headwords: both headword
// lists sorted with the compare of their side (texts it counts equal in a tie order), the
// link records of both directions, the transcription lists and links of each side that
// has transcriptions, and the gender and part-of-speech name tables.

#include "platform/kernel/BaseTypes.h"
#include "tools/dictbuild/DalWriter.h"
#include "tools/dictbuild/DapWriter.h"

#include <functional>
#include <string>
#include <vector>

using BuildCompare = LONG (*)(const char* a, const char* b);
// The order of headwords that a side's compare counts equal.
using TieOrder = std::function<LONG(const char* a, const char* b)>;

// Bytes compared as unsigned values, a shorter prefix first.
LONG CompareCodeUnits(const char* a, const char* b);
// The collation of a dictionary language, the order the engine searches its side in;
// null for a language without one.
BuildCompare LanguageCompare(DWORD languageId);
// The engine's exact comparison of two texts of a language's side, on their 8-bit form:
// UTF-16 code units of the texts read in the language's code page (capitals before small
// letters, ё after я), the bytes of code page 1256 for Arabic. Among headwords equal under
// the collation, the exact search of the engine expects this order.
TieOrder LanguageTieOrder(DWORD languageId);

struct TranslationDescription {
    std::string text;   // a headword of the other side; added there when missing
    BYTE pos = 0;       // 1-based number in the part-of-speech table, 0 none
    BYTE gender = 0;    // 1-based number in the gender table, 0 none
    WORD homonym = 0;   // which headword of that text (0 the first given), for homonyms
};

struct HeadwordDescription {
    std::string text;
    std::string transcription;   // empty: none
    std::vector<TranslationDescription> translations;
};

struct DataSetDescription {
    std::vector<std::string> posNames;      // at most 31
    std::vector<std::string> genderNames;   // at most 7
    std::vector<HeadwordDescription> sides[2];
};

struct DataSetBuildOptions {
    BuildCompare compare[2] = {CompareCodeUnits, CompareCodeUnits};
    // Decides between texts that compare equal; exactly equal texts (homonyms) keep the
    // order of the description.
    TieOrder tieOrder[2] = {CompareCodeUnits, CompareCodeUnits};
    WORD blockSize = 0;
    DWORD wideThreshold = NormalFormLimit;
    std::vector<std::string> fragments[2];   // of the headword lists
};

struct BuiltDataSet {
    std::vector<std::string> headwords[2];   // in list order
    std::vector<BYTE> lists[2];
    std::vector<BYTE> links[2];
    std::vector<std::string> transcriptions[2];
    std::vector<BYTE> transcriptionLists[2];  // empty when the side has no transcriptions
    std::vector<BYTE> transcriptionLinks[2];
    std::vector<BYTE> genderTable;
    std::vector<BYTE> posTable;
};

// Sorts each side as the engine searches it: the collation of the side's language, ties
// in its exact order. False when a language has no collation (options unchanged).
bool SortAsLanguages(DataSetBuildOptions& options, DWORD language1, DWORD language2);

// Throws DictBuildError when the description cannot be built.
BuiltDataSet BuildDataSet(const DataSetDescription& description, const DataSetBuildOptions& options = {});

// The file names of a data set: prefix followed by the suffix of each part.
struct DataSetPaths {
    std::string lists[2], links[2], transcriptionLists[2], transcriptionLinks[2], genderTable, posTable;
    explicit DataSetPaths(const std::string& prefix);
};

// Writes the parts that were built (a side without transcriptions gets no transcription
// files); throws DictBuildError when a file cannot be written.
void WriteDataSet(const BuiltDataSet& built, const std::string& prefix);
void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);
