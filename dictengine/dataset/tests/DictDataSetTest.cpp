#include "dictengine/dataset/DictDataSet.h"

#include "dictengine/dataset/tests/TestFiles.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const char* const Description =
    "# parts of speech and genders, numbered in order\n"
    "pos\tnoun\n"
    "pos\tverb\n"
    "pos\tadjective\n"
    "gender\tm\n"
    "gender\tf\n"
    "gender\tn\n"
    "1\tHaus\thaus\tdom|noun|m\tzdanie|noun|n\n"
    "1\tBank\tbank\tskamja|noun|f\n"
    "1\tBank\t\tbank|noun|m\n"
    "1\tgut\tgu:t\tkhorosho|adjective\n"
    "1\tgehen\t\tidti|verb\tkhodit\n"
    "2\tdom\tdom\tHaus|noun|n\n"
    "2\tstol\t\tTisch|noun|m\n";

class DictDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::istringstream in(Description);
        built = BuildDataSet(ParseDescription(in), {});
        WriteDataSet(built, dir.Linux("Pair"));
    }

    int OpenAll(CDictDataSet& set, bool gender = true, bool transcriptions = true)
    {
        const DataSetPaths p(dir.File("Pair"));
        return set.Open(p.lists[0].c_str(), CompareCodeUnits, p.lists[1].c_str(), CompareCodeUnits,
                        p.links[0].c_str(), p.links[1].c_str(), gender ? p.genderTable.c_str() : nullptr,
                        p.posTable.c_str(), transcriptions ? p.transcriptionLists[0].c_str() : nullptr,
                        transcriptions ? p.transcriptionLists[1].c_str() : nullptr,
                        transcriptions ? p.transcriptionLinks[0].c_str() : nullptr,
                        transcriptions ? p.transcriptionLinks[1].c_str() : nullptr);
    }

    // The translations of a headword as "target/pos/gender" texts.
    std::vector<std::string> Translations(CDictDataSet& set, int side, const char* word)
    {
        const LONG h = set.FindHeadword(side, word);
        std::vector<std::string> out;
        for (LONG i = 0; i < set.GetItemCount(side, h); ++i) {
            const LONG target = set.GetItemTarget(side, h, i);
            const LONG pos = set.GetItemPos(side, h, i);
            const char* gender = set.GetItemGender(side, h, i);
            out.push_back(std::string(set.GetHeadword(3 - side, target)) + "/" +
                          (pos != 0 ? set.GetPosName(pos) : "-") + "/" + (gender != nullptr ? gender : "null"));
        }
        return out;
    }

    TempDir dir;
    BuiltDataSet built;
};

TEST_F(DictDataSetTest, AnswersHeadwordsTranslationsTagsAndTranscriptions)
{
    CDictDataSet set;
    ASSERT_EQ(OpenAll(set), 1);
    EXPECT_TRUE(set.IsOpened());
    // Side 1: Bank Bank Haus Tisch gehen gut (Tisch added as the translation of stol);
    // side 2 gained the six translations it lacked.
    EXPECT_EQ(set.HeadwordCount(1), 6);
    EXPECT_EQ(set.HeadwordCount(2), 8);
    EXPECT_EQ(set.HeadwordCount(3), -1);
    for (int side = 1; side <= 2; ++side)
        for (LONG i = 0; i < set.HeadwordCount(side); ++i)
            EXPECT_EQ(set.GetHeadword(side, i), built.headwords[side - 1][static_cast<std::size_t>(i)]);
    EXPECT_EQ(set.GetHeadword(1, 6), nullptr);
    EXPECT_EQ(set.GetHeadword(1, -1), nullptr);

    EXPECT_EQ(set.FindHeadword(1, "Bank"), 0);
    EXPECT_EQ(set.FindHeadword(1, "Haus"), 2);
    EXPECT_EQ(set.FindHeadword(1, "Hau"), -1) << "only an equal headword is found";
    EXPECT_EQ(set.FindHeadword(1, nullptr), -1);

    EXPECT_EQ(Translations(set, 1, "Haus"), (std::vector<std::string>{"dom/noun/m", "zdanie/noun/n"}));
    EXPECT_EQ(Translations(set, 1, "gehen"), (std::vector<std::string>{"idti/verb/", "khodit/-/"}))
        << "gender 0 is the empty text, not null; part of speech 0 is 0";
    EXPECT_EQ(Translations(set, 2, "dom"), (std::vector<std::string>{"Haus/noun/n"}));
    EXPECT_EQ(Translations(set, 2, "zdanie"), (std::vector<std::string>{})) << "an added headword has no items";
    EXPECT_EQ(set.GetItemCount(1, 1), 1) << "the second homonym has its own record";
    EXPECT_EQ(set.GetHeadword(2, set.GetItemTarget(1, 1, 0)), std::string("bank"));

    EXPECT_STREQ(set.GetTranscription(1, 2), "haus");
    EXPECT_STREQ(set.GetTranscription(1, 0), "bank");
    EXPECT_EQ(set.GetTranscription(1, 1), nullptr) << "an empty transcription record";
    EXPECT_EQ(set.GetTranscription(1, 3), nullptr);
    EXPECT_STREQ(set.GetTranscription(2, set.FindHeadword(2, "dom")), "dom");
    EXPECT_EQ(set.GetTranscription(1, 99), nullptr);
    EXPECT_EQ(set.GetTranscription(0, 0), nullptr);

    EXPECT_EQ(set.GetPosCount(), 3);
    EXPECT_STREQ(set.GetPosName(3), "adjective");
    EXPECT_EQ(set.GetPosName(4), nullptr);
    EXPECT_EQ(set.GetPosName(0), nullptr);
}

TEST_F(DictDataSetTest, ItemsOutsideARecordOrAListAreNoneAndUnopenedPartsAnswerAsNotOpen)
{
    CDictDataSet set;
    ASSERT_EQ(OpenAll(set), 1);
    EXPECT_EQ(set.GetItemTarget(1, 2, 2), -1);
    EXPECT_EQ(set.GetItemGender(1, 2, 2), nullptr);
    EXPECT_EQ(set.GetItemPos(1, 2, -1), 0);
    EXPECT_EQ(set.GetItemCount(1, 77), 0);
    set.Close();
    EXPECT_FALSE(set.IsOpened());
    EXPECT_EQ(set.HeadwordCount(1), -1);
    EXPECT_EQ(set.GetHeadword(1, 0), nullptr);
    EXPECT_EQ(set.GetItemCount(1, 0), -1);
    EXPECT_EQ(set.GetItemTarget(1, 0, 0), -1);
    EXPECT_EQ(set.GetItemGender(1, 0, 0), nullptr);
    EXPECT_EQ(set.GetItemPos(1, 0, 0), 0);
    EXPECT_EQ(set.GetPosCount(), -1);
    EXPECT_EQ(set.GetPosName(1), nullptr);
}

TEST_F(DictDataSetTest, OptionalPartsMayBeLeftOut)
{
    CDictDataSet set;
    ASSERT_EQ(OpenAll(set, false, false), 1);
    EXPECT_EQ(set.GetItemGender(1, 2, 0), nullptr) << "no gender table";
    EXPECT_EQ(set.GetItemPos(1, 2, 0), 1);
    EXPECT_EQ(set.GetTranscription(1, 2), nullptr);
    set.Close();

    // A side with a transcription list but no transcription links has no transcriptions.
    const DataSetPaths p(dir.File("Pair"));
    ASSERT_EQ(set.Open(p.lists[0].c_str(), nullptr, p.lists[1].c_str(), nullptr, p.links[0].c_str(),
                       p.links[1].c_str(), nullptr, p.posTable.c_str(), p.transcriptionLists[0].c_str(), nullptr,
                       nullptr, p.transcriptionLinks[1].c_str()),
              1);
    EXPECT_EQ(set.GetTranscription(1, 2), nullptr);
    EXPECT_EQ(set.GetTranscription(2, 0), nullptr);
    EXPECT_EQ(set.FindHeadword(1, "Haus"), 2) << "the lists' default compare";
}

TEST_F(DictDataSetTest, OpenFailsWhenARequiredPartIsMissingAndLeavesAllClosed)
{
    const DataSetPaths p(dir.File("Pair"));
    const std::string missing = dir.File("missing.bin");
    struct Case {
        const char* name;
        std::string list1, links2, gender, pos, transcriptionLinks1;
    };
    const Case cases[] = {
        {"list 1", missing, p.links[1], p.genderTable, p.posTable, p.transcriptionLinks[0]},
        {"links 2", p.lists[0], missing, p.genderTable, p.posTable, p.transcriptionLinks[0]},
        {"a named gender table", p.lists[0], p.links[1], missing, p.posTable, p.transcriptionLinks[0]},
        {"the POS table", p.lists[0], p.links[1], p.genderTable, missing, p.transcriptionLinks[0]},
        {"named transcription links", p.lists[0], p.links[1], p.genderTable, p.posTable, missing},
        {"a link file as list", p.links[0], p.links[1], p.genderTable, p.posTable, p.transcriptionLinks[0]},
        {"a list as link file", p.lists[0], p.lists[1], p.genderTable, p.posTable, p.transcriptionLinks[0]},
    };
    for (const Case& c : cases) {
        CDictDataSet set;
        EXPECT_EQ(set.Open(c.list1.c_str(), nullptr, p.lists[1].c_str(), nullptr, p.links[0].c_str(),
                           c.links2.c_str(), c.gender.c_str(), c.pos.c_str(), p.transcriptionLists[0].c_str(),
                           nullptr, c.transcriptionLinks1.c_str(), nullptr),
                  0)
            << c.name;
        EXPECT_FALSE(set.IsOpened()) << c.name;
        EXPECT_EQ(set.HeadwordCount(2), -1) << c.name;
        for (BYTE flag : set.isOpen)
            EXPECT_EQ(flag, 0) << c.name;
    }
}

TEST(NameTable, NamesOutsideTheTableAreNull)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        LONG count;
        LONG k;
        const char* expected;
    };
    const Case cases[] = {
        {"first name", {2, 5, 0, 7, 0, 'a', 0, 'b', 'c', 0}, 2, 1, "a"},
        {"second name", {2, 5, 0, 7, 0, 'a', 0, 'b', 'c', 0}, 2, 2, "bc"},
        {"beyond the count", {2, 5, 0, 7, 0, 'a', 0, 'b', 0}, 2, 3, nullptr},
        {"count beyond the file", {5, 3, 0, 'a'}, 5, 3, nullptr},
        {"offset beyond the file", {1, 90, 0}, 1, 1, nullptr},
        {"negative offset", {1, 0xF0, 0}, 1, 1, nullptr},
        {"name without its NUL", {1, 3, 0, 'x', 'y'}, 1, 1, "xy"},
        {"negative count", {0x90, 3, 0, 'x'}, -112, 1, nullptr},
        {"empty file", {}, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        NameTable table;
        ASSERT_TRUE(LoadNameTable(dir.Write("t.bin", c.bytes).c_str(), table)) << c.name;
        EXPECT_EQ(table.Count(), c.count) << c.name;
        const char* name = table.Name(c.k);
        if (c.expected == nullptr) {
            EXPECT_EQ(name, nullptr) << c.name;
        } else {
            EXPECT_STREQ(name, c.expected) << c.name;
        }
    }
    NameTable table;
    EXPECT_FALSE(LoadNameTable(dir.File("none").c_str(), table));
}

} // namespace

namespace {

int RunDictBuild(const std::string& arguments)
{
    return std::system((std::string(QX_DICTBUILD) + " " + arguments + " 2>/dev/null").c_str());
}

TEST(DictBuildCommand, WritesADataSetThatOpens)
{
    TempDir dir;
    const std::string prefix = dir.Linux("GerRus");
    ASSERT_EQ(RunDictBuild("--block-size 2 --wide-above 0 " + std::string(QX_DICTBUILD_SAMPLE) + " " + prefix), 0);
    const DataSetPaths p(dir.File("GerRus"));
    CDictDataSet set;
    ASSERT_EQ(set.Open(p.lists[0].c_str(), nullptr, p.lists[1].c_str(), nullptr, p.links[0].c_str(),
                       p.links[1].c_str(), p.genderTable.c_str(), p.posTable.c_str(), p.transcriptionLists[0].c_str(),
                       p.transcriptionLists[1].c_str(), p.transcriptionLinks[0].c_str(), p.transcriptionLinks[1].c_str()),
              1);
    const LONG haus = set.FindHeadword(1, "haus");
    ASSERT_GE(haus, 0) << "found under the lists' default compare, which the command sorted with";
    EXPECT_STREQ(set.GetHeadword(1, haus), "Haus");
    ASSERT_EQ(set.GetItemCount(1, haus), 2);
    EXPECT_STREQ(set.GetHeadword(2, set.GetItemTarget(1, haus, 0)), "dom");
    EXPECT_STREQ(set.GetItemGender(1, haus, 0), "m");
    EXPECT_STREQ(set.GetPosName(set.GetItemPos(1, haus, 0)), "noun");
    EXPECT_STREQ(set.GetTranscription(1, haus), "haus");

    const std::string bad = dir.Linux("bad.txt");
    std::FILE* f = std::fopen(bad.c_str(), "w");
    std::fputs("1\tHaus\t\tdom|noon\n", f);
    std::fclose(f);
    EXPECT_NE(RunDictBuild(bad + " " + prefix), 0) << "an unknown part of speech";
    EXPECT_NE(RunDictBuild("--block-size 3 " + std::string(QX_DICTBUILD_SAMPLE) + " " + prefix), 0);
    EXPECT_NE(RunDictBuild(std::string(QX_DICTBUILD_SAMPLE)), 0) << "no prefix";

    // Sorted with the German collation, the list finds "haus" under the German compare.
    ASSERT_EQ(RunDictBuild("--languages 7,25 " + std::string(QX_DICTBUILD_SAMPLE) + " " + prefix), 0);
    CDictDataSet german;
    ASSERT_EQ(german.Open(p.lists[0].c_str(), LanguageCompare(7), p.lists[1].c_str(), LanguageCompare(25),
                          p.links[0].c_str(), p.links[1].c_str(), p.genderTable.c_str(), p.posTable.c_str(), nullptr,
                          nullptr, nullptr, nullptr),
              1);
    EXPECT_STREQ(german.GetHeadword(1, german.FindHeadword(1, "haus")), "Haus");
    for (LONG i = 1; i < german.HeadwordCount(1); ++i) {
        const std::string before = german.GetHeadword(1, i - 1);
        EXPECT_LE(LanguageCompare(7)(before.c_str(), german.GetHeadword(1, i)), 0) << i;
    }
    EXPECT_NE(RunDictBuild("--languages 7,999 " + std::string(QX_DICTBUILD_SAMPLE) + " " + prefix), 0);
    EXPECT_NE(RunDictBuild("--languages 7 " + std::string(QX_DICTBUILD_SAMPLE) + " " + prefix), 0);
}

TEST(DataSetBuild, ATranslationNamesTheHomonymItLinksTo)
{
    DataSetDescription d;
    d.posNames = {"N"};
    d.sides[0] = {{"Bank", {}, {{"b1", 1, 0, 0}}}, {"Bank", {}, {{"b2", 1, 0, 0}}}, {"bank", {}, {{"b3", 1, 0, 0}}}};
    d.sides[1] = {{"b2", {}, {{"Bank", 1, 0, 1}}}, {"b1", {}, {{"Bank", 1, 0, 0}}}, {"b9", {}, {{"Bank", 1, 0, 7}}}};
    DataSetBuildOptions options;
    options.compare[0] = LanguageCompare(7);   // "Bank" and "bank" compare equal and stay in order
    const BuiltDataSet built = BuildDataSet(d, options);
    ASSERT_EQ(built.headwords[0], (std::vector<std::string>{"Bank", "Bank", "bank"}));
    TempDir dir;
    WriteDataSet(built, dir.Linux("H"));
    const DataSetPaths p(dir.File("H"));
    CDictDataSet set;
    ASSERT_EQ(set.Open(p.lists[0].c_str(), nullptr, p.lists[1].c_str(), nullptr, p.links[0].c_str(),
                       p.links[1].c_str(), nullptr, p.posTable.c_str(), nullptr, nullptr, nullptr, nullptr),
              1);
    auto target = [&](const char* word) { return set.GetItemTarget(2, set.FindHeadword(2, word), 0); };
    EXPECT_EQ(target("b1"), 0);
    EXPECT_EQ(target("b2"), 1) << "the second homonym";
    EXPECT_EQ(target("b9"), 1) << "a number past the homonyms names the last";
}

} // namespace
