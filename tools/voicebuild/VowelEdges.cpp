#include "tools/voicebuild/VowelEdges.h"

#include "speech/SynthTables.h"

#include <cmath>
#include <cstddef>

namespace voicebuild {

bool MergedFormants(const FormantPair& frame, const FormantPair& typical, double ratio)
{
    return frame.f2 <= 0 || (typical.f2 > 0 && frame.f2 > ratio * typical.f2);
}

double EdgeCost(const std::vector<FormantPair>& frames, const FormantPair& typical, const EdgeScoring& scoring)
{
    if (frames.empty())
        return 0;
    double merged = 0, off = 0;
    for (const FormantPair& f : frames) {
        merged += MergedFormants(f, typical, scoring.mergeRatio) ? 1 : 0;
        off += LogRatio(f.f1, typical.f1) + LogRatio(f.f2, typical.f2);
    }
    return scoring.mergeCost * merged + scoring.formantWeight * off / static_cast<double>(frames.size());
}

std::vector<float> PulseThrough(const Reflection& k)
{
    std::vector<float> y(2200);
    std::array<double, kOrder> state{};
    for (size_t n = 0; n < y.size(); ++n) {
        // The lattice runs as the synthesiser's does, excited by its first pulse shape
        // sampled at the output rate.
        const size_t phase = n % 100;
        double b = phase < kWaveformLength / 16 ? ExcitationWaveforms[0][16 * phase] / 32768.0 : 0.0;
        b -= k[9] * state[9];
        for (size_t i = 9; i >= 1; --i) {
            b -= state[i - 1] * k[i - 1];
            state[i] = state[i - 1] + k[i - 1] * b;
        }
        state[0] = b;
        y[n] = static_cast<float>(b);
    }
    return y;
}

FormantPair PlayedFormants(const Reflection& k, int rate)
{
    return Formants(PulseThrough(k), 2000, rate);
}

} // namespace voicebuild
