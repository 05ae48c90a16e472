// The releases of stops whose labels hold closure and release in one phone: the stop's
// burst starts the release part, wherever in the phone the closure ends.

#include "tools/voicebuild/StopReleases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using voicebuild::MarkStopReleases;
using voicebuild::Phone;
using voicebuild::UtteranceInfo;

constexpr int kRate = 16000;
enum Code { kStop = 3, kVowel = 40 };

bool IsStop(int code)
{
    return code == kStop;
}

// A vowel (a loud tone) up to 100 ms, then a stop labelled 100-200 ms: a closure at
// `closureLevel` (amplitude) up to `releaseMs`, then a burst of `burstLevel` decaying
// over the rest of the phone, then the vowel again.
struct Fixture {
    UtteranceInfo u;
    std::vector<float> x;
};

Fixture Make(int releaseMs, double closureLevel, double burstLevel, int stopCode = kStop)
{
    Fixture f;
    f.x.assign(kRate * 3 / 10, 0.0f);
    for (int n = 0; n < static_cast<int>(f.x.size()); ++n) {
        const double t = static_cast<double>(n) / kRate;
        double v = 0;
        if (t < 0.1 || t >= 0.2)
            v = 8000 * std::sin(2 * M_PI * 200 * t);
        else if (t < releaseMs / 1000.0)
            v = closureLevel * std::sin(2 * M_PI * 150 * t);
        else
            v = burstLevel * std::exp(-(t - releaseMs / 1000.0) * 30) * std::sin(2 * M_PI * 4100 * t);
        f.x[static_cast<size_t>(n)] = static_cast<float>(v);
    }
    Phone vowel, stop, after;
    vowel.codes = {kVowel};
    vowel.end = 0.1;
    stop.codes = {stopCode};
    stop.start = 0.1;
    stop.end = 0.2;
    after.codes = {kVowel};
    after.start = 0.2;
    after.end = 0.3;
    f.u.phones = {vowel, stop, after};
    return f;
}

TEST(StopReleasesTest, TheBurstAfterTheClosureStartsTheRelease)
{
    struct Case {
        int releaseMs;
        double closure, burst;
        double release; // s; 0: none marked
    };
    const Case cases[] = {
        {130, 0, 3000, 0.130},   // a short closure: the burst lies well before the fixed share
        {170, 0, 3000, 0.170},   // a long one
        {125, 60, 3000, 0.125},  // a voice bar under the closure, 34 dB below the burst
        {125, 1500, 3000, 0},    // no burst stands out of the closure
        {196, 0, 3000, 0},       // released too late for a release part of its own
    };
    for (const Case& c : cases) {
        Fixture f = Make(c.releaseMs, c.closure, c.burst);
        MarkStopReleases(f.u, f.x, kRate, IsStop);
        EXPECT_NEAR(f.u.phones[1].release, c.release, 0.0025) << c.releaseMs << " ms, closure " << c.closure;
        // The phones keep their bounds.
        EXPECT_DOUBLE_EQ(f.u.phones[1].start, 0.1);
        EXPECT_DOUBLE_EQ(f.u.phones[1].end, 0.2);
        EXPECT_DOUBLE_EQ(f.u.phones[0].end, 0.1);
    }
}

TEST(StopReleasesTest, OtherPhonesKeepNoRelease)
{
    Fixture f = Make(130, 0, 3000, kVowel + 1);
    MarkStopReleases(f.u, f.x, kRate, IsStop);
    for (const Phone& p : f.u.phones)
        EXPECT_EQ(p.release, 0);
}

} // namespace
