// The closures of voiceless stops whose labels start at the release: the silence before
// the release moves from the phone before the stop into the stop.

#include "tools/voicebuild/StopClosures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using voicebuild::MarkStopClosures;
using voicebuild::Phone;
using voicebuild::UtteranceInfo;

constexpr int kRate = 10000;
enum Code { kVowel = 40, kStop = 1, kFricative = 16 };

bool IsVoicelessStop(int code)
{
    return code == kStop;
}

// A vowel (a loud tone) from 0 to `silenceFrom` ms, silence up to 140 ms, then a release
// (a quieter tone) up to 200 ms; labelled vowel 0-140 ms and `second` 140-200 ms, as the
// source labels a stop by its release.
struct Fixture {
    UtteranceInfo u;
    std::vector<float> x;
};

Fixture Make(int silenceFrom, int second)
{
    Fixture f;
    f.x.assign(kRate / 5, 0.0f);
    for (int n = 0; n < kRate / 5; ++n) {
        const double t = static_cast<double>(n) / kRate;
        if (n < silenceFrom * kRate / 1000)
            f.x[static_cast<size_t>(n)] = static_cast<float>(8000 * std::sin(2 * M_PI * 300 * t));
        else if (n >= 140 * kRate / 1000)
            f.x[static_cast<size_t>(n)] = static_cast<float>(600 * std::sin(2 * M_PI * 3100 * t));
    }
    Phone vowel, stop;
    vowel.codes = {kVowel};
    vowel.start = 0;
    vowel.end = 0.14;
    stop.codes = {second};
    stop.start = 0.14;
    stop.end = 0.2;
    f.u.phones = {vowel, stop};
    return f;
}

TEST(StopClosuresTest, TheSilenceBeforeTheReleaseBecomesTheStopsClosure)
{
    struct Case {
        int silenceFrom; // ms
        int second;
        double closureStart; // s, the stop's start after marking
        double release;      // s, 0: left unmarked
    };
    const Case cases[] = {
        {100, kStop, 0.100, 0.14},      // a 40 ms closure
        {137, kStop, 0.14, 0},          // 3 ms of silence is no closure
        {140, kStop, 0.14, 0},          // no silence at all
        {20, kStop, 0.080, 0.14},       // at most 60 ms of the silence
        {100, kFricative, 0.14, 0},     // only the stops are marked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "silence from " << c.silenceFrom << " ms, code " << c.second);
        Fixture f = Make(c.silenceFrom, c.second);
        MarkStopClosures(f.u, f.x, kRate, IsVoicelessStop);
        const Phone& vowel = f.u.phones[0];
        const Phone& stop = f.u.phones[1];
        EXPECT_NEAR(stop.start, c.closureStart, 0.0025);
        EXPECT_DOUBLE_EQ(vowel.end, stop.start);
        EXPECT_DOUBLE_EQ(stop.release, c.release);
        EXPECT_DOUBLE_EQ(stop.end, 0.2);
        EXPECT_DOUBLE_EQ(vowel.start, 0.0);
    }
}

TEST(StopClosuresTest, ThePhoneBeforeKeepsMostOfItsLength)
{
    // A vowel of 50 ms ending in 30 ms of silence: the stop takes at most 60 % of it.
    Fixture f = Make(20, kStop);
    f.u.phones[0].start = 0.09;
    MarkStopClosures(f.u, f.x, kRate, IsVoicelessStop);
    EXPECT_NEAR(f.u.phones[1].start, 0.11, 0.0025);
    EXPECT_DOUBLE_EQ(f.u.phones[1].release, 0.14);
    EXPECT_DOUBLE_EQ(f.u.phones[0].end, f.u.phones[1].start);
}

} // namespace
