#include "tools/voicebuild/VowelEntries.h"

#include <cmath>

namespace voicebuild {

VowelTarget TargetOfVowelFrame(const FormantPair& own, const FormantPair& typical, std::size_t candidates,
                               int mergedCandidates, double ratio)
{
    if (mergedCandidates > 0 && typical.f2 > 0 && own.f2 > ratio * typical.f2)
        return {typical, static_cast<std::size_t>(mergedCandidates)};
    return {own, candidates};
}

std::size_t EntryKeepingFormants(const std::vector<std::pair<float, std::size_t>>& near,
                                 const std::vector<FormantPair>& entry, const FormantPair& want)
{
    double best = 1e30;
    std::size_t chosen = near.front().second;
    for (const auto& [distance, e] : near) {
        const FormantPair& f = entry[e];
        const double cost = LogRatio(f.f1, want.f1) + LogRatio(f.f2, want.f2) + 0.02 * distance;
        if (cost < best) {
            best = cost;
            chosen = e;
        }
    }
    return chosen;
}

std::vector<std::pair<double, std::size_t>> EntriesKeepingFormants(
    const std::vector<std::pair<double, std::size_t>>& near, const std::vector<FormantPair>& entry,
    const FormantPair& want, double share, std::size_t count)
{
    std::vector<std::pair<double, std::size_t>> kept;
    const double most = std::log1p(share);
    for (const auto& candidate : near) {
        if (kept.size() >= count)
            break;
        const FormantPair& f = entry[candidate.second];
        // LogRatio is 1 (beyond any share that makes sense) where a formant is missing.
        if (LogRatio(f.f1, want.f1) <= most && LogRatio(f.f2, want.f2) <= most)
            kept.push_back(candidate);
    }
    return kept;
}

} // namespace voicebuild
