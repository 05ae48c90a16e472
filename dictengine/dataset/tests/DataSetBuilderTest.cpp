// The data-set builder's own rules: address forms by file size, block sizes, and the
// descriptions and texts it refuses.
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
