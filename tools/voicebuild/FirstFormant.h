#pragma once
// Moves an analysed filter's first formant to where the recording has it. A frame analysed
// after a strong pre-emphasis (0.9) places its ten poles on the formants rather than on the
// speaker's low-frequency tilt, but the synthesiser's pulse is flat below 500 Hz where the
// pre-emphasis rises by some 14 dB: the pulse through the filter shows its first formant
// up to a third above the recorded one, the close vowels' most. The pole pair that makes
// that peak is turned down (its radius, so its bandwidth, kept) until the peak sits where
// the recording has it; the rest of the spectrum stays as analysed.
//
// Build time only; pure functions, safe from any thread.

#include "tools/voicebuild/Signal.h"

#include <complex>
#include <functional>
#include <vector>

namespace voicebuild {

// The roots of the predictor polynomial A(z) of the reflection coefficients k (the
// filter's poles), and the reflection coefficients of the polynomial with those roots.
std::vector<std::complex<double>> Poles(const Reflection& k);
Reflection FromPoles(const std::vector<std::complex<double>>& poles);

// k with the pole pair nearest the heard first formant moved so that `heardF1` (Hz)
// measures `wantF1`; `heardF1` measures the filter's first formant as played. At most
// `rounds` moves, stopping within `tolerance` (a ratio, e.g. 0.02); k as it stands where
// either measure finds no formant or no pole pair is near.
Reflection MatchFirstFormant(const Reflection& k, double wantF1, const std::function<double(const Reflection&)>& heardF1,
                             int rate, int rounds = 3, double tolerance = 0.02);

} // namespace voicebuild
