// Measured targets of phonemes' parts moved by what their segments were heard beyond
// their recordings.

#include "tools/voicebuild/PartLevels.h"

#include "speech/PhonemeNames.h"
#include "speech/ProsodyState.h"
#include "speech/VoicePack.h"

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

// Every target 60.
std::vector<std::array<std::int8_t, 6>> Level()
{
    std::vector<std::array<std::int8_t, 6>> t(static_cast<size_t>(2 * (RussianSoundTables().unitFactor + 1)));
    for (auto& row : t)
        row.fill(60);
    return t;
}

TEST(PartLevelsTest, OneTargetStepIsTwoSixteenthsOfAnOctaveOfAmplitude)
{
    EXPECT_NEAR(DbPerTargetStep(), 0.7526, 1e-4);
}

TEST(PartLevelsTest, OnlyTheListedPartsOfMeasuredRowsMoveByTheNearestWholeStep)
{
    const SoundTables& tables = RussianSoundTables();
    struct Case {
        PartLevelOffset offset;
        int before;  // every target of the fixture before
        int changed; // the part's start and end target in its row after; the rest stay
    };
    const Case cases[] = {
        {{"I", 1, 1, -7.5}, 60, 70},  // heard 10 steps too soft: 10 up
        {{"I", 0, 1, -7.5}, 60, 70},  // the row before a vowel alone
        {{"t", 1, 1, 3.0}, 60, 56},   // heard 4 steps too loud: 4 down
        {{"e", 1, 0, 0.3}, 60, 60},   // less than half a step
        {{"E", 1, 2, -0.5}, 60, 61},  // more than half a step
        {{"f", 1, 2, -12.0}, 100, 110}, // held at the highest target
        {{"f", 1, 0, 12.0}, 10, 0},     // and at silence
        {{"a", 1, 1, -7.5}, 60, 60},  // rows the sound tables fix
        {{"p", 0, 1, -7.5}, 60, 60},
        {{"n", 1, 2, -7.5}, 60, 60},  // a part the phoneme does not have
        {{"n", 2, 0, -7.5}, 60, 60},  // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offset.name) + " row " + std::to_string(c.offset.row) + " part " +
                     std::to_string(c.offset.part));
        const int code = CodeOf(c.offset.name);
        ASSERT_GT(code, 0);
        auto before = Level();
        for (auto& row : before)
            row.fill(static_cast<std::int8_t>(c.before));
        auto after = before;
        OffsetPartLevels(after, tables, RussianPhonemeNames(), {c.offset});
        if (c.offset.row >= 0 && c.offset.row <= 1) {
            auto& row = after[static_cast<size_t>(code * 2 + c.offset.row)];
            for (int at : {c.offset.part, c.offset.part + 3})
                if (at >= 0 && at < 6) {
                    EXPECT_EQ(row[static_cast<size_t>(at)], c.changed) << "index " << at;
                    row[static_cast<size_t>(at)] = static_cast<std::int8_t>(c.before);
                }
        }
        EXPECT_EQ(after, before); // nothing else moves
    }
}

TEST(PartLevelsTest, TargetsWithoutAValueOfTheirOwnStayWithout)
{
    const int code = CodeOf("u");
    ASSERT_GT(code, 0);
    auto targets = Level();
    auto& row = targets[static_cast<size_t>(code * 2 + 1)];
    row[1] = kNoTarget; // the middle's start: the amplitude glides on from the head
    OffsetPartLevels(targets, RussianSoundTables(), RussianPhonemeNames(), {{"u", 1, 1, -3.0}});
    EXPECT_EQ(row[1], kNoTarget);
    EXPECT_EQ(row[4], 64);
}

TEST(PartLevelsTest, OffsetsOfSeveralPartsAndPhonemesAddUp)
{
    const int code = CodeOf("y");
    ASSERT_GT(code, 0);
    auto targets = Level();
    OffsetPartLevels(targets, RussianSoundTables(), RussianPhonemeNames(),
                     {{"y", 1, 0, -1.5}, {"y", 1, 0, -1.5}, {"y", 1, 2, 1.5}});
    const auto& row = targets[static_cast<size_t>(code * 2 + 1)];
    EXPECT_EQ(row[0], 64);
    EXPECT_EQ(row[3], 64);
    EXPECT_EQ(row[1], 60);
    EXPECT_EQ(row[2], 58);
    EXPECT_EQ(row[5], 58);
}

TEST(PartLevelsTest, OnlyTheHeadsOfMeasuredVowelsStartAtTheirMiddlesLevel)
{
    const SoundTables& tables = RussianSoundTables();
    struct Case {
        std::string_view name;
        bool moves; // whether the head's start target takes the middle's end target
    };
    const Case cases[] = {
        {"I", true}, {"E", true}, {"^", true}, {"=", true}, {"e", true}, {"u", true}, {"y", true},
        {"i", false}, {"a", false}, {"o", false}, // rows the sound tables fix
        {"n", false}, {"t", false}, {"f", false}, // consonants
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = CodeOf(c.name);
        ASSERT_GT(code, 0);
        auto before = Level();
        for (size_t row : {static_cast<size_t>(code * 2), static_cast<size_t>(code * 2 + 1)}) {
            before[row][0] = 50;                                  // the head's start
            before[row][4] = static_cast<std::int8_t>(70 + row % 2); // the middle's end, by row
        }
        auto after = before;
        StartVowelsAtMiddle(after, tables, RussianPhonemeNames());
        for (size_t row : {static_cast<size_t>(code * 2), static_cast<size_t>(code * 2 + 1)}) {
            EXPECT_EQ(after[row][0], c.moves ? before[row][4] : 50) << "row " << row;
            after[row][0] = before[row][0];
        }
        EXPECT_EQ(after, before); // nothing else moves
    }
}

TEST(PartLevelsTest, AVowelWhoseMiddleHasNoEndTargetKeepsItsHead)
{
    const int code = CodeOf("e");
    ASSERT_GT(code, 0);
    auto targets = Level();
    auto& row = targets[static_cast<size_t>(code * 2 + 1)];
    row[0] = 50;
    row[4] = kNoTarget;
    StartVowelsAtMiddle(targets, RussianSoundTables(), RussianPhonemeNames());
    EXPECT_EQ(row[0], 50);
}

} // namespace
