// The Russian build's text data, compiled at build time from speech/rus/data: character
// classes and case folding, stored phoneme strings, the (empty) abbreviation dictionary.

#include "speech/rus/RussianText.h"

#include "speech/AbbreviationDictionary.h"
#include "speech/LanguageData.h"
#include "speech/PhonemeNames.h"
#include "speech/StoredStrings.h"

const TextPack& RussianText()
{
    const CharTables& chars = RussianCharTables();
    const CompiledText& compiled = RussianCompiledText();
    static const StoredStrings strings(compiled.pool, compiled.indexed, compiled.words, compiled.currency);
    static const AbbreviationDictionary abbreviations(compiled.nodes, compiled.leaves, compiled.expansions);
    static const TextPack pack{false, 0, 39, 50, chars.classes, chars.lowerCase, chars.letterIndex, RussianPhonemeNames(), strings, abbreviations, &RussianTranscription()};
    return pack;
}
