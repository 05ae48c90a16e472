// Word-final consonants whose amplitude glides on to the pause after them, and quieter
// releases of word-final stops.

#include "tools/voicebuild/EndFades.h"

#include "speech/PhonemeNames.h"

#include <gtest/gtest.h>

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

} // namespace
