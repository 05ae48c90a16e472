#pragma once
// The headwords of the shipped German-Russian data set (converted from the dictd word
// list at build time, as the data set itself is) for the speech tests and benchmarks, and
// the spoken phonemes of the phrases a headword gives.

#include "speech/PhonemeCodes.h"
#include "speech/TextPack.h"
#include "tools/dictdconvert/GermanRussianSet.h"

#include <string>
#include <vector>

namespace text_test {

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
// Side 0: German headwords in Windows-1252; side 1: Russian ones in Windows-1251.
inline std::vector<std::string> ShippedHeadwords(int side)
{
    const std::string source = QX_GERMAN_RUSSIAN_SOURCE;
    ConversionReport report;
    const DataSetDescription d =
        DescribeGermanRussian(ReadDictdArticles(source + ".index", source + ".dict.dz"), report);
    std::vector<std::string> out;
    for (const HeadwordDescription& h : d.sides[side])
        out.push_back(h.text);
    return out;
}
#endif

// One spoken phoneme (a consonant or a vowel) with the stress mark of a vowel.
struct Spoken {
    BYTE code;
    BYTE mark;
};

// The phonemes of the words in a phrase, in order: headers, the I record, command records,
// pauses and markers are left out.
inline std::vector<Spoken> SpokenPhonemes(const TextPack& pack, const std::vector<BYTE>& phrase)
{
    std::vector<Spoken> out;
    const BYTE command = pack.Code(phoneme::kCommand), group = pack.Code(phoneme::kWordGroup),
               minor = pack.Code(phoneme::kMinorPhrase), major = pack.Code(phoneme::kMajorPhrase),
               boundary = pack.Code(phoneme::kBoundaryD), levelLast = pack.Code(phoneme::kLevelLast);
    for (size_t i = 0; i < phrase.size(); ++i) {
        const BYTE b = phrase[i];
        if (b == command) {
            i += 6;
        } else if (b == minor || b == major) {
            i += 4;
        } else if (b == group || b == boundary) {
            // Inside a word the boundary carries three slots, which are empty or marks.
            if (i + 1 < phrase.size() && (phrase[i + 1] == 0 || (phrase[i + 1] >= pack.Code(phoneme::kStress1) &&
                                                                  phrase[i + 1] <= levelLast)))
                i += 3;
        } else if (pack.IsVowel(b)) {
            out.push_back({b, i + 1 < phrase.size() ? phrase[i + 1] : BYTE{0}});
            i += 3;
        } else if (b >= 1 && b < pack.vowelFirst) {
            out.push_back({b, 0});
        }
    }
    return out;
}

} // namespace text_test
