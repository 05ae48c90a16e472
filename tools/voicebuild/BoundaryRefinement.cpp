#include "tools/voicebuild/BoundaryRefinement.h"

#include "speech/VoicePack.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace voicebuild {

namespace {

using Complex = std::complex<double>;

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<Complex>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * M_PI / static_cast<double>(len);
        const Complex step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double Mel(double hz)
{
    return 2595 * std::log10(1 + hz / 700);
}

double Hz(double mel)
{
    return 700 * (std::pow(10, mel / 2595) - 1);
}

// The mean over the frames centred in [from, to) (seconds) of `value(i)`; false when no
// frame is.
template <typename Value>
bool MeanOver(const BandTrack& track, double from, double to, Value value)
{
    const double perFrame = static_cast<double>(track.hop) / track.rate;
    const long frames = static_cast<long>(track.low.size());
    const long first = std::max(0L, static_cast<long>(std::ceil(from / perFrame - 1e-9)));
    const long last = std::min(frames, static_cast<long>(std::ceil(to / perFrame - 1e-9)));
    if (last <= first)
        return false;
    for (long i = first; i < last; ++i)
        value(static_cast<size_t>(i), 1.0 / static_cast<double>(last - first));
    return true;
}

} // namespace

BandTrack TrackBands(const std::vector<float>& x, int rate)
{
    BandTrack t;
    t.rate = rate;
    t.hop = std::max(1, rate / 500);
    const int width = std::max(8, static_cast<int>(std::lround(0.012 * rate)));
    t.halfWidth = 0.5 * width / rate;
    size_t size = 1;
    while (size < static_cast<size_t>(width))
        size <<= 1;
    std::vector<double> window(static_cast<size_t>(width));
    for (int n = 0; n < width; ++n)
        window[static_cast<size_t>(n)] = 0.5 - 0.5 * std::cos(2 * M_PI * (n + 0.5) / width);
    // The bins of each band, mel-spaced.
    const double binHz = static_cast<double>(rate) / static_cast<double>(size);
    const double top = 0.46 * rate, lowMel = Mel(100), topMel = Mel(top);
    std::array<std::pair<size_t, size_t>, kBoundaryBands> bandBins{};
    for (int b = 0; b < kBoundaryBands; ++b) {
        const double lo = Hz(lowMel + (topMel - lowMel) * b / kBoundaryBands);
        const double hi = Hz(lowMel + (topMel - lowMel) * (b + 1) / kBoundaryBands);
        const auto first = static_cast<size_t>(std::ceil(lo / binHz));
        const auto last = std::max(first + 1, static_cast<size_t>(std::ceil(hi / binHz)));
        bandBins[static_cast<size_t>(b)] = {first, last};
    }
    const auto lowFirst = static_cast<size_t>(std::ceil(100 / binHz)), lowLast = static_cast<size_t>(std::ceil(900 / binHz));
    const long frames = static_cast<long>(x.size()) / t.hop + 1;
    std::vector<Complex> spectrum(size);
    // Levels relative to 16-bit full scale, with a floor far below any recorded noise.
    auto db = [size](double power) { return 10 * std::log10(power / (static_cast<double>(size) * 32768.0 * 32768.0) + 1e-12); };
    for (long i = 0; i < frames; ++i) {
        const long start = i * t.hop - width / 2;
        std::fill(spectrum.begin(), spectrum.end(), Complex(0));
        for (int n = 0; n < width; ++n) {
            const long at = start + n;
            if (at >= 0 && at < static_cast<long>(x.size()))
                spectrum[static_cast<size_t>(n)] = x[static_cast<size_t>(at)] * window[static_cast<size_t>(n)];
        }
        Fft(spectrum);
        std::array<double, kBoundaryBands> levels{};
        for (int b = 0; b < kBoundaryBands; ++b) {
            double power = 0;
            const auto [first, last] = bandBins[static_cast<size_t>(b)];
            for (size_t k = first; k < last && k <= size / 2; ++k)
                power += std::norm(spectrum[k]);
            levels[static_cast<size_t>(b)] = db(power);
        }
        double low = 0;
        for (size_t k = lowFirst; k < lowLast && k <= size / 2; ++k)
            low += std::norm(spectrum[k]);
        t.bands.push_back(levels);
        t.low.push_back(db(low));
    }
    return t;
}

double SpectralChange(const BandTrack& track, double t, double halfWindow)
{
    std::array<double, kBoundaryBands> before{}, after{};
    auto add = [&track](std::array<double, kBoundaryBands>& sum) {
        return [&track, &sum](size_t i, double weight) {
            for (size_t b = 0; b < sum.size(); ++b)
                sum[b] += weight * track.bands[i][b];
        };
    };
    const double g = track.halfWidth;
    if (!MeanOver(track, t - g - halfWindow, t - g, add(before)) || !MeanOver(track, t + g, t + g + halfWindow, add(after)))
        return 0;
    double sum = 0;
    for (size_t b = 0; b < before.size(); ++b)
        sum += (after[b] - before[b]) * (after[b] - before[b]);
    return std::sqrt(sum / kBoundaryBands);
}

double LowBandStep(const BandTrack& track, double t, double halfWindow)
{
    double before = 0, after = 0;
    auto add = [&track](double& sum) { return [&track, &sum](size_t i, double weight) { sum += weight * track.low[i]; }; };
    const double g = track.halfWidth;
    if (!MeanOver(track, t - g - halfWindow, t - g, add(before)) || !MeanOver(track, t + g, t + g + halfWindow, add(after)))
        return 0;
    return after - before;
}

double StrongestChange(const BandTrack& track, double labelled, double from, double to, int direction,
                       const BoundarySearch& search)
{
    const double step = static_cast<double>(track.hop) / track.rate;
    const int steps = static_cast<int>(std::floor(search.reach / step + 1e-9));
    // The change at each candidate labelled + k step, -1 where it steps the wrong way or
    // lies outside [from, to].
    std::vector<double> change(static_cast<size_t>(2 * steps + 1), -1);
    auto at = [&](int k) { return labelled + k * step; };
    int best = 0;
    for (int k = -steps; k <= steps; ++k) {
        const double t = at(k);
        if (t < from || t > to || direction * LowBandStep(track, t, search.halfWindow) <= 0)
            continue;
        double& c = change[static_cast<size_t>(k + steps)];
        c = SpectralChange(track, t, search.halfWindow);
        // Of equal changes the one nearest the label.
        const double strongest = change[static_cast<size_t>(best + steps)];
        if (c > strongest || (c == strongest && std::abs(k) < std::abs(best)))
            best = k;
    }
    const double strongest = change[static_cast<size_t>(best + steps)];
    if (strongest < 0)
        return labelled;
    // A change hardly stronger than the label's: the label stays, or, where its own change
    // steps the right way, moves on towards the vowel as from the strongest.
    if (strongest < SpectralChange(track, labelled, search.halfWindow) + search.strongerBy) {
        if (change[static_cast<size_t>(steps)] < 0)
            return labelled;
        best = 0;
    }
    // The vowel is the louder side: frames of the consonant that hold the vowel's last or
    // first sound have nearly its level in dB, so the change stays nearly as strong from
    // the vowel's end some way into the consonant. Its end is the edge of that stretch on
    // the vowel's side.
    const int towardsVowel = direction < 0 ? -1 : 1;
    while (std::abs(best + towardsVowel) <= steps &&
           change[static_cast<size_t>(best + towardsVowel + steps)] >= search.plateau * strongest)
        best += towardsVowel;
    return at(best);
}

BoundaryDirection VowelBoundaryDirection(const SoundTables& tables, const std::string_view* names, bool german)
{
    return [&tables, names, german](int before, int after) {
        auto has = [&tables](int code, BYTE f) { return (tables.features[static_cast<size_t>(code)] & f) != 0; };
        if (names[before] == "j" || names[after] == "j")
            return 0;
        const bool vowelBefore = has(before, feature::kVowel), vowelAfter = has(after, feature::kVowel);
        if (vowelBefore == vowelAfter)
            return 0;
        if (vowelBefore)
            return -1;
        const bool released = has(before, feature::kStop) || (!german && has(before, feature::kAffricate));
        return released ? 0 : 1;
    };
}

int RefineBoundaries(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                     const BoundaryDirection& direction, const BoundarySearch& search)
{
    if (search.reach <= 0)
        return 0;
    std::vector<Phone>& phones = utterance.phones;
    const BandTrack track = TrackBands(x, rate);
    int moved = 0;
    for (size_t j = 0; j + 1 < phones.size(); ++j) {
        Phone &before = phones[j], &after = phones[j + 1];
        if (before.codes.empty() || after.codes.empty())
            continue;
        const int way = direction(before.codes[0], after.codes[0]);
        if (way == 0)
            continue;
        const double labelled = before.end;
        // The phone before starts where its own (possibly moved) left boundary is, the
        // phone after ends at its label: both keep the shortest length.
        const double from = before.start + search.shortestPhone, to = after.end - search.shortestPhone;
        if (from > to)
            continue;
        const double t = StrongestChange(track, labelled, from, to, way, search);
        if (t == labelled)
            continue;
        before.end = t;
        after.start = t;
        ++moved;
    }
    for (Phone& p : phones)
        if (p.release > 0 && (p.release <= p.start || p.release >= p.end))
            p.release = 0;
    return moved;
}

} // namespace voicebuild
