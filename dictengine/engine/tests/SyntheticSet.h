#pragma once
// A synthetic German-Russian data set of German-like headwords built from syllables, with
// homonyms (the same text more than once) and one to three translations each, for the
// tests and benchmarks that need a large set.

#include "dictengine/language/LanguageFunctions.h"
#include "tools/dictbuild/DataSetBuilder.h"

#include <random>
#include <string>

inline void WriteSyntheticSet(const std::string& linuxPrefix, int headwords, LanguageId language1,
                              LanguageId language2)
{
    static const char* const syllables[] = {"ab", "be", "chen", "de", "ei", "fa", "ge", "hau", "in", "ka", "lo",
                                            "me", "nu", "or", "pa", "que", "ri", "sch", "ta", "ung", "ver", "wo"};
    std::mt19937 random(11);
    DataSetDescription d;
    d.posNames = {"N", "V", "A"};
    d.genderNames = {"M", "F", "N"};
    for (int i = 0; i < headwords; ++i) {
        HeadwordDescription h;
        const int n = 2 + static_cast<int>(random() % 4);
        for (int k = 0; k < n; ++k)
            h.text += syllables[random() % 22];
        h.text += std::to_string(i % 97);
        h.transcription = h.text.substr(0, 6);
        for (unsigned k = 0; k < 1 + random() % 3; ++k)
            h.translations.push_back(
                {"\xF1\xEB\xEE\xE2\xEE" + std::to_string(random() % 300000), BYTE(1 + k), BYTE(random() % 4), 0});
        d.sides[0].push_back(std::move(h));
    }
    DataSetBuildOptions options;
    options.compare[0] = LanguageCompare(language1);
    options.compare[1] = LanguageCompare(language2);
    WriteDataSet(BuildDataSet(d, options), linuxPrefix);
}
