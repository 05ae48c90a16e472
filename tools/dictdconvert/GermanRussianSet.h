#pragma once
// The German-Russian data set from the dictd word list: German headwords (side 1, code
// page 1252) with their Russian translations (side 2, code page 1251), the Russian side
// built by inverting the links, the first transcription of each German headword in the
// phonetic encoding, and the parts of speech and genders under the engine's tag names.
// Texts are taken into the sides' alphabets and code pages by the rules of
// AlphabetText.h; the report counts what was kept and why the rest was not.

#include "dictengine/language/LanguageId.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictdconvert/DictdSource.h"

#include <map>
#include <string>
#include <vector>

constexpr LanguageId GermanRussianLanguages[2] = {7, 25};

// What the conversion took and left. Every article is counted once under headwords, and
// every translation of the source once under translations.
struct ConversionReport {
    struct Headwords {
        std::size_t source = 0;              // articles of the word list
        std::size_t kept = 0;                // German headwords of the set
        std::size_t notWritable = 0;         // a character without a byte in code page 1252
        std::size_t tooLong = 0;             // above the lists' 255 bytes
        std::size_t withoutTranslation = 0;  // none of its translations was kept
        std::size_t changed = 0;             // kept with characters put into the alphabet
    } headwords;
    struct Translations {
        std::size_t source = 0;              // items of the articles' translation lines
        std::size_t kept = 0;                // on their German headword
        std::size_t repeated = 0;            // given again by a later sense of the article
        std::size_t sameWithoutAccents = 0;  // an earlier one of the article once accents are removed
        std::size_t notWritable = 0;         // a character without a byte in code page 1251
        std::size_t tooLong = 0;
        std::size_t overLimit = 0;           // beyond the 255 translations of a headword
        std::size_t headwordLost = 0;        // of an article whose headword was not kept
        std::size_t accentsRemoved = 0;      // kept without their stress marks
        std::size_t changed = 0;             // kept with characters put into the alphabet
    } translations;
    std::size_t linksOverLimit = 0;          // Russian headwords' links beyond 255
    std::size_t extraTranscriptions = 0;     // second and later transcriptions of a headword
    std::map<std::string, std::size_t> unmappedPos;
    std::map<char16_t, std::size_t> unwritable;   // the characters that kept texts out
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
// The report as the converter prints it, one line per figure.
std::string DescribeReport(const ConversionReport& report);
