// Every label of a library's layouts that the glyph table knows has its bitmap in that
// library at both resolutions, of the glyph size; the label table finds whole one-character
// labels only.

#include "KeyboardFixture.h"

#include "keyboard/KbdResourceIds.h"
#include "keyboard/KeyGlyphTable.h"

#include "platform/gdi/Gdi.h"
#include "platform/resources/ResourceTypes.h"

namespace {

class GlyphResourceTest : public KeyboardTest {
protected:
    // The size of bitmap id of the module; 0 x 0 when it is missing.
    static SIZE BitmapSize(HMODULE module, UINT id)
    {
        HBITMAP b = LoadBitmapW(module, MAKEINTRESOURCE(id));
        if (b == nullptr)
            return SIZE{0, 0};
        BITMAP info{};
        GetObjectW(b, sizeof(info), &info);
        DeleteObject(b);
        return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
    }
    static void ExpectGlyphs(HMODULE module, const std::u16string& labels)
    {
        for (char16_t c : labels) {
            const WCHAR label[2] = {c, 0};
            const UINT low = FindKeyGlyph(label, false);
            const UINT high = FindKeyGlyph(label, true);
            ASSERT_NE(low, 0u) << static_cast<int>(c);
            const SIZE l = BitmapSize(module, low);
            const SIZE h = BitmapSize(module, high);
            EXPECT_EQ(l.cx, 15) << static_cast<int>(c);
            EXPECT_EQ(l.cy, 15) << static_cast<int>(c);
            EXPECT_EQ(h.cx, 30) << static_cast<int>(c);
            EXPECT_EQ(h.cy, 30) << static_cast<int>(c);
        }
    }
};

TEST_F(GlyphResourceTest, EachLibraryCarriesTheGlyphsOfItsOwnLabels)
{
    HMODULE ru = Load(kRussian);
    HMODULE de = Load(kGerman);
    ASSERT_NE(ru, nullptr);
    ASSERT_NE(de, nullptr);
    ExpectGlyphs(ru, u"ёЁйцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ´µ·²³¸¶°±");
    ExpectGlyphs(de, u"äÄöÖüÜßâÂêÊîÎôÔûÛáÁéÉíÍóÓúÚýÝàÀèÈìÌòÒùÙ´µ·²³¸¶°±");
    // The cap and the function keys of both resolutions.
    for (HMODULE m : {ru, de}) {
        EXPECT_EQ(BitmapSize(m, IDB_KEY_CAP).cx, 207);
        EXPECT_EQ(BitmapSize(m, IDB_KEY_CAP).cy, 63);
        for (UINT id : {IDB_BACKSPACE, IDB_DELETE, IDB_TAB, IDB_CAPS, IDB_SHIFT, IDB_RETURN, IDB_ALT, IDB_DOWN,
                        IDB_UP, IDB_LEFT, IDB_RIGHT})
            EXPECT_EQ(BitmapSize(m, id).cy, 15) << id;
        for (UINT id : {IDB_BACKSPACE_HI, IDB_DELETE_HI, IDB_TAB_HI, IDB_CAPS_HI, IDB_SHIFT_HI, IDB_RETURN_HI,
                        IDB_ALT_HI, IDB_DOWN_HI, IDB_UP_HI, IDB_LEFT_HI, IDB_RIGHT_HI, IDB_CTRL_HI})
            EXPECT_EQ(BitmapSize(m, id).cy, 30) << id;
        EXPECT_EQ(BitmapSize(m, IDB_SIP_WIDE_HI).cx, 64);
    }
}

TEST(KeyGlyphTableTest, FindsWholeOneCharacterLabelsByTheirRow)
{
    struct Case {
        const WCHAR* label;
        UINT low;
        UINT high;
    };
    const Case cases[] = {
        {u"А", 398, 399}, {u"у", 500, 501}, {u"ф", 515, 1000}, {u"х", 528, 529}, {u"я", 548, 549},
        {u"Ё", 374, 375}, {u"ß", 202, 203},         {u"³", 2902, 2901}, {u"Ђ", 338, 339}, {u"џ", 364, 365},
        {u"Ά", 550, 551}, {u"ώ", 686, 687},         {u"a", 0, 0},       {u"En", 0, 0},    {u"", 0, 0},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindKeyGlyph(c.label, false), c.low);
        EXPECT_EQ(FindKeyGlyph(c.label, true), c.high);
    }
}

} // namespace
