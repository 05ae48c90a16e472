// The durations pass: the unit list, the segment list with its factors and targets.

#include "speech/Prosody.h"
#include "speech/tests/SoundSide.h"

#include <gtest/gtest.h>

namespace {

using sound_test::PhraseText;
using sound_test::SoundSide;

struct Pushed {
    std::vector<std::string> units;    // "prev-x/segments" or "cmd L"
    std::vector<std::string> segments; // "x/part"
};

Pushed Push(SoundSide& s, const PhraseText& phrase)
{
    s.Write(phrase);
    s.Context().prosody.unitCount = s.Context().prosody.segmentCount = 0;
    prosody::Durations(s.Context());
    Pushed p;
    const ProsodyState& ps = s.Context().prosody;
    const int n = s.Context().voice->unitFactor;
    for (int i = 0; i < ps.unitCount; ++i) {
        const UnitRef& u = ps.units[static_cast<size_t>(i)];
        if (u.unitCode & 0xF000) {
            p.units.push_back(std::string("cmd ") + static_cast<char>(u.unitCode & 0xFF));
            continue;
        }
        const int prev = (u.unitCode - 1) / n, x = u.unitCode - prev * n;
        p.units.push_back(s.Name(static_cast<BYTE>(prev)) + "-" + s.Name(static_cast<BYTE>(x)) + "/" +
                          std::to_string(u.segmentCount));
    }
    for (int i = 0; i < ps.segmentCount; ++i) {
        const ProsodySegment& g = ps.segments[static_cast<size_t>(i)];
        p.segments.push_back(s.Name(static_cast<BYTE>((g.segmentCode + 3) / 3)) + "/" +
                             std::to_string((g.segmentCode + 3) % 3));
    }
    return p;
}

TEST(DurationsTest, EachPairOfPhonemesIsOneUnitOverTheSegmentsBetweenTheirUnits)
{
    SoundSide s(false);
    const Pushed p = Push(s, {"d a", 4, 82, 3, 0});
    EXPECT_EQ(p.units, (std::vector<std::string>{"--d/1", "d-a/2", "a--/2"}));
    EXPECT_EQ(p.segments, (std::vector<std::string>{"d/0", "d/1", "a/0", "a/1", "a/2"}));
    EXPECT_EQ(s.Context().prosody.carriedPhoneme, 52);
}

TEST(DurationsTest, SegmentLayoutsByPhonemeClass)
{
    struct Case {
        bool german;
        const char* body;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {false, "m", {"--m/0", "m--/1"}},
        {false, "s", {"--s/1", "s--/2"}},
        {false, "sl", {"--sl/0", "sl--/1"}},
        {true, "p", {"--p/1", "p--/2"}},
        {true, "p0", {"--p0/1", "p0--/1"}},
        {true, "n", {"--n/0", "n--/1"}},
        {true, "aj", {"--aj/1", "aj--/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SoundSide s(c.german);
        EXPECT_EQ(Push(s, {c.body, 4, 82, 3, 0}).units, c.units);
    }
}

TEST(DurationsTest, CommandsBecomeUnitsExceptThoseOfProsody)
{
    SoundSide s(false);
    const Pushed p = Push(s, {"{g 5 0} {P 1 2} {e 2 0} m", 4, 82, 3, 0});
    EXPECT_EQ(p.units, (std::vector<std::string>{"cmd g", "cmd e", "--m/0", "m--/1"}));
}

const ProsodySegment& Segment(SoundSide& s, int index)
{
    return s.Context().prosody.segments[static_cast<size_t>(index)];
}

TEST(DurationsTest, FactorsAndTargets)
{
    // A vowel of mark 1 before a voiceless stop, after a vowel: its percentage drops to
    // the minimum 10, factor 5.
    {
        SoundSide s(false);
        Push(s, {"a ' t a $1 t", 4, 82, 3, 0});
        const ProsodySegment& second = Segment(s, 6); // a/0 a/1 a/2 t/0 t/1 a/0 a/1
        EXPECT_EQ(second.durationFactor, 5);
    }
    // Two voiceless fricatives in a row are both shortened to 11/16: 100 -> 68, factor 34.
    {
        SoundSide s(false);
        Push(s, {"a s f a", 4, 82, 3, 0});
        for (int i : {3, 4, 5, 6, 7, 8})
            EXPECT_EQ(Segment(s, i).durationFactor, 34) << i;
    }
    // Between two vowels the amplitude glides: no targets on the joining parts.
    {
        SoundSide s(false);
        Push(s, {"m a ' o", 4, 82, 3, 0});
        const ProsodySegment &aEnd = Segment(s, 3), &oStart = Segment(s, 4);
        EXPECT_EQ(aEnd.startTarget, kNoTarget);
        EXPECT_EQ(aEnd.endTarget, kNoTarget);
        EXPECT_EQ(oStart.startTarget, kNoTarget);
        EXPECT_EQ(oStart.endTarget, kNoTarget);
        EXPECT_EQ(Segment(s, 1).startTarget, 78 - 5) << "a vowel after no vowel starts 5 lower";
        EXPECT_EQ(Segment(s, 6).endTarget, 79 - 5) << "and ends 5 lower before no vowel";
    }
    // Telling rows of the Russian table: p before a vowel and otherwise.
    {
        SoundSide s(false);
        Push(s, {"p a | p", 4, 82, 3, 0});
        EXPECT_EQ(Segment(s, 0).startTarget, 41);
        EXPECT_EQ(Segment(s, 1).startTarget, 67) << "release before a vowel";
        EXPECT_EQ(Segment(s, 6).startTarget, 60) << "release before no vowel";
    }
}

TEST(DurationsTest, AFullUnitListStopsTheRussianPhraseAndIsCutShortInTheGermanOne)
{
    for (bool german : {false, true}) {
        SCOPED_TRACE(german);
        SoundSide s(german);
        std::string body;
        for (int i = 0; i < 170; ++i)
            body += "m ";
        Push(s, {body, 4, 82, 3, 0});
        EXPECT_EQ(s.Context().prosody.unitCount, ProsodyState::kUnits - 1);
        EXPECT_EQ(s.Context().prosody.failed, !german);
    }
}

} // namespace
