// A user dictionary's words and pairs in memory: the sorted indexes, pairs added in both
// orientations, and deletions that keep every other word and pair as it was.
#include "dictengine/userdict/tests/UserDictHelpers.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

using UserDictWordsTest = UserDictTestBase;

std::vector<std::u16string> Texts(CUserDict& d, int side)
{
    std::vector<std::u16string> out;
    for (const Word& w : Snapshot(d).words[side - 1])
        out.push_back(w.text);
    return out;
}

TEST_F(UserDictWordsTest, AnEmptyDictionaryFindsNothing)
{
    CUserDict d;
    InitGermanRussian(d);
    LONG nearest = 7;
    EXPECT_EQ(d.FindWord(1, u"Haus", &nearest), -1);
    EXPECT_EQ(nearest, 0);
    EXPECT_EQ(d.GetWordCount(1), 0);
    EXPECT_EQ(d.GetWordCount(2), 0);
    EXPECT_EQ(d.GetWordCount(3), -1);
    const WCHAR* text = nullptr;
    EXPECT_EQ(d.GetWordText(1, 0, &text), 0);
    EXPECT_EQ(d.GetWordText(0, 0, &text), 0);
    LONG count = 5;
    EXPECT_EQ(d.GetTranslations(0, 1, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(UserDictWordsTest, PairsOfBothOrientationsAreStoredBySideOfThePair)
{
    CUserDict d;
    InitGermanRussian(d);
    // Direction 1: the word is German, its translation Russian.
    EXPECT_EQ(AddPair(d, Word(u"Haus", u"ein Gebäude", u"haʊs", "A", "BC"), Word(u"дом"), 1, 2, 0, 0), 1);
    // Direction 2: the word is Russian; gender1 still belongs to the German half.
    EXPECT_EQ(AddPair(d, Word(u"кошка"), Word(u"Katze"), 2, 1, 1, 0), 1);

    EXPECT_EQ(Texts(d, 1), (std::vector<std::u16string>{u"Haus", u"Katze"}));
    EXPECT_EQ(Texts(d, 2), (std::vector<std::u16string>{u"дом", u"кошка"}));
    const LONG haus = d.FindWord(1, u"Haus", nullptr);
    const LONG dom = d.FindWord(2, u"дом", nullptr);
    const LONG katze = d.FindWord(1, u"Katze", nullptr);
    const LONG koshka = d.FindWord(2, u"кошка", nullptr);
    EXPECT_TRUE(d.IsLinked(haus, dom));
    EXPECT_TRUE(d.IsLinked(katze, koshka));
    EXPECT_FALSE(d.IsLinked(haus, koshka));
    EXPECT_EQ(d.GetLinkPos(haus, dom), 0);
    EXPECT_EQ(d.GetLinkGender(1, haus, dom), 2);
    EXPECT_EQ(d.GetLinkGender(2, haus, dom), 0);
    EXPECT_EQ(d.GetLinkGender(1, katze, koshka), 1);
    EXPECT_EQ(d.GetLinkPos(haus, koshka), 255);
    EXPECT_EQ(d.GetLinkGender(1, haus, koshka), 255);

    const Word w = ReadWord(d, 1, haus);
    EXPECT_EQ(w, Word(u"Haus", u"ein Gebäude", u"haʊs", "A", "BC"));
    const BYTE* data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(d.GetData1(1, haus, &data, &size), 1);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(d.GetData2(1, haus, &data, &size), 1);
    EXPECT_EQ(size, 2u);
}

TEST_F(UserDictWordsTest, AnExistingPairIsRefusedAndANewTranslationAddsOneWordAndOnePair)
{
    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(AddPair(d, Word(u"Haus"), Word(u"дом")), 1);
    const DictSnapshot before = Snapshot(d);
    LONG sizes[10];
    for (int s = 0; s < 10; ++s)
        sizes[s] = d.SectionSize(s);
    EXPECT_EQ(AddPair(d, Word(u"Haus"), Word(u"дом")), 0);
    EXPECT_EQ(AddPair(d, Word(u"дом"), Word(u"Haus"), 2), 0);
    EXPECT_EQ(Snapshot(d), before);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(d.SectionSize(s), sizes[s]) << s;

    ASSERT_EQ(AddPair(d, Word(u"Haus"), Word(u"здание")), 1);
    EXPECT_EQ(d.GetWordCount(1), 1);
    EXPECT_EQ(d.GetWordCount(2), 2);
    EXPECT_EQ(d.SectionSize(2), 32);
    EXPECT_EQ(d.SectionSize(3), 32);
    LONG n = 0;
    const LONG* t = d.GetTranslations(0, 1, &n);
    ASSERT_EQ(n, 2);
    // In link order, not alphabetical order.
    EXPECT_EQ(ReadWord(d, 2, t[0]).text, u"дом");
    EXPECT_EQ(ReadWord(d, 2, t[1]).text, u"здание");
}

TEST_F(UserDictWordsTest, TheIndexFollowsTheSidesCollation)
{
    CUserDict d;
    InitGermanRussian(d);
    for (const char16_t* w : {u"Zug", u"Apfel", u"Ärger", u"Mann", u"acht", u"Brot"})
        ASSERT_EQ(AddPair(d, Word(w), Word(u"слово")), 1);
    for (const char16_t* w : {u"яблоко", u"арбуз", u"ёж", u"жук"})
        ASSERT_EQ(AddPair(d, Word(u"Mann"), Word(w)), 1);
    const std::vector<std::u16string> side1 = Texts(d, 1);
    const std::vector<std::u16string> side2 = Texts(d, 2);
    for (size_t i = 1; i < side1.size(); ++i)
        EXPECT_LE(d.CompareSide1(side1[i - 1].c_str(), side1[i].c_str()), 0) << i;
    for (size_t i = 1; i < side2.size(); ++i)
        EXPECT_LE(d.CompareSide2(side2[i - 1].c_str(), side2[i].c_str()), 0) << i;
    EXPECT_EQ(side2.front(), u"арбуз");
    EXPECT_EQ(side2.back(), u"яблоко");
    // Every word is found where the index holds it.
    for (size_t i = 0; i < side1.size(); ++i)
        EXPECT_EQ(d.FindWord(1, side1[i].c_str(), nullptr), static_cast<LONG>(i));
}

TEST_F(UserDictWordsTest, AWordEqualInTheSidesOrderButNotExactlyIsNotFoundAndLandsBesideIt)
{
    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(AddPair(d, Word(u"Bank"), Word(u"банк")), 1);
    ASSERT_EQ(AddPair(d, Word(u"Haus"), Word(u"дом")), 1);
    ASSERT_EQ(AddPair(d, Word(u"Zug"), Word(u"поезд")), 1);
    ASSERT_EQ(d.CompareSide1(u"haus", u"Haus"), 0) << "the German order ignores case";
    LONG nearest = -5;
    EXPECT_EQ(d.FindWord(1, u"haus", &nearest), -1);
    // "haus" sorts after "Haus" in code units: just behind it.
    EXPECT_EQ(nearest, 2);
    EXPECT_EQ(d.FindWord(1, u"HAUS", &nearest), -1);
    EXPECT_EQ(nearest, 1);
    ASSERT_EQ(AddPair(d, Word(u"haus"), Word(u"дом")), 1);
    ASSERT_EQ(AddPair(d, Word(u"HAUS"), Word(u"дом")), 1);
    EXPECT_EQ(Texts(d, 1), (std::vector<std::u16string>{u"Bank", u"HAUS", u"Haus", u"haus", u"Zug"}));
    EXPECT_EQ(d.FindWord(1, u"Haus", nullptr), 2);
    EXPECT_EQ(d.FindOrNearest(1, u"Hauz"), 4);
}

TEST_F(UserDictWordsTest, CascadeDeletesAPartnerLeftWithoutPairsAndKeepsOneWithOthers)
{
    CUserDict d;
    InitGermanRussian(d);
    ASSERT_EQ(AddPair(d, Word(u"Haus"), Word(u"дом")), 1);
    ASSERT_EQ(AddPair(d, Word(u"Heim"), Word(u"дом")), 1);
    ASSERT_EQ(AddPair(d, Word(u"Gebäude"), Word(u"здание")), 1);

    ASSERT_EQ(d.DeleteWordCascade(1, d.FindWord(1, u"Gebäude", nullptr)), 1);
    EXPECT_EQ(Texts(d, 1), (std::vector<std::u16string>{u"Haus", u"Heim"}));
    EXPECT_EQ(Texts(d, 2), (std::vector<std::u16string>{u"дом"}));

    ASSERT_EQ(d.DeleteWordCascade(1, d.FindWord(1, u"Haus", nullptr)), 1);
    EXPECT_EQ(Texts(d, 2), (std::vector<std::u16string>{u"дом"}));
    EXPECT_TRUE(d.IsLinked(0, 0));
    EXPECT_EQ(d.SectionSize(2), 16);

    // A word with pairs is refused by the plain deletion.
    EXPECT_EQ(d.DeleteWord(2, 0), 0);
    EXPECT_EQ(d.DeleteWordCascade(2, 0), 1);
    EXPECT_EQ(d.GetWordCount(1), 0);
    EXPECT_EQ(d.GetWordCount(2), 0);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(d.SectionSize(s), 0) << s;
    EXPECT_EQ(d.DeleteWordCascade(1, 0), 0);
}

TEST_F(UserDictWordsTest, TextsBeyondWhatARecordHoldsAreRefused)
{
    CUserDict d;
    InitGermanRussian(d);
    const std::u16string longest(254, u'a');
    EXPECT_EQ(AddPair(d, Word(longest, u"", longest), Word(u"а")), 1);
    EXPECT_EQ(ReadWord(d, 1, 0).text, longest);
    const DictSnapshot before = Snapshot(d);
    EXPECT_EQ(AddPair(d, Word(longest + u"a"), Word(u"б")), 0);
    EXPECT_EQ(AddPair(d, Word(u"b", u"", longest + u"b"), Word(u"б")), 0);
    EXPECT_EQ(AddPair(d, Word(u"b", std::u16string(65536, u'c')), Word(u"б")), 0);
    EXPECT_EQ(Snapshot(d), before);
    // A word takes at most 255 pairs.
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(AddPair(d, Word(u"viel"), Word(u"п" + std::u16string(1, static_cast<char16_t>(u'а' + i % 32))
                                                  + std::u16string(1, static_cast<char16_t>(u'а' + i / 32)))),
                  1)
            << i;
    EXPECT_EQ(AddPair(d, Word(u"viel"), Word(u"много")), 0);
    EXPECT_EQ(d.FindWord(2, u"много", nullptr), -1);
}

// Random additions and deletions against a model of the pairs: after every step the
// dictionary holds exactly the model's words with their fields and pairs.
TEST_F(UserDictWordsTest, RandomEditsKeepEveryOtherWordAndPair)
{
    CUserDict d;
    InitGermanRussian(d);
    std::mt19937 random(12345);
    auto word1 = [](int i) {
        return Word(u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + std::u16string(1, char16_t(u'0' + i / 26)),
                    i % 3 ? u"" : u"note" + std::u16string(1, char16_t(u'0' + i % 10)), i % 2 ? u"" : u"tr",
                    std::string(static_cast<size_t>(i % 4), 'x'), std::string(static_cast<size_t>(i % 3), 'y'));
    };
    auto word2 = [](int i) {
        return Word(u"с" + std::u16string(1, static_cast<char16_t>(u'а' + i % 32)), u"", u"", i % 2 ? "z" : "");
    };
    // Model: pair (i, j) -> pos, with the words' fields derived from their numbers.
    std::map<std::pair<int, int>, int> model;
    for (int step = 0; step < 400; ++step) {
        const int i = static_cast<int>(random() % 40);
        const int j = static_cast<int>(random() % 20);
        if (random() % 3 != 0) {
            const bool exists = model.count({i, j}) != 0;
            const LONG direction = step % 2 ? 1 : 2;
            const int result = direction == 1 ? AddPair(d, word1(i), word2(j), 1, BYTE(i % 13), BYTE(j % 13), BYTE(step % 18))
                                              : AddPair(d, word2(j), word1(i), 2, BYTE(i % 13), BYTE(j % 13), BYTE(step % 18));
            ASSERT_EQ(result, exists ? 0 : 1) << step;
            if (!exists)
                model[{i, j}] = step % 18;
        } else {
            const int side = random() % 2 ? 1 : 2;
            const Word w = side == 1 ? word1(i) : word2(j);
            const LONG p = d.FindWord(side, w.text.c_str(), nullptr);
            std::set<int> partners;
            for (auto it = model.begin(); it != model.end();)
                if ((side == 1 ? it->first.first : it->first.second) == (side == 1 ? i : j)) {
                    partners.insert(side == 1 ? it->first.second : it->first.first);
                    it = model.erase(it);
                } else {
                    ++it;
                }
            ASSERT_EQ(d.DeleteWordCascade(side, p), p >= 0 ? 1 : 0) << step;
        }
        // Expected contents from the model.
        std::set<int> words1, words2;
        for (const auto& [k, pos] : model) {
            words1.insert(k.first);
            words2.insert(k.second);
        }
        ASSERT_TRUE(d.IsConsistent()) << step;
        const DictSnapshot s = Snapshot(d);
        ASSERT_EQ(s.words[0].size(), words1.size()) << step;
        ASSERT_EQ(s.words[1].size(), words2.size()) << step;
        for (int w : words1) {
            const LONG p = d.FindWord(1, word1(w).text.c_str(), nullptr);
            ASSERT_GE(p, 0);
            EXPECT_EQ(s.words[0][static_cast<size_t>(p)], word1(w)) << step;
        }
        for (int w : words2) {
            const LONG p = d.FindWord(2, word2(w).text.c_str(), nullptr);
            ASSERT_GE(p, 0);
            EXPECT_EQ(s.words[1][static_cast<size_t>(p)], word2(w)) << step;
        }
        size_t pairs = 0;
        for (const auto& [k, pos] : model) {
            const LONG p1 = d.FindWord(1, word1(k.first).text.c_str(), nullptr);
            const LONG p2 = d.FindWord(2, word2(k.second).text.c_str(), nullptr);
            ASSERT_TRUE(d.IsLinked(p1, p2)) << step;
            EXPECT_EQ(d.GetLinkPos(p1, p2), pos);
            EXPECT_EQ(d.GetLinkGender(1, p1, p2), k.first % 13);
            EXPECT_EQ(d.GetLinkGender(2, p1, p2), k.second % 13);
            ++pairs;
        }
        for (const auto& row : s.pairs)
            pairs -= row.size();
        EXPECT_EQ(pairs, 0u) << step;
        ASSERT_EQ(d.SectionSize(2), static_cast<LONG>(16 * model.size()));
    }
    // What the edits left behind reads back from a file as it is.
    ASSERT_EQ(d.Save(u"\\Dicts\\edited.dic"), 1);
    CUserDict reread;
    SetGermanRussian(reread);
    ASSERT_EQ(reread.Load(u"\\Dicts\\edited.dic"), 1);
    EXPECT_EQ(Snapshot(reread), Snapshot(d));
}

} // namespace
