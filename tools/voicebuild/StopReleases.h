#pragma once
// The releases of the Russian recordings' stops. The labels give a stop one phone, its
// closure and its release together; cut at fixed shares of the phone, a stop whose closure
// is short played its burst as part of the silent closure and kept only the decaying end
// of its frication (a word-final t' then sounds like k).
//
// Threading: build time, one thread.

#include "tools/voicebuild/Corpus.h"

#include <functional>
#include <vector>

namespace voicebuild {

// For each phone whose best code `isStop` accepts: where the level, after the quietest
// stretch of the phone's first 70 % (the closure), first rises 10 dB above that stretch
// becomes Phone::release, if the phone's loudest part after the closure lies at least
// 12 dB above it (a burst), the closure lasts 5 ms and the release 10 ms at least. Other
// stops keep no release (their parts take fixed shares). `x` holds the utterance's
// samples at `rate`; the phones' bounds are not moved.
void MarkStopReleases(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                      const std::function<bool(int)>& isStop);

} // namespace voicebuild
