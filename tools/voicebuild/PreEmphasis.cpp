#include "tools/voicebuild/PreEmphasis.h"

#include "speech/LpcSynthesiser.h"
#include "speech/SynthTables.h"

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

} // namespace voicebuild
