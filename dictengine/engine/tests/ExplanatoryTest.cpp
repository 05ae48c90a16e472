// An English-Russian pair with its English explanatory data set, and English endings.
#include "dictengine/engine/DictEngine.h"
#include "dictengine/engine/tests/DictEngineTestAccess.h"

#include "dictengine/engine/tests/EngineFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr LanguageId English = 9;
constexpr LanguageId Russian = 25;

const char* const Pair =
    "pos\tN\n"
    "pos\tV\n"
    "gender\tM\n"
    "gender\tF\n"
    "1\tstop\tstɒp\tостановка|N|F\tостановить|V\n"
    "1\tpony\t\tпони|N\n"
    "1\tStar\t\tзвезда|N\n"
    "1\trun\t\tбежать|V\n"
    "2\tпони\tponi\tpony|N\n";

std::string LongLine(int i)
{
    return "line " + std::to_string(i) + " " + std::string(120, static_cast<char>('a' + i % 26));
}

std::string Explanations()
{
    std::string d = "pos\tnoun\npos\tverb\n";
    d += "1\tstop\t\tto cease moving|verb\ta place where buses halt|noun\n";
    d += "1\tstar\t\ta shining point in the night sky|noun\n";
    d += "1\tpony\t\ta small horse|noun\n";
    d += "1\trun\t";
    for (int i = 0; i < 40; ++i)
        d += "\t" + LongLine(i) + "|verb";
    d += "\n";
    return d;
}

class ExplanatoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEngineSet(dir, "EngRus", Pair, English, Russian);
        paths = EnginePaths(dir, "EngRus");
        WriteEngineSet(dir, "EngEngExp", Explanations(), English, English);
        WriteEndings(dir, "eng_ends.bin", "language 9\ned\nped&\nies|y\n");
        ASSERT_EQ(OpenEngine(engine, paths, English, Russian, endings.c_str(), nullptr), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }

    int OpenExplanatory()
    {
        const EnginePaths e(dir, "EngEngExp");
        return engine.OpenExplanatory(e.lists[0].c_str(), e.lists[1].c_str(), e.links[0].c_str(), e.links[1].c_str(),
                                      e.pos.c_str());
    }

    LONG Find(const char* text)
    {
        LONG index = -1;
        return engine.FindWord(W(text).c_str(), &index) ? index : -1;
    }

    std::vector<std::string> Lines()
    {
        ExplanationList* list = nullptr;
        std::vector<std::string> out;
        if (!engine.GetExplanation(&list))
            return {"<none>"};
        for (DWORD i = 0; i < list->count; ++i)
            out.push_back(U8(list->items[i].pos) + ": " + U8(list->items[i].text));
        return out;
    }

    TempDir dir;
    EnginePaths paths{dir, "EngRus"};
    std::u16string endings = Utf8ToUtf16(dir.File("eng_ends.bin"));
    CDictEngine engine;
};

TEST_F(ExplanatoryTest, AnEnglishHeadwordGetsItsLinesInDirection1Only)
{
    ASSERT_EQ(OpenExplanatory(), 1);
    ASSERT_EQ(engine.SelectHeadword(Find("stop")), 1);
    EXPECT_EQ(DictEngineTestAccess::ExplanationPresent(engine), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"verb: to cease moving", "noun: a place where buses halt"}));

    ASSERT_EQ(engine.SelectHeadword(Find("pony")), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"noun: a small horse"})) << "the second list replaces the first";

    // "Star" differs from the explanatory "star" only in case: no explanation.
    ASSERT_EQ(engine.SelectHeadword(Find("Star")), 1);
    EXPECT_EQ(DictEngineTestAccess::ExplanationPresent(engine), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<none>"}));

    ASSERT_EQ(engine.SelectHeadword(Find("stop")), 1);
    ASSERT_EQ(engine.SwapDirection(), 1);
    EXPECT_EQ(DictEngineTestAccess::ExplanationPresent(engine), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<none>"}));
}

TEST_F(ExplanatoryTest, AnArticleLongerThanOnePoolStepKeepsEveryLine)
{
    ASSERT_EQ(OpenExplanatory(), 1);
    ASSERT_EQ(engine.SelectHeadword(Find("run")), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_GT(DictEngineTestAccess::Explanation(engine).poolCapacity, 5000);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], "verb: " + LongLine(i)) << i;
}

TEST_F(ExplanatoryTest, MissingFilesOrAnotherPairOpenNothing)
{
    const std::u16string missing = Utf8ToUtf16(dir.File("missing.bin"));
    const EnginePaths e(dir, "EngEngExp");
    EXPECT_EQ(engine.OpenExplanatory(e.lists[0].c_str(), missing.c_str(), e.links[0].c_str(), e.links[1].c_str(),
                                     e.pos.c_str()),
              0);
    ASSERT_EQ(engine.SelectHeadword(Find("stop")), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<none>"}));

    CDictEngine other;
    ASSERT_EQ(OpenEngine(other, paths, Russian, English), 1);
    EXPECT_EQ(other.OpenExplanatory(e.lists[0].c_str(), e.lists[1].c_str(), e.links[0].c_str(), e.links[1].c_str(),
                                    e.pos.c_str()),
              0);
    EXPECT_FALSE(DictEngineTestAccess::ExplanatorySet(other).IsOpened());
}

TEST_F(ExplanatoryTest, EnglishBaseFormsThroughDoubledLettersAndReplacements)
{
    const LONG stop = Find("stop");
    const LONG pony = Find("pony");
    ASSERT_GE(stop, 0);
    EXPECT_EQ(engine.SearchWord(u"stopped", TRUE), stop) << "through \"dep&\"";
    EXPECT_EQ(engine.SearchWord(u"ponies", TRUE), pony) << "through \"sei|y\"";
    LONG index = -1;
    EXPECT_EQ(engine.FindBaseForm(u"stopped", &index), 1);

    // With only "ed" the candidate is "stopp", which is no headword.
    WriteEndings(dir, "ed_only.bin", "language 9\ned\n");
    const std::u16string edOnly = Utf8ToUtf16(dir.File("ed_only.bin"));
    ASSERT_EQ(engine.LoadEndings(edOnly.c_str(), 1), 1);
    EXPECT_EQ(engine.FindBaseForm(u"stopped", &index), 0);
}

TEST(EndingConditions, StemConditionsAndReplacementsInsideTheLastSet)
{
    TempDir dir;
    WriteEngineSet(dir, "EngRus",
                   "pos\tN\n1\tmake\t\tделать\n1\tbake\t\tпечь\n1\ttake\t\tбрать\n1\tbike\t\tвелосипед\n"
                   "2\tделать\t\tmake\n",
                   English, Russian);
    // "ing" after a k that follows a or i: replaced by "e".
    WriteEndings(dir, "e.bin", "language 9\ning&k%ai|e\n");
    CDictEngine engine;
    const EnginePaths p(dir, "EngRus");
    const std::u16string table = Utf8ToUtf16(dir.File("e.bin"));
    ASSERT_EQ(engine.Open(p.lists[0].c_str(), p.lists[1].c_str(), p.links[0].c_str(), p.links[1].c_str(), nullptr,
                          nullptr, nullptr, nullptr, p.gender.c_str(), p.pos.c_str(), English, Russian, table.c_str(),
                          nullptr, 2, 2),
              1);
    ASSERT_EQ(engine.SelectSource(0), 1);
    struct Case {
        const char16_t* typed;
        const char* base;
    };
    const Case cases[] = {{u"making", "make"}, {u"biking", "bike"}, {u"kking", nullptr}, {u"mxking", nullptr},
                          {u"aking", nullptr}};
    for (const Case& c : cases) {
        LONG index = -1;
        const int found = engine.FindBaseForm(c.typed, &index);
        WCHAR text[256];
        EXPECT_EQ(found, c.base != nullptr ? 1 : 0) << Utf16ToUtf8(c.typed);
        if (found && c.base != nullptr) {
            ASSERT_TRUE(engine.GetHeadword(index, text));
            EXPECT_EQ(U8(text), c.base);
        }
    }
}

} // namespace
