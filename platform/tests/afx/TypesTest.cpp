// CPoint, CSize and CRect: the arithmetic the programs do with them.

#include "platform/afx/AfxTypes.h"
#include "platform/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

TEST(CRectTest, IntersectionUnionAndHitTesting)
{
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    // Rectangles that only touch have no intersection.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(r.IsRectEmpty());
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 1, 1), CRect(5, 6, 7, 8)));
    EXPECT_EQ(r, CRect(0, 0, 7, 8));
    // An empty rectangle adds nothing to a union.
    EXPECT_TRUE(r.UnionRect(CRect(), CRect(2, 2, 4, 4)));
    EXPECT_EQ(r, CRect(2, 2, 4, 4));
    // The right and bottom edges are outside.
    EXPECT_TRUE(r.PtInRect(CPoint(2, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(4, 3)));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(1, 0, 5, 6));
    r.OffsetRect(-1, 10);
    EXPECT_EQ(r.TopLeft(), CPoint(0, 10));
    EXPECT_EQ(r.Size(), CSize(4, 6));
    EXPECT_EQ(r.CenterPoint(), CPoint(2, 13));
}

TEST(CPointTest, APenMessagesPointKeepsItsSign)
{
    // A pen moved off the window's left or top edge reports negative co-ordinates.
    const CPoint p(MAKELPARAM(static_cast<WORD>(-5), 300));
    EXPECT_EQ(p, CPoint(-5, 300));
    EXPECT_EQ(p - CPoint(-10, 100), CSize(5, 200));
    EXPECT_EQ(p + CSize(5, -300), CPoint(0, 0));
}

} // namespace
