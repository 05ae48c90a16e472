#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"

#include "dictengine/engine/tests/EngineFiles.h"
#include "platform/kernel/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr LanguageId German = 7;
constexpr LanguageId Russian = 25;

// Side 1 German, side 2 Russian. Genders on a side's items are those of the translation
// (the word the item leads to); parts of speech name the table's entries.
const char* const Pair =
    "pos\tN\n"
    "pos\tV\n"
    "pos\tXYZ\n"
    "pos\tADV\n"
    "pos\tA\n"
    "gender\tM\n"
    "gender\tF\n"
    "gender\tN\n"
    "gender\tX\n"
    "1\t#Vorwort\t\tпредисловие\n"
    "1\tHaus\thaʊs\tдом|N|M\tздание|N|N\n"
    "1\tBank\t\tскамья|N|F\n"
    "1\tBank\t\tбанк|N|M\n"
    "1\tBank\t\tмель|N|X\n"
    "1\tBankett\t\tбанкет|N|M\n"
    "1\tgut\tguːt\tхороший|A\tдобрый|A\n"
    "1\tgehen\t\tидти|V\tходить|V\n"
    "1\tlaufen\t\tидти|V\tбегать|V\n"
    "1\tTisch\tt\xC9\xAA\x93\tстол|N|M\n"
    "1\tStraße\t\tулица|N|F\n"
    "1\tja\t\tда\n"
    "1\tGebäude\t\tздание|N|N\n"
    "1\tGuten Tag!\t\tдобрый день\n"
    "2\tдом\tdom\tHaus|N|N\n"
    "2\tздание\t\tHaus|N|N\tGebäude|N|N\n"
    "2\tидти\t\tgehen|V\tlaufen|V\n"
    "2\tходить\t\tgehen|V\n"
    "2\tстол\t\tTisch|N|M\n"
    "2\tулица\t\tStraße|N|F\n"
    "2\tхороший\t\tgut|A\n"
    "2\tдобрый\t\tgut|A\n"
    "2\tскамья\t\tBank|N|F\n";

const char* const RussianEndings =
    "language 25\n"
    "ы\n"
    "ы|а\n"
    "а\n"
    "ом\n";

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEngineSet(dir, "GerRus", Pair, German, Russian);
        paths = EnginePaths(dir, "GerRus");
        WriteEndings(dir, "rus_ends.bin", RussianEndings);
        ASSERT_EQ(OpenEngine(engine, paths, German, Russian, nullptr, endings.c_str()), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }

    std::string Headword(LONG index)
    {
        WCHAR out[256];
        return engine.GetHeadword(index, out) ? U8(out) : "<none>";
    }

    LONG Find(const char* text)
    {
        LONG index = 0;
        return engine.FindWord(W(text).c_str(), &index) ? index : -100 - index;
    }

    // The translations of the selected headword as "text/gender/pos".
    std::vector<std::string> Translations()
    {
        std::vector<std::string> out;
        for (LONG i = 0; i < engine.GetTranslationCount(); ++i) {
            WCHAR text[256];
            TranslationItem item;
            item.text = text;
            if (!engine.GetTranslation(i, &item))
                out.push_back("<fail>");
            else
                out.push_back(U8(text) + "/" + U8(item.gender) + "/" + U8(item.pos));
        }
        return out;
    }

    TempDir dir;
    EnginePaths paths{dir, "GerRus"};
    std::u16string endings = Utf8ToUtf16(dir.File("rus_ends.bin"));
    CDictEngine engine;
};

TEST(EngineLifecycle, AFreshEngineHasDirection1AndSource1WithoutAList)
{
    CDictEngine engine;
    EXPECT_TRUE(engine.IsDirection1());
    EXPECT_EQ(DictEngineTestAccess::Source(engine), 1);
    EXPECT_EQ(DictEngineTestAccess::Headword(engine), 0);
    EXPECT_EQ(DictEngineTestAccess::ExplanationHeadword(engine), -1);
    EXPECT_EQ(engine.GetHeadwordCount(), -1);
    EXPECT_EQ(engine.GetSourceCount(), 2);
}

TEST(EngineLifecycle, EachMissingOrBadFileMakesOpenFailAndLeavesTheEngineClosed)
{
    TempDir dir;
    WriteEngineSet(dir, "GerRus", Pair, German, Russian);
    const EnginePaths good(dir, "GerRus");
    const std::u16string missing = Utf8ToUtf16(dir.File("missing.bin"));
    const std::u16string notAList = good.links[0];
    struct Case {
        const char* name;
        std::u16string EnginePaths::*field;
        int side;
        std::u16string replacement;
    };
    const Case cases[] = {
        {"list 1", nullptr, 0, missing},   {"list 2", nullptr, 1, missing},
        {"links 1", nullptr, 2, missing},  {"links 2", nullptr, 3, missing},
        {"gender table", &EnginePaths::gender, 0, missing}, {"pos table", &EnginePaths::pos, 0, missing},
        {"a link file as list 1", nullptr, 0, notAList},
    };
    for (const Case& c : cases) {
        EnginePaths p = good;
        if (c.field != nullptr)
            p.*(c.field) = c.replacement;
        else if (c.side < 2)
            p.lists[c.side] = c.replacement;
        else
            p.links[c.side - 2] = c.replacement;
        CDictEngine engine;
        ASSERT_EQ(OpenEngine(engine, good, German, Russian), 1) << c.name;
        ASSERT_EQ(engine.SwapDirection(), 1);
        EXPECT_EQ(OpenEngine(engine, p, German, Russian), 0) << c.name;
        EXPECT_TRUE(engine.IsDirection1()) << c.name;
        EXPECT_EQ(DictEngineTestAccess::Language(engine, 1), 0u) << c.name;
        EXPECT_EQ(engine.GetEntryCount(1), 0) << c.name;
        EXPECT_EQ(DictEngineTestAccess::Positions(engine, 1), nullptr) << c.name;
        EXPECT_EQ(OpenEngine(engine, good, German, Russian), 1) << c.name << ": opens again after the failure";
    }
}

TEST_F(EngineTest, OpenSkipsHashHeadwordsAndMapsThePartOfSpeechNames)
{
    // The list holds "#Vorwort"; the index refers to list indices with it skipped.
    EXPECT_EQ(DictEngineTestAccess::MainSet(engine).HeadwordCount(1), engine.GetEntryCount(1) + 1);
    for (LONG e = 0; e < engine.GetEntryCount(1); ++e) {
        const DWORD o = engine.EntryPosition(1, e);
        EXPECT_EQ(o, static_cast<DWORD>(16 * e));
        EXPECT_EQ(engine.EntryField(1, o, 0), 1u);
        EXPECT_EQ(engine.EntryField(1, o, 1), 1u);
        EXPECT_EQ(engine.EntryField(1, o, 2), 1u);
        const char* text = DictEngineTestAccess::MainSet(engine).GetHeadword(1, static_cast<LONG>(engine.EntryField(1, o, 3)));
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text[0], '#');
    }
    ASSERT_EQ(DictEngineTestAccess::PosCount(engine), 5);
    const DWORD expected[5] = {8, 17, 0, 2, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(DictEngineTestAccess::PosMap(engine)[k], expected[k]) << k;
}

TEST_F(EngineTest, SourcesAndDirection)
{
    EXPECT_EQ(engine.SelectSource(-1), 0);
    EXPECT_EQ(engine.SelectSource(2), 0) << "no user dictionary is attached";
    EXPECT_EQ(engine.SelectSource(1), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), -1);
    EXPECT_EQ(engine.SelectHeadword(0), 0);
    ASSERT_EQ(engine.SelectSource(0), 1);
    EXPECT_EQ(engine.GetHeadwordCount(), 13);
    ASSERT_EQ(engine.SelectHeadword(5), 1);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_FALSE(engine.IsDirection1());
    EXPECT_EQ(DictEngineTestAccess::Headword(engine), 0);
    EXPECT_EQ(engine.GetHeadwordCount(), engine.GetEntryCount(2));
    EXPECT_EQ(Find("стол") >= 0, true);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_TRUE(engine.IsDirection1());
}

TEST_F(EngineTest, InsertingAndGrowingEntriesKeepsThePoolPackedAndPositionsOrdered)
{
    const LONG n = engine.GetEntryCount(2);
    ASSERT_EQ(engine.InsertEntry(2, 0, 2, 7), 1);
    ASSERT_EQ(engine.InsertEntry(2, n / 2, 2, 8), 1);
    ASSERT_EQ(engine.InsertEntry(2, n + 2, 2, 9), 1);
    EXPECT_EQ(engine.InsertEntry(3, 0, 2, 9), 0);
    ASSERT_EQ(engine.GetEntryCount(2), n + 3);
    for (LONG e = 0; e < n + 3; ++e)
        EXPECT_EQ(engine.EntryPosition(2, e), static_cast<DWORD>(16 * e)) << e;
    EXPECT_EQ(engine.EntryField(2, engine.EntryPosition(2, 0), 3), 7u);
    EXPECT_EQ(engine.EntryField(2, engine.EntryPosition(2, n / 2), 3), 8u);
    EXPECT_EQ(engine.EntryField(2, engine.EntryPosition(2, n + 2), 3), 9u);

    // A second pair makes entry 3 8 bytes longer and every later position 8 higher.
    const LONG used = DictEngineTestAccess::PoolUsed(engine, 2);
    ASSERT_EQ(engine.AddEntryPair(2, 3, 2, 5), 1);
    const DWORD o = engine.EntryPosition(2, 3);
    EXPECT_EQ(engine.EntryField(2, o, 0), 2u);
    EXPECT_EQ(engine.EntryField(2, o, 1), 2u);
    EXPECT_EQ(engine.EntryField(2, o, 4), 2u);
    EXPECT_EQ(engine.EntryField(2, o, 5), 5u);
    EXPECT_EQ(DictEngineTestAccess::PoolUsed(engine, 2), used + 8);
    EXPECT_EQ(engine.EntryPosition(2, 4), static_cast<DWORD>(16 * 4 + 8));
    EXPECT_EQ(engine.EntryPosition(2, n + 2), static_cast<DWORD>(16 * (n + 2) + 8));

    // Removing the last entry lowers the used length by exactly its size.
    const LONG before = DictEngineTestAccess::PoolUsed(engine, 2);
    ShrinkPoolEntry(DictEngineTestAccess::Pool(engine, 2), DictEngineTestAccess::Positions(engine, 2), n + 2, n + 3, DictEngineTestAccess::PoolUsed(engine, 2));
    EXPECT_EQ(DictEngineTestAccess::PoolUsed(engine, 2), before - 16);
    // Removing the grown entry in the middle moves the later ones down by its 24 bytes.
    const DWORD next = engine.EntryPosition(2, 4);
    ShrinkPoolEntry(DictEngineTestAccess::Pool(engine, 2), DictEngineTestAccess::Positions(engine, 2), 3, n + 2, DictEngineTestAccess::PoolUsed(engine, 2));
    EXPECT_EQ(engine.EntryPosition(2, 4), next - 24);
}

TEST_F(EngineTest, LocateHeadwordGivesEqualOrInsertionPositions)
{
    const LONG n = engine.GetEntryCount(1);
    EXPECT_EQ(engine.LocateHeadword(1, "zzzz"), n);
    EXPECT_EQ(engine.LocateHeadword(1, "aaa"), 0);
    const LONG tisch = engine.LocateHeadword(1, "TISCH");
    EXPECT_EQ(Headword(tisch), "Tisch") << "the German compare ignores case";
    EXPECT_EQ(engine.LocateHeadword(0, "x"), -1);
}

TEST_F(EngineTest, ExactSearchHomonymsAndNearest)
{
    LONG index = 99;
    EXPECT_TRUE(engine.FindWord(u"", &index));
    EXPECT_EQ(index, 0) << "an empty text is found at position 0";

    const LONG bank = Find("Bank");
    ASSERT_GE(bank, 0);
    EXPECT_EQ(Headword(bank), "Bank (1)");
    EXPECT_EQ(Headword(bank + 1), "Bank (2)");
    EXPECT_EQ(Headword(bank + 2), "Bank (3)");
    EXPECT_EQ(Headword(bank + 3), "Bankett");
    EXPECT_EQ(Find("Bank (3)"), bank + 2);
    EXPECT_EQ(Find("Bank(2)"), bank + 1);
    EXPECT_LT(Find("Bank (4)"), -1) << "no headword \"Bank (4)\": not found";

    // A case that differs: not found, with that headword as nearest; found by the
    // compare-equal search and landed on by SearchWord.
    const LONG tisch = Find("Tisch");
    ASSERT_GE(tisch, 0);
    EXPECT_EQ(Find("tisch"), -100 - tisch);
    EXPECT_TRUE(engine.FindWordOrNearest(u"tisch", &index));
    EXPECT_EQ(index, tisch);
    EXPECT_EQ(engine.SearchWord(u"tisch", FALSE), tisch);
    EXPECT_EQ(engine.SearchWord(u"Tisch  ", FALSE), tisch) << "trailing blanks go";

    // After every headword: the last entry is nearest.
    const LONG last = engine.GetHeadwordCount() - 1;
    EXPECT_EQ(Find("Zzzz"), -100 - last);
    EXPECT_EQ(engine.SearchWord(u"Zzzz", FALSE), last);

    // A phrase typed without its punctuation is no headword but lands on it once both
    // are normalised.
    const LONG guten = engine.SearchWord(u"Guten Tag!", FALSE);
    EXPECT_EQ(Headword(guten), "Guten Tag!");
    EXPECT_LT(Find("Guten Tag"), 0);
    std::u16string typed = u"Guten Tag";
    typed.resize(256);
    BYTE exact = 1;
    EXPECT_EQ(engine.LocateNearest(typed.data(), &exact), guten);
    EXPECT_EQ(exact, 0);
    EXPECT_EQ(engine.SearchWord(u"guten tag", FALSE), guten);

    // Typed prefixes land on the first headword they lead to.
    EXPECT_EQ(engine.SearchWord(u"Ban", FALSE), bank);
    EXPECT_EQ(engine.SearchWord(u"Bankc", FALSE), bank + 3);
    EXPECT_EQ(Headword(engine.SearchWord(u"Stras", FALSE)), "Straße");

    // The other direction.
    ASSERT_EQ(engine.SwapDirection(), 1);
    const LONG stol = Find("стол");
    ASSERT_GE(stol, 0);
    EXPECT_EQ(Headword(stol), "стол");
    EXPECT_EQ(Headword(engine.SearchWord(u"ули", FALSE)), "улица");
    EXPECT_EQ(Find("Стол"), -100 - stol);
}

TEST_F(EngineTest, HomonymNumberPastTheEndFindsTheFirstOrTheTypedText)
{
    // "Bank (30)" lies past the end of the index: FindWord takes the first homonym,
    // FindWordOrNearest looks "Bank (30)" up as typed and does not find it.
    const LONG bank = Find("Bank");
    EXPECT_EQ(Find("Bank (30)"), bank);
    LONG index = 0;
    EXPECT_FALSE(engine.FindWordOrNearest(u"Bank (30)", &index));
    EXPECT_TRUE(engine.FindWordOrNearest(u"Bank (2)", &index));
    EXPECT_EQ(index, bank + 1);
    // A negative number names no homonym: the text is looked up as typed, and no headword
    // is written so.
    EXPECT_FALSE(engine.FindWord(u"Bank (-2)", &index));
    EXPECT_FALSE(engine.FindWordOrNearest(u"Bank (-2)", &index));
}

TEST(ParseHomonymNumber, CutsTheNumberAndTheBlanksBeforeIt)
{
    struct Case {
        const char16_t* text;
        LONG number;
        const char16_t* rest;
    };
    const Case cases[] = {
        {u"word (2)", 2, u"word"},     {u"word (2) x", 2, u"word"}, {u"word(12)", 12, u"word"},
        {u"word (0)", 0, u"word (0)"}, {u"word ()", 0, u"word ()"}, {u"word", 0, u"word"},
        {u"a (b) (3)", 3, u"a (b)"},   {u"x ( -2)", -2, u"x"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(ParseHomonymNumber(text.data()), c.number) << Utf16ToUtf8(c.text);
        EXPECT_EQ(std::u16string(text.c_str()), c.rest) << Utf16ToUtf8(c.text);
    }
}

TEST_F(EngineTest, TextOutsideTheScriptEmptyAndOverLongInput)
{
    LONG index = 0;
    EXPECT_FALSE(engine.FindWord(u"стол", &index));
    EXPECT_EQ(index, -2);
    EXPECT_FALSE(engine.FindWordOrNearest(u"стол", &index));
    EXPECT_EQ(index, -2);
    EXPECT_EQ(engine.SearchWord(u"стол", TRUE), -2);
    EXPECT_EQ(engine.SearchWord(u"", TRUE), 0);

    // Over-long input is cut to the 255 characters a headword can have.
    std::u16string longText(5000, u'a');
    const LONG cutAt = engine.SearchWord(std::u16string(255, u'a').c_str(), TRUE);
    EXPECT_GE(cutAt, 0);
    EXPECT_EQ(engine.SearchWord(longText.c_str(), TRUE), cutAt);
    EXPECT_FALSE(engine.FindWord(longText.c_str(), &index));
    EXPECT_FALSE(engine.FindWordOrNearest(longText.c_str(), &index));
    WCHAR words[20][256];
    LONG positions[20];
    EXPECT_GE(engine.FindSimilarWords(longText.c_str(), words, positions, TRUE), 0);
    EXPECT_EQ(engine.FindSimilarWords(u"", words, positions, TRUE), 0);
    EXPECT_FALSE(engine.ContainsText(u"abc", longText.c_str(), FALSE));

    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(engine.SearchWord(u"Gebäude", FALSE), -2);
    std::u16string longRussian(3000, u'д');
    const LONG cutRussian = engine.SearchWord(std::u16string(255, u'д').c_str(), TRUE);
    EXPECT_GE(cutRussian, 0);
    EXPECT_EQ(engine.SearchWord(longRussian.c_str(), TRUE), cutRussian);
}

TEST_F(EngineTest, BaseFormsThroughTheEndingTable)
{
    ASSERT_NE(DictEngineTestAccess::Endings(engine, 2), nullptr);
    EXPECT_EQ(DictEngineTestAccess::Endings(engine, 1), nullptr);
    ASSERT_EQ(engine.SwapDirection(), 1);
    const LONG stol = Find("стол");
    const LONG ulica = Find("улица");
    const LONG dom = Find("дом");
    ASSERT_GE(stol, 0);
    struct Case {
        const char* typed;
        LONG withEndings;
    };
    const Case cases[] = {{"столы", stol}, {"стола", stol}, {"улицы", ulica}, {"домом", dom}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine.SearchWord(W(c.typed).c_str(), TRUE), c.withEndings) << c.typed;
        EXPECT_NE(engine.SearchWord(W(c.typed).c_str(), FALSE), c.withEndings) << c.typed;
    }
    LONG index = -1;
    EXPECT_EQ(engine.FindBaseForm(u"СТОЛЫ", &index), 1) << "the text is lower-cased first";
    EXPECT_EQ(index, stol);
    EXPECT_EQ(engine.FindBaseForm(u"ы", &index), 0) << "one letter has no base form";
    EXPECT_EQ(engine.FindBaseForm(u"ом", &index), 0) << "an ending that is the whole word does not apply";
    EXPECT_EQ(engine.FindBaseForm(u"столж", &index), 0);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(engine.FindBaseForm(u"Tische", &index), 0) << "side 1 has no table";
}

TEST_F(EngineTest, EndingTablesOfAnotherLanguageOrDamagedAreRefused)
{
    WriteEndings(dir, "eng_ends.bin", "language 9\ns\n");
    const std::u16string english = Utf8ToUtf16(dir.File("eng_ends.bin"));
    EXPECT_EQ(engine.LoadEndings(english.c_str(), 2), 0);
    EXPECT_EQ(engine.LoadEndings(nullptr, 2), 0);
    const std::u16string missing = Utf8ToUtf16(dir.File("none.bin"));
    EXPECT_EQ(engine.LoadEndings(missing.c_str(), 1), 0);

    // An offset that leads outside the table, and an entry without its terminator.
    std::istringstream in(RussianEndings);
    std::vector<BYTE> table = BuildEndingTable(ParseEndingSource(in));
    std::vector<BYTE> badOffset = table;
    badOffset[6] = 0xF0;
    dir.Write("bad1.bin", badOffset);
    std::vector<BYTE> cut(table.begin(), table.end() - 2);
    dir.Write("bad2.bin", cut);
    for (const char* name : {"bad1.bin", "bad2.bin"}) {
        const std::u16string path = Utf8ToUtf16(dir.File(name));
        EXPECT_EQ(engine.LoadEndings(path.c_str(), 2), 0) << name;
    }
    EXPECT_NE(DictEngineTestAccess::Endings(engine, 2), nullptr) << "the table loaded before stays";

    ASSERT_NE(engine.GetEndingsEntry(0, 2), nullptr);
    const WORD first = ReadLe16(table.data() + 6);
    EXPECT_EQ(engine.GetEndingsEntry(0, 2), reinterpret_cast<const WCHAR*>(DictEngineTestAccess::Endings(engine, 2)) + first);
    EXPECT_EQ(engine.GetEndingsEntry(4, 2), nullptr);
    EXPECT_EQ(engine.GetEndingsEntry(0, 1), nullptr);
}

TEST_F(EngineTest, EntriesWithTranslationsGendersPartsOfSpeechAndTranscriptions)
{
    const LONG haus = Find("Haus");
    ASSERT_EQ(engine.SelectHeadword(haus), 1);
    EXPECT_EQ(engine.GetEntrySourceCount(), 1);
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    EXPECT_EQ(engine.SelectEntrySource(1), 0);
    EXPECT_EQ(Translations(), (std::vector<std::string>{"дом/M/N", "здание/N/N"}));
    TranslationAttrs attrs;
    ASSERT_EQ(engine.GetTranslationAttrs(0, &attrs), 1);
    EXPECT_EQ(attrs.translationGender, 0) << "M";
    EXPECT_EQ(attrs.headwordGender, 1) << "N: the gender дом's record gives Haus";
    EXPECT_EQ(attrs.pos, 8);

    WCHAR text[256];
    WCHAR transcription[256];
    WordDetails details;
    details.text = text;
    details.transcription = transcription;
    ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
    EXPECT_EQ(U8(text), "Haus");
    EXPECT_EQ(U8(transcription), "haʊs");
    EXPECT_EQ(details.language, German);
    EXPECT_EQ(details.commentLength, 0u);
    ASSERT_EQ(engine.GetTranslationDetails(0, &details), 1);
    EXPECT_EQ(U8(text), "дом");
    EXPECT_EQ(U8(transcription), "dom");
    EXPECT_EQ(details.language, Russian);
    EXPECT_EQ(engine.GetTranslationDetails(2, &details), 0);

    // The phonetic byte 0x93 of "Tisch"'s transcription is U+0283.
    ASSERT_EQ(engine.SelectHeadword(Find("Tisch")), 1);
    ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
    EXPECT_EQ(std::u16string(transcription), u"t\u026A\u0283");

    // Without transcription, without part of speech, with a gender that is no tag.
    ASSERT_EQ(engine.SelectHeadword(Find("ja")), 1);
    ASSERT_EQ(engine.GetHeadwordDetails(&details), 1);
    EXPECT_EQ(transcription[0], 0);
    EXPECT_EQ(Translations(), (std::vector<std::string>{"да//"}));
    ASSERT_EQ(engine.GetTranslationAttrs(0, &attrs), 1);
    EXPECT_EQ(attrs.pos, NoTag);
    EXPECT_EQ(attrs.translationGender, NoTag);
    ASSERT_EQ(engine.SelectHeadword(Find("Bank (3)")), 1);
    EXPECT_EQ(Translations(), (std::vector<std::string>{"мель/X/N"}));
    ASSERT_EQ(engine.GetTranslationAttrs(0, &attrs), 1);
    EXPECT_EQ(attrs.translationGender, NoTag) << "the name stays as text, the index is none";

    // Direction 2: the Russian headword's translations in code page 1252.
    ASSERT_EQ(engine.SwapDirection(), 1);
    ASSERT_EQ(engine.SelectHeadword(Find("улица")), 1);
    EXPECT_EQ(Translations(), (std::vector<std::string>{"Straße/F/N"}));

    // SelectHeadword(count) fails and keeps the selection.
    EXPECT_EQ(engine.SelectHeadword(engine.GetHeadwordCount()), 0);
    EXPECT_EQ(Translations(), (std::vector<std::string>{"Straße/F/N"}));
    EXPECT_EQ(engine.GetTranslation(1, nullptr), 0);
}

TEST(EngineTags, PosAndGenderTags)
{
    EXPECT_EQ(std::u16string(CDictEngine::GetPosTag(17)), u"V");
    EXPECT_EQ(std::u16string(CDictEngine::GetPosTag(0)), u"A");
    EXPECT_EQ(CDictEngine::GetPosTag(18), nullptr);
    EXPECT_EQ(std::u16string(CDictEngine::GetGenderTag(12)), u"NFPL");
    EXPECT_EQ(CDictEngine::GetGenderTag(13), nullptr);
}

TEST_F(EngineTest, CaseMappingAndSideConversion)
{
    std::u16string s = u"straße";
    engine.MakeUpper(s.data(), 1);
    EXPECT_EQ(std::u16string(s.c_str()), u"STRASS") << "the text keeps its length";
    std::u16string r = u"СТОЛ";
    engine.MakeLower(r.data(), 2);
    EXPECT_EQ(std::u16string(r.c_str()), u"стол");
    char out[16];
    EXPECT_TRUE(engine.WideToSide(2, u"да", -1, out, sizeof(out)));
    EXPECT_EQ(std::string(out), ToCodePage(1251, "да"));
}

TEST_F(EngineTest, SimilarWordsForMisspellings)
{
    WCHAR words[20][256];
    LONG positions[20];
    struct Case {
        const char* typed;
        std::vector<std::string> similar;
    };
    const Case cases[] = {
        {"Tich", {"Tisch"}},
        {"Tissch", {"Tisch"}},
        {"Bankk", {"Bank", "Bank", "Bank"}},
        {"Bamk", {}},             // a letter changed inside a short word costs too much
        {"gheen", {"gehen"}},
        {"Qwert", {}},            // no headword begins with Q
        {"Tischlerei", {}},       // 5 letters longer than Tisch
    };
    for (const Case& c : cases) {
        const LONG n = engine.FindSimilarWords(W(c.typed).c_str(), words, positions, TRUE);
        std::vector<std::string> got;
        for (LONG i = 0; i < n; ++i) {
            got.push_back(U8(words[i]));
            WCHAR shown[256];
            ASSERT_TRUE(engine.GetHeadword(positions[i], shown));
            EXPECT_EQ(U8(shown).substr(0, got.back().size()), got.back());
        }
        EXPECT_EQ(got, c.similar) << c.typed;
    }
    ASSERT_EQ(engine.SwapDirection(), 1);
    const LONG n = engine.FindSimilarWords(u"сстол", words, positions, FALSE);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(U8(words[0]), "стол");
}

TEST(EngineSimilarWords, AtMostTwentyAndLengthRules)
{
    TempDir dir;
    std::string description = "pos\tN\n";
    for (int i = 0; i < 30; ++i)
        description += "1\tkat" + std::string(1, static_cast<char>('a' + i % 26)) + (i >= 26 ? "x" : "") + "\t\tк\n";
    description += "1\tk\t\tк\n1\tka\t\tк\n1\tkatzen\t\tк\n";
    WriteEngineSet(dir, "Set", description, German, Russian);
    CDictEngine engine;
    EnginePaths p(dir, "Set");
    ASSERT_EQ(engine.Open(p.lists[0].c_str(), p.lists[1].c_str(), p.links[0].c_str(), p.links[1].c_str(), nullptr,
                          nullptr, nullptr, nullptr, p.gender.c_str(), p.pos.c_str(), German, Russian, nullptr,
                          nullptr, 2, 2),
              1);
    WCHAR words[20][256];
    LONG positions[20];
    EXPECT_EQ(engine.FindSimilarWords(u"kat", words, positions, TRUE), 20) << "30 pass, 20 are returned";
    // A one-letter word: threshold 0 against one letter; a two-letter candidate starts at
    // penalty 2, the whole threshold of length 2, and its unpaired letter passes it.
    const LONG n = engine.FindSimilarWords(u"k", words, positions, TRUE);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(U8(words[0]), "k");
    EXPECT_EQ(engine.FindSimilarWords(u"katzenxyz", words, positions, TRUE), 0)
        << "katzen is 3 bytes shorter, the others more";
    // Equal length and letters: the penalty stays 0 at any length.
    const LONG m = engine.FindSimilarWords(u"katzen", words, positions, TRUE);
    bool found = false;
    for (LONG i = 0; i < m; ++i)
        found = found || U8(words[i]) == "katzen";
    EXPECT_TRUE(found);
}

TEST_F(EngineTest, SynonymsThroughSharedTranslations)
{
    WCHAR buffers[20][25];
    WCHAR* out[20];
    for (int i = 0; i < 20; ++i)
        out[i] = buffers[i];
    const LONG gehen = Find("gehen");
    ASSERT_EQ(engine.FindSynonyms(gehen, out, 20, 25), 1);
    EXPECT_EQ(U8(out[0]), "laufen") << "reached through идти; ходить leads back only to gehen";
    EXPECT_EQ(engine.SelectHeadword(0), 1);
    // Haus reaches Gebäude through здание only once, though both link to it.
    ASSERT_EQ(engine.FindSynonyms(Find("Haus"), out, 20, 25), 1);
    EXPECT_EQ(U8(out[0]), "Gebäude");
    EXPECT_EQ(engine.FindSynonyms(Find("Tisch"), out, 20, 25), 0) << "its own translation's only back link";
    EXPECT_EQ(engine.FindSynonyms(engine.GetHeadwordCount(), out, 20, 25), 0);
    EXPECT_EQ(engine.FindSynonyms(gehen, out, 0, 25), 1) << "the first one is written before the count is tested";
    ASSERT_EQ(engine.SelectSource(1), 1);
    EXPECT_EQ(engine.FindSynonyms(gehen, out, 20, 25), 0);
}

TEST_F(EngineTest, TextContainment)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        BOOL wholeWord;
        BOOL contains;
    };
    const Case cases[] = {
        {u"fire-fighter", u"fighter", TRUE, TRUE},  {u"firefighter", u"fighter", TRUE, FALSE},
        {u"fire-fighter", u"fighter", FALSE, TRUE}, {u"firefighter", u"fighter", FALSE, TRUE},
        {u"fight", u"fighter", FALSE, FALSE},       {u"abc", u"", FALSE, FALSE},
        {u"a fighter's", u"fighter", TRUE, TRUE},   {u"fighters fighter", u"fighter", TRUE, TRUE},
        {u"Fighter", u"fighter", FALSE, FALSE},     {u"fighterfighter x", u"fighter", TRUE, FALSE},
        {u"aaab", u"aab", FALSE, TRUE},             {u"abab", u"bab", FALSE, TRUE},
        {u"xab", u"abc", FALSE, FALSE},             {u"ab", u"ab", FALSE, TRUE},
        {u"", u"a", FALSE, FALSE},                  {u"ba", u"a", FALSE, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.ContainsText(c.text, c.pattern, c.wholeWord), c.contains)
            << Utf16ToUtf8(c.text) << " / " << Utf16ToUtf8(c.pattern) << " / " << c.wholeWord;
    EXPECT_FALSE(engine.ContainsText(nullptr, u"a", FALSE));
    EXPECT_FALSE(engine.ContainsText(u"a", nullptr, FALSE));
    // Texts and patterns of few letters, so that partial matches abound: a containment
    // exactly where the pattern occurs.
    std::mt19937 random(3);
    auto word = [&](unsigned longest) {
        std::u16string w(random() % (longest + 1), u'a');
        for (char16_t& c : w)
            c = static_cast<char16_t>(u'a' + random() % 3);
        return w;
    };
    for (int i = 0; i < 3000; ++i) {
        const std::u16string text = word(9);
        std::u16string pattern = word(4);
        if (pattern.empty())
            pattern.push_back(u'b');
        ASSERT_EQ(engine.ContainsText(text.c_str(), pattern.c_str(), FALSE),
                  text.find(pattern) != std::u16string::npos ? TRUE : FALSE)
            << Utf16ToUtf8(text) << " / " << Utf16ToUtf8(pattern);
    }
}

} // namespace

namespace {

TEST(EngineArabicSide, AHeadwordIsFoundThroughItsCodePage1256Form)
{
    constexpr LanguageId Arabic = 1;
    constexpr LanguageId English = 9;
    TempDir dir;
    WriteEngineSet(dir, "AraEng", "pos\tN\n1\tسلام\t\tpeace|N\n1\tكتاب\t\tbook|N\n", Arabic, English);
    const EnginePaths p(dir, "AraEng");
    CDictEngine engine;
    ASSERT_EQ(OpenEngine(engine, p, Arabic, English), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    LONG nominal = -1;
    ASSERT_TRUE(engine.FindWord(u"سلام", &nominal));
    // The same word in its shaped presentation forms: other code units, the same bytes.
    const char16_t shaped[] = {0xFEB3, 0xFEE0, 0xFE8E, 0xFEE1, 0};
    EXPECT_NE(std::u16string(shaped), u"سلام");
    EXPECT_EQ(CDictEngine::CompareArabic(shaped, u"سلام"), 0);
    LONG index = -1;
    EXPECT_TRUE(engine.FindWord(shaped, &index));
    EXPECT_EQ(index, nominal);
    EXPECT_EQ(engine.SearchWord(u"мир", FALSE), -2) << "Cyrillic text on the Arabic side";
}

} // namespace
