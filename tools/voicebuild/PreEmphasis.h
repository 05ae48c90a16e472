#pragma once
// The filter a voiced frame passes before its LPC analysis. The synthesiser excites the
// analysed lattice with its glottal pulse, whose spectrum is flat up to about 500 Hz and
// falls by some 14 dB towards 3 kHz; a frame analysed as recorded is played with that tilt
// on top of its own, and a first-order pre-emphasis that takes it off lifts the band of
// the first formant as well (by 14 dB from 100 to 500 Hz at 0.9), which moves the close
// vowels' first formants up. The inverse of an all-pole fit to the pulse takes off the
// pulse's tilt and leaves that band as recorded: pulse times analysed filter gives back
// the recorded spectrum. A first-order term may follow it for a brighter voice. A high
// shelf brightens the voice as a first-order term does above the first formants' band
// while it leaves that band flat, so that their peaks stay where they were recorded.
//
// Build time only; pure functions, safe from any thread.

#include <vector>

namespace voicebuild {

// An FIR filter y[n] = sum_j taps[j] x[n - j]; taps[0] is 1 for the pulse inverse and
// the pre-emphases.
using FirFilter = std::vector<double>;

// The inverse A(z) of the all-pole fit 1 / A(z) of the given order to the synthesiser's
// default pulse, as sampled at the output rate (order 0: the identity).
FirFilter PulseInverse(int order);

// PulseInverse(pulseOrder) followed by 1 - mu z^-1.
FirFilter PreEmphasisFilter(int pulseOrder, double mu);

// A linear-phase high shelf of 2 halfLength + 1 taps at the sampling rate `rate`, designed
// for the gain 1 below cornerHz and (|1 - mu e^-iw| / |1 - mu e^-iw0|)^rise above it, w0
// the corner, so that it rises as the pre-emphasis mu does there (rise 1) or that many
// times as steeply in dB. Frequency sampling under a Hamming window smooths the corner
// over several hundred Hz (the fewer the taps, the wider); the taps are scaled to the
// gain 1 at 0 Hz, symmetric, delaying by halfLength samples.
// Throws std::invalid_argument for a corner outside (0, rate / 2), mu outside [0, 1),
// a negative rise or a half length below 1.
FirFilter HighShelf(double rate, double cornerHz, double mu, double rise, int halfLength);

// The filter a then b.
FirFilter Cascade(const FirFilter& a, const FirFilter& b);

} // namespace voicebuild
