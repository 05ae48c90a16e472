// The stored durations of the voice's units: the speaker's typical durations from the
// phone labels, and the bounds they set on what one instance's segments store.

#include "tools/voicebuild/UnitDurations.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using voicebuild::Corpus;
using voicebuild::DurationSettings;
using voicebuild::Phone;
using voicebuild::Playback;
using voicebuild::UnitDurations;
using voicebuild::UtteranceInfo;

// Codes of the fixture: a consonant, a vowel, a reduced vowel, a vowel that is rarely a
// phone's first reading, the silence.
enum Code { kT = 1, kA = 2, kReduced = 3, kRare = 4, kSilence = 5 };
constexpr std::string_view kNames[] = {"", "t", "a", "^", "A", "sl"};
constexpr int kRate = 10000;

// 25 utterances of t a ^ (0.1 s each, a also readable as the rare vowel), then a t of
// 0.5 s before a pause; one phone of the rare vowel of its own, 0.3 s.
Corpus Fixture()
{
    Corpus c;
    c.rate = kRate;
    auto add = [](UtteranceInfo& u, std::vector<int> codes, double seconds) {
        const double start = u.phones.empty() ? 0.0 : u.phones.back().end;
        u.phones.push_back(Phone{std::move(codes), start, start + seconds});
    };
    for (int i = 0; i < 25; ++i) {
        UtteranceInfo u;
        add(u, {kSilence}, 0.2);
        add(u, {kT}, 0.1);
        add(u, {kA, kRare}, 0.1);
        add(u, {kReduced}, 0.1);
        add(u, {kT}, 0.5);
        add(u, {kSilence}, 0.2);
        c.utterances.push_back(u);
    }
    UtteranceInfo rare;
    add(rare, {kReduced}, 0.1);
    add(rare, {kRare}, 0.3);
    add(rare, {kReduced}, 0.1);
    c.utterances.push_back(rare);
    return c;
}

DurationSettings Settings()
{
    DurationSettings s;
    s.names = kNames;
    s.codes = kSilence;
    s.silence = kSilence;
    s.vowel = {false, false, true, true, true, false};
    // The stressed vowel's middle is played at half, the reduced one's at a tenth.
    s.middlePercent = {{"a", 50}, {"^", 10}};
    s.period = 90;
    s.low = 0.7;
    s.high = 1.4;
    return s;
}

TEST(UnitDurationsTest, TypicalDurationsLeaveOutPhonesBeforeAPauseAndFallBackForRareCodes)
{
    const UnitDurations d(Fixture(), Settings());
    // Half of the t's last 0.5 s before a pause: counted, they would make the median 0.5.
    EXPECT_DOUBLE_EQ(d.Median(kT), 0.1);
    EXPECT_DOUBLE_EQ(d.Median(kA), 0.1);
    // One phone of its own (0.3 s) is too few: the phones it can also stand for count.
    EXPECT_DOUBLE_EQ(d.Median(kRare), 0.1);
}

TEST(UnitDurationsTest, SegmentsKeepTheirInstancesDurationsWithinBoundsOfTheTypical)
{
    const UnitDurations d(Fixture(), Settings());
    // Typical phones last 1,000 samples; a segment taking half of its phone, 500.
    struct Case {
        const char* what;
        int code, part;
        double share;
        std::vector<double> cut, stored;
    };
    const Case cases[] = {
        {"within the bounds: as cut", kT, 0, 0.5, {200, 300}, {200, 300}},
        {"too long: the upper bound, pieces in proportion", kT, 0, 0.5, {600, 600}, {350, 350}},
        {"too short: the lower bound", kT, 1, 0.5, {100}, {350}},
        {"stressed middle played at half: within", kA, 1, 0.5, {1000}, {1000}},
        {"stressed middle played at half: too long", kA, 1, 0.5, {2000}, {1400}},
        {"stressed vowel's end at full length", kA, 2, 0.25, {400}, {350}},
        // A middle played at a tenth is heard for about one period (90 samples): stored
        // ten times the lower bound of that.
        {"reduced middle", kReduced, 1, 0.5, {300}, {630}},
        // Its ends share the rest of the vowel, (1000 - 90) / 2 each.
        {"reduced vowel's end", kReduced, 0, 0.25, {100}, {318.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> stored = d.Stored(c.code, c.part, c.share, c.cut);
        ASSERT_EQ(stored.size(), c.stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(stored[i], c.stored[i], 1e-9);
    }
}

TEST(UnitDurationsTest, SegmentsStoredForTheirHeardLengthLeaveRoomForWhatTheDriverAdds)
{
    // t is stored for the length it is heard: the driver rounds each of its records up to
    // whole frames (on average half a frame more: 45 samples voiced, 52 as noise) and
    // puts 62 samples of gap where the voicing changes. The vowel is stored as cut.
    DurationSettings s = Settings();
    s.asPlayed = {false, true, false, false, false, false};
    const UnitDurations d(Fixture(), s);
    struct Case {
        const char* what;
        int code;
        double share;
        std::vector<double> cut;
        Playback playback;
        std::vector<double> stored;
    };
    const Case cases[] = {
        {"noise, two records", kT, 1.0, {500, 500}, {false, false, false}, {448, 448}},
        {"noise after a voiced phone: the gap too", kT, 1.0, {500, 500}, {false, false, true}, {417, 417}},
        {"voiced records round up to periods", kT, 1.0, {600, 300}, {false, true, false}, {540, 270}},
        {"a silent closure is played as stored", kT, 1.0, {800}, {true, false, true}, {800}},
        {"too long: heard at the upper bound", kT, 0.5, {600, 600}, {false, false, false}, {298, 298}},
        {"what the driver adds beyond the segment leaves a sample", kT, 0.1, {50}, {false, false, true}, {1}},
        {"a code stored as cut ignores the driver", kA, 0.25, {300}, {false, false, true}, {300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> stored = d.Stored(c.code, 0, c.share, c.cut, c.playback);
        ASSERT_EQ(stored.size(), c.stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(stored[i], c.stored[i], 1e-9);
    }
}

TEST(UnitDurationsTest, EveryStoredPieceLastsAtLeastOneSample)
{
    DurationSettings s = Settings();
    s.low = 0; // no lower bound: an empty piece would stay empty
    const UnitDurations d(Fixture(), s);
    const std::vector<double> stored = d.Stored(kT, 0, 0.5, {0, 0});
    for (double v : stored)
        EXPECT_GE(v, 1.0);
}

} // namespace
