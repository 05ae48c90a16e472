#include "tools/voicebuild/StopClosures.h"

#include "tools/voicebuild/Signal.h"

#include <algorithm>

namespace voicebuild {

namespace {

// A closure is digital silence in the source; after resampling it stays far below the
// quietest noise of a release (about -40 dB of full scale).
constexpr double kSilentDb = -60;

} // namespace

void MarkStopClosures(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                      const std::function<bool(int)>& isVoicelessStop)
{
    const int block = std::max(1, rate / 500); // 2 ms
    auto& phones = utterance.phones;
    for (size_t j = 1; j < phones.size(); ++j) {
        Phone& stop = phones[j];
        Phone& before = phones[j - 1];
        if (stop.codes.empty() || !isVoicelessStop(stop.codes[0]) || stop.end <= stop.start ||
            before.end != stop.start)
            continue;
        const int release = static_cast<int>(stop.start * rate);
        const int earliest = std::max(static_cast<int>((before.end - 0.6 * (before.end - before.start)) * rate),
                                      release - rate * 60 / 1000);
        int at = release;
        while (at - block >= earliest && LevelDb(x, at - block, at) < kSilentDb)
            at -= block;
        if (release - at < rate * 5 / 1000)
            continue;
        const double closure = static_cast<double>(at) / rate;
        stop.release = stop.start;
        stop.start = closure;
        before.end = closure;
    }
}

} // namespace voicebuild
