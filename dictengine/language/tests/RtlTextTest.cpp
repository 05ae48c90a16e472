#include "dictengine/language/RtlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RtlTextTest, ConversionsOfHebrewAndArabic)
{
    WCHAR out[8];
    EXPECT_EQ(RtlToWide(1256, 0, "\xB0\xC7" "a", -1, out, 8), 8);
    EXPECT_EQ(std::u16string(out), u"\u0660\u0627a");
    EXPECT_EQ(RtlToWide(1256, 0, "abcdefghij", 3, out, 4), 4);   // the length is not consulted
    EXPECT_EQ(std::u16string(out), u"abc");

    // 1255 converts exactly min(length, size) bytes and does not terminate.
    std::fill(std::begin(out), std::end(out), u'#');
    EXPECT_EQ(RtlToWide(1255, 0, "\xE0\xE1\xE2\xE3\xE4\xE5", -1, out, 4), 4);
    EXPECT_EQ(std::u16string(out, 5), u"\u05D0\u05D1\u05D2\u05D3#");
    // A shorter text ends with its terminator; nothing behind it is read.
    std::fill(std::begin(out), std::end(out), u'#');
    EXPECT_EQ(RtlToWide(1255, 0, "\xF9", -1, out, 8), 8);
    EXPECT_EQ(std::u16string(out, 3), std::u16string(u"\u05E9\0#", 3));
    EXPECT_EQ(RtlToWide(1255, 0, "\xCA\xD9", 2, out, 8), 8);
    EXPECT_EQ(std::u16string(out, 2), u"\u05BA\uF88D");

    EXPECT_EQ(RtlToWide(5000, 0, "\xD9\x85", -1, out, 8), 8);
    EXPECT_EQ(std::u16string(out), u"\u0645");
    EXPECT_EQ(RtlToWide(5000, 0, "abcdefghijk", -1, out, 8), 0);
    EXPECT_EQ(RtlToWide(1251, 0, "\xC0", -1, out, 8), 2);   // the platform's converter
}

TEST(RtlTextTest, ShapedTextGoesBackToItsLetters)
{
    const struct {
        CodePageId cp;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {1256, u"\uFEFB", "\xE1\xC7"},
        {1256, u"\uFEFC\uFEF5", "\xE1\xC7\xE1\xC2"},
        {1256, u"\uFE91\uFE92\uFE90", "\xC8\xC8\xC8"},
        {1256, u"\uFE80a", "\xC1" "a"},
        {1256, u"\u4E00", "?"},
        {1256, u"\uFB56", "\x81"},   // پ, initial
        {5000, u"\uFEFB", "\xD9\x84\xD8\xA7"},
        {5000, u"\uFBFE", "\xDB\x8C"},   // ی, initial
        {1255, u"\u05D0\u05B8", "\xE0\xC8"},
        {1255, u"\u4E00", "?"},
    };
    for (const auto& c : cases) {
        char out[16];
        const int n = WideToRtl(c.cp, 0, c.text.c_str(), -1, out, 16, nullptr, nullptr);
        EXPECT_EQ(std::string(out), c.bytes) << c.cp;
        EXPECT_EQ(n, static_cast<int>(c.bytes.size()));
    }
    char small[3];
    EXPECT_EQ(WideToRtl(1256, 0, u"\uFEFB\uFEFB", -1, small, 3, nullptr, nullptr), 2);
    EXPECT_EQ(std::string(small), "\xE1\xC7");
    EXPECT_EQ(WideToRtl(5000, 0, u"\u0645\u0645", -1, small, 3, nullptr, nullptr), 2);
    EXPECT_EQ(WideToRtl(1255, 0, u"", -1, small, 3, nullptr, nullptr), 0);
}

TEST(RtlTextTest, ArabicForms)
{
    EXPECT_EQ(GetArabicForm(0x0628, kArabicInitial), 0xFE91);
    EXPECT_EQ(GetArabicForm(0x0628, kArabicMedial), 0xFE92);
    EXPECT_EQ(GetArabicForm(0x0628, kArabicFinal), 0xFE90);
    EXPECT_EQ(GetArabicForm(0x0628, kArabicIsolated), 0xFE8F);
    EXPECT_EQ(GetArabicForm(0x062F, kArabicInitial), 0xFEA9);   // dal does not join to the left
    EXPECT_EQ(GetArabicForm(0x0629, kArabicMedial), 0x0629);
    EXPECT_EQ(GetArabicForm(0xFE90, kArabicNominal), 0x0628);
    EXPECT_EQ(GetArabicForm(0xFE90, 9), 0x0628);
    EXPECT_EQ(GetArabicForm(0x0621, kArabicMedial), 0xFE80);
    EXPECT_EQ(GetArabicForm(0x0649, kArabicMedial), 0xFEF0);
    EXPECT_EQ(GetArabicForm(0x0649, kArabicInitial), 0x0649);
    EXPECT_EQ(GetArabicForm(0xFEFB, kArabicFinal), 0xFEFC);
    EXPECT_EQ(GetArabicForm(u'a', kArabicFinal), u'a');
    EXPECT_EQ(GetArabicForm(0, kArabicFinal), 0);

    EXPECT_TRUE(IsArabicLetter(0x0621));
    EXPECT_TRUE(IsArabicLetter(0xFEFC));
    EXPECT_FALSE(IsArabicLetter(0xFEFD));
    EXPECT_FALSE(IsArabicLetter(u'a'));
    EXPECT_TRUE(IsNonJoining(u'a'));
    EXPECT_TRUE(IsNonJoining(0xFEAA));   // dal, final
    EXPECT_TRUE(IsNonJoining(0xFEFC));
    EXPECT_FALSE(IsNonJoining(0xFE91));
}

TEST(RtlTextTest, DisplayForms)
{
    const struct {
        std::u16string logical;
        std::u16string display;
    } cases[] = {
        {u"\u0644\u0627", u"\uFEFB"},                             // lam, alef: the ligature
        {u"\u0628\u0644\u0627", u"\uFEFC\uFE91"},                 // beh joins the ligature
        {u"\u0628\u0628\u0628", u"\uFE90\uFE92\uFE91"},           // final on the left, initial on the right
        {u"\u062F\u0628", u"\uFE8F\uFEA9"},                       // dal does not join to the left
        {u"\u0628\u062F", u"\uFEAA\uFE91"},
        {u"(abc 12)", u"(12 abc)"},
        {u"\u0628 (x)", u"(x) \uFE8F"},
        {u"a))", u"((a"},
        {u"<a/b>", u"<b\\a>"},
        {u"\u0643\u062A\u0627\u0628 2008", u"2008 \uFE8F\uFE8E\uFE98\uFEDB"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string text = c.logical;
        MakeArabicDisplay(text.data());
        EXPECT_EQ(std::u16string(text.c_str()), c.display);
    }
    std::u16string runs = u"ab-12 \u0628 cd";
    ReverseLatinRuns(runs.data());
    EXPECT_EQ(runs, u"ba-21 \u0628 dc");
}

TEST(RtlTextTest, HebrewPoints)
{
    std::u16string text = u"\u05B8\u05B7\u05E9\u05C1\u05DC\u05D5\u05B9\u05DD\u05C2";
    EXPECT_EQ(StripHebrewPoints(text.data()), 4);
    EXPECT_EQ(std::u16string(text.c_str()), u"\u05E9\u05DC\u05D5\u05DD");
    std::u16string marks = u"\u0591\u05D0\u05BD\u05BE\u05C1";
    StripHebrewMarks(marks.data());
    EXPECT_EQ(std::u16string(marks.c_str()), u"\u05D0\u05BE\u05C1");
    const WCHAR point = 0x05C2, letter = 0x05D0;
    EXPECT_TRUE(IsHebrewPoint(&point));
    EXPECT_FALSE(IsHebrewPoint(&letter));

    EXPECT_EQ(HebrewPresentationPair(0x05E9, 0x05C1), 0xFB2A);
    EXPECT_EQ(HebrewPresentationPair(0x05D3, 0x05BC), 0xFB33);
    EXPECT_EQ(HebrewPresentationPair(0x05D5, 0x05BC), 0xFB35);
    EXPECT_EQ(HebrewPresentationPair(0x05D9, 0x05B4), 0);   // U+FB1D is not carried
    EXPECT_EQ(HebrewPresentationTriple(0x05E9, 0x05BC, 0x05C1), 0xFB2C);
    EXPECT_EQ(HebrewPresentationTriple(0x05E9, 0x05C2, 0x05BC), 0xFB2D);
    EXPECT_EQ(HebrewPresentationTriple(0x05E9, 0x05C1, 0x05C2), 0);
    EXPECT_EQ(HebrewPointOffset(0x05D0, 0), 627);
    EXPECT_EQ(HebrewPointOffset(0x05D0, 7), 0);
    EXPECT_EQ(HebrewPointOffset(0x05D1, 8), 489);
    EXPECT_EQ(HebrewPointOffset(0x05D1, 11), 0);
    EXPECT_EQ(HebrewPointOffset(0x05E9, 13), 2678);
    EXPECT_EQ(HebrewPointOffset(0x05EA, 10), 777);
    EXPECT_EQ(HebrewPointOffset(u'a', 0), 0);
}

} // namespace
