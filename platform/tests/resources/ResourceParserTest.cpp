// The parsers of resource bytes refuse what is not a whole, valid resource; they read
// bytes that come from modules.

#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceDirectory.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/resources/ResourceStringBlock.h"
#include "platform/resources/ResourceToolBar.h"
#include "platform/tests/resources/ResourceTestSupport.h"
#include "platform/tests/resources/TestResourceIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Parser = std::function<bool(const BYTE*, size_t)>;

bool ParsesMenu(const BYTE* data, size_t size)
{
    std::vector<MenuTemplateItem> items;
    return ParseMenuTemplate(data, size, items);
}

bool ParsesDialog(const BYTE* data, size_t size)
{
    DialogTemplate dialog;
    return ParseDialogTemplate(data, size, dialog);
}

bool ParsesBitmap(const BYTE* data, size_t size)
{
    BitmapResource bitmap;
    return ParseBitmapResource(data, size, bitmap);
}

bool ParsesToolBar(const BYTE* data, size_t size)
{
    ToolBarResource toolBar;
    return ParseToolBarResource(data, size, toolBar);
}

bool FindsLastStringOfBlock(const BYTE* data, size_t size)
{
    const WCHAR* text;
    WORD length;
    return FindStringBlockEntry(data, size, 15, text, length);
}

struct TruncationCase {
    const char* name;
    LPCWSTR type;
    UINT id;
    Parser parser;
};

class ResourceTruncationTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(ResourceTruncationTest, WholeResourceParsesAndNoShorterPrefixDoes)
{
    TestModule module("resource_test_module.so");
    const TruncationCase& c = GetParam();
    Bytes data = ResourceBytesOf(module.handle(), c.type, MAKEINTRESOURCEW(c.id));
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(c.parser(data.data(), data.size()));
    for (size_t size = 0; size < data.size(); ++size) {
        // A copy of exactly that size, so that a read past it shows under the sanitizer.
        Bytes prefix(data.begin(), data.begin() + static_cast<long>(size));
        EXPECT_FALSE(c.parser(prefix.data(), prefix.size())) << "prefix of " << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceTruncationTest,
    ::testing::Values(TruncationCase{"Menu", RT_MENU, IDR_MAIN_MENUBAR, ParsesMenu},
                      TruncationCase{"Dialog", RT_DIALOG, IDD_OPTIONS_SEARCH, ParsesDialog},
                      TruncationCase{"ExtendedDialog", RT_DIALOG, IDD_DELETE_DICTIONARY, ParsesDialog},
                      TruncationCase{"Bitmap8", RT_BITMAP, IDB_ENTRY_BACKGROUND, ParsesBitmap},
                      TruncationCase{"Bitmap24", RT_BITMAP, IDB_SCROLL_UP, ParsesBitmap},
                      TruncationCase{"ToolBar", RT_TOOLBAR, IDR_MAIN_TOOLBAR, ParsesToolBar},
                      TruncationCase{"StringBlock", RT_STRING, StringBlockOfId(IDS_LONG), FindsLastStringOfBlock}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

void PutWord(Bytes& b, size_t offset, WORD v)
{
    b[offset] = static_cast<BYTE>(v);
    b[offset + 1] = static_cast<BYTE>(v >> 8);
}

void PutDword(Bytes& b, size_t offset, DWORD v)
{
    PutWord(b, offset, static_cast<WORD>(v));
    PutWord(b, offset + 2, static_cast<WORD>(v >> 16));
}

// A valid 8-bit bitmap of 3 x 2 pixels with a 256-entry table, to be spoiled field by field.
Bytes SmallBitmap()
{
    Bytes b(40 + 256 * 4 + 4 * 2, 0);
    PutDword(b, 0, 40);
    PutDword(b, 4, 3);
    PutDword(b, 8, 2);
    PutWord(b, 12, 1);
    PutWord(b, 14, 8);
    return b;
}

TEST(ResourceParser, BitmapHeaderFields)
{
    struct Case {
        const char* name;
        size_t offset;
        DWORD value;
        bool word;
        bool parses;
    };
    for (const Case& c : {Case{"Valid", 4, 3, false, true},
                          Case{"CoreHeader", 0, 12, false, false},
                          Case{"ZeroWidth", 4, 0, false, false},
                          Case{"NegativeWidth", 4, static_cast<DWORD>(-3), false, false},
                          Case{"ZeroHeight", 8, 0, false, false},
                          Case{"MostNegativeHeight", 8, 0x80000000u, false, false},
                          Case{"TwoPlanes", 12, 2, true, false},
                          Case{"TwelveBits", 14, 12, true, false},
                          Case{"RunLengthCompressed", 16, 1, false, false},
                          Case{"MoreColoursThanEightBitsReach", 32, 257, false, false},
                          Case{"WidthBeyondTheRows", 4, 4000, false, false}}) {
        SCOPED_TRACE(c.name);
        Bytes b = SmallBitmap();
        if (c.word)
            PutWord(b, c.offset, static_cast<WORD>(c.value));
        else
            PutDword(b, c.offset, c.value);
        EXPECT_EQ(ParsesBitmap(b.data(), b.size()), c.parses);
    }
}

TEST(ResourceParser, TopDownBitmapAndShortColourTable)
{
    Bytes b = SmallBitmap();
    PutDword(b, 8, static_cast<DWORD>(-2));
    BitmapResource bitmap;
    ASSERT_TRUE(ParseBitmapResource(b.data(), b.size(), bitmap));
    EXPECT_FALSE(bitmap.bottomUp);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.stride, 4u);

    // Two colours used: the rows follow the two entries.
    Bytes shortTable(40 + 2 * 4 + 4 * 2, 0);
    std::copy(b.begin(), b.begin() + 40, shortTable.begin());
    PutDword(shortTable, 32, 2);
    ASSERT_TRUE(ParseBitmapResource(shortTable.data(), shortTable.size(), bitmap));
    EXPECT_EQ(bitmap.colourCount, 2u);
    EXPECT_EQ(bitmap.bits, shortTable.data() + 48);
}

TEST(ResourceParser, MenuVersionAndDepth)
{
    Bytes versionOne = {1, 0, 0, 0, 0x80, 0, 1, 0, 0, 0};
    EXPECT_FALSE(ParsesMenu(versionOne.data(), versionOne.size()));

    // Pop-ups nested one deeper than allowed, each the only item of its level.
    auto nested = [](int depth) {
        Bytes b = {0, 0, 0, 0};
        for (int i = 0; i < depth; ++i)
            b.insert(b.end(), {kMenuTemplatePopup | kMenuTemplateEnd, 0, 'p', 0, 0, 0});
        b.insert(b.end(), {kMenuTemplateEnd, 0, 1, 0, 0, 0});
        return b;
    };
    Bytes deepest = nested(kMenuTemplateMaxDepth - 1);
    Bytes tooDeep = nested(kMenuTemplateMaxDepth);
    EXPECT_TRUE(ParsesMenu(deepest.data(), deepest.size()));
    EXPECT_FALSE(ParsesMenu(tooDeep.data(), tooDeep.size()));
}

TEST(ResourceParser, DialogItemCountBeyondTheData)
{
    // A plain header with no menu, class, title or font claiming 65535 items.
    Bytes b(18 + 6, 0);
    PutWord(b, 8, 0xFFFF);
    EXPECT_FALSE(ParsesDialog(b.data(), b.size()));
    PutWord(b, 8, 0);
    EXPECT_TRUE(ParsesDialog(b.data(), b.size()));
}

TEST(ResourceParser, ToolBarVersionAndCount)
{
    Bytes b = {1, 0, 16, 0, 16, 0, 2, 0, 0x5C, 0x02, 0, 0};
    ToolBarResource toolBar;
    ASSERT_TRUE(ParseToolBarResource(b.data(), b.size(), toolBar));
    EXPECT_EQ(toolBar.ids, (std::vector<WORD>{604, 0}));
    b[0] = 2;
    EXPECT_FALSE(ParsesToolBar(b.data(), b.size()));
    b[0] = 1;
    b[6] = 3;
    EXPECT_FALSE(ParsesToolBar(b.data(), b.size()));
}

TEST(ResourceParser, DirectoryHeaderAndEntries)
{
    // One entry: type 10, name 1, language 0, four bytes of data at offset 40.
    Bytes b(44, 0);
    std::memcpy(b.data(), "QXRS", 4);
    PutDword(b, 4, 1);
    PutDword(b, 8, 1);
    PutDword(b, 12, 44);
    PutDword(b, 16, 10);
    PutDword(b, 20, 1);
    PutDword(b, 28, 40);
    PutDword(b, 32, 4);
    ResourceEntryView entry;
    ResourceDirectory directory = ResourceDirectory::FromBytes(b.data(), b.size());
    ASSERT_EQ(directory.count(), 1u);
    ASSERT_TRUE(directory.Entry(0, entry));
    EXPECT_EQ(entry.data, b.data() + 40);
    EXPECT_TRUE(ResourceKeyMatches(entry.type, RT_RCDATA));

    struct Case {
        const char* name;
        size_t offset;
        DWORD value;
    };
    for (const Case& c : {Case{"SizeSmallerThanHeader", 12, 4}, Case{"SizeBeyondTheBytes", 12, 48},
                          Case{"TooManyEntries", 8, 2}, Case{"OtherVersion", 4, 2}}) {
        SCOPED_TRACE(c.name);
        Bytes spoiled = b;
        PutDword(spoiled, c.offset, c.value);
        EXPECT_TRUE(ResourceDirectory::FromBytes(spoiled.data(), spoiled.size()).empty());
    }
    for (const Case& c : {Case{"DataBeyondTheBlock", 32, 5}, Case{"NameTextBeyondTheBlock", 20, 0x80000000u | 44},
                          Case{"NumberAbove16Bits", 16, 0x10000}}) {
        SCOPED_TRACE(c.name);
        Bytes spoiled = b;
        PutDword(spoiled, c.offset, c.value);
        ResourceDirectory spoiledDirectory = ResourceDirectory::FromBytes(spoiled.data(), spoiled.size());
        ASSERT_EQ(spoiledDirectory.count(), 1u);
        EXPECT_FALSE(spoiledDirectory.Entry(0, entry));
    }
}

} // namespace
