#include "AppCoreFixture.h"

namespace {

using ProductConfigTest = AppCoreFixture;

TEST_F(ProductConfigTest, ProductFilesDecodeIntoThePair)
{
    const struct {
        std::string file;
        const char16_t* code;
        LanguageId side1, side2;
        const char16_t* code3b;
        BYTE rtl0, rtl1, eastAsian;
        const char16_t* prefix;
    } cases[] = {
        {"key=A-B-DERU-X-3.05\r\n", u"A-B-DERU-X-4105", 7, 25, u"RUS", 0, 0, 0, u"GERRUS"},
        {"key=A-B-DERU-X-3.05", u"A-B-DERU-X-4105", 7, 25, u"RUS", 0, 0, 0, u"GERRUS"},
        {"key=A-B-DERU-X-3.0512345", u"A-B-DERU-X-4105", 7, 25, u"RUS", 0, 0, 0, u"GERRUS"},
        {"A-B-ENHE-X-1234", u"A-B-ENHE-X-4134", 9, 13, u"HEB", 0, 1, 0, u"ENGHEB"},
        {"A-B-ENJAKN-X-1234", u"A-B-ENJAKN-X-4134", 9, 250, u"JPN(KANA)", 0, 0, 0, u"ENGJPNKana"},
        {"A-B-ENJAKJKN-X-1234", u"A-B-ENJAKJKN-X-4134", 9, 237, u"JPN(KANJI-KANA)", 0, 0, 1, u"ENGJPNKanji-Kana"},
        {"A-B-ENZHSM-X-1234", u"A-B-ENZHSM-X-4134", 9, 240, u"CHI(SIMP)", 0, 0, 1, u"ENGCHISimp"},
    };
    for (const auto& c : cases) {
        WriteProductFile(c.file);
        CAppSettings settings;
        settings.Load();
        EXPECT_EQ(settings.GetProductCode(), c.code) << c.file;
        EXPECT_EQ(settings.GetLanguageId(1), c.side1) << c.file;
        EXPECT_EQ(settings.GetLanguageId(0), c.side2) << c.file;
        EXPECT_EQ(settings.GetLanguageCode3(0), c.code3b) << c.file;
        EXPECT_EQ(settings.rtl[0], c.rtl0) << c.file;
        EXPECT_EQ(settings.rtl[1], c.rtl1) << c.file;
        EXPECT_EQ(settings.eastAsian, c.eastAsian) << c.file;
        EXPECT_EQ(settings.GetDataFilePrefix(), c.prefix) << c.file;
        EXPECT_TRUE(settings.GetProductFileProblem().empty()) << c.file;
    }
}

TEST_F(ProductConfigTest, NamesDerivedFromThePair)
{
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.GetLanguageCode(1), u"DE");
    EXPECT_EQ(settings.GetLanguageCode(0), u"RU");
    EXPECT_EQ(settings.GetPairCode(), u"DERU");
    EXPECT_EQ(settings.GetCaption(), u"Talvarenix GER->RUS");
    settings.direct_save = FALSE;
    EXPECT_EQ(settings.GetCaption(), u"Talvarenix RUS->GER");
    EXPECT_EQ(settings.GetDirectionCaption(TRUE), u"Talvarenix GER->RUS");
    EXPECT_EQ(CAppSettings::GetAppDirectory(), u"\\Program Files\\Talvarenix Dictionary\\");
    EXPECT_EQ(CAppSettings::GetProductTitle(), u"Talvarenix Talking Dictionary 2008");
}

TEST_F(ProductConfigTest, OnlyTheFirst64BytesAreRead)
{
    WriteProductFile("k=A-B-DERU-X-1234" + std::string(60, ' ') + "-ZZZZ");
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.GetLanguageId(1), 7u);
    EXPECT_EQ(settings.GetProductCode().find(u"ZZ"), std::u16string::npos);
}

TEST_F(ProductConfigTest, MissingEmptyOrGarbledFilesLeaveAnEmptyPairAndSaySo)
{
    const struct {
        bool write;
        std::string bytes;
        const char16_t* problem;
    } cases[] = {
        {false, "", u"cannot be opened"},
        {true, "", u"is empty"},
        {true, "no dashes at all", u"names no language pair"},
        {true, std::string("\0\0\0\0", 4), u"is empty"},
        {true, "A-B-QQZZ-X-1234", u"names no language pair"},
        {true, "\xff\xfe-\x80-\x81\x82-", u"names no language pair"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(appDir_ + "/product.ini");
        if (c.write)
            WriteProductFile(c.bytes);
        CAppSettings settings;
        settings.Load();
        EXPECT_EQ(settings.GetLanguageId(1), 0u);
        EXPECT_EQ(settings.GetLanguageId(0), 0u);
        const std::u16string& problem = settings.GetProductFileProblem();
        EXPECT_NE(problem.find(u"product.ini"), std::u16string::npos);
        EXPECT_NE(problem.find(c.problem), std::u16string::npos) << c.bytes;
    }
    // The key then ends in the empty codes.
    WriteProductFile("A-B-QQZZ-X-1234");
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.registryKey, u"Software\\Talvarenix\\QXQQZZ");
    EXPECT_EQ(settings.lang[0].code3, u"");
}

} // namespace
