#include "tools/voicebuild/PreEmphasis.h"

#include "tools/voicebuild/Signal.h"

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
    return Predictor(r);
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
