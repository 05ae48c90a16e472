// qx-speechdata LANGUAGE DATA_DIR OUTPUT.cpp
// Compiles the readable sources of a speech build (LANGUAGE "rus" or "ger") in DATA_DIR
// (charclasses, strings, abbreviations, rules, dictionary, morphology) into the C++ source
// of its tables. Every fault is printed with its file and line, and
// then nothing is written.

#include "tools/speechdata/SpeechData.h"

#include "speech/AbbreviationDictionary.h"
#include "speech/StoredStrings.h"

#include <cstdio>
#include <fstream>

using namespace speechdata;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qx-speechdata rus|ger DATA_DIR OUTPUT.cpp\n");
        return 2;
    }
    const std::string language = argv[1], dir = argv[2], output = argv[3];
    const bool german = language == "ger";
    const Language lang = german ? Language::German() : Language::Russian();
    Faults faults;
    const CharTables chars = CompileCharTables(lang, dir + "/charclasses.txt", faults);
    const CompiledTextData text =
        CompileText(lang, chars, dir + "/strings.txt", dir + "/abbreviations.txt", faults);
    const CompiledRules rules = CompileRules(lang, dir + "/rules.txt", faults);
    CompiledMorph morph;
    if (german)
        morph = CompileMorph(lang, dir + "/morphology.txt", faults);
    const MorphTables morphView = morph.View();

    // The text pack the rules run with while the dictionary is compiled.
    const StoredStrings noStrings({}, lang.names, lang.nameCount, static_cast<BYTE>(80 + lang.shift));
    const AbbreviationDictionary noAbbreviations;
    const TextPack pack{german, lang.shift, lang.vowelFirst, lang.vowelLast, chars.classes, chars.lowerCase,
                        chars.letterIndex, lang.names, noStrings, noAbbreviations, nullptr};
    const RuleSet ruleView = rules.View();
    const CompiledDictionary dict =
        CompileDictionary(lang, pack, ruleView, german ? &morphView : nullptr, dir + "/dictionary.txt", faults);

    for (const std::string& f : faults.list)
        std::fprintf(stderr, "%s\n", f.c_str());
    if (!faults.list.empty())
        return 1;
    std::ofstream out(output, std::ios::binary);
    out << WriteSource(german ? "German" : "Russian", chars, text, rules, dict, german ? &morph : nullptr);
    if (!out)
        return 1;
    std::printf("%s: %zu rules, %d dictionary words (%zu bytes), %zu trie nodes\n", language.c_str(), rules.rules.size(),
                dict.words, dict.entries.size(), morph.nodes.size());
    return 0;
}
