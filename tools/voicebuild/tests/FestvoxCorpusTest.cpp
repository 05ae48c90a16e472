// The Russian recordings' phone labels as the build's codes: the reduced vowels come out
// after the consonants the build's transcription puts them after.

#include "tools/voicebuild/Corpus.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

int Code(std::string_view name)
{
    for (int c = 1; c <= 52; ++c)
        if (RussianPhonemeNames()[c] == name)
            return c;
    return -1;
}

// The build reduces a vowel after a hard consonant to "=" (or "^"), and i, e and a after
// a palatalised one to "I" (also after sh, zh and c, which have no soft twin): a voice cut
// with the labels the wrong way round has no hard consonant before "=" at all and plays
// the word's reduced vowels from twins with a full vowel.
TEST(FestvoxCorpusTest, ReducedVowelsFollowTheConsonantsTheirCodesBelongTo)
{
    const voicebuild::Corpus corpus = voicebuild::LoadFestvoxRussian(
        "/usr/share/festival/voices/russian/msu_ru_nsh_clunits", "/dev/null", 10800);
    ASSERT_FALSE(corpus.utterances.empty());
    const auto& features = RussianSoundTables().features;
    const int schwa = Code("="), front = Code("I");
    const int noTwin[] = {Code("sh"), Code("zh"), Code("c")};
    struct Count {
        int hard = 0, soft = 0;
    };
    Count afterSchwa, afterFront;
    for (const voicebuild::UtteranceInfo& u : corpus.utterances)
        for (size_t j = 1; j < u.phones.size(); ++j) {
            const voicebuild::Phone &before = u.phones[j - 1], &p = u.phones[j];
            if (p.codes.empty() || before.codes.empty())
                continue;
            const int c = before.codes[0];
            const BYTE f = features[static_cast<size_t>(c)];
            if (!(f & feature::kConsonant) || c == noTwin[0] || c == noTwin[1] || c == noTwin[2])
                continue;
            Count* count = p.codes[0] == schwa ? &afterSchwa : p.codes[0] == front ? &afterFront : nullptr;
            if (count)
                ++((f & feature::kPalatal) ? count->soft : count->hard);
        }
    // Thousands of each in the recordings.
    ASSERT_GT(afterSchwa.hard + afterSchwa.soft, 1000);
    ASSERT_GT(afterFront.hard + afterFront.soft, 1000);
    EXPECT_GT(afterSchwa.hard, 19 * afterSchwa.soft) << afterSchwa.hard << " hard, " << afterSchwa.soft << " soft";
    EXPECT_GT(afterFront.soft, 19 * afterFront.hard) << afterFront.soft << " soft, " << afterFront.hard << " hard";
}

} // namespace
