#include "tools/voicebuild/StopReleases.h"

#include "tools/voicebuild/Signal.h"

#include <algorithm>

namespace voicebuild {

namespace {

// The rise above the closure that marks the release, and the least rise of the loudest
// part after the closure for the phone to have a burst at all.
constexpr double kReleaseRiseDb = 10;
constexpr double kBurstRiseDb = 12;

} // namespace

void MarkStopReleases(UtteranceInfo& utterance, const std::vector<float>& x, int rate,
                      const std::function<bool(int)>& isStop)
{
    const int block = std::max(1, rate / 500); // 2 ms
    for (Phone& p : utterance.phones) {
        if (p.codes.empty() || !isStop(p.codes[0]))
            continue;
        const int from = static_cast<int>(p.start * rate), to = static_cast<int>(p.end * rate);
        const int blocks = (to - from) / block;
        if (blocks < 8)
            continue;
        std::vector<double> level(static_cast<size_t>(blocks));
        for (int i = 0; i < blocks; ++i)
            level[static_cast<size_t>(i)] = LevelDb(x, from + i * block, from + (i + 1) * block);
        // The closure: the quietest three blocks in a row within the first 70 %.
        const int closureBlocks = std::max(3, blocks * 7 / 10);
        int quietest = 0;
        double floor = 1e9;
        for (int i = 0; i + 3 <= closureBlocks; ++i) {
            const double mean = (level[static_cast<size_t>(i)] + level[static_cast<size_t>(i + 1)] +
                                 level[static_cast<size_t>(i + 2)]) / 3;
            if (mean < floor) {
                floor = mean;
                quietest = i;
            }
        }
        const double loudest = *std::max_element(level.begin() + quietest, level.end());
        if (loudest - floor < kBurstRiseDb)
            continue;
        int at = quietest;
        while (at < blocks && level[static_cast<size_t>(at)] < floor + kReleaseRiseDb)
            ++at;
        const double release = static_cast<double>(from + at * block) / rate;
        if (release - p.start < 0.005 || p.end - release < 0.010)
            continue;
        p.release = release;
    }
}

} // namespace voicebuild
