// The blue skin module for scale 1: it loads by its file name, answers its one export, and
// holds every dialog template, tool bar and picture the application loads from a skin, at
// the documented sizes and in the documented forms.

#include "resources/skin/SkinBase.h"
#include "resources/tests/PictureDecoding.h"
#include "resources/tests/ResourceModuleSupport.h"
#include "resources/tests/PictureTables.h"

#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceToolBar.h"
#include "platform/resources/ResourceTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kEnglishUs = 1033;
constexpr WORD kRussian = 1049;

class SkinModuleTest : public ::testing::Test {
protected:
    ResourceModuleEnvironment environment_;
    LoadedModule module_{kSkinModuleFileName};
    HMODULE Handle() const { return module_.handle(); }
};

TEST_F(SkinModuleTest, LoadsByNameAndAnswersItsExportWithOneObject)
{
    ASSERT_NE(Handle(), nullptr);
    auto get = module_.Export<PFN_GetSkinBase>("GetSkinBase");
    ASSERT_NE(get, nullptr);
    SkinBase* base = get();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(get(), base);
    EXPECT_EQ(base->GetModule(), Handle());

    // Marked as aware of high screen resolutions: the 16-bit value 1.
    const BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FindResourceBytes(Handle(), u"HI_RES_AWARE", u"CEUX", data, size));
    ASSERT_EQ(size, 2u);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[1], 0);
}

TEST_F(SkinModuleTest, EveryPictureHasItsSizeAndForm)
{
    PictureDecoder decoder;
    ASSERT_TRUE(decoder.Ready());
    for (const PictureCase& c : kSkinPictures) {
        SCOPED_TRACE(c.id);
        LPCWSTR type = c.jpeg ? RT_RCDATA : RT_BITMAP;
        EXPECT_NE(FindResourceExW(Handle(), type, MAKEINTRESOURCEW(c.id), kRussian), nullptr);
        if (c.jpeg) {
            const BYTE* data = nullptr;
            DWORD size = 0;
            ASSERT_TRUE(FindResourceBytes(Handle(), MAKEINTRESOURCEW(c.id), RT_RCDATA, data, size));
            ASSERT_GE(size, 4u);
            EXPECT_EQ(data[0], 0xFF); // a JPEG stream's start-of-image mark
            EXPECT_EQ(data[1], 0xD8);
            HBITMAP bitmap = decoder.DecodeJpegResource(Handle(), c.id);
            ASSERT_NE(bitmap, nullptr);
            SIZE decoded = BitmapSize(bitmap);
            EXPECT_EQ(decoded.cx, c.width);
            EXPECT_EQ(decoded.cy, c.height);
            DeleteObject(bitmap);
        } else {
            BitmapResource bitmap;
            ASSERT_TRUE(FindBitmapResource(Handle(), MAKEINTRESOURCEW(c.id), bitmap));
            EXPECT_EQ(bitmap.width, c.width);
            EXPECT_EQ(bitmap.height, c.height);
            EXPECT_EQ(bitmap.bitCount, c.bitCount);
            HBITMAP loaded = LoadBitmapW(Handle(), MAKEINTRESOURCEW(c.id));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(BitmapSize(loaded).cx, c.width);
            DeleteObject(loaded);
        }
    }
    // 505 is handed to the combos without a picture; 536 and 537 are the program's own.
    for (WORD absent : {505, 536, 537}) {
        EXPECT_EQ(FindResourceW(Handle(), MAKEINTRESOURCEW(absent), RT_RCDATA), nullptr) << absent;
        EXPECT_EQ(FindResourceW(Handle(), MAKEINTRESOURCEW(absent), RT_BITMAP), nullptr) << absent;
    }
}

struct ToolBarCase {
    WORD id;
    std::vector<WORD> buttons;
    WORD disabledStrip;
    WORD normalStrip;
    LONG imageSize;
    int images;     // whole square images in each strip
    LONG leftOver;  // pixels of a strip beyond the last whole image
};

const std::vector<ToolBarCase>& ToolBars()
{
    static const std::vector<ToolBarCase> cases = {
        {401, {604, 0, 606, 607, 605, 608, 0, 601, 0, 611, 609, 0, 630}, 523, 520, 16, 9, 0},
        {402, {613, 0, 614, 615, 616, 617}, 524, 521, 18, 6, 0},
        {403, {606, 607, 622, 605, 621}, 528, 527, 16, 5, 9},
        {404, {604, 0, 618, 619, 620}, 525, 522, 17, 4, 0},
        {405, {626, 627, 0, 628, 629}, 533, 532, 18, 4, 0},
        {406, {606, 607, 622, 605, 621, 0, 623, 624, 625}, 535, 534, 17, 8, 0},
    };
    return cases;
}

TEST_F(SkinModuleTest, ToolBarsInBothLanguagesWithAnImageForEveryButton)
{
    PictureDecoder decoder;
    ASSERT_TRUE(decoder.Ready());
    for (const ToolBarCase& c : ToolBars()) {
        SCOPED_TRACE(c.id);
        for (WORD language : {kEnglishUs, kRussian}) {
            HRSRC found = FindResourceExW(Handle(), RT_TOOLBAR, MAKEINTRESOURCEW(c.id), language);
            ASSERT_NE(found, nullptr) << language;
            ToolBarResource toolBar;
            ASSERT_TRUE(ParseToolBarResource(static_cast<const BYTE*>(LockResource(LoadResource(Handle(), found))),
                                             SizeofResource(Handle(), found), toolBar));
            EXPECT_EQ(toolBar.width, 16);
            EXPECT_EQ(toolBar.height, 16);
            EXPECT_EQ(toolBar.ids, c.buttons);
        }
        // The two strips have one size and are cut into squares of their height.
        HBITMAP disabled = decoder.DecodeJpegResource(Handle(), c.disabledStrip);
        HBITMAP normal = decoder.DecodeJpegResource(Handle(), c.normalStrip);
        SIZE d = BitmapSize(disabled);
        SIZE n = BitmapSize(normal);
        EXPECT_EQ(d.cx, n.cx);
        EXPECT_EQ(d.cy, n.cy);
        EXPECT_EQ(n.cy, c.imageSize);
        ASSERT_GT(n.cy, 0);
        EXPECT_EQ(n.cx / n.cy, c.images);
        EXPECT_EQ(n.cx % n.cy, c.leftOver);
        // Separators take no image.
        long buttons = std::count_if(c.buttons.begin(), c.buttons.end(), [](WORD id) { return id != 0; });
        EXPECT_GE(c.images, buttons);
        DeleteObject(disabled);
        DeleteObject(normal);
    }
}

struct TemplateCase {
    WORD id;
    std::vector<DWORD> controls; // in template order
};

const std::vector<TemplateCase>& Templates()
{
    static const std::vector<TemplateCase> cases = {
        {101, {842, 901, 843, 865, 820, 844, 822, 903, 882, 899, 883, 900, 867, 868}},
        {102, {}},
        {103, {825}},
        {108, {}},
        {109, {845, 904}},
        {110, {849, 846, 850, 847, 851, 858, 880, 841, 903}},
        {111, {}},
        {112, {813, 852, 853, 915, 916, 881, 821, 914, 913, 840, 903}},
        {113, {857, 855, 859, 824, 905, 903}},
        {114, {902, 870, 873, 909, 874, 872, 910, 871}},
        {119, {911, 912, 906}},
        {121, {862, 863, 853, 919, 918, 802, 856, 860, 861, 803, 840, 903}},
    };
    return cases;
}

TEST_F(SkinModuleTest, EveryDialogTemplateWithItsControls)
{
    for (const TemplateCase& c : Templates()) {
        SCOPED_TRACE(c.id);
        EXPECT_NE(FindResourceExW(Handle(), RT_DIALOG, MAKEINTRESOURCEW(c.id), kRussian), nullptr);
        DialogTemplate dialog;
        ASSERT_TRUE(FindDialogTemplate(Handle(), MAKEINTRESOURCEW(c.id), dialog));
        EXPECT_TRUE(dialog.hasFont);
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.faceName, c.id == 103 ? u"MS Sans Serif" : u"MS Shell Dlg");
        if (c.controls.empty()) {
            EXPECT_FALSE(dialog.items.empty());
            continue;
        }
        std::vector<DWORD> ids;
        for (const DialogItemTemplate& item : dialog.items)
            ids.push_back(item.id);
        EXPECT_EQ(ids, c.controls);
    }
}

TEST_F(SkinModuleTest, MainWindowTemplateAsTheMainDialogExpects)
{
    constexpr DWORD kVisible = 0x10000000;
    constexpr DWORD kBorder = 0x00800000;
    DialogTemplate dialog;
    ASSERT_TRUE(FindDialogTemplate(Handle(), MAKEINTRESOURCEW(101), dialog));
    EXPECT_EQ(dialog.cx, 162);
    EXPECT_EQ(dialog.cy, 165);
    EXPECT_EQ(dialog.title, u"Talvarenix Dictionary 2008");
    EXPECT_NE(dialog.style & kVisible, 0u);
    EXPECT_NE(dialog.exStyle & 0x80000000u, 0u); // OK button in the caption
    EXPECT_NE(dialog.exStyle & 0x00040000u, 0u); // task-bar button

    struct Expected {
        DWORD id;
        const char16_t* windowClass;
        DWORD styleBits;  // must be set
        DWORD clearBits;  // must be clear
        SHORT x, y, cx, cy;
    };
    const Expected expected[] = {
        {842, u"ComboBox", 0x0012, 0x0001, 0, 3, 129, 82},          // drop-down, owner-drawn
        {901, u"ComboBox", 0x0012, 0x0001, 0, 3, 129, 82},
        {843, u"Button", 0x000B, 0, 135, 3, 21, 15},                // owner-drawn
        {865, u"Static", 0x000E, 0, 0, 0, 1, 32},                   // picture
        {820, u"ListBox", 0x0051, kBorder, 5, 24, 150, 32},         // owner-drawn, strings, notifying
        {844, u"msctls_progress32", 0x0001 | kBorder, 0, 0, 87, 159, 7},
        {822, u"Edit", 0x0804, 0, 0, 93, 149, 69},                  // read-only, multi-line
        {903, u"Edit", 0x0005 | kBorder, kVisible, 1, 3, 153, 36},  // centred, multi-line, hidden
        {882, u"ListBox", 0x0012 | kBorder, kVisible | 0x0001, 3, 58, 150, 26},
        {899, u"ListBox", 0x0010 | kBorder, kVisible | 0x0003, 3, 58, 150, 26},
        {883, u"Static", 0, kVisible, 152, 95, 10, 66},
        {900, u"Static", 0, kVisible, 152, 95, 10, 66},
        {867, u"Static", 0, kVisible, 151, 19, 10, 65},
        {868, u"Static", 0, kVisible, 150, 94, 10, 66},
    };
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(DialogItemClassName(item.windowClass), expected[i].windowClass);
        EXPECT_EQ(item.style & expected[i].styleBits, expected[i].styleBits);
        EXPECT_EQ(item.style & expected[i].clearBits, 0u);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
    }
}

} // namespace
