#pragma once
// Entries of a vowel's own for its frames whose codebook entry moves their first two
// formants.
//
// The k-means places its cells where the frames are dense in the coefficients' domain;
// a close-formant vowel (u, o) whose frames lie near those of another sound can share a
// cell whose first two formants lie far from its own, or merge into one peak. After the
// cells are drawn, each vowel frame's entry is played (as the voice stores it) and
// compared with the formants the frame should keep; the frames whose entry lies beyond
// a share of them are clustered, vowel by vowel, into a few entries of their own, which
// take the places of the cells that hold the least weight and no vowel frame (their
// frames move to their next-nearest entry). A frame whose own analysis merged its first
// two formants stands in the clusters for the vowel's typical frame instead: the mean of
// the vowel's frames whose own formants lie within the share of the typical ones.
//
// The new entries are kept only where they keep the formants better than the entry a
// frame had, so the result is never further from the frames' formants than the cells it
// started from, whatever the k-means's start.

#include "tools/voicebuild/Codebook.h"
#include "tools/voicebuild/Signal.h"

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace voicebuild {

struct VowelAnchorSettings {
    // The share (0.08: 8 %) within which a frame's entry must keep each of the frame's
    // first two formants; 0: off.
    double share = 0;
    // The most entries one vowel takes.
    std::size_t perVowel = 4;
    // A vowel's entries are at most one per this many of its frames beyond the share.
    std::size_t framesPerEntry = 6;
};

// By frame, which vowel it belongs to (-1: none), the formants it should keep, and
// whether its own analysed filter plays them (false where its first two formants merged,
// so that its own vector cannot stand for them); by vowel, its typical formants.
struct VowelFrames {
    std::vector<int> vowel;
    std::vector<FormantPair> wanted;
    std::vector<bool> representative;
    std::map<int, FormantPair> typical;
};

struct VowelAnchorReport {
    std::size_t entries = 0;     // entries given to the vowels
    std::size_t offBefore = 0;   // vowel frames beyond the share before
    std::size_t offAfter = 0;    // and after
};

// Whether an entry playing `played` keeps both of `wanted`'s first formants within
// `share` (no further than a factor of 1 + share either way; a formant not found keeps
// nothing).
bool KeepsFormants(const FormantPair& played, const FormantPair& wanted, double share);

// Gives the vowels' frames beyond the share entries of their own in `centres` and moves
// them there (`cell`, by frame). `played` gives the formants an entry plays as the voice
// stores it; `weights` (empty: 1 each) and `stress` (empty: the even stress) are those
// the cells were drawn with.
VowelAnchorReport AnchorVowelEntries(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                     const std::vector<CodebookVector>& stress, const VowelFrames& vowels,
                                     const std::function<FormantPair(const CodebookVector&)>& played,
                                     const VowelAnchorSettings& settings, std::vector<CodebookVector>& centres,
                                     std::vector<int>& cell);

} // namespace voicebuild
