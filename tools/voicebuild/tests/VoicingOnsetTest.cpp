// Where a stretch of a recording turns voiced: noise repeats itself at no lag, the periods
// of a voice at their own; a stretch that is noise up to some point is found voiced from
// about there on.

#include "tools/voicebuild/VoicingOnset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using voicebuild::VoicingOnset;

constexpr int kRate = 10800;

int Ms(double ms)
{
    return static_cast<int>(std::lround(ms * kRate / 1000));
}

// `noiseMs` of white noise, then `voicedMs` of a voice at `pitchHz`: each period a
// decaying resonance at 600 Hz, as a vowel's first formant rings after each pulse.
std::vector<float> NoiseThenVoice(double noiseMs, double voicedMs, double pitchHz, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 300.0f);
    std::vector<float> x;
    for (int i = 0; i < Ms(noiseMs); ++i)
        x.push_back(noise(random));
    const int period = static_cast<int>(std::lround(kRate / pitchHz));
    for (int i = 0; i < Ms(voicedMs); ++i) {
        const double t = static_cast<double>(i % period) / kRate;
        x.push_back(static_cast<float>(3000 * std::exp(-t * 400) * std::sin(2 * std::numbers::pi * 600 * t)));
    }
    return x;
}

TEST(VoicingOnsetTest, FindsWhereTheVoiceStarts)
{
    struct Case {
        const char* what;
        double noiseMs, voicedMs, pitchHz;
        // The onset expected (ms from the start), within 1 ms; negative: none.
        double earliestMs, latestMs;
    };
    const Case cases[] = {
        {"voiced throughout", 0, 60, 120, 0, 0},
        {"a higher voice", 0, 60, 250, 0, 0},
        {"noise throughout", 60, 0, 120, -1, -1},
        // The first window that repeats reaches a period or so into the voice.
        {"a burst of 20 ms, then the voice", 20, 40, 120, 10, 21},
        {"a burst of 35 ms, then the voice", 35, 40, 120, 25, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> x = NoiseThenVoice(c.noiseMs, c.voicedMs, c.pitchHz);
        const int onset = VoicingOnset(x, 0, static_cast<int>(x.size()), kRate);
        if (c.earliestMs < 0) {
            EXPECT_EQ(onset, -1);
            continue;
        }
        EXPECT_GE(onset, Ms(c.earliestMs) - Ms(1));
        EXPECT_LE(onset, Ms(c.latestMs) + Ms(1));
    }
}

TEST(VoicingOnsetTest, LooksOnlyInsideTheStretch)
{
    // Noise, then a voice from 30 ms: a stretch that ends before the voice finds none,
    // though what follows it repeats; one that starts in the voice finds it at its start.
    const std::vector<float> x = NoiseThenVoice(30, 40, 120);
    EXPECT_EQ(VoicingOnset(x, 0, Ms(15), kRate), -1);
    EXPECT_EQ(VoicingOnset(x, Ms(40), static_cast<int>(x.size()), kRate), Ms(40));
    // Too short for a window of 10 ms.
    EXPECT_EQ(VoicingOnset(x, Ms(40), Ms(45), kRate), -1);
    // Bounds beyond the samples are held to them.
    EXPECT_EQ(VoicingOnset(x, -100, Ms(10), kRate), -1);
    EXPECT_EQ(VoicingOnset(x, Ms(60), static_cast<int>(x.size()) + 1000, kRate), -1);
}

} // namespace
