#include "tools/voicebuild/UnitDurations.h"

#include <algorithm>
#include <utility>

namespace voicebuild {

namespace {

// A middle part played at this per cent or less is heard for about one period whatever
// is stored: its share of the vowel goes to the vowel's two ends.
constexpr int kShortMiddlePercent = 30;
// Codes read first for fewer phones than this take the median of all phones they can
// stand for.
constexpr size_t kFewPhones = 20;

double MedianOf(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace

UnitDurations::UnitDurations(const Corpus& corpus, DurationSettings settings)
    : s_(std::move(settings)), rate_(corpus.rate)
{
    // Phones before a pause, which the speaker lengthens, are left out.
    const size_t n = static_cast<size_t>(s_.codes + 1);
    std::vector<std::vector<double>> first(n), any(n);
    for (const UtteranceInfo& u : corpus.utterances)
        for (size_t j = 0; j < u.phones.size(); ++j) {
            const Phone& p = u.phones[j];
            const bool beforePause = j + 1 >= u.phones.size() || u.phones[j + 1].codes.empty() ||
                                     u.phones[j + 1].codes[0] == s_.silence;
            if (p.codes.empty() || beforePause || p.end <= p.start)
                continue;
            first[static_cast<size_t>(p.codes[0])].push_back(p.end - p.start);
            for (int c : p.codes)
                any[static_cast<size_t>(c)].push_back(p.end - p.start);
        }
    median_.assign(n, 0.08);
    for (size_t c = 1; c < n; ++c) {
        if (first[c].size() >= kFewPhones)
            median_[c] = MedianOf(first[c]);
        else if (!any[c].empty())
            median_[c] = MedianOf(any[c]);
    }
}

int UnitDurations::Percent(int code, int part) const
{
    if (!s_.vowel[static_cast<size_t>(code)] || part != 1)
        return 100;
    const auto it = s_.middlePercent.find(s_.names[code]);
    return it == s_.middlePercent.end() ? 100 : it->second;
}

double UnitDurations::Target(int code, int part, double share) const
{
    const double phone = median_[static_cast<size_t>(code)] * rate_;
    if (!s_.vowel[static_cast<size_t>(code)] || Percent(code, 1) > kShortMiddlePercent)
        return phone * share;
    if (part == 1)
        return s_.period;
    return std::max(s_.period, (phone - s_.period) / 2);
}

double UnitDurations::DriverAdds(size_t pieces, const Playback& playback) const
{
    if (playback.silent)
        return 0;
    const double frame = playback.voiced ? s_.period : s_.noiseFrame;
    return static_cast<double>(pieces) * frame / 2 + (playback.gapBefore ? s_.gap : 0.0);
}

std::vector<double> UnitDurations::Stored(int code, int part, double share, const std::vector<double>& pieces,
                                          const Playback& playback) const
{
    double total = 0;
    for (double p : pieces)
        total += p;
    const double percent = Percent(code, part);
    const double target = Target(code, part, share);
    double played = std::clamp(total * percent / 100, s_.low * target, s_.high * target);
    // Heard as long as the instance's own segment (within the bounds): the driver's
    // additions come off what is stored.
    if (static_cast<size_t>(code) < s_.asPlayed.size() && s_.asPlayed[static_cast<size_t>(code)])
        played = std::max(0.0, played - DriverAdds(pieces.size(), playback));
    std::vector<double> out;
    for (double p : pieces) {
        const double piece = total > 0 ? played * p / total : played / static_cast<double>(pieces.size());
        out.push_back(std::max(1.0, piece * 100 / percent));
    }
    return out;
}

} // namespace voicebuild
