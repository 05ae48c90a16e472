// Script -> module -> loaders: each kind of resource of the test module read back, byte
// for byte where the system's code reads the bytes itself.

#include "platform/gdi/Gdi.h"
#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceBitmap.h"
#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/resources/ResourceStringBlock.h"
#include "platform/resources/ResourceToolBar.h"
#include "platform/tests/resources/ResourceTestSupport.h"
#include "platform/tests/resources/TestResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Little-endian fields for expected bytes.
struct ExpectedBytes {
    Bytes bytes;
    ExpectedBytes& Word(WORD v)
    {
        bytes.push_back(static_cast<BYTE>(v));
        bytes.push_back(static_cast<BYTE>(v >> 8));
        return *this;
    }
    ExpectedBytes& Dword(DWORD v) { return Word(static_cast<WORD>(v)).Word(static_cast<WORD>(v >> 16)); }
    ExpectedBytes& Text(const std::u16string& s)
    {
        for (char16_t c : s)
            Word(c);
        return Word(0);
    }
    ExpectedBytes& Pad(size_t alignment)
    {
        while (bytes.size() % alignment != 0)
            bytes.push_back(0);
        return *this;
    }
};

class ResourceRoundTrip : public ::testing::Test {
protected:
    TestModule module_{"resource_test_module.so"};
    HMODULE Handle() const { return module_.handle(); }
};

TEST_F(ResourceRoundTrip, NamedMenuHasThePlatformLayout)
{
    Bytes expected = ExpectedBytes{}
                         .Word(0).Word(0)
                         .Word(kMenuTemplatePopup | kMenuTemplateEnd).Text(u"Edit")
                         .Word(kMenuTemplateEnd).Word(315).Text(u"Copy")
                         .bytes;
    EXPECT_EQ(ResourceBytesOf(Handle(), RT_MENU, u"IDM_CLIPB_COPY"), expected);
}

TEST_F(ResourceRoundTrip, MenuWithPopupsSeparatorsAndOptions)
{
    std::vector<MenuTemplateItem> bar;
    ASSERT_TRUE(FindMenuTemplate(Handle(), MAKEINTRESOURCEW(IDR_MAIN_MENUBAR), bar));
    ASSERT_EQ(bar.size(), 2u);

    const MenuTemplateItem& tools = bar[0];
    EXPECT_TRUE(tools.IsPopup());
    EXPECT_EQ(tools.text, u"Tools");
    ASSERT_EQ(tools.items.size(), 4u);
    EXPECT_EQ(tools.items[0].id, ID_ABOUT);
    EXPECT_EQ(tools.items[0].text, u"About");
    EXPECT_EQ(tools.items[0].flags, 0);
    EXPECT_TRUE(tools.items[1].IsSeparator());
    const MenuTemplateItem& related = tools.items[2];
    EXPECT_TRUE(related.IsPopup());
    EXPECT_EQ(related.text, u"Related Software");
    ASSERT_EQ(related.items.size(), 2u);
    EXPECT_EQ(related.items[0].id, 319);
    EXPECT_EQ(related.items[0].flags, kMenuTemplateChecked | kMenuTemplateGrayed);
    EXPECT_EQ(related.items[1].id, 348);
    EXPECT_EQ(related.items[1].flags, kMenuTemplateInactive);
    EXPECT_EQ(tools.items[3].id, ID_EXIT);
    EXPECT_EQ(tools.items[3].flags, kMenuTemplateMenuBarBreak);

    // A plain item on the bar itself.
    EXPECT_FALSE(bar[1].IsPopup());
    EXPECT_EQ(bar[1].id, 307);
    EXPECT_EQ(bar[1].text, u"Cancel");
    EXPECT_EQ(bar[1].flags, kMenuTemplateHelp | kMenuTemplateMenuBreak);
}

TEST_F(ResourceRoundTrip, UntitledPopupKeepsItsBlanks)
{
    Bytes data = ResourceBytesOf(Handle(), RT_MENU, MAKEINTRESOURCEW(IDR_USERDICTS_MENUBAR));
    std::vector<MenuTemplateItem> bar;
    ASSERT_TRUE(ParseMenuTemplate(data.data(), data.size(), bar));
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].text, u"    ");
    ASSERT_EQ(bar[0].items.size(), 1u);
    EXPECT_EQ(bar[0].items[0].id, ID_MENUBAR_PLACEHOLDER);
    EXPECT_EQ(bar[0].items[0].text, u"\u00FE\u00C9\u00D3\u00D4\u00CF");
    EXPECT_EQ(bar[1].text, u"Dictionary");
}

struct ExpectedItem {
    DWORD id;
    std::u16string windowClass;
    std::u16string text;
    DWORD style;
    DWORD exStyle;
    SHORT x, y, cx, cy;
};

void ExpectItems(const DialogTemplate& dialog, const std::vector<ExpectedItem>& expected)
{
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        const ExpectedItem& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(e.id));
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(DialogItemClassName(item.windowClass), e.windowClass);
        if (item.text.IsOrdinal())
            EXPECT_TRUE(e.text.empty()); // checked by the caller
        else if (e.text.empty())
            EXPECT_TRUE(item.text.IsNone());
        else
            EXPECT_EQ(item.text.name, e.text);
        EXPECT_EQ(item.style, e.style) << std::hex << item.style;
        EXPECT_EQ(item.exStyle, e.exStyle);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST_F(ResourceRoundTrip, DialogItemsInDialogUnitsWithStylesAndTexts)
{
    DialogTemplate dialog;
    ASSERT_TRUE(FindDialogTemplate(Handle(), MAKEINTRESOURCEW(IDD_OPTIONS_SEARCH), dialog));
    EXPECT_FALSE(dialog.extended);
    EXPECT_EQ(dialog.style, 0x40000040u); // WS_CHILD | DS_SETFONT
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, 158);
    EXPECT_EQ(dialog.cy, 128);
    EXPECT_TRUE(dialog.menu.IsNone());
    EXPECT_TRUE(dialog.windowClass.IsNone());
    EXPECT_EQ(dialog.title, u"");
    EXPECT_TRUE(dialog.hasFont);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.faceName, u"MS Sans Serif");

    // Every statement's own style bits with WS_CHILD | WS_VISIBLE (0x50000000).
    ExpectItems(dialog, {
        {832, u"Button", u"Paste on activating", 0x50010003, 0, 1, 106, 86, 10},
        {830, u"Button", u"Word:", 0x50030009, 0, 14, 88, 60, 10},
        {878, u"Button", u"Search Mode", 0x50020007, 0, 2, 76, 139, 27},
        {839, u"ScrollBar", u"", 0x50000001, 0, 149, 3, 10, 123},
        {805, u"Static", u"Font:", 0x50020000, 0, 12, 12, 81, 8},
        {806, u"Static", u"Centred", 0x50020001, 0, 12, 57, 87, 8},
        {807, u"Static", u"Right", 0x50000002, 0, 12, 105, 84, 8},
        {814, u"ComboBox", u"", 0x50210103, 0, 12, 21, 87, 51},
        {820, u"ListBox", u"", 0x50800001, 0, 5, 24, 150, 32},
        // A written style adds to the statement's WS_BORDER | LBS_NOTIFY; NOT takes them away.
        {882, u"ListBox", u"", 0x50A00003, 0, 3, 58, 150, 26},
        {899, u"ListBox", u"", 0x50000002, 0, 3, 58, 150, 26},
        {846, u"Edit", u"", 0x50810080, 0x200, 7, 18, 148, 14},
        {880, u"Button", u"Do not allow to edit", 0x50012002, 0, 7, 138, 119, 20},
        {2, u"Button", u"Cancel", 0x50010000, 0, 82, 43, 50, 14},
        {1, u"Button", u"OK", 0x50010001, 0, 10, 42, 50, 14},
        {844, u"msctls_progress32", u"", 0x50800001, 0, 0, 87, 159, 7},
        {825, u"SysTabControl32", u"Tab", 0x50000000, 0x20000, 0, 0, 159, 163},
        {865, u"Static", u"", 0x4000000E, 0, -1, -2, 1, 32},
    });
    // A number as a control's text stands for a resource of the module.
    EXPECT_TRUE(dialog.items.back().text.IsOrdinal());
    EXPECT_EQ(dialog.items.back().text.ordinal, 536);
}

TEST_F(ResourceRoundTrip, ExtendedDialogWithCaptionFontMenuClassAndHelpIds)
{
    Bytes data = ResourceBytesOf(Handle(), RT_DIALOG, MAKEINTRESOURCEW(IDD_DELETE_DICTIONARY), kResourceLanguageRussian);
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialogTemplate(data.data(), data.size(), dialog));
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.helpId, 77u);
    // DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_SYSMENU, and WS_CAPTION for CAPTION.
    EXPECT_EQ(dialog.style, 0x80C808C0u);
    EXPECT_EQ(dialog.exStyle, 0x80040000u); // WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW
    EXPECT_EQ(dialog.title, u"Warning");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.weight, 400);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charSet, 1);
    EXPECT_EQ(dialog.faceName, u"MS Shell Dlg");
    ASSERT_TRUE(dialog.menu.IsOrdinal());
    EXPECT_EQ(dialog.menu.ordinal, IDR_MAIN_MENUBAR);
    EXPECT_EQ(dialog.windowClass.name, u"QxDialog");

    ExpectItems(dialog, {
        {1, u"Button", u"OK", 0x50030001, 0, 10, 42, 50, 14},
        {811, u"Button", u"Delete the dictionary from the device", 0x50012003, 0, 12, 25, 121, 16},
        {0xFFFFFFFF, u"Static", u"Are you sure you want to delete this dictionary?", 0x50020000, 0, 12, 7, 123, 16},
    });
    EXPECT_EQ(dialog.items[0].helpId, 99u);
    EXPECT_EQ(dialog.items[1].helpId, 98u);
    // The dialog carries only its LANGUAGE, which the plain lookup finds as well.
    EXPECT_EQ(ResourceBytesOf(Handle(), RT_DIALOG, MAKEINTRESOURCEW(IDD_DELETE_DICTIONARY)), data);
    EXPECT_TRUE(ResourceBytesOf(Handle(), RT_DIALOG, MAKEINTRESOURCEW(IDD_DELETE_DICTIONARY), 1033).empty());
}

TEST_F(ResourceRoundTrip, PlainDialogHasThePlatformLayout)
{
    ExpectedBytes expected;
    expected.Dword(0x80C80000) // WS_POPUP | WS_BORDER | WS_SYSMENU, and WS_CAPTION for CAPTION
        .Dword(0)
        .Word(1)
        .Word(10).Word(20).Word(100).Word(50)
        .Text(u"IDM_CLIPB_COPY")
        .Word(0)
        .Text(u"Plain")
        .Pad(4)
        .Dword(0x50020000).Dword(0)
        .Word(1).Word(2).Word(3).Word(4)
        .Word(0xFFFF)
        .Word(0xFFFF).Word(kDialogClassStatic)
        .Text(u"x")
        .Word(0);
    EXPECT_EQ(ResourceBytesOf(Handle(), RT_DIALOG, MAKEINTRESOURCEW(IDD_PLAIN)), expected.bytes);
}

TEST_F(ResourceRoundTrip, BitmapsAreTheFilesWithoutTheirFileHeader)
{
    struct Case {
        UINT id;
        const char* file;
        LONG width, height;
        WORD bitCount;
        DWORD colours, stride;
    };
    for (const Case& c : {Case{IDB_ENTRY_BACKGROUND, "files/entry8.bmp", 15, 21, 8, 256, 16},
                          Case{IDB_SCROLL_UP, "files/scroll24.bmp", 13, 13, 24, 0, 40}}) {
        SCOPED_TRACE(c.file);
        Bytes file = ReadFixture(c.file);
        Bytes data = ResourceBytesOf(Handle(), RT_BITMAP, MAKEINTRESOURCEW(c.id));
        EXPECT_EQ(data, Bytes(file.begin() + 14, file.end()));

        BitmapResource bitmap;
        ASSERT_TRUE(ParseBitmapResource(data.data(), data.size(), bitmap));
        BitmapResource inModule;
        ASSERT_TRUE(FindBitmapResource(Handle(), MAKEINTRESOURCEW(c.id), inModule));
        EXPECT_EQ(inModule.stride, bitmap.stride);
        EXPECT_EQ(Bytes(inModule.bits, inModule.bits + bitmap.stride * static_cast<DWORD>(bitmap.height)),
                  Bytes(bitmap.bits, bitmap.bits + bitmap.stride * static_cast<DWORD>(bitmap.height)));
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_TRUE(bitmap.bottomUp);
        EXPECT_EQ(bitmap.bitCount, c.bitCount);
        EXPECT_EQ(bitmap.colourCount, c.colours);
        EXPECT_EQ(bitmap.stride, c.stride);
        // Read raw, as the splash window does: the pixels start at the header's size
        // (plus the colour table) and every row is padded to 4 bytes.
        DWORD headerSize = ReadLe32(data.data());
        EXPECT_EQ(headerSize, 40u);
        EXPECT_EQ(bitmap.bits - data.data(), static_cast<ptrdiff_t>(headerSize + 4 * c.colours));
        EXPECT_EQ(data.size(), headerSize + 4 * c.colours + c.stride * static_cast<DWORD>(c.height));
    }
}

TEST_F(ResourceRoundTrip, PixelsOfThe24BitBitmapAtTheHeadersSize)
{
    Bytes data = ResourceBytesOf(Handle(), RT_BITMAP, MAKEINTRESOURCEW(IDB_SCROLL_UP));
    ASSERT_EQ(data.size(), 40u + 40u * 13u);
    // The fixture's pixel (x, y) of the bottom-up rows is (10x, 10y, 5(x+y)) in memory order.
    for (int y : {0, 12}) {
        for (int x : {0, 1, 12}) {
            const BYTE* pixel = data.data() + 40 + y * 40 + x * 3;
            EXPECT_EQ(pixel[0], x * 10);
            EXPECT_EQ(pixel[1], y * 10);
            EXPECT_EQ(pixel[2], (x + y) * 5);
        }
        EXPECT_EQ(data[40 + y * 40 + 39], 0) << "padding of row " << y;
    }
}

TEST_F(ResourceRoundTrip, JpegPictureIsItsRawBytes)
{
    Bytes file = ReadFixture("files/picture.jpg");
    Bytes data = ResourceBytesOf(Handle(), RT_RCDATA, MAKEINTRESOURCEW(IDR_SEARCH_BUTTON));
    EXPECT_EQ(data, file);
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data[0], 0xFF);
    EXPECT_EQ(data[1], 0xD8);
}

TEST_F(ResourceRoundTrip, ToolBarIdsInBothLanguages)
{
    const std::vector<WORD> ids = {604, 0, 606, 607, 605, 608, 0, 601, 0, 611, 609, 0, 630};
    Bytes english = ResourceBytesOf(Handle(), RT_TOOLBAR, MAKEINTRESOURCEW(IDR_MAIN_TOOLBAR), 1033);
    Bytes russian = ResourceBytesOf(Handle(), RT_TOOLBAR, MAKEINTRESOURCEW(IDR_MAIN_TOOLBAR), 1049);
    EXPECT_EQ(english, russian);
    Bytes head = ExpectedBytes{}.Word(1).Word(16).Word(16).Word(static_cast<WORD>(ids.size())).bytes;
    ASSERT_GE(english.size(), head.size());
    EXPECT_EQ(Bytes(english.begin(), english.begin() + 8), head);

    ToolBarResource toolBar;
    ASSERT_TRUE(FindToolBarResource(Handle(), MAKEINTRESOURCEW(IDR_MAIN_TOOLBAR), toolBar));
    EXPECT_EQ(toolBar.width, 16);
    EXPECT_EQ(toolBar.height, 16);
    EXPECT_EQ(toolBar.ids, ids);
}

TEST_F(ResourceRoundTrip, StringTableBlocksHoldSixteenCountedStrings)
{
    // Block 66 holds the ids 1040 to 1055: the long string, the empty one, then nothing.
    Bytes block = ResourceBytesOf(Handle(), RT_STRING, MAKEINTRESOURCEW(StringBlockOfId(IDS_LONG)), 1033);
    ASSERT_EQ(StringBlockOfId(IDS_LONG), 66);
    ExpectedBytes expected;
    expected.Word(static_cast<WORD>(kTestLongStringLength));
    for (unsigned i = 0; i < kTestLongStringLength; ++i)
        expected.Word(static_cast<WORD>(u'A' + i % 26));
    for (int i = 1; i < 16; ++i)
        expected.Word(0);
    EXPECT_EQ(block, expected.bytes);
}

TEST_F(ResourceRoundTrip, FindersReportMissingAndMalformedResources)
{
    std::vector<MenuTemplateItem> menu;
    SetLastError(0);
    EXPECT_FALSE(FindMenuTemplate(Handle(), MAKEINTRESOURCEW(999), menu));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_FALSE(FindMenuTemplate(Handle(), MAKEINTRESOURCEW(IDR_BROKEN_MENU), menu));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
    EXPECT_TRUE(menu.empty());
    DialogTemplate dialog;
    EXPECT_FALSE(FindDialogTemplate(Handle(), MAKEINTRESOURCEW(IDR_MAIN_MENUBAR), dialog));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

} // namespace

namespace {

TEST_F(ResourceRoundTrip, LoadBitmapGivesThePictureOfTheResource)
{
    BitmapResource raw;
    ASSERT_TRUE(FindBitmapResource(Handle(), MAKEINTRESOURCEW(IDB_SCROLL_UP), raw));
    HBITMAP bitmap = LoadBitmap(Handle(), MAKEINTRESOURCEW(IDB_SCROLL_UP));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, raw.width);
    EXPECT_EQ(info.bmHeight, raw.height);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The rows are stored bottom-up: the picture's top row is the last one in the data.
    for (int y : {0, static_cast<int>(raw.height) - 1}) {
        for (int x : {0, 5, static_cast<int>(raw.width) - 1}) {
            const BYTE* p = raw.bits + raw.stride * static_cast<DWORD>(raw.height - 1 - y) + 3 * x;
            EXPECT_EQ(GetPixel(dc, x, y) & 0xFFFFFF, RGB(p[2], p[1], p[0])) << x << "," << y;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    EXPECT_EQ(LoadBitmap(Handle(), MAKEINTRESOURCEW(9999)), nullptr);
}

} // namespace
