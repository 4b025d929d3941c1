/*
 * Tests AlignItems, which places each TAlignItem's Bounds inside a parent rectangle minus padding
 * according to its TAlignLayout. The tests cover every alignment on a single item, the order in
 * which side strips take space, hidden items, clamping of oversized items, the use of NaturalSize,
 * and parsing of alignment names.
 */
#include "fmx/runtime/Align.h"

#include <gtest/gtest.h>

namespace {

// Arguments are left, top, width and height, as in QRectF.
QRectF Rect(double l, double t, double w, double h) { return QRectF(l, t, w, h); }

} // namespace

// One item in a 100 x 50 parent with padding 0 and margins (1,2,3,4); its own place is
// (10, 5, 20 x 10).
TEST(AlignLayout, EachAlignPlacesOneItem)
{
    // Margins (1,2,3,4) are left, top, right, bottom. Traced: Top gives x 1, y 2, width 100-1-3 =
    // 96. Bottom gives y 50-4-10 = 36. Right gives x 100-3-20 = 77 and height 50-2-4 = 44. Center
    // gives x 1+(96-20)/2 = 39 and y 2+(44-10)/2 = 19. Fit keeps the 2:1 ratio, is limited by the
    // height of 44 to a width of 88 and sits at x 1+(96-88)/2 = 5; FitLeft sits at 1 and FitRight
    // at 9.
    struct Case {
        TAlignLayout Align;
        QRectF Expected;
    } cases[] = {
        {TAlignLayout::None, Rect(10, 5, 20, 10)},
        {TAlignLayout::Top, Rect(1, 2, 96, 10)},
        {TAlignLayout::MostTop, Rect(1, 2, 96, 10)},
        {TAlignLayout::Bottom, Rect(1, 36, 96, 10)},
        {TAlignLayout::MostBottom, Rect(1, 36, 96, 10)},
        {TAlignLayout::Left, Rect(1, 2, 20, 44)},
        {TAlignLayout::MostLeft, Rect(1, 2, 20, 44)},
        {TAlignLayout::Right, Rect(77, 2, 20, 44)},
        {TAlignLayout::MostRight, Rect(77, 2, 20, 44)},
        {TAlignLayout::Client, Rect(1, 2, 96, 44)},
        {TAlignLayout::Contents, Rect(1, 2, 96, 44)},
        {TAlignLayout::Center, Rect(39, 19, 20, 10)},
        {TAlignLayout::VertCenter, Rect(1, 19, 96, 10)},
        {TAlignLayout::HorzCenter, Rect(39, 2, 20, 44)},
        {TAlignLayout::Horizontal, Rect(1, 5, 96, 10)},
        {TAlignLayout::Vertical, Rect(10, 2, 20, 44)},
        {TAlignLayout::Fit, Rect(5, 2, 88, 44)},
        {TAlignLayout::FitLeft, Rect(1, 2, 88, 44)},
        {TAlignLayout::FitRight, Rect(9, 2, 88, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Align));
        TAlignItem item;
        item.Align = c.Align;
        item.Margins = {1, 2, 3, 4};
        item.Bounds = Rect(10, 5, 20, 10);
        // Empty padding is zero on every side.
        AlignItems(Rect(0, 0, 100, 50), {}, {&item});
        EXPECT_EQ(item.Bounds, c.Expected);
    }
}

TEST(AlignLayout, SidesTakeTheirStripsInOrderAndClientTakesTheRest)
{
    TAlignItem top, left, client, mostRight, contents, hidden;
    top.Align = TAlignLayout::Top;
    top.Bounds = Rect(0, 0, 5, 10);
    left.Align = TAlignLayout::Left;
    left.Bounds = Rect(0, 0, 15, 5);
    client.Align = TAlignLayout::Client;
    mostRight.Align = TAlignLayout::MostRight; // placed before Top although it comes later
    mostRight.Bounds = Rect(0, 0, 20, 5);
    contents.Align = TAlignLayout::Contents;
    hidden.Align = TAlignLayout::Top;
    hidden.Bounds = Rect(0, 0, 5, 30);
    hidden.Visible = false;
    // Padding 2 leaves (2,2,96,56). MostRight goes first, taking x 78 to 98 at full height. Top
    // then takes the remaining width of 76. The hidden item takes no space, so Left starts at y 12
    // with height 46, and Client fills x 17 to 78. Contents ignores both the padding and the other
    // items.
    AlignItems(Rect(0, 0, 100, 60), {2, 2, 2, 2}, {&top, &hidden, &left, &client, &mostRight, &contents});
    EXPECT_EQ(mostRight.Bounds, Rect(78, 2, 20, 56));
    EXPECT_EQ(top.Bounds, Rect(2, 2, 76, 10));
    EXPECT_EQ(left.Bounds, Rect(2, 12, 15, 46));
    EXPECT_EQ(client.Bounds, Rect(17, 12, 61, 46));
    EXPECT_EQ(contents.Bounds, Rect(0, 0, 100, 60)); // the whole parent, padding ignored
}

TEST(AlignLayout, FixedSizeStaysCentredAndStripsNeverOverflow)
{
    TAlignItem fixed;
    fixed.Align = TAlignLayout::Client;
    fixed.FixedHeight = 20;
    TAlignItem wide;
    wide.Align = TAlignLayout::Left;
    wide.Bounds = Rect(0, 0, 500, 0);
    // The 500-wide Left strip is clamped to the parent's 100, leaving Client zero width at x 100.
    // Its FixedHeight of 20 is centred: (60-20)/2 = 20.
    AlignItems(Rect(0, 0, 100, 60), {}, {&wide, &fixed});
    EXPECT_EQ(wide.Bounds, Rect(0, 0, 100, 60));
    EXPECT_EQ(fixed.Bounds, Rect(100, 20, 0, 20));
}

// An item without a size takes its natural size in the dimensions its alignment keeps.
TEST(AlignLayout, ItemsWithoutSizeTakeTheirNaturalSizeWhereTheAlignKeepsIt)
{
    // With NaturalSize 10x6, Center gives (100-10)/2 = 45 and (50-6)/2 = 22; an own width of 20 is
    // kept, giving x 40. None keeps its position (3,4) and takes the natural size, while a Left
    // strip's width stays 0.
    struct Case {
        TAlignLayout Align;
        QSizeF Own;
        QRectF Expected;
    } cases[] = {
        {TAlignLayout::Center, {0, 0}, Rect(45, 22, 10, 6)},
        {TAlignLayout::Center, {20, 0}, Rect(40, 22, 20, 6)}, // a width of its own stays
        {TAlignLayout::None, {0, 0}, Rect(3, 4, 10, 6)},
        {TAlignLayout::VertCenter, {0, 0}, Rect(0, 22, 100, 6)},
        {TAlignLayout::HorzCenter, {0, 0}, Rect(45, 0, 10, 50)},
        {TAlignLayout::Left, {0, 0}, Rect(0, 0, 0, 50)}, // a side strip keeps what it was given
        {TAlignLayout::Client, {0, 0}, Rect(0, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Align));
        TAlignItem item;
        item.Align = c.Align;
        item.Bounds = QRectF(QPointF(3, 4), c.Own);
        item.NaturalSize = QSizeF(10, 6);
        AlignItems(Rect(0, 0, 100, 50), {}, {&item});
        EXPECT_EQ(item.Bounds, c.Expected);
    }
}

TEST(AlignLayout, NamesReadAsMembers)
{
    // Names match case-insensitively, and an unknown name maps to None.
    EXPECT_EQ(AlignLayoutFromName("vertcenter"), TAlignLayout::VertCenter);
    EXPECT_EQ(AlignLayoutFromName("FitRight"), TAlignLayout::FitRight);
    EXPECT_EQ(AlignLayoutFromName("Sideways"), TAlignLayout::None);
}
