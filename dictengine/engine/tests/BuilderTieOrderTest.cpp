// The order the data-set builder gives texts that the side's collation counts equal: the
// engine's exact search must find each of them, homonyms included, at its own position.
#include "dictengine/engine/tests/DictEngineTestAccess.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "dictengine/userdict/tests/GermanRussian.h"
#include "tools/dictbuild/DataSetBuilder.h"
#include "tools/dictbuild/DescriptionParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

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
    EXPECT_EQ(DictEngineTestAccess::MainSet(engine).GetItemTarget(2, static_cast<LONG>(list), 0), 5);
}

} // namespace
