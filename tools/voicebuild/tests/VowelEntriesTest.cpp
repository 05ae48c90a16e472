// Which codebook entry a vowel's frame plays: the formants it keeps, and the entry among
// its nearest that keeps them.

#include "tools/voicebuild/VowelEntries.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

using voicebuild::EntriesKeepingFormants;
using voicebuild::EntryKeepingFormants;
using voicebuild::FormantPair;
using voicebuild::TargetOfVowelFrame;
using voicebuild::VowelTarget;

TEST(VowelEntriesTest, AFrameWhoseFirstTwoFormantsMergedKeepsTheVowelsTypicalOnes)
{
    // A u whose typical formants are 330 and 810 Hz.
    const FormantPair typical{330, 810};
    struct Case {
        const char* name;
        FormantPair own;
        int mergedCandidates;
        double ratio;
        FormantPair formants;
        std::size_t candidates;
    };
    const Case cases[] = {
        {"resolved", {340, 960}, 32, 1.6, {340, 960}, 8},
        {"merged, the third found as the second", {350, 2300}, 32, 1.6, {330, 810}, 32},
        {"just within the ratio", {350, 1290}, 32, 1.6, {350, 1290}, 8},
        {"just beyond the ratio", {350, 1300}, 32, 1.6, {330, 810}, 32},
        {"merged but the repair off", {350, 2300}, 0, 1.6, {350, 2300}, 8},
        {"a lower ratio", {350, 1100}, 16, 1.3, {330, 810}, 16},
    };
    for (const Case& c : cases) {
        const VowelTarget t = TargetOfVowelFrame(c.own, typical, 8, c.mergedCandidates, c.ratio);
        EXPECT_EQ(t.formants.f1, c.formants.f1) << c.name;
        EXPECT_EQ(t.formants.f2, c.formants.f2) << c.name;
        EXPECT_EQ(t.candidates, c.candidates) << c.name;
    }
    // A vowel with no typical formants measured keeps the frame's own.
    const VowelTarget none = TargetOfVowelFrame({350, 2300}, {}, 8, 32, 1.6);
    EXPECT_EQ(none.formants.f2, 2300);
    EXPECT_EQ(none.candidates, 8u);
}

TEST(VowelEntriesTest, TheEntryNearestInFormantsWinsOverTheNearestInDistance)
{
    // Entries: 0 merged (one low peak, the third formant second), 1 a u, 2 an o, 3 a u a
    // little off.
    const std::vector<FormantPair> entry = {{340, 2300}, {330, 820}, {420, 900}, {330, 880}};
    struct Case {
        const char* name;
        std::vector<std::pair<float, std::size_t>> near;
        FormantPair want;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"the u among nearer ones", {{0.1f, 0}, {0.5f, 2}, {1.0f, 1}}, {330, 810}, 1},
        {"a merged frame keeps the merged entry", {{0.1f, 0}, {0.5f, 2}, {1.0f, 1}}, {340, 2300}, 0},
        {"only the one candidate", {{3.0f, 2}}, {330, 810}, 2},
        // Nearly alike in formants (3 is the nearer by 0.001): 0.02 per unit of distance
        // tips it to 1.
        {"the nearer of two nearly alike", {{0.2f, 3}, {0.1f, 1}}, {330, 850}, 1},
        // A far entry's distance outweighs its formants.
        {"distance counts", {{0.0f, 3}, {10.0f, 1}}, {330, 820}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryKeepingFormants(c.near, entry, c.want), c.chosen) << c.name;
}

TEST(VowelEntriesTest, OnlyEntriesPlayingTheVowelsFormantsAreAdmittedInTheirOrder)
{
    // An o at 400 and 900 Hz; entries: 0 its own, 1 its first formant a fifth up, 2 its
    // second 9 % up, 3 its second a ninth down (900 / 810), 4 a second formant not found,
    // 5 its first 7 % down (400 / 372), 6 both 5 % up.
    const std::vector<FormantPair> entry = {{400, 900}, {600, 900}, {400, 981}, {400, 810},
                                            {400, 0},   {372, 900}, {420, 945}};
    const FormantPair o{400, 900};
    const std::vector<std::pair<double, std::size_t>> near = {{0.1, 1}, {0.2, 4}, {0.3, 2}, {0.4, 3},
                                                              {0.5, 5}, {0.6, 6}, {0.7, 0}};
    struct Case {
        const char* name;
        FormantPair want;
        double share;
        std::size_t count;
        std::vector<std::size_t> kept;
    };
    const Case cases[] = {
        {"within 10 %, in the order given", o, 0.10, 4, {2, 5, 6, 0}},
        {"at most count of them", o, 0.10, 2, {2, 5}},
        {"within 8 %", o, 0.08, 4, {5, 6, 0}},
        {"within 12 % the ninth down too", o, 0.12, 8, {2, 3, 5, 6, 0}},
        {"a fifth and more admits the far first formant", o, 0.55, 8, {1, 2, 3, 5, 6, 0}},
        {"a vowel whose second formant was not found admits none", {400, 0}, 0.10, 4, {}},
    };
    for (const Case& c : cases) {
        const auto kept = EntriesKeepingFormants(near, entry, c.want, c.share, c.count);
        std::vector<std::size_t> entries;
        for (const auto& [distance, e] : kept)
            entries.push_back(e);
        EXPECT_EQ(entries, c.kept) << c.name;
    }
    EXPECT_TRUE(EntriesKeepingFormants({}, entry, o, 0.10, 4).empty());
}

} // namespace
