/*
 * Checks the viewer's geometry helpers with tables of cases: the small grip square around a corner
 * or the centre of a bounds rectangle, the mapping of a coordinate through a scale, and the
 * rectangle that results from dragging each grip by an offset. The expected values pin down
 * integer division toward zero and the rounding of halves to even.
 */
#include "designer/ObjectViewer.h"

#include <gtest/gtest.h>

TEST(ObjectViewer, GripRectanglesDivideTowardZero)
{
    struct Case {
        TRect Bounds;
        TGripKind Kind;
        TRect Expected;
    };
    // Each grip is 6 pixels square and centred on its point; for gkMove the centre is
    // (Left+Right)/2 truncated toward zero, so 10 and 31 give 20, and -3 and 0 give -1, hence
    // -4..2.
    const Case cases[] = {
        {TRect(10, 20, 31, 41), TGripKind::gkMove, TRect(17, 27, 23, 33)},
        {TRect(-3, -3, 0, 0), TGripKind::gkMove, TRect(-4, -4, 2, 2)}, // -3 div 2 = -1, not -2
        {TRect(-5, -7, 2, 0), TGripKind::gkMove, TRect(-4, -6, 2, 0)},
        {TRect(10, 20, 30, 40), TGripKind::gkTopLeft, TRect(7, 17, 13, 23)},
        {TRect(10, 20, 30, 40), TGripKind::gkTopRight, TRect(27, 17, 33, 23)},
        {TRect(10, 20, 30, 40), TGripKind::gkBottomLeft, TRect(7, 37, 13, 43)},
        {TRect(10, 20, 30, 40), TGripKind::gkBottomRight, TRect(27, 37, 33, 43)},
    };
    for (const Case& c : cases) {
        const TRect r = GetGripRect(c.Bounds, c.Kind);
        EXPECT_EQ(r.Left, c.Expected.Left) << int(c.Kind);
        EXPECT_EQ(r.Top, c.Expected.Top) << int(c.Kind);
        EXPECT_EQ(r.Right, c.Expected.Right) << int(c.Kind);
        EXPECT_EQ(r.Bottom, c.Expected.Bottom) << int(c.Kind);
    }
}

TEST(ObjectViewer, PointMappingRoundsHalvesToEven)
{
    struct Case {
        int X;
        double Scale;
        int Expected;
    };
    // The coordinate is divided by the scale and halves go to the even value: 12/8 = 1.5 gives 2,
    // 20/8 = 2.5 gives 2, and -12/8 gives -2.
    const Case cases[] = {{4, 8, 0}, {12, 8, 2}, {20, 8, 2}, {28, 8, 4}, {3, 2, 2}, {5, 2, 2}, {1, 2, 0},
                          {7, 4, 2},  {3, 8, 0},  {5, 8, 1},  {9, 1, 9},  {-4, 8, 0}, {-12, 8, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(ViewerPoint(c.X, c.X, c.Scale).X, c.Expected) << c.X << " at " << c.Scale;
        EXPECT_EQ(ViewerPoint(0, c.X, c.Scale).Y, c.Expected);
    }
}

TEST(ObjectViewer, DraggingEachGripMovesItsEdges)
{
    const TRect b(10, 20, 30, 40);
    struct Case {
        TGripKind Kind;
        TRect Expected;
    };
    // With offset (3,-4), gkMove shifts all four edges, and each corner grip moves only its own
    // two edges.
    const Case cases[] = {
        {TGripKind::gkMove, TRect(13, 16, 33, 36)},     {TGripKind::gkTopLeft, TRect(13, 16, 30, 40)},
        {TGripKind::gkTopRight, TRect(10, 16, 33, 40)}, {TGripKind::gkBottomLeft, TRect(13, 20, 30, 36)},
        {TGripKind::gkBottomRight, TRect(10, 20, 33, 36)},
    };
    for (const Case& c : cases) {
        const TRect r = DragGrip(b, c.Kind, 3, -4);
        EXPECT_TRUE(r.Left == c.Expected.Left && r.Top == c.Expected.Top && r.Right == c.Expected.Right &&
                    r.Bottom == c.Expected.Bottom)
            << int(c.Kind);
    }
}
