#pragma once
// The closures of the German source's voiceless stops. espeak-ng reports a voiceless
// stop's phoneme where its closure is released: the silent closure lies at the end of the
// phone before it. Cut by those positions, a stop's closure part took the first half of
// its release and the phone before it kept a stretch of silence.

#include "tools/voicebuild/Corpus.h"

#include <functional>
#include <vector>

namespace voicebuild {

// For each phone after the first whose best code `isVoicelessStop` accepts: the silence
// that ends the phone before it (at most 60 ms, and never more than 60 % of that phone)
// becomes the stop's closure: the stop starts where the silence starts, the phone before
// it ends there, and Phone::release keeps where the closure ends. A stop without such a
// silence (5 ms at least) keeps its labels. `x` holds the utterance's samples at `rate`.
void MarkStopClosures(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                      const std::function<bool(int)>& isVoicelessStop);

} // namespace voicebuild
