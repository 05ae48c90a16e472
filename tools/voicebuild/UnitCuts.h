#pragma once
// Where the prosody segments of a phoneme are cut from a recorded phone. A unit joins
// the unit before it at the end of its first phoneme's head: for a phoneme of three
// parts that is where the head share ends, so the share decides whether two units meet in
// the phone's transition or in its steady middle.

#include "tools/voicebuild/Corpus.h"

#include <utility>

namespace voicebuild {

// The edges of the three parts of a three-part phoneme (vowels, fricatives, nasals,
// liquids), as shares of the phone: the head ends at `headEnd`, the first tail part at
// `tailSplit`. 0 < headEnd < tailSplit < 1.
struct ThreePartCuts {
    double headEnd = 0.25;
    double tailSplit = 0.75;
};

// How a phoneme's parts lie in its phone.
struct PartCutKind {
    int parts = 1;        // the phoneme's part count (head, or first tail + tail)
    bool stop = false;    // a stop: closure, burst, aspiration
    bool wholePhone = false; // the pause: one part over the whole phone
};

// The span (seconds) of `part` of a phoneme of `kind` within the recorded phone `p`.
// A stop whose release the labels mark keeps its closure up to the release, its burst
// takes the release's first 30 % (all of it where the stop has two parts), the aspiration
// the rest; other stops split at fixed shares.
std::pair<double, double> PartSpan(const Phone& p, int part, const PartCutKind& kind, const ThreePartCuts& cuts);

} // namespace voicebuild
