#pragma once
// The German-Russian data set from the dictd word list: German headwords (side 1, code
// page 1252) with their Russian translations (side 2, code page 1251), the Russian side
// built by inverting the links, the first transcription of each German headword in the
// phonetic encoding, and the parts of speech and genders under the engine's tag names.

#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictdconvert/DictdSource.h"

#include <map>
#include <string>
#include <vector>

// What the conversion took and left.
struct ConversionReport {
    std::size_t articles = 0;
    std::size_t headwordsNotInCodePage = 0;      // German headwords outside code page 1252
    std::size_t translationsNotInCodePage = 0;   // Russian translations outside code page 1251
    std::size_t textsTooLong = 0;                // above the lists' 255 bytes
    std::size_t articlesWithoutTranslation = 0;
    std::size_t extraTranscriptions = 0;         // second and later transcriptions of a headword
    std::map<std::string, std::size_t> unmappedPos;
    std::map<char16_t, int> droppedPhonetic;
};

// The tag names of the tables, in their order (1-based numbers in the link records).
extern const std::vector<std::string> GermanRussianPosNames;
extern const std::vector<std::string> GermanRussianGenderNames;

// The part-of-speech number (1-based, 0 none) of a source name, and the gender number.
BYTE PosNumberOf(const std::string& sourceName);
BYTE GenderNumberOf(const std::string& sourceName);

DataSetDescription DescribeGermanRussian(const std::vector<DictdArticle>& articles, ConversionReport& report);
// Reads the index and the text and parses every article in text order.
std::vector<DictdArticle> ReadDictdArticles(const std::string& indexPath, const std::string& dictPath);
