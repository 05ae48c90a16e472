#include "dictengine/language/CodePages.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/Utf8Text.h"
#include "dictengine/language/tests/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePagesTest, LanguagesHaveTheirCodePages)
{
    EXPECT_EQ(LanguageCodePages[25], 1251u);
    EXPECT_EQ(LanguageCodePages[7], 1252u);
    EXPECT_EQ(LanguageCodePages[41], 5000u);
    EXPECT_EQ(LanguageCodePages[57], 0u);
    EXPECT_EQ(LanguageCodePages[43], 1u);
    EXPECT_EQ(LanguageCodePages[239], 950u);
    EXPECT_EQ(LanguageCodePages[250], 932u);
    EXPECT_EQ(LanguageCodePages[200], 0u);
}

// Every language with functions: each character of its alphabet converts to its code
// page and back, except the few that the code page does not hold.
TEST(CodePagesTest, AlphabetsOfEveryLanguageRoundTrip)
{
    auto notHeld = [](LanguageId id, CodePageId cp) -> std::u16string {
        switch (id) {
        case 1: return u"\u066A\u066B\u066C\u066D\u0670";   // Arabic signs outside 1256
        case 42: return u"\u0340\u0341";                       // the old tone-mark forms
        case 43: return u"!`éç";   // the Armenian code page reuses these bytes
        case 44: return u"\u04D8\u04D9";                       // the Cyrillic schwa
        default: break;
        }
        if (cp == 936 || cp == 950)
            return u"\u302F";
        if (cp == 932 || cp == 949 || cp == 874 || cp == 1253)
            return u"ÉéÇç";   // the basic alphabet's accented letters
        return u"";
    };
    BYTE multiByte[2] = {};
    int languages = 0;
    for (LanguageId id = 0; id < 256; ++id) {
        LanguageFunctions f;
        if (!SetLanguageFunctions(f, multiByte, id, 1))
            continue;
        ++languages;
        const CodePageId cp = LanguageCodePages[id];
        SCOPED_TRACE(testing::Message() << "language " << id << " code page " << cp);
        std::u16string failing;
        for (const WCHAR* p = f.alphabet1; *p != 0; ++p) {
            const std::u16string one(1, *p);
            if (FromCodePage(cp, ToCodePage(cp, one)) != one)
                failing += *p;
        }
        EXPECT_EQ(failing, notHeld(id, cp));
    }
    EXPECT_EQ(languages, 56);
}

TEST(CodePagesTest, WordsOfTheDoubleBytePagesRoundTrip)
{
    const struct {
        CodePageId cp;
        std::u16string text;
    } cases[] = {
        {932, u"日本語ひらがなカタカナｱｲｳ"},
        {936, u"中文简体字€"},
        {950, u"繁體中文字"},
        {949, u"한국어 사전"},
        {874, u"ภาษาไทย"},
        {1253, u"Ελληνικά"},
        {1258, u"Ti\u00EA\u0301ng Vi\u00EA\u0323t"},   // 1258 composes nothing
        {1255, u"עברית"},
        {1256, u"العربية"},
        {5000, u"فارسی"},
        {1, u"Հայերեն"},
        {2, u"Azərbaycan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp);
        EXPECT_EQ(FromCodePage(c.cp, ToCodePage(c.cp, c.text)), c.text);
    }
}

TEST(CodePagesTest, EveryCharacterOfTheDoubleBytePagesEncodesToItsFirstPair)
{
    // Each pair of the page decodes to a character; that character encodes to a pair that
    // decodes back to it and comes no later in the page (a character held twice takes its
    // first pair).
    for (CodePageId cp : {936u, 949u, 950u}) {
        SCOPED_TRACE(cp);
        int checked = 0;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
                const std::u16string ch = FromCodePage(cp, std::string_view(pair, 2));
                // The euro sign is the single byte 0x80 on the way back.
                if (ch.size() != 1 || ch[0] == u'?' || ch[0] < 0x80 || ch[0] == 0x20AC)
                    continue;
                const std::string bytes = ToCodePage(cp, ch);
                ASSERT_EQ(bytes.size(), 2u) << std::hex << lead << " " << trail;
                EXPECT_EQ(FromCodePage(cp, bytes), ch) << std::hex << lead << " " << trail;
                const int at = (static_cast<BYTE>(bytes[0]) << 8) | static_cast<BYTE>(bytes[1]);
                EXPECT_LE(at, (lead << 8) | trail) << std::hex << lead << " " << trail;
                ++checked;
            }
        }
        EXPECT_GT(checked, 8000); // the pages hold thousands of characters
    }
}

TEST(CodePagesTest, ShiftJisEncodingHoldsTheRoundTripCharacters)
{
    EXPECT_EQ(ShiftJisEncodingSize(), 7389u);
}

struct Encoding {
    CodePageId cp;
    std::u16string text;
    std::string bytes;
};

TEST(CodePagesTest, TableEncodings)
{
    const Encoding cases[] = {
        {1253, u"\u03A9", "\xD9"},
        {2, u"\u018F\u0259", "\xC6\xE6"},
        {874, u"\uF700", "\x80"},
        {874, u"\u20AC", "?"},
        {1, u"\u0531", "\xA1"},
        {1, u"!", "?"},
        {1, u"\u055C", "!"},
        {950, u"\u20AC", "\x80"},
        {949, u"\u4E00", "?"},
        {932, u"\u304B\u3099", "\x82\xAA"},   // か + voiced mark: が
        {932, u"\u306F\u309C", "\x82\xCF"},   // は + semi-voiced mark: ぱ
        {932, u"\u3099", "\x7F"},             // a lone voiced mark has no bytes
        {932, u"\uFF71", "\xB1"},
        {1255, u"\u05D0\u4E00", "\xE0?"},
        {1256, u"\uFEFB", "\xE1\xC7"},
        {1256, u"\uFE91", "\xC8"},
        {1256, u"\u4E00", "?"},
        {5000, u"\uFEFB", "\xD9\x84\xD8\xA7"},
        {5000, u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        {1251, u"ёж", "\xB8\xE6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cp << " " << c.bytes);
        EXPECT_EQ(ToCodePage(c.cp, c.text), c.bytes);
    }
}

TEST(CodePagesTest, TableDecodings)
{
    const Encoding cases[] = {
        {1253, u"\u03A9", "\xD9"},
        {1253, u"?", "\xAA"},
        {1, u"\u055C", "!"},
        {1, u"\u0531", "\xA1"},
        {950, u"\u20AC", "\x80"},
        {950, u"?", "\xFA\x41"},
        {936, u"\u20AC" u"A", "\x80\x41"},
        {949, u"?", "\xCA\xA1"},
        {932, u"\uFF71", "\xB1"},
        {932, u"\u007F" u"A", "\x85\x41"},
        {1256, u"\u0660", "\xB0"},
        {1258, u"\u0081", "\x81"},
        {1255, u"\u05BA", "\xCA"},
        {3, u"p\u0259t", "\x70\x92\x74"},
        {3, u"\u00E9'", "\xC3\xA9\x96"},
        {5000, u"\u4000", "\xE4\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cp << " " << c.bytes);
        EXPECT_EQ(FromCodePage(c.cp, c.bytes), c.text);
    }
}

// A lead byte that ends the text, and outputs that are too small, never make a converter
// read or write past its buffers.
TEST(CodePagesTest, IllFormedInputAndSmallBuffers)
{
    for (CodePageId cp : {932u, 936u, 949u, 950u}) {
        SCOPED_TRACE(cp);
        const char lone[3] = {'a', static_cast<char>(0x88), 0};
        WCHAR out[8];
        CodePageToWide(cp, 0, lone, -1, out, 8);
        EXPECT_EQ(std::u16string(out), u"a");
        // Given a length that ends on a lead byte, the byte after it is not read.
        const char cut[3] = {'b', static_cast<char>(0x88), static_cast<char>(0xA1)};
        CodePageToWide(cp, 0, cut, 2, out, 8);
        EXPECT_EQ(std::u16string(out), u"b");
    }
    WCHAR small[3];
    EXPECT_EQ(CodePageToWide(1, 0, "abcdef", -1, small, 3), 2);
    EXPECT_EQ(std::u16string(small), u"ab");
    char narrow[3];
    EXPECT_EQ(WideToCodePage(1253, 0, u"abc", -1, narrow, 3, nullptr, nullptr), 2);
    EXPECT_EQ(std::string(narrow), "ab");
    WideToCodePage(932, 0, u"a日", -1, narrow, 3, nullptr, nullptr);
    EXPECT_EQ(std::string(narrow), "a\x93");   // the second byte has no room
    WideToCodePage(950, 0, u"a中", -1, narrow, 3, nullptr, nullptr);
    EXPECT_EQ(std::string(narrow), "a");       // a pair that does not fit ends it
    // The platform's converter fails on a text that does not fit; the output stays
    // terminated.
    EXPECT_EQ(WideToCodePage(1251, 0, u"абвг", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(narrow), "");
    EXPECT_EQ(WideToCodePage(1251, 0, u"абвг", 3, narrow, 3, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(narrow), "\xE0\xE1");
    EXPECT_EQ(WideToCodePage(1253, 0, u"", -1, narrow, 3, nullptr, nullptr), 0);
}

TEST(CodePagesTest, SystemConvertersTakeTheCallersDefaultCharacter)
{
    char out[8];
    BOOL used = FALSE;
    EXPECT_EQ(WideToCodePage(1251, 0, u"aé", -1, out, 8, "_", &used), 3);
    EXPECT_EQ(std::string(out), "a_");
    EXPECT_TRUE(used);
}

TEST(CodePagesTest, Utf8Routines)
{
    char bytes[4];
    EXPECT_EQ(WideCharToUtf8(bytes, 0x00E9), 2);
    EXPECT_EQ(std::string(bytes, 2), "\xC3\xA9");
    EXPECT_EQ(WideCharToUtf8(nullptr, 0x20AC), 3);
    EXPECT_EQ(WideCharToUtf8(bytes, 0xD800), 3);
    EXPECT_EQ(std::string(bytes, 3), "\xED\xA0\x80");

    WCHAR ch = 0;
    EXPECT_EQ(Utf8CharToWide(&ch, "\xE2\x82\xAC"), 3);
    EXPECT_EQ(ch, 0x20AC);
    EXPECT_EQ(Utf8CharToWide(&ch, "\xC0\x81"), 2);   // overlong, accepted
    EXPECT_EQ(ch, 0x0001);
    EXPECT_EQ(Utf8CharToWide(&ch, "\xF0\x9F\x98\x80"), 0);
    EXPECT_EQ(Utf8CharToWide(&ch, "\xC3"), 0);       // the terminator does not continue it

    WCHAR out[4];
    EXPECT_EQ(Utf8StringToWide(out, "ab\xC3\xA9", 4), 1);
    EXPECT_EQ(std::u16string(out), u"abé");
    EXPECT_EQ(Utf8StringToWide(out, "abcd", 4), 0);
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_EQ(Utf8StringToWide(out, "a\xFF" "b", 4), 1);
    EXPECT_EQ(std::u16string(out), u"a");
    EXPECT_EQ(Utf8StringToWide(nullptr, "a", 4), 1);

    // The strict decoder of the transcriptions ends at the first invalid sequence.
    EXPECT_EQ(Utf8ToWide("\xE4\x80\x80", out, 4), 1);
    EXPECT_EQ(out[0], 0x4000);
    EXPECT_EQ(Utf8ToWide("a\xF0\x9F\x98\x80", out, 4), 0);
    EXPECT_EQ(std::u16string(out), u"a");
    EXPECT_EQ(Utf8ToWide("\xE0\x80\x80", out, 4), 0);   // overlong three-byte form
}

TEST(CodePagesTest, PhoneticTranscriptionsAreCutAt255Bytes)
{
    std::string longText(300, '\x92');   // each byte becomes two bytes of UTF-8
    WCHAR out[400];
    EXPECT_EQ(CodePageToWide(3, 0, longText.c_str(), -1, out, 400), 1);
    EXPECT_EQ(std::u16string(out), std::u16string(127, u'\u0259'));
    EXPECT_EQ(CodePageToWide(3, 0, "ab", -1, out, 2), 0);   // the output is full
    EXPECT_EQ(WideToCodePage(3, 0, u"a", -1, reinterpret_cast<char*>(out), 4, nullptr, nullptr), 0);
}

} // namespace
