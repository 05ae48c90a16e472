// Line spectral frequencies of the lattice's filters: their known values, the way back,
// where they lie beside a formant, and how a distance between them weighs each.

#include "tools/voicebuild/LineSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using voicebuild::EnvelopeAt;
using voicebuild::FromLineSpectrum;
using voicebuild::FromMel;
using voicebuild::LineSpectrum;
using voicebuild::PairStress;
using voicebuild::Reflection;
using voicebuild::ToLineSpectrum;
using voicebuild::ToMel;

constexpr double kPi = std::numbers::pi;

void ExpectRisingWithinCircle(const LineSpectrum& w)
{
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_GT(w[i], i == 0 ? 0.0 : w[i - 1]) << i;
        EXPECT_LT(w[i], kPi) << i;
    }
}

// A single resonance at `theta` radians with pole radius r: A(z) = 1 - 2 r cos(theta)/z + r^2/z^2.
Reflection Resonance(double theta, double r)
{
    Reflection k{};
    k[0] = -2 * r * std::cos(theta) / (1 + r * r);
    k[1] = r * r;
    return k;
}

TEST(LineSpectrumTest, TheFlatFilterHasItsFrequenciesEvenlySpaced)
{
    // A(z) = 1: P = 1 + z^-11 and Q = 1 - z^-11 have their zeros at every m pi / 11.
    const LineSpectrum w = ToLineSpectrum(Reflection{});
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_NEAR(w[i], static_cast<double>(i + 1) * kPi / 11, 1e-9) << i;
}

TEST(LineSpectrumTest, FiltersComeBackFromTheirFrequencies)
{
    std::mt19937 random(7);
    std::vector<Reflection> filters;
    // Analysed voiced frames: a strong first stage, smaller ones after.
    for (int n = 0; n < 200; ++n) {
        Reflection k{};
        for (size_t d = 0; d < k.size(); ++d) {
            const double bound = d == 0 ? 0.99 : 0.9 / static_cast<double>(d);
            k[d] = std::uniform_real_distribution<double>(-bound, bound)(random);
        }
        filters.push_back(k);
    }
    // Near the edge of stability, as the lattice's clamp allows.
    filters.push_back(Reflection{-0.99, 0.97, -0.9, 0.8, -0.7, 0.6, -0.5, 0.4, -0.3, 0.2});
    filters.push_back(Resonance(0.1, 0.995));
    for (const Reflection& k : filters) {
        const LineSpectrum w = ToLineSpectrum(k);
        ExpectRisingWithinCircle(w);
        const Reflection back = FromLineSpectrum(w);
        for (size_t d = 0; d < k.size(); ++d)
            ASSERT_NEAR(back[d], k[d], 1e-6) << d;
    }
}

TEST(LineSpectrumTest, AResonanceLiesBetweenACloseEnclosingPair)
{
    struct Case {
        double theta, r;
    };
    for (const Case c : {Case{0.18, 0.97}, Case{0.5, 0.98}, Case{1.3, 0.95}, Case{2.6, 0.99}}) {
        const LineSpectrum w = ToLineSpectrum(Resonance(c.theta, c.r));
        size_t below = 0;
        while (below + 1 < w.size() && w[below + 1] < c.theta)
            ++below;
        ASSERT_LT(w[below], c.theta) << c.theta;
        ASSERT_GT(w[below + 1], c.theta) << c.theta;
        // The pair around a sharp resonance is much closer than the flat filter's spacing.
        EXPECT_LT(w[below + 1] - w[below], 0.5 * kPi / 11) << c.theta;
    }
}

TEST(LineSpectrumTest, CentresOfSpectraAndUnorderedSpectraGiveStableFilters)
{
    // The mean of two rising spectra is a filter within the lattice's range.
    const LineSpectrum a = ToLineSpectrum(Resonance(0.2, 0.99)), b = ToLineSpectrum(Resonance(1.9, 0.99));
    LineSpectrum mean{};
    for (size_t i = 0; i < mean.size(); ++i)
        mean[i] = 0.5 * (a[i] + b[i]);
    // Frequencies that coincide or fall outside the circle's half are moved apart first.
    const LineSpectrum bad{0.3, 0.3, 0.2, 1.0, 1.0, 1.0, 2.0, 3.5, -1.0, 3.0};
    for (const LineSpectrum& w : {mean, bad}) {
        const Reflection k = FromLineSpectrum(w);
        for (double x : k) {
            EXPECT_TRUE(std::isfinite(x));
            EXPECT_LT(std::abs(x), 1.0);
        }
    }
}

TEST(LineSpectrumTest, MelScaleHasItsKnownPointsAndComesBack)
{
    constexpr int kRate = 10800;
    LineSpectrum w{};
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<double>(i + 1) * 0.28;
    w[0] = 700.0 * 2 * kPi / kRate; // 700 Hz: 1127 ln 2 mel
    const auto mel = ToMel(w, kRate);
    EXPECT_NEAR(mel[0], 1127 * std::log(2.0), 1e-9);
    const LineSpectrum back = FromMel(mel, kRate);
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_NEAR(back[i], w[i], 1e-12) << i;
}

TEST(LineSpectrumTest, PairStressWeighsEachFrequencyByItsInverseDistancesToItsNeighbours)
{
    struct Case {
        const char* name;
        LineSpectrum w;
        double low, high;
        LineSpectrum expected;
    };
    LineSpectrum even{}, evenStress{};
    for (size_t i = 0; i < even.size(); ++i) {
        even[i] = static_cast<double>(i + 1);
        evenStress[i] = 2.0;
    }
    // A pair 0.1 apart at 3 and 3.1 (the rest a step apart): each of the two weighs 10 more
    // than an even frequency less the half it loses on its far side.
    const LineSpectrum pair{1, 2, 3, 3.1, 4.1, 5.1, 6.1, 7.1, 8.1, 9.1};
    LineSpectrum pairStress = evenStress;
    pairStress[2] = 1 + 1 / 0.1;
    pairStress[3] = 1 / 0.1 + 1;
    // Coinciding frequencies count as a millionth of the range apart, not without bound.
    LineSpectrum same = even;
    same[5] = same[4];
    LineSpectrum sameStress = evenStress;
    sameStress[4] = 1 + 1 / (1e-6 * 11);
    sameStress[5] = 1 / (1e-6 * 11) + 0.5;
    sameStress[6] = 0.5 + 1;
    const Case cases[] = {
        {"evenly spaced", even, 0, 11, evenStress},
        {"a close pair", pair, 0, 10.1, pairStress},
        {"the ends against low and high", even, 0.5, 10.5, {1 / 0.5 + 1, 2, 2, 2, 2, 2, 2, 2, 2, 1 + 1 / 0.5}},
        {"coinciding", same, 0, 11, sameStress},
    };
    for (const Case& c : cases) {
        const auto s = PairStress(c.w, c.low, c.high);
        for (size_t i = 0; i < s.size(); ++i)
            EXPECT_NEAR(s[i], c.expected[i], 1e-9 * c.expected[i]) << c.name << " frequency " << i;
    }
}

TEST(LineSpectrumTest, TheEnvelopeIsHighestAtThePairAroundAResonance)
{
    // The flat filter's envelope is 1 everywhere.
    const LineSpectrum flat = ToLineSpectrum(Reflection{});
    for (double p : EnvelopeAt(Reflection{}, flat))
        EXPECT_NEAR(p, 1.0, 1e-9);
    struct Case {
        double theta, r;
    };
    for (const Case c : {Case{0.18, 0.97}, Case{0.5, 0.98}, Case{1.3, 0.95}, Case{2.6, 0.99}}) {
        const Reflection k = Resonance(c.theta, c.r);
        const LineSpectrum w = ToLineSpectrum(k);
        const auto power = EnvelopeAt(k, w);
        // Against the resonance's power spectrum worked out directly at each frequency.
        for (size_t i = 0; i < w.size(); ++i) {
            const double re = 1 + k[0] * (1 + k[1]) * std::cos(w[i]) + k[1] * std::cos(2 * w[i]);
            const double im = -k[0] * (1 + k[1]) * std::sin(w[i]) - k[1] * std::sin(2 * w[i]);
            EXPECT_NEAR(power[i], 1 / (re * re + im * im), 1e-9 * power[i]) << c.theta << " frequency " << i;
        }
        size_t below = 0;
        while (below + 1 < w.size() && w[below + 1] < c.theta)
            ++below;
        for (size_t i = 0; i < w.size(); ++i) {
            if (i != below && i != below + 1) {
                EXPECT_GT(std::min(power[below], power[below + 1]), power[i]) << c.theta << " frequency " << i;
            }
        }
    }
}

} // namespace
