// The filters voiced frames pass before their analysis: the inverse of the synthesiser's
// pulse, a first-order pre-emphasis after it, and the analysis through such a filter.

#include "tools/voicebuild/PreEmphasis.h"
#include "tools/voicebuild/Signal.h"

#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

#include <gtest/gtest.h>

#include <cmath>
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

std::vector<double> Convolve(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> out(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    return out;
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
        const std::vector<double> through = Convolve(pulse, a);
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

// A voiced signal: a 100 Hz pulse train through two resonances.
std::vector<float> Vowel()
{
    std::vector<float> x(4000);
    double y1 = 0, y2 = 0;
    const double r1 = 0.97, r2 = 0.95, w1 = 2 * M_PI * 400 / kRate, w2 = 2 * M_PI * 1200 / kRate;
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

} // namespace
