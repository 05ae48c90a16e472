#include "tools/voicebuild/RingPlan.h"

#include "speech/DriverTables.h"
#include "speech/ProsodyState.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>
#include <utility>

namespace voicebuild {

int RingPeak(const std::vector<RingUnit>& units)
{
    // Every segment of the phrase in order, with the unit it belongs to.
    std::vector<std::pair<size_t, size_t>> order;
    std::vector<int> unitRecords;
    for (size_t u = 0; u < units.size(); ++u) {
        int records = 0;
        for (size_t s = 0; s < units[u].size(); ++s) {
            order.emplace_back(u, s);
            records += units[u][s].records;
        }
        unitRecords.push_back(records);
    }
    size_t fetched = 0, at = 0;
    int ring = 0, peak = 0;
    auto fetch = [&] {
        ring += unitRecords[fetched++];
        peak = std::max(peak, ring);
    };
    for (size_t u = 0; u < units.size(); ++u) {
        // A unit not fetched ahead is fetched when it starts, the ring then empty.
        if (fetched <= u)
            fetch();
        for (const RingSegment& segment : units[u]) {
            // A segment without an end target glides on to the next one with a target:
            // the units up to that one come into the ring before the segment's records
            // leave it.
            if (!segment.endTarget)
                for (size_t i = at + 1; i < order.size(); ++i) {
                    while (fetched <= order[i].first)
                        fetch();
                    const RingSegment& later = units[order[i].first][order[i].second];
                    if (later.startTarget || later.endTarget)
                        break;
                }
            ring -= segment.records;
            ++at;
        }
    }
    return peak;
}

bool GlidesAsVowel(bool vowel, std::string_view name, bool german)
{
    return vowel || (german && (name == "j" || name == "r" || name == "R"));
}

std::pair<bool, bool> SegmentTargets(const RingVoice& voice, int code, int part, int prev, int next)
{
    // As the durations pass does it: the row by whether a vowel follows, and a vowel-like
    // phoneme's inner parts without targets where they lie between vowels.
    const bool nextVowel = next > 0 && voice.vowel[static_cast<size_t>(next)];
    const auto& row = voice.targets[static_cast<size_t>(code * 2 + (nextVowel ? 0 : 1))];
    int s = row[static_cast<size_t>(part)], e = row[static_cast<size_t>(part + 3)];
    if (voice.vowelLike[static_cast<size_t>(code)]) {
        const bool prevVowel = prev > 0 && voice.vowel[static_cast<size_t>(prev)];
        if (!prevVowel && part == 0) {
            s -= 5;
        } else {
            if (part == 2 && (!nextVowel || prev <= 0))
                e -= 5;
            else if (part == 0 || part == 2)
                e = kNoTarget;
            s = kNoTarget;
        }
    }
    return {s != kNoTarget, e != kNoTarget};
}

namespace {

// Walks every phoneme sequence the voice's units can play from each unit on, as far as a
// segment's glide reaches, and keeps the stretches beyond the limit.
class OverrunSearch {
public:
    OverrunSearch(const RingVoice& voice, int limit) : v_(voice), limit_(limit) {}

    std::vector<RingOverrun> Run()
    {
        const int n = v_.unitFactor;
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b)
                if (Has(a, b))
                    for (int prev : Before(a)) {
                        std::vector<int> x{prev, a, b};
                        First(x);
                    }
        std::vector<RingOverrun> out;
        for (auto& [key, overrun] : found_)
            out.push_back(std::move(overrun));
        return out;
    }

private:
    int Code(int a, int b) const { return a * v_.unitFactor + b; }
    bool Has(int a, int b) const
    {
        if (a < 1 || b < 1)
            return false;
        const auto code = static_cast<size_t>(Code(a, b));
        return code < v_.records.size() && !v_.records[code].empty();
    }
    const PartLayout& Layout(int code) const { return v_.parts[static_cast<size_t>(code)]; }

    // The phonemes before a: its segments' targets depend only on whether one is a vowel
    // (none stands before a phrase's first unit, whose a is the gap).
    std::vector<int> Before(int a) const
    {
        std::vector<int> out;
        for (int o = 1; a != v_.gap && o <= v_.unitFactor && out.size() < 2; ++o)
            if (o != v_.gap && Has(o, a)) {
                const bool isVowel = v_.vowel[static_cast<size_t>(o)];
                if (std::none_of(out.begin(), out.end(),
                                 [&](int p) { return v_.vowel[static_cast<size_t>(p)] == isVowel; }))
                    out.push_back(o);
            }
        if (out.empty())
            out.push_back(0);
        return out;
    }

    // The phonemes a unit (a, b) can be followed by: the second phonemes of every (b, c);
    // none (0) after the gap or where the voice has no such unit.
    std::vector<int> After(int b) const
    {
        std::vector<int> out;
        if (b != v_.gap)
            for (int c = 1; c <= v_.unitFactor; ++c)
                if (Has(b, c))
                    out.push_back(c);
        if (out.empty())
            out.push_back(0);
        return out;
    }

    // The segments of unit i = (x[i], x[i+1]) of x, x[i-1] before it and x[i+2] (if x
    // holds it, else none) after it.
    RingUnit Unit(const std::vector<int>& x, size_t i) const
    {
        const int a = x[i], b = x[i + 1], prev = x[i - 1], next = i + 2 < x.size() ? x[i + 2] : 0;
        const std::vector<int>& records = v_.records[static_cast<size_t>(Code(a, b))];
        RingUnit unit;
        const PartLayout& la = Layout(a);
        for (int part = la.firstTail; part < la.firstTail + la.tail; ++part) {
            const auto [s, e] = SegmentTargets(v_, a, part, prev, b);
            unit.push_back({0, s, e});
        }
        for (int part = 0; part < Layout(b).head; ++part) {
            const auto [s, e] = SegmentTargets(v_, b, part, a, next);
            unit.push_back({0, s, e});
        }
        for (size_t k = 0; k < unit.size() && k < records.size(); ++k)
            unit[k].records = records[k];
        return unit;
    }

    // Whether unit (x[i], x[i+1])'s targets depend on the phoneme after it.
    bool NeedsNext(const std::vector<int>& x, size_t i) const
    {
        return x[i + 1] != v_.gap && Layout(x[i + 1]).head > 0;
    }

    static int Records(const RingUnit& unit, size_t from)
    {
        int n = 0;
        for (size_t k = from; k < unit.size(); ++k)
            n += unit[k].records;
        return n;
    }

    static bool Stops(const RingUnit& unit, size_t from)
    {
        for (size_t k = from; k < unit.size(); ++k)
            if (unit[k].startTarget || unit[k].endTarget)
                return true;
        return false;
    }

    // Whether a segment of the unit from `m` on glides past the unit's end.
    static bool LeavesUnit(const RingUnit& unit, size_t m) { return !unit[m].endTarget && !Stops(unit, m + 1); }

    // The first unit x[1], x[2]: each of its segments whose glide leaves the unit starts
    // a chain, holding the unit's records from that segment's first on.
    void First(std::vector<int>& x)
    {
        if (!NeedsNext(x, 1)) {
            const RingUnit unit = Unit(x, 1);
            bool any = false;
            for (size_t m = 0; m < unit.size(); ++m)
                any = any || LeavesUnit(unit, m);
            if (!any)
                return;
        }
        for (int c : After(x[2])) {
            x.push_back(c);
            const RingUnit unit = Unit(x, 1);
            for (size_t m = 0; m < unit.size(); ++m)
                if (LeavesUnit(unit, m))
                    Chain(x, 2, Records(unit, m), m);
            x.pop_back();
        }
    }

    // The glide reaches unit i = (x[i], x[i+1]); x holds x[i+1]. `held`: the records in
    // the ring before the unit comes.
    void Chain(std::vector<int>& x, size_t i, int held, size_t segment)
    {
        if (i + 1 >= x.size() || x[i] == v_.gap || !Has(x[i], x[i + 1]))
            return;
        if (!NeedsNext(x, i)) {
            Reach(x, i, held, segment, Unit(x, i));
            return;
        }
        for (int c : After(x[i + 1])) {
            x.push_back(c);
            Reach(x, i, held, segment, Unit(x, i));
            x.pop_back();
        }
    }

    // Unit i has come into the ring: an overrun, the glide's end, or on to the next unit.
    void Reach(std::vector<int>& x, size_t i, int held, size_t segment, const RingUnit& unit)
    {
        const int total = held + Records(unit, 0);
        if (total > limit_) {
            Note(x, i, segment, total);
            return;
        }
        if (Stops(unit, 0) || i >= kMostUnits)
            return;
        if (x.size() > i + 2) {
            Chain(x, i + 1, total, segment);
            return;
        }
        for (int c : After(x[i + 1])) {
            x.push_back(c);
            Chain(x, i + 1, total, segment);
            x.pop_back();
        }
    }

    void Note(const std::vector<int>& x, size_t last, size_t segment, int records)
    {
        std::vector<int> key{static_cast<int>(segment)};
        for (size_t i = 1; i <= last; ++i)
            key.push_back(Code(x[i], x[i + 1]));
        auto [it, added] = found_.try_emplace(key);
        RingOverrun& o = it->second;
        if (added || records > o.records) {
            o.units.assign(key.begin() + 1, key.end());
            o.segment = static_cast<int>(segment);
            o.records = records;
            o.phonemes.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(last + 2));
        }
    }

    // The search follows a glide through at most this many units (the voices' glides end
    // in the unit after the one they start in).
    static constexpr size_t kMostUnits = 8;

    const RingVoice& v_;
    int limit_;
    std::map<std::vector<int>, RingOverrun> found_;
};

} // namespace

std::vector<RingOverrun> RingOverruns(const RingVoice& voice, int limit)
{
    return OverrunSearch(voice, limit).Run();
}

int FitRing(std::vector<std::vector<SegmentRecords>>& units, RingVoice& voice)
{
    auto records = [](const SegmentRecords& s) { return s.silent ? 1 : s.fixed ? 2 : s.count; };
    int taken = 0;
    for (;;) {
        voice.records.assign(units.size(), {});
        for (size_t code = 0; code < units.size(); ++code)
            for (const SegmentRecords& s : units[code])
                voice.records[code].push_back(records(s));
        const std::vector<RingOverrun> overruns = RingOverruns(voice);
        bool took = false;
        for (const RingOverrun& o : overruns) {
            // The overrun as the records stand now: earlier ones may have mended it.
            int held = 0;
            SegmentRecords* densest = nullptr;
            for (size_t k = 0; k < o.units.size(); ++k) {
                auto& unit = units[static_cast<size_t>(o.units[k])];
                for (size_t s = k == 0 ? static_cast<size_t>(o.segment) : 0; s < unit.size(); ++s) {
                    SegmentRecords& r = unit[s];
                    held += records(r);
                    if (r.silent || r.fixed || r.count <= 1)
                        continue;
                    // Samples a record, a vowel's counted twice.
                    auto length = [](const SegmentRecords& x) { return (x.vowel ? 2.0 : 1.0) * x.samples / x.count; };
                    if (!densest || length(r) < length(*densest))
                        densest = &r;
                }
            }
            if (held <= kRingRecords || !densest)
                continue;
            --densest->count;
            ++taken;
            took = true;
        }
        if (!took) {
            voice.records.assign(units.size(), {});
            for (size_t code = 0; code < units.size(); ++code)
                for (const SegmentRecords& s : units[code])
                    voice.records[code].push_back(records(s));
            return taken;
        }
    }
}

std::vector<int> StoredSegmentRecords(std::span<const std::uint8_t> data, size_t offset, int segments)
{
    std::vector<int> out;
    size_t at = offset;
    for (int s = 0; s < segments; ++s) {
        int count = 0;
        for (;;) {
            if (at >= data.size())
                return {};
            const int kind = (data[at] >> 4) & 7;
            const auto size = static_cast<size_t>(driver_tables::RecordSize[static_cast<size_t>(kind)]);
            if (kind >= 6 || at + size > offset + 40)
                return {};
            const bool last = (data[at] & 0x80) != 0;
            at += size;
            ++count;
            if (last)
                break;
        }
        out.push_back(count);
    }
    return out;
}

RingVoice StoredRingVoice(const VoicePack& voice, const std::string_view* names, int gap, bool german)
{
    RingVoice r;
    r.unitFactor = voice.unitFactor;
    r.gap = gap;
    r.parts = voice.parts;
    r.targets = voice.segmentTargets;
    for (int code = 0; code <= voice.unitFactor; ++code) {
        const bool vowel = (voice.Features(static_cast<BYTE>(code)) & feature::kVowel) != 0;
        const std::string_view name = code > 0 ? names[code] : std::string_view{};
        r.vowel.push_back(vowel);
        r.vowelLike.push_back(GlidesAsVowel(vowel, name, german));
    }
    const int n = voice.unitFactor;
    r.records.assign(static_cast<size_t>(n * n + n + 1), {});
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) {
            const auto code = static_cast<size_t>(a * n + b);
            const int segments = voice.parts[static_cast<size_t>(a)].tail + voice.parts[static_cast<size_t>(b)].head;
            if (segments == 0 || code >= voice.unitIndex.size() || voice.unitIndex[code] == 0)
                continue;
            r.records[code] = StoredSegmentRecords(voice.unitData, voice.unitIndex[code], segments);
        }
    return r;
}

} // namespace voicebuild
