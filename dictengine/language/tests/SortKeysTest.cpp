// The sort keys order texts exactly as their compares do: random texts over the bytes the
// compares treat specially (folds, ß, punctuation, "#", brackets, unordered bytes), and
// pairs that share a start so that the decision falls late.
#include "dictengine/language/Collation.h"
#include "dictengine/language/SortKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

int Sign(LONG v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength)
{
    std::string t;
    const size_t n = random() % (maxLength + 1);
    for (size_t i = 0; i < n; ++i)
        t += alphabet[random() % alphabet.size()];
    return t;
}

LONG KeyOrder(SortKeyFunction f, const std::string& a, const std::string& b)
{
    BYTE x[600], y[600];
    const int m = f(a.c_str(), x, sizeof(x));
    const int n = f(b.c_str(), y, sizeof(y));
    EXPECT_GE(m, 0) << a;
    EXPECT_GE(n, 0) << b;
    return CompareSortKeys(x, m, y, n);
}

struct KeyCase {
    const char* name;
    CompareFunction compare;
    std::string alphabet;
};

class SortKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SortKeys, OrderTextsAsTheirCompare)
{
    const KeyCase& c = GetParam();
    const SortKeyFunction f = SortKeyOf(c.compare);
    ASSERT_NE(f, nullptr);
    std::mt19937 random(3);
    int equal = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string a = RandomText(random, c.alphabet, 8);
        std::string b = i % 2 == 0 ? RandomText(random, c.alphabet, 8) : a;
        if (i % 2 == 1) {
            // The same start, then a change, a cut or an addition.
            if (!b.empty() && random() % 3 == 0)
                b[random() % b.size()] = c.alphabet[random() % c.alphabet.size()];
            else if (!b.empty() && random() % 2 == 0)
                b.resize(random() % b.size());
            else
                b += RandomText(random, c.alphabet, 3);
        }
        const int expected = Sign(c.compare(a.c_str(), b.c_str()));
        equal += expected == 0;
        ASSERT_EQ(KeyOrder(f, a, b), expected) << c.name << ": \"" << a << "\" and \"" << b << "\"";
    }
    // Texts that the compare counts equal but that differ occur too.
    EXPECT_GT(equal, 1000);
}

TEST_P(SortKeys, OfALongTextDoNotFitASmallBuffer)
{
    const SortKeyFunction f = SortKeyOf(GetParam().compare);
    BYTE key[4];
    EXPECT_EQ(f("abcdefgh", key, sizeof(key)), -1);
    EXPECT_EQ(f("", key, sizeof(key)), 0);
}

const std::string GermanBytes = std::string("aAbBsSzZ\xE4\xC4\xF6\xD6\xFC\xDC\xDF\xE9\xC9 -.,'()[]#09\x80\x9F\xFF") + "~|";
const std::string RussianBytes =
    std::string("\xE0\xC0\xE5\xC5\xB8\xA8\xFF\xDF\xEA\xCA\xFC\xFA aAzZ-.,'()[]#09\x98\xB4") + "~|";

INSTANTIATE_TEST_SUITE_P(Languages, SortKeys,
                         ::testing::Values(KeyCase{"German", CompareGerman, GermanBytes},
                                           KeyCase{"Russian", CompareRussian, RussianBytes}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts about as long as the compares' cut: the key weighs what the compare weighs.
TEST_P(SortKeys, OfTextsAtTheCompareCutOrderAsTheCompare)
{
    const KeyCase& c = GetParam();
    const SortKeyFunction f = SortKeyOf(c.compare);
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string a(490 + random() % 30, 'a');
        for (size_t k = 0; k < a.size(); k += 1 + random() % 40)
            a[k] = c.alphabet[random() % c.alphabet.size()];
        std::string b = a;
        const size_t at = 480 + random() % 40;
        if (at < b.size())
            b[at] = c.alphabet[random() % c.alphabet.size()];
        else
            b += c.alphabet[random() % c.alphabet.size()];
        BYTE x[1200], y[1200];
        const int m = f(a.c_str(), x, sizeof(x));
        const int n = f(b.c_str(), y, sizeof(y));
        ASSERT_GE(m, 0);
        ASSERT_GE(n, 0);
        ASSERT_EQ(CompareSortKeys(x, m, y, n), Sign(c.compare(a.c_str(), b.c_str())))
            << c.name << ": texts of " << a.size() << " and " << b.size() << " bytes, changed at " << at;
    }
}

// Below the limit NormalisedKeyLimit gives, the normalised text has the text's key; the
// key orders normalised texts as the compare orders them.
TEST_P(SortKeys, AreKeptByTheNormaliserBelowItsLimit)
{
    const KeyCase& c = GetParam();
    const SortKeyFunction f = SortKeyOf(c.compare);
    const size_t limit = NormalisedKeyLimit(f, StripPunctuation);
    ASSERT_GT(limit, 0u);
    std::mt19937 random(9);
    for (int i = 0; i < 20000; ++i) {
        const size_t length = i % 10 == 0 ? limit - 1 - random() % 4 : random() % 12;
        std::string a;
        for (size_t k = 0; k < length; ++k)
            a += c.alphabet[random() % c.alphabet.size()];
        std::string stripped = a;
        StripPunctuation(stripped.data());
        stripped.resize(std::strlen(stripped.c_str()));
        BYTE x[600], y[600];
        const int m = f(a.c_str(), x, sizeof(x));
        const int n = f(stripped.c_str(), y, sizeof(y));
        ASSERT_EQ(std::string(x, x + m), std::string(y, y + n)) << c.name << ": \"" << a << "\"";
        std::string b = RandomText(random, c.alphabet, 8);
        std::string strippedB = b;
        StripPunctuation(strippedB.data());
        const int k = f(b.c_str(), y, sizeof(y));
        ASSERT_EQ(CompareSortKeys(x, m, y, k), Sign(c.compare(stripped.c_str(), strippedB.c_str())))
            << c.name << ": \"" << a << "\" and \"" << b << "\"";
    }
}

TEST(NormalisedKeyLimit, IsNoneForANormaliserThatMayChangeAKey)
{
    // The Cyrillic normaliser keeps the acute accent, which the Russian key skips; the
    // Hungarian one may add a blank.
    EXPECT_EQ(NormalisedKeyLimit(RussianSortKey, StripPunctuationCyrillic), 0u);
    EXPECT_EQ(NormalisedKeyLimit(GermanSortKey, StripPunctuationHungarian), 0u);
    EXPECT_EQ(NormalisedKeyLimit(nullptr, StripPunctuation), 0u);
    EXPECT_EQ(NormalisedKeyLimit(GermanSortKey, StripPunctuation), GermanKeyLimit);
}

TEST(SortKeyOf, IsNullForACompareWithoutKeys)
{
    EXPECT_EQ(SortKeyOf(CompareFrench), nullptr);
    EXPECT_EQ(SortKeyOf(CompareThai), nullptr);
    EXPECT_EQ(SortKeyOf(CompareGerman), GermanSortKey);
}

} // namespace
