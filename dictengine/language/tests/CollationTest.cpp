#include "dictengine/language/Collation.h"
#include "dictengine/language/tests/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Order {
    const char* name;
    CompareFunction compare;
    CodePageId cp;
    std::vector<std::u16string> ascending;                          // strictly in this order
    std::vector<std::pair<std::u16string, std::u16string>> equal;   // counted equal
};

std::vector<Order> Orders()
{
    return {
        {"Russian", CompareRussian, 1251,
         {u"ab", u"abc", u"zebra", u"а", u"ёлка", u"ель", u"жук", u"я"},
         {{u"ёж", u"ЕЖ"}, {u"ab", u"a-b"}, {u"Ёж", u"еж"}, {u"кот!", u"кот"}}},
        {"Czech", CompareCzech, 1250,
         // A hyphen keeps C and H from forming CH.
         {u"c-h", u"cyklus", u"čaj", u"hrad", u"chata", u"ihned", u"rak", u"řeka", u"zima", u"žena"},
         {{u"dáma", u"dama"}, {u"ŮL", u"úl"}}},
        {"Slovak", CompareSlovak, 1250,
         {u"čaj", u"cyklus", u"hrad", u"chata", u"ihned"},
         {{u"žena", u"zena"}}},
        {"Polish", ComparePolish, 1250, {u"lody", u"łódź", u"mama", u"zebra", u"źle", u"żaba"}, {}},
        {"Romanian", CompareRomanian, 1250, {u"sac", u"şah", u"tata", u"ţară", u"unu"}, {}},
        {"Hungarian", CompareHungarian, 1250,
         {u"cukor", u"csak", u"dal", u"dúr", u"dzéta", u"dzsungel", u"e", u"ötös", u"őz", u"zsák"},
         {{u"öt", u"őt"}, {u"Csak", u"csak"}}},
        {"Croatian", CompareCroatian, 1250,
         {u"cvijet", u"čaj", u"ćup", u"dvorište", u"džep", u"đak", u"lzz", u"ljubav", u"zzz", u"žaba", u"[a"},
         {{u"Ąb", u"ab"}, {u"ŁJ", u"lj"}}},
        {"Bosnian", CompareBosnian, 1250, {u"dvorište", u"džep", u"đak", u"nž", u"njiva", u"o"},
         {{u"a(b)", u"ab"}}},
        {"Estonian", CompareEstonian, 1257,
         {u"sõna", u"šokk", u"zoo", u"žürii", u"tool", u"wõ", u"õun", u"äiti", u"öö", u"üks", u"xylo"}, {}},
        {"Latvian", CompareLatvian, 1257, {u"cena", u"čats", u"dabā", u"gads", u"ģimene", u"zebra", u"žurka"},
         {{u"iy", u"yi"}, {u"āzis", u"azis"}}},
        {"Lithuanian", CompareLithuanian, 1257, {u"cemija", u"dama", u"šokis", u"tas"},
         {{u"chemija", u"cemija"}, {u"ąžuolas", u"azuolas"}}},
        {"Turkish", CompareTurkish, 1254, {u"cuma", u"çay", u"ılık", u"ilk", u"oda", u"ördek", u"uzun", u"üzüm"},
         {{u"İSTANBUL", u"istanbul"}, {u"ILIK", u"ılık"}}},
        {"Azerbaijani", CompareAzerbaijani, 2, {u"ev", u"əl", u"hava", u"xalq", u"ılıq", u"ilk", u"qar", u"lalə"},
         {{u"ƏL", u"əl"}}},
        {"Spanish", CompareSpanish, 1252,
         {u"cuna", u"chico", u"dama", u"luz", u"llama", u"mano", u"nube", u"ñandú", u"oso"},
         {{u"¿qué?", u"que"}, {u"canción", u"cancion"}}},
        {"Italian", CompareItalian, 1252, {u"città", u"come", u"perché", u"però"}, {{u"È", u"e"}}},
        {"Dutch", CompareDutch, 1252, {u"een", u"ezel", u"ijs"}, {{u"één", u"een"}}},
        {"Finnish", CompareFinnish, 1252, {u"zoo", u"åke", u"äiti", u"öljy"}, {{u"ÄITI", u"äiti"}}},
        {"Swedish", CompareSwedish, 1252, {u"vin", u"xylofon", u"zebra", u"Åland", u"ärlig", u"öl"},
         {{u"vin", u"win"}}},
        {"Albanian", CompareAlbanian, 1252,
         {u"cili", u"çaj", u"dy", u"dhe", u"e", u"ëndërr", u"lule", u"llamba", u"syri", u"shtëpi", u"tavë",
          u"thes"},
         {{u"SH", u"sh"}}},
        {"Portuguese", ComparePortuguese, 1252, {u"abc", u"ação", u"acaz", u"ônibus", u"zzz"},
         {{u"ação", u"acao"}, {u"Œ", u"O"}}},
        {"German", CompareGerman, 1252, {u"Abend", u"Äpfel", u"Bus", u"muller", u"Straße", u"Strasser", u"Zug"},
         {{u"Straße", u"strasse"}, {u"Müller", u"muller"}, {u"word#2", u"word"}, {u"Öl", u"ol"}}},
        {"French", CompareFrench, 1252, {u"cote", u"côtes", u"eleve", u"oeuvre", u"zèbre", u"_", u"ƒ"},
         {{u"œuvre", u"oeuvre"}, {u"élève", u"eleve"}, {u"Ægir", u"agir"}}},
        {"Western", CompareWestern, 1252,
         {u"¿qué", u"1abc", u"ab¿", u"ab", u"Ezra", u"École", u"Fabian", u"zz"},
         {{u"Œuvre", u"oeuvre"}, {u"Æsop", u"aesop"}, {u"Straße", u"STRASSE"}, {u"naïve", u"naive"},
          {u"x#1", u"x"}}},
        {"Tagalog", CompareTagalog, 1252, {u"cuyo", u"kain", u"daan", u"nuno", u"ngayon", u"oo"},
         {{u"Kain", u"kain"}}},
        {"Latin", CompareLatin, 1252, {u"a,b", u"aa", u"ab", u"tu", u"þa", u"ua", u"œ"},
         {{u"a-b", u"ab"}, {u"Æther", u"ather"}, {u"a(", u"a"}, {u"a[", u"a"}, {u"a[b", u"ab"}, {u"[", u""}}},
        {"Ukrainian", CompareUkrainian, 1251, {u"zz", u"гав", u"ґава", u"дах", u"є", u"ж", u"і", u"ї", u"й",
                                                u"я", u"ь"},
         {{u"Ґ", u"ґ"}}},
        {"Bulgarian", CompareBulgarian, 1251, {u"ab", u"ъгъл", u"ь", u"я", u"\\"}, {}},
        {"Serbian", CompareSerbian, 1251, {u"zebra", u"~", u"ђак", u"јаје", u"љубав", u"џеп", u"шума"},
         {{u"J", u"Ј"}, {u"j\u0430", u"ЈА"}}},
        {"Greek", CompareGreek, 1253, {u"_", u"alpha", u"~", u"άλφα", u"βήτα", u"ωμέγα"},
         {{u"αβ", u"άβ"}, {u"ΣΟΣ", u"σος"}, {u"ΐ", u"ι"}}},
        {"Vietnamese", CompareVietnamese, 1258, {u"an", u"ăn", u"ân", u"bo", u"đi", u"ơn", u"ưa"},
         {{u"a\u0301n", u"an"}, {u"Ơ", u"ơ"}}},
        {"Hebrew", CompareHebrew, 1255, {u"abc", u"~", u"אב", u"בית", u"כלב", u"לב", u"תל"},
         {{u"ךל", u"כל"}, {u"שָׁלוֹם", u"שלום"}, {u"ABC", u"abc"}}},
    };
}

TEST(CollationTest, EachLanguageOrdersItsWords)
{
    for (const auto& order : Orders()) {
        SCOPED_TRACE(order.name);
        std::vector<std::string> words;
        for (const auto& w : order.ascending) {
            words.push_back(ToCodePage(order.cp, w));
            ASSERT_EQ(FromCodePage(order.cp, words.back()), w) << "the test's word is not in the code page";
        }
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            EXPECT_LT(order.compare(words[i].c_str(), words[i + 1].c_str()), 0) << i;
            EXPECT_GT(order.compare(words[i + 1].c_str(), words[i].c_str()), 0) << i;
        }
        std::vector<std::string> sorted(words.rbegin(), words.rend());
        std::sort(sorted.begin(), sorted.end(),
                  [&](const std::string& a, const std::string& b) { return order.compare(a.c_str(), b.c_str()) < 0; });
        EXPECT_EQ(sorted, words);
        for (const auto& [x, y] : order.equal) {
            const std::string a = ToCodePage(order.cp, x), b = ToCodePage(order.cp, y);
            EXPECT_EQ(order.compare(a.c_str(), b.c_str()), 0) << a << " / " << b;
            EXPECT_EQ(order.compare(b.c_str(), a.c_str()), 0) << b << " / " << a;
        }
    }
}

TEST(CollationTest, IgnorableTextsAreEqualEverywhere)
{
    for (const auto& order : Orders()) {
        SCOPED_TRACE(order.name);
        EXPECT_EQ(order.compare("", "   "), 0);
        EXPECT_EQ(order.compare("  ", ""), 0);
        EXPECT_EQ(order.compare("", ""), 0);
        if (order.compare != CompareLatin) {
            EXPECT_EQ(order.compare("-,", ".?"), 0);
        }
        EXPECT_LT(order.compare("", "b"), 0);
    }
}

TEST(CollationTest, LatinBracketsOrderTheSameInsideAndAtTheEnd)
{
    // "!" weighs and sorts after the empty text; a bracket, ignorable as its fold, must
    // then also sort before "!", or the order is not transitive.
    EXPECT_GT(CompareLatin("!", ""), 0);
    EXPECT_EQ(CompareLatin("[", ""), 0);
    EXPECT_GT(CompareLatin("!", "["), 0);
    EXPECT_LT(CompareLatin("[", "!"), 0);
}

TEST(CollationTest, ArmenianLigatureCountsAsTwoLetters)
{
    // և (0xF7) against ե ւ (0xD5 0xF2).
    EXPECT_EQ(CompareArmenian("\xF7", "\xD5\xF2"), 0);
    EXPECT_EQ(CompareArmenian("\xD5\xF2", "\xF7"), 0);
    EXPECT_EQ(CompareArmenian("\xF7" "a", "\xD5\xF2" "A"), 0);
    EXPECT_LT(CompareArmenian("\xF7", "\xD5\xF2" "a"), 0);
    EXPECT_GT(CompareArmenian("\xF7", "\xD5"), 0);
    EXPECT_LT(CompareArmenian("\xA1", "\xA2"), 0);       // Ա before Բ
    EXPECT_EQ(CompareArmenian("\xA1\xB4", "\xD1\xE4"), 0);   // capitals weigh as small letters
    EXPECT_EQ(CompareArmenian("a\xCF" "b", "ab"), 0);        // the question mark is ignored
    EXPECT_NE(CompareArmenian("a\xB4", "a"), 0);             // 0xB4 is a letter here
    EXPECT_LT(CompareArmenian("z", "\xA1"), 0);
}

TEST(CollationTest, DigraphTests)
{
    int length = 0;
    EXPECT_TRUE(IsHungarianDigraph('D', 'z', 's', &length));
    EXPECT_EQ(length, 3);
    EXPECT_TRUE(IsHungarianDigraph('d', 'Z', 'a', &length));
    EXPECT_EQ(length, 2);
    EXPECT_TRUE(IsHungarianDigraph('G', 'y', 0, nullptr));
    EXPECT_TRUE(IsHungarianDigraph('S', 'Z', 0, nullptr));
    EXPECT_FALSE(IsHungarianDigraph('Z', 'y', 0, nullptr));
    EXPECT_FALSE(IsHungarianDigraph('C', 'h', 0, nullptr));
    EXPECT_TRUE(IsAlbanianDigraph('x', 'H'));
    EXPECT_TRUE(IsAlbanianDigraph('N', 'j'));
    EXPECT_TRUE(IsAlbanianDigraph('r', 'R'));
    EXPECT_FALSE(IsAlbanianDigraph('L', 'J'));
    EXPECT_FALSE(IsAlbanianDigraph('C', 'H'));
}

} // namespace
