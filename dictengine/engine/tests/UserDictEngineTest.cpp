// User dictionaries in the engine: slots created and attached from files, enabled into
// and disabled out of the merged index beside the main dictionary's headwords, edited,
// saved and removed, with the refusals that keep a dictionary and its file intact.
#include "dictengine/engine/DictEngine.h"

#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "dictengine/userdict/tests/GermanRussian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Main dictionary: Abend, Haus, Tisch on side 1; вечер, дом, стол on side 2.
const char* const MainSet = "pos\tN\n"
                            "1\tAbend\t\tвечер|N\n"
                            "1\tHaus\t\tдом|N\n"
                            "1\tTisch\t\tстол|N\n";

struct Pair {
    std::u16string word, translation;
};

class UserDictEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEngineSet(dir, "GerRus", MainSet, German, Russian);
        ASSERT_EQ(OpenEngine(engine, paths, German, Russian), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }

    // A dictionary file written directly: languages, one-direction flag, name and pairs
    // (word of the first language, translation of the second).
    void WriteDict(const std::u16string& path, LanguageId first, LanguageId second, DWORD oneDirection,
                   const std::u16string& name, const std::vector<Pair>& pairs)
    {
        CUserDict d;
        d.InitEmpty();
        SetGermanRussian(d);
        d.Header().language1 = first;
        d.Header().language2 = second;
        d.Header().oneDirection = oneDirection;
        std::memcpy(d.Header().name, name.c_str(), 2 * (name.size() + 1));
        const LONG direction = first == German ? 1 : 2;
        for (Pair p : pairs) {
            WordDetails a, b;
            a.text = p.word.data();
            a.transcription = const_cast<WCHAR*>(u"");
            b.text = p.translation.data();
            b.transcription = const_cast<WCHAR*>(u"");
            ASSERT_EQ(d.AddPair(a, b, direction, 255, 255, 8), 1);
        }
        ASSERT_EQ(d.Save(path.c_str()), 1);
    }

    // The merged list of the current direction.
    std::vector<std::u16string> Headwords()
    {
        std::vector<std::u16string> out;
        WCHAR text[256];
        for (LONG i = 0; i < engine.GetHeadwordCount(); ++i) {
            EXPECT_EQ(engine.GetHeadword(i, text), 1);
            out.push_back(text);
        }
        return out;
    }

    // The sources of the merged entry of text, as paths ("main" for the main dictionary).
    std::vector<std::u16string> SourcesOf(const WCHAR* text)
    {
        std::vector<std::u16string> out;
        LONG index = -1;
        if (!engine.FindWord(text, &index) || engine.SelectHeadword(index) != 1)
            return out;
        for (LONG k = 0; k < engine.GetEntrySourceCount(); ++k) {
            UserDictInfo info;
            out.push_back(engine.GetEntrySourceInfo(k, &info) ? std::u16string(info.path) : u"main");
        }
        return out;
    }

    // The translations of the selected headword from its k-th source.
    std::vector<std::u16string> TranslationsFrom(LONG k)
    {
        std::vector<std::u16string> out;
        if (engine.SelectEntrySource(k) != 1)
            return out;
        WCHAR text[256];
        TranslationItem item;
        item.text = text;
        for (LONG i = 0; i < engine.GetTranslationCount(); ++i)
            if (engine.GetTranslation(i, &item))
                out.push_back(text);
        return out;
    }

    std::vector<BYTE> Bytes(const std::string& name) const
    {
        std::ifstream in(dir.Linux(name), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }

    static WordDetails Details(std::u16string& text)
    {
        WordDetails d;
        d.text = text.data();
        d.transcription = const_cast<WCHAR*>(u"");
        return d;
    }

    int Add(std::u16string word, std::u16string translation, BYTE pos = 255)
    {
        WordDetails a = Details(word), b = Details(translation);
        return engine.AddWordPair(&a, &b, 2, 0, pos);
    }

    TempDir dir;
    EnginePaths paths{dir, "GerRus"};
    CDictEngine engine;
};

TEST_F(UserDictEngineTest, ACreatedDictionaryTakesPairsThatTheMergedListShowsBesideTheMainOnes)
{
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"Meine Wörter"), 1);
    EXPECT_EQ(engine.GetSourceCount(), 3);
    EXPECT_EQ(Bytes("mine.dic").size(), 1308u);
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(std::u16string(info.name), u"Meine Wörter");
    EXPECT_EQ(info.enabled, 1);
    EXPECT_EQ(info.language1, German);
    EXPECT_EQ(engine.GetUserDictOrientation(2), 1);

    ASSERT_EQ(engine.SelectSource(2), 1);
    EXPECT_EQ(Add(u"Haus", u"жильё", 8), 1);
    EXPECT_EQ(Add(u"Zelt", u"палатка"), 1);
    EXPECT_EQ(Add(u"Zelt", u"палатка"), 0) << "the pair exists";
    EXPECT_EQ(engine.GetHeadwordCount(), 2);

    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"Abend", u"Haus", u"Tisch", u"Zelt"}));
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main", u"\\mine.dic"}));
    EXPECT_EQ(TranslationsFrom(0), (std::vector<std::u16string>{u"дом"}));
    EXPECT_EQ(TranslationsFrom(1), (std::vector<std::u16string>{u"жильё"}));
    EXPECT_EQ(SourcesOf(u"Zelt"), (std::vector<std::u16string>{u"\\mine.dic"}));
    EXPECT_EQ(engine.SearchWord(u"Zel", FALSE), 3);
    // The other direction sees the Russian words too.
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(SourcesOf(u"палатка"), (std::vector<std::u16string>{u"\\mine.dic"}));
    EXPECT_EQ(TranslationsFrom(0), (std::vector<std::u16string>{u"Zelt"}));

    // Disabled, its words leave the index and the main entry stays.
    EXPECT_EQ(engine.RemoveUserDict(2), 0) << "enabled";
    ASSERT_EQ(engine.SwapDirection(), 1);
    ASSERT_EQ(engine.DisableUserDict(2), 1);
    EXPECT_EQ(engine.DisableUserDict(2), 0);
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"Abend", u"Haus", u"Tisch"}));
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main"}));
    EXPECT_EQ(engine.SelectSource(2), 0) << "a disabled dictionary";
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    EXPECT_EQ(engine.EnableUserDict(2), 0);
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main", u"\\mine.dic"}));

    // Saved and attached to a new engine: the same words.
    ASSERT_EQ(engine.SaveAllUserDicts(), 1);
    CDictEngine other;
    ASSERT_EQ(OpenEngine(other, paths, German, Russian), 1);
    ASSERT_EQ(other.AttachUserDict(u"\\mine.dic"), 0);
    EXPECT_EQ(other.GetSourceCount(), 3);
    ASSERT_EQ(other.SelectSource(0), 1);
    EXPECT_EQ(other.GetHeadwordCount(), 3) << "attached disabled";
    ASSERT_EQ(other.EnableUserDict(2), 1);
    EXPECT_EQ(other.GetHeadwordCount(), 4);
    ASSERT_EQ(other.DisableUserDict(2), 1);
    ASSERT_EQ(other.RemoveUserDict(2), 1);
    EXPECT_EQ(other.GetSourceCount(), 2);
    EXPECT_EQ(Bytes("mine.dic").size() > 1308u, true) << "the file stays";
}

TEST_F(UserDictEngineTest, DeletingAHeadwordTakesItAndItsLonePartnersOutOfTheMergedList)
{
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"d"), 1);
    ASSERT_EQ(engine.SelectSource(2), 1);
    ASSERT_EQ(Add(u"Zelt", u"палатка"), 1);
    ASSERT_EQ(Add(u"Haus", u"жильё"), 1);
    LONG zelt = -1;
    ASSERT_TRUE(engine.FindWord(u"Zelt", &zelt));
    ASSERT_EQ(engine.SelectHeadword(zelt), 1);
    ASSERT_EQ(engine.DeleteHeadword(), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"Abend", u"Haus", u"Tisch"}));
    ASSERT_EQ(engine.SwapDirection(), 1);
    LONG index = -1;
    EXPECT_FALSE(engine.FindWord(u"палатка", &index));
    EXPECT_TRUE(engine.FindWord(u"жильё", &index));
    // Not on the merged view or the main dictionary.
    EXPECT_EQ(engine.DeleteHeadword(), 0);
    ASSERT_EQ(engine.SelectSource(1), 1);
    EXPECT_EQ(engine.DeleteHeadword(), 0);
}

TEST_F(UserDictEngineTest, AttachingReportsUnreadableFilesAndOtherPairsAndLeavesNoSlot)
{
    WriteDict(u"\\reverse.dic", Russian, German, 0, u"r", {{u"кот", u"Kater"}});
    WriteDict(u"\\french.dic", German, 12, 0, u"f", {});
    std::vector<BYTE> truncated;
    {
        WriteDict(u"\\full.dic", German, Russian, 0, u"t", {{u"Zelt", u"палатка"}});
        truncated = Bytes("full.dic");
        truncated.resize(truncated.size() - 3);
        dir.Write("truncated.dic", truncated);
        std::vector<BYTE> wrong = Bytes("full.dic");
        wrong[0] = 'x';
        dir.Write("wrong.dic", wrong);
    }
    const LONG entries = engine.GetEntryCount(1);
    EXPECT_EQ(engine.AttachUserDict(u"\\french.dic"), 2);
    EXPECT_EQ(engine.AttachUserDict(u"\\missing.dic"), 1);
    EXPECT_EQ(engine.AttachUserDict(u"\\truncated.dic"), 1);
    EXPECT_EQ(engine.AttachUserDict(u"\\wrong.dic"), 1);
    EXPECT_EQ(engine.GetSourceCount(), 2);
    EXPECT_EQ(engine.GetEntryCount(1), entries);
    EXPECT_EQ(Bytes("truncated.dic"), truncated);
    // Made while translating from Russian: orientation 2, the words by side of the pair.
    ASSERT_EQ(engine.AttachUserDict(u"\\reverse.dic"), 0);
    EXPECT_EQ(engine.GetUserDictOrientation(2), 2);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    EXPECT_EQ(SourcesOf(u"Kater"), (std::vector<std::u16string>{u"\\reverse.dic"}));
    // Bad sources.
    UserDictInfo info;
    EXPECT_EQ(engine.GetUserDictInfo(1, &info), 0);
    EXPECT_EQ(engine.GetUserDictInfo(3, &info), 0);
    EXPECT_EQ(engine.EnableUserDict(3), 0);
    EXPECT_EQ(engine.SaveUserDict(0), 0);
    EXPECT_EQ(engine.RemoveUserDict(1), 0);
}

TEST_F(UserDictEngineTest, OneDirectionDictionariesMergeTheSideOfTheirOrientationOnly)
{
    WriteDict(u"\\de.dic", German, Russian, 1, u"de", {{u"Zelt", u"палатка"}});
    WriteDict(u"\\ru.dic", Russian, German, 1, u"ru", {{u"кот", u"Kater"}});
    ASSERT_EQ(engine.AttachUserDict(u"\\de.dic"), 0);
    ASSERT_EQ(engine.AttachUserDict(u"\\ru.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    ASSERT_EQ(engine.EnableUserDict(3), 1);
    LONG index = -1;
    EXPECT_TRUE(engine.FindWord(u"Zelt", &index));
    EXPECT_FALSE(engine.FindWord(u"Kater", &index)) << "side 1 of the Russian-made dictionary stays out";
    // Direction 1: the German-made one is a source, the other is refused.
    EXPECT_EQ(engine.SelectSource(3), 0);
    ASSERT_EQ(engine.SelectSource(2), 1);
    EXPECT_EQ(Add(u"Boot", u"лодка"), 1);
    EXPECT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(Add(u"лодка", u"Kahn"), 0) << "direction 2 in a dictionary made for direction 1";
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_TRUE(engine.FindWord(u"кот", &index));
    EXPECT_FALSE(engine.FindWord(u"палатка", &index));
    EXPECT_FALSE(engine.FindWord(u"лодка", &index));
    ASSERT_EQ(engine.SelectSource(3), 1);
    EXPECT_EQ(Add(u"мышь", u"Maus"), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_TRUE(engine.FindWord(u"мышь", &index));
}

TEST_F(UserDictEngineTest, ADaggerNamedDictionaryOnlyAddsToMainHeadwords)
{
    WriteDict(u"\\extra.dic", German, Russian, 0, u"\u2020Zusatz", {{u"Haus", u"хата"}, {u"Zelt", u"палатка"}});
    ASSERT_EQ(engine.AttachUserDict(u"\\extra.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"Abend", u"Haus", u"Tisch"}));
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main", u"\\extra.dic"}));
    EXPECT_EQ(TranslationsFrom(1), (std::vector<std::u16string>{u"хата"}));
    ASSERT_EQ(engine.SwapDirection(), 1);
    LONG index = -1;
    EXPECT_FALSE(engine.FindWord(u"хата", &index));
    ASSERT_EQ(engine.SwapDirection(), 1);
    // An edit merges it again by the same rule.
    ASSERT_EQ(engine.SelectSource(2), 1);
    ASSERT_EQ(Add(u"Boot", u"лодка"), 1);
    ASSERT_EQ(Add(u"Tisch", u"столик"), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"Abend", u"Haus", u"Tisch"}));
    EXPECT_EQ(SourcesOf(u"Tisch"), (std::vector<std::u16string>{u"main", u"\\extra.dic"}));
    ASSERT_EQ(engine.DisableUserDict(2), 1);
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main"}));
}

TEST_F(UserDictEngineTest, RemovingTheFirstOfThreeRenumbersTheOthersMergedAgain)
{
    WriteDict(u"\\a.dic", German, Russian, 0, u"a", {{u"Haus", u"изба"}});
    WriteDict(u"\\b.dic", German, Russian, 0, u"b", {{u"Haus", u"хата"}, {u"Boot", u"лодка"}});
    WriteDict(u"\\c.dic", German, Russian, 0, u"c", {{u"Haus", u"жильё"}});
    for (const WCHAR* p : {u"\\a.dic", u"\\b.dic", u"\\c.dic"})
        ASSERT_EQ(engine.AttachUserDict(p), 0);
    ASSERT_EQ(engine.EnableUserDict(3), 1);
    ASSERT_EQ(engine.EnableUserDict(4), 1);
    ASSERT_EQ(engine.RemoveUserDict(2), 1);
    EXPECT_EQ(engine.GetSourceCount(), 4);
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(std::u16string(info.path), u"\\b.dic");
    ASSERT_EQ(engine.GetUserDictInfo(3, &info), 1);
    EXPECT_EQ(std::u16string(info.path), u"\\c.dic");
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main", u"\\b.dic", u"\\c.dic"}));
    EXPECT_EQ(TranslationsFrom(1), (std::vector<std::u16string>{u"хата"}));
    EXPECT_EQ(TranslationsFrom(2), (std::vector<std::u16string>{u"жильё"}));
    EXPECT_EQ(SourcesOf(u"Boot"), (std::vector<std::u16string>{u"\\b.dic"}));
    ASSERT_EQ(engine.DisableUserDict(2), 1);
    EXPECT_EQ(SourcesOf(u"Haus"), (std::vector<std::u16string>{u"main", u"\\c.dic"}));
}

TEST_F(UserDictEngineTest, AWordEqualToAHeadwordButNotExactlyGoesByItsExactOrder)
{
    WriteDict(u"\\case.dic", German, Russian, 0, u"c", {{u"ABEND", u"вечер"}, {u"haus", u"дом"}});
    ASSERT_EQ(engine.AttachUserDict(u"\\case.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    // "ABEND" sorts before "Abend" by code units, "haus" after "Haus".
    EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"ABEND", u"Abend", u"Haus", u"haus", u"Tisch"}));
}

TEST_F(UserDictEngineTest, AWordInsideARunOfEqualHeadwordsGoesToItsExactPlaceInIt)
{
    WriteDict(u"\\run.dic", German, Russian, 0, u"r", {{u"ABEND", u"вечер"}, {u"abend", u"вечер"}});
    WriteDict(u"\\inside.dic", German, Russian, 0, u"i", {{u"AbenD", u"вечер"}});
    ASSERT_EQ(engine.AttachUserDict(u"\\run.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    // The search reports the run's last headword as nearest to AbenD, which belongs
    // between ABEND and Abend by code units.
    ASSERT_EQ(engine.AttachUserDict(u"\\inside.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(3), 1);
    const std::vector<std::u16string> list = Headwords();
    EXPECT_EQ(list, (std::vector<std::u16string>{u"ABEND", u"AbenD", u"Abend", u"abend", u"Haus", u"Tisch"}));
    for (LONG i = 0; i < static_cast<LONG>(list.size()); ++i) {
        LONG found = -1;
        EXPECT_TRUE(engine.FindWord(list[i].c_str(), &found)) << U8(list[i].c_str());
        EXPECT_EQ(found, i) << U8(list[i].c_str());
    }
}

TEST_F(UserDictEngineTest, AWordOutsideItsSidesScriptKeepsTheDictionaryDisabledWithItsWords)
{
    // A Russian word on the German side.
    WriteDict(u"\\odd.dic", German, Russian, 0, u"odd", {{u"Zelt", u"палатка"}, {u"дом", u"дом"}});
    const std::vector<BYTE> file = Bytes("odd.dic");
    ASSERT_EQ(engine.AttachUserDict(u"\\odd.dic"), 0);
    const LONG entries = engine.GetEntryCount(1);
    EXPECT_EQ(engine.EnableUserDict(2), 0);
    EXPECT_EQ(engine.GetEntryCount(1), entries);
    LONG index = -1;
    EXPECT_FALSE(engine.FindWord(u"Zelt", &index)) << "what was merged is unmerged";
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(info.enabled, 0);
    // Tried again, still refused; saved, the file keeps every word.
    EXPECT_EQ(engine.EnableUserDict(2), 0);
    std::memcpy(info.name, u"neu", 8);
    ASSERT_EQ(engine.SetUserDictInfo(2, &info), 1);
    ASSERT_EQ(engine.SaveUserDict(2), 1);
    const std::vector<BYTE> after = Bytes("odd.dic");
    ASSERT_EQ(after.size(), file.size());
    EXPECT_TRUE(std::equal(after.begin() + 1268, after.end(), file.begin() + 1268));
    CUserDict reread;
    ASSERT_TRUE(reread.ReadHeader(u"\\odd.dic"));
    EXPECT_EQ(std::u16string(reread.Header().name), u"neu");

    // A pair outside the scripts is refused by an edit too.
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"m"), 1);
    ASSERT_EQ(engine.SelectSource(3), 1);
    EXPECT_EQ(Add(u"дом", u"дом"), 0);
    EXPECT_EQ(engine.GetHeadwordCount(), 0);
}

TEST_F(UserDictEngineTest, CreatingNeverReplacesAFileAndAFailureLeavesTheSlotsAsTheyWere)
{
    WriteDict(u"\\mine.dic", German, Russian, 0, u"m", {{u"Zelt", u"палатка"}});
    const std::vector<BYTE> file = Bytes("mine.dic");
    ASSERT_EQ(engine.AttachUserDict(u"\\mine.dic"), 0);
    EXPECT_EQ(engine.CreateUserDict(u"\\mine.dic", u"neu"), 0);
    EXPECT_EQ(Bytes("mine.dic"), file);
    EXPECT_EQ(engine.CreateUserDict(u"\\NoFolder\\new.dic", u"neu"), 0);
    EXPECT_EQ(engine.CreateUserDict((u"\\" + std::u16string(300, u'x') + u".dic").c_str(), u"long"), 0);
    EXPECT_EQ(engine.GetSourceCount(), 3);
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(2, &info), 1);
    EXPECT_EQ(std::u16string(info.path), u"\\mine.dic");
    // Created while translating from Russian: orientation 2.
    ASSERT_EQ(engine.SwapDirection(), 1);
    ASSERT_EQ(engine.CreateUserDict(u"\\ru.dic", u"ru"), 1);
    EXPECT_EQ(engine.GetUserDictOrientation(3), 2);
}

TEST_F(UserDictEngineTest, PropertiesGoIntoTheHeaderAndTheNextSave)
{
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"alt"), 1);
    UserDictInfo info;
    ASSERT_EQ(engine.GetUserDictInfo(2, &info), 1);
    std::memcpy(info.name, u"Neuer Name", 22);
    std::memcpy(info.author, u"Autor", 12);
    std::memcpy(info.comment, u"Notiz", 12);
    info.kind = 77;
    info.readOnly = 1;
    info.enabled = 0;   // returned only
    ASSERT_EQ(engine.SetUserDictInfo(2, &info), 1);
    UserDictInfo back;
    ASSERT_EQ(engine.GetUserDictInfo(2, &back), 1);
    EXPECT_EQ(std::u16string(back.name), u"Neuer Name");
    EXPECT_EQ(back.kind, 77u);
    EXPECT_EQ(back.readOnly, 1);
    EXPECT_EQ(back.enabled, 1);
    ASSERT_EQ(engine.SaveUserDict(2), 1);
    CUserDict reread;
    ASSERT_TRUE(reread.ReadHeader(u"\\mine.dic"));
    EXPECT_EQ(std::u16string(reread.Header().author), u"Autor");
    EXPECT_EQ(std::u16string(reread.Header().comment), u"Notiz");
    EXPECT_EQ(reread.Header().readOnly, 1);
    EXPECT_EQ(engine.SetUserDictInfo(1, &info), 0);
}

// Random words, some equal to main headwords but for case: enabled, every word is a
// headword that lists the dictionary, in the side's order; disabled, the index is as before.
TEST_F(UserDictEngineTest, EnablingAndDisablingRandomWordsKeepsTheIndexOrderedAndRestoresIt)
{
    static const char16_t* const german[] = {u"abend", u"ABEND", u"Haus", u"haus", u"HAUS", u"Tisch", u"t", u"zz",
                                             u"Ab", u"Hau", u"Tischler", u"Ä", u"Zug", u"äbend"};
    static const char16_t* const russian[] = {u"вечер", u"ВЕЧЕР", u"дом", u"Дом", u"стол", u"ёж", u"я", u"а"};
    std::vector<Pair> pairs;
    for (int i = 0; i < 14; ++i)
        for (int j = i % 3; j < 8; j += 3)
            pairs.push_back({german[i], russian[j]});
    WriteDict(u"\\random.dic", German, Russian, 0, u"r", pairs);
    const std::vector<std::u16string> before[2] = {Headwords(), (engine.SwapDirection(), Headwords())};
    ASSERT_EQ(engine.SwapDirection(), 1);
    ASSERT_EQ(engine.AttachUserDict(u"\\random.dic"), 0);
    ASSERT_EQ(engine.EnableUserDict(2), 1);
    for (int side = 1; side <= 2; ++side) {
        const std::vector<std::u16string> list = Headwords();
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_LE(side == 1 ? engine.CompareSide1(list[i - 1].c_str(), list[i].c_str())
                                : engine.CompareSide2(list[i - 1].c_str(), list[i].c_str()),
                      0)
                << side << ": " << i;
        for (const Pair& p : pairs) {
            const std::u16string& w = side == 1 ? p.word : p.translation;
            const std::vector<std::u16string> sources = SourcesOf(w.c_str());
            EXPECT_NE(std::find(sources.begin(), sources.end(), u"\\random.dic"), sources.end()) << side;
        }
        ASSERT_EQ(engine.SwapDirection(), 1);
    }
    ASSERT_EQ(engine.DisableUserDict(2), 1);
    EXPECT_EQ(Headwords(), before[0]);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(Headwords(), before[1]);
}

// The Debug build checks the invariants after each of these calls as well; here every
// build checks them, with the step named where one breaks.
TEST_F(UserDictEngineTest, TheInvariantsHoldAfterEveryChangeOfTheUserDictionaries)
{
    EXPECT_STREQ(engine.CheckInvariants(), nullptr) << "opened";
    WriteDict(u"\\a.dic", German, Russian, 0, u"a", {{u"Haus", u"изба"}, {u"Boot", u"лодка"}});
    WriteDict(u"\\b.dic", Russian, German, 1, u"b", {{u"дом", u"Heim"}});
    const std::vector<std::pair<const char*, std::function<int()>>> steps = {
        {"create", [&] { return engine.CreateUserDict(u"\\mine.dic", u"m"); }},
        {"attach a", [&] { return engine.AttachUserDict(u"\\a.dic") == 0; }},
        {"attach b", [&] { return engine.AttachUserDict(u"\\b.dic") == 0; }},
        {"enable a", [&] { return engine.EnableUserDict(3); }},
        {"enable b", [&] { return engine.EnableUserDict(4); }},
        {"select mine", [&] { return engine.SelectSource(2); }},
        {"add", [&] { return Add(u"Zelt", u"палатка"); }},
        {"add to a headword", [&] { return Add(u"Haus", u"жильё"); }},
        {"remove a pair", [&] { return engine.RemoveEntryPair(1, 0, 3); }},
        {"unmerge a", [&] { engine.UnmergeUserDict(3); return 1; }},
        {"merge a", [&] { return engine.MergeUserDict(3); }},
        {"delete a headword", [&] {
             LONG zelt = -1;
             return engine.FindWord(u"Zelt", &zelt) && engine.SelectHeadword(zelt) == 1 ? engine.DeleteHeadword() : 0;
         }},
        {"disable a", [&] { return engine.DisableUserDict(3); }},
        {"remove a", [&] { return engine.RemoveUserDict(3); }},
        {"disable mine", [&] { return engine.DisableUserDict(2); }},
        {"remove mine", [&] { return engine.RemoveUserDict(2); }},
    };
    for (const auto& [name, step] : steps) {
        ASSERT_EQ(step(), 1) << name;
        EXPECT_STREQ(engine.CheckInvariants(), nullptr) << name;
    }
    EXPECT_EQ(engine.GetSourceCount(), 3);
}

// Each corruption breaks one invariant, and the check names that one.
TEST_F(UserDictEngineTest, CheckingTheInvariantsNamesTheOneThatIsBroken)
{
    const LONG lastHeadword = DictEngineTestAccess::MainSet(engine).HeadwordCount(1) - 1;
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* named;
    } cases[] = {
        {"a pair of a source without a slot", [&] { engine.InsertEntry(1, 0, 9, 0); }, "names no source"},
        {"a pair past its source's words", [&] { engine.InsertEntry(1, 1, 1, 1000); }, "names no word"},
        {"the last headword first", [&] { engine.InsertEntry(1, 0, 1, static_cast<DWORD>(lastHeadword)); },
         "out of order"},
        {"a pool used past its buffer",
         [&] { DictEngineTestAccess::PoolUsed(engine, 2) = DictEngineTestAccess::IndexCapacity(engine) + 1; },
         "used pool exceeds"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(OpenEngine(engine, paths, German, Russian), 1) << c.name;
        ASSERT_STREQ(engine.CheckInvariants(), nullptr) << c.name;
        c.spoil();
        const char* broken = engine.CheckInvariants();
        ASSERT_NE(broken, nullptr) << c.name;
        EXPECT_NE(std::strstr(broken, c.named), nullptr) << c.name << ": " << broken;
        DictEngineTestAccess::PoolUsed(engine, 2) = 0;
    }
}

// In the Debug build an operation that leaves a broken invariant behind stops the program.
TEST_F(UserDictEngineTest, AReopenedEngineKeepsAUserSourceUntilTheNextSelectionAndWorksMeanwhile)
{
    // Close leaves the source as it was, naming a slot that is gone; the dictionary
    // functions (checked after each call in the Debug build) still work after Open.
    ASSERT_EQ(engine.CreateUserDict(u"\\mine.dic", u"m"), 1);
    ASSERT_EQ(engine.CreateUserDict(u"\\more.dic", u"n"), 1);
    ASSERT_EQ(engine.SelectSource(3), 1);
    engine.Close();
    EXPECT_EQ(DictEngineTestAccess::Source(engine), 3);
    ASSERT_EQ(OpenEngine(engine, paths, German, Russian), 1);
    EXPECT_EQ(engine.GetSourceCount(), 2);
    EXPECT_EQ(engine.CreateUserDict(u"\\other.dic", u"o"), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(DictEngineTestAccess::Source(engine), 0);
    EXPECT_EQ(engine.CheckInvariants(), nullptr);
}

TEST_F(UserDictEngineTest, TheDebugBuildStopsAtABrokenInvariant)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the invariants are checked after each operation in the Debug build only";
#else
    const LONG lastHeadword = DictEngineTestAccess::MainSet(engine).HeadwordCount(1) - 1;
    ASSERT_EQ(engine.InsertEntry(1, 0, 1, static_cast<DWORD>(lastHeadword)), 1);
    EXPECT_DEATH(engine.CreateUserDict(u"\\mine.dic", u"m"), "invariant broken: the merged index is out of order");
#endif
}

} // namespace
