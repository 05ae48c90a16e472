// What the frames at a vowel's record edges add to the cost of cutting from an instance:
// which frames count as merged, the cost of a head or tail, and the formants a lattice
// plays.

#include "tools/voicebuild/VowelEdges.h"

#include "tools/voicebuild/Signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using voicebuild::EdgeCost;
using voicebuild::EdgeScoring;
using voicebuild::FormantPair;
using voicebuild::MergedFormants;

TEST(VowelEdgesTest, AFrameIsMergedWhereItsSecondFormantIsTheThird)
{
    // A u whose typical formants are 330 and 810 Hz.
    const FormantPair u{330, 810};
    struct Case {
        const char* name;
        FormantPair frame;
        FormantPair typical;
        double ratio;
        bool merged;
    };
    const Case cases[] = {
        {"resolved", {340, 960}, u, 1.6, false},
        {"a transition towards an alveolar", {350, 1250}, u, 1.6, false},
        {"one low peak, the third found second", {350, 2300}, u, 1.6, true},
        {"just beyond the ratio", {350, 1300}, u, 1.6, true},
        {"that transition under a higher ratio", {350, 1300}, u, 2.0, false},
        {"no second peak found", {500, 0}, u, 1.6, true},
        {"no typical second measured", {350, 2300}, {330, 0}, 1.6, false},
        {"a front vowel's high second", {290, 2190}, {290, 2190}, 1.6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergedFormants(c.frame, c.typical, c.ratio), c.merged) << c.name;
}

TEST(VowelEdgesTest, MergedFramesAndStrayFormantsAddToTheCost)
{
    const FormantPair u{330, 810};
    const std::vector<FormantPair> clean = {{330, 810}, {330, 810}};
    const std::vector<FormantPair> oneMerged = {{330, 810}, {350, 2300}};
    const std::vector<FormantPair> twoMerged = {{350, 2300}, {360, 2400}};
    // Second formants twice and half the typical one: each frame ln 2 off.
    const std::vector<FormantPair> stray = {{330, 1620}, {330, 405}};
    struct Case {
        const char* name;
        std::vector<FormantPair> frames;
        EdgeScoring scoring;
        double cost;
    };
    const Case cases[] = {
        {"no frames", {}, {3, 1.6, 1}, 0},
        {"all clean", clean, {3, 1.6, 0}, 0},
        {"one merged", oneMerged, {3, 1.6, 0}, 3},
        {"two merged", twoMerged, {3, 1.6, 0}, 6},
        {"merged but the cost off", twoMerged, {0, 1.6, 0}, 0},
        {"stray formants, their weight off", stray, {3, 2.1, 0}, 0},
        {"stray formants weighed by their mean", stray, {3, 2.1, 2}, 2 * std::log(2.0)},
        {"clean frames at the typical formants", clean, {3, 1.6, 2}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EdgeCost(c.frames, u, c.scoring), c.cost, 1e-9) << c.name;
}

// Two resonances excited by a pulse train: a vowel-like signal at 10,800 Hz.
std::vector<float> TwoFormants(double f1, double f2, int rate)
{
    std::vector<float> x(static_cast<size_t>(rate / 5));
    auto resonate = [&](std::vector<double> in, double f, double bandwidth) {
        const double r = std::exp(-std::numbers::pi * bandwidth / rate);
        const double a1 = 2 * r * std::cos(2 * std::numbers::pi * f / rate), a2 = -r * r;
        std::vector<double> out(in.size());
        for (size_t n = 0; n < in.size(); ++n)
            out[n] = in[n] + (n >= 1 ? a1 * out[n - 1] : 0) + (n >= 2 ? a2 * out[n - 2] : 0);
        return out;
    };
    std::vector<double> pulses(x.size());
    for (size_t n = 0; n < pulses.size(); n += static_cast<size_t>(rate / 110))
        pulses[n] = 1;
    const std::vector<double> y = resonate(resonate(pulses, f1, 80), f2, 100);
    for (size_t n = 0; n < x.size(); ++n)
        x[n] = static_cast<float>(0.01 * y[n]);
    return x;
}

TEST(VowelEdgesTest, TheAnalysedLatticePlaysTheRecordedFormants)
{
    constexpr int kRate = 10800;
    struct Case {
        const char* name;
        double f1, f2;
    };
    const Case cases[] = {{"an o", 450, 900}, {"an a", 650, 1300}, {"an e", 400, 1900}};
    for (const Case& c : cases) {
        const std::vector<float> x = TwoFormants(c.f1, c.f2, kRate);
        // Analysed without pre-emphasis (impulses have no tilt to take off), over 30 ms.
        const FormantPair played =
            voicebuild::PlayedFormants(voicebuild::Analyse(x, kRate / 10, kRate * 30 / 1000, 0.0, 20.0), kRate);
        EXPECT_NEAR(played.f1, c.f1, 0.1 * c.f1) << c.name;
        EXPECT_NEAR(played.f2, c.f2, 0.1 * c.f2) << c.name;
    }
}

} // namespace
