#include "platform/kernel/CodePage.h"

#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Decode(UINT cp, const std::string& bytes, DWORD flags = 0)
{
    WCHAR out[256];
    const int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out, 256);
    return std::u16string(out, n);
}

std::string Encode(UINT cp, const std::u16string& text, BOOL* usedDefault = nullptr, const char* def = nullptr)
{
    char out[512];
    const int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out, 512, def, usedDefault);
    return std::string(out, n);
}

struct RoundTrip {
    UINT codePage;
    std::u16string text;
    std::string bytes;
};

TEST(CodePageTest, ConvertsTheLanguagesCodePagesBothWays)
{
    const RoundTrip cases[] = {
        {1250, u"Příliš žluťoučký kůň", "P\xF8\xED\x6C\x69\x9A \x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD \x6B\xF9\xF2"},
        {1251, u"Съешь ёж", "\xD1\xFA\xE5\xF8\xFC \xB8\xE6"},
        {1252, u"Straße €", "Stra\xDF\x65 \x80"},
        {1253, u"Ωμέγα", "\xD9\xEC\xDD\xE3\xE1"},
        {1254, u"İğı", "\xDD\xF0\xFD"},
        {1255, u"שלום", "\xF9\xEC\xE5\xED"},
        {1256, u"سلام", "\xD3\xE1\xC7\xE3"},
        {1257, u"Ąžuolas", "\xC0\xFE\x75\x6F\x6C\x61\x73"},
        {1258, u"Đông", "\xD0\xF4ng"},
        {874, u"ภาษาไทย", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2"},
        {866, u"Привет", "\x8F\xE0\xA8\xA2\xA5\xE2"},
        {932, u"日本ｱ", "\x93\xFA\x96\x7B\xB1"},
        {936, u"中文€", "\xD6\xD0\xCE\xC4\x80"},
        {949, u"한국", "\xC7\xD1\xB1\xB9"},
        {950, u"中文", "\xA4\xA4\xA4\xE5"},
        {CP_UTF8, u"é€", "\xC3\xA9\xE2\x82\xAC"},
        {CP_ACP, u"Müller", "M\xFCller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(Decode(c.codePage, c.bytes), c.text);
        EXPECT_EQ(Encode(c.codePage, c.text), c.bytes);
    }
}

TEST(CodePageTest, EveryDecodableCharacterOfADoubleBytePageEncodesBack)
{
    for (UINT cp : {932u, 936u, 949u, 950u}) {
        SCOPED_TRACE(cp);
        int pairs = 0;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                WCHAR ch = 0;
                if (MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, pair, 2, &ch, 1) != 1)
                    continue;
                char back[4];
                const int n = WideCharToMultiByte(cp, 0, &ch, 1, back, 4, nullptr, nullptr);
                ASSERT_GE(n, 1);
                // The encoder may choose another pair for a character that has two.
                WCHAR again = 0;
                ASSERT_EQ(MultiByteToWideChar(cp, 0, back, n, &again, 1), 1);
                EXPECT_EQ(again, ch);
                ++pairs;
            }
        }
        EXPECT_GT(pairs, 7000);
    }
}

TEST(CodePageTest, UnmappableCharactersBecomeTheDefaultCharacter)
{
    BOOL used = FALSE;
    EXPECT_EQ(Encode(1251, u"aé日", &used), "a??");
    EXPECT_TRUE(used);
    used = FALSE;
    EXPECT_EQ(Encode(1252, u"abc", &used), "abc");
    EXPECT_FALSE(used);
    const std::u16string loneSurrogate{u'x', u'\u0416', char16_t(0xD800), u'y'};
    EXPECT_EQ(Encode(932, loneSurrogate, &used, "#"), std::string("x\x84\x47#y"));
    EXPECT_TRUE(used);

    // Bytes without a character decode to "?" unless the caller asks for a failure.
    EXPECT_EQ(Decode(1253, "\xAA"), u"?");
    EXPECT_EQ(Decode(1252, "\x81"), u"\u0081");
    WCHAR out[4];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(1253, MB_ERR_INVALID_CHARS, "\xAA", 1, out, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3", 1, out, 4), 0);
}

TEST(CodePageTest, IllFormedDoubleByteInputNeverReadsPastTheEnd)
{
    // A lead byte that ends the input, a lead byte with a byte that cannot trail, and a
    // lead byte without a row.
    EXPECT_EQ(Decode(932, "a\x88"), u"a?");
    EXPECT_EQ(Decode(936, "\x81\x20z"), u"? z");
    EXPECT_EQ(Decode(950, "\xA4"), u"?");
    EXPECT_EQ(Decode(949, "\xC9\xA1"), u"?");   // user-defined row
    WCHAR out[4];
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "\x88", 1, out, 4), 0);
    // The user-defined areas of 936 are in the private use area.
    EXPECT_EQ(Decode(936, "\xAA\xA1\xF8\xA1\xA1\x40"), u"\uE000\uE234\uE4C6");
}

TEST(CodePageTest, SizesTerminatorsAndBadArguments)
{
    // -1 converts the terminator too and counts it.
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0\xC1", -1, nullptr, 0), 3);
    WCHAR wide[3];
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0\xC1", -1, wide, 3), 3);
    EXPECT_EQ(std::u16string(wide), u"АБ");
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"中a", -1, nullptr, 0, nullptr, nullptr), 4);

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "\xC0\xC1", -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char narrow[2];
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"日", 1, narrow, 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 0, wide, 3), 0);
    BOOL used = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 2, nullptr, &used), 0);
    EXPECT_EQ(GetACP(), 1252u);
}

} // namespace
