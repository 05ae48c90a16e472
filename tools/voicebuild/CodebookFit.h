#pragma once
// The codebook's entries fitted to the analysed vectors (log-area ratios) by weighted
// k-means, the vectors split into groups that each get entries of their own: a vector
// is only ever quantised to an entry of its group, and a group's entries sit where its
// vectors' weight is. Build time only; deterministic for a seed.

#include "tools/voicebuild/Signal.h"

#include <array>
#include <vector>

namespace voicebuild {

using LarVector = std::array<double, kOrder>;

// The distance the codebook weighs vectors by: the lower coefficients shape the formants
// most.
double CodebookDistance(const LarVector& x, const LarVector& y);

struct CodebookFit {
    std::vector<LarVector> entries;
    // The entry of every vector.
    std::vector<int> assign;
};

// `group[i]` names the group of vector i (0 .. entriesOfGroup.size() - 1), and a group g
// gets entriesOfGroup[g] entries (at most as many as it has vectors); `weight[i]` > 0.
// The entries of group 0 come first, then those of group 1, and so on.
CodebookFit FitCodebook(const std::vector<LarVector>& vectors, const std::vector<double>& weight,
                        const std::vector<int>& group, const std::vector<int>& entriesOfGroup, int iterations,
                        unsigned seed);

} // namespace voicebuild
