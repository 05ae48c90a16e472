// The hooks' readers of their own lists and of the package's files: GUID texts, the font
// list, the registry list with its bounds, config.ini and the shortcut scan.

#include "installhook/dict/FontStep.h"
#include "installhook/dict/PackageConfig.h"
#include "installhook/dict/RegistryList.h"
#include "installhook/kbd/GuidText.h"
#include "installhook/kbd/StaleShortcuts.h"

#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

namespace {

TEST(GuidTextTest, AcceptsExactlyTheBracedFormInEitherCase)
{
    struct Case {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FF}", true},
        {u"{95585ee3-f5b1-4BA5-9bdb-1781c63276ff}", true},
        {u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FF}{42429667-AE04-11D0-A4F8-00AA00A749B9}", true},
        {u"95585EE3-F5B1-4ba5-9BDB-1781C63276FF}x", false},   // no opening brace
        {u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FF)", false},   // wrong closing
        {u"{95585EE3 F5B1-4ba5-9BDB-1781C63276FF}", false},   // other separator
        {u"{5585EE3-0F5B1-4ba5-9BDB-1781C63276FF}", false},   // digits shifted between fields
        {u"{95585EE3-F5B1-4ba5-9BDB-1781C63276F}", false},    // 37 characters
        {u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FG}", false},   // not a digit
        {u"{+5585EE3-F5B1-4ba5-9BDB-1781C63276FF}", false},   // a sign the reading lets through
        {u"{ 5585EE3-F5B1-4ba5-9BDB-1781C63276FF}", false},   // a blank too
        {u"", false},
    };
    for (const Case& c : cases) {
        GUID guid{};
        EXPECT_EQ(ParseGuidText(c.text, guid), c.valid) << Utf16ToUtf8(c.text);
    }
    GUID guid{};
    ASSERT_TRUE(ParseGuidText(u"{95585EE3-F5B1-4ba5-9BDB-1781C63276FF}", guid));
    const GUID german = {0x95585EE3, 0xF5B1, 0x4BA5, {0x9B, 0xDB, 0x17, 0x81, 0xC6, 0x32, 0x76, 0xFF}};
    EXPECT_TRUE(guid == german);
}

TEST(FontListTest, EntriesNamesAndFallbacks)
{
    const auto fonts = ParseFontList(u"sildunir.tt_=sildunir.ttf;arial.tt_=arial.ttf;noequals;=x.ttf;"
                                     u"..=a.ttf;a\\b.tt_=b.ttf;plain=plain.ttf;");
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].packedName, u"sildunir.tt_");
    EXPECT_EQ(fonts[0].fileName, u"sildunir.ttf");
    EXPECT_EQ(fonts[1].fileName, u"arial.ttf");
    EXPECT_EQ(fonts[2].packedName, u"plain");
    EXPECT_EQ(FallbackFontName(u"sildunir.tt_"), u"sildunir.ttf");
    EXPECT_EQ(FallbackFontName(u"a.b.tt_"), u"a.b.ttf");
    EXPECT_EQ(FallbackFontName(u"plain"), u"plain.ttf");
    EXPECT_EQ(KnownFontFace(u"SILDUNIR.TTF"), u"SILDoulosUnicodeIPA");
    EXPECT_EQ(KnownFontFace(u"tahomabd.ttf"), u"Tahoma Bold");
    EXPECT_EQ(KnownFontFace(u"dejavu.ttf"), u"");
}

TEST(RegistryListTest, FieldsSplitAtTheFirstThreeCommasWithinTheirBounds)
{
    const std::u16string longName(64, u'n');
    const std::u16string longType(16, u'0');
    const std::u16string longEntry = u"Software\\K,," + std::u16string(250, u'd');
    const std::u16string list = u"Software\\A,,0x00000000,%CE1%\\qx_2008.exe_1;"
                                u"Software\\B,Name,0,a,b,c;"
                                u"Software\\C,OnlyName;"
                                u"Software\\D;"
                                u"Software\\E," + longName + u",0,x;"
                                u"Software\\F,v," + longType + u",x;" + longEntry + u";"
                                u",v,0,x;Software\\\\G,v,0,x;\\Software\\H,v,0,x;;"
                                u"Software\\I,v,1,x";
    const auto entries = ParseRegistryList(list);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].key, u"Software\\A");
    EXPECT_EQ(entries[0].valueName, u"");
    EXPECT_TRUE(IsStringType(entries[0].type));
    EXPECT_EQ(entries[0].data, u"%CE1%\\qx_2008.exe_1");
    EXPECT_TRUE(entries[0].namesValue);
    EXPECT_EQ(entries[1].valueName, u"Name");
    EXPECT_EQ(entries[1].data, u"a,b,c");
    EXPECT_EQ(entries[2].valueName, u"OnlyName");
    EXPECT_FALSE(entries[2].namesValue);
    EXPECT_EQ(entries[3].key, u"Software\\D");
    EXPECT_FALSE(entries[3].namesValue);
    EXPECT_EQ(entries[4].type, u"1");
    EXPECT_FALSE(IsStringType(entries[4].type));
}

TEST(RegistryListTest, TheInstallFolderMark)
{
    struct Case {
        const char16_t* data;
        const char16_t* expanded;
    } cases[] = {
        {u"%CE1%\\qx_2008.exe_0", u"\\Program Files\\Talvarenix Dictionary\\qx_2008.exe_0"},
        {u"%ce1%x", u"\\Program Files\\Talvarenix Dictionaryx"},
        {u"%CE1%", u"%CE1%"},   // five characters: written unchanged
        {u"x%CE1%\\a", u"x%CE1%\\a"},
        {u"plain", u"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandInstallFolder(c.data, u"\\Program Files\\Talvarenix Dictionary"), c.expanded)
            << Utf16ToUtf8(c.data);
}

TEST(PackageConfigTest, TheProductNameAsAUserWouldExpectIt)
{
    const std::string overlong = "ProductName=" + std::string(600, 'x') + "\n";
    const std::string tooLongName = "ProductName=" + std::string(300, 'x') + "\n";
    struct Case {
        const char* name;
        std::string bytes;
        PackageConfigResult result;
        std::u16string productName;
    } cases[] = {
        {"plain", "ProductName=Talvarenix Dictionary 2008\n", PackageConfigResult::Read, u"Talvarenix Dictionary 2008"},
        {"CR LF and blanks", "[Setup]\r\nVersion=1\r\n ProductName = Talvarenix DE \r\n", PackageConfigResult::Read,
         u"Talvarenix DE"},
        {"no line feed at the end", "ProductName=Talvarenix", PackageConfigResult::Read, u"Talvarenix"},
        {"code page 1252", "ProductName=W\xF6rterbuch\n", PackageConfigResult::Read, u"W\u00F6rterbuch"},
        {"the last line holds", "ProductName=A\nProductName=B\n", PackageConfigResult::Read, u"B"},
        {"no key", "Version=1\nOther=2\n", PackageConfigResult::Read, u""},
        {"empty file", "", PackageConfigResult::Read, u""},
        {"overlong line skipped", overlong + "Version=1\n", PackageConfigResult::Read, u""},
        {"name beyond its buffer", tooLongName, PackageConfigResult::Damaged, u""},
        {"control characters", std::string("ProductName=Ta\x01lv\0x\n", 20), PackageConfigResult::Damaged, u""},
        {"binary junk", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), PackageConfigResult::Read, u""},
    };
    for (const Case& c : cases) {
        std::u16string name = u"stale";
        EXPECT_EQ(ParsePackageProductName(c.bytes, name), c.result) << c.name;
        EXPECT_EQ(name, c.productName) << c.name;
    }
}

TEST(StaleShortcutsTest, TheFolderAsEightBitTextAnywhereInTheFile)
{
    const std::u16string folder = u"\\Program Files\\Talvarenix Keyboard";
    EXPECT_TRUE(ShortcutNamesFolder("22#\"\\Program Files\\Talvarenix Keyboard\\kbd.exe\"", folder));
    EXPECT_TRUE(ShortcutNamesFolder("\\Program Files\\Talvarenix Keyboard", folder));
    EXPECT_FALSE(ShortcutNamesFolder("22#\"\\Program Files\\Talvarenix Keyboar", folder));
    EXPECT_FALSE(ShortcutNamesFolder("22#\"\\program files\\talvarenix keyboard\\kbd.exe\"", folder));
    EXPECT_FALSE(ShortcutNamesFolder("", folder));
    EXPECT_TRUE(ShortcutNamesFolder("x\\Programme\\W\xF6rter", u"\\Programme\\W\u00F6rter"));
}

} // namespace
