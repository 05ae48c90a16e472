// The filters voiced frames pass before their analysis: the inverse of the synthesiser's
// pulse, a first-order pre-emphasis after it, a high shelf, and the analysis through such
// a filter.

#include "tools/voicebuild/PreEmphasis.h"
#include "tools/voicebuild/Signal.h"

#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <stdexcept>
#include <vector>

namespace {

using namespace voicebuild;

constexpr int kRate = 10800;

// |sum_j taps[j] e^(-i w j)| in dB at `hz`.
double GainDb(const std::vector<double>& taps, double hz)
{
    std::complex<double> sum = 0;
    for (size_t j = 0; j < taps.size(); ++j)
        sum += taps[j] * std::polar(1.0, -2 * M_PI * hz / kRate * static_cast<double>(j));
    return 20 * std::log10(std::abs(sum));
}

// The synthesiser's default pulse, one value per output sample.
std::vector<double> Pulse()
{
    const auto& wave = ExcitationWaveforms[static_cast<size_t>(LpcSynthesiser::kDefaultWaveform - kFirstWaveform)];
    std::vector<double> pulse;
    for (int i = 0; i < kWaveformLength; i += 16)
        pulse.push_back(wave[static_cast<size_t>(i)]);
    return pulse;
}

TEST(PreEmphasisTest, ThePulseInverseTakesOffThePulsesTiltAndLeavesTheLowBand)
{
    const std::vector<double> pulse = Pulse();
    // The pulse itself: flat to 500 Hz, far down at 3 kHz.
    ASSERT_LT(GainDb(pulse, 3000) - GainDb(pulse, 100), -10);
    for (int order : {2, 3, 4}) {
        SCOPED_TRACE(order);
        const FirFilter a = PulseInverse(order);
        ASSERT_EQ(a.size(), static_cast<size_t>(order) + 1);
        EXPECT_EQ(a[0], 1.0);
        // The band of the first formants stays as recorded ...
        EXPECT_NEAR(GainDb(a, 500), GainDb(a, 100), 3.0);
        // ... and the pulse through the analysed filter keeps the recorded tilt to 3 kHz.
        const std::vector<double> through = Cascade(pulse, a);
        EXPECT_NEAR(GainDb(through, 3000) - GainDb(through, 100), 0.0, 4.0);
    }
}

TEST(PreEmphasisTest, OrdersOutsideThePulseAreRefused)
{
    EXPECT_EQ(PulseInverse(0), FirFilter{1.0});
    EXPECT_THROW(PulseInverse(-1), std::invalid_argument);
    EXPECT_THROW(PulseInverse(kWaveformLength / 16), std::invalid_argument);
}

TEST(PreEmphasisTest, TheFirstOrderTermFollowsThePulseInverse)
{
    EXPECT_EQ(PreEmphasisFilter(0, 0.7), (FirFilter{1.0, -0.7}));
    EXPECT_EQ(PreEmphasisFilter(3, 0), PulseInverse(3));
    const FirFilter both = PreEmphasisFilter(2, 0.5);
    const FirFilter a = PulseInverse(2);
    for (double hz : {100.0, 700.0, 2500.0, 5000.0})
        EXPECT_NEAR(GainDb(both, hz), GainDb(a, hz) + GainDb({1.0, -0.5}, hz), 1e-9) << hz << " Hz";
}

TEST(PreEmphasisTest, ACascadeIsTheConvolutionOfItsFilters)
{
    EXPECT_EQ(Cascade({1.0, 2.0}, {1.0, -1.0, 3.0}), (FirFilter{1.0, 1.0, 1.0, 6.0}));
    EXPECT_EQ(Cascade({2.0}, {0.5, -0.25}), (FirFilter{1.0, -0.5}));
    EXPECT_TRUE(Cascade({}, {1.0}).empty());
}

TEST(PreEmphasisTest, AHighShelfIsFlatBelowItsCornerAndRisesAsThePreEmphasisAbove)
{
    struct Case {
        double corner, mu, rise;
        int halfLength;
        double flatDb; // how far the band below half the corner may move
    };
    const Case cases[] = {
        {700, 0.9, 1.0, 3, 1.0}, {900, 0.9, 2.0, 3, 1.5}, {900, 0.9, 2.0, 5, 1.5},
        {500, 0.7, 1.5, 6, 1.5}, {1200, 0.9, 1.0, 8, 0.5},
    };
    const FirFilter emphasis{1.0, -0.9};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner << " Hz, mu " << c.mu << ", rise " << c.rise << ", "
                                        << c.halfLength);
        const FirFilter s = HighShelf(kRate, c.corner, c.mu, c.rise, c.halfLength);
        ASSERT_EQ(s.size(), 2 * static_cast<size_t>(c.halfLength) + 1);
        for (size_t j = 0; j < s.size(); ++j)
            EXPECT_DOUBLE_EQ(s[j], s[s.size() - 1 - j]) << j;
        EXPECT_NEAR(GainDb(s, 0), 0.0, 1e-9);
        // The first formants' band stays flat, where a 0.9 pre-emphasis lifts it.
        EXPECT_LT(std::abs(GainDb(s, c.corner / 2) - GainDb(s, 100)), c.flatDb);
        ASSERT_GT(GainDb(emphasis, c.corner / 2) - GainDb(emphasis, 100), 2 * c.flatDb);
        // Well above the corner it rises as the pre-emphasis does, `rise` times in dB.
        const FirFilter first{1.0, -c.mu};
        const double wanted = c.rise * (GainDb(first, 4000) - GainDb(first, 2 * c.corner));
        EXPECT_NEAR(GainDb(s, 4000) - GainDb(s, 2 * c.corner), wanted, 0.25 * wanted + 0.5);
    }
}

TEST(PreEmphasisTest, AHighShelfOutsideItsRangeIsRefused)
{
    EXPECT_THROW(HighShelf(kRate, 0, 0.9, 1, 3), std::invalid_argument);
    EXPECT_THROW(HighShelf(kRate, kRate / 2, 0.9, 1, 3), std::invalid_argument);
    EXPECT_THROW(HighShelf(kRate, 700, 1.0, 1, 3), std::invalid_argument);
    EXPECT_THROW(HighShelf(kRate, 700, -0.1, 1, 3), std::invalid_argument);
    EXPECT_THROW(HighShelf(kRate, 700, 0.9, -1, 3), std::invalid_argument);
    EXPECT_THROW(HighShelf(kRate, 700, 0.9, 1, 0), std::invalid_argument);
    EXPECT_NO_THROW(HighShelf(kRate, 700, 0.0, 0, 1));
}

// A voiced signal: a 100 Hz pulse train through two resonances.
std::vector<float> Vowel(double f1 = 400, double f2 = 1200, double r1 = 0.97)
{
    std::vector<float> x(4000);
    double y1 = 0, y2 = 0;
    const double r2 = 0.95, w1 = 2 * M_PI * f1 / kRate, w2 = 2 * M_PI * f2 / kRate;
    double z1 = 0, z2 = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        const double e = n % 108 == 0 ? 1000.0 : 0.0;
        const double a = e + 2 * r1 * std::cos(w1) * y1 - r1 * r1 * y2;
        y2 = y1;
        y1 = a;
        const double b = a + 2 * r2 * std::cos(w2) * z1 - r2 * r2 * z2;
        z2 = z1;
        z1 = b;
        x[n] = static_cast<float>(b);
    }
    return x;
}

TEST(PreEmphasisTest, AnalysisThroughAFilterIsTheAnalysisOfTheFilteredSignal)
{
    const std::vector<float> x = Vowel();
    // The first-order form is the two-tap filter, to the bit (the German voice relies on it).
    for (double mu : {0.0, 0.7, 0.9})
        EXPECT_EQ(Analyse(x, 2000, 324, mu, 20), Analyse(x, 2000, 324, FirFilter{1.0, -mu}, 20)) << mu;
    const FirFilter f = PreEmphasisFilter(4, 0.3);
    std::vector<float> filtered(x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        double sum = 0;
        for (size_t j = 0; j < f.size() && j <= n; ++j)
            sum += f[j] * x[n - j];
        filtered[n] = static_cast<float>(sum);
    }
    const Reflection direct = Analyse(x, 2000, 324, f, 20);
    const Reflection byHand = Analyse(filtered, 2000, 324, FirFilter{1.0}, 20);
    for (size_t d = 0; d < kOrder; ++d)
        EXPECT_NEAR(direct[d], byHand[d], 1e-4) << d;
    // The filter changes the analysis: the tilt it adds moves the first coefficient.
    EXPECT_GT(std::abs(direct[0] - Analyse(x, 2000, 324, FirFilter{1.0}, 20)[0]), 0.02);
}

// The analysed filter's envelope -20 log10 |A(e^iw)| in dB at `hz`.
double EnvelopeDb(const Reflection& k, double hz)
{
    std::vector<double> a{1.0};
    for (double km : k) {
        std::vector<double> next = a;
        next.push_back(km);
        for (size_t i = 1; i < a.size(); ++i)
            next[i] = a[i] + km * a[a.size() - i];
        a = next;
    }
    return -GainDb(a, hz);
}

// The frequency of the envelope's highest peak within [from, to] Hz, in 5 Hz steps.
double PeakHz(const Reflection& k, double from, double to)
{
    double best = from, level = EnvelopeDb(k, from);
    for (double hz = from; hz <= to; hz += 5)
        if (EnvelopeDb(k, hz) > level) {
            level = EnvelopeDb(k, hz);
            best = hz;
        }
    return best;
}

TEST(PreEmphasisTest, AnalysedThroughAShelfACloseVowelKeepsItsFirstFormantAndGainsTheHighBand)
{
    // A close vowel's wide first formant at 300 Hz, the second at 800 Hz.
    const std::vector<float> x = Vowel(300, 800, 0.9);
    const Reflection plain = Analyse(x, 2000, 324, FirFilter{1.0}, 20);
    const Reflection emphasised = Analyse(x, 2000, 324, FirFilter{1.0, -0.9}, 20);
    const Reflection shelved = Analyse(x, 2000, 324, HighShelf(kRate, 900, 0.9, 2, 3), 20);
    const double f1 = PeakHz(plain, 150, 550);
    std::printf("first formant: plain %.0f, emphasised %.0f, shelved %.0f Hz\n", f1, PeakHz(emphasised, 150, 550),
                PeakHz(shelved, 150, 550));
    // The pre-emphasis moves the first formant's peak up its slope; the shelf leaves it.
    EXPECT_GT(PeakHz(emphasised, 150, 550), f1 * 1.1);
    EXPECT_NEAR(PeakHz(shelved, 150, 550), f1, 0.08 * f1);
    // Both lift 3 kHz against the first formant's peak by about as much.
    auto lift = [&](const Reflection& k) {
        return EnvelopeDb(k, 3000) - EnvelopeDb(k, PeakHz(k, 150, 550)) -
               (EnvelopeDb(plain, 3000) - EnvelopeDb(plain, f1));
    };
    EXPECT_GT(lift(emphasised), 8.0);
    EXPECT_GT(lift(shelved), 0.7 * lift(emphasised));
}

} // namespace
