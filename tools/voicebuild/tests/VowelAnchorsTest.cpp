// Entries of a vowel's own for its frames whose codebook cell moves their formants.

#include "tools/voicebuild/VowelAnchors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using voicebuild::AnchorVowelEntries;
using voicebuild::CodebookCells;
using voicebuild::CodebookSettings;
using voicebuild::CodebookStart;
using voicebuild::CodebookVector;
using voicebuild::FormantPair;
using voicebuild::KeepsFormants;
using voicebuild::QuantiseCodebook;
using voicebuild::VowelAnchorReport;
using voicebuild::VowelAnchorSettings;
using voicebuild::VowelFrames;

// A toy codebook domain in which the first two coefficients are the first two formants
// in hundreds of Hz, as an entry plays them.
CodebookVector Frame(float f1, float f2)
{
    CodebookVector v{};
    v[0] = f1 / 100;
    v[1] = f2 / 100;
    return v;
}

FormantPair Played(const CodebookVector& c)
{
    return {100.0 * c[0], 100.0 * c[1]};
}

constexpr int kU = 44;

// Three dense clusters of other sounds, a far small one, and a few frames of a u close to
// the first dense cluster: four cells, and plain k-means gives the u none of its own.
struct Toy {
    std::vector<CodebookVector> frames;
    VowelFrames vowels;
    std::vector<std::size_t> u;       // the u's frames
    std::vector<std::size_t> crowd;   // the dense cluster next to it
    std::vector<std::size_t> far;     // the small far cluster
};

Toy MakeToy(std::size_t mergedU)
{
    Toy t;
    auto add = [&](float f1, float f2, int vowel, FormantPair wanted, bool representative) {
        // A little spread so that no two frames coincide.
        const float jitter = static_cast<float>(t.frames.size() % 5) * 2;
        t.frames.push_back(Frame(f1 + jitter, f2 + jitter));
        t.vowels.vowel.push_back(vowel);
        t.vowels.wanted.push_back(wanted);
        t.vowels.representative.push_back(representative);
        return t.frames.size() - 1;
    };
    for (int i = 0; i < 200; ++i)
        t.crowd.push_back(add(300, 1100, -1, {}, true));
    for (int i = 0; i < 200; ++i)
        add(1000, 2000, -1, {}, true);
    for (int i = 0; i < 200; ++i)
        add(2000, 500, -1, {}, true);
    for (int i = 0; i < 3; ++i)
        t.far.push_back(add(3000, 3000, -1, {}, true));
    for (int i = 0; i < 6; ++i) {
        const std::size_t at = add(300, 800, kU, {}, true);
        t.vowels.wanted[at] = Played(t.frames[at]);
        t.u.push_back(at);
    }
    // Frames of the u whose own analysis merged the first two formants into one peak (the
    // third read as the second): they should keep the u's typical formants.
    for (std::size_t i = 0; i < mergedU; ++i)
        t.u.push_back(add(300, 2300, kU, {300, 800}, false));
    t.vowels.typical[kU] = {300, 800};
    return t;
}

CodebookCells PlainCells(const Toy& t)
{
    CodebookSettings split;
    split.start = CodebookStart::Split;
    split.iterations = 10;
    return QuantiseCodebook(t.frames, {}, 4, split);
}

std::size_t FramesBeyond(const Toy& t, const CodebookCells& cells, double share)
{
    std::size_t count = 0;
    for (std::size_t i : t.u)
        count += !KeepsFormants(Played(cells.centres[static_cast<std::size_t>(cells.cell[i])]), t.vowels.wanted[i],
                                share);
    return count;
}

TEST(VowelAnchorsTest, AVowelMergedIntoItsNeighboursCellTakesAnEntryOfItsOwn)
{
    struct Case {
        const char* name;
        std::size_t mergedU;
    };
    const Case cases[] = {{"every frame resolved", 0}, {"two frames merged by their own analysis", 2}};
    for (const Case& c : cases) {
        const Toy t = MakeToy(c.mergedU);
        CodebookCells cells = PlainCells(t);
        // Plain k-means: the u shares the crowd's cell, whose second formant lies a third
        // above the u's.
        ASSERT_EQ(FramesBeyond(t, cells, 0.08), t.u.size()) << c.name;
        const std::vector<int> plain = cells.cell;

        VowelAnchorSettings settings;
        settings.share = 0.08;
        settings.framesPerEntry = 8; // the u's frames take one entry
        const VowelAnchorReport report =
            AnchorVowelEntries(t.frames, {}, {}, t.vowels, Played, settings, cells.centres, cells.cell);
        EXPECT_EQ(report.entries, 1u) << c.name;
        EXPECT_EQ(report.offBefore, t.u.size()) << c.name;
        EXPECT_EQ(report.offAfter, 0u) << c.name;
        EXPECT_EQ(FramesBeyond(t, cells, 0.08), 0u) << c.name;
        // Every u frame, the merged ones too, plays the u's formants from one new entry.
        const int anchor = cells.cell[t.u.front()];
        for (std::size_t i : t.u)
            EXPECT_EQ(cells.cell[i], anchor) << c.name;
        const FormantPair f = Played(cells.centres[static_cast<std::size_t>(anchor)]);
        EXPECT_NEAR(f.f1, 300, 24) << c.name;
        EXPECT_NEAR(f.f2, 800, 64) << c.name;
        // Its place is the cell of the least weight, the far cluster's, whose frames move
        // to their next-nearest cell; the crowd keeps its own.
        EXPECT_EQ(anchor, plain[t.far.front()]) << c.name;
        for (std::size_t i : t.far)
            EXPECT_NE(cells.cell[i], anchor) << c.name;
        for (std::size_t i : t.crowd)
            EXPECT_EQ(cells.cell[i], plain[i]) << c.name;
    }
}

TEST(VowelAnchorsTest, NothingMovesWhereTheEntriesKeepTheFormantsOrTheMechanismIsOff)
{
    const Toy t = MakeToy(0);
    struct Case {
        const char* name;
        double share;
    };
    // Off, and a share so wide that the crowd's cell keeps the u's formants.
    const Case cases[] = {{"off", 0}, {"a wide share", 0.5}};
    for (const Case& c : cases) {
        CodebookCells cells = PlainCells(t);
        const CodebookCells plain = cells;
        VowelAnchorSettings settings;
        settings.share = c.share;
        const VowelAnchorReport report =
            AnchorVowelEntries(t.frames, {}, {}, t.vowels, Played, settings, cells.centres, cells.cell);
        EXPECT_EQ(report.entries, 0u) << c.name;
        EXPECT_EQ(cells.cell, plain.cell) << c.name;
        for (std::size_t e = 0; e < cells.centres.size(); ++e)
            EXPECT_EQ(cells.centres[e], plain.centres[e]) << c.name;
    }
}

TEST(VowelAnchorsTest, AnEntryIsKeptOnlyWhereItKeepsTheFormantsBetterThanTheCellItReplaces)
{
    // Stored entries whose filters lose the second formant below 1,000 Hz (as a coarse
    // quantisation can): the u's own entry would play worse than the crowd's cell, so the
    // u's frames stay where they were and no cell is given up for nothing.
    const Toy t = MakeToy(0);
    CodebookCells cells = PlainCells(t);
    const CodebookCells plain = cells;
    auto lossy = [](const CodebookVector& c) {
        return FormantPair{100.0 * c[0], c[1] > 10 ? 100.0 * c[1] : 0.0};
    };
    VowelAnchorSettings settings;
    settings.share = 0.08;
    const VowelAnchorReport report =
        AnchorVowelEntries(t.frames, {}, {}, t.vowels, lossy, settings, cells.centres, cells.cell);
    EXPECT_EQ(report.entries, 0u);
    EXPECT_EQ(report.offBefore, t.u.size());
    EXPECT_EQ(report.offAfter, t.u.size());
    EXPECT_EQ(cells.cell, plain.cell);
    for (std::size_t e = 0; e < cells.centres.size(); ++e)
        EXPECT_EQ(cells.centres[e], plain.centres[e]);
}

} // namespace
