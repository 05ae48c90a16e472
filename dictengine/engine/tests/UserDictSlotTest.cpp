// The engine's user-dictionary slots, filled by hand with a small dictionary that keeps
// its words in memory: the sources they add, their refusals, and merged entries whose
// pairs come from both the main dictionary and a user dictionary.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"

#include "dictengine/engine/tests/EngineFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

class MemoryUserDict : public CUserDict {
public:
    MemoryUserDict(LanguageId a, LanguageId b, BOOL oneDirection) : language1(a), language2(b), one(oneDirection) {}

    std::vector<std::u16string> words[2];             // each side in index order
    std::vector<std::pair<LONG, LONG>> pairs;         // (side-1 position, side-2 position)
    std::u16string comment = u"mine";
    LanguageId language1, language2;
    BOOL one;
    std::vector<LONG> list;
    bool* deleted = nullptr;

    ~MemoryUserDict() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    LONG GetWordCount(int side) override { return side == 1 || side == 2 ? LONG(words[side - 1].size()) : -1; }
    LONG FindWord(int side, const WCHAR* text, LONG* nearest) override
    {
        const auto& w = words[side - 1];
        const auto it = std::lower_bound(w.begin(), w.end(), std::u16string(text));
        *nearest = LONG(it - w.begin());
        return it != w.end() && *it == text ? *nearest : -1;
    }
    LONG FindOrNearest(int side, const WCHAR* text) override
    {
        LONG nearest = 0;
        const LONG p = FindWord(side, text, &nearest);
        return p >= 0 ? p : nearest;
    }
    int GetWordText(int side, LONG position, const WCHAR** text) override
    {
        if (position < 0 || position >= GetWordCount(side))
            return 0;
        *text = words[side - 1][size_t(position)].c_str();
        return 1;
    }
    int GetComment(int, LONG, const WCHAR** text, DWORD* length) override
    {
        *text = comment.c_str();
        *length = DWORD(comment.size() + 1);
        return 1;
    }
    int GetTranscription(int, LONG, const WCHAR** text) override
    {
        *text = u"tr";
        return 1;
    }
    int GetData1(int, LONG, const BYTE** data, DWORD* size) override
    {
        *data = nullptr;
        *size = 0;
        return 1;
    }
    int GetData2(int side, LONG position, const BYTE** data, DWORD* size) override
    {
        return GetData1(side, position, data, size);
    }
    BYTE GetLinkPos(LONG p1, LONG p2) override
    {
        return std::find(pairs.begin(), pairs.end(), std::make_pair(p1, p2)) != pairs.end() ? 17 : 255;
    }
    BYTE GetLinkGender(int side, LONG p1, LONG p2) override
    {
        if (std::find(pairs.begin(), pairs.end(), std::make_pair(p1, p2)) == pairs.end())
            return 255;
        return side == 1 ? 2 : 0;
    }
    const LONG* GetTranslations(LONG position, int side, LONG* count) override
    {
        list.clear();
        for (const auto& [a, b] : pairs) {
            if (side == 1 && a == position)
                list.push_back(b);
            if (side == 2 && b == position)
                list.push_back(a);
        }
        *count = LONG(list.size());
        return list.data();
    }
    LanguageId GetLanguage1() override { return language1; }
    LanguageId GetLanguage2() override { return language2; }
    BOOL IsOneDirection() override { return one; }
};

class UserDictSlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEngineSet(dir, "GerRus", "pos\tN\n1\tHaus\t\tдом|N\n1\tTisch\t\tстол|N\n2\tдом\tdom\tHaus|N\n", German,
                       Russian);
        paths = EnginePaths(dir, "GerRus");
        ASSERT_EQ(OpenEngine(engine, paths, German, Russian), 1);
        ASSERT_GE(DictEngineTestAccess::SlotCapacity(engine), LONG(2 * sizeof(UserDictSlot))) << "room for two slots";
    }

    // Puts a dictionary into the next slot, as attaching does.
    MemoryUserDict* Attach(MemoryUserDict* dict, BYTE enabled)
    {
        EXPECT_TRUE(DictEngineTestAccess::AttachSlot(engine, u"\\My Documents\\mine.dic", dict, enabled));
        return dict;
    }

    TempDir dir;
    EnginePaths paths{dir, "GerRus"};
    CDictEngine engine;
};

TEST_F(UserDictSlotTest, SourcesOfDisabledAndOneDirectionDictionaries)
{
    bool deleted = false;
    MemoryUserDict* off = Attach(new MemoryUserDict(German, Russian, FALSE), 0);
    off->deleted = &deleted;
    Attach(new MemoryUserDict(German, Russian, TRUE), 1);
    EXPECT_EQ(engine.GetSourceCount(), 4);
    EXPECT_EQ(engine.SelectSource(2), 0) << "the first slot is disabled";
    EXPECT_EQ(engine.SelectSource(4), 0);
    EXPECT_EQ(engine.GetUserDictOrientation(3), 1);
    EXPECT_EQ(engine.GetUserDictOrientation(1), -1);

    // One-direction, orientation 1: a source in direction 1 only, and it holds the direction.
    ASSERT_EQ(engine.SelectSource(3), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), 0);
    EXPECT_EQ(engine.SearchWord(u"Haus", TRUE), 0) << "an empty user dictionary";
    // The swap is refused while the source's orientation differs from the direction: it
    // may leave direction 1, not come back to it.
    EXPECT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(engine.SwapDirection(), 0);
    EXPECT_FALSE(engine.IsDirection1());
    EXPECT_EQ(engine.SelectSource(3), 0) << "direction 2: refused";
    ASSERT_EQ(engine.SelectSource(0), 1);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(engine.SelectSource(3), 1);

    engine.Close();
    EXPECT_TRUE(deleted) << "Close deletes the slots' dictionaries";
    EXPECT_EQ(engine.GetSourceCount(), 2);
}

TEST_F(UserDictSlotTest, AMergedEntryWithAMainAndAUserPair)
{
    MemoryUserDict* dict = Attach(new MemoryUserDict(German, Russian, FALSE), 1);
    dict->words[0] = {u"Haus", u"Zelt"};
    dict->words[1] = {u"жильё", u"палатка"};
    dict->pairs = {{0, 0}, {1, 1}};
    ASSERT_EQ(engine.SelectSource(0), 1);
    LONG haus = -1;
    ASSERT_TRUE(engine.FindWord(u"Haus", &haus));
    ASSERT_EQ(engine.AddEntryPair(1, haus, 2, 0), 1);
    // A word only the user dictionary has, inserted where the order puts it.
    LONG nearest = -1;
    EXPECT_EQ(engine.LocateWord(1, u"Zelt", &nearest), -1);
    ASSERT_EQ(engine.InsertEntry(1, nearest, 2, 1), 1);

    ASSERT_EQ(engine.SelectHeadword(haus), 1);
    ASSERT_EQ(engine.GetEntrySourceCount(), 2);
    UserDictInfo info;
    EXPECT_EQ(engine.GetEntrySourceInfo(0, &info), 0) << "the main dictionary";
    ASSERT_EQ(engine.GetEntrySourceInfo(1, &info), 1);
    EXPECT_EQ(std::u16string(info.path), u"\\My Documents\\mine.dic");
    EXPECT_EQ(info.enabled, 1);
    EXPECT_EQ(engine.GetEntrySourceInfo(2, &info), 0);

    WCHAR text[256];
    TranslationItem item;
    item.text = text;
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    ASSERT_EQ(engine.GetTranslationCount(), 1);
    ASSERT_EQ(engine.GetTranslation(0, &item), 1);
    EXPECT_EQ(std::u16string(text), u"дом");
    ASSERT_EQ(engine.SelectEntrySource(1), 1);
    ASSERT_EQ(engine.GetTranslationCount(), 1);
    ASSERT_EQ(engine.GetTranslation(0, &item), 1);
    EXPECT_EQ(std::u16string(text), u"жильё");
    EXPECT_EQ(std::u16string(item.pos), u"V");
    EXPECT_EQ(std::u16string(item.gender), u"M") << "the gender on the target side's half";
    TranslationAttrs attrs;
    ASSERT_EQ(engine.GetTranslationAttrs(0, &attrs), 1);
    EXPECT_EQ(attrs.headwordGender, 2);
    EXPECT_EQ(attrs.translationGender, 0);
    WCHAR transcription[256];
    WordDetails details;
    details.text = text;
    details.transcription = transcription;
    ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
    EXPECT_EQ(std::u16string(text), u"Haus");
    EXPECT_EQ(std::u16string(transcription), u"tr");
    EXPECT_EQ(details.commentLength, 5u);

    // The inserted word is found, shown and searched like any headword.
    LONG zelt = -1;
    ASSERT_TRUE(engine.FindWord(u"Zelt", &zelt));
    EXPECT_EQ(zelt, nearest);
    ASSERT_TRUE(engine.GetHeadword(zelt, text));
    EXPECT_EQ(std::u16string(text), u"Zelt");
    EXPECT_EQ(engine.SearchWord(u"zel", FALSE), zelt);
    ASSERT_EQ(engine.SelectHeadword(zelt), 1);
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    ASSERT_EQ(engine.GetTranslation(0, &item), 1);
    EXPECT_EQ(std::u16string(text), u"палатка");

    // The user dictionary as the source: its own list.
    ASSERT_EQ(engine.SelectSource(2), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), 2);
    EXPECT_EQ(engine.SearchWord(u"Zz", FALSE), 1) << "lowered to the last word";
    LONG index = -1;
    EXPECT_TRUE(engine.FindWord(u"Zelt", &index));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(engine.SelectHeadword(1), 1);
    EXPECT_EQ(engine.GetEntrySourceCount(), -1);
    ASSERT_EQ(engine.GetTranslationCount(), 1);
    ASSERT_EQ(engine.GetTranslation(0, &item), 1);
    EXPECT_EQ(std::u16string(text), u"палатка");
}

} // namespace
