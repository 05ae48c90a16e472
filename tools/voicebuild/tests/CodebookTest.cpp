// The voice's codebook: the k-means of the analysed frames, its starts, its weights and
// the frames' stress on their coefficients.

#include "tools/voicebuild/Codebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using voicebuild::CodebookCells;
using voicebuild::CodebookDistance;
using voicebuild::CodebookSettings;
using voicebuild::CodebookStart;
using voicebuild::CodebookVector;
using voicebuild::EvenStress;
using voicebuild::NearestCentre;
using voicebuild::QuantiseCodebook;
using voicebuild::QuantiseCodebookInGroups;
using voicebuild::QuantiseCodebookInTwo;
using voicebuild::ShareEntries;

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
        bool settles; // enough iterations for the cells to hold still
    };
    for (const Case& c : {Case{CodebookStart::Split, 200, true}, Case{CodebookStart::Random, 14, false},
                          Case{CodebookStart::Spread, 40, false}, Case{CodebookStart::Random, 1000, true},
                          Case{CodebookStart::Spread, 1000, true}}) {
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
        if (!c.settles)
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

// Tight clusters of unequal size, a unit apart: one of `large` frames and `small` of
// `few` frames each, so that k random frames as a start often lie in the large one.
std::vector<CodebookVector> UnequalClusters(int large, int small, int few)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
    std::vector<CodebookVector> frames;
    for (int c = 0; c <= small; ++c) {
        for (int i = 0, count = c == 0 ? large : few; i < count; ++i) {
            CodebookVector v = Point(static_cast<float>(c % 3), static_cast<float>(c / 3));
            for (float& x : v)
                x += noise(random);
            frames.push_back(v);
        }
    }
    return frames;
}

// Whether every cluster of UnequalClusters has a cell of its own (it holds only that
// cluster's frames).
bool EveryClusterApart(const std::vector<CodebookVector>& frames, const CodebookCells& cells)
{
    std::vector<std::vector<int>> clustersOf(cells.centres.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const int cluster = static_cast<int>(std::lround(frames[i][0])) + 3 * static_cast<int>(std::lround(frames[i][5]));
        auto& in = clustersOf[static_cast<size_t>(cells.cell[i])];
        if (std::find(in.begin(), in.end(), cluster) == in.end())
            in.push_back(cluster);
    }
    return std::none_of(clustersOf.begin(), clustersOf.end(), [](const std::vector<int>& in) { return in.size() > 1; });
}

TEST(CodebookTest, SeveralStartsKeepTheCellsOfTheLowestErrorWhereOneStartMergesClusters)
{
    // Three clusters, three cells: a draw of three random frames often puts two in the
    // large cluster, which then takes two cells while the small ones share the third;
    // Lloyd's iterations cannot undo that, however many run.
    const std::vector<CodebookVector> frames = UnequalClusters(40, 2, 20);
    CodebookSettings one;
    one.start = CodebookStart::Random;
    one.iterations = 100;
    // A seed whose single start merges two clusters.
    for (one.seed = 1; one.seed < 50; ++one.seed)
        if (!EveryClusterApart(frames, QuantiseCodebook(frames, {}, 3, one)))
            break;
    ASSERT_LT(one.seed, 50u) << "every single start kept the clusters apart";
    const CodebookCells single = QuantiseCodebook(frames, {}, 3, one);
    CodebookSettings several = one;
    several.starts = 8;
    const CodebookCells best = QuantiseCodebook(frames, {}, 3, several);
    EXPECT_TRUE(EveryClusterApart(frames, best)) << "from seed " << one.seed;
    EXPECT_LT(best.error, single.error);
    // The first of the starts is the single one: a start of equal error does not replace it.
    several.starts = 1;
    EXPECT_EQ(QuantiseCodebook(frames, {}, 3, several).cell, single.cell);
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

TEST(CodebookTest, EntriesAreSharedByWeightWithOneForEveryGroupOfAnyWeight)
{
    struct Case {
        std::vector<double> weights;
        size_t k;
        std::vector<size_t> share;
    };
    const Case cases[] = {
        {{3, 1}, 8, {6, 2}},          // in proportion
        {{1, 0, 1}, 3, {2, 0, 1}},    // none for a group of no weight; a tie to the first
        {{100, 1, 1}, 10, {8, 1, 1}}, // the light groups keep one each
        {{1, 1, 1, 1}, 2, {1, 1, 0, 0}}, // fewer entries than groups
        {{0, 0}, 5, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareEntries(c.weights, c.k), c.share) << c.weights.size() << " groups, " << c.k << " entries";
}

TEST(CodebookTest, GroupsQuantisedApartShareNoCellAndPassOnTheEntriesTheyCannotUse)
{
    // Two groups over the same square, and a third of two coinciding frames given more
    // entries than it can use: quantised together the cells would mix the first two.
    std::vector<CodebookVector> frames = Square(300, 8);
    const std::vector<CodebookVector> second = Square(300, 9);
    frames.insert(frames.end(), second.begin(), second.end());
    std::vector<int> group(frames.size(), 0);
    std::fill(group.begin() + 300, group.end(), 2);
    frames.push_back(Point(0.5f, 0.5f));
    frames.push_back(Point(0.5f, 0.5f));
    group.push_back(1);
    group.push_back(1);
    // Group 1 can use one of its 5 entries; group 2 takes the other 4 beside its own 10.
    const CodebookCells cells = QuantiseCodebookInGroups(frames, {}, group, {10, 5, 10}, Splitting());
    ASSERT_EQ(cells.centres.size(), 25u);
    std::vector<int> groupOfCell(cells.centres.size(), -1);
    std::vector<int> cellsOfGroup(3, 0);
    double error = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto c = static_cast<size_t>(cells.cell[i]);
        if (groupOfCell[c] < 0) {
            groupOfCell[c] = group[i];
            ++cellsOfGroup[static_cast<size_t>(group[i])];
        }
        EXPECT_EQ(groupOfCell[c], group[i]) << "cell " << c << " holds frames of two groups";
        error += CodebookDistance(frames[i], cells.centres[c]);
    }
    EXPECT_EQ(cellsOfGroup, (std::vector<int>{10, 1, 14}));
    EXPECT_NEAR(cells.error, error, 1e-6 * error);
}

TEST(CodebookTest, AFramesStressDecidesWhichCoefficientsItsCellKeeps)
{
    // Two kinds of frame a little apart in coefficient 2 (a close pair's place), spread
    // widely and alike in coefficient 7 (a wide one's). By the even stress the two cells
    // split the spread of coefficient 7 and mix the kinds; stressed on coefficient 2 (and
    // hardly on 7), each cell holds one kind.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> wide(-1.0f, 1.0f);
    std::vector<CodebookVector> frames;
    std::vector<int> kind;
    for (int i = 0; i < 400; ++i) {
        CodebookVector v{};
        kind.push_back(i % 2);
        v[2] = i % 2 == 0 ? 0.0f : 0.3f;
        v[7] = wide(random);
        frames.push_back(v);
    }
    CodebookVector stressed = EvenStress();
    stressed[2] = 40;
    stressed[7] = 0.1f;
    struct Case {
        const char* name;
        std::vector<CodebookVector> stress;
        bool kindsApart;
    };
    const Case cases[] = {
        {"even", {}, false},
        {"on the close pair", std::vector<CodebookVector>(frames.size(), stressed), true},
    };
    for (const Case& c : cases) {
        for (CodebookStart start : {CodebookStart::Split, CodebookStart::Random, CodebookStart::Spread}) {
            CodebookSettings s = Splitting();
            s.start = start;
            s.iterations = start == CodebookStart::Split ? 200 : 20;
            const CodebookCells cells = QuantiseCodebook(frames, {}, 2, s, c.stress);
            ASSERT_EQ(cells.centres.size(), 2u) << c.name;
            std::vector<std::array<int, 2>> count(2, {0, 0});
            for (size_t i = 0; i < frames.size(); ++i)
                ++count[static_cast<size_t>(cells.cell[i])][static_cast<size_t>(kind[i])];
            const bool apart = (count[0][0] == 0 || count[0][1] == 0) && (count[1][0] == 0 || count[1][1] == 0);
            EXPECT_EQ(apart, c.kindsApart) << c.name << " start " << static_cast<int>(start);
            if (start == CodebookStart::Split && !c.stress.empty()) {
                for (size_t i = 0; i < frames.size(); ++i)
                    EXPECT_EQ(cells.cell[i], NearestCentre(cells.centres, frames[i], c.stress[i])) << "frame " << i;
            }
        }
    }
}

TEST(CodebookTest, EachCoefficientOfACentreIsItsFramesMeanWeightedByWeightAndStress)
{
    // One cell of three frames: each coefficient of its centre is the mean of the frames'
    // weighted by weight times stress on that coefficient; the error sums their stressed
    // squared distances.
    const std::vector<CodebookVector> frames = {Point(0, 0), Point(1, 4), Point(3, 8)};
    const std::vector<double> weights = {1, 2, 1};
    CodebookVector a = EvenStress(), b = EvenStress(), c = EvenStress();
    a[0] = 1, b[0] = 1, c[0] = 6; // coefficient 0: (0 + 2 + 18) / 9
    a[5] = 4, b[5] = 1, c[5] = 0; // coefficient 5: (0 + 8 + 0) / 6
    const std::vector<CodebookVector> stress = {a, b, c};
    for (CodebookStart start : {CodebookStart::Split, CodebookStart::Random}) {
        CodebookSettings s = Splitting();
        s.start = start;
        const CodebookCells cells = QuantiseCodebook(frames, weights, 1, s, stress);
        ASSERT_EQ(cells.centres.size(), 1u);
        EXPECT_NEAR(cells.centres[0][0], 20.0 / 9, 1e-5);
        EXPECT_NEAR(cells.centres[0][5], 8.0 / 6, 1e-5);
        double error = 0;
        for (size_t i = 0; i < frames.size(); ++i)
            error += weights[i] * CodebookDistance(frames[i], cells.centres[0], stress[i]);
        EXPECT_NEAR(cells.error, error, 1e-6 * error);
    }
}

TEST(CodebookTest, AGroupQuantisedApartTakesTheStressOfItsOwnFrames)
{
    // Frames of a group and others interleaved, each with a stress of its own: each side's
    // cells are those its own frames give with their own stress alone.
    const std::vector<CodebookVector> frames = Square(900, 10);
    std::mt19937 random(10);
    std::uniform_real_distribution<float> stressOf(0.2f, 5.0f);
    std::vector<CodebookVector> stress(frames.size());
    for (CodebookVector& s : stress)
        for (float& x : s)
            x = stressOf(random);
    std::vector<bool> group(frames.size(), false);
    std::array<std::vector<CodebookVector>, 2> part, partStress;
    for (size_t i = 0; i < frames.size(); ++i) {
        group[i] = i % 3 == 0;
        part[group[i] ? 0 : 1].push_back(frames[i]);
        partStress[group[i] ? 0 : 1].push_back(stress[i]);
    }
    const CodebookCells both = QuantiseCodebookInTwo(frames, {}, group, 6, 20, Splitting(), stress);
    const CodebookCells first = QuantiseCodebook(part[0], {}, 6, Splitting(), partStress[0]);
    const CodebookCells second = QuantiseCodebook(part[1], {}, 14, Splitting(), partStress[1]);
    ASSERT_EQ(both.centres.size(), 20u);
    std::array<size_t, 2> at{0, 0};
    for (size_t i = 0; i < frames.size(); ++i) {
        const size_t g = group[i] ? 0 : 1;
        const int expected = g == 0 ? first.cell[at[0]] : 6 + second.cell[at[1]];
        ++at[g];
        EXPECT_EQ(both.cell[i], expected) << "frame " << i;
    }
    for (size_t c = 0; c < 6; ++c)
        EXPECT_EQ(both.centres[c], first.centres[c]) << "centre " << c;
    EXPECT_NEAR(both.error, first.error + second.error, 1e-6 * both.error);
}

TEST(CodebookTest, AFramesLineSpectrumStressWeighsItsClosePairsAndPeaksAndSumsAsTheEvenStress)
{
    std::array<double, 10> evenMel{}, flat{}, peak{};
    for (size_t i = 0; i < evenMel.size(); ++i) {
        evenMel[i] = static_cast<double>(i + 1);
        flat[i] = 1;
        peak[i] = i == 6 ? 100 : 1;
    }
    // Frequencies 2 and 3 a tenth apart, the others a step or more.
    std::array<double, 10> pairMel = evenMel;
    pairMel[3] = 3.1;
    const CodebookVector even = EvenStress();
    float evenSum = 0;
    for (float x : even)
        evenSum += x;
    struct Case {
        const char* name;
        std::array<double, 10> mel, power;
        double pairPower, peakPower;
    };
    const Case cases[] = {
        {"no powers", pairMel, peak, 0, 0},
        {"a close pair", pairMel, flat, 1, 0},
        {"a peak", evenMel, peak, 0, 0.5},
    };
    for (const Case& c : cases) {
        const CodebookVector s = voicebuild::LineSpectrumStress(c.mel, 11, c.power, c.pairPower, c.peakPower);
        float sum = 0;
        for (float x : s)
            sum += x;
        EXPECT_NEAR(sum, evenSum, 1e-4) << c.name;
        std::array<double, 10> relative{}; // against the even stress
        for (size_t d = 0; d < s.size(); ++d)
            relative[d] = s[d] / even[d];
        for (size_t d = 0; d < s.size(); ++d) {
            if (c.pairPower == 0 && c.peakPower == 0) {
                EXPECT_NEAR(s[d], even[d], 1e-6) << c.name << " " << d;
            }
            if (c.pairPower > 0 && d != 2 && d != 3) {
                EXPECT_GT(std::min(relative[2], relative[3]), 4 * relative[d]) << c.name << " " << d;
            }
            if (c.peakPower > 0) {
                EXPECT_NEAR(relative[d], d == 6 ? 10 * relative[0] : relative[0], 1e-5) << c.name << " " << d;
            }
        }
    }
}

} // namespace
