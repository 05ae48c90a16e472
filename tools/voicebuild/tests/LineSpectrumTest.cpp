// Line spectral frequencies of the lattice's filters: their known values, the way back,
// and where they lie beside a formant.

#include "tools/voicebuild/LineSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using voicebuild::FromLineSpectrum;
using voicebuild::FromMel;
using voicebuild::LineSpectrum;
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

} // namespace
