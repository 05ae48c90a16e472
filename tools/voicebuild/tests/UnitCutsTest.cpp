// Where the parts of a phoneme lie in its recorded phone.

#include "tools/voicebuild/UnitCuts.h"

#include <gtest/gtest.h>

namespace {

using namespace voicebuild;

Phone PhoneAt(double start, double end, double release = 0)
{
    Phone p;
    p.start = start;
    p.end = end;
    p.release = release;
    return p;
}

TEST(UnitCutsTest, PartsLieAtTheirSharesOfThePhone)
{
    const Phone p = PhoneAt(1.0, 1.2);
    const ThreePartCuts standard, middle{0.5, 0.8};
    struct Case {
        PartCutKind kind;
        ThreePartCuts cuts;
        int part;
        double from, to;
    };
    const Case cases[] = {
        {{3, false, false}, standard, 0, 1.0, 1.05},
        {{3, false, false}, standard, 1, 1.05, 1.15},
        {{3, false, false}, standard, 2, 1.15, 1.2},
        {{3, false, false}, middle, 0, 1.0, 1.1},
        {{3, false, false}, middle, 1, 1.1, 1.16},
        {{3, false, false}, middle, 2, 1.16, 1.2},
        {{3, true, false}, middle, 1, 1.1, 1.13}, // stops keep their own shares
        {{2, true, false}, middle, 0, 1.0, 1.12},
        {{2, true, false}, middle, 1, 1.12, 1.2},
        {{1, false, false}, middle, 0, 1.0, 1.2},
        {{2, false, true}, middle, 0, 1.0, 1.2}, // the pause
    };
    for (const Case& c : cases) {
        const auto [from, to] = PartSpan(p, c.part, c.kind, c.cuts);
        EXPECT_NEAR(from, c.from, 1e-9) << c.kind.parts << " parts, part " << c.part << ", head " << c.cuts.headEnd;
        EXPECT_NEAR(to, c.to, 1e-9) << c.kind.parts << " parts, part " << c.part << ", head " << c.cuts.headEnd;
    }
}

TEST(UnitCutsTest, AMarkedReleaseEndsTheClosure)
{
    const Phone p = PhoneAt(0.5, 0.6, 0.55);
    const ThreePartCuts cuts;
    const PartCutKind three{3, true, false}, two{2, true, false};
    EXPECT_NEAR(PartSpan(p, 0, three, cuts).second, 0.55, 1e-9);
    EXPECT_NEAR(PartSpan(p, 1, three, cuts).second, 0.565, 1e-9);
    EXPECT_NEAR(PartSpan(p, 2, three, cuts).first, 0.565, 1e-9);
    EXPECT_NEAR(PartSpan(p, 1, two, cuts).first, 0.55, 1e-9);
    EXPECT_NEAR(PartSpan(p, 1, two, cuts).second, 0.6, 1e-9);
    // A release outside the phone is no release.
    const Phone outside = PhoneAt(0.5, 0.6, 0.6);
    EXPECT_NEAR(PartSpan(outside, 0, two, cuts).second, 0.56, 1e-9);
}

} // namespace
