#include "AppCoreFixture.h"

#include "appcore/settings/RegistryValues.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/WideString.h"

#include <cstdio>

#include <vector>

namespace {

using SettingsTest = AppCoreFixture;

// Runs a program with this process's environment and returns what it printed.
std::string RunAndRead(const std::string& program, int* exitCode)
{
    std::string output;
    FILE* pipe = ::popen(program.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char chunk[256];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, got);
    *exitCode = ::pclose(pipe);
    return output;
}

// The value names of the key in the order they were first written.
std::vector<std::string> ValueNamesInOrder(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        WCHAR name[256] = {};
        DWORD length = 256;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(Utf16ToUtf8(name));
    }
    return names;
}

DWORD StoredDword(HKEY key, const char16_t* name)
{
    DWORD value = 0xDEAD;
    EXPECT_TRUE(ReadDwordValue(key, name, 0, 0xFFFFFFFFu, &value)) << Utf16ToUtf8(name);
    return value;
}

TEST_F(SettingsTest, NewKeyGetsTheNewKeyDefaultsInOrderWithoutDirectionOrDictionaryName)
{
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.registryKey, u"Software\\Talvarenix\\QXDERU");
    HKEY key = OpenPairKey();
    const std::vector<std::string> expected = {
        "progress_pos", "tab1_radio", "tab1_radio2", "tab1_radio3", "tab1_check_0", "tab1_check_1", "tab1_check_2",
        "tab1_check_3", "tab1_check_4", "tab1_check_5", "tab1_lang", "tab3_combo_0", "tab3_combo_1", "tab3_combo_2",
        "tab4_check_0", "tab4_check_1", "tab4_check_2", "EditFontName", "EditFontSize", "EditFontCType",
        "ListFontName", "ListFontSize", "ListFontCType", "TranslationFontName", "TranslationFontSize",
        "TranslationFontCType", "TranscriptionFontName", "TranscriptionFontSize", "TranscriptionFontCType"};
    EXPECT_EQ(ValueNamesInOrder(key), expected);
    EXPECT_EQ(StoredDword(key, u"tab1_check_4"), 1u); // 1 in a new key
    EXPECT_EQ(StoredDword(key, u"tab1_lang"), 1u);    // side 1 German
    EXPECT_EQ(StoredDword(key, u"progress_pos"), 136u);
    std::u16string face;
    EXPECT_TRUE(ReadTextValue(key, u"TranscriptionFontName", &face));
    EXPECT_EQ(face, u"SILDoulosUnicodeIPA");
    RegCloseKey(key);

    // The next load finds "direct_save" missing and takes 1; the first save writes it.
    CAppSettings again;
    again.Load();
    EXPECT_EQ(again.direct_save, TRUE);
    EXPECT_EQ(again.tab1_check_4, 1u);
    again.direct_save = FALSE;
    again.Save();
    key = OpenPairKey();
    std::vector<std::string> names = ValueNamesInOrder(key);
    EXPECT_EQ(names.size(), expected.size() + 2);
    EXPECT_EQ(names[names.size() - 2], "direct_save");
    EXPECT_EQ(names.back(), "DefaultDictName");
    RegCloseKey(key);
}

TEST_F(SettingsTest, ExistingKeyWithoutAValueUsesTheMissingColumn)
{
    HKEY key = OpenPairKey();
    WriteDwordValue(key, u"tab1_radio", 1);
    RegCloseKey(key);
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.tab1_radio, 1u);
    EXPECT_EQ(settings.tab1_check_4, 0u); // 0 when missing from an existing key
    EXPECT_EQ(settings.tab1_lang, 0u);
    EXPECT_EQ(settings.tab1_radio3, 1u);
    EXPECT_EQ(settings.fontFace[1], u"Arial");
    EXPECT_EQ(settings.fontSize[3], 14u);
}

TEST_F(SettingsTest, InterfaceLanguageOfANewKeyFollowsSideOne)
{
    const struct {
        const char* product;
        const char16_t* key;
        DWORD lang;
    } cases[] = {
        {"A-B-RUDE-X-1234", u"Software\\Talvarenix\\QXRUDE", 2},
        {"A-B-KOEN-X-1234", u"Software\\Talvarenix\\QXKOEN", 0},
        {"A-B-FREN-X-1234", u"Software\\Talvarenix\\QXFREN", 3},
        {"A-B-TRDE-X-1234", u"Software\\Talvarenix\\QXTRDE", 9},
    };
    for (const auto& c : cases) {
        WriteProductFile(c.product);
        CAppSettings settings;
        settings.Load();
        EXPECT_EQ(settings.registryKey, c.key);
        EXPECT_EQ(settings.tab1_lang, c.lang) << c.product;
    }
}

TEST_F(SettingsTest, ScreenDecidesScaleSquareFlagAndDivider)
{
    const struct {
        int width, height;
        DWORD scale;
        BOOL square;
        DWORD divider;
        LONG fontHeight;
    } cases[] = {{480, 640, 2, FALSE, 272, 28}, {320, 320, 1, TRUE, 130, 14}, {240, 320, 1, FALSE, 136, 14}};
    for (const auto& c : cases) {
        SetScreen(c.width, c.height);
        HKEY key = OpenPairKey();
        RegCloseKey(key);
        RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU");
        CAppSettings settings;
        settings.Load();
        EXPECT_EQ(settings.scale, c.scale) << c.width;
        EXPECT_EQ(settings.square320, c.square) << c.width;
        EXPECT_EQ(settings.progress_pos, c.divider) << c.width;
        LOGFONTW font{};
        ASSERT_EQ(GetObjectW(settings.inputFont, sizeof font, &font), static_cast<int>(sizeof font));
        EXPECT_EQ(font.lfHeight, c.fontHeight);
        ASSERT_EQ(GetObjectW(settings.listSmallFont, sizeof font, &font), static_cast<int>(sizeof font));
        EXPECT_EQ(font.lfHeight, c.fontHeight - 2);
    }
}

TEST_F(SettingsTest, EveryOptionRoundTripsThroughTheRegistryAndASecondProcess)
{
    {
        CAppSettings settings;
        settings.Load();
        settings.direct_save = FALSE;
        settings.progress_pos = 150;
        settings.tab1_radio = 1;
        settings.tab1_radio2 = 1;
        settings.tab1_radio3 = 0;
        settings.tab1_check_0 = 0;
        settings.tab1_check_3 = 1;
        settings.tab1_check_5 = 0;
        settings.tab1_lang = 5;
        settings.tab3_combo_0 = 2;
        settings.tab3_combo_2 = 77;
        settings.tab4_check_1 = 0;
        settings.SetFontName(1, u"DejaVu Serif");
        settings.SetFontSize(2, 18);
        settings.SetFontClearType(3, TRUE);
        settings.DefaultDictName = u"Мой словарь";
        settings.Save();
    }
    CAppSettings reread;
    reread.Load();
    EXPECT_EQ(reread.direct_save, FALSE);
    EXPECT_EQ(reread.progress_pos, 150u);
    EXPECT_EQ(reread.tab1_radio, 1u);
    EXPECT_EQ(reread.tab1_radio2, 1u);
    EXPECT_EQ(reread.tab1_radio3, 0u);
    EXPECT_EQ(reread.tab1_check_0, 0u);
    EXPECT_EQ(reread.tab1_check_3, 1u);
    EXPECT_EQ(reread.tab1_check_5, 0u);
    EXPECT_EQ(reread.tab1_lang, 5u);
    EXPECT_EQ(reread.tab3_combo_0, 2u);
    EXPECT_EQ(reread.tab3_combo_2, 77u);
    EXPECT_EQ(reread.tab4_check_1, 0u);
    EXPECT_EQ(reread.GetFontName(1), u"DejaVu Serif");
    EXPECT_EQ(reread.GetFontSize(2), 18u);
    EXPECT_EQ(reread.GetFontClearType(3), TRUE);
    EXPECT_EQ(reread.GetDefaultDictName(), u"Мой словарь");

    // Another process of the device reads the same values from the registry database.
    int exitCode = -1;
    std::string output = RunAndRead(std::string(QX_TEST_DIR) + "/appcore_settings_reader", &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(output, "direct_save=0 progress_pos=150 tab1_lang=5 tab3_combo_0=2 font1=DejaVu Serif "
                             "size2=18 ctype3=1 dict=Мой словарь\n");
}

TEST_F(SettingsTest, WrongTypesAndOutOfRangeValuesReadAsDefaultsAndAreRewritten)
{
    {
        CAppSettings settings;
        settings.Load();
    }
    HKEY key = OpenPairKey();
    WriteTextValue(key, u"tab1_radio3", u"0");        // text where a number belongs
    WriteDwordValue(key, u"tab1_lang", 42);           // no such interface language
    WriteDwordValue(key, u"tab3_combo_0", 3);         // no such colour scheme
    WriteDwordValue(key, u"direct_save", 7);
    WriteDwordValue(key, u"progress_pos", 5000);      // below the screen
    WriteDwordValue(key, u"ListFontName", 5);         // a number where a face belongs
    WriteTextValue(key, u"EditFontName", u"A face name far longer than any font's face can be");
    WriteDwordValue(key, u"EditFontSize", 0);
    WriteDwordValue(key, u"ListFontCType", 2);
    const BYTE shortBytes[2] = {1, 0};
    RegSetValueExW(key, u"tab1_check_0", 0, REG_DWORD, shortBytes, 2);
    RegCloseKey(key);

    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.tab1_radio3, 1u);
    EXPECT_EQ(settings.tab1_lang, 0u);
    EXPECT_EQ(settings.tab3_combo_0, 0u);
    EXPECT_EQ(settings.direct_save, TRUE);
    EXPECT_EQ(settings.progress_pos, 136u);
    EXPECT_EQ(settings.fontFace[1], u"Arial");
    EXPECT_EQ(settings.fontFace[0], u"Arial");
    EXPECT_EQ(settings.fontSize[0], 14u);
    EXPECT_EQ(settings.fontClearType[1], FALSE);
    EXPECT_EQ(settings.tab1_check_0, 1u);
    EXPECT_STREQ(settings.CheckInvariants(), "");

    settings.Save();
    key = OpenPairKey();
    EXPECT_EQ(StoredDword(key, u"tab1_radio3"), 1u);
    EXPECT_EQ(StoredDword(key, u"tab1_lang"), 0u);
    EXPECT_EQ(StoredDword(key, u"direct_save"), 1u);
    EXPECT_EQ(StoredDword(key, u"tab1_check_0"), 1u);
    std::u16string face;
    EXPECT_TRUE(ReadTextValue(key, u"ListFontName", &face));
    EXPECT_EQ(face, u"Arial");
    RegCloseKey(key);
}

TEST_F(SettingsTest, LanguageIdsBySide)
{
    CAppSettings settings;
    settings.Load();
    EXPECT_EQ(settings.GetLanguageId(1), 7u);
    EXPECT_EQ(settings.GetLanguageId(0), 25u);
}

} // namespace
