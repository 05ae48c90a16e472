#pragma once
// The silence at the two ends of a spoken word, and the same silence given to every test
// word of the intelligibility measures.
//
// The recogniser decodes whole files, normalising each file's cepstra by their own mean,
// so how much silence a file holds changes what it hears: it learns the silence that ends
// its isolated training words (espeak-ng's renderings end in about a third of a second),
// and a word that ends after 50 ms is heard worse for that alone. The measures therefore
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

// The silence before the first and after the last sample whose magnitude reaches within
// 40 dB of the file's peak; nothing when the file holds no sound at all.
inline std::optional<WordEdges> MeasureEdges(const std::vector<float>& x, int rate)
{
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::abs(v));
    if (peak < 0.5f || rate <= 0)
        return std::nullopt;
    auto sounding = [threshold = peak * 0.01f](float v) { return std::abs(v) > threshold; };
    const auto first = std::find_if(x.begin(), x.end(), sounding);
    const auto last = std::find_if(x.rbegin(), x.rend(), sounding);
    const double ms = 1000.0 / rate;
    return WordEdges{ms * static_cast<double>(first - x.begin()), ms * static_cast<double>(last - x.rbegin())};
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
// needs to measure `target`; an end already longer in sound under the threshold keeps
// it. A file with no sound comes back as it is.
inline std::vector<float> MatchEdges(const std::vector<float>& x, int rate, const WordEdges& target)
{
    auto audible = [](float v) { return std::lround(v) != 0; };
    const auto begin = std::find_if(x.begin(), x.end(), audible);
    if (begin == x.end())
        return x;
    const auto end = std::find_if(x.rbegin(), x.rend(), audible).base();
    const std::vector<float> inner(begin, end);
    const std::optional<WordEdges> now = MeasureEdges(inner, rate);
    if (!now)
        return x;
    auto samples = [rate](double ms) { return static_cast<size_t>(std::lround(std::max(0.0, ms) * rate / 1000.0)); };
    std::vector<float> out(samples(target.leadMs - now->leadMs), 0.0f);
    out.insert(out.end(), inner.begin(), inner.end());
    out.resize(out.size() + samples(target.trailMs - now->trailMs), 0.0f);
    return out;
}

} // namespace intelligibility
