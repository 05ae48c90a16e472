#include "bench/WordEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 10000;

// `zerosBefore` ms of digital silence, 200 ms of a loud tone, `quietMs` of a tone 30 dB
// under it (a weak word-final consonant, above the silence threshold), then `zerosAfter`
// ms of digital silence.
std::vector<float> Word(int zerosBefore, int quietMs, int zerosAfter)
{
    std::vector<float> x(static_cast<size_t>(zerosBefore * kRate / 1000), 0.0f);
    for (int i = 0; i < 200 * kRate / 1000; ++i)
        x.push_back(static_cast<float>(10000 * std::sin(0.3 * i)));
    for (int i = 0; i < quietMs * kRate / 1000; ++i)
        x.push_back(static_cast<float>(316 * std::sin(0.9 * i)));
    x.resize(x.size() + static_cast<size_t>(zerosAfter * kRate / 1000), 0.0f);
    return x;
}

TEST(WordEdgesTest, EdgesAreTheSilentFramesAtEachEnd)
{
    const std::optional<intelligibility::WordEdges> e = intelligibility::MeasureEdges(Word(50, 40, 120), kRate);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->leadMs, 50);
    EXPECT_EQ(e->trailMs, 120); // the quiet tone counts as sound
    EXPECT_FALSE(intelligibility::MeasureEdges(std::vector<float>(2000, 0.0f), kRate));
    EXPECT_FALSE(intelligibility::MeasureEdges(std::vector<float>(50, 1.0f), kRate));
}

TEST(WordEdgesTest, MatchingSetsBothEndsAndKeepsEverySoundingSample)
{
    const struct {
        int zerosBefore, zerosAfter;
    } cases[] = {{0, 0}, {30, 40}, {200, 600}};
    const intelligibility::WordEdges target{10, 320};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zerosBefore << " ms before, " << c.zerosAfter << " ms after");
        const std::vector<float> word = Word(c.zerosBefore, 40, c.zerosAfter);
        const std::vector<float> matched = intelligibility::MatchEdges(word, kRate, target);
        const std::optional<intelligibility::WordEdges> e = intelligibility::MeasureEdges(matched, kRate);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->leadMs, target.leadMs);
        EXPECT_EQ(e->trailMs, target.trailMs);
        // The sound between the ends is the word's own, sample for sample.
        const size_t from = static_cast<size_t>(c.zerosBefore * kRate / 1000);
        const size_t to = from + 240 * kRate / 1000;
        const std::vector<float> sound(word.begin() + static_cast<long>(from), word.begin() + static_cast<long>(to));
        const size_t at = static_cast<size_t>(target.leadMs * kRate / 1000);
        ASSERT_GE(matched.size(), at + sound.size());
        // The tone's first sample is zero: the sound starts one sample later.
        EXPECT_EQ(std::vector<float>(matched.begin() + static_cast<long>(at) - 1,
                                     matched.begin() + static_cast<long>(at + sound.size()) - 1),
                  sound);
    }
}

TEST(WordEdgesTest, AQuietEndLongerThanTheTargetIsNotCut)
{
    // 500 ms of sound under the threshold, not digital silence, at the word's end.
    std::vector<float> word = Word(0, 0, 0);
    word.resize(word.size() + 500 * kRate / 1000, 20.0f);
    const std::vector<float> matched = intelligibility::MatchEdges(word, kRate, {0, 100});
    EXPECT_GE(matched.size(), word.size() - 1);
    EXPECT_LT(matched.size(), word.size() - 1 + 100); // no more than the last frame filled
    EXPECT_EQ(intelligibility::MatchEdges(std::vector<float>(300, 0.0f), kRate, {10, 320}).size(), 300u);
}

} // namespace
