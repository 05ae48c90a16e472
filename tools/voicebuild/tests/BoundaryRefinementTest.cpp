// Labelled boundaries moved to the recording's change between a vowel and a consonant:
// a label placed inside the vowel or the consonant comes to the change within two steps
// of the band track, only to a change of the right kind, and never beyond its reach.

#include "tools/voicebuild/BoundaryRefinement.h"

#include "speech/PhonemeNames.h"
#include "speech/SoundTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using voicebuild::BoundarySearch;
using voicebuild::Phone;
using voicebuild::RefineBoundaries;
using voicebuild::UtteranceInfo;

constexpr int kRate = 10800;
enum Code { kVowel = 1, kFricative = 2, kNasal = 3, kClosure = 4 };

// Into a vowel the low band rises, out of one it falls; other pairs stay.
int Direction(int before, int after)
{
    return before != kVowel && after == kVowel ? 1 : before == kVowel && after != kVowel ? -1 : 0;
}


// One sample of a sound of the given kind at time t: a vowel of 120 Hz harmonics shaped
// by formants at 600 and 1,400 Hz; a fricative of noise above 2 kHz; a nasal of a quiet
// 250 Hz murmur; a closure of faint noise.
double Sound(Code kind, double t, std::mt19937& noise, double& highPassed)
{
    std::normal_distribution<double> white(0, 1);
    switch (kind) {
    case kVowel: {
        double v = 0;
        for (int h = 1; h * 120 < kRate / 2; ++h) {
            const double f = h * 120.0;
            const double gain = 1 / (1 + std::pow((f - 600) / 150, 2)) + 0.5 / (1 + std::pow((f - 1400) / 200, 2));
            v += gain * std::sin(2 * M_PI * f * t);
        }
        return 4000 * v;
    }
    case kFricative: {
        // A first difference twice over lifts the noise towards the high frequencies.
        const double w = white(noise), out = w - highPassed;
        highPassed = w;
        return 1500 * out;
    }
    case kNasal:
        return 1500 * std::sin(2 * M_PI * 250 * t);
    case kClosure:
        return 5 * white(noise);
    }
    return 0;
}

// Phones of `kinds` whose sounds change at `changes` (seconds) but which are labelled at
// `labels`; the last phone ends at 0.4 s.
struct Fixture {
    UtteranceInfo u;
    std::vector<float> x;
};

Fixture Make(const std::vector<Code>& kinds, const std::vector<double>& changes, const std::vector<double>& labels)
{
    Fixture f;
    f.x.resize(static_cast<size_t>(kRate * 0.4));
    std::mt19937 noise(7);
    double state = 0;
    for (size_t n = 0; n < f.x.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        size_t phone = 0;
        while (phone < changes.size() && t >= changes[phone])
            ++phone;
        f.x[n] = static_cast<float>(Sound(kinds[phone], t, noise, state));
    }
    for (size_t i = 0; i < kinds.size(); ++i) {
        Phone p;
        p.codes = {kinds[i]};
        p.start = i == 0 ? 0 : labels[i - 1];
        p.end = i < labels.size() ? labels[i] : 0.4;
        f.u.phones.push_back(p);
    }
    return f;
}

struct MoveCase {
    const char* name;
    Code before, after;
    double changeAt, labelAt;
};

// Every labelled boundary comes to the change, from either side, in both directions and
// for consonants whose change lies mainly in the high bands (fricative), in the level
// (nasal) or in both (closure).
TEST(BoundaryRefinementTest, LabelComesToTheChange)
{
    const MoveCase cases[] = {
        {"vowel>fricative, label early", kVowel, kFricative, 0.200, 0.186},
        {"vowel>fricative, label late", kVowel, kFricative, 0.200, 0.212},
        {"fricative>vowel, label early", kFricative, kVowel, 0.200, 0.184},
        {"fricative>vowel, label late", kFricative, kVowel, 0.200, 0.208},
        {"vowel>nasal, label late", kVowel, kNasal, 0.200, 0.215},
        {"nasal>vowel, label early", kNasal, kVowel, 0.200, 0.190},
        {"vowel>closure, label early", kVowel, kClosure, 0.200, 0.182},
        {"closure>vowel, label late", kClosure, kVowel, 0.200, 0.210},
    };
    const BoundarySearch search;
    for (const MoveCase& c : cases) {
        Fixture f = Make({c.before, c.after}, {c.changeAt}, {c.labelAt});
        EXPECT_EQ(RefineBoundaries(f.u, f.x, kRate, Direction, search), 1) << c.name;
        // Within two steps of the 2 ms track.
        EXPECT_NEAR(f.u.phones[0].end, c.changeAt, 0.004) << c.name;
        EXPECT_EQ(f.u.phones[1].start, f.u.phones[0].end) << c.name;
    }
}

// A label already at the change stays there.
TEST(BoundaryRefinementTest, LabelAtTheChangeStays)
{
    for (const auto& [before, after] : {std::pair{kVowel, kFricative}, std::pair{kNasal, kVowel}}) {
        Fixture f = Make({before, after}, {0.2}, {0.2});
        RefineBoundaries(f.u, f.x, kRate, Direction, BoundarySearch{});
        EXPECT_NEAR(f.u.phones[0].end, 0.2, 0.004) << before << ">" << after;
    }
}

// Only a change of the right kind draws the boundary: a vowel's end labelled 10 ms after
// a change where the low band rises (into a vowel, not out of one) is not drawn to it,
// and a boundary of two consonants, which `Direction` leaves, is not moved at all.
TEST(BoundaryRefinementTest, OnlyTheRightKindOfChangeMovesALabel)
{
    {
        // fricative 0-190 ms, vowel after; labelled as vowel 0-200, fricative after.
        Fixture f = Make({kFricative, kVowel}, {0.19}, {0.2});
        f.u.phones[0].codes = {kVowel};
        f.u.phones[1].codes = {kFricative};
        RefineBoundaries(f.u, f.x, kRate, Direction, BoundarySearch{});
        EXPECT_GT(std::abs(f.u.phones[0].end - 0.19), 0.005) << f.u.phones[0].end;
    }
    {
        Fixture f = Make({kFricative, kNasal}, {0.19}, {0.2});
        EXPECT_EQ(RefineBoundaries(f.u, f.x, kRate, Direction, BoundarySearch{}), 0);
        EXPECT_EQ(f.u.phones[0].end, 0.2);
    }
}

// A change beyond the reach does not draw the label beyond it; a short phone keeps its
// shortest length however far its neighbour's change lies; reach 0 moves nothing.
TEST(BoundaryRefinementTest, ReachAndShortestPhoneBoundTheMove)
{
    BoundarySearch search;
    search.reach = 0.01;
    {
        Fixture f = Make({kVowel, kFricative}, {0.23}, {0.2});
        RefineBoundaries(f.u, f.x, kRate, Direction, search);
        EXPECT_LE(std::abs(f.u.phones[0].end - 0.2), search.reach + 1e-9) << f.u.phones[0].end;
    }
    {
        // A nasal labelled 200-220 ms whose vowel after it starts at 195 ms: the boundary
        // moves no closer than `shortestPhone` to the nasal's start.
        search.reach = 0.03;
        Fixture f = Make({kVowel, kNasal, kVowel}, {0.18, 0.195}, {0.2, 0.22});
        RefineBoundaries(f.u, f.x, kRate, Direction, search);
        for (const Phone& p : f.u.phones)
            EXPECT_GE(p.end - p.start, search.shortestPhone - 1e-9) << p.start << "-" << p.end;
        EXPECT_EQ(f.u.phones[0].end, f.u.phones[1].start);
        EXPECT_EQ(f.u.phones[1].end, f.u.phones[2].start);
    }
    {
        search.reach = 0;
        Fixture f = Make({kVowel, kFricative}, {0.21}, {0.2});
        EXPECT_EQ(RefineBoundaries(f.u, f.x, kRate, Direction, search), 0);
        EXPECT_EQ(f.u.phones[0].end, 0.2);
    }
}

// A stop's release the moved boundary leaves outside its phone is dropped; one inside
// stays.
TEST(BoundaryRefinementTest, ReleaseOutsideTheMovedPhoneIsDropped)
{
    // vowel, closure labelled 200-300 ms, vowel: the closure's sound ends at 285 ms.
    for (const auto& [release, kept] : {std::pair{0.292, false}, std::pair{0.25, true}}) {
        Fixture f = Make({kVowel, kClosure, kVowel}, {0.2, 0.285}, {0.2, 0.3});
        f.u.phones[1].release = release;
        RefineBoundaries(f.u, f.x, kRate, Direction, BoundarySearch{});
        ASSERT_NEAR(f.u.phones[1].end, 0.285, 0.004);
        EXPECT_EQ(f.u.phones[1].release, kept ? release : 0.0) << release;
    }
}

// A label 14 ms into the fricative sees a change some 11 dB weaker than the one at the
// vowel's end: it moves there unless the change must be stronger than that by more.
TEST(BoundaryRefinementTest, ALabelMovesOnlyToAClearlyStrongerChange)
{
    for (const auto& [strongerBy, moves] : {std::pair{0.0, true}, std::pair{8.0, true}, std::pair{14.0, false}}) {
        Fixture f = Make({kVowel, kFricative}, {0.2}, {0.214});
        BoundarySearch search;
        search.strongerBy = strongerBy;
        RefineBoundaries(f.u, f.x, kRate, Direction, search);
        if (moves)
            EXPECT_NEAR(f.u.phones[0].end, 0.2, 0.004) << strongerBy;
        else
            EXPECT_EQ(f.u.phones[0].end, 0.214) << strongerBy;
    }
}

int RussianCode(std::string_view name)
{
    for (int c = 1; c <= 52; ++c)
        if (RussianPhonemeNames()[c] == name)
            return c;
    return -1;
}

// The Russian voice's boundaries by its sound tables: out of a vowel falls, into one
// rises, except after a stop or affricate (whose strongest change is the burst) and at
// j; two vowels or two consonants stay.
TEST(BoundaryRefinementTest, RussianBoundariesTakeTheirDirectionFromTheFeatures)
{
    struct Case {
        const char* before;
        const char* after;
        int direction;
    };
    const Case cases[] = {
        {"a", "s", -1}, {"s", "a", 1},  {"a", "n", -1}, {"n", "a", 1},  {"l", "a", 1},   {"a", "rj", -1},
        {"a", "t", -1}, {"t", "a", 0},  {"bj", "o", 0}, {"a", "c", -1}, {"ch", "u", 0},  {"j", "a", 0},
        {"a", "j", 0},  {"sl", "a", 1}, {"a", "sl", -1}, {"a", "o", 0}, {"s", "t", 0},   {"sl", "s", 0},
    };
    const voicebuild::BoundaryDirection direction =
        voicebuild::VowelBoundaryDirection(RussianSoundTables(), RussianPhonemeNames(), false);
    for (const Case& c : cases) {
        const int before = RussianCode(c.before), after = RussianCode(c.after);
        ASSERT_GT(before, 0) << c.before;
        ASSERT_GT(after, 0) << c.after;
        EXPECT_EQ(direction(before, after), c.direction) << c.before << ">" << c.after;
    }
}

} // namespace
