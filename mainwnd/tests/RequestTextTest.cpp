// The one parser of requests: direction tokens, language ids and words, and whether a
// request changes the direction.
#include "mainwnd/requests/RequestText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr LanguageId kGerman = 7;
constexpr LanguageId kRussian = 25;

struct RequestCase {
    const char16_t* text;
    bool dropped;
    LONG value;
    bool languageToken;
    const char16_t* word;
    bool swapsInDirection1;
    bool swapsInDirection2;
};

TEST(RequestTextTest, TokensWordsAndDirectionChanges)
{
    const RequestCase cases[] = {
        {u"1 дом", false, 1, false, u"дом", true, false},
        {u"0 Haus", false, 0, false, u"Haus", false, true},
        {u"0", false, 0, false, u"", false, true},
        {u"1", false, 1, false, u"", true, false},
        {u"", false, 0, false, u"", false, false},
        // A language id names the language to translate from.
        {u"25 дом", false, 25, true, u"дом", true, false},
        {u"0007 Haus", false, 7, true, u"Haus", false, true},
        {u"12 word", false, 12, true, u"word", false, false},
        // A non-digit reads as 0, direction 1.
        {u"x Haus", false, 0, false, u"Haus", false, true},
        {u"Haus", false, 0, false, u"", false, true},
        {u"7", false, 7, false, u"", false, false},
        // Only the first blank splits; the rest belongs to the word.
        {u"1 zu Hause ", false, 1, false, u"zu Hause ", true, false},
        {u" Haus", true, 0, false, u"", false, false},
    };
    for (const RequestCase& c : cases) {
        const ParsedRequest r = ParseRequest(CString(c.text));
        const std::string what = "request of " + std::to_string(std::u16string(c.text).size()) + " units";
        EXPECT_EQ(r.dropped, c.dropped) << what;
        EXPECT_EQ(r.value, c.value) << what;
        EXPECT_EQ(r.languageToken, c.languageToken) << what;
        EXPECT_EQ(std::u16string(r.word.View()), c.word) << what;
        EXPECT_EQ(RequestSwapsDirection(r, kGerman, kRussian, TRUE), c.swapsInDirection1) << what;
        EXPECT_EQ(RequestSwapsDirection(r, kGerman, kRussian, FALSE), c.swapsInDirection2) << what;
    }
}

TEST(RequestTextTest, DecimalsReadAsTheLibraryReadsThem)
{
    EXPECT_EQ(ParseDecimal(CString(u"42abc")), 42);
    EXPECT_EQ(ParseDecimal(CString(u"  -3")), -3);
    EXPECT_EQ(ParseDecimal(CString(u"abc")), 0);
    EXPECT_EQ(ParseDecimal(CString(u"99999999999999999999")), 2147483647);
}

} // namespace
