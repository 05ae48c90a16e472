#include "AppCoreFixture.h"

#include "appcore/settings/RegistryValues.h"

#include <string>

namespace {

class HistoryTest : public AppCoreFixture {
protected:
    void SetUp() override
    {
        AppCoreFixture::SetUp();
        settings.Load();
        settings.LoadHistory();
    }

    static std::u16string Word(int i)
    {
        std::string s = "word" + std::to_string(i);
        return std::u16string(s.begin(), s.end());
    }

    CAppSettings settings;
};

TEST_F(HistoryTest, AddingKeepsFiftyPairsNewestFirstWithCounts)
{
    ASSERT_EQ(settings.history.size(), 50u);
    settings.AddHistoryPair(u"Haus", u"дом");
    EXPECT_EQ(settings.GetHistoryWord(0), u"Haus");
    EXPECT_EQ(settings.historyRates[u"Haus"], 1u);
    settings.AddHistoryPair(u"Baum", u"дерево");
    settings.AddHistoryPair(u"Haus", u"дом");
    EXPECT_EQ(settings.GetHistoryWord(0), u"Haus");
    EXPECT_EQ(settings.GetHistoryWord(1), u"Baum");
    EXPECT_EQ(settings.GetHistoryWord(2), u"");
    EXPECT_EQ(settings.historyRates[u"Haus"], 2u);
    EXPECT_EQ(settings.history.size(), 50u);
    settings.AddHistoryPair(u"", u"nothing");
    EXPECT_EQ(settings.GetHistoryWord(0), u"Haus");
    EXPECT_EQ(settings.GetHistoryWord(50), u"");
    EXPECT_EQ(settings.GetHistoryWord(-1), u"");
}

TEST_F(HistoryTest, TheFiftyFirstWordDropsTheOldestAndItsCountRestarts)
{
    for (int i = 0; i < 51; ++i)
        settings.AddHistoryPair(Word(i), u"t");
    EXPECT_EQ(settings.history.size(), 50u);
    EXPECT_EQ(settings.GetHistoryWord(0), Word(50));
    EXPECT_EQ(settings.GetHistoryWord(49), Word(1));
    EXPECT_EQ(settings.FindHistoryWord(Word(0)), -1);
    settings.historyRates[Word(0)] = 9; // still in the map after leaving the list
    settings.AddHistoryPair(Word(0), u"t");
    EXPECT_EQ(settings.historyRates[Word(0)], 1u);
}

TEST_F(HistoryTest, SavedPerDirectionAndReloadedOnDirectionChange)
{
    for (int i = 0; i < 50; ++i)
        settings.AddHistoryPair(Word(i), u"translation of " + Word(i));
    settings.AddHistoryPair(Word(49), u"translation of " + Word(49)); // count 2
    settings.SaveHistory();

    HKEY key = OpenPairKey();
    std::u16string stored;
    ASSERT_TRUE(ReadTextValue(key, u"history1_word49", &stored));
    EXPECT_EQ(stored, u"<2>word49"); // the newest under slot 49
    ASSERT_TRUE(ReadTextValue(key, u"history1_word0", &stored));
    EXPECT_EQ(stored, u"<1>word0");
    ASSERT_TRUE(ReadTextValue(key, u"history1_translate0", &stored));
    EXPECT_EQ(stored, u"translation of word0");
    RegCloseKey(key);

    settings.SetDirection(FALSE);
    EXPECT_EQ(settings.direct_save, FALSE);
    EXPECT_TRUE(settings.historyRates.empty());
    EXPECT_EQ(settings.GetHistoryWord(0), u"");
    settings.AddHistoryPair(u"дом", u"Haus");
    settings.SaveHistory();

    settings.SetDirection(TRUE);
    ASSERT_EQ(settings.history.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(settings.history[static_cast<size_t>(i)].first, Word(49 - i));
        EXPECT_EQ(settings.history[static_cast<size_t>(i)].second, u"translation of " + Word(49 - i));
    }
    EXPECT_EQ(settings.historyRates[Word(49)], 2u);
    EXPECT_EQ(settings.historyRates[Word(3)], 1u);
    EXPECT_EQ(settings.FindHistoryWord(u"дом"), -1);

    CAppSettings other; // a new run finds both directions
    other.Load();
    other.direct_save = FALSE;
    other.LoadHistory();
    EXPECT_EQ(other.GetHistoryWord(0), u"дом");
    EXPECT_EQ(other.historyRates[u"дом"], 1u);
}

TEST_F(HistoryTest, CountPrefixesDecodeAndEncode)
{
    const struct {
        const char16_t* stored;
        const char16_t* word;
        bool counted;
        DWORD count;
    } cases[] = {
        {u"<7>Haus", u"Haus", true, 7},     {u"Haus", u"Haus", false, 0},     {u"<>Baum", u"Baum", true, 0},
        {u"a>b<c", u"a>b<c", true, 0},      {u"<99999999999>x", u"x", true, 0xFFFFFFFFu},
        {u"", u"", false, 0},
    };
    for (const auto& c : cases) {
        settings.historyRates.clear();
        EXPECT_EQ(settings.DecodeHistoryWord(c.stored), c.word);
        EXPECT_EQ(settings.historyRates.count(c.word) == 1, c.counted) << std::string(c.word, c.word + 1);
        if (c.counted) {
            EXPECT_EQ(settings.historyRates[c.word], c.count);
        }
    }
    settings.historyRates.clear();
    EXPECT_EQ(settings.EncodeHistoryWord(u"Haus"), u"<0>Haus");
    EXPECT_EQ(settings.EncodeHistoryWord(u""), u"");
}

TEST_F(HistoryTest, RemoveLeavesAnEmptySlotAndClearEmptiesAll)
{
    settings.AddHistoryPair(u"a", u"1");
    settings.AddHistoryPair(u"b", u"2");
    settings.AddHistoryPair(u"c", u"3");
    settings.RemoveHistoryWord(u"b");
    EXPECT_EQ(settings.GetHistoryWord(1), u"");
    EXPECT_EQ(settings.historyRates.count(u"b"), 0u);
    settings.AddHistoryPair(u"d", u"4");
    EXPECT_EQ(settings.GetHistoryWord(0), u"d");
    EXPECT_EQ(settings.GetHistoryWord(1), u"c");
    EXPECT_EQ(settings.GetHistoryWord(2), u"");
    EXPECT_EQ(settings.GetHistoryWord(3), u"a");
    settings.ClearHistory();
    EXPECT_EQ(settings.history.size(), 50u);
    EXPECT_EQ(settings.GetHistoryWord(0), u"");
    EXPECT_TRUE(settings.historyRates.empty());
}

TEST_F(HistoryTest, WordsBeginningWithAFilterIgnoreCaseAndSkipEmptySlots)
{
    settings.AddHistoryPair(u"Дом", u"Haus");
    settings.AddHistoryPair(u"дорога", u"Weg");
    settings.AddHistoryPair(u"Baum", u"дерево");
    settings.RemoveHistoryWord(u"Baum");
    settings.AddHistoryPair(u"ДОЖДЬ", u"Regen");
    using Words = std::vector<std::u16string>;
    EXPECT_EQ(settings.GetHistoryWordsBeginningWith(u""), (Words{u"Дом", u"дорога", u"ДОЖДЬ"}));
    EXPECT_EQ(settings.GetHistoryWordsBeginningWith(u"ДО"), (Words{u"Дом", u"дорога", u"ДОЖДЬ"}));
    EXPECT_EQ(settings.GetHistoryWordsBeginningWith(u"дор"), (Words{u"дорога"}));
    EXPECT_EQ(settings.GetHistoryWordsBeginningWith(u"домик"), Words{});
}

} // namespace
