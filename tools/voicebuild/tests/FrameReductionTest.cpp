// How segments become records: counts, spans, the unit's 40-byte budget and the
// durations stored for extra records.

#include "tools/voicebuild/FrameReduction.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using namespace voicebuild;

constexpr int kRate = 10800;

TEST(FrameReductionTest, RecordCountsFollowTheDefaultRuleOrTheLongestRecord)
{
    struct Case {
        int ms;
        double recordMs;
        int want;
    };
    const Case cases[] = {
        {20, 0, 1}, {45, 0, 1}, {46, 0, 2}, {200, 0, 2}, // default: two beyond 45 ms
        {20, 10, 2}, {30, 10, 3}, {31, 10, 4}, {46, 10, 5}, {5, 10, 1},
        {50, 60, 2}, // never fewer than the default rule gives
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordCount(c.ms * kRate / 1000, kRate, RecordSettings{c.recordMs, 0}), c.want)
            << c.ms << " ms, records of " << c.recordMs;
}

TEST(FrameReductionTest, SpansCoverTheSegmentInOrderWithoutGaps)
{
    for (int count : {1, 2, 3, 7}) {
        const auto spans = RecordSpans(100, 423, count);
        ASSERT_EQ(spans.size(), static_cast<size_t>(count));
        EXPECT_EQ(spans.front().first, 100);
        EXPECT_EQ(spans.back().second, 423);
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_LT(spans[i].first, spans[i].second);
            EXPECT_LE(spans[i].second - spans[i].first, 323 / count + 1);
            if (i > 0) {
                EXPECT_EQ(spans[i].first, spans[i - 1].second);
            }
        }
    }
}

TEST(FrameReductionTest, AUnitKeepsWithinItsBytesTakingRecordsFromTheDensestSegment)
{
    // A closure (silent), a long vowel part and a short one, with records of 10 ms.
    std::vector<SegmentRecords> unit(3);
    unit[0].silent = true;
    unit[0].samples = 500;
    unit[1].samples = 1500; // 139 ms: 14 records wanted
    unit[1].count = 14;
    unit[2].samples = 600; // 56 ms in 3 records of 19 ms
    unit[2].count = 3;
    EXPECT_EQ(UnitBytes(unit), 1 + 2 + 42 + 2 + 9);
    FitUnit(unit, 40, 40);
    EXPECT_LE(UnitBytes(unit), 40);
    EXPECT_GE(UnitBytes(unit), 38) << "no more records taken off than needed";
    EXPECT_EQ(unit[2].count, 3) << "the part with the longer records keeps them";
    EXPECT_EQ(unit[1].count, 8);

    // Nothing left to take: every segment down to one record, a burst keeps its two.
    std::vector<SegmentRecords> tight(5);
    for (auto& s : tight)
        s.count = 3, s.samples = 200;
    tight[0].fixed = true;
    FitUnit(tight, 20, 20);
    EXPECT_EQ(UnitBytes(tight), 10 + 4 * 5);
    for (size_t i = 1; i < tight.size(); ++i)
        EXPECT_EQ(tight[i].count, 1);

    // The ring's bound: records come off the densest segments until the unit has six.
    std::vector<SegmentRecords> many(3);
    for (size_t i = 0; i < many.size(); ++i)
        many[i].count = 4, many[i].samples = 400 + 200 * static_cast<int>(i);
    FitUnit(many, 40, 6);
    EXPECT_EQ(UnitRecords(many), 6);
    EXPECT_EQ(many[0].count, 1);
    EXPECT_EQ(many[1].count, 2);
    EXPECT_EQ(many[2].count, 3);
}

TEST(FrameReductionTest, ExtraRecordsAreStoredShorterByTheDriversRounding)
{
    const std::vector<double> four = {100, 100, 100, 100};
    const auto shorter = CompensatedLengths(four, 2, 44);
    ASSERT_EQ(shorter.size(), 4u);
    EXPECT_DOUBLE_EQ(std::accumulate(shorter.begin(), shorter.end(), 0.0), 400 - 2 * 44);
    EXPECT_EQ(CompensatedLengths(four, 4, 44), four) << "the default count is stored as cut";
    EXPECT_EQ(CompensatedLengths(four, 2, 0), four);
    const auto tiny = CompensatedLengths({10, 10, 10}, 1, 44);
    for (double l : tiny)
        EXPECT_EQ(l, 1.0);
}

} // namespace
