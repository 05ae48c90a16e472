#include "dictengine/engine/HeadwordKeys.h"

#include "dictengine/dataset/tests/TestFiles.h"
#include "dictengine/language/Collation.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// German headwords (code page 1252) of every kind the keys tell apart: plain, homonyms,
// punctuation the key skips, a letter of two weights, the stop byte and what follows it, an
// undefined byte of the code page (which converts to a control character of its own), and
// a long text.
const char* const Description =
    "pos\tnoun\n"
    "1\tHaus\t\tdom|noun\n"
    "1\tBank\t\tbank|noun\n"
    "1\tBank\t\tskamja|noun\n"
    "1\tStra\xDF" "e\t\tulica|noun\n"
    "1\tan-fangen\t\tnachat|noun\n"
    "1\tHaus#2\t\tdom|noun\n"
    "1\tX\x81Y\t\tx|noun\n"
    "1\t\xC4pfel und Birnen, gemischt und nicht gemischt, in der Kiste\t\tyabloki|noun\n"
    "2\tdom\t\tHaus|noun\n";

class HeadwordKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::istringstream in(Description);
        WriteDataSet(BuildDataSet(ParseDescription(in), {}), dir.Linux("Pair"));
        const DataSetPaths p(dir.File("Pair"));
        ASSERT_EQ(set.Open(p.lists[0].c_str(), CompareGerman, p.lists[1].c_str(), CompareRussian,
                           p.links[0].c_str(), p.links[1].c_str(), nullptr, p.posTable.c_str(), nullptr, nullptr,
                           nullptr, nullptr),
                  1);
        bytes.Build(1252);
    }

    // Every headword's key, head and bit as the key function and the code page give them
    // for the headword's text read from its list.
    void ExpectKeysOfEveryHeadword(const HeadwordKeys& keys, const char* what)
    {
        ASSERT_TRUE(keys.Usable(CompareGerman)) << what;
        ASSERT_TRUE(keys.NormalisedUsable(CompareGerman, StripPunctuation, bytes.CodePage())) << what;
        const HeadwordKeys::View view = keys.Viewed();
        const bool plain = set.plainHeadwords;
        set.plainHeadwords = true;
        const LONG n = set.HeadwordCount(1);
        ASSERT_GT(n, 7);
        EXPECT_EQ(view.count, static_cast<size_t>(n)) << what;
        LONG ordered = 0;
        for (LONG i = 0; i < n; ++i) {
            const std::string text = set.GetHeadword(1, i);
            BYTE expected[512];
            const int length = GermanSortKey(text.c_str(), expected, sizeof(expected));
            ASSERT_GE(length, 0) << text;
            int got = -1;
            const BYTE* key = keys.Key(i, got);
            ASSERT_NE(key, nullptr) << what << ": " << text;
            EXPECT_EQ(std::vector<BYTE>(key, key + got), std::vector<BYTE>(expected, expected + length))
                << what << ": " << text;
            EXPECT_EQ(view.heads[i], SortKeyHead(expected, length)) << what << ": " << text;
            bool distinct = true;
            for (char c : text)
                distinct = distinct && bytes.Has(static_cast<BYTE>(c));
            ordered += keys.OrdersNormalised(i);
            EXPECT_EQ(keys.OrdersNormalised(i), text.size() < 256 && distinct) << what << ": " << text;
        }
        EXPECT_EQ(ordered, bytes.UnitPerByte() ? n : 0) << what;
        EXPECT_FALSE(keys.OrdersNormalised(n));
        EXPECT_FALSE(keys.OrdersNormalised(-1));
        int length = 0;
        EXPECT_EQ(keys.Key(n, length), nullptr);
        set.plainHeadwords = plain;
    }

    TempDir dir;
    CDictDataSet set;
    BytewiseCodePage bytes;
};

TEST_F(HeadwordKeysTest, EveryHeadwordHasTheKeyOfItsTextFromTheTableOrFromTheList)
{
    HeadwordKeys keys;
    keys.Build(set, 1, CompareGerman, StripPunctuation, bytes);
    ExpectKeysOfEveryHeadword(keys, "from the decoded table");

    set.plainHeadwords = true;
    keys.Build(set, 1, CompareGerman, StripPunctuation, bytes);
    set.plainHeadwords = false;
    ExpectKeysOfEveryHeadword(keys, "from the list, on the plain path");

    // A code page without distinct bytes: the keys order no normalised text.
    bytes.Build(1253);
    keys.Build(set, 1, CompareGerman, StripPunctuation, bytes);
    ExpectKeysOfEveryHeadword(keys, "no distinct bytes");
    bytes.Build(1252);

    set.decoded[0].Clear();
    keys.Build(set, 1, CompareGerman, StripPunctuation, bytes);
    ExpectKeysOfEveryHeadword(keys, "from the list, without a table");
}

TEST_F(HeadwordKeysTest, ACompareWithoutKeysBuildsNone)
{
    HeadwordKeys keys;
    keys.Build(set, 1, CompareCodeUnits, StripPunctuation, bytes);
    EXPECT_FALSE(keys.Usable(CompareCodeUnits));
    EXPECT_FALSE(keys.OrdersNormalised(0));
    EXPECT_EQ(keys.Bytes(), 0u);
}

} // namespace
