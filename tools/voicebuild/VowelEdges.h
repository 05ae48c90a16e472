#pragma once
// What the frames a vowel's units are cut from add to the cost of cutting from an
// instance. A unit takes a vowel's head or tail from the filters analysed at its records'
// edges, near the neighbouring consonants, where the ten coefficients often merge a close
// vowel's first two formants into one peak (the second found is then the third): an
// instance scored on its middle alone can still give its units such frames, which play
// another vowel.
//
// Build time only; pure functions, safe from any thread.

#include "tools/voicebuild/Signal.h"

#include <vector>

namespace voicebuild {

struct EdgeScoring {
    // Added for each frame whose first two formants are merged (0: none).
    double mergeCost = 0;
    // A frame's first two formants count as merged where its second lies beyond this many
    // times the vowel's typical second, or where it has none.
    double mergeRatio = 1.6;
    // The weight of the frames' mean distance from the typical formants (the sum of the
    // absolute log ratios of the first and of the second).
    double formantWeight = 0;
};

// Whether the frame's first two formants are merged against the vowel's typical ones.
bool MergedFormants(const FormantPair& frame, const FormantPair& typical, double ratio);

// The extra cost of cutting a vowel's head or tail from an instance whose frames at those
// records' edges play `frames` (0 for none).
double EdgeCost(const std::vector<FormantPair>& frames, const FormantPair& typical, const EdgeScoring& scoring);

// The synthesiser's default pulse through the lattice `k` at a period of 100 samples:
// 2,200 samples, long enough for Formants() at sample 2,000, where the filter has long
// settled.
std::vector<float> PulseThrough(const Reflection& k);

// The first two formants the pulse through the lattice `k` plays, at `rate`.
FormantPair PlayedFormants(const Reflection& k, int rate);

} // namespace voicebuild
