// Rows of the word list taken apart: the word, the part that tells rows of one word apart,
// and right-to-left texts turned around.
#include "mainwnd/lookup/ItemMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MarkupCase {
    const char16_t* row;
    const char16_t* word;
    const char16_t* extra;
};

TEST(ItemMarkupTest, RowsGiveTheirWordAndTheirDistinguishingPart)
{
    const MarkupCase cases[] = {
        {u"Haus<transcript> (haʊs)</transcript>", u"Haus", u" (haʊs)"},
        {u"Haus<transcript></transcript>", u"Haus", u""},
        {u"Haus", u"Haus", u"Haus"},
        {u"", u"", u""},
        // A comment field: its inside counted from ten characters after its start up to
        // its closing tag.
        {u"Bank<transcript></transcript><comment> Geld</comment>", u"Bank", u"Geld"},
    };
    for (const MarkupCase& c : cases) {
        CString row(c.row);
        EXPECT_EQ(std::u16string(StripItemMarkup(row).View()), c.word) << std::u16string(c.row).size();
        CString again(c.row);
        EXPECT_EQ(std::u16string(ExtractItemExtra(again).View()), c.extra);
    }
}

TEST(ItemMarkupTest, BuiltRowsHaveTheListForm)
{
    EXPECT_EQ(std::u16string(BuildItemText(u"дом", u"dom").View()), u"дом<transcript> (dom)</transcript>");
    EXPECT_EQ(std::u16string(BuildItemText(u"дом", u"").View()), u"дом<transcript></transcript>");
    EXPECT_EQ(std::u16string(BuildItemText(u"дом", nullptr).View()), u"дом<transcript></transcript>");
}

TEST(ItemMarkupTest, ReversedMirroredTurnsTextAndBracketsAround)
{
    EXPECT_EQ(std::u16string(ReversedMirrored(CString(u"ab (c) [d] <e>")).View()), u"<e> [d] (c) ba");
    EXPECT_EQ(std::u16string(ReversedMirrored(ReversedMirrored(CString(u"x(y"))).View()), u"x(y");
    EXPECT_EQ(std::u16string(ReversedMirrored(CString()).View()), u"");
}

} // namespace
