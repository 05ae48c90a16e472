#include "dictengine/language/ScriptTests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sides {
    LanguageFunctions functions;
    BYTE multiByte[2] = {};
    SideLanguages sides;

    Sides(LanguageId id1, LanguageId id2)
    {
        SetLanguageFunctions(functions, multiByte, id1, 1);
        SetLanguageFunctions(functions, multiByte, id2, 2);
        sides = {id1, id2, &functions};
    }
};

TEST(ScriptTestsTest, WordsOfASidesScript)
{
    const struct {
        LanguageId id;
        std::u16string word;
        bool passes;
    } cases[] = {
        {25, u"кот", true},       {25, u"кот!", true},     {25, u"kot", true},      {25, u"κότ", false},
        {25, u"ёЁ~*", true},      {7, u"Straße", true},    {7, u"\u0395", false},   {7, u"a@b", true},
        {8, u"λόγος", true},      {8, u"logos", true},     {8, u"ё", false},        {17, u"ひらがな", true},
        {17, u"カタカナ", true},  {17, u"漢字", true},     {17, u"\uFF71", false},  {250, u"漢", false},
        {250, u"かな", true},     {18, u"한국", true},     {18, u"\u3105\u312C", true}, {13, u"שָׁלוֹם", true},
        {1, u"كتاب", true},       {1, u"\uFEFB", true},    {41, u"پژ", true},       {43, u"Հայ", true},
        {30, u"ภาษา", true},      {9, u"", true},          {34, u"ґ&", false},      {247, u"Ђђ", true},
    };
    for (const auto& c : cases) {
        Sides s(c.id, 9);
        EXPECT_EQ(IsLanguageWord(s.sides, c.word.c_str(), 1), c.passes ? TRUE : FALSE) << c.id;
    }
}

TEST(ScriptTestsTest, CharactersAndSides)
{
    Sides s(25, 8);
    EXPECT_TRUE(IsLanguageChar(s.sides, u'ж', 1));
    EXPECT_FALSE(IsLanguageChar(s.sides, u'ж', 2));
    EXPECT_TRUE(IsLanguageChar(s.sides, u'λ', 2));
    EXPECT_TRUE(IsLanguageChar(s.sides, 0, 1));   // the alphabet's terminator counts
    EXPECT_FALSE(IsLanguageChar(s.sides, u'a', 3));
    EXPECT_FALSE(IsLanguageChar(s.sides, u'a', 0));

    SideLanguages none{25, 7, nullptr};   // no functions installed yet
    EXPECT_FALSE(IsLanguageChar(none, u'a', 1));
}

TEST(ScriptTestsTest, FilterKeepsTheSidesCharacters)
{
    Sides s(25, 17);
    std::u16string text = u"abc日本";
    EXPECT_EQ(std::u16string(FilterLanguageChars(s.sides, text.data(), 1)), u"abc");
    std::u16string japanese = u"日本語 ok!ｱ";
    EXPECT_EQ(std::u16string(FilterLanguageChars(s.sides, japanese.data(), 2)), u"日本語 ok!");
}

} // namespace
