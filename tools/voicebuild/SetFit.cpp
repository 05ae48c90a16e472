#include "tools/voicebuild/SetFit.h"

#include "tools/voicebuild/LineSpectrum.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

namespace voicebuild {

namespace {

// The record that plays time `at`: the first whose end lies beyond it, else the last.
size_t RecordAt(const std::vector<GlideRecord>& records, double at)
{
    for (size_t i = 0; i + 1 < records.size(); ++i)
        if (at < records[i].to)
            return i;
    return records.size() - 1;
}

// A frame's weight for coefficient d.
double Weight(const Reflection& k, size_t d, const SetFitSettings& settings)
{
    if (!settings.areaWeights)
        return 1;
    const double c = std::min(std::abs(k[d]), settings.bound);
    return 1 / (1 - c * c);
}

// The time of knot j: the first record's start, then every record's end.
double KnotTime(const std::vector<GlideRecord>& records, size_t j)
{
    return j == 0 ? records.front().from : records[j - 1].to;
}

// Solves the symmetric positive definite system a x = b in place (Gaussian elimination;
// the systems hold a handful of knots).
std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const size_t n = b.size();
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        if (std::abs(a[col][col]) < 1e-12)
            throw std::runtime_error("a set fit without frames or anchors");
        for (size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (size_t c = col; c < n; ++c)
                a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (size_t r = n; r-- > 0;) {
        double sum = b[r];
        for (size_t c = r + 1; c < n; ++c)
            sum -= a[r][c] * x[c];
        x[r] = sum / a[r][r];
    }
    return x;
}

} // namespace

double DriverShare(double share, double played, double period)
{
    if (played <= 0 || period <= 0)
        return 1;
    const int periods = std::max(1, static_cast<int>(std::ceil(played / period - 1e-9)));
    const int j = std::clamp(static_cast<int>(std::floor(share * played / period)), 0, periods - 1);
    double w = 0;
    double left = played;
    for (int step = 1; step <= j; ++step) {
        left -= period;
        if (period >= left)
            return 1;
        w += (1 - w) * period / (period + 0.75 * left);
    }
    return w;
}

double GlideShare(const GlideRecord& record, double at, const SetFitSettings& settings)
{
    const double span = record.to - record.from;
    const double share = span > 0 ? std::clamp((at - record.from) / span, 0.0, 1.0) : 1.0;
    return settings.driverSteps ? DriverShare(share, record.played, settings.period) : share;
}

Reflection Trajectory(const std::vector<GlideRecord>& records, const std::vector<Reflection>& knots, double at,
                      const SetFitSettings& settings)
{
    const size_t i = RecordAt(records, at);
    const double w = GlideShare(records[i], at, settings);
    Reflection k{};
    for (size_t d = 0; d < kOrder; ++d)
        k[d] = (1 - w) * knots[i][d] + w * knots[i + 1][d];
    return k;
}

namespace {

// The least-squares knots of the frames' vectors, each coordinate on its own, within
// [-limit, limit].
std::vector<Reflection> FitCoordinates(const std::vector<TimedSet>& frames, const std::vector<GlideRecord>& records,
                                       const SetFitSettings& settings, double limit)
{
    if (records.empty() || frames.empty())
        throw std::runtime_error("a set fit needs records and frames");
    const size_t n = records.size() + 1;
    // Each frame's record and share of its glide, the same for every coefficient.
    std::vector<size_t> recordOf;
    std::vector<double> shareOf;
    for (const TimedSet& f : frames) {
        recordOf.push_back(RecordAt(records, f.at));
        shareOf.push_back(GlideShare(records[recordOf.back()], f.at, settings));
    }
    // The frame nearest each knot's time, that holds the knot.
    std::vector<size_t> nearest(n, 0);
    for (size_t j = 0; j < n; ++j) {
        const double t = KnotTime(records, j);
        for (size_t f = 1; f < frames.size(); ++f)
            if (std::abs(frames[f].at - t) < std::abs(frames[nearest[j]].at - t))
                nearest[j] = f;
    }
    std::vector<Reflection> knots(n);
    for (size_t d = 0; d < kOrder; ++d) {
        std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
        std::vector<double> b(n, 0.0);
        for (size_t f = 0; f < frames.size(); ++f) {
            const double v = Weight(frames[f].k, d, settings);
            const size_t i = recordOf[f];
            const double w = shareOf[f];
            const double target = frames[f].k[d];
            // The frame's prediction (1 - w) x_i + w x_(i+1).
            a[i][i] += v * (1 - w) * (1 - w);
            a[i][i + 1] += v * (1 - w) * w;
            a[i + 1][i] += v * (1 - w) * w;
            a[i + 1][i + 1] += v * w * w;
            b[i] += v * (1 - w) * target;
            b[i + 1] += v * w * target;
        }
        for (size_t j = 0; j < n; ++j) {
            const TimedSet& f = frames[nearest[j]];
            const double v = settings.anchor * Weight(f.k, d, settings);
            a[j][j] += v;
            b[j] += v * f.k[d];
        }
        const std::vector<double> x = Solve(a, b);
        // The frames' own range of the coordinate, where the knots must not overshoot it.
        double low = -limit, high = limit;
        if (settings.withinFrames) {
            low = high = frames.front().k[d];
            for (const TimedSet& f : frames) {
                low = std::min(low, f.k[d]);
                high = std::max(high, f.k[d]);
            }
        }
        for (size_t j = 0; j < n; ++j)
            knots[j][d] = std::clamp(x[j], std::max(low, -limit), std::min(high, limit));
    }
    return knots;
}

} // namespace

std::vector<Reflection> FitKnots(const std::vector<TimedSet>& frames, const std::vector<GlideRecord>& records,
                                 const SetFitSettings& settings)
{
    if (!settings.lineSpectra)
        return FitCoordinates(frames, records, settings, settings.bound);
    // The same fit among the frames' line spectral frequencies, evenly weighted; the
    // knots back as reflection coefficients within the bound.
    std::vector<TimedSet> spectra;
    for (const TimedSet& f : frames)
        spectra.push_back({f.at, ToLineSpectrum(f.k)});
    SetFitSettings even = settings;
    even.areaWeights = false;
    std::vector<Reflection> knots = FitCoordinates(spectra, records, even, std::numbers::pi);
    for (Reflection& knot : knots) {
        knot = FromLineSpectrum(knot);
        for (double& c : knot)
            c = std::clamp(c, -settings.bound, settings.bound);
    }
    return knots;
}

double TrajectoryError(const std::vector<TimedSet>& frames, const std::vector<GlideRecord>& records,
                       const std::vector<Reflection>& knots, const SetFitSettings& settings)
{
    double sum = 0, weights = 0;
    for (const TimedSet& f : frames) {
        const Reflection k = Trajectory(records, knots, f.at, settings);
        for (size_t d = 0; d < kOrder; ++d) {
            const double v = Weight(f.k, d, settings);
            sum += v * (k[d] - f.k[d]) * (k[d] - f.k[d]);
            weights += v;
        }
    }
    return weights > 0 ? sum / weights : 0;
}

} // namespace voicebuild
