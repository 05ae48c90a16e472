#pragma once
// The translations of a user-dictionary word as the word editor and the translation
// editor hold them: the record of three texts, its line in the word editor's list, the rule
// that splits such a line again, the tag texts turned into the engine's indices, and the
// right-to-left conversion of a side's texts on their way to and from the engine.
//
// A line is a display form only. A translation whose own text holds "(", ")", "[" or "]"
// does not split back into the record it came from, so the word editor keeps its records
// beside its list and finds a line's record by formatting (RecordOfLine) instead of
// splitting the line.
//
// Threads: plain functions; user-interface thread wherever settings or an engine are read.

#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/DictEngine.h"

#include <map>
#include <string>
#include <vector>

struct TranslationRecord {
    std::u16string translation;
    std::u16string partOfSpeech;      // a PosTags text, or empty for none
    std::u16string translationGender; // a GenderTags text, or empty for none

    bool operator==(const TranslationRecord&) const = default;
};

// Translation text -> the GenderTags text of the headword with that translation; one entry
// per distinct translation text; a missing key reads as the empty text.
using HeadwordGenderMap = std::map<std::u16string, std::u16string>;

// "translation", then " (gender)" and " [part of speech]" for the fields that are set.
std::u16string FormatTranslationLine(const TranslationRecord& record);
// Splits a line at the first "(", ")", "[" and "]" of the whole line.
TranslationRecord ParseTranslationLine(const std::u16string& line);
std::u16string TranslationOfLine(const std::u16string& line);

// The first record of records whose line is line, skipping the first `skip` such records;
// null when there is none.
const TranslationRecord* RecordOfLine(const std::vector<TranslationRecord>& records, const std::u16string& line,
                                      int skip = 0);

// 0-17, or 18 when text is no part-of-speech tag; 0-12, or 13 when it is no gender tag.
DWORD FindPosTag(const std::u16string& text);
DWORD FindGenderTag(const std::u16string& text);
// The stored index of a tag text: the table index, or 255 (none) for another text.
BYTE PosTagIndex(const std::u16string& text);
BYTE GenderTagIndex(const std::u16string& text);
// The GenderTags text of an index; empty for 255 and any index out of the table.
std::u16string GenderTagText(BYTE index);

// The translations of the engine's selected headword as records (texts converted for the
// target side) and the headword's gender with each translation.
void ReadSelectedTranslations(CDictEngine& engine, const CAppSettings& settings, int targetSide,
                              std::vector<TranslationRecord>& records, HeadwordGenderMap& genders);

// In place: nothing unless side (1 or 2) is written right to left; then a Hebrew text is
// reversed and any other goes through the Arabic display form, and finally the pairs ( ),
// < > and [ ] are swapped. Applying it twice to a Hebrew text gives the text back.
void ConvertRtlText(std::u16string& text, int side, const CAppSettings& settings);
// Swaps ( ), < > and [ ] in place.
void SwapBracketPairs(std::u16string& text);
// Reverses the text and swaps ( ), < > and [ ] (the Hebrew part of ConvertRtlText).
void MirrorText(std::u16string& text);
