#include "tools/voicebuild/FixedEntryLimit.h"

#include "tools/voicebuild/Signal.h"
#include "tools/voicebuild/VowelEdges.h"

#include "speech/DriverTables.h"
#include "speech/LpcSynthesiser.h"
#include "speech/ProsodyState.h"
#include "speech/SynthFrame.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace voicebuild {

namespace {

// The frame the driver queues for a set at an amplitude: its gain index less the filter's
// gain correction, the coefficients as the codebook holds them.
SynthFrame PulseFrame(const std::array<double, 10>& k, int target, int period, int periods)
{
    std::array<std::int8_t, 10> q{};
    for (size_t i = 0; i < 10; ++i)
        q[i] = static_cast<std::int8_t>(std::clamp(std::lround(k[i]), -127L, 127L));
    int correction = 0;
    for (std::int8_t b : q)
        correction += driver_tables::GainCorrection(static_cast<BYTE>(b));
    SynthFrame frame{};
    frame[0] = static_cast<BYTE>(0xD0 | std::clamp(periods, 1, 15));
    frame[2] = static_cast<BYTE>(std::clamp(2 * (16 + target) - ((correction + 16) >> 5), 0, 255));
    frame[3] = static_cast<BYTE>(period);
    for (size_t i = 0; i < 10; ++i)
        frame[4 + i] = static_cast<BYTE>(q[i] - ((i == 1 || i == 2) && q[i] < 0 ? 1 : 0));
    return frame;
}

} // namespace

int SteadyPeak(const std::array<double, 10>& k, int target, int periodStep)
{
    std::vector<SHORT> samples(4096);
    int peak = 0;
    for (int period = 60; period <= 134; period += std::max(1, periodStep)) {
        LpcSynthesiser synth;
        OutputDescriptor output;
        output.samples = samples.data();
        output.capacity = static_cast<DWORD>(samples.size());
        synth.Reset(output);
        const SynthFrame frame = PulseFrame(k, target, period, 15);
        // The first frame lets the filter's ringing settle into the repeating pulse.
        synth.RenderFrame(frame, output);
        const DWORD settled = output.sampleCount;
        synth.RenderFrame(frame, output);
        for (DWORD i = settled; i < output.sampleCount; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

namespace {

// The loudest sample of a glide from set a to set b at the target: a held until its ringing
// settles, then `steps` sets on the way to b one period each, then b for four periods,
// over pitch periods of 60 to 134 samples in steps of 8.
int GlidePeakOf(const std::array<double, 10>& a, const std::array<double, 10>& b, int target, int steps)
{
    std::vector<SHORT> samples(4096);
    int peak = 0;
    for (int period = 60; period <= 134; period += 8) {
        LpcSynthesiser synth;
        OutputDescriptor output;
        output.samples = samples.data();
        output.capacity = static_cast<DWORD>(samples.size());
        synth.Reset(output);
        synth.RenderFrame(PulseFrame(a, target, period, 8), output);
        const DWORD from = output.sampleCount;
        for (int step = 1; step <= steps; ++step) {
            const double t = static_cast<double>(step) / (steps + 1);
            std::array<double, 10> k{};
            for (size_t i = 0; i < 10; ++i)
                k[i] = a[i] + t * (b[i] - a[i]);
            synth.RenderFrame(PulseFrame(k, target, period, 1), output);
        }
        synth.RenderFrame(PulseFrame(b, target, period, 4), output);
        for (DWORD i = from; i < output.sampleCount; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

constexpr size_t kUnitBytes = 40;
constexpr BYTE kLastOfSegment = 0x80;
constexpr size_t kNone = std::numeric_limits<size_t>::max();

// A glide of the driver's coefficients within a fixed segment's record: from the set at
// word `from` to the one at word `to` (byte offsets of the words in the units' data), at
// the segment's highest target.
struct Glide {
    size_t from, to;
    int target;
};

// The voiced words of the fixed segments, the highest target each is played at, and the
// glides into and out of them.
struct FixedWords {
    std::map<size_t, int> target;
    std::vector<Glide> glides;
};

int WordAt(const std::vector<std::uint8_t>& data, size_t at)
{
    return data[at] | data[at + 1] << 8;
}

bool Voiced(int word)
{
    return driver_tables::VoicedByClass[static_cast<size_t>(word >> 13)] != 0;
}

// Walks every unit's records segment by segment, as its spans list them.
FixedWords FindFixedWords(const SoundTables& tables, const std::string_view* names, const BuiltVoice& voice)
{
    auto isFixed = [&](int code) {
        return std::any_of(tables.fixedTargets.begin(), tables.fixedTargets.end(),
                           [&](const TargetRow& row) { return row.name == names[code]; });
    };
    // A part's highest target over both rows; a part without targets of its own glides
    // between its neighbours' and takes the phoneme's highest.
    auto highest = [&](int code, int part) {
        int own = -1, any = 0;
        for (int row = 0; row < 2; ++row)
            for (int j = 0; j < 6; ++j) {
                const int t = voice.targets[static_cast<size_t>(code * 2 + row)][static_cast<size_t>(j)];
                if (t == kNoTarget)
                    continue;
                any = std::max(any, t);
                if (j % 3 == part)
                    own = std::max(own, t);
            }
        return own >= 0 ? own : any;
    };
    struct Record {
        bool fixed;
        int target;
        size_t start; // the word of its own start set (kNone: it glides on from the set before)
        size_t end;   // the word of its end set (kNone: a silence)
    };
    const size_t units = std::min(voice.unitIndex.size(), voice.unitSpans.size());
    std::vector<std::vector<Record>> records(units);
    for (size_t unit = 0; unit < units; ++unit) {
        const size_t offset = voice.unitIndex[unit];
        if (offset == 0)
            continue;
        size_t at = offset;
        for (const BuiltVoice::SegmentSpan& span : voice.unitSpans[unit]) {
            const bool fixed = isFixed(span.code);
            const int target = fixed ? highest(span.code, span.part) : 0;
            while (at < voice.unitData.size() && at - offset < kUnitBytes) {
                const BYTE byte0 = voice.unitData[at];
                const int kind = (byte0 >> 4) & 7;
                const size_t size = driver_tables::RecordSize[static_cast<size_t>(kind)];
                if (kind >= 6 || at + size > voice.unitData.size())
                    break;
                // The builder writes silences (kind 0), records with their own start set
                // (kind 5) and records that glide on from the set before (kind 4).
                if (kind == 5)
                    records[unit].push_back({fixed, target, at + 1, at + 3});
                else if (kind == 4)
                    records[unit].push_back({fixed, target, kNone, at + 1});
                else
                    records[unit].push_back({fixed, target, kNone, kNone});
                at += size;
                if (byte0 & kLastOfSegment)
                    break;
            }
        }
    }
    // The set each unit leaves the driver with: its last record's end set, if voiced.
    std::vector<size_t> last(units, kNone);
    for (size_t unit = 0; unit < units; ++unit)
        if (!records[unit].empty() && records[unit].back().end != kNone &&
            Voiced(WordAt(voice.unitData, records[unit].back().end)))
            last[unit] = records[unit].back().end;
    const auto factor = static_cast<size_t>(tables.unitFactor);
    FixedWords out;
    for (size_t unit = 0; unit < units; ++unit)
        for (size_t r = 0; r < records[unit].size(); ++r) {
            const Record& rec = records[unit][r];
            if (!rec.fixed || rec.end == kNone || !Voiced(WordAt(voice.unitData, rec.end)))
                continue;
            for (size_t w : {rec.start, rec.end})
                if (w != kNone) {
                    int& t = out.target[w];
                    t = std::max(t, rec.target);
                }
            // Where the record's glide starts: its own start set, the previous record's end
            // set, or at the unit's start the last set of each unit that can come before.
            std::vector<size_t> from;
            if (rec.start != kNone)
                from.push_back(rec.start);
            else if (r > 0 && records[unit][r - 1].end != kNone)
                from.push_back(records[unit][r - 1].end);
            else if (r == 0)
                for (size_t before = 1; before < factor; ++before) {
                    const size_t code = before * factor + unit / factor;
                    if (code < units && last[code] != kNone)
                        from.push_back(last[code]);
                }
            for (size_t f : from)
                out.glides.push_back({f, rec.end, rec.target});
        }
    // A glide from another segment's set (a consonant's before the vowel's head) starts
    // under the vowel's own amplitude, which rises from its start target on: only the
    // glides between the fixed segments' own sets play at their targets throughout.
    std::erase_if(out.glides, [&](const Glide& g) { return !out.target.count(g.from); });
    return out;
}

class Limiter {
public:
    Limiter(const FixedEntryLimitSettings& s, BuiltVoice& voice) : s_(s), voice_(voice)
    {
        lar_.resize(voice.codebook.size());
        for (size_t e = 0; e < voice.codebook.size(); ++e) {
            Reflection k{};
            for (size_t i = 0; i < 10; ++i)
                k[i] = voice.codebook[e][i] / 128.0;
            lar_[e] = ToLar(k);
            if (s.formantShare > 0)
                formants_.push_back(PlayedFormants(k, s.rate));
        }
    }

    FixedEntryLimitResult Run(const FixedWords& words)
    {
        words_ = &words;
        for (size_t g = 0; g < words.glides.size(); ++g) {
            into_[words.glides[g].to].push_back(g);
            outOf_[words.glides[g].from].push_back(g);
        }
        std::vector<size_t> all;
        for (const auto& [w, t] : words.target)
            all.push_back(w);
        FixedEntryLimitResult result;
        std::set<size_t> changed;
        // Each pass finds the words beyond the limit and their nearest entries within, in
        // parallel against the entries the others hold; then changes them one after
        // another, each checked again against the changes before it (a neighbour's change
        // may have brought it within, or its choice's glide beyond).
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<int> choice(all.size(), -1);
            std::vector<char> beyond(all.size(), 0);
            ForEach(all.size(), [&](size_t i) {
                const size_t w = all[i];
                const int entry = Entry(w);
                if (Worst(w, entry) <= s_.limit)
                    return;
                beyond[i] = 1;
                choice[i] = Nearest(w, entry);
            });
            int changes = 0;
            result.wordsBeyond = 0;
            for (size_t i = 0; i < all.size(); ++i) {
                const size_t w = all[i];
                if (!beyond[i] || Worst(w, Entry(w)) <= s_.limit)
                    continue;
                int instead = choice[i];
                if (instead < 0 || Worst(w, instead) >= Worst(w, Entry(w)) || Worst(w, instead) > s_.limit)
                    instead = Nearest(w, Entry(w));
                if (instead < 0 || Worst(w, instead) > s_.limit)
                    ++result.wordsBeyond;
                if (instead < 0)
                    continue;
                const int word = WordAt(voice_.unitData, w);
                const int replaced = (word & ~0x1FF) | instead;
                voice_.unitData[w] = static_cast<std::uint8_t>(replaced & 0xFF);
                voice_.unitData[w + 1] = static_cast<std::uint8_t>(replaced >> 8);
                changed.insert(w);
                ++changes;
            }
            if (changes == 0)
                break;
        }
        result.wordsChanged = static_cast<int>(changed.size());
        return result;
    }

private:
    int Entry(size_t word) const { return WordAt(voice_.unitData, word) & 0x1FF; }

    std::array<double, 10> Set(int entry) const
    {
        std::array<double, 10> k{};
        for (size_t i = 0; i < 10; ++i)
            k[i] = voice_.codebook[static_cast<size_t>(entry)][i];
        return k;
    }

    // The entry pulsed steadily at the target.
    int EntryPeak(int entry, int target)
    {
        return Cached(std::make_tuple(entry, entry, target), [&] { return SteadyPeak(Set(entry), target); });
    }

    // The glide from one entry to another as the synthesiser plays it.
    int GlidePeak(int from, int to, int target)
    {
        if (from == to)
            return 0;
        return Cached(std::make_tuple(from, to, target),
                      [&] { return GlidePeakOf(Set(from), Set(to), target, s_.glideSteps); });
    }

    template <typename F>
    int Cached(const std::tuple<int, int, int>& key, F measure)
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            const auto it = cache_.find(key);
            if (it != cache_.end())
                return it->second;
        }
        const int peak = measure();
        const std::lock_guard<std::mutex> hold(lock_);
        cache_[key] = peak;
        return peak;
    }

    // The loudest the word plays with the entry: itself at its target, and the glides into
    // it and out of it.
    int Worst(size_t word, int entry)
    {
        // A glide to or from a neighbour that is itself beyond the limit at its target is
        // left to the neighbour's own change.
        auto within = [&](size_t other) { return EntryPeak(Entry(other), words_->target.at(other)) <= s_.limit; };
        int peak = EntryPeak(entry, words_->target.at(word));
        if (s_.glideSteps <= 0)
            return peak;
        if (const auto it = into_.find(word); it != into_.end())
            for (size_t g : it->second) {
                const Glide& glide = words_->glides[g];
                if (within(glide.from))
                    peak = std::max(peak, GlidePeak(Entry(glide.from), entry, glide.target));
            }
        if (const auto it = outOf_.find(word); it != outOf_.end())
            for (size_t g : it->second) {
                const Glide& glide = words_->glides[g];
                if (within(glide.to))
                    peak = std::max(peak, GlidePeak(entry, Entry(glide.to), glide.target));
            }
        return peak;
    }

    // Of the entries nearest to the word's, the first that keeps it within; where none
    // does, the one that plays it least loud, if that is less loud than its own entry
    // (-1: none).
    int Nearest(size_t word, int entry)
    {
        std::vector<std::pair<double, int>> near;
        const auto& own = lar_[static_cast<size_t>(entry)];
        for (size_t e = 0; e < lar_.size(); ++e) {
            if (static_cast<int>(e) == entry || !KeepsFormants(entry, static_cast<int>(e)))
                continue;
            double d = 0;
            for (size_t i = 0; i < 10; ++i)
                d += (lar_[e][i] - own[i]) * (lar_[e][i] - own[i]);
            near.emplace_back(d, static_cast<int>(e));
        }
        const size_t count = s_.candidates > 0 ? std::min(near.size(), static_cast<size_t>(s_.candidates)) : near.size();
        std::partial_sort(near.begin(), near.begin() + static_cast<long>(count), near.end());
        int best = -1, lowest = Worst(word, entry);
        for (size_t j = 0; j < count; ++j) {
            const int peak = Worst(word, near[j].second);
            if (peak <= s_.limit)
                return near[j].second;
            if (peak < lowest) {
                lowest = peak;
                best = near[j].second;
            }
        }
        return best;
    }

    // Whether the candidate's first two formants lie within the share of the entry's
    // (an entry whose formants are not found keeps none).
    bool KeepsFormants(int entry, int candidate) const
    {
        if (s_.formantShare <= 0)
            return true;
        const FormantPair& f = formants_[static_cast<size_t>(entry)];
        const FormantPair& c = formants_[static_cast<size_t>(candidate)];
        if (f.f1 <= 0 || f.f2 <= 0)
            return false;
        return std::abs(c.f1 - f.f1) <= s_.formantShare * f.f1 && std::abs(c.f2 - f.f2) <= s_.formantShare * f.f2;
    }

    template <typename F>
    void ForEach(size_t n, F f)
    {
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < std::max(1, s_.threads); ++t)
            workers.emplace_back([&] {
                for (size_t i = next++; i < n; i = next++)
                    f(i);
            });
        for (std::thread& t : workers)
            t.join();
    }

    const FixedEntryLimitSettings& s_;
    BuiltVoice& voice_;
    const FixedWords* words_ = nullptr;
    std::vector<std::array<double, 10>> lar_;
    std::vector<FormantPair> formants_;
    std::map<size_t, std::vector<size_t>> into_, outOf_;
    std::mutex lock_;
    std::map<std::tuple<int, int, int>, int> cache_;
};

} // namespace

FixedEntryLimitResult LimitFixedTargetEntries(const SoundTables& tables, const std::string_view* names,
                                              const FixedEntryLimitSettings& settings, BuiltVoice& voice)
{
    if (settings.limit <= 0)
        return {};
    const FixedWords words = FindFixedWords(tables, names, voice);
    return Limiter(settings, voice).Run(words);
}

} // namespace voicebuild
