#include "dictengine/language/Collation.h"
#include "dictengine/language/tests/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Arabic(std::u16string_view text) { return ToCodePage(1256, text); }
std::string Persian(std::u16string_view text) { return ToCodePage(5000, text); }
std::string Thai(std::u16string_view text) { return ToCodePage(874, text); }

TEST(CollationArabicThaiTest, ArabicOrderValues)
{
    EXPECT_EQ(ArabicOrderValue(' '), 0);
    EXPECT_EQ(ArabicOrderValue(0xBA), 0);
    EXPECT_EQ(ArabicOrderValue('#'), 31);
    EXPECT_EQ(ArabicOrderValue('['), 40);
    EXPECT_EQ(ArabicOrderValue(0x81), 99);
    EXPECT_EQ(ArabicOrderValue(0xC7), 194);
    EXPECT_EQ(ArabicOrderValue(0x90), 207);
    EXPECT_EQ(ArabicOrderValue(0xC1), 233);
    EXPECT_EQ(ArabicOrderValue(0xD7), 215);   // ×, as ص
    EXPECT_EQ(ArabicOrderValue('a'), 'a');
}

TEST(CollationArabicThaiTest, ArabicCompare)
{
    const std::string kitab = Arabic(u"كتاب");
    EXPECT_EQ(CompareArabic1(kitab.c_str(), Arabic(u"كت-اب").c_str()), 0);
    EXPECT_EQ(CompareArabic1(kitab.c_str(), Arabic(u"كت اب").c_str()), 0);
    EXPECT_LT(CompareArabic1(Arabic(u"ب").c_str(), Arabic(u"ت").c_str()), 0);
    EXPECT_LT(CompareArabic1(Arabic(u"كت").c_str(), kitab.c_str()), 0);
    EXPECT_GT(CompareArabic1(kitab.c_str(), Arabic(u"كت").c_str()), 0);
    // پ has the value of c: among the Latin letters.
    const std::string peh = Arabic(u"پ");
    EXPECT_GT(CompareArabic1(peh.c_str(), "b"), 0);
    EXPECT_LT(CompareArabic1(peh.c_str(), "d"), 0);
    EXPECT_EQ(CompareArabic1(peh.c_str(), "c"), 0);
    EXPECT_GT(CompareArabic1("[", "("), 0);   // "(" is ignored, "[" is not
    EXPECT_EQ(CompareArabic1("", " - "), 0);
}

TEST(CollationArabicThaiTest, PersianCompare)
{
    const std::u16string ordered[] = {u"abc", u"ب", u"پ", u"ت", u"ژ", u"ی"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const std::string a = Persian(ordered[i]), b = Persian(ordered[i + 1]);
        EXPECT_LT(ComparePersian(a.c_str(), b.c_str()), 0) << i;
        EXPECT_GT(ComparePersian(b.c_str(), a.c_str()), 0) << i;
    }
    EXPECT_EQ(ComparePersian(Persian(u"ک").c_str(), Persian(u"ك").c_str()), 0);
    const std::string withZwnj = Persian(u"می\u200Cخواهم"), without = Persian(u"میخواهم");
    EXPECT_EQ(ComparePersian(withZwnj.c_str(), without.c_str()), 0);
    EXPECT_EQ(withZwnj, Persian(u"می\u200Cخواهم"));   // the texts are not changed
    EXPECT_EQ(ComparePersian(Persian(u"کتاب-ها").c_str(), Persian(u"کتابها").c_str()), 0);

    char key[16];
    EXPECT_EQ(MakePersianSortKey("a\xD8", key), 1);   // a lead byte that ends the text
    EXPECT_EQ(std::string(key), "a");
}

TEST(CollationArabicThaiTest, ThaiSortKeys)
{
    auto key = [](std::u16string_view text) {
        std::unique_ptr<char[]> k(MakeThaiSortKey(Thai(text).c_str()));
        return std::string(k.get());
    };
    EXPECT_EQ(key(u"กา"), "\xA1\x07");
    EXPECT_EQ(key(u"เก"), "\xA1\x13");
    EXPECT_EQ(key(u"เกีย"), "\xA1\x18" "\xC2\x01");   // E0 K D5 C2 at the end: 24, then C2 alone
    EXPECT_EQ(key(u"เกียก"), std::string("\xA1\x1A", 2));
    EXPECT_EQ(key(u"กว่ย"), std::string("\xA1\x01\xC7\x01\xC2\x01", 6));   // the tone mark stops the pattern
    EXPECT_EQ(key(u"a=b"), "a!b");
    EXPECT_EQ(key(u"๑๒"), "");
    EXPECT_EQ(key(u"เ"), "");
}

TEST(CollationArabicThaiTest, ThaiCompare)
{
    const std::u16string ordered[] = {u"กา", u"เก", u"แก", u"โก", u"ใก", u"ไก", u"ขา"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const std::string a = Thai(ordered[i]), b = Thai(ordered[i + 1]);
        EXPECT_LT(CompareThai(a.c_str(), b.c_str()), 0) << i;
        EXPECT_GT(CompareThai(b.c_str(), a.c_str()), 0) << i;
    }
    EXPECT_EQ(CompareThai(Thai(u"ไม่").c_str(), Thai(u"ไม้").c_str()), 0);   // differ in a tone mark
    EXPECT_EQ(CompareThai(Thai(u"๑๒๓").c_str(), ""), 0);
    EXPECT_EQ(CompareThai(Thai(u"ก-า").c_str(), Thai(u"กา").c_str()), 0);
}

} // namespace
