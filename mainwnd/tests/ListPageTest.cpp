// The page a look-up shows, the clamping of pages near the end of the list and the result
// that a typed text selects in the search modes.
#include "mainwnd/lookup/ListPage.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    const char* what;
    LONG found, count, rows, top;
    BOOL force;
    bool refill;
    LONG first;
};

TEST(ListPageTest, ALookUpShowsTheFoundHeadwordFirstUnlessItIsVisibleBelowTheTop)
{
    const PageCase cases[] = {
        {"a new page starts at the found headword", 40, 100, 12, 0, FALSE, true, 40},
        {"visible below the first row: only the selection moves", 5, 100, 12, 0, FALSE, false, 5},
        {"the last visible row still counts as visible", 11, 100, 12, 0, FALSE, false, 11},
        {"the first row of the page refills the same page", 20, 100, 12, 20, FALSE, true, 20},
        {"one row past the page refills", 32, 100, 12, 20, FALSE, true, 32},
        {"the last headword shows the last full page", 99, 100, 12, 0, FALSE, true, 88},
        {"the last page is always refilled", 95, 100, 12, 88, FALSE, true, 88},
        {"a forced refill refills a visible headword", 5, 100, 12, 0, TRUE, true, 5},
        {"a list shorter than a page starts at 0", 3, 5, 12, 0, FALSE, true, 0},
    };
    for (const PageCase& c : cases) {
        const LookUpPage page = PlanLookUpPage(c.found, c.count, c.rows, c.top, c.force);
        EXPECT_EQ(page.refill, c.refill) << c.what;
        EXPECT_EQ(page.first, c.first) << c.what;
    }
}

TEST(ListPageTest, PagesNearTheEndAreClampedToAFullPage)
{
    EXPECT_EQ(ClampPage(10, 100, 12).first, 10);
    EXPECT_FALSE(ClampPage(10, 100, 12).clamped);
    EXPECT_FALSE(ClampPage(88, 100, 12).clamped);
    const ClampedPage end = ClampPage(95, 100, 12);
    EXPECT_EQ(end.first, 88);
    EXPECT_TRUE(end.clamped);
    // Fewer rows than a page: the page starts at 0 and the requested row stays current.
    const ClampedPage shortList = ClampPage(3, 5, 12);
    EXPECT_EQ(shortList.first, 0);
    EXPECT_TRUE(shortList.clamped);
}

TEST(ListPageTest, TypedTextSelectsTheFirstResultBeginningWithItIgnoringCaseAndMarkup)
{
    const std::vector<CString> results = {CString(u"Abend<transcript> (a)</transcript>"),
                                          CString(u"Haus<transcript></transcript>"),
                                          CString(u"Hausbau<transcript></transcript>"),
                                          CString(u"дом<transcript></transcript>")};
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"hau")), 1);
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"HAUSB")), 2);
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"ДО")), 3);
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"")), 0);
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"transcript")), 0);
    EXPECT_EQ(FindResultBeginningWith(results, CString(u"Zug")), 0);
    EXPECT_EQ(FindResultBeginningWith({}, CString(u"Zug")), 0);

    EXPECT_EQ(FindResultEqualTo(results, CString(u"HAUS")), 1);
    EXPECT_EQ(FindResultEqualTo(results, CString(u"Hau")), 4);
}

} // namespace
