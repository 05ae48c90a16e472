#pragma once
// The silence at the two ends of a spoken word, and the same silence given to every test
// word of the intelligibility measures.
//
// The recogniser decodes whole files, normalising each file's cepstra by their own mean,
// so how much silence a file holds changes what it hears: it learns the silence that ends
// its isolated training words (espeak-ng's renderings end in about a third of a second),
// and a word that ends after 40 ms is heard worse for that alone. The measures therefore
// score every condition twice: as spoken, and with the edges of the training words.
// Only digital silence (samples that round to zero) is taken off a word's ends, so a
// quiet word-final consonant is never cut; digital silence is then added until each end
// measures the training words' median.

#include "tools/voicebuild/Signal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace intelligibility {

struct WordEdges {
    double leadMs = 0;
    double trailMs = 0;
};

// Frames of 10 ms count as silent when their energy lies more than 40 dB under the
// loudest frame's. The edges are the silent frames before the first and after the last
// frame that is not; nothing when the file holds no sound at all.
inline std::optional<WordEdges> MeasureEdges(const std::vector<float>& x, int rate)
{
    const size_t hop = static_cast<size_t>(rate / 100);
    if (hop == 0 || x.size() < hop)
        return std::nullopt;
    std::vector<double> energy;
    for (size_t at = 0; at + hop <= x.size(); at += hop) {
        double e = 0;
        for (size_t i = at; i < at + hop; ++i)
            e += static_cast<double>(x[i]) * x[i];
        energy.push_back(e / static_cast<double>(hop));
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    if (loudest <= 0)
        return std::nullopt;
    const double threshold = loudest * 1e-4;
    const auto first = std::find_if(energy.begin(), energy.end(), [&](double e) { return e > threshold; });
    const auto last = std::find_if(energy.rbegin(), energy.rend(), [&](double e) { return e > threshold; });
    return WordEdges{10.0 * static_cast<double>(first - energy.begin()),
                     10.0 * static_cast<double>(last - energy.rbegin())};
}

// The median edges of the files that measure (WAV files at any rate).
inline std::optional<WordEdges> MedianEdges(const std::vector<std::filesystem::path>& files)
{
    std::vector<double> leads, trails;
    for (const std::filesystem::path& f : files) {
        const voicebuild::Wav w = voicebuild::ReadWav(f.string());
        if (const std::optional<WordEdges> e = MeasureEdges(w.samples, w.rate)) {
            leads.push_back(e->leadMs);
            trails.push_back(e->trailMs);
        }
    }
    if (leads.empty())
        return std::nullopt;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return WordEdges{median(leads), median(trails)};
}

// x with the digital silence at its ends taken off and put back as long as each end
// needs to measure `target`; an end already longer in sound quieter than the threshold
// keeps it. A file with no sound comes back as it is.
inline std::vector<float> MatchEdges(const std::vector<float>& x, int rate, const WordEdges& target)
{
    auto audible = [](float v) { return std::lround(v) != 0; };
    const auto begin = std::find_if(x.begin(), x.end(), audible);
    if (begin == x.end())
        return x;
    const auto end = std::find_if(x.rbegin(), x.rend(), audible).base();
    std::vector<float> inner(begin, end);
    const std::optional<WordEdges> now = MeasureEdges(inner, rate);
    if (!now)
        return x;
    // Both ends are set in whole frames of the measure, so that the result measures the
    // target on its own frames: the lead in frames before the word's, the trail after the
    // last frame is filled.
    const size_t hop = static_cast<size_t>(rate / 100);
    auto frames = [](double ms) { return static_cast<long>(std::lround(ms / 10.0)); };
    std::vector<float> out(hop * static_cast<size_t>(std::max(0L, frames(target.leadMs) - frames(now->leadMs))), 0.0f);
    out.insert(out.end(), inner.begin(), inner.end());
    out.resize((out.size() + hop - 1) / hop * hop, 0.0f);
    const long trail = frames(MeasureEdges(out, rate)->trailMs);
    out.resize(out.size() + hop * static_cast<size_t>(std::max(0L, frames(target.trailMs) - trail)), 0.0f);
    return out;
}

} // namespace intelligibility
