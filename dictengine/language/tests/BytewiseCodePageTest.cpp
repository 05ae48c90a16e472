// The bytewise code pages' tables: decoding gives what the converter gives, and texts of
// distinct bytes convert to equal UTF-16 exactly when their bytes are equal, which the
// engine relies on to convert and compare headwords without the platform's converter.
#include "dictengine/language/BytewiseCodePage.h"

#include "dictengine/language/CodePages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::u16string Converted(CodePageId codePage, const std::string& bytes)
{
    WCHAR out[64] = {};
    CodePageToWide(codePage, 0, bytes.c_str(), -1, out, 64);
    return out;
}

TEST(BytewiseCodePage, TextsOfBytewiseCodePageConvertEquallyExactlyWhenTheirBytesAreEqual)
{
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u}) {
        BytewiseCodePage set;
        set.Build(page);
        ASSERT_EQ(set.CodePage(), page);
        std::string alphabet;
        for (int b = 1; b < 256; ++b)
            if (set.Has(static_cast<BYTE>(b)))
                alphabet += static_cast<char>(b);
        // The letters of the code page's script and ASCII at least.
        ASSERT_GT(alphabet.size(), 180u) << page;
        EXPECT_FALSE(set.Has(0));
        // Each distinct byte alone converts to one character of its own.
        for (size_t i = 0; i < alphabet.size(); ++i) {
            const std::u16string one = Converted(page, alphabet.substr(i, 1));
            ASSERT_EQ(one.size(), 1u) << page << " byte " << int(BYTE(alphabet[i]));
            for (size_t j = 0; j < i; ++j)
                ASSERT_NE(one, Converted(page, alphabet.substr(j, 1))) << page;
        }
        // Random texts, many of them one byte apart, convert one byte to one character.
        std::mt19937 random(page);
        for (int trial = 0; trial < 2000; ++trial) {
            std::string a;
            for (size_t k = 1 + random() % 12; k > 0; --k)
                a += alphabet[random() % alphabet.size()];
            std::string b = a;
            if (trial % 2 == 0)
                b[random() % b.size()] = alphabet[random() % alphabet.size()];
            ASSERT_TRUE(set.AllOf(a.data(), a.size()));
            ASSERT_EQ(Converted(page, a).size(), a.size()) << page;
            ASSERT_EQ(Converted(page, a) == Converted(page, b), a == b) << page;
        }
    }
}

TEST(BytewiseCodePage, AByteThatSharesItsCharacterOrHasNoneIsNotDistinct)
{
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u}) {
        BytewiseCodePage set;
        set.Build(page);
        for (int b = 1; b < 256; ++b) {
            const WCHAR ch = CharOfSingleByte(page, static_cast<BYTE>(b));
            int sharing = 0;
            for (int c = 1; c < 256; ++c)
                sharing += ch != 0 && CharOfSingleByte(page, static_cast<BYTE>(c)) == ch;
            EXPECT_EQ(set.Has(static_cast<BYTE>(b)), ch != 0 && sharing == 1) << page << " byte " << b;
        }
    }
}

TEST(BytewiseCodePage, AllOfTellsWhetherEachByteIsDistinct)
{
    // Texts of any bytes, the terminator and the pages' other bytes included, on pages
    // with distinct bytes and on one without.
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u, 1253u}) {
        BytewiseCodePage set;
        set.Build(page);
        std::mt19937 random(page + 7);
        for (int trial = 0; trial < 3000; ++trial) {
            std::string text(random() % 24, 'a');
            for (char& c : text)
                c = static_cast<char>(trial % 3 == 0 ? random() % 256 : 0x20 + random() % 0xE0);
            bool each = true;
            for (char c : text)
                each = each && set.Has(static_cast<BYTE>(c));
            ASSERT_EQ(set.AllOf(text.data(), text.size()), each) << page << " trial " << trial;
        }
        EXPECT_TRUE(set.AllOf("", 0)) << page;
        EXPECT_FALSE(set.AllOf("a\0b", 3)) << page;
    }
}

TEST(BytewiseCodePage, DecodeWritesWhatTheConverterWrites)
{
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u}) {
        BytewiseCodePage table;
        table.Build(page);
        std::mt19937 random(page + 1);
        for (int trial = 0; trial < 3000; ++trial) {
            // Any byte but the terminator, undefined ones included; buffers from too short
            // to roomy, both filled with the same garbage beforehand.
            std::string text;
            for (size_t k = random() % 40; k > 0; --k)
                text += static_cast<char>(1 + random() % 255);
            const int outSize = 1 + static_cast<int>(random() % 48);
            WCHAR mine[48];
            WCHAR theirs[48];
            for (int i = 0; i < 48; ++i)
                mine[i] = theirs[i] = static_cast<WCHAR>(0xA000 + i);
            int written = -1;
            const bool served = table.Decode(text.c_str(), mine, outSize, &written);
            ASSERT_EQ(served, text.size() + 1 <= static_cast<size_t>(outSize)) << page << " trial " << trial;
            if (!served) {
                ASSERT_EQ(mine[0], WCHAR(0xA000)) << "a declined text leaves the buffer alone";
                continue;
            }
            const int result = CodePageToWide(page, 0, text.c_str(), -1, theirs, outSize);
            ASSERT_EQ(written, result) << page << " trial " << trial;
            for (int i = 0; i < 48; ++i)
                ASSERT_EQ(mine[i], theirs[i]) << page << " trial " << trial << " unit " << i;
        }
        int written = 0;
        WCHAR out[4];
        EXPECT_FALSE(table.Decode(nullptr, out, 4, &written));
        EXPECT_FALSE(table.Decode("a", out, 0, &written));
    }
}

TEST(BytewiseCodePage, EncodeWritesWhatTheConverterWrites)
{
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u}) {
        BytewiseCodePage table;
        table.Build(page);
        // The characters of every byte, and characters the code page does not hold.
        std::u16string chars = u"\u4E2D\u00FF\u0100\u2603\u0416\u00E4\u015F\u0131";
        for (int b = 1; b < 256; ++b)
            chars += Converted(page, std::string(1, static_cast<char>(b)));
        std::mt19937 random(page + 3);
        int served = 0;
        for (int trial = 0; trial < 4000; ++trial) {
            std::u16string text;
            for (size_t k = random() % 30; k > 0; --k)
                text += chars[random() % (trial % 2 == 0 ? chars.size() : 8)];
            if (trial % 2 == 0)
                text = text.substr(0, random() % (text.size() + 1));
            const int outSize = 1 + static_cast<int>(random() % 40);
            char mine[40];
            char theirs[40];
            for (int i = 0; i < 40; ++i)
                mine[i] = theirs[i] = static_cast<char>(0x70 + i);
            int written = -1;
            if (!table.Encode(text.c_str(), mine, outSize, &written)) {
                ASSERT_EQ(mine[0], char(0x70)) << "a declined text leaves the buffer alone";
                continue;
            }
            ++served;
            ASSERT_LE(text.size() + 1, static_cast<size_t>(outSize));
            const int result = WideToCodePage(page, 0, text.c_str(), -1, theirs, outSize, nullptr, nullptr);
            ASSERT_EQ(written, result) << page << " trial " << trial;
            for (int i = 0; i < 40; ++i)
                ASSERT_EQ(mine[i], theirs[i]) << page << " trial " << trial << " byte " << i;
        }
        // The texts of the code page's own letters that fit are served.
        EXPECT_GT(served, 500) << page;
        int written = 0;
        char out[4];
        EXPECT_FALSE(table.Encode(nullptr, out, 4, &written));
        EXPECT_FALSE(table.Encode(u"\u4E2D", out, 4, &written));
    }
}

TEST(BytewiseCodePage, SameTextAnswersAsTheConvertedTextsCompare)
{
    for (const CodePageId page : {1250u, 1251u, 1252u, 1254u, 1257u}) {
        BytewiseCodePage table;
        table.Build(page);
        std::string alphabet;
        for (int b = 1; b < 256; ++b)
            if (table.Has(static_cast<BYTE>(b)))
                alphabet += static_cast<char>(b);
        std::mt19937 random(page + 2);
        int told = 0;
        for (int trial = 0; trial < 4000; ++trial) {
            // Texts of distinct bytes, or of any bytes, often equal or one byte or one
            // letter longer than the other.
            const bool anyBytes = trial % 3 == 0;
            auto byte = [&] {
                return anyBytes ? static_cast<char>(1 + random() % 255) : alphabet[random() % alphabet.size()];
            };
            std::string a;
            for (size_t k = 1 + random() % 10; k > 0; --k)
                a += byte();
            std::string b = a;
            switch (trial % 4) {
            case 0: break;
            case 1: b[random() % b.size()] = byte(); break;
            case 2: b += byte(); break;
            default: b = byte() + b.substr(1); break;
            }
            const int same = table.SameText(a.data(), a.size(), b.data(), b.size());
            if (!anyBytes) {
                ASSERT_NE(same, -1) << "texts of distinct bytes are told on their bytes";
            }
            if (same < 0)
                continue;
            ++told;
            ASSERT_EQ(same == 1, Converted(page, a) == Converted(page, b)) << page << " trial " << trial;
        }
        EXPECT_GT(told, 2000);
    }
    // A code page without a table tells equal bytes only.
    BytewiseCodePage none;
    none.Build(932);
    EXPECT_EQ(none.SameText("ab", 2, "ab", 2), 1);
    EXPECT_EQ(none.SameText("ab", 2, "ac", 2), -1);
    EXPECT_EQ(none.SameText("ab", 2, "abc", 3), -1);
}

TEST(BytewiseCodePage, CodePagesThatConvertBeyondOneByteHaveNone)
{
    // Double-byte pages, pages that combine or reorder, UTF-8 and a page without a table.
    for (const CodePageId page : {932u, 936u, 949u, 950u, 1253u, 1255u, 1256u, 1258u, 874u, 65001u, 0u}) {
        BytewiseCodePage set;
        set.Build(page);
        EXPECT_EQ(set.CodePage(), page);
        for (int b = 0; b < 256; ++b)
            ASSERT_FALSE(set.Has(static_cast<BYTE>(b))) << page << " byte " << b;
        const char text[] = "abc";
        EXPECT_FALSE(set.AllOf(text, 3));
        WCHAR out[8];
        int written = 0;
        EXPECT_FALSE(set.Decode(text, out, 8, &written));
        char bytes[8];
        EXPECT_FALSE(set.Encode(u"abc", bytes, 8, &written));
    }
    BytewiseCodePage set;
    set.Build(1252);
    set.Clear();
    EXPECT_EQ(set.CodePage(), 0u);
    EXPECT_FALSE(set.Has('a'));
}

} // namespace
