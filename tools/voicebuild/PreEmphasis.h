#pragma once
// The filter a voiced frame passes before its LPC analysis. The synthesiser excites the
// analysed lattice with its glottal pulse, whose spectrum is flat up to about 500 Hz and
// falls by some 14 dB towards 3 kHz; a frame analysed as recorded is played with that tilt
// on top of its own, and a first-order pre-emphasis that takes it off lifts the band of
// the first formant as well (by 14 dB from 100 to 500 Hz at 0.9), which moves the close
// vowels' first formants up. The inverse of an all-pole fit to the pulse takes off the
// pulse's tilt and leaves that band as recorded: pulse times analysed filter gives back
// the recorded spectrum. A first-order term may follow it for a brighter voice.
//
// Build time only; pure functions, safe from any thread.

#include <vector>

namespace voicebuild {

// An FIR filter y[n] = sum_j taps[j] x[n - j]; taps[0] is 1.
using FirFilter = std::vector<double>;

// The inverse A(z) of the all-pole fit 1 / A(z) of the given order to the synthesiser's
// default pulse, as sampled at the output rate (order 0: the identity).
FirFilter PulseInverse(int order);

// PulseInverse(pulseOrder) followed by 1 - mu z^-1.
FirFilter PreEmphasisFilter(int pulseOrder, double mu);

} // namespace voicebuild
