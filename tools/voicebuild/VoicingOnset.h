#pragma once
// Where a stretch of a recording starts to be voiced. The Russian labels end many a
// voiceless stop well after the vowel after it has begun: the stop's release part then
// holds the vowel's first periods, which played as noise through the vowel's filter are
// heard as an h or an s before the vowel.
//
// Threading: build time, any thread.

#include <vector>

namespace voicebuild {

// The first sample of [from, to) (in steps of 1 ms) at which a window of 10 ms repeats
// itself a voice's period later (a lag of 2.5 to 9 ms) with a normalised correlation of at
// least `least`, the window inside the stretch (its repetition may reach beyond it); -1
// where none does. `rate` is the samples' rate.
int VoicingOnset(const std::vector<float>& x, int from, int to, int rate, double least = 0.7);

} // namespace voicebuild
