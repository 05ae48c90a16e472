// Record edge sets fitted to a segment's dense frames: the driver's share of each glide,
// the recovery of knots that made a trajectory, and knots that follow a glide into a
// steady part better than sets sampled at the records' edges.

#include "tools/voicebuild/SetFit.h"

#include "tools/voicebuild/LineSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace voicebuild;

// A set whose coefficients all lie at `value` but for a falling tail, so that the
// coefficients differ from one another.
Reflection SetAt(double value)
{
    Reflection k{};
    for (size_t d = 0; d < kOrder; ++d)
        k[d] = value * (1.0 - 0.05 * static_cast<double>(d));
    return k;
}

TEST(SetFitTest, DriverShareStepsOncePerPeriodAndEndsOnTheEndSet)
{
    struct Case {
        double share, played, period, want;
    };
    // Four periods: 0, then 1/(1 + 0.75 * 3), then 0.4 of the rest, then the end set.
    const double second = 100.0 / (100.0 + 225.0);
    const Case cases[] = {
        {0.0, 400, 100, 0.0},
        {0.2, 400, 100, 0.0},
        {0.3, 400, 100, second},
        {0.6, 400, 100, second + (1 - second) * 0.4},
        {0.9, 400, 100, 1.0},
        {1.0, 400, 100, 1.0},
        {0.9, 80, 100, 0.0},  // shorter than a period: played at the start set only
        {0.6, 150, 100, 0.0}, // two periods: the first plays the start set
        {0.7, 150, 100, 1.0}, // and the second already the end set
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DriverShare(c.share, c.played, c.period), c.want, 1e-12)
            << c.share << " of " << c.played << " at " << c.period;
}

TEST(SetFitTest, KnotsThatMadeATrajectoryAreRecovered)
{
    for (const bool driverSteps : {true, false}) {
        SetFitSettings settings;
        settings.driverSteps = driverSteps;
        settings.anchor = 0;
        const std::vector<GlideRecord> records = {{0, 300, 450}, {300, 500, 400}, {500, 800, 300}};
        const std::vector<Reflection> made = {SetAt(-0.8), SetAt(0.3), SetAt(-0.2), SetAt(0.5)};
        std::vector<TimedSet> frames;
        for (int t = 0; t <= 800; t += 25)
            frames.push_back({static_cast<double>(t), Trajectory(records, made, t, settings)});
        const std::vector<Reflection> fitted = FitKnots(frames, records, settings);
        ASSERT_EQ(fitted.size(), made.size());
        for (size_t j = 0; j < made.size(); ++j)
            for (size_t d = 0; d < kOrder; ++d)
                EXPECT_NEAR(fitted[j][d], made[j][d], 1e-9) << "knot " << j << " coefficient " << d
                                                             << (driverSteps ? " (driver)" : " (linear)");
        EXPECT_LT(TrajectoryError(frames, records, fitted, settings), 1e-18);
    }
}

TEST(SetFitTest, AmongLineSpectraTheKnotsOfALineSpectralGlideAreRecovered)
{
    SetFitSettings settings;
    settings.lineSpectra = true;
    settings.anchor = 0;
    const std::vector<GlideRecord> records = {{0, 400, 400}, {400, 700, 300}};
    // Three filters' line spectra, rising, with close pairs at different places.
    std::vector<LineSpectrum> made(3);
    for (size_t d = 0; d < kOrder; ++d) {
        const double base = 0.28 * static_cast<double>(d + 1);
        made[0][d] = base + (d % 2 ? -0.1 : 0.0);
        made[1][d] = base + (d % 2 ? 0.0 : 0.1);
        made[2][d] = base + 0.02 * static_cast<double>(d);
    }
    std::vector<TimedSet> frames;
    for (int t = 0; t <= 700; t += 20) {
        const size_t i = t < 400 ? 0 : 1;
        const double w = GlideShare(records[i], t, settings);
        LineSpectrum at{};
        for (size_t d = 0; d < kOrder; ++d)
            at[d] = (1 - w) * made[i][d] + w * made[i + 1][d];
        frames.push_back({static_cast<double>(t), FromLineSpectrum(at)});
    }
    const std::vector<Reflection> knots = FitKnots(frames, records, settings);
    ASSERT_EQ(knots.size(), made.size());
    for (size_t j = 0; j < made.size(); ++j) {
        const LineSpectrum fitted = ToLineSpectrum(knots[j]);
        for (size_t d = 0; d < kOrder; ++d)
            EXPECT_NEAR(fitted[d], made[j][d], 1e-6) << "knot " << j << " frequency " << d;
    }
}

// Frames gliding linearly from one set to another over the first 30 ms of a 60 ms
// segment and steady after it, played as two records. Sets sampled at the records'
// edges, each window's centre kept 15 ms inside, miss the glide's start and put the
// middle knot where the glide has ended; the fit follows both.
TEST(SetFitTest, FittedKnotsFollowAGlideIntoASteadyPartBetterThanSampledOnes)
{
    constexpr double kRate = 10800;
    const double length = 0.06 * kRate, glide = 0.03 * kRate, inside = 0.015 * kRate;
    auto at = [&](double t) { return SetAt(-0.9 + 1.2 * std::clamp(t / glide, 0.0, 1.0)); };
    std::vector<TimedSet> frames;
    for (double t = 0; t <= length + 1e-9; t += 0.005 * kRate)
        frames.push_back({t, at(t)});
    const std::vector<GlideRecord> records = {{0, length / 2, length / 2}, {length / 2, length, length / 2}};
    for (const bool driverSteps : {true, false}) {
        SetFitSettings settings;
        settings.driverSteps = driverSteps;
        const std::vector<Reflection> sampled = {at(inside), at(length / 2), at(length - inside)};
        const std::vector<Reflection> fitted = FitKnots(frames, records, settings);
        const double sampledError = TrajectoryError(frames, records, sampled, settings);
        const double fittedError = TrajectoryError(frames, records, fitted, settings);
        EXPECT_LT(fittedError, 0.5 * sampledError) << (driverSteps ? "driver" : "linear");
        // The fit's first knot lies nearer the glide's true start than the sampled one.
        EXPECT_LT(std::abs(fitted[0][0] - at(0)[0]), std::abs(sampled[0][0] - at(0)[0]));
    }
}

TEST(SetFitTest, FittedCoefficientsStayWithinTheBound)
{
    // A steep glide that the knots can only follow by reaching beyond the bound.
    SetFitSettings settings;
    settings.driverSteps = false;
    settings.anchor = 0;
    const std::vector<GlideRecord> records = {{0, 400, 400}};
    std::vector<TimedSet> frames;
    for (int t = 100; t <= 300; t += 20)
        frames.push_back({static_cast<double>(t), SetAt(-0.98 + 1.96 * (t - 100) / 200.0)});
    for (const Reflection& k : FitKnots(frames, records, settings))
        for (double c : k)
            EXPECT_LE(std::abs(c), settings.bound);
}

TEST(SetFitTest, KnotsWithinTheFramesDoNotOvershootThem)
{
    // Frames that glide over the middle half of a record only: a straight glide through
    // them reaches twice as far at the record's ends.
    const std::vector<GlideRecord> records = {{0, 400, 400}};
    std::vector<TimedSet> frames;
    for (int t = 100; t <= 300; t += 20)
        frames.push_back({static_cast<double>(t), SetAt(-0.4 + 0.8 * (t - 100) / 200.0)});
    for (const bool lineSpectra : {false, true}) {
        SetFitSettings settings;
        settings.driverSteps = false;
        settings.anchor = 0;
        settings.lineSpectra = lineSpectra;
        // The fit's coordinates: the coefficients, or their line spectral frequencies.
        auto coordinates = [&](const Reflection& k) { return lineSpectra ? ToLineSpectrum(k) : k; };
        Reflection low = coordinates(frames.front().k), high = low;
        for (const TimedSet& f : frames)
            for (size_t d = 0; d < kOrder; ++d) {
                low[d] = std::min(low[d], coordinates(f.k)[d]);
                high[d] = std::max(high[d], coordinates(f.k)[d]);
            }
        // How far the knots' coordinates reach beyond the frames' range.
        auto overshoot = [&](const std::vector<Reflection>& knots) {
            double most = 0;
            for (const Reflection& k : knots)
                for (size_t d = 0; d < kOrder; ++d)
                    most = std::max({most, low[d] - coordinates(k)[d], coordinates(k)[d] - high[d]});
            return most;
        };
        const char* domain = lineSpectra ? "line spectra" : "coefficients";
        EXPECT_GT(overshoot(FitKnots(frames, records, settings)), 0.05) << domain;
        settings.withinFrames = true;
        EXPECT_LT(overshoot(FitKnots(frames, records, settings)), 1e-6) << domain;
    }
}

TEST(SetFitTest, AKnotNoFrameSeesIsHeldToTheFrameNearestIt)
{
    // The second record is shorter than a period, so it plays its start set only: its
    // end set is seen by no frame and takes the frame at the segment's end.
    SetFitSettings settings;
    const std::vector<GlideRecord> records = {{0, 300, 300}, {300, 360, 60}};
    std::vector<TimedSet> frames;
    for (int t = 0; t <= 360; t += 30)
        frames.push_back({static_cast<double>(t), SetAt(t < 300 ? -0.5 : 0.4)});
    const std::vector<Reflection> knots = FitKnots(frames, records, settings);
    ASSERT_EQ(knots.size(), 3u);
    for (size_t d = 0; d < kOrder; ++d)
        EXPECT_NEAR(knots[2][d], SetAt(0.4)[d], 1e-9) << d;
}

} // namespace
