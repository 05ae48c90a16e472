#include "tools/voicebuild/PreEmphasis.h"

#include "tools/voicebuild/Signal.h"

#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <stdexcept>

namespace voicebuild {

FirFilter PulseInverse(int order)
{
    if (order < 0)
        throw std::invalid_argument("negative order of the pulse's fit");
    // The pulse as the synthesiser plays it: one value every 16 phase steps.
    const auto& wave = ExcitationWaveforms[static_cast<size_t>(LpcSynthesiser::kDefaultWaveform - kFirstWaveform)];
    std::vector<double> pulse;
    for (int i = 0; i < kWaveformLength; i += 16)
        pulse.push_back(wave[static_cast<size_t>(i)]);
    const auto n = static_cast<int>(pulse.size());
    if (order >= n)
        throw std::invalid_argument("order of the pulse's fit beyond the pulse's length");
    std::vector<double> r(static_cast<size_t>(order) + 1);
    for (int lag = 0; lag <= order; ++lag)
        for (int i = lag; i < n; ++i)
            r[static_cast<size_t>(lag)] += pulse[static_cast<size_t>(i)] * pulse[static_cast<size_t>(i - lag)];
    return Predictor(r);
}

FirFilter PreEmphasisFilter(int pulseOrder, double mu)
{
    const FirFilter a = PulseInverse(pulseOrder);
    if (mu == 0)
        return a;
    return Cascade(a, FirFilter{1.0, -mu});
}

FirFilter HighShelf(double rate, double cornerHz, double mu, double rise, int halfLength)
{
    if (!(cornerHz > 0 && cornerHz < rate / 2))
        throw std::invalid_argument("shelf corner outside the band");
    if (!(mu >= 0 && mu < 1) || !(rise >= 0) || halfLength < 1)
        throw std::invalid_argument("shelf outside its range");
    auto emphasis = [mu](double w) { return std::abs(1.0 - mu * std::polar(1.0, -w)); };
    const double corner = 2 * M_PI * cornerHz / rate;
    const double atCorner = emphasis(corner);
    // The wanted gain sampled at the centres of kBins bins over [0, pi]; the zero-phase
    // response's inverse transform, windowed.
    constexpr int kBins = 1024;
    FirFilter taps(2 * static_cast<size_t>(halfLength) + 1);
    for (int n = -halfLength; n <= halfLength; ++n) {
        double sum = 0;
        for (int b = 0; b < kBins; ++b) {
            const double w = M_PI * (b + 0.5) / kBins;
            const double gain = w < corner ? 1.0 : std::pow(emphasis(w) / atCorner, rise);
            sum += gain * std::cos(w * n);
        }
        const double window = 0.54 + 0.46 * std::cos(M_PI * n / (halfLength + 1));
        taps[static_cast<size_t>(n + halfLength)] = sum / kBins * window;
    }
    // The window spreads the rise's energy into the low band: gain 1 at 0 Hz.
    double dc = 0;
    for (double t : taps)
        dc += t;
    for (double& t : taps)
        t /= dc;
    return taps;
}

FirFilter Cascade(const FirFilter& a, const FirFilter& b)
{
    if (a.empty() || b.empty())
        return {};
    FirFilter out(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    return out;
}

} // namespace voicebuild
