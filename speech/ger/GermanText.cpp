// The German build's text data, compiled at build time from speech/ger/data: character
// classes and case folding, stored phoneme strings and the abbreviation dictionary.

#include "speech/ger/GermanText.h"

#include "speech/AbbreviationDictionary.h"
#include "speech/LanguageData.h"
#include "speech/PhonemeNames.h"
#include "speech/StoredStrings.h"

const TextPack& GermanText()
{
    const CharTables& chars = GermanCharTables();
    static const std::string_view* names = GermanPhonemeNames();
    const CompiledText& compiled = GermanCompiledText();
    static const StoredStrings strings(compiled.pool, compiled.indexed, compiled.words, compiled.currency);
    static const AbbreviationDictionary abbreviations(compiled.nodes, compiled.leaves, compiled.expansions);
    static const TextPack pack{true, 4, 32, 54, chars.classes, chars.lowerCase, chars.letterIndex, names, strings, abbreviations, &GermanTranscription()};
    return pack;
}
