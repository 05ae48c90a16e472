// Arbitrary texts through the whole text side of both builds (in the Debug build with its
// invariant checks and the sanitizers): every text ends, no phrase outgrows its buffer and
// every phrase starts with its header and I record.

#include "speech/tests/TextSide.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace text_test;

std::vector<BYTE> RandomText(std::mt19937& rng, size_t maxLength)
{
    // Mostly the characters the readers care about, some of any byte.
    static const char kInteresting[] = "~\\[]{}()0123456789.,:;-'\"$%/ ?!*^_|<>+aeEzZuUsSnpxtcoCQ\n\t";
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> any(1, 255);
    std::uniform_int_distribution<size_t> interesting(0, sizeof kInteresting - 2);
    std::vector<BYTE> t(length(rng));
    for (BYTE& b : t)
        b = pick(rng) < 7 ? static_cast<BYTE>(kInteresting[interesting(rng)]) : static_cast<BYTE>(any(rng));
    t.push_back(0);
    return t;
}

TEST(TextSideRobustnessTest, ArbitraryTextsEndAndKeepThePhraseLayout)
{
    std::mt19937 rng(31);
    for (bool german : {false, true}) {
        TextSide side(german);
        const TextPack& p = side.Pack();
        for (int i = 0; i < 1500; ++i) {
            std::vector<BYTE> text = RandomText(rng, i % 10 == 0 ? 700 : 120);
            auto phrases = side.PhrasesOfEngineText(text);
            ASSERT_FALSE(phrases.empty());
            for (const auto& ph : phrases) {
                ASSERT_LE(ph.size(), static_cast<size_t>(TokenState::kPhraseBytes));
                ASSERT_GE(ph.size(), 1u);
                EXPECT_TRUE(ph[0] == p.Code(81) || ph[0] == p.Code(82)) << static_cast<int>(ph[0]);
            }
            const NormaliserState& n = side.Context().normaliser;
            ASSERT_LT(n.count, NormaliserState::kOutputBytes);
        }
    }
}

} // namespace
