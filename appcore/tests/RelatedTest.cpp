#include "appcore/related/RelatedSoftware.h"

#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "platform/kernel/Module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The library's word record as it lays it out, for reading records back.
struct WordRecordView {
    WORD language;
    LPWSTR text;
    LPWSTR partOfSpeech;
    LPWSTR gender;
    LPWSTR transcription;
};

struct Record {
    DWORD tag;
    WORD language;
    std::u16string text;
    bool operator==(const Record&) const = default;
};

const char* const kPair = "pos\tN\n"
                          "1\tBaum\t\tдерево|N\n"
                          "1\tHaus\t\tдом|N\n"
                          "1\tTisch\t\tстол|N\n"
                          "2\tдерево\t\tBaum|N\n"
                          "2\tдом\t\tHaus|N\n"
                          "2\tстол\t\tTisch|N\n";

// A German-Russian engine, the exchange library in the shared folder for the program
// and a second copy of it, loaded under another name, that reads what the program wrote.
class RelatedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qx-related-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        appDir = pattern;
        ::setenv("QX_APP_FOLDER", appDir.c_str(), 1);
        std::ofstream(appDir + "/product.ini") << "key=A-B-DERU-X-3.05";
        settings.Load();
        settings.LoadHistory();
        WriteEngineSet(dir, "GerRus", kPair, 7, 25);
        ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "GerRus"), 7, 25), 1);
        ASSERT_EQ(engine.SelectSource(0), 1); // the merged list, as the main dialog selects it
    }

    void TearDown() override
    {
        if (reader != nullptr)
            FreeLibrary(reader);
        engine.Close();
        ::unsetenv("QX_APP_FOLDER");
        std::error_code ec;
        std::filesystem::remove_all(appDir, ec);
    }

    void InstallLibrary()
    {
        std::filesystem::create_directories(dir.Linux("Program Files/Talvarenix shared"));
        std::filesystem::copy_file(std::string(QX_APP_DIR) + "/relsw_8.so",
                                   dir.Linux("Program Files/Talvarenix shared/relsw_8.so"));
        std::filesystem::copy_file(std::string(QX_APP_DIR) + "/relsw_8.so", appDir + "/relsw_reader.so");
        related.Load();
        ASSERT_NE(related.GetModule(), nullptr);
        ASSERT_EQ(related.InitRelated(u"Talvarenix test", u"QXTEST", 4096), 0u);
    }

    // Ends the program's exchange and reads every word record of the block.
    std::vector<Record> ReadBack()
    {
        reader = LoadLibraryW(u"relsw_reader.dll");
        EXPECT_NE(reader, nullptr);
        auto open = reinterpret_cast<RelatedSoftware::OpenRelatedProc>(GetProcAddressA(reader, "OpenRelated"));
        auto get = reinterpret_cast<RelatedSoftware::GetWordInRelatedProc>(GetProcAddressA(reader, "GetWordInRelated"));
        auto release = reinterpret_cast<RelatedSoftware::FreeWordBufferProc>(GetProcAddressA(reader, "FreeWordBuffer"));
        auto end = reinterpret_cast<RelatedSoftware::EndRelatedProc>(GetProcAddressA(reader, "EndRelated"));
        std::vector<Record> records;
        EXPECT_EQ(open(u"QXTEST"), 0u);
        for (;;) {
            WordRecordView view{};
            DWORD tag = 0;
            if (get(reinterpret_cast<RelatedWord*>(&view), &tag) != 0)
                break;
            records.push_back({tag, view.language, view.text != nullptr ? view.text : u""});
            release(reinterpret_cast<RelatedWord*>(&view));
        }
        end();
        related.EndRelated();
        return records;
    }

    TempDir dir;
    std::string appDir;
    CAppSettings settings;
    CDictEngine engine;
    RelatedSoftware related;
    HMODULE reader = nullptr;
};

TEST_F(RelatedTest, WithoutTheLibraryTheTableStaysEmpty)
{
    related.Load();
    EXPECT_EQ(related.GetModule(), nullptr);
    EXPECT_EQ(related.InitRelated, nullptr);
    EXPECT_EQ(related.AddWordInRelated, nullptr);
    EXPECT_EQ(related.SendWordToRelatedSoftware, nullptr);
    AddWordPairToRelated(u"Haus", &engine, &related, 7, 25); // nothing to call, nothing happens
}

TEST_F(RelatedTest, EveryExportIsBoundByName)
{
    InstallLibrary();
    for (void* proc : {(void*)related.InitRelated, (void*)related.OpenRelated, (void*)related.AddDataToRelated,
                       (void*)related.GetDataFromRelated, (void*)related.EndRelated, (void*)related.AddWordInRelated,
                       (void*)related.GetWordInRelated, (void*)related.FreeWordBuffer, (void*)related.FFlushRelated,
                       (void*)related.SetEndOfRelated, (void*)related.GetDataInMem,
                       (void*)related.GetRelatedSoftwarePath, (void*)related.SendWordToRelatedSoftware})
        EXPECT_NE(proc, nullptr);
    related.EndRelated();
}

TEST_F(RelatedTest, DirectionTwoSendsTheRussianWordFirst)
{
    InstallLibrary();
    engine.SwapDirection();
    ASSERT_FALSE(engine.IsDirection1());
    AddWordPairToRelated(u"дом", &engine, &related, 7, 25);
    const std::vector<Record> expected = {{2, 25, u"дом"}, {1, 7, u"Haus"}};
    EXPECT_EQ(ReadBack(), expected);
}

TEST_F(RelatedTest, AWordListGivesAlternatingWordsAndTranslations)
{
    InstallLibrary();
    AddWordListToRelated({u"Haus", u"Baum", u"Tischler"}, &engine, &related, 7, 25);
    const std::vector<Record> expected = {{1, 7, u"Haus"},     {2, 25, u"дом"}, {1, 7, u"Baum"},
                                          {2, 25, u"дерево"}, {1, 7, u"Tischler"}, {2, 25, u"стол"}};
    EXPECT_EQ(ReadBack(), expected);
}

TEST_F(RelatedTest, HistoryWordsOldestFirstFilteredByTheirBeginning)
{
    InstallLibrary();
    settings.AddHistoryPair(u"Tisch", u"стол");
    settings.AddHistoryPair(u"Baum", u"дерево");
    settings.AddHistoryPair(u"Haus", u"дом");
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u"");
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u"ba");
    const std::vector<Record> expected = {{1, 7, u"Tisch"}, {2, 25, u"стол"}, {1, 7, u"Baum"}, {2, 25, u"дерево"},
                                          {1, 7, u"Haus"},  {2, 25, u"дом"},  {1, 7, u"Baum"}, {2, 25, u"дерево"}};
    EXPECT_EQ(ReadBack(), expected);
}

TEST_F(RelatedTest, RightToLeftSourceWordsAreComparedMirroredExceptHebrew)
{
    InstallLibrary();
    settings.AddHistoryPair(u"Haus(", u"дом");
    settings.rtl[0] = 1;
    settings.lang[0].id = 1; // Arabic: compared as ")suah"
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u")su");
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u"hau");
    settings.lang[0].id = 13; // Hebrew: compared as it stands
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u")su");
    AddHistoryToRelated(&settings, &engine, &related, 7, 25, u"hau");
    std::vector<Record> records = ReadBack();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, u"Haus("); // the word itself goes out, not the mirrored copy
    EXPECT_EQ(records[2].text, u"Haus(");
}

} // namespace
