#include "tools/voicebuild/VowelAnchors.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

namespace {

// How far an entry's first two formants lie from those wanted: the sum of the absolute
// log ratios.
double FormantCost(const FormantPair& played, const FormantPair& wanted)
{
    return LogRatio(played.f1, wanted.f1) + LogRatio(played.f2, wanted.f2);
}

// The weighted mean of some frames (empty where none has weight).
std::vector<CodebookVector> MeanOf(const std::vector<CodebookVector>& frames, const std::vector<double>& weight,
                                   const std::vector<std::size_t>& members)
{
    std::array<double, kOrder> sum{};
    double total = 0;
    for (std::size_t i : members) {
        for (std::size_t d = 0; d < kOrder; ++d)
            sum[d] += weight[i] * frames[i][d];
        total += weight[i];
    }
    if (total <= 0)
        return {};
    CodebookVector mean{};
    for (std::size_t d = 0; d < kOrder; ++d)
        mean[d] = static_cast<float>(sum[d] / total);
    return {mean};
}

} // namespace

bool KeepsFormants(const FormantPair& played, const FormantPair& wanted, double share)
{
    // LogRatio is 1 (beyond any share that makes sense) where a formant is missing.
    const double most = std::log1p(share);
    return LogRatio(played.f1, wanted.f1) <= most && LogRatio(played.f2, wanted.f2) <= most;
}

VowelAnchorReport AnchorVowelEntries(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                     const std::vector<CodebookVector>& stress, const VowelFrames& vowels,
                                     const std::function<FormantPair(const CodebookVector&)>& played,
                                     const VowelAnchorSettings& settings, std::vector<CodebookVector>& centres,
                                     std::vector<int>& cell)
{
    VowelAnchorReport report;
    if (settings.share <= 0 || centres.empty())
        return report;
    const std::size_t n = frames.size(), k = centres.size();
    std::vector<double> w = weights.empty() ? std::vector<double>(n, 1.0) : weights;
    w.resize(n, 1.0);
    std::vector<CodebookVector> s = stress;
    s.resize(n, EvenStress());
    auto isVowel = [&](std::size_t i) { return i < vowels.vowel.size() && vowels.vowel[i] >= 0; };

    std::vector<FormantPair> entry(k);
    for (std::size_t c = 0; c < k; ++c)
        entry[c] = played(centres[c]);
    // The vowels' frames whose entries move their formants beyond the share, by vowel.
    std::map<int, std::vector<std::size_t>> off;
    std::vector<double> cellWeight(k, 0.0);
    std::vector<bool> holdsVowel(k, false);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::size_t>(cell[i]);
        cellWeight[c] += w[i];
        if (!isVowel(i))
            continue;
        holdsVowel[c] = true;
        if (!KeepsFormants(entry[c], vowels.wanted[i], settings.share)) {
            off[vowels.vowel[i]].push_back(i);
            ++report.offBefore;
        }
    }
    // The places the vowels' entries take: cells that hold no vowel frame, the least
    // weighted first (the first of equals).
    std::vector<std::size_t> places;
    for (std::size_t c = 0; c < k; ++c)
        if (!holdsVowel[c])
            places.push_back(c);
    std::stable_sort(places.begin(), places.end(),
                     [&](std::size_t a, std::size_t b) { return cellWeight[a] < cellWeight[b]; });
    std::size_t nextPlace = 0;
    const std::vector<int> before = cell;
    const std::vector<CodebookVector> oldCentres = centres;
    std::vector<bool> anchor(k, false);

    for (const auto& [v, list] : off) {
        // The vowel's typical frame: the mean of its frames whose own filters play formants
        // within the share of its typical ones.
        std::vector<CodebookVector> typicalFrame;
        const auto t = vowels.typical.find(v);
        if (t != vowels.typical.end()) {
            std::vector<std::size_t> near;
            for (std::size_t i = 0; i < n; ++i)
                if (isVowel(i) && vowels.vowel[i] == v && vowels.representative[i] &&
                    KeepsFormants(vowels.wanted[i], t->second, settings.share))
                    near.push_back(i);
            typicalFrame = MeanOf(frames, w, near);
        }
        // What the vowel's entries are drawn from: each frame beyond the share as its own
        // analysis has it, or the typical frame where that merged its formants.
        std::vector<CodebookVector> points, pointStress;
        std::vector<double> pointWeight;
        for (std::size_t i : list) {
            if (w[i] <= 0)
                continue;
            if (vowels.representative[i])
                points.push_back(frames[i]);
            else if (!typicalFrame.empty())
                points.push_back(typicalFrame.front());
            else
                continue;
            pointStress.push_back(s[i]);
            pointWeight.push_back(w[i]);
        }
        if (points.empty())
            continue;
        const std::size_t want = std::clamp<std::size_t>(
            (points.size() + settings.framesPerEntry - 1) / std::max<std::size_t>(settings.framesPerEntry, 1), 1,
            std::max<std::size_t>(settings.perVowel, 1));
        CodebookSettings split;
        split.start = CodebookStart::Split;
        split.iterations = 10;
        const CodebookCells drawn = QuantiseCodebook(points, pointWeight, want, split, pointStress);
        std::vector<std::size_t> own;
        for (const CodebookVector& centre : drawn.centres) {
            if (nextPlace >= places.size())
                break;
            const std::size_t c = places[nextPlace++];
            centres[c] = centre;
            entry[c] = played(centre);
            anchor[c] = true;
            own.push_back(c);
        }
        // Each frame beyond the share takes the vowel's entry that keeps its formants best,
        // where that keeps them better than the entry it has.
        for (std::size_t i : list) {
            double best = FormantCost(entry[static_cast<std::size_t>(cell[i])], vowels.wanted[i]);
            for (std::size_t c : own) {
                const double cost = FormantCost(entry[c], vowels.wanted[i]);
                if (cost < best) {
                    best = cost;
                    cell[i] = static_cast<int>(c);
                }
            }
        }
    }
    // A place no vowel frame took keeps the cell it was; the frames of the others move to
    // their nearest entry that is not a vowel's own.
    std::vector<bool> taken(k, false);
    for (std::size_t i = 0; i < n; ++i)
        if (anchor[static_cast<std::size_t>(cell[i])] && cell[i] != before[i])
            taken[static_cast<std::size_t>(cell[i])] = true;
    for (std::size_t c = 0; c < k; ++c)
        if (anchor[c] && !taken[c]) {
            anchor[c] = false;
            centres[c] = oldCentres[c];
        } else if (anchor[c]) {
            ++report.entries;
        }
    for (std::size_t i = 0; i < n; ++i) {
        const auto was = static_cast<std::size_t>(before[i]);
        if (!anchor[was] || cell[i] != before[i])
            continue;
        float nearest = 1e30f;
        for (std::size_t c = 0; c < k; ++c) {
            if (anchor[c])
                continue;
            const float d = CodebookDistance(frames[i], centres[c], s[i]);
            if (d < nearest) {
                nearest = d;
                cell[i] = static_cast<int>(c);
            }
        }
    }
    for (std::size_t c = 0; c < k; ++c)
        if (!anchor[c])
            entry[c] = played(centres[c]);
    for (std::size_t i = 0; i < n; ++i)
        if (isVowel(i) && !KeepsFormants(entry[static_cast<std::size_t>(cell[i])], vowels.wanted[i], settings.share))
            ++report.offAfter;
    return report;
}

} // namespace voicebuild
