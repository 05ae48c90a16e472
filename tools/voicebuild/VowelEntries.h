#pragma once
// Which codebook entry a vowel's frame plays: of the entries nearest to it, the one whose
// first two formants lie nearest to those the frame should keep (the nearest in the
// coefficients' domain can merge close ones).

#include "tools/voicebuild/Signal.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace voicebuild {

// The first two formants a vowel's frame should keep, and how many of its nearest
// entries it chooses among.
struct VowelTarget {
    FormantPair formants;
    std::size_t candidates = 0;
};

// The frame's own formants among `candidates` entries; but where `mergedCandidates` > 0
// and its second formant lies beyond `ratio` times the vowel's typical one (its first two
// merged into one peak, so that the second found is the third), the typical formants
// among `mergedCandidates` entries.
VowelTarget TargetOfVowelFrame(const FormantPair& own, const FormantPair& typical, std::size_t candidates,
                               int mergedCandidates, double ratio);

// Of `near` (distance, entry), the entry whose formants (`entry`, by entry) lie nearest to
// `want` in the sum of the absolute log ratios of the first and the second, each unit of
// distance adding 0.02; the first of equals. `near` must not be empty.
std::size_t EntryKeepingFormants(const std::vector<std::pair<float, std::size_t>>& near,
                                 const std::vector<FormantPair>& entry, const FormantPair& want);

// Of `near` (distance, entry), in their order, the first `count` whose first two formants
// (`entry`, by entry) each lie within `share` of `want` (no farther than a factor of
// 1 + share either way); none where a formant of either was not found.
std::vector<std::pair<double, std::size_t>> EntriesKeepingFormants(
    const std::vector<std::pair<double, std::size_t>>& near, const std::vector<FormantPair>& entry,
    const FormantPair& want, double share, std::size_t count);

} // namespace voicebuild
