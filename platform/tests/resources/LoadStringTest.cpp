#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceStringBlock.h"
#include "platform/tests/resources/ResourceTestSupport.h"
#include "platform/tests/resources/TestResourceIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::u16string kLongText = [] {
    std::u16string text;
    for (unsigned i = 0; i < kTestLongStringLength; ++i)
        text.push_back(static_cast<char16_t>(u'A' + i % 26));
    return text;
}();

struct BufferCase {
    const char* name;
    UINT id;
    int bufferMax;
    std::u16string expected;
};

class LoadStringBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(LoadStringBufferTest, CopiesTruncatesAndTerminates)
{
    TestModule module("resource_test_module.so");
    const BufferCase& c = GetParam();
    std::u16string buffer(static_cast<size_t>(c.bufferMax) + 4, u'#');
    INT_PTR copied = LoadStringW(module.handle(), c.id, buffer.data(), c.bufferMax);
    EXPECT_EQ(copied, static_cast<INT_PTR>(c.expected.size()));
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(buffer[c.expected.size()], u'\0');
    // Nothing is written past the buffer's end.
    EXPECT_EQ(buffer.substr(static_cast<size_t>(c.bufferMax)), std::u16string(4, u'#'));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadStringBufferTest,
    ::testing::Values(
        BufferCase{"Plain", IDS_WARNING, 256, u"Warning"},
        BufferCase{"ExactFit", IDS_WARNING, 8, u"Warning"},
        BufferCase{"OneShort", IDS_WARNING, 7, u"Warnin"},
        BufferCase{"OnlyTerminator", IDS_WARNING, 1, u""},
        BufferCase{"LongCutTo255", IDS_LONG, 256, kLongText.substr(0, 255)},
        BufferCase{"LineFeed", IDS_TOO_MANY, 256,
                   u"Too many words match your search criteria.\nOnly first 100 words will be displayed."},
        BufferCase{"AdjacentStringsJoin", IDS_JOINED, 256, u"Adjacent strings join"},
        BufferCase{"QuotesAndEscapes", IDS_QUOTES, 256, u"Say \"hello\" \u00FE and \"bye\""},
        BufferCase{"EmptyString", IDS_EMPTY, 256, u""},
        // \a is the backspace unit that marks a menu text's right-aligned part.
        BufferCase{"AlertEscapeIsBackspace", IDS_RIGHT_ALIGN_MARK, 256, u"Copy\bCtrl+C"},
        // A narrow string's \x takes two digits and a byte of code page 1252; a wide one four.
        BufferCase{"NarrowHexIsOneCodePageByte", IDS_NARROW_HEX, 256, u"\u00E9cole"},
        BufferCase{"NarrowHexStopsAfterTwoDigits", IDS_NARROW_HEX_TWO_DIGITS, 256, u"A4\u20AC"},
        BufferCase{"WideHexTakesFourDigits", IDS_WIDE_HEX, 256, u"\u0424x"},
        BufferCase{"NarrowOctalIsOneCodePageByte", IDS_NARROW_OCTAL, 256, u"A\u00E9"},
        BufferCase{"MissingInExistingBlock", IDS_MISSING_IN_BLOCK, 256, u""},
        BufferCase{"MissingBlock", IDS_MISSING_BLOCK, 256, u""},
        BufferCase{"IdBeyondEveryBlock", 0xFFFFFFF0u, 256, u""}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

TEST(LoadString, MissingStringSetsNameNotFound)
{
    TestModule module("resource_test_module.so");
    WCHAR buffer[8] = u"old";
    SetLastError(0);
    EXPECT_EQ(LoadString(module.handle(), IDS_MISSING_BLOCK, buffer, 8), 0);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(LoadString, PointerFormGivesTheReadOnlyTextWithItsLengthBeforeIt)
{
    TestModule module("resource_test_module.so");
    auto text = reinterpret_cast<const WCHAR*>(LoadStringW(module.handle(), IDS_LONG, nullptr, 0));
    ASSERT_NE(text, nullptr);
    WORD length = *reinterpret_cast<const WORD*>(text - 1);
    EXPECT_EQ(length, kTestLongStringLength);
    EXPECT_EQ(std::u16string(text, length), kLongText);

    // The text lies inside the module's string block, so every call gives the same address.
    HRSRC block = FindResourceW(module.handle(), MAKEINTRESOURCEW(StringBlockOfId(IDS_LONG)), RT_STRING);
    auto blockData = static_cast<const BYTE*>(LockResource(LoadResource(module.handle(), block)));
    auto textBytes = reinterpret_cast<const BYTE*>(text);
    EXPECT_GE(textBytes, blockData);
    EXPECT_LE(textBytes + length * 2, blockData + SizeofResource(module.handle(), block));
    EXPECT_EQ(reinterpret_cast<const WCHAR*>(LoadString(module.handle(), IDS_LONG, nullptr, 0)), text);
}

TEST(LoadString, PointerFormOfMissingOrEmptyStringIsNull)
{
    TestModule module("resource_test_module.so");
    EXPECT_EQ(LoadStringW(module.handle(), IDS_MISSING_IN_BLOCK, nullptr, 0), 0);
    EXPECT_EQ(LoadStringW(module.handle(), IDS_MISSING_BLOCK, nullptr, 0), 0);
    EXPECT_EQ(LoadStringW(module.handle(), IDS_EMPTY, nullptr, 0), 0);
}

TEST(LoadString, TakesEnglishBeforeOtherLanguagesOfTheSameBlock)
{
    TestModule module("resource_test_module.so");
    WCHAR buffer[32];
    LoadStringW(module.handle(), IDS_WARNING, buffer, 32);
    EXPECT_EQ(std::u16string(buffer), u"Warning");
    // The Russian block is there too, under its own language.
    std::vector<BYTE> russian = ResourceBytesOf(module.handle(), RT_STRING,
                                                MAKEINTRESOURCEW(StringBlockOfId(IDS_WARNING)), kResourceLanguageRussian);
    const WCHAR* text = nullptr;
    WORD length = 0;
    ASSERT_TRUE(FindStringBlockEntry(russian.data(), russian.size(), IDS_WARNING % 16, text, length));
    std::u16string copy(length, u'\0');
    std::memcpy(copy.data(), text, length * 2u);
    EXPECT_EQ(copy, u"Предупреждение");
}

TEST(LoadString, RefusesABufferItCannotTerminate)
{
    TestModule module("resource_test_module.so");
    WCHAR buffer[4] = u"abc";
    SetLastError(0);
    EXPECT_EQ(LoadStringW(module.handle(), IDS_WARNING, nullptr, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(LoadStringW(module.handle(), IDS_WARNING, buffer, -1), 0);
    EXPECT_EQ(std::u16string(buffer), u"abc");
}

} // namespace
