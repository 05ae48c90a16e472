// The voice's codebook: the k-means of the analysed frames, its starts and its weights.

#include "tools/voicebuild/Codebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using voicebuild::CodebookCells;
using voicebuild::CodebookDistance;
using voicebuild::CodebookSettings;
using voicebuild::CodebookStart;
using voicebuild::CodebookVector;
using voicebuild::NearestCentre;
using voicebuild::QuantiseCodebook;
using voicebuild::QuantiseCodebookInTwo;

CodebookVector Point(float x, float y)
{
    CodebookVector v{};
    v[0] = x;
    v[5] = y;
    return v;
}

// Frames spread evenly over a square with a little noise in every coefficient: no
// natural clusters, so where the cells end up depends on the start alone.
std::vector<CodebookVector> Square(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> side(0.0f, 1.0f), noise(-0.01f, 0.01f);
    std::vector<CodebookVector> frames;
    for (int i = 0; i < count; ++i) {
        CodebookVector v = Point(side(random), side(random));
        for (float& x : v)
            x += noise(random);
        frames.push_back(v);
    }
    return frames;
}

CodebookSettings Splitting()
{
    CodebookSettings s;
    s.start = CodebookStart::Split;
    s.iterations = 200;
    return s;
}

// The mean distance from each centre of `a` to the nearest centre of `b`.
double MeanShift(const std::vector<CodebookVector>& a, const std::vector<CodebookVector>& b)
{
    double sum = 0;
    for (const CodebookVector& c : a)
        sum += std::sqrt(CodebookDistance(c, b[static_cast<size_t>(NearestCentre(b, c))]));
    return sum / static_cast<double>(a.size());
}

// The mean distance from each centre to its nearest other centre.
double MeanSpacing(const std::vector<CodebookVector>& centres)
{
    double sum = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        double best = 1e30;
        for (size_t j = 0; j < centres.size(); ++j)
            if (j != i)
                best = std::min(best, static_cast<double>(CodebookDistance(centres[i], centres[j])));
        sum += std::sqrt(best);
    }
    return sum / static_cast<double>(centres.size());
}

TEST(CodebookTest, EveryStartEndsWithEachFrameInItsNearestCellAndTheErrorOfThoseCells)
{
    const std::vector<CodebookVector> frames = Square(600, 1);
    struct Case {
        CodebookStart start;
        int iterations;
    };
    for (const Case& c : {Case{CodebookStart::Split, 200}, Case{CodebookStart::Random, 14},
                          Case{CodebookStart::Spread, 40}}) {
        CodebookSettings s;
        s.start = c.start;
        s.iterations = c.iterations;
        const CodebookCells cells = QuantiseCodebook(frames, {}, 24, s);
        ASSERT_EQ(cells.centres.size(), 24u);
        ASSERT_EQ(cells.cell.size(), frames.size());
        double error = 0;
        for (size_t i = 0; i < frames.size(); ++i)
            error += CodebookDistance(frames[i], cells.centres[static_cast<size_t>(cells.cell[i])]);
        EXPECT_NEAR(cells.error, error, 1e-6 * error);
        if (c.start != CodebookStart::Split)
            continue; // a fixed number of iterations may stop on an update that moved centres
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(cells.cell[i], NearestCentre(cells.centres, frames[i])) << "frame " << i;
        // Settled: every centre is the mean of its cell.
        std::vector<CodebookVector> mean(cells.centres.size());
        std::vector<int> count(cells.centres.size(), 0);
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto k = static_cast<size_t>(cells.cell[i]);
            for (size_t d = 0; d < mean[k].size(); ++d)
                mean[k][d] += frames[i][d];
            ++count[k];
        }
        for (size_t k = 0; k < mean.size(); ++k) {
            ASSERT_GT(count[k], 0) << "cell " << k << " is empty";
            for (size_t d = 0; d < mean[k].size(); ++d)
                EXPECT_NEAR(cells.centres[k][d], mean[k][d] / static_cast<float>(count[k]), 1e-5) << "cell " << k;
        }
    }
}

TEST(CodebookTest, ManyFramesSharedOutOverTheCoresEachTakeTheirNearestCell)
{
    // Enough frames times cells that the assignment runs on several threads.
    const std::vector<CodebookVector> frames = Square(20000, 7);
    CodebookSettings s = Splitting();
    s.iterations = 1;
    const CodebookCells cells = QuantiseCodebook(frames, {}, 128, s);
    ASSERT_EQ(cells.centres.size(), 128u);
    size_t wrong = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        wrong += cells.cell[i] != NearestCentre(cells.centres, frames[i]);
    EXPECT_EQ(wrong, 0u);
}

TEST(CodebookTest, SplittingGivesARareDistantClassCellsOfItsOwn)
{
    // 2,000 vowel-like frames in the square and 12 burst-like frames far from them, in two
    // groups: no cell of a burst holds a vowel or a burst of the other group.
    std::vector<CodebookVector> frames = Square(2000, 2);
    for (int i = 0; i < 6; ++i) {
        frames.push_back(Point(4.0f + 0.01f * static_cast<float>(i), 4.0f));
        frames.push_back(Point(-3.0f, 5.0f + 0.01f * static_cast<float>(i)));
    }
    const CodebookCells cells = QuantiseCodebook(frames, {}, 16, Splitting());
    std::vector<int> group(cells.centres.size(), -1); // by cell: 0 vowels, 1 and 2 bursts
    for (size_t i = 0; i < frames.size(); ++i) {
        const int g = i < 2000 ? 0 : 1 + static_cast<int>(i % 2);
        int& of = group[static_cast<size_t>(cells.cell[i])];
        ASSERT_TRUE(of == -1 || of == g) << "frame " << i << " shares cell " << cells.cell[i];
        of = g;
    }
}

TEST(CodebookTest, SplittingIsRepeatableAndMovesLittleWhenAFewFramesAreLeftOut)
{
    const std::vector<CodebookVector> frames = Square(4000, 3);
    const CodebookCells all = QuantiseCodebook(frames, {}, 32, Splitting());
    const CodebookCells again = QuantiseCodebook(frames, {}, 32, Splitting());
    EXPECT_EQ(all.cell, again.cell);
    // Leaving out 1 % of the frames (weight 0) moves the centres by a small part of
    // their spacing: the cells stay where they were (from a random start drawn again, the
    // centres of this fixture move by more than a third of their spacing).
    const double spacing = MeanSpacing(all.centres);
    for (unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 random(seed);
        std::vector<double> weights(frames.size(), 1.0);
        for (double& w : weights)
            if (random() % 100 == 0)
                w = 0;
        const CodebookCells fewer = QuantiseCodebook(frames, weights, 32, Splitting());
        EXPECT_LT(MeanShift(all.centres, fewer.centres), 0.2 * spacing) << "seed " << seed;
        EXPECT_LT(MeanShift(fewer.centres, all.centres), 0.2 * spacing) << "seed " << seed;
    }
}

TEST(CodebookTest, AFrameOfWeightTwoCountsAsTwoAndAFrameOfWeightZeroNotAtAll)
{
    std::vector<CodebookVector> frames = Square(300, 4);
    std::vector<CodebookVector> doubled = frames;
    std::vector<double> weights(frames.size(), 1.0);
    for (size_t i = 0; i < 300; i += 3) {
        weights[i] = 2;
        doubled.push_back(frames[i]);
    }
    // A far frame of weight zero still takes a cell but moves no centre.
    frames.push_back(Point(50.0f, 50.0f));
    weights.push_back(0);
    const CodebookCells weighted = QuantiseCodebook(frames, weights, 12, Splitting());
    const CodebookCells copies = QuantiseCodebook(doubled, {}, 12, Splitting());
    ASSERT_EQ(weighted.centres.size(), copies.centres.size());
    for (size_t c = 0; c < copies.centres.size(); ++c)
        for (size_t d = 0; d < copies.centres[c].size(); ++d)
            EXPECT_NEAR(weighted.centres[c][d], copies.centres[c][d], 1e-4) << "centre " << c;
    EXPECT_NEAR(weighted.error, copies.error, 1e-6 * copies.error);
    for (const CodebookVector& c : weighted.centres)
        EXPECT_LT(c[0], 2.0f);
    EXPECT_EQ(weighted.cell.back(), NearestCentre(weighted.centres, frames.back()));
}

TEST(CodebookTest, FewOrCoincidingFramesGiveNoMoreCellsThanDistinctFrames)
{
    struct Case {
        const char* name;
        std::vector<CodebookVector> frames;
        size_t cells;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"fewer than k", {Point(0, 0), Point(1, 0), Point(0, 1)}, 3},
        {"all alike", std::vector<CodebookVector>(50, Point(0.5f, 0.5f)), 1},
        {"two places", {Point(0, 0), Point(0, 0), Point(1, 1), Point(1, 1), Point(1, 1)}, 2},
    };
    for (const Case& c : cases) {
        const CodebookCells cells = QuantiseCodebook(c.frames, {}, 8, Splitting());
        EXPECT_EQ(cells.centres.size(), c.cells) << c.name;
        EXPECT_EQ(cells.cell.size(), c.frames.size()) << c.name;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(CodebookDistance(c.frames[i], cells.centres[static_cast<size_t>(cells.cell[i])]), 0.0f)
                << c.name << " frame " << i;
        EXPECT_EQ(cells.error, 0.0) << c.name;
    }
}

TEST(CodebookTest, AGroupQuantisedApartKeepsItsOwnCellsAmongManyOtherFrames)
{
    // 100 group frames among 1,500 others over the same square: the group's frames take
    // only the first 8 cells, the others only the remaining 16, and each frame's cell is
    // the nearest of its own side's.
    std::vector<CodebookVector> frames = Square(1500, 5);
    const std::vector<CodebookVector> few = Square(100, 6);
    frames.insert(frames.end(), few.begin(), few.end());
    std::vector<bool> group(frames.size(), false);
    for (size_t i = 1500; i < frames.size(); ++i)
        group[i] = true;
    const CodebookCells cells = QuantiseCodebookInTwo(frames, {}, group, 8, 24, Splitting());
    ASSERT_EQ(cells.centres.size(), 24u);
    const std::vector<CodebookVector> groupCentres(cells.centres.begin(), cells.centres.begin() + 8);
    const std::vector<CodebookVector> otherCentres(cells.centres.begin() + 8, cells.centres.end());
    double error = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int c = cells.cell[i];
        if (group[i])
            EXPECT_EQ(c, NearestCentre(groupCentres, frames[i])) << "frame " << i;
        else
            EXPECT_EQ(c, 8 + NearestCentre(otherCentres, frames[i])) << "frame " << i;
        error += CodebookDistance(frames[i], cells.centres[static_cast<size_t>(c)]);
    }
    EXPECT_NEAR(cells.error, error, 1e-6 * error);
}

} // namespace
