// The font step in a device's "\Windows\": moves, links and the files added.

#include "installhook/dict/FontStep.h"

#include "platform/kernel/Files.h"
#include "platform/registry/Registry.h"
#include "platform/tests/kernel/DeviceRootFixture.h"

#include <filesystem>

namespace {

class FontStepTest : public DeviceRootFixture {
protected:
    void PutFont(const std::string& name) { MakeLinuxFile("Windows/" + name, FontBytes()); }
    static std::string FontBytes()
    {
        FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
        std::string bytes;
        if (f == nullptr)
            return bytes;
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Linux("Windows/" + name)); }
    static std::u16string Link(const WCHAR* face)
    {
        WCHAR text[260] = {};
        DWORD bytes = sizeof(text) - sizeof(WCHAR);
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\FontLink\\SystemLink", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return u"<no key>";
        DWORD type = 0;
        const LONG r = RegQueryValueExW(key, face, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
        RegCloseKey(key);
        return r == ERROR_SUCCESS ? std::u16string(text) : u"<none>";
    }
    static DWORD LinkMethods()
    {
        HKEY key = nullptr;
        DWORD value = 0, bytes = sizeof(value), type = 0;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\GDI", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        RegQueryValueExW(key, u"FontLinkMethods", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes);
        RegCloseKey(key);
        return value;
    }
};

TEST_F(FontStepTest, APackedFontBecomesItsTargetWhenTheNameIsFree)
{
    PutFont("sildunir.tt_");
    InstallFonts(ParseFontList(u"sildunir.tt_=sildunir.ttf"));
    EXPECT_FALSE(Exists("sildunir.tt_"));
    EXPECT_TRUE(Exists("sildunir.ttf"));
    EXPECT_EQ(Link(u"SILDoulosUnicodeIPA"), u"<no key>");
}

TEST_F(FontStepTest, AnExistingTargetOfTheShippedNamesStaysAndNothingIsLinked)
{
    PutFont("sildunir.tt_");
    MakeLinuxFile("Windows/sildunir.ttf", "the font that was there");
    InstallFonts(ParseFontList(u"sildunir.tt_=sildunir.ttf"));
    // The fallback is the target's own name, so the second move fails too.
    EXPECT_TRUE(Exists("sildunir.tt_"));
    EXPECT_EQ(std::filesystem::file_size(Linux("Windows/sildunir.ttf")), 23u);
    EXPECT_EQ(Link(u"SILDoulosUnicodeIPA"), u"<no key>");
    EXPECT_EQ(LinkMethods(), 0u);
}

TEST_F(FontStepTest, AKnownFaceWhoseNameIsTakenIsLinkedToTheFallbackFile)
{
    PutFont("arialuni.tt_");
    MakeLinuxFile("Windows/arial.ttf", "the font that was there");
    InstallFonts(ParseFontList(u"arialuni.tt_=arial.ttf"));
    EXPECT_TRUE(Exists("arialuni.ttf"));
    EXPECT_FALSE(Exists("arialuni.tt_"));
    EXPECT_EQ(Link(u"Arial"), u"\\Windows\\arialuni.ttf,Arial");
    EXPECT_EQ(LinkMethods(), 3u);
}

TEST_F(FontStepTest, AnUnknownFaceIsMovedButNeverLinked)
{
    PutFont("dejavu.tt_");
    MakeLinuxFile("Windows/dejavu.ttf", "taken");
    InstallFonts(ParseFontList(u"dejavu.tt_=dejavu.ttf;extra.tt_=extra.ttf"));
    EXPECT_EQ(Link(u"DejaVu"), u"<no key>");
    PutFont("other.tt_");
    MakeLinuxFile("Windows/mine.ttf", "taken");
    InstallFonts(ParseFontList(u"other.tt_=mine.ttf"));
    EXPECT_TRUE(Exists("other.ttf"));
    EXPECT_EQ(LinkMethods(), 0u);
}

} // namespace
