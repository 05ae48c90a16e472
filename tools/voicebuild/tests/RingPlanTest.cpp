// The driver's ring of frame records: what a unit sequence makes it hold (against the
// driver itself), the targets the ring model reads (against the durations pass), the
// record counts the builder plans, and the shipped voices' reachable sequences.

#include "tools/voicebuild/RingPlan.h"

#include "speech/PhonemeNames.h"
#include "speech/Prosody.h"
#include "speech/SynthesisDriver.h"
#include "speech/tests/SoundSide.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace voicebuild;
using sound_test::PhraseText;
using sound_test::SoundSide;

constexpr bool kNone = false;

RingSegment Seg(int records, bool start = true, bool end = true)
{
    return {records, start, end};
}

TEST(RingPlanTest, TheRingHoldsTheUnitPlayingAndTheUnitsItsAmplitudeGlidesInto)
{
    struct Case {
        const char* what;
        std::vector<RingUnit> units;
        int peak;
    };
    const Case cases[] = {
        {"every segment with its targets: one unit at a time", {{Seg(5)}, {Seg(2), Seg(3)}, {Seg(4)}}, 5},
        // n before r ends without a target of its own: r>a comes in beside all of n>r.
        {"n>r of 5 then r>a of 5", {{Seg(1)}, {Seg(5, true, kNone)}, {Seg(2), Seg(3)}, {Seg(1)}}, 10},
        {"n>r of 5 then r>a of 4", {{Seg(1)}, {Seg(5, true, kNone)}, {Seg(2), Seg(2)}, {Seg(1)}}, 9},
        // The glide starts in the unit's last segment: only its records are still held.
        {"a glide from a unit's last segment", {{Seg(4), Seg(1, true, kNone)}, {Seg(5)}}, 6},
        // A segment with neither target passes the glide on to the unit after.
        {"a glide through a segment without targets",
         {{Seg(3, true, kNone)}, {Seg(3, kNone, kNone)}, {Seg(3)}},
         9},
        {"the same one record longer", {{Seg(3, true, kNone)}, {Seg(3, kNone, kNone)}, {Seg(4)}}, 10},
        // A later segment's start target ends the glide within the unit: nothing fetched.
        {"a glide ending within its unit", {{Seg(4, true, kNone), Seg(1, true, kNone)}, {Seg(5)}}, 6},
        {"a unit without segments", {{Seg(5, true, kNone)}, {}, {Seg(5)}}, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingPeak(c.units), c.peak) << c.what;
}

// A Russian voice of the units of "n r a" and its pause, n>r and r>a of the given
// records, every record one steady voiced set. n before r ends without a target.
class RingFixtureVoice {
public:
    RingFixtureVoice(const SoundSide& names, int nr, int rHead, int aHead)
    {
        const int n = names.Code("n"), r = names.Code("r"), a = names.Code("a"), sl = names.Code("sl");
        const VoicePack& base = RussianVoice();
        const int f = base.unitFactor;
        targets_.assign(base.segmentTargets.begin(), base.segmentTargets.end());
        for (int code : {n, r, a, sl})
            for (int row = 0; row < 2; ++row)
                targets_[static_cast<size_t>(code * 2 + row)] = {40, 40, 40, 40, 40, 40};
        targets_[static_cast<size_t>(n * 2 + 1)][3] = kNoTarget;
        index_.assign(static_cast<size_t>(f * f + f + 1), 0);
        data_ = {0};
        auto unit = [&](int prev, int x, const std::vector<int>& segments) {
            index_[static_cast<size_t>(prev * f + x)] = static_cast<WORD>(data_.size());
            for (int records : segments)
                for (int i = 0; i < records; ++i)
                    data_.insert(data_.end(), {static_cast<BYTE>((i + 1 == records ? 0x80 : 0) | 0x10 | 9), 1, 0});
        };
        unit(n, r, {nr});
        unit(r, a, {rHead, aHead});
        unit(a, sl, {1, 1});
        index_[static_cast<size_t>(sl * f + f)] = static_cast<WORD>(data_.size());
        data_.push_back(0x80 | 15);
        codebook_.assign(2, {});
        voice_ = std::make_unique<VoicePack>(base);
        voice_->segmentTargets = targets_;
        voice_->unitIndex = index_;
        voice_->unitData = data_;
        voice_->codebook = codebook_;
    }
    const VoicePack& Voice() const { return *voice_; }

private:
    std::vector<std::array<std::int8_t, 6>> targets_;
    std::vector<WORD> index_;
    std::vector<BYTE> data_;
    std::vector<CodebookEntry> codebook_;
    std::unique_ptr<VoicePack> voice_;
};

TEST(RingPlanTest, TheDriverStopsAPhraseWhoseUnitsOverrunTheRingAndPlaysOneWithin)
{
    const SoundSide names(false);
    struct Case {
        int nr, rHead, aHead;
    };
    for (const Case& c : {Case{5, 2, 3}, Case{5, 2, 2}, Case{4, 2, 3}, Case{3, 3, 2}, Case{5, 1, 4}}) {
        const RingFixtureVoice v(names, c.nr, c.rHead, c.aHead);
        SoundSide s(false, &v.Voice());
        s.WithOutput();
        s.Write({"n r a '", 4, 82, 3, 1});
        prosody::Accents(s.Context());
        synthesis_driver::Run(s.Context());
        const bool whole = s.Context().prosody.unitRead >= s.Context().prosody.unitCount;
        // The ring model of the same phrase: the pause unit before n has no segments.
        const std::vector<RingUnit> units = {
            {}, {Seg(c.nr, true, kNone)}, {Seg(c.rHead), Seg(c.aHead)}, {Seg(1), Seg(1)}, {Seg(1)}};
        const int peak = RingPeak(units);
        EXPECT_EQ(whole, peak <= kRingRecords) << "n>r " << c.nr << ", r>a " << c.rHead << " + " << c.aHead
                                               << ": the ring holds " << peak;
        EXPECT_EQ(peak, c.nr + c.rHead + c.aHead);
    }
}

// The segments of the phrase the durations pass wrote, with the phonemes around each.
struct PlayedSegment {
    int code, part, prev, next;
    bool start, end;
};

std::vector<PlayedSegment> PlayedSegments(SoundSide& s, const PhraseText& phrase)
{
    s.Write(phrase);
    ProsodyState& p = s.Context().prosody;
    p.unitCount = p.segmentCount = 0;
    prosody::Durations(s.Context());
    const VoicePack& v = *s.Context().voice;
    // The phrase's phonemes from its units (a, b), each unit's b; the last is the gap.
    std::vector<int> phonemes;
    for (int i = 0; i < p.unitCount; ++i) {
        const int code = p.units[static_cast<size_t>(i)].unitCode;
        if (code & 0xF000)
            continue;
        phonemes.push_back(code % v.unitFactor == 0 ? v.unitFactor : code % v.unitFactor);
    }
    std::vector<PlayedSegment> out;
    size_t at = 0;
    for (size_t k = 0; k < phonemes.size(); ++k) {
        const int x = phonemes[k];
        const PartLayout& lay = v.parts[static_cast<size_t>(x)];
        const int prev = k > 0 ? phonemes[k - 1] : 0;
        const int next = k + 1 < phonemes.size() && phonemes[k + 1] != v.unitFactor ? phonemes[k + 1] : 0;
        std::vector<int> parts;
        for (int part = 0; part < lay.head; ++part)
            parts.push_back(part);
        for (int part = lay.firstTail; part < lay.firstTail + lay.tail; ++part)
            parts.push_back(part);
        for (int part : parts) {
            if (at >= static_cast<size_t>(p.segmentCount)) {
                ADD_FAILURE() << "fewer segments than the phonemes' parts";
                return out;
            }
            const ProsodySegment& seg = p.segments[at++];
            EXPECT_EQ(seg.segmentCode, x * 3 + part - 3);
            out.push_back({x, part, prev, next, seg.startTarget != kNoTarget, seg.endTarget != kNoTarget});
        }
    }
    EXPECT_EQ(at, static_cast<size_t>(p.segmentCount));
    return out;
}

TEST(RingPlanTest, SegmentTargetsAreThoseTheDurationsPassGives)
{
    struct Case {
        bool german;
        const char* body;
    };
    const Case cases[] = {
        {false, "n r a ' v"},       // a consonant's end gliding on before another consonant
        {false, "a i ' o u y"},     // vowels between vowels
        {false, "s t r a ' n a"},   // a cluster before a vowel
        {true, "aa ' r i ' R a"},   // German r and R glide as vowels do
        {true, "j a ' n aa i"},
    };
    for (const Case& c : cases) {
        SoundSide s(c.german);
        const VoicePack& v = *s.Context().voice;
        const RingVoice ring = StoredRingVoice(v, c.german ? GermanPhonemeNames() : RussianPhonemeNames(),
                                               v.unitFactor, c.german);
        const std::vector<PlayedSegment> played = PlayedSegments(s, {c.body, 4, 82, 3, 1});
        ASSERT_FALSE(played.empty()) << c.body;
        int without = 0;
        for (const PlayedSegment& seg : played) {
            const auto [start, end] = SegmentTargets(ring, seg.code, seg.part, seg.prev, seg.next);
            EXPECT_EQ(start, seg.start) << c.body << ": " << s.Name(static_cast<BYTE>(seg.code)) << '.' << seg.part;
            EXPECT_EQ(end, seg.end) << c.body << ": " << s.Name(static_cast<BYTE>(seg.code)) << '.' << seg.part;
            without += !seg.end;
        }
        EXPECT_GT(without, 0) << c.body << ": the phrase glides somewhere";
    }
}

// A voice of n, r, a, pause and gap (codes 1-5), every unit the phonemes allow, with
// the records asked for by unit; n's end glides on before a consonant or the pause.
struct SmallVoice {
    static constexpr int kN = 1, kR = 2, kA = 3, kSl = 4, kGap = 5, kFactor = 5;
    std::vector<PartLayout> parts{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 1, 2}, {0, 1, 1}, {0, 0, 0}};
    std::vector<std::array<std::int8_t, 6>> targets =
        std::vector<std::array<std::int8_t, 6>>(12, {40, 40, 40, 40, 40, 40});
    RingVoice ring;
    std::vector<std::vector<SegmentRecords>> units =
        std::vector<std::vector<SegmentRecords>>(kFactor * kFactor + kFactor + 1);

    SmallVoice()
    {
        targets[kN * 2 + 1][3] = kNoTarget;
        ring.unitFactor = kFactor;
        ring.gap = kGap;
        ring.parts = parts;
        ring.targets = targets;
        ring.vowel = ring.vowelLike = {false, false, false, true, false, false};
    }
    // Unit (a, b)'s segments, each of `ms` at 10,000 Hz in `count` records: a's tail
    // parts, then b's head parts.
    void Unit(int a, int b, const std::vector<std::pair<int, int>>& segments)
    {
        auto& u = units[static_cast<size_t>(a * kFactor + b)];
        for (const auto& [ms, count] : segments) {
            SegmentRecords r;
            r.samples = ms * 10;
            r.count = count;
            const int phoneme = u.size() < parts[static_cast<size_t>(a)].tail ? a : b;
            r.vowel = phoneme == kA;
            u.push_back(r);
        }
    }
    void Fill()
    {
        ring.records.assign(units.size(), {});
        for (size_t code = 0; code < units.size(); ++code)
            for (const SegmentRecords& s : units[code])
                ring.records[code].push_back(s.count);
    }
};

TEST(RingPlanTest, PlannedRecordsKeepEveryReachableSequenceWithinTheRing)
{
    SmallVoice v;
    using S = SmallVoice;
    v.Unit(S::kN, S::kR, {{60, 5}});           // n before r: 12 ms records
    v.Unit(S::kR, S::kA, {{40, 2}, {75, 3}});  // r 20 ms, a's head 25 ms (a vowel's)
    v.Unit(S::kA, S::kSl, {{60, 3}, {40, 2}}); // a's tail
    v.Unit(S::kSl, S::kN, {{50, 1}});
    v.Unit(S::kA, S::kN, {{60, 3}, {40, 2}});
    v.Unit(S::kN, S::kA, {{30, 2}, {75, 3}});
    v.Unit(S::kSl, S::kGap, {{50, 1}});
    // Before planning: n>r then r>a overruns; n before a vowel keeps its end target.
    v.Fill();
    const std::vector<RingOverrun> before = RingOverruns(v.ring);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].units, (std::vector<int>{S::kN * S::kFactor + S::kR, S::kR * S::kFactor + S::kA}));
    EXPECT_EQ(before[0].records, 10);

    EXPECT_EQ(FitRing(v.units, v.ring), 1);
    EXPECT_TRUE(RingOverruns(v.ring).empty());
    EXPECT_EQ(v.units[S::kN * S::kFactor + S::kR][0].count, 4) << "n's records are the shortest";
    EXPECT_EQ(v.units[S::kR * S::kFactor + S::kA][1].count, 3) << "the vowel keeps its records";
    EXPECT_EQ(v.units[S::kA * S::kFactor + S::kSl][0].count, 3) << "a unit in no overrun keeps its records";
    EXPECT_EQ(v.ring.records[S::kN * S::kFactor + S::kR], std::vector<int>{4});
}

TEST(RingPlanTest, AVowelGivesUpRecordsOnlyWhereNoConsonantHasAnyToSpare)
{
    SmallVoice v;
    using S = SmallVoice;
    v.Unit(S::kN, S::kR, {{60, 5}});
    v.Unit(S::kR, S::kA, {{10, 1}, {100, 4}}); // r has no record to spare
    v.Unit(S::kA, S::kSl, {{60, 3}, {40, 2}});
    v.Unit(S::kSl, S::kN, {{50, 1}});
    v.Unit(S::kSl, S::kGap, {{50, 1}});
    EXPECT_EQ(FitRing(v.units, v.ring), 1);
    EXPECT_TRUE(RingOverruns(v.ring).empty());
    // n's 12 ms records against a's 25 ms ones, counted twice: n gives.
    EXPECT_EQ(v.units[S::kN * S::kFactor + S::kR][0].count, 4);

    SmallVoice w;
    w.Unit(S::kN, S::kR, {{60, 5}});
    w.Unit(S::kR, S::kA, {{10, 1}, {20, 4}}); // a's records of 5 ms are shorter still
    w.Unit(S::kSl, S::kN, {{50, 1}});
    w.Unit(S::kSl, S::kGap, {{50, 1}});
    EXPECT_EQ(FitRing(w.units, w.ring), 1);
    EXPECT_EQ(w.units[S::kR * S::kFactor + S::kA][1].count, 3);
    EXPECT_EQ(w.units[S::kN * S::kFactor + S::kR][0].count, 5);
}

TEST(RingPlanTest, StoredUnitsAreReadSegmentBySegment)
{
    // A silence, a record with its own sets, one gliding on (the segment's last), then a
    // segment of one record.
    const std::vector<std::uint8_t> data = {0, 0x05, 0x50, 1, 0, 2, 0, 0xC0, 3, 0, 0xD0, 4, 0, 5, 0};
    EXPECT_EQ(StoredSegmentRecords(data, 1, 2), (std::vector<int>{3, 1}));
    EXPECT_EQ(StoredSegmentRecords(data, 1, 1), (std::vector<int>{3}));
    EXPECT_TRUE(StoredSegmentRecords(data, 1, 3).empty()) << "the bytes run out";
    const std::vector<std::uint8_t> bad = {0, 0xE0, 0};
    EXPECT_TRUE(StoredSegmentRecords(bad, 1, 1).empty()) << "a kind without a size";
}

TEST(RingPlanTest, NoReachableSequenceOfAShippedVoiceOverrunsTheRing)
{
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "Russian");
        SoundSide s(german);
        const VoicePack& v = *s.Context().voice;
        const RingVoice ring = StoredRingVoice(v, german ? GermanPhonemeNames() : RussianPhonemeNames(),
                                               v.unitFactor, german);
        size_t units = 0;
        for (const auto& r : ring.records)
            units += !r.empty();
        EXPECT_GT(units, 1000u);
        // The fullest the ring gets: the overruns beyond eight records, then beyond nine.
        const std::vector<RingOverrun> eight = RingOverruns(ring, kRingRecords - 1);
        const std::vector<RingOverrun> overruns = RingOverruns(ring);
        std::printf("%s: %zu stretches of units fill the ring, %zu overrun it\n", german ? "German" : "Russian",
                    eight.size(), overruns.size());
        for (size_t i = 0; i < overruns.size() && i < 10; ++i) {
            std::string names;
            for (int p : overruns[i].phonemes)
                names += (p > 0 ? s.Name(static_cast<BYTE>(p)) : std::string("-")) + " ";
            ADD_FAILURE() << names << "holds " << overruns[i].records;
        }
        EXPECT_TRUE(overruns.empty());
    }
}

} // namespace
