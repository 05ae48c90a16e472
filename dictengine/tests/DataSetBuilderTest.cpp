// The data-set builder's own rules: address forms by file size, block sizes, the
// descriptions and texts it refuses, and the order of texts its collation counts equal.
#include "dictengine/tests/EngineFiles.h"
#include "dictengine/tests/GermanRussian.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"
#include "tools/dictbuild/DictBuildError.h"
#include "tools/dictbuild/NameTableWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Numbered(int n)
{
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i)
        texts.push_back("t" + std::to_string(100000 + i));
    return texts;
}

TEST(DataSetBuilder, WideAddressesFromTheThresholdOn)
{
    const std::vector<std::string> texts = Numbered(400);
    const std::vector<BYTE> normal = BuildHeadwordList(texts, {8, NormalFormLimit, {}});
    EXPECT_EQ(normal[4] & 1, 0);
    const DWORD size = static_cast<DWORD>(normal.size());
    EXPECT_EQ(BuildHeadwordList(texts, {8, size, {}})[4] & 1, 0) << "a file of exactly the threshold";
    const std::vector<BYTE> wide = BuildHeadwordList(texts, {8, size - 1, {}});
    EXPECT_EQ(wide[4] & 1, 1);
    EXPECT_EQ(wide.size(), normal.size() + 50) << "50 block addresses of 4 bytes instead of 3";
    EXPECT_EQ(BuildLinkRecords(std::vector<LinkRecord>(300, LinkRecord{{1, 2}}), {4, 10})[4] & 1, 1);
}

TEST(DataSetBuilder, ChoosesOrChecksTheBlockSize)
{
    EXPECT_EQ(ChooseBlockSize(10, 0), 64);
    EXPECT_EQ(ChooseBlockSize(32767 * 64, 0), 64);
    EXPECT_EQ(ChooseBlockSize(32767 * 64 + 1, 0), 128);
    EXPECT_EQ(ChooseBlockSize(32767 * 256, 0), 256);
    EXPECT_THROW(ChooseBlockSize(32767 * 256 + 1, 0), DictBuildError);
    EXPECT_EQ(ChooseBlockSize(10, 2), 2);
    for (WORD bad : {1, 3, 48, 512})
        EXPECT_THROW(ChooseBlockSize(10, bad), DictBuildError) << bad;
    EXPECT_THROW(ChooseBlockSize(32767 * 2 + 1, 2), DictBuildError);
}

TEST(DataSetBuilder, RefusesTextsAndTablesTheFormatCannotHold)
{
    EXPECT_THROW(BuildHeadwordList({}), DictBuildError);
    EXPECT_THROW(BuildHeadwordList({std::string(256, 'a')}), DictBuildError);
    EXPECT_THROW(BuildHeadwordList({std::string("a\x01")}), DictBuildError) << "byte 1 is the fragment escape";
    EXPECT_THROW(BuildHeadwordList({"abc"}, {0, NormalFormLimit, {"a"}}), DictBuildError) << "a fragment of one byte";
    EXPECT_THROW(BuildLinkRecords({}), DictBuildError);
    EXPECT_THROW(BuildLinkRecords({LinkRecord(256, {0, 0})}), DictBuildError);
    LinkRecord alternating;
    for (DWORD i = 0; i < 128; ++i)
        alternating.push_back({static_cast<BYTE>(i % 2), i});
    EXPECT_THROW(BuildLinkRecords({alternating}), DictBuildError) << "128 runs of one item each";

    EXPECT_EQ(BuildNameTable({"m", "f"}), (std::vector<BYTE>{2, 5, 0, 7, 0, 'm', 0, 'f', 0}));
    EXPECT_THROW(BuildNameTable({std::string(130, 'x'), "y"}), DictBuildError) << "a name beginning beyond byte 127";

    DataSetDescription d;
    d.sides[0].push_back({"Haus", "", {{"dom", 2, 0}}});
    d.posNames = {"noun"};
    EXPECT_THROW(BuildDataSet(d), DictBuildError) << "part of speech 2 of a table of one";
    d.sides[0][0].translations[0].pos = 1;
    EXPECT_NO_THROW(BuildDataSet(d));
    d.sides[0][0].translations.clear();
    EXPECT_THROW(BuildDataSet(d), DictBuildError) << "side 2 without headwords";
}

TEST(DataSetBuilder, TextsEqualUnderTheCollationStandInTheEnginesExactOrder)
{
    // Given in an order the search does not expect; "los" twice is two homonyms.
    std::istringstream in("pos\tN\n"
                          "1\tlos\t\tёж\n1\tLos\t\tЕЖ\n1\tlos\t\tЁж\n1\tborg\t\tеж\n1\tBorg\t\tатлас\n"
                          "1\tBank\t\tАтлас\n"
                          "2\tатлас\t\tlos\n");
    DataSetDescription d = ParseDescription(in);
    for (int s = 0; s < 2; ++s) {
        for (HeadwordDescription& h : d.sides[s]) {
            h.text = ToCodePage(LanguageCodePages[s == 0 ? German : Russian], h.text);
            for (TranslationDescription& t : h.translations)
                t.text = ToCodePage(LanguageCodePages[s == 0 ? Russian : German], t.text);
        }
    }
    d.sides[1][0].translations[0].homonym = 1;   // атлас leads to the second "los"
    DataSetBuildOptions options;
    ASSERT_TRUE(SortAsLanguages(options, German, Russian));
    options.blockSize = 4;
    const BuiltDataSet built = BuildDataSet(d, options);
    EXPECT_EQ(built.headwords[0], (std::vector<std::string>{"Bank", "Borg", "borg", "Los", "los", "los"}));
    // By code units, Ё (U+0401) comes before the other capitals and ё (U+0451) after the
    // small letters, unlike their bytes in code page 1251.
    std::vector<std::string> russian;
    for (const char* w : {"Атлас", "атлас", "Ёж", "ЕЖ", "еж", "ёж"})
        russian.push_back(ToCodePage(LanguageCodePages[Russian], w));
    EXPECT_EQ(built.headwords[1], russian);
    EXPECT_FALSE(SortAsLanguages(options, German, 999));

    TempDir dir;
    WriteDataSet(built, dir.Linux("Ties"));
    CDictEngine engine;
    ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "Ties"), German, Russian), 1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    for (int side = 1; side <= 2; ++side) {
        for (LONG i = 0; i < engine.GetHeadwordCount(); ++i) {
            WCHAR text[256];
            ASSERT_EQ(engine.GetHeadword(i, text), 1);
            LONG found = -1;
            EXPECT_TRUE(engine.FindWord(text, &found)) << U8(text);
            EXPECT_EQ(found, i) << U8(text);
        }
        ASSERT_EQ(engine.SwapDirection(), 1);
    }
    // The homonym keeps its link: атлас leads to the second "los".
    ASSERT_EQ(engine.SwapDirection(), 1);
    LONG atlas = -1;
    ASSERT_TRUE(engine.FindWord(u"атлас", &atlas));
    ASSERT_EQ(engine.SelectHeadword(atlas), 1);
    ASSERT_EQ(engine.SelectEntrySource(0), 1);
    const DWORD list = engine.EntryField(2, engine.EntryPosition(2, atlas), 3);
    EXPECT_EQ(engine.mainSet.GetItemTarget(2, static_cast<LONG>(list), 0), 5);
}

TEST(DescriptionParser, ReadsTagsHomonymsAndTranscriptions)
{
    std::istringstream in("# comment\n\npos\tnoun\ngender\tm\ngender\tf\n"
                          "1\tBank\tbank\tskamja|noun|f\tbank|noun\n1\tBank\r\n2\tbank\t\tBank||m\n");
    const DataSetDescription d = ParseDescription(in);
    EXPECT_EQ(d.posNames, (std::vector<std::string>{"noun"}));
    EXPECT_EQ(d.genderNames, (std::vector<std::string>{"m", "f"}));
    ASSERT_EQ(d.sides[0].size(), 2u);
    EXPECT_EQ(d.sides[0][0].transcription, "bank");
    ASSERT_EQ(d.sides[0][0].translations.size(), 2u);
    EXPECT_EQ(d.sides[0][0].translations[0].gender, 2);
    EXPECT_EQ(d.sides[0][0].translations[1].pos, 1);
    EXPECT_EQ(d.sides[0][1].text, "Bank");
    EXPECT_EQ(d.sides[1][0].translations[0].gender, 1);
    EXPECT_EQ(d.sides[1][0].translations[0].pos, 0);

    for (const char* bad : {"3\tx\n", "1\n", "pos\n", "1\tx\t\ty|verb\n", "1\tx\t\ty|||\n", "1\tx\t\t|noun\n"}) {
        std::istringstream line(bad);
        EXPECT_THROW(ParseDescription(line), DictBuildError) << bad;
    }
}

} // namespace
