// The tables the base-form search builds its candidates with: a sort key assembled byte by
// byte is the key function's own, and a text encoded unit by unit is the code page table's
// own encoding.
#include "dictengine/engine/ByteSortKey.h"
#include "dictengine/engine/UnitBytes.h"

#include "dictengine/language/LanguageFunctions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The key of text assembled byte by byte; -1 when a byte is not served.
int Assembled(const ByteSortKey& keys, const std::string& text, BYTE* key)
{
    int n = 0;
    for (char c : text) {
        n = keys.Append(static_cast<BYTE>(c), key, n);
        if (n < 0)
            return -1;
    }
    return n;
}

TEST(ByteSortKey, AKeyAssembledByteByByteIsTheFunctionsKey)
{
    struct Case {
        const char* name;
        SortKeyFunction function;
    };
    const Case cases[] = {{"Russian", RussianSortKey}, {"German", GermanSortKey}};
    for (const Case& c : cases) {
        ByteSortKey keys;
        keys.Build(c.function, StripPunctuation);
        ASSERT_TRUE(keys.BuiltFor(c.function)) << c.name;
        EXPECT_GT(keys.Limit(), 255u) << c.name;
        std::mt19937 random(3);
        int served = 0;
        for (int round = 0; round < 20000; ++round) {
            std::string text;
            const int length = 1 + static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i)
                text += static_cast<char>(1 + random() % 255);
            BYTE expected[512];
            BYTE assembled[512 + 8];
            const int n = Assembled(keys, text, assembled);
            if (n < 0)
                continue;
            ++served;
            const int m = c.function(text.c_str(), expected, 512);
            ASSERT_EQ(n, m) << c.name << ", round " << round;
            ASSERT_EQ(std::string(reinterpret_cast<char*>(assembled), static_cast<size_t>(n)),
                      std::string(reinterpret_cast<char*>(expected), static_cast<size_t>(m)))
                << c.name << ", round " << round;
        }
        EXPECT_GT(served, 100) << c.name;
    }
}

TEST(ByteSortKey, BytesThatEndOrChangeTheKeyAreLeftToTheFunction)
{
    ByteSortKey german;
    german.Build(GermanSortKey, StripPunctuation);
    BYTE key[16];
    // The German key ends at '#': the key of "ab#cd" is the key of "ab".
    EXPECT_EQ(german.Append('#', key, 0), -1);
    EXPECT_GE(german.Append('a', key, 0), 1);
    // Punctuation that the key skips joins as nothing.
    EXPECT_EQ(german.Append('-', key, 0), 0);
    // A key without a normaliser's limit, or none at all, is not built.
    ByteSortKey other;
    other.Build(RussianSortKey, NormaliseNone);
    EXPECT_FALSE(other.BuiltFor(RussianSortKey));
    other.Build(nullptr, StripPunctuation);
    EXPECT_FALSE(other.BuiltFor(nullptr));
    EXPECT_EQ(other.Append('a', key, 0), -1);
}

TEST(UnitBytes, EachUnitHasTheByteTheTableEncodesItTo)
{
    for (CodePageId page : {CodePageId{1251}, CodePageId{1252}}) {
        BytewiseCodePage table;
        table.Build(page);
        UnitBytes units;
        units.Build(table);
        EXPECT_EQ(units.CodePage(), page);
        int encoded = 0;
        for (int ch = 1; ch < 0x10000; ++ch) {
            const WCHAR one[2] = {static_cast<WCHAR>(ch), 0};
            char out[3] = {};
            int written = 0;
            const bool ok = table.Encode(one, out, 3, &written);
            const BYTE expected = ok && ch < 0x500 ? static_cast<BYTE>(out[0]) : 0;
            ASSERT_EQ(units.Of(static_cast<WCHAR>(ch)), expected) << "page " << page << ", U+" << std::hex << ch;
            encoded += expected != 0;
        }
        EXPECT_GT(encoded, 150) << "page " << page;
        // A word of such units encodes to their bytes one after the other.
        const WCHAR word[] = {page == 1251 ? WCHAR{0x0434} : WCHAR{'d'}, page == 1251 ? WCHAR{0x0451} : WCHAR{0xE4}, 0};
        char whole[4] = {};
        int written = 0;
        ASSERT_TRUE(table.Encode(word, whole, 4, &written));
        EXPECT_EQ(static_cast<BYTE>(whole[0]), units.Of(word[0]));
        EXPECT_EQ(static_cast<BYTE>(whole[1]), units.Of(word[1]));
    }
    UnitBytes cleared;
    cleared.Build(BytewiseCodePage{});
    EXPECT_EQ(cleared.Of(u'a'), 0);
}

} // namespace
