#pragma once
// Line spectral frequencies of the lattice's filters, and back.
//
// A filter 1/A(z) of order 10 given by its reflection coefficients (the convention of
// Analyse) has the two polynomials P(z) = A(z) + z^-11 A(1/z) and Q(z) = A(z) - z^-11 A(1/z),
// whose zeros lie on the unit circle and alternate, P's first, for every stable filter. Their
// angles in (0, pi), ten in rising order, are the line spectral frequencies: each formant
// lies within a close pair of them, so distances between them weigh formants by where
// they lie rather than by how the lattice's stages happen to shape them. The mean of
// rising vectors rises, so centres of frames stay stable filters.
//
// Invariants: ToLineSpectrum gives ten angles in (0, pi) in rising order for every filter
// with |k| < 1; FromLineSpectrum gives |k| < 1 for angles in rising order within (0, pi).

#include "tools/voicebuild/Signal.h"

#include <array>

namespace voicebuild {

using LineSpectrum = std::array<double, kOrder>;

// The line spectral frequencies, in radians, of the filter with reflection coefficients k.
LineSpectrum ToLineSpectrum(const Reflection& k);

// The reflection coefficients of the filter with line spectral frequencies `w` (radians,
// rising; neighbours that do not rise, or frequencies outside (0, pi), are moved just
// apart and within).
Reflection FromLineSpectrum(const LineSpectrum& w);

// Line spectral frequencies on the mel scale at `rate`, which counts a frequency's change
// about evenly below 700 Hz and relative to the frequency above: the domain in which the
// codebook can draw its cells. And back to radians.
std::array<double, kOrder> ToMel(const LineSpectrum& w, int rate);
LineSpectrum FromMel(const std::array<double, kOrder>& mel, int rate);

// How much a distance between line spectra should weigh each frequency of `w` (rising,
// within (low, high), in any units): the sum of its inverse distances to its two
// neighbours, `low` and `high` standing beyond the ends. A close pair, which holds a
// formant, weighs most: a small move of either moves the formant's peak and bandwidth
// far, while the same move of a wide pair's frequency hardly changes the spectrum.
std::array<double, kOrder> PairStress(const std::array<double, kOrder>& w, double low, double high);

// The power spectrum 1 / |A(e^jw)|^2 of the filter with reflection coefficients k at each
// of the frequencies w (radians): high at the frequencies next to a formant's peak, low
// in the valleys between.
std::array<double, kOrder> EnvelopeAt(const Reflection& k, const LineSpectrum& w);

} // namespace voicebuild
