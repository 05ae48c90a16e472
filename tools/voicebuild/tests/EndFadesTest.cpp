// Word-final consonants whose amplitude glides on to the pause after them, and quieter
// releases of word-final stops.

#include "tools/voicebuild/EndFades.h"

#include "speech/PhonemeNames.h"
#include "speech/VoicePack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>

namespace {

using namespace voicebuild;

int CodeOf(std::string_view name)
{
    const std::string_view* names = RussianPhonemeNames();
    for (int c = 1; c <= RussianSoundTables().unitFactor; ++c)
        if (names[c] == name)
            return c;
    return -1;
}

// Every target distinct, none of them 127.
std::vector<std::array<std::int8_t, 6>> Numbered()
{
    std::vector<std::array<std::int8_t, 6>> t(static_cast<size_t>(2 * (RussianSoundTables().unitFactor + 1)));
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t i = 0; i < 6; ++i)
            t[r][i] = static_cast<std::int8_t>((r * 6 + i) % 120);
    return t;
}

TEST(EndFadesTest, OnlyTheLastPartOfMeasuredConsonantsBeforeNoVowelLosesItsEndTarget)
{
    const SoundTables& tables = RussianSoundTables();
    const auto before = Numbered();
    auto after = before;
    GlideConsonantEnds(after, tables, RussianPhonemeNames(), CodeOf("sl"));
    struct Case {
        std::string_view name;
        int gliding; // the index in row 1 that becomes 127; -1: the rows stay
    };
    const Case cases[] = {
        {"tj", 4}, {"t", 4}, {"kj", 4}, // closure and release: the release ends
        {"n", 3}, {"nj", 3}, {"mj", 3}, // one part
        {"rj", 3},
        {"f", 5}, {"zh", 5}, {"j", 5}, {"ch", 5}, // three parts
        {"p", -1}, {"m", -1}, {"s", -1}, {"r", -1}, // rows the sound tables fix
        {"e", -1}, {"u", -1}, {"^", -1}, // vowels
        {"sl", -1}, {"-", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = CodeOf(c.name);
        ASSERT_GT(code, 0);
        const size_t row0 = static_cast<size_t>(code) * 2, row1 = row0 + 1;
        EXPECT_EQ(after[row0], before[row0]);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(after[row1][i], static_cast<int>(i) == c.gliding ? 127 : before[row1][i]) << "index " << i;
        }
    }
    // No row before a vowel and no start target changes anywhere.
    for (size_t r = 0; r < after.size(); ++r) {
        for (size_t i = 0; i < 6; ++i) {
            if (r % 2 == 0 || i < 3) {
                EXPECT_EQ(after[r][i], before[r][i]) << "row " << r << " index " << i;
            }
        }
    }
}

TEST(EndFadesTest, AQuietReleaseStartsLowerWhereNoVowelFollowsAndNeverBelowZero)
{
    const SoundTables& tables = RussianSoundTables();
    struct Case {
        std::string_view name;
        int steps;
        int measured;    // the release's start target in row 1 before
        int quiet;       // after
    };
    const Case cases[] = {
        {"tj", 32, 69, 37},
        {"tj", 32, 20, 0}, // held at silence
        {"t", 5, 60, 55},
        {"p", 32, 60, 60}, // a row the sound tables fix
        {"n", 32, 60, 60}, // not a stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.measured));
        const size_t code = static_cast<size_t>(CodeOf(c.name));
        auto before = Numbered();
        before[code * 2 + 1][1] = static_cast<std::int8_t>(c.measured);
        auto after = before;
        QuietenRelease(after, tables, RussianPhonemeNames(), c.name, c.steps);
        EXPECT_EQ(after[code * 2 + 1][1], c.quiet);
        after[code * 2 + 1][1] = before[code * 2 + 1][1];
        EXPECT_EQ(after, before); // nothing else moves
    }
}

TEST(EndFadesTest, AVowelEndsLowerBeforeNoVowelOnlyInItsLastPartAndNeverBelowZero)
{
    const SoundTables& tables = RussianSoundTables();
    struct Case {
        std::string_view name;
        int measured; // the last part's end target in row 1 before
        int faded;    // after a fade of 40 steps; the row's other targets stay
    };
    const Case cases[] = {
        {"e", 70, 30}, {"u", 60, 20}, {"y", 45, 5},
        {"^", 30, 0}, // held at silence
        {"E", 66, 26}, {"=", 50, 10},
        {"i", 70, 70}, {"a", 70, 70}, {"o", 70, 70}, // rows the sound tables fix
        {"n", 70, 70}, {"t", 70, 70}, // consonants
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = CodeOf(c.name);
        ASSERT_GT(code, 0);
        const PartLayout& lay = tables.parts[static_cast<size_t>(code)];
        const size_t last = static_cast<size_t>(std::max<int>(lay.head, lay.firstTail + lay.tail) - 1 + 3);
        auto before = Numbered();
        before[static_cast<size_t>(code) * 2 + 1][last] = static_cast<std::int8_t>(c.measured);
        auto after = before;
        FadeVowelEnds(after, tables, RussianPhonemeNames(), CodeOf("sl"), 40);
        EXPECT_EQ(after[static_cast<size_t>(code) * 2 + 1][last], c.faded);
        after[static_cast<size_t>(code) * 2 + 1][last] = before[static_cast<size_t>(code) * 2 + 1][last];
        // No row before a vowel and no start target moves anywhere.
        for (size_t r = 0; r < after.size(); ++r)
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(after[r][i], before[r][i]) << "row " << r << " index " << i;
            }
        for (size_t r = 0; r < after.size(); r += 2) {
            EXPECT_EQ(after[r], before[r]) << "row " << r;
        }
        // Nor any consonant's or pause's row.
        for (int other = 1; other <= tables.unitFactor; ++other)
            if ((tables.features[static_cast<size_t>(other)] & feature::kVowel) == 0) {
                EXPECT_EQ(after[static_cast<size_t>(other) * 2 + 1], before[static_cast<size_t>(other) * 2 + 1])
                    << RussianPhonemeNames()[other];
            }
    }
}

TEST(EndFadesTest, APhoneIsBeforeAPauseOnlyWhereTheNextPhoneStandsForThePauseFirst)
{
    const int silence = CodeOf("sl"), a = CodeOf("a"), n = CodeOf("n");
    std::vector<Phone> phones(5);
    phones[0].codes = {a};
    phones[1].codes = {silence};
    phones[2].codes = {n, silence}; // the pause only as the second choice
    phones[3].codes = {};           // not usable
    phones[4].codes = {a};
    struct Case {
        int phone;
        bool before;
    };
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(BeforePause(phones, c.phone, silence), c.before) << "phone " << c.phone;
    }
}

} // namespace
