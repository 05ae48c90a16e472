#include "dictengine/language/Collation.h"
#include "dictengine/language/LanguageFunctions.h"
#include "dictengine/language/tests/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LanguageFunctionsTest, RussianAndGermanSidesFillTheirEntries)
{
    LanguageFunctions f;
    BYTE multiByte[2] = {};
    EXPECT_EQ(SetLanguageFunctions(f, multiByte, 25, 1), 1);
    EXPECT_EQ(SetLanguageFunctions(f, multiByte, 7, 2), 1);
    EXPECT_EQ(f.compare1, &CompareRussian);
    EXPECT_EQ(f.compare2, &CompareGerman);
    EXPECT_EQ(f.normalise1, &StripPunctuation);
    EXPECT_EQ(f.upper1, &UpperRussian);
    EXPECT_EQ(f.lower1, &LowerRussian);
    EXPECT_EQ(f.normalise2, &StripPunctuation);
    EXPECT_EQ(f.upper2, &UpperGerman);
    EXPECT_EQ(f.lower2, &LowerWestern);
    EXPECT_EQ(f.alphabet1, AlphabetRussian);
    EXPECT_EQ(f.alphabet2, AlphabetGerman);
    EXPECT_EQ(multiByte[0], 0);
    EXPECT_EQ(multiByte[1], 0);
}

TEST(LanguageFunctionsTest, MultiByteFlagsAndLanguagesWithoutFunctions)
{
    LanguageFunctions f;
    BYTE multiByte[2] = {};
    SetLanguageFunctions(f, multiByte, 17, 1);
    EXPECT_EQ(multiByte[0], 1);
    SetLanguageFunctions(f, multiByte, 248, 2);
    EXPECT_EQ(multiByte[1], 0);
    EXPECT_EQ(f.compare2, &CompareDbcsColon);
    SetLanguageFunctions(f, multiByte, 9, 1);   // the flag is never cleared here
    EXPECT_EQ(multiByte[0], 1);

    SetLanguageFunctions(f, multiByte, 238, 2);
    EXPECT_EQ(f.compare2, &CompareWestern);
    EXPECT_EQ(f.upper2, &CaseNone);
    EXPECT_EQ(f.lower2, &CaseNone);
    SetLanguageFunctions(f, multiByte, 37, 7);   // any side other than 1 is side 2
    EXPECT_EQ(f.lower2, &LowerBaltic);

    const LanguageFunctions before = f;
    for (LanguageId id : {6u, 251u, 0u, 3u, 100u}) {
        EXPECT_EQ(SetLanguageFunctions(f, multiByte, id, 1), 0);
        EXPECT_EQ(f.compare1, before.compare1);
        EXPECT_EQ(f.alphabet1, before.alphabet1);
    }
}

struct CaseCase {
    CaseFunction function;
    CodePageId cp;
    std::u16string text;
    std::u16string expected;
};

TEST(LanguageFunctionsTest, CaseFunctions)
{
    const CaseCase cases[] = {
        {UpperGerman, 1252, u"straße", u"STRASSE"},
        {UpperGerman, 1252, u"ßß", u"SSSS"},
        {UpperWestern, 1252, u"éa[b]žÿœ", u"ÉA(B)žŸŒ"},
        {LowerWestern, 1252, u"ÉAŽŸŒ[", u"éaŽÿœ["},
        {UpperRussian, 1251, u"ёлка [x]", u"ЕЛКА (X)"},
        {LowerRussian, 1251, u"Ёж", u"еж"},
        {UpperCyrillic, 1251, u"ёґ[", u"ЁҐ["},
        {UpperSerbian, 1251, u"љ[", u"Љ("},
        {UpperTurkish, 1254, u"istanbul ı", u"İSTANBUL I"},
        {LowerTurkish, 1254, u"Iİ", u"ıi"},
        {UpperAzerbaijani, 2, u"əi", u"Əİ"},
        {LowerAzerbaijani, 2, u"ƏI", u"əı"},
        {UpperGreek, 1253, u"λόγος µ", u"ΛΌΓΟΣ µ"},
        {LowerGreek, 1253, u"ΛΌΓΟΣ", u"λόγοσ"},
        {UpperCentralEuropean, 1250, u"žluťoučký [", u"ŽLUŤOUČKÝ ("},
        {LowerBaltic, 1257, u"ĄŠŪ", u"ąšū"},
        {UpperVietnamese, 1258, u"ơư", u"ƠƯ"},
        {UpperAscii, 1255, u"abשׁ", u"ABשׁ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToCodePage(1252, c.text));
        std::string bytes = ToCodePage(c.cp, c.text);
        bytes.resize(bytes.size() * 2 + 1);
        c.function(bytes.data());
        EXPECT_EQ(FromCodePage(c.cp, bytes.c_str()), c.expected);
    }
}

// What the fast case paths rely on: a byte that a case function maps alone becomes the
// same byte whatever its neighbours; UpperGerman's ß and any other function do not count.
TEST(LanguageFunctionsTest, AByteMappedAloneIsMappedSoInsideAnyText)
{
    const CaseFunction functions[] = {
        UpperWestern,  LowerWestern,  UpperGerman,  UpperCentralEuropean, LowerCentralEuropean, UpperCyrillic,
        LowerCyrillic, UpperRussian,  LowerRussian, UpperSerbian,         LowerSerbian,         UpperGreek,
        LowerGreek,    UpperBaltic,   LowerBaltic,  UpperTurkish,         LowerTurkish,         UpperAzerbaijani,
        LowerAzerbaijani, UpperVietnamese, LowerVietnamese, UpperArmenian, LowerArmenian,        UpperAscii,
        CaseNone};
    for (CaseFunction f : functions) {
        for (int b = 1; b < 256; ++b) {
            if (!MapsByteAlone(f, static_cast<BYTE>(b)))
                continue;
            char alone[4] = {static_cast<char>(b), 0, 0, 0};
            f(alone);
            ASSERT_NE(alone[0], 0);
            ASSERT_EQ(alone[1], 0);
            // Among the bytes before and after it, each in turn.
            for (int n = 1; n < 256; n += 7) {
                char text[8] = {static_cast<char>(n), static_cast<char>(b), static_cast<char>(n), 'a', 0, 0, 0, 0};
                if (f == UpperGerman && n == 0xDF)
                    continue;
                f(text);
                ASSERT_EQ(text[1], alone[0]) << "byte " << b << " after " << n;
            }
        }
    }
    EXPECT_FALSE(MapsByteAlone(UpperGerman, 0xDF));
    EXPECT_TRUE(MapsByteAlone(UpperGerman, 'a'));
    EXPECT_FALSE(MapsByteAlone([](char*) {}, 'a'));
}

TEST(LanguageFunctionsTest, ArmenianCaseMapsTheArmenianLetters)
{
    char text[] = "\xD1" "a\xF6\xF7\xA1";
    UpperArmenian(text);
    EXPECT_EQ(std::string(text), "\xA1" "A\xC6\xF7\xA1");
    LowerArmenian(text);
    EXPECT_EQ(std::string(text), "\xD1" "a\xF6\xF7\xD1");
}

TEST(LanguageFunctionsTest, OneCharacterForms)
{
    EXPECT_EQ(UpperWesternChar(0xE9), static_cast<signed char>(0xC9));
    EXPECT_EQ(UpperWesternChar(0xBF), static_cast<signed char>(0xBF));
    EXPECT_EQ(UpperCentralEuropeanChar(0x9A), 0x8A);   // š
    EXPECT_EQ(UpperCyrillicChar(0xE0), static_cast<signed char>(0xC0));
    EXPECT_EQ(UpperBalticChar(0xF0), static_cast<signed char>(0xD0));
    const struct {
        BYTE from, to;
    } folds[] = {{0x83, 'f'}, {0x8A, 'S'}, {0x9C, 'o'}, {0x9F, 'Y'}, {0xC5, 'A'}, {0xE6, 'a'}, {0xE7, 'c'},
                 {0xCB, 'E'}, {0xEF, 'i'}, {0xF0, 'd'}, {0xD1, 'N'}, {0xD8, 'O'}, {0xF6, 'o'}, {0xFC, 'u'},
                 {0xDE, 'P'}, {0xFE, 'p'}, {'[', '('}, {']', ')'}, {0xDF, 0xDF}, {0xD7, 0xD7}, {'x', 'x'}};
    for (const auto& f : folds)
        EXPECT_EQ(FoldAccentChar(f.from), f.to) << int(f.from);
}

struct NormaliseCase {
    NormaliseFunction function;
    std::string text;
    std::string expected;
};

TEST(LanguageFunctionsTest, Normalisers)
{
    const NormaliseCase cases[] = {
        {StripPunctuation, "rock'n'roll", "rocknroll"},
        {StripPunctuation, "a\xB4{b}(c);d,e`f\"g-h!i.j?k l[m]", "abcdefghijkl[m]"},
        {StripPunctuationCyrillic, "\xB4-\xB4", "\xB4\xB4"},
        {StripPunctuationSpanish, "c-h", "c h"},
        {StripPunctuationSpanish, "l.l", "l l"},
        {StripPunctuationSpanish, "L--L", "L L"},
        {StripPunctuationSpanish, "a-b", "ab"},
        {StripPunctuationSpanish, "\xA1" "ch\xBF", "ch"},
        {StripPunctuationSpanish, "-h", "h"},
        {StripPunctuationHungarian, "c-s", "c s"},
        {StripPunctuationHungarian, "d-z", "d z"},
        {StripPunctuationHungarian, "a-s", "as"},
        {StripPunctuationAlbanian, "s'h", "s h"},
        {StripPunctuationAlbanian, "l-l r-r", "l lr r"},
        {StripPunctuationDbcs, "\x82\x2D-a", "\x82\x2D" "a"},
        {StripPunctuationDbcs, "a-\x82", "a"},
        {StripPunctuationDbcsColon, "a:b\x88:", "ab\x88:"},
        {StripHebrewIgnorables, "\xF9\xC8\xD1\xEC-\xE5", "\xF9\xEC\xE5"},
        {StripThaiIgnorables, "\xA1\xE8\xD2 (\xDA)", "\xA1\xD2"},
        {StripPunctuationPersian, "a b\xB4-c", "ab\xB4" "c"},
        {StripVietnameseIgnorables, "Vi\xEA\xF2t-\xCC", "Vi\xEAt"},
        {StripArmenianPunctuation, "\xB4\xCF!a", "\xB4" "a"},
        {NormaliseNone, "a-b c", "a-b c"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        char* result = c.function(text.data());
        EXPECT_EQ(result, text.data());
        EXPECT_EQ(std::string(result), c.expected) << c.text;
    }
}

TEST(LanguageFunctionsTest, DoubleByteCompares)
{
    EXPECT_EQ(CompareDbcs("ab", "a-b"), 0);
    EXPECT_LT(CompareDbcs("ab", "abc"), 0);
    EXPECT_GT(CompareDbcs("\x88\xA1", "\x82\xA1"), 0);   // bytes compare unsigned
    EXPECT_LT(CompareDbcs("a", "\x88\xA1"), 0);
    EXPECT_EQ(CompareDbcsColon("a:b", "ab"), 0);
    EXPECT_NE(CompareDbcs("a:b", "ab"), 0);
    EXPECT_LT(ComparePlainBytes("a-b", "ab"), 0);
    EXPECT_LT(ComparePlainBytes("a", "a\xFF"), 0);
}

} // namespace
