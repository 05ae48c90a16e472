// What the dialogs share: the help command line and the form scroll bar's steps.
#include "dialogs/common/FormScroll.h"
#include "dialogs/common/HelpContents.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogCommon, HelpOpensThePairsFileAtItsContents)
{
    CAppSettings settings;
    settings.lang[0].code = u"DE";
    settings.lang[1].code = u"RU";
    EXPECT_EQ(HelpContentsCommandLine(settings), u"file:kzDERU.htm#Main_Contents");
    settings.lang[1].code = u"(RU)";
    EXPECT_EQ(HelpContentsCommandLine(settings), u"file:kzDERU.htm#Main_Contents");
}

TEST(DialogCommon, TheFormScrollsByLinesAndPagesWithinItsRange)
{
    CScrollBar noBar; // the steps need no window
    FormScroll form;
    // A client area 60 pixels lower than the 250-pixel form at factor 1.
    form.Resize(noBar, RECT{0, 0, 240, 190}, 250, 1, 10, true);
    form.SetPageHeight(190);
    struct Step {
        const char* name;
        UINT code;
        int thumb;
        int position;
        BOOL moved;
    };
    const Step steps[] = {
        {"line up at the top", SB_LINEUP, 0, 0, FALSE},
        {"line down", SB_LINEDOWN, 0, 5, TRUE},
        {"page down to the end", SB_PAGEDOWN, 0, 60, TRUE},
        {"line down at the end", SB_LINEDOWN, 0, 60, FALSE},
        {"thumb", SB_THUMBTRACK, 17, 17, TRUE},
        {"top", SB_TOP, 0, 0, TRUE},
        {"bottom", SB_BOTTOM, 0, 60, TRUE},
        {"other code", SB_ENDSCROLL, 0, 60, FALSE},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(form.Scroll(noBar, s.code, s.thumb, 1), s.moved) << s.name;
        EXPECT_EQ(form.Position(), s.position) << s.name;
    }
    // A size change goes back to the top; a client area as high as the form has no range.
    form.Resize(noBar, RECT{0, 0, 240, 300}, 250, 1, 10, true);
    EXPECT_EQ(form.Position(), 0);
    EXPECT_FALSE(form.Scroll(noBar, SB_LINEDOWN, 0, 1));
}

} // namespace
