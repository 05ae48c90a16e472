// The built voices of both modules: every unit code a phoneme pair can produce has a unit
// whose records cover its segments in the frame-record format.

#include "speech/DriverTables.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Build {
    const char* name;
    const VoicePack& voice;
};

TEST(VoicePackTest, EveryReachableUnitCodeHasAUnitOfWellFormedRecords)
{
    for (const Build& b : {Build{"Vox_Rus", RussianVoice()}, Build{"Vox_Ger", GermanVoice()}}) {
        SCOPED_TRACE(b.name);
        const VoicePack& v = b.voice;
        const int n = v.unitFactor, gap = n;
        ASSERT_EQ(v.unitIndex.size(), static_cast<size_t>(n * n + n + 1));
        ASSERT_EQ(v.codebook.size(), 500u);
        int checked = 0;
        for (int prev = 1; prev <= n; ++prev)
            for (int x = 1; x <= n; ++x) {
                const int segments = (prev != gap ? v.parts[prev].tail : 0) + (x != gap ? v.parts[x].head : 0);
                const WORD offset = v.unitIndex[static_cast<size_t>(prev * n + x)];
                if (segments == 0)
                    continue;
                ++checked;
                ASSERT_NE(offset, 0) << prev << " " << x;
                size_t at = offset;
                for (int s = 0; s < segments; ++s) {
                    for (bool last = false; !last;) {
                        ASSERT_LT(at, v.unitData.size());
                        const BYTE head = v.unitData[at];
                        const int kind = (head >> 4) & 7;
                        ASSERT_LT(kind, 6) << "kinds 6 and 7 are outside the format";
                        ASSERT_NE(kind, 2) << "a kind 2 or 3 would need its successor checked";
                        ASSERT_NE(kind, 3);
                        const size_t size = driver_tables::RecordSize[static_cast<size_t>(kind)];
                        ASSERT_LE(at + size - offset, 40u) << "a unit is at most 40 bytes";
                        for (size_t w = 1; w + 1 < size; w += 2) {
                            const WORD word = static_cast<WORD>(v.unitData[at + w] | v.unitData[at + w + 1] << 8);
                            EXPECT_LT(word & 0x1FF, 500);
                            EXPECT_LE(word >> 13, 1) << "voiced or noise excitation";
                        }
                        last = (head & 0x80) != 0;
                        at += size;
                    }
                }
            }
        EXPECT_GT(checked, n * n - 2 * n);
    }
}

TEST(VoicePackTest, CodebookCoefficientsKeepTheFilterStable)
{
    for (const Build& b : {Build{"Vox_Rus", RussianVoice()}, Build{"Vox_Ger", GermanVoice()}})
        for (const CodebookEntry& e : b.voice.codebook)
            for (std::uint32_t w : e) {
                const auto k = static_cast<std::int8_t>(w & 0xFF);
                EXPECT_NE(k, -128) << b.name << ": a reflection coefficient of -1";
            }
}

TEST(VoicePackTest, TheBuildsFixedTargetRowsStandAsGiven)
{
    const VoicePack& r = RussianVoice();
    EXPECT_EQ(r.Targets(1, true), (std::array<std::int8_t, 6>{41, 67, 67, 47, 67, 59})) << "p before a vowel";
    EXPECT_EQ(r.Targets(1, false), (std::array<std::int8_t, 6>{41, 60, 67, 47, 60, 59}));
    EXPECT_EQ(r.Targets(41, false)[1], 78) << "a";
    const VoicePack& g = GermanVoice();
    EXPECT_EQ(g.Targets(2, true), (std::array<std::int8_t, 6>{41, 67, 0, 47, 67, 0})) << "p0";
    EXPECT_EQ(g.Targets(27, false), (std::array<std::int8_t, 6>{75, 75, 127, 127, 70, 50})) << "r";
    // Measured rows lie between silence and the loudest vowel.
    for (const Build& b : {Build{"Vox_Rus", r}, Build{"Vox_Ger", g}})
        for (int code = 1; code < b.voice.unitFactor - 1; ++code)
            for (bool beforeVowel : {true, false})
                for (std::int8_t t : b.voice.Targets(static_cast<BYTE>(code), beforeVowel))
                    EXPECT_TRUE((t >= 0 && t <= 110) || t == 127) << b.name << " " << code;
}

// The kinds of the records of segment `segment` of unit (prev, x).
std::vector<int> SegmentKinds(const VoicePack& v, int prev, int x, int segment)
{
    size_t at = v.unitIndex[static_cast<size_t>(prev * v.unitFactor + x)];
    std::vector<int> kinds;
    for (int s = 0; s <= segment; ++s)
        for (bool last = false; !last && at < v.unitData.size();) {
            const BYTE head = v.unitData[at];
            const int kind = (head >> 4) & 7;
            if (s == segment)
                kinds.push_back(kind);
            last = (head & 0x80) != 0;
            at += driver_tables::RecordSize[static_cast<size_t>(kind)];
        }
    return kinds;
}

TEST(VoicePackTest, GermanVoicedStopsAfterAPauseStartWithASilentClosure)
{
    // espeak-ng speaks a word's first b, d, g without a voice bar; between vowels the
    // closure is voiced.
    const VoicePack& g = GermanVoice();
    const int pause = 55, a = 42;
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"b", 7}, Case{"d", 8}, Case{"g", 9}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(g.parts[c.code].head, 1);
        const std::vector<int> initial = SegmentKinds(g, pause, c.code, g.parts[pause].tail);
        ASSERT_FALSE(initial.empty());
        for (int kind : initial)
            EXPECT_EQ(kind, 0) << "a silent record";
        const std::vector<int> between = SegmentKinds(g, a, c.code, g.parts[a].tail);
        ASSERT_FALSE(between.empty());
        EXPECT_NE(std::count(between.begin(), between.end(), 0), static_cast<long>(between.size())) << "a voice bar";
    }
}

// The records of segment `segment` of unit (prev, x): how many are silent, voiced and
// noise, and how long the noise records are stored (ms at 10,000 Hz, the durations pass's
// 100 per cent).
struct SegmentMix {
    int silent = 0, voiced = 0, noise = 0;
    double noiseMs = 0;
};

SegmentMix MixOf(const VoicePack& v, int prev, int x, int segment)
{
    size_t at = v.unitIndex[static_cast<size_t>(prev * v.unitFactor + x)];
    SegmentMix mix;
    for (int s = 0; s <= segment; ++s)
        for (bool last = false; !last && at < v.unitData.size();) {
            const BYTE head = v.unitData[at];
            const int kind = (head >> 4) & 7;
            if (s == segment) {
                if (kind == 0) {
                    ++mix.silent;
                } else {
                    const WORD word = static_cast<WORD>(v.unitData[at + 1] | v.unitData[at + 2] << 8);
                    if (word >> 13) {
                        ++mix.noise;
                        mix.noiseMs += driver_tables::DurationClasses[head & 0x0F] * 50.0 / 64 * 53 / 4 / 10;
                    } else {
                        ++mix.voiced;
                    }
                }
            }
            last = (head & 0x80) != 0;
            at += driver_tables::RecordSize[static_cast<size_t>(kind)];
        }
    return mix;
}

TEST(VoicePackTest, GermanVoicelessStopsAreReleasedWithNoiseAtAPhrasesEndAndBeforeAVowel)
{
    // The source marks p, t, k where the closure is released: the burst and the aspiration
    // are noise records as long as the source's (about 80 ms before a pause, 40 ms before
    // a vowel), the closure after a vowel is silence. A word's last stop (p0, t0, k0 in
    // Dieb, Hut, Tag) takes its unit before the pause.
    const VoicePack& g = GermanVoice();
    const int pause = 55, gap = 56, a = 42, i = 32;
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"p", 1}, Case{"p0", 2}, Case{"t", 3}, Case{"t0", 4}, Case{"k", 5}, Case{"k0", 6}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(g.parts[c.code].firstTail, 1);
        struct After {
            const char* name;
            int code;
            double leastMs;
        };
        for (const After& next : {After{"pause", pause, 40}, After{"phrase's end", gap, 40}, After{"a", a, 30}}) {
            SCOPED_TRACE(next.name);
            double noiseMs = 0;
            for (int segment = 0; segment < g.parts[c.code].tail; ++segment) {
                const SegmentMix release = MixOf(g, c.code, next.code, segment);
                EXPECT_EQ(release.silent, 0) << "burst and aspiration are heard";
                EXPECT_EQ(release.voiced, 0);
                EXPECT_GT(release.noise, 0);
                noiseMs += release.noiseMs;
            }
            // A release of a few ms sounds like no stop at all.
            EXPECT_GE(noiseMs, next.leastMs);
        }
        const SegmentMix closure = MixOf(g, i, c.code, g.parts[i].tail);
        EXPECT_GT(closure.silent, 0) << "the closure after a vowel";
        EXPECT_EQ(closure.noise, 0);
        EXPECT_EQ(closure.voiced, 0);
    }
}

TEST(VoicePackTest, GermanVoicedSibilantsAreNoiseBetweenVowelsAndAfterAPause)
{
    // A record is excited by the pulse or by noise: z and zh keep their frication as
    // noise records (the pulse through a fricative's filter was heard as a stop or a
    // nasal), in the units that end and those that start with them.
    const VoicePack& g = GermanVoice();
    const int pause = 55, a = 42, i = 32;
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"z", 21}, Case{"zh", 22}}) {
        SCOPED_TRACE(c.name);
        for (int before : {pause, a, i}) {
            const SegmentMix head = MixOf(g, before, c.code, g.parts[before].tail);
            EXPECT_EQ(head.voiced, 0) << before;
            EXPECT_GT(head.noise, 0) << before;
        }
        for (int after : {a, i}) {
            for (int segment = 0; segment < g.parts[c.code].tail; ++segment) {
                const SegmentMix tail = MixOf(g, c.code, after, segment);
                EXPECT_EQ(tail.voiced, 0) << after;
                EXPECT_GT(tail.noise, 0) << after;
            }
        }
    }
}

} // namespace
