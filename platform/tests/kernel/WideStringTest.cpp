#include "platform/kernel/WideString.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, DecodesOrReplaces)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

const Utf8Case kUtf8Cases[] = {
    {"empty", "", u""},
    {"ascii", "Haus", u"Haus"},
    {"latin1", "M\xC3\xBC" "de", u"M\u00FCde"},
    {"cyrillic", "\xD0\xB4\xD0\xBE\xD0\xBC", u"\u0434\u043E\u043C"},
    {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
    {"surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
    {"two stray continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
    {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"byte F5", "\xF5" "a", u"\uFFFDa"},
    {"byte FF", "\xFF", u"\uFFFD"},
    {"truncated two-byte at end", "a\xD0", u"a\uFFFD"},
    {"truncated three-byte at end", "\xE2\x82", u"\uFFFD"},
    {"truncated four-byte at end", "\xF0\x9F\x98", u"\uFFFD"},
    {"truncated sequence before ascii", "\xE2\x82" "x", u"\uFFFDx"},
    {"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToUtf16Test, ::testing::ValuesIn(kUtf8Cases), CaseName<Utf8Case>);

TEST(Utf8ToUtf16, TruncatedInputIsNotReadPastItsEnd)
{
    // The view ends inside a sequence whose remaining bytes follow in memory; they must
    // not be taken.
    const std::string full = "\xE2\x82\xAC";
    EXPECT_EQ(Utf8ToUtf16(std::string_view(full.data(), 2)), u"\uFFFD");
}

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, EncodesOrReplaces)
{
    const Utf16Case& c = GetParam();
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.name;
}

const Utf16Case kUtf16Cases[] = {
    {"empty", u"", ""},
    {"ascii", u"Wort", "Wort"},
    {"two bytes", u"\u00DF", "\xC3\x9F"},
    {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
    {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"lone high surrogate at end", u"a\xD83D", "a\xEF\xBF\xBD"},
    {"lone high surrogate before text", u"\xD83Dx", "\xEF\xBF\xBDx"},
    {"lone low surrogate", u"\xDE00", "\xEF\xBF\xBD"},
    {"reversed pair", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf16ToUtf8Test, ::testing::ValuesIn(kUtf16Cases), CaseName<Utf16Case>);

TEST(Utf16Utf8, RoundTripOfWellFormedText)
{
    const std::u16string text = u"Stra\u00DFe \u0443\u043B\u0438\u0446\u0430 [\u02C8\u0283t\u0281a\u02D0s\u0259] \xD83D\xDE00";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}

TEST(WideString, LengthAndCompare)
{
    EXPECT_EQ(WideLength(u""), 0u);
    EXPECT_EQ(WideLength(u"\u0434\u043E\u043C"), 3u);
    EXPECT_EQ(WideCompare(u"abc", u"abc"), 0);
    EXPECT_LT(WideCompare(u"ab", u"abc"), 0);
    EXPECT_GT(WideCompare(u"abd", u"abc"), 0);
    // Code-unit order: a letter above U+8000 sorts after ASCII, never by sign.
    EXPECT_GT(WideCompare(u"\uFB01", u"a"), 0);
    EXPECT_EQ(WideCompareN(u"abcX", u"abcY", 3), 0);
    EXPECT_NE(WideCompareN(u"abcX", u"abcY", 4), 0);
    EXPECT_EQ(WideCompareN(u"ab", u"ab", 10), 0);
}

TEST(WideString, BoundedCopyAlwaysTerminates)
{
    WCHAR buf[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(WideCopy(buf, 4, u"Haus"), 3u);
    EXPECT_EQ(std::u16string(buf), u"Hau");

    EXPECT_EQ(WideCopy(buf, 4, u"ab"), 2u);
    EXPECT_EQ(std::u16string(buf), u"ab");

    EXPECT_EQ(WideCopy(buf, 1, u"ab"), 0u);
    EXPECT_EQ(buf[0], 0);

    buf[0] = u'z';
    EXPECT_EQ(WideCopy(buf, 0, u"ab"), 0u);
    EXPECT_EQ(buf[0], u'z');
}

} // namespace
