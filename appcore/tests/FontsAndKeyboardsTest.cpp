#include "AppCoreFixture.h"

#include "appcore/fonts/LanguageNames.h"
#include "appcore/fonts/PairFonts.h"
#include "appcore/settings/RegistryValues.h"
#include "platform/gdi/FontDiagnostics.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

namespace {

using FontsTest = AppCoreFixture;

LOGFONTW Describe(HFONT font)
{
    LOGFONTW out{};
    EXPECT_EQ(GetObjectW(font, sizeof out, &out), static_cast<int>(sizeof out));
    return out;
}

TEST_F(FontsTest, TwelveFontsFromTheFourSettings)
{
    CAppSettings settings;
    settings.Load();
    settings.SetFontName(0, u"DejaVu Serif");
    settings.SetFontSize(0, 10);
    settings.SetFontClearType(1, TRUE);
    settings.CreateFonts();
    const struct {
        HFONT font;
        const char16_t* face;
        LONG height, weight;
        BYTE italic, underline, quality;
    } cases[] = {
        {settings.inputFont, u"DejaVu Serif", 10, 400, 0, 0, DEFAULT_QUALITY},
        {settings.inputItalicFont, u"DejaVu Serif", 10, 400, 1, 0, DEFAULT_QUALITY},
        {settings.inputBoldFont, u"DejaVu Serif", 10, 700, 0, 0, DEFAULT_QUALITY},
        {settings.inputUnderlineFont, u"DejaVu Serif", 10, 600, 0, 1, DEFAULT_QUALITY},
        {settings.inputSmallFont, u"DejaVu Serif", 8, 400, 0, 0, DEFAULT_QUALITY},
        {settings.listFont, u"Arial", 14, 400, 0, 0, CLEARTYPE_QUALITY},
        {settings.listItalicFont, u"Arial", 14, 400, 1, 0, CLEARTYPE_QUALITY},
        {settings.listBoldFont, u"Arial", 14, 700, 0, 0, CLEARTYPE_QUALITY},
        {settings.listUnderlineFont, u"Arial", 14, 600, 0, 1, CLEARTYPE_QUALITY},
        {settings.listSmallFont, u"Arial", 12, 400, 0, 0, CLEARTYPE_QUALITY},
        {settings.transcriptionFont1, u"SILDoulosUnicodeIPA", 14, 400, 0, 0, DEFAULT_QUALITY},
        {settings.transcriptionFont2, u"SILDoulosUnicodeIPA", 14, 400, 0, 0, DEFAULT_QUALITY},
    };
    for (const auto& c : cases) {
        LOGFONTW font = Describe(c.font);
        EXPECT_EQ(std::u16string(font.lfFaceName), c.face);
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(font.lfQuality, c.quality);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    }
    EXPECT_EQ(settings.GetFontSize(4), 0u);
    settings.SetFontName(7, u"x");
    EXPECT_EQ(settings.GetFontName(7), u"");
}

TEST_F(FontsTest, RomajiSidesTakeTheInputFaceForTheirLists)
{
    WriteProductFile("A-B-ENJARM-X-1234"); // Japanese Romaji, 248
    CAppSettings settings;
    settings.Load();
    ASSERT_EQ(settings.GetLanguageId(0), 248u);
    settings.SetFontName(0, u"DejaVu Serif");
    settings.SetFontSize(0, 11);
    settings.SetFontClearType(1, TRUE);
    settings.CreateFonts();
    LOGFONTW list = Describe(settings.listFont);
    EXPECT_EQ(std::u16string(list.lfFaceName), u"DejaVu Serif");
    EXPECT_EQ(list.lfHeight, 11);
    EXPECT_EQ(list.lfQuality, CLEARTYPE_QUALITY);
    LOGFONTW transcription = Describe(settings.transcriptionFont2);
    EXPECT_EQ(std::u16string(transcription.lfFaceName), u"Arial");
    EXPECT_EQ(transcription.lfQuality, CLEARTYPE_QUALITY);
}

TEST_F(FontsTest, TranscriptionFaceDrawsIpaLettersNearlyAsHighAsItsCell)
{
    CAppSettings settings;
    settings.Load();
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, settings.transcriptionFont1);
    EXPECT_EQ(GetFontFamilyForCharacter(dc, 0x0283), "DejaVu Serif"); // ʃ
    // The size is a cell height: a face with tall lines would leave its letters tiny.
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_GE(4 * (tm.tmHeight - tm.tmInternalLeading), 3 * tm.tmHeight);
    DeleteDC(dc);
}

TEST_F(FontsTest, PairFontPaths)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Morvel\\Talvarenix Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    WriteTextValue(key, u"ChineseFontInstDir", u"\\Fonts");
    WriteTextValue(key, u"JapaneseFontInstDir", u"\\Fonts\\");
    WriteTextValue(key, u"KoreanFontInstDir", u"");
    RegCloseKey(key);
    EXPECT_EQ(PairFontPath(240), u"\\Fonts\\msming.ttf");
    EXPECT_EQ(PairFontPath(250), u"\\Fonts\\msgothic.ttf");
    EXPECT_EQ(PairFontPath(18), u"gulim.ttf");
    EXPECT_EQ(PairFontPath(238), u"");
    EXPECT_EQ(PairFontPath(25), u"");
    EXPECT_EQ(PairFontPath(30), u""); // no Thai font on the device
    MakeLinuxFile("Windows/msss.ttf");
    EXPECT_EQ(PairFontPath(30), u"\\Windows\\msss.ttf");
}

int gFontChanges = 0;

LRESULT CountFontChanges(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FONTCHANGE)
        ++gFontChanges;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(FontsTest, AThaiPairAddsTheDevicesThaiFontAndTellsEveryWindow)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountFontChanges;
    wc.lpszClassName = u"AppCoreFontWatcher";
    RegisterClassW(&wc);
    HWND watcher = CreateWindowExW(0, u"AppCoreFontWatcher", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
    ASSERT_NE(watcher, nullptr);
    WriteProductFile("A-B-ENTH-X-1234");
    CAppSettings settings;
    settings.Load();
    ASSERT_EQ(settings.GetLanguageId(0), 30u);
    gFontChanges = 0;
    InstallPairFonts(settings); // no Thai font on the device: nothing happens
    EXPECT_EQ(gFontChanges, 0);

    std::filesystem::create_directories(Linux("Windows"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Linux("Windows/msss.ttf"));
    InstallPairFonts(settings);
    EXPECT_EQ(gFontChanges, 1);
    DestroyWindow(watcher);
}

TEST(Keyboards, ClassIdentifiersByLanguageCode)
{
    CAppSettings settings;
    const GUID russian = {0xBC46E12B, 0x4C67, 0x4FF2, {0x87, 0x5B, 0xF0, 0x5D, 0x30, 0x1C, 0xEA, 0xD6}};
    const GUID german = {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}};
    const GUID untouched = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const char16_t* code : {u"ru", u"RU", u"Ru"}) {
        GUID out = untouched;
        EXPECT_EQ(settings.GetKeyboardClsid(&out, code), &out);
        EXPECT_TRUE(out == russian);
    }
    GUID out = untouched;
    settings.GetKeyboardClsid(&out, u"de");
    EXPECT_TRUE(out == german);
    for (const char16_t* code : {u"EN", u"JARM", u"", u"FR"}) {
        out = untouched;
        EXPECT_EQ(settings.GetKeyboardClsid(&out, code), &out);
        EXPECT_TRUE(out == untouched);
    }
}

class ConfiguredKeyboards : public AppCoreFixture {};

TEST_F(ConfiguredKeyboards, SharedKeyboardsComeFromConfiguration)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Talvarenix\\Keyboards", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    WriteTextValue(key, u"CS", u"{00000001-0002-0003-0405-060708090A0B}");
    WriteTextValue(key, u"JA", u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    WriteTextValue(key, u"BS", u"not an identifier");
    RegCloseKey(key);
    CAppSettings settings;
    const GUID czech = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const char16_t* code : {u"CS", u"CZ"}) {
        GUID out{};
        settings.GetKeyboardClsid(&out, code);
        EXPECT_TRUE(out == czech);
    }
    GUID ja{}, jakn{};
    settings.GetKeyboardClsid(&ja, u"JA");
    settings.GetKeyboardClsid(&jakn, u"JAKN");
    EXPECT_EQ(ja.Data1, 0xAAAAAAAAu);
    EXPECT_TRUE(ja == jakn);
    GUID hr{};
    settings.GetKeyboardClsid(&hr, u"HR");
    EXPECT_EQ(hr.Data1, 0u);
}

} // namespace
