#include "bench/WordEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 10000;
constexpr double kSampleMs = 0.1;

// `zerosBefore` ms of digital silence, 200 ms of a loud tone, `quietMs` of a tone 30 dB
// under it (a weak word-final consonant, above the silence threshold), then `zerosAfter`
// ms of digital silence.
std::vector<float> Word(int zerosBefore, int quietMs, int zerosAfter)
{
    std::vector<float> x(static_cast<size_t>(zerosBefore * kRate / 1000), 0.0f);
    for (int i = 0; i < 200 * kRate / 1000; ++i)
        x.push_back(static_cast<float>(10000 * std::cos(0.3 * i)));
    for (int i = 0; i < quietMs * kRate / 1000; ++i)
        x.push_back(static_cast<float>(316 * std::cos(0.9 * i)));
    x.resize(x.size() + static_cast<size_t>(zerosAfter * kRate / 1000), 0.0f);
    return x;
}

TEST(WordEdgesTest, EdgesAreTheSilenceBeforeAndAfterTheSound)
{
    const std::optional<intelligibility::WordEdges> e = intelligibility::MeasureEdges(Word(50, 40, 120), kRate);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->leadMs, 50, kSampleMs);
    EXPECT_NEAR(e->trailMs, 120, 3 * kSampleMs); // the quiet tone counts as sound
    EXPECT_FALSE(intelligibility::MeasureEdges(std::vector<float>(2000, 0.0f), kRate));
}

TEST(WordEdgesTest, MatchingSetsBothEndsAndKeepsEverySoundingSample)
{
    const struct {
        int zerosBefore, zerosAfter;
    } cases[] = {{0, 0}, {30, 40}, {200, 600}};
    const intelligibility::WordEdges target{14, 320};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zerosBefore << " ms before, " << c.zerosAfter << " ms after");
        const std::vector<float> word = Word(c.zerosBefore, 40, c.zerosAfter);
        const std::vector<float> matched = intelligibility::MatchEdges(word, kRate, target);
        const std::optional<intelligibility::WordEdges> e = intelligibility::MeasureEdges(matched, kRate);
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->leadMs, target.leadMs, kSampleMs);
        EXPECT_NEAR(e->trailMs, target.trailMs, kSampleMs);
        // Between the ends lies the word's own sound, sample for sample.
        const auto from = word.begin() + c.zerosBefore * kRate / 1000;
        const std::vector<float> sound(from, from + 240 * kRate / 1000);
        const auto at = matched.begin() + static_cast<long>(std::lround(target.leadMs * kRate / 1000));
        ASSERT_GE(matched.end() - at, static_cast<long>(sound.size()));
        EXPECT_EQ(std::vector<float>(at, at + static_cast<long>(sound.size())), sound);
    }
}

TEST(WordEdgesTest, QuietSoundIsNeverCut)
{
    // 500 ms of sound under the threshold, not digital silence, at the word's end.
    std::vector<float> word = Word(0, 0, 0);
    word.resize(word.size() + 500 * kRate / 1000, 20.0f);
    EXPECT_EQ(intelligibility::MatchEdges(word, kRate, {0, 100}), word);
    EXPECT_EQ(intelligibility::MatchEdges(std::vector<float>(300, 0.0f), kRate, {10, 320}).size(), 300u);
}

} // namespace
