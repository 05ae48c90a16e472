// The program's own resources: the About window's template, its pictures and its texts in
// every interface language, the splash picture and the offer page's pictures, read from a
// module built of the same script.

#include "resources/app/AppResourceIds.h"
#include "resources/tests/PictureTables.h"
#include "resources/tests/ResourceModuleSupport.h"

#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceTypes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace {

constexpr char16_t kMakerHost[] = u"www.talvarenix.example";
constexpr char16_t kSupportAddress[] = u"support@talvarenix.example";

class AppResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle_ = dlopen(QX_TEST_DIR "/resources_app_fixture.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    HMODULE Handle() const { return reinterpret_cast<HMODULE>(handle_); }
    std::u16string Text(UINT id) const
    {
        WCHAR buffer[512];
        LoadStringW(Handle(), id, buffer, 512);
        return buffer;
    }

    void* handle_ = nullptr;
};

TEST_F(AppResourcesTest, AboutTemplateHoldsItsControlsInTheirPlaces)
{
    DialogTemplate dialog;
    ASSERT_TRUE(FindDialogTemplate(Handle(), MAKEINTRESOURCEW(IDD_ABOUT), dialog));
    EXPECT_EQ(dialog.title, u"About");
    EXPECT_EQ(dialog.faceName, u"Tahoma");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.x, 10);
    EXPECT_EQ(dialog.y, 10);
    EXPECT_EQ(dialog.cx, 146);
    EXPECT_EQ(dialog.cy, 251);
    struct Expected {
        DWORD id;
        const char16_t* windowClass;
        SHORT x, y, cx, cy;
        WORD picture; // the bitmap a picture static shows
    };
    const Expected expected[] = {
        {20110, u"Edit", 40, 75, 102, 12, 0},    {20104, u"Static", 13, 0, 133, 37, 1001},
        {20130, u"Static", 0, 0, 40, 116, 1002}, {20103, u"Static", 0, 37, 145, 24, 0},
        {20107, u"Button", 46, 62, 58, 8, 0},    {20111, u"Static", 0, 79, 48, 9, 0},
        {20101, u"Button", 73, 132, 65, 8, 0},   {20102, u"Static", 0, 132, 146, 8, 0},
        {20108, u"Button", 36, 181, 71, 8, 0},   {20100, u"Static", 0, 100, 160, 25, 0},
        {20105, u"Static", 0, 0, 133, 37, 1003}, {20131, u"Static", 0, 0, 37, 114, 1004},
    };
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(DialogItemClassName(item.windowClass), expected[i].windowClass);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        if (expected[i].picture != 0) {
            ASSERT_TRUE(item.text.IsOrdinal());
            EXPECT_EQ(item.text.ordinal, expected[i].picture);
        }
    }
    // The links' texts are the addresses they open.
    EXPECT_EQ(dialog.items[6].text.name, kSupportAddress);
    EXPECT_EQ(dialog.items[8].text.name, kMakerHost);
}

TEST_F(AppResourcesTest, PicturesAtTheirSizesAndDepths)
{
    for (const PictureCase& c : kAppPictures) {
        SCOPED_TRACE(c.id);
        BitmapResource bitmap;
        ASSERT_TRUE(FindBitmapResource(Handle(), MAKEINTRESOURCEW(c.id), bitmap));
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_EQ(bitmap.bitCount, c.bitCount);
        if (c.bitCount == 8) {
            EXPECT_GT(bitmap.colourCount, 0u);
            EXPECT_LE(bitmap.colourCount, 256u);
        }
    }
    // The splash window reads bitmap 1011 as raw bytes: a 40-byte header, then the pixels.
    const BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FindResourceBytes(Handle(), MAKEINTRESOURCEW(1011), RT_BITMAP, data, size));
    EXPECT_EQ(data[0], 40);
    EXPECT_EQ(size, 40u + 180u * 180u * 3u);
}

TEST_F(AppResourcesTest, AboutTextsInEveryLanguage)
{
    EXPECT_EQ(Text(IDS_ABOUT_ENGLISH + 0), u"Version");
    EXPECT_EQ(Text(IDS_ABOUT_ENGLISH + 3), u"More info...");
    EXPECT_EQ(Text(IDS_ABOUT_ENGLISH + 6), u"Product ID:");
    for (UINT base : {20200, 20210, 20220, 20230, 20240, 20320, 20330, 20340, 20350, 20360}) {
        SCOPED_TRACE(base);
        for (UINT offset : {0, 3, 6})
            EXPECT_FALSE(Text(base + offset).empty()) << offset;
        std::u16string support = Text(base + 4);
        std::u16string address = kSupportAddress;
        ASSERT_GT(support.size(), address.size());
        EXPECT_EQ(support.substr(support.size() - address.size()), address);
        // Three lines, the second naming the web site.
        std::u16string legal = Text(base + 5);
        EXPECT_EQ(std::count(legal.begin(), legal.end(), u'\n'), 2);
        size_t first = legal.find(u'\n');
        size_t second = legal.find(u'\n', first + 1);
        EXPECT_NE(legal.substr(first + 1, second - first - 1).find(kMakerHost), std::u16string::npos);
    }
}

} // namespace
