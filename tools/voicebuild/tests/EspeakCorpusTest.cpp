// The German carrier phrases: pairs whose phones espeak-ng renames or shortens to nothing
// (its trilled r before a vowel, its own L between consonants) are still spoken with both
// phones labelled and lasting, so that each of those diphones is cut from its own pair.

#include "tools/voicebuild/Corpus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kShortest = 0.012; // the builder cuts no unit from a shorter phone
constexpr int kL = 25, kTrill = 28, kFirstVowel = 32, kLastVowel = 54;
constexpr int kFirstConsonant = 1, kLastFricative = 21; // p … z

TEST(EspeakCorpusTest, TrillsBeforeVowelsAndLWithConsonantsHaveTheirOwnInstances)
{
    const voicebuild::Corpus corpus = voicebuild::SpeakGermanCorpus("/usr/share/doc/espeak-ng-data/copyright", 10000);
    ASSERT_FALSE(corpus.utterances.empty());
    std::set<std::pair<int, int>> spoken;
    for (const voicebuild::UtteranceInfo& u : corpus.utterances)
        for (size_t i = 0; i + 1 < u.phones.size(); ++i) {
            const voicebuild::Phone &p = u.phones[i], &q = u.phones[i + 1];
            if (p.codes.empty() || q.codes.empty() || p.end - p.start < kShortest || q.end - q.start < kShortest)
                continue;
            spoken.insert({p.codes[0], q.codes[0]});
        }
    std::vector<std::pair<int, int>> wanted;
    for (int v = kFirstVowel; v <= kLastVowel; ++v)
        wanted.emplace_back(kTrill, v);
    for (int c = kFirstConsonant; c <= kLastFricative; ++c) {
        wanted.emplace_back(c, kL);
        wanted.emplace_back(kL, c);
    }
    std::string missing;
    for (const auto& pair : wanted)
        if (!spoken.count(pair))
            missing += std::to_string(pair.first) + ">" + std::to_string(pair.second) + " ";
    EXPECT_EQ(missing, "") << "pairs without their own instance";
}

} // namespace
