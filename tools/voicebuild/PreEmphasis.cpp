#include "tools/voicebuild/PreEmphasis.h"

#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

#include <array>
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
    // Levinson-Durbin: the predictor A(z) = 1 + a1 z^-1 + ... of the pulse.
    FirFilter a{1.0};
    double e = r[0];
    for (int m = 1; m <= order; ++m) {
        double acc = r[static_cast<size_t>(m)];
        for (int i = 1; i < m; ++i)
            acc += a[static_cast<size_t>(i)] * r[static_cast<size_t>(m - i)];
        const double k = -acc / e;
        FirFilter next = a;
        next.push_back(k);
        for (int i = 1; i < m; ++i)
            next[static_cast<size_t>(i)] = a[static_cast<size_t>(i)] + k * a[static_cast<size_t>(m - i)];
        a = next;
        e *= 1 - k * k;
    }
    return a;
}

FirFilter PreEmphasisFilter(int pulseOrder, double mu)
{
    const FirFilter a = PulseInverse(pulseOrder);
    if (mu == 0)
        return a;
    FirFilter out(a.size() + 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i) {
        out[i] += a[i];
        out[i + 1] -= mu * a[i];
    }
    return out;
}

Reflection DeEmphasised(const Reflection& k, double c, double limit)
{
    // The predictor polynomial of k (step-up).
    std::array<double, kOrder + 1> a{};
    a[0] = 1;
    for (size_t m = 1; m <= kOrder; ++m) {
        std::array<double, kOrder + 1> next = a;
        next[m] = k[m - 1];
        for (size_t i = 1; i < m; ++i)
            next[i] = a[i] + k[m - 1] * a[m - i];
        a = next;
    }
    // The impulse response of 1 / (A(z) (1 - c z^-1)), long enough to have died away
    // within the limit the coefficients keep.
    constexpr size_t kLength = 2048;
    std::vector<double> h(kLength);
    for (size_t n = 0; n < kLength; ++n) {
        double y = n == 0 ? 1.0 : 0.0;
        for (size_t j = 1; j <= kOrder && j <= n; ++j)
            y -= a[j] * h[n - j];
        h[n] = y;
    }
    for (size_t n = 1; n < kLength; ++n)
        h[n] += c * h[n - 1];
    std::array<double, kOrder + 1> r{};
    for (size_t lag = 0; lag <= kOrder; ++lag)
        for (size_t n = lag; n < kLength; ++n)
            r[lag] += h[n] * h[n - lag];
    return FromAutocorrelation(r, limit);
}

} // namespace voicebuild
