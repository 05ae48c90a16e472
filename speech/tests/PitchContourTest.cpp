// The pitch range with its ladder, and the pitch targets of the contour pass.

#include "speech/Prosody.h"
#include "speech/tests/SoundSide.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sound_test::PhraseText;
using sound_test::SoundSide;

std::vector<int> Ladder(const PitchRange& r)
{
    return {r.levels.begin(), r.levels.end()};
}

TEST(PitchRangeTest, TheDefaultLadderAndItsPeriods)
{
    SoundSide s(false);
    const PitchRange& r = s.Context().prosody.range;
    EXPECT_EQ(Ladder(r), (std::vector<int>{80, 86, 94, 100, 106, 112, 118, 124, 130, 137, 143, 149, 155, 161}));
    EXPECT_EQ(prosody::LevelPeriod(r, 0), 104);
    EXPECT_EQ(prosody::LevelPeriod(r, -3), 130);
    EXPECT_EQ(prosody::LevelPeriod(r, -9), 130) << "levels are held within -3..10";
    EXPECT_EQ(r.pitchLevel, 2);
    EXPECT_EQ(SoundSide(true).Context().prosody.range.pitchLevel, 3);
}

TEST(PitchRangeTest, RangeOperationsStayWithinTheirLimits)
{
    struct Case {
        int base, top, level, high;
        int expectBase, expectTop, expectLevel, expectHigh;
    };
    const Case cases[] = {
        {30, 0, 0, 0, 40, 50, 2, 80},
        {700, 0, 0, 0, 600, 600, 2, 600},
        {0, 0, -9, 0, 80, 100, -3, 160},
        {0, 0, 12, 0, 80, 100, 10, 160},
        {100, 64, 0, 0, 100, 137, 2, 200},
        {100, 0, 0, 1000, 100, 125, 2, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        SoundSide s(false);
        prosody::SetPitchRange(s.Context(), c.base, c.top, c.level, c.high);
        const PitchRange& r = s.Context().prosody.range;
        EXPECT_EQ(r.baseF0, c.expectBase);
        EXPECT_EQ(r.topF0, c.expectTop);
        EXPECT_EQ(r.pitchLevel, c.expectLevel);
        EXPECT_EQ(r.highF0, c.expectHigh);
    }
    SoundSide s(false);
    prosody::SetPitchRange(s.Context(), prosody::kKeep, prosody::kKeep, 5, prosody::kKeep);
    EXPECT_EQ(s.Context().prosody.range.baseF0, 80) << "only the level changes";
    EXPECT_EQ(s.Context().prosody.range.pitchLevel, 5);
}

TEST(PitchRangeTest, PhraseAdjustmentStartsFromTheSavedHighPitch)
{
    SoundSide s(false);
    prosody::AdjustForPhrase(s.Context(), -5, 13);
    EXPECT_EQ(s.Context().prosody.range.topF0, 96);
    EXPECT_EQ(s.Context().prosody.range.highF0, 168);
    prosody::AdjustForPhrase(s.Context(), -5, 13);
    EXPECT_EQ(s.Context().prosody.range.highF0, 168) << "adjustments do not accumulate";
}

TEST(PitchRangeTest, APeriodBeyondAByteIsHeldAtTheLongestPeriod)
{
    SoundSide s(false);
    prosody::SetPitchRange(s.Context(), 40, 0, 0, 0);
    EXPECT_EQ(prosody::LevelPeriod(s.Context().prosody.range, -3), 255) << "10400 / 40 = 260";
    prosody::SetPitchRange(s.Context(), 600, 0, 0, 0);
    EXPECT_EQ(prosody::LevelPeriod(s.Context().prosody.range, 10), 20) << "10400 / 600 = 17";
}

TEST(PitchRangeTest, DownstepLowersTheHighPitchAtEveryLaterAccent)
{
    SoundSide s(false);
    PitchRange& r = s.Context().prosody.range;
    r.declination = 1;
    const int top = r.topF0, high = r.highF0;
    prosody::Declination(s.Context());
    EXPECT_EQ(r.highF0, top + ((218 * (high - top) + 128) >> 8));
    const int once = r.highF0;
    prosody::Declination(s.Context());
    EXPECT_LT(r.highF0, once);
}

std::vector<PitchTarget> Targets(SoundSide& s)
{
    const ProsodyState& p = s.Context().prosody;
    return {p.targets.begin(), p.targets.begin() + p.targetCount};
}

TEST(PitchContourTest, AnOpeningLevelAloneGivesOneTargetAndTheFinalOne)
{
    SoundSide s(false);
    s.Write({"s t", 4, 82, 4, 0});
    s.Context().tokens.phrase[4] = s.Level(2);
    prosody::Contour(s.Context());
    const auto t = Targets(s);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].kind, 2);
    EXPECT_EQ(t[0].offset, 85) << "the next anchor is the closing header";
    EXPECT_EQ(t[1].kind, 1);
    EXPECT_EQ(t[1].period, prosody::LevelPeriod(s.Context().prosody.range, 4)) << "no final level: level 4";
}

TEST(PitchContourTest, AccentLevelsBecomeTargetsTowardsTheVowels)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"m a ' m a", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    prosody::Contour(s.Context());
    const auto t = Targets(s);
    // The opening level, the nucleus' two levels, the pauses before the closing header
    // carried over as a target of their own, and the final level.
    const PitchRange& r = s.Context().prosody.range;
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].unitsAhead, 2) << "m and a lie between the header and the nucleus";
    EXPECT_EQ(t[0].offset, 5) << "towards the start of the nucleus";
    EXPECT_EQ(t[1].unitsAhead, 0);
    EXPECT_EQ(t[1].offset, 80);
    EXPECT_EQ(t[1].period, prosody::LevelPeriod(r, 5));
    EXPECT_EQ(t[2].period, prosody::LevelPeriod(r, 0));
    EXPECT_EQ(t[2].unitsAhead, 9 - 7) << "the seven pauses carry no voice";
    EXPECT_EQ(t[2].offset, 85);
    EXPECT_EQ(t[3].kind, 2);
    EXPECT_EQ(t[3].unitsAhead, 7);
    EXPECT_EQ(t[4].kind, 1);
    EXPECT_EQ(t[4].period, prosody::LevelPeriod(r, -3));
}

TEST(PitchContourTest, PitchCommandsActOnTheTargetsAfterThem)
{
    SoundSide s(false);
    s.Context().prosody.finalLevelCarry = 0;
    s.Write({"m a ' {f 120 0} m a", 4, 82, 3, 7});
    prosody::Intonation(s.Context());
    prosody::Contour(s.Context());
    const auto t = Targets(s);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(s.Context().prosody.range.baseF0, 120);
    EXPECT_EQ(t.back().period, 10400 / 120) << "the final level is read off the new range";
}

} // namespace
