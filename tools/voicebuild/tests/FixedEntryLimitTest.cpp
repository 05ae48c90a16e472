// The level limit of the segments at fixed targets: a small voice whose stressed o plays a
// loud entry, or glides between two entries through a loud filter, and whose other
// segments play the same loud entry at targets of their own.

#include "tools/voicebuild/FixedEntryLimit.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace voicebuild;

constexpr int kLimit = 8000;
constexpr int kTarget = 79; // stressed o's fixed target

// Entries of the small codebook: a flat filter, a loud one (its pulse energy in a short
// peak at o's target), a quiet one near the loud one (its formants within 5 %), and two
// that are quiet alone but whose glide passes through a loud filter.
enum Entry : int { kFlat, kLoud, kNearQuiet, kGlideFrom, kGlideTo };
const std::vector<std::array<std::int8_t, 10>> kCodebook = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-121, 83, -14, 47, -30, 29, -35, 5, -9, 27},
    {-125, 76, -22, 45, -35, 22, -35, 2, -17, 20},
    {-91, 116, -42, 25, -5, -27, 38, 2, -46, -12},
    {-74, -94, -36, -18, 18, 1, 39, -43, 11, 33},
};

std::array<double, 10> Set(int entry)
{
    std::array<double, 10> k{};
    for (size_t i = 0; i < 10; ++i)
        k[i] = kCodebook[static_cast<size_t>(entry)][i];
    return k;
}

std::array<double, 10> Midway(int a, int b)
{
    std::array<double, 10> k{};
    for (size_t i = 0; i < 10; ++i)
        k[i] = (Set(a)[i] + Set(b)[i]) / 2;
    return k;
}

int Code(const std::string& name)
{
    const std::string_view* names = RussianPhonemeNames();
    for (int c = 1; c < 51; ++c)
        if (names[c] == name)
            return c;
    ADD_FAILURE() << name;
    return 0;
}

// A voiced record: its own start and end sets (kind 5), or gliding on from the set before
// to its end set (kind 4, start -1).
struct Rec {
    int start, end;
    bool last; // the last record of its segment
};

struct Seg {
    const char* phoneme;
    int part;
    std::vector<Rec> records;
};

class SmallVoice {
public:
    SmallVoice()
    {
        const SoundTables& t = RussianSoundTables();
        const auto factor = static_cast<size_t>(t.unitFactor);
        voice.codebook = kCodebook;
        voice.unitIndex.assign(factor * factor + factor + 1, 0);
        voice.unitSpans.assign(voice.unitIndex.size(), {});
        voice.targets.assign(2 * (factor + 1), {60, 60, 60, 60, 60, 60});
        for (const TargetRow& row : t.fixedTargets)
            for (int code = 1; code < 51; ++code)
                if (RussianPhonemeNames()[code] == row.name) {
                    voice.targets[static_cast<size_t>(code * 2)] = row.beforeVowel;
                    voice.targets[static_cast<size_t>(code * 2 + 1)] = row.otherwise;
                }
        voice.unitData = {0};
    }

    // Adds the unit a>b; returns the byte offsets of its records' words, in order.
    std::vector<size_t> Unit(const char* a, const char* b, const std::vector<Seg>& segs)
    {
        const auto code = static_cast<size_t>(Code(a) * RussianSoundTables().unitFactor + Code(b));
        voice.unitIndex[code] = static_cast<std::uint16_t>(voice.unitData.size());
        std::vector<size_t> words;
        auto word = [&](int entry) {
            words.push_back(voice.unitData.size());
            voice.unitData.push_back(static_cast<std::uint8_t>(entry & 0xFF));
            voice.unitData.push_back(static_cast<std::uint8_t>(entry >> 8)); // class 0: voiced
        };
        for (const Seg& s : segs) {
            voice.unitSpans[code].push_back({0, 0, Code(s.phoneme), s.part, 0, 0, {}});
            for (const Rec& r : s.records) {
                const BYTE last = r.last ? 0x80 : 0;
                voice.unitData.push_back(static_cast<std::uint8_t>(last | (r.start >= 0 ? 0x50 : 0x40) | 3));
                if (r.start >= 0)
                    word(r.start);
                word(r.end);
            }
        }
        return words;
    }

    int EntryAt(size_t word) const { return (voice.unitData[word] | voice.unitData[word + 1] << 8) & 0x1FF; }

    BuiltVoice voice;
};

TEST(FixedEntryLimitTest, TheSteadyPeakFollowsTheTargetsGain)
{
    // One target step is two gain steps of a sixteenth of an octave: eight steps halve it.
    const double ratio = static_cast<double>(SteadyPeak(Set(kLoud), kTarget)) / SteadyPeak(Set(kLoud), kTarget - 8);
    EXPECT_NEAR(ratio, 2.0, 0.1);
    // The fixture's entries are what their names say at o's target.
    EXPECT_GT(SteadyPeak(Set(kLoud), kTarget), kLimit);
    for (int e : {kFlat, kNearQuiet, kGlideFrom, kGlideTo})
        EXPECT_LE(SteadyPeak(Set(e), kTarget), kLimit) << e;
    EXPECT_GT(SteadyPeak(Midway(kGlideFrom, kGlideTo), kTarget), kLimit);
}

TEST(FixedEntryLimitTest, OnlyTheFixedSegmentsLoudWordsTakeTheNearestEntryWithin)
{
    SmallVoice v;
    // t>o: t's sets are its own (t's targets are measured), o's head glides on from them
    // into the loud entry. u>t: u plays the loud entry at a target of its own. m>o: o plays a quiet
    // entry.
    const std::vector<size_t> to =
        v.Unit("t", "o", {{"t", 2, {{kFlat, kLoud, true}}}, {"o", 0, {{-1, kLoud, true}}}});
    const std::vector<size_t> ut = v.Unit("u", "t", {{"u", 1, {{kLoud, kLoud, true}}}});
    const std::vector<size_t> mo = v.Unit("m", "o", {{"o", 0, {{kNearQuiet, kNearQuiet, true}}}});
    const BuiltVoice before = v.voice;

    FixedEntryLimitSettings s;
    s.limit = kLimit;
    const FixedEntryLimitResult r =
        LimitFixedTargetEntries(RussianSoundTables(), RussianPhonemeNames(), s, v.voice);
    EXPECT_EQ(r.wordsChanged, 1);
    EXPECT_EQ(r.wordsBeyond, 0);
    // o's loud word took the quiet entry nearest to it; t's and u's words and the quiet o
    // are as they were.
    EXPECT_EQ(v.EntryAt(to[2]), kNearQuiet);
    EXPECT_EQ(v.EntryAt(to[0]), kFlat);
    EXPECT_EQ(v.EntryAt(to[1]), kLoud);
    for (size_t w : ut)
        EXPECT_EQ(v.EntryAt(w), kLoud);
    for (size_t w : mo)
        EXPECT_EQ(v.EntryAt(w), kNearQuiet);
    EXPECT_EQ(v.voice.codebook, before.codebook);
    EXPECT_EQ(v.voice.targets, before.targets);
    EXPECT_EQ(v.voice.unitIndex, before.unitIndex);
    // The word's class bits stay: only the entry changed.
    EXPECT_EQ(v.voice.unitData[to[2] + 1] & 0xFE, before.unitData[to[2] + 1] & 0xFE);
}

TEST(FixedEntryLimitTest, AGlideThroughALoudFilterIsBroughtWithin)
{
    SmallVoice v;
    // o>t: o's tail glides from one quiet entry to another through a loud filter, then
    // holds the second.
    const std::vector<size_t> ot = v.Unit("o", "t", {{"o", 1, {{kGlideFrom, kGlideTo, true}}},
                                                     {"o", 2, {{-1, kGlideTo, true}}}});
    FixedEntryLimitSettings s;
    s.limit = kLimit;
    s.glideSteps = 6;
    const FixedEntryLimitResult r =
        LimitFixedTargetEntries(RussianSoundTables(), RussianPhonemeNames(), s, v.voice);
    EXPECT_GE(r.wordsChanged, 1);
    EXPECT_EQ(r.wordsBeyond, 0);
    ASSERT_EQ(ot.size(), 3u);
    // Every set the driver glides through, ends and midpoints, keeps the limit now.
    for (size_t w : ot)
        EXPECT_LE(SteadyPeak(Set(v.EntryAt(w)), kTarget), kLimit);
    EXPECT_LE(SteadyPeak(Midway(v.EntryAt(ot[0]), v.EntryAt(ot[1])), kTarget), kLimit);
    EXPECT_LE(SteadyPeak(Midway(v.EntryAt(ot[1]), v.EntryAt(ot[2])), kTarget), kLimit);
}

TEST(FixedEntryLimitTest, AWordKeepsItsEntryWhereNoQuietEntryKeepsItsFormants)
{
    SmallVoice v;
    // Every entry but the loud one is the flat filter, which plays no formants.
    for (int e : {kNearQuiet, kGlideFrom, kGlideTo})
        v.voice.codebook[static_cast<size_t>(e)] = kCodebook[kFlat];
    const std::vector<size_t> o = v.Unit("t", "o", {{"o", 0, {{kLoud, kLoud, true}}}});
    FixedEntryLimitSettings s;
    s.limit = kLimit;
    s.formantShare = 0.1;
    FixedEntryLimitResult r = LimitFixedTargetEntries(RussianSoundTables(), RussianPhonemeNames(), s, v.voice);
    EXPECT_EQ(r.wordsChanged, 0);
    EXPECT_EQ(r.wordsBeyond, 2);
    for (size_t w : o)
        EXPECT_EQ(v.EntryAt(w), kLoud);
    // Without the formants kept, the flat filter serves.
    s.formantShare = 0;
    r = LimitFixedTargetEntries(RussianSoundTables(), RussianPhonemeNames(), s, v.voice);
    EXPECT_EQ(r.wordsBeyond, 0);
    for (size_t w : o)
        EXPECT_NE(v.EntryAt(w), kLoud);
}

TEST(FixedEntryLimitTest, WithoutALimitNothingChanges)
{
    SmallVoice v;
    v.Unit("t", "o", {{"o", 0, {{kLoud, kLoud, true}}}});
    const BuiltVoice before = v.voice;
    const FixedEntryLimitResult r =
        LimitFixedTargetEntries(RussianSoundTables(), RussianPhonemeNames(), FixedEntryLimitSettings{}, v.voice);
    EXPECT_EQ(r.wordsChanged, 0);
    EXPECT_EQ(v.voice.unitData, before.unitData);
}

} // namespace
