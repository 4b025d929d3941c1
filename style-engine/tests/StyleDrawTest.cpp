/*
 * Tests that draw style objects onto fresh bitmaps and check the pixels: filling of leaves and
 * owners, which children are drawn by clip, visibility and resolution, mask kinds, the separator
 * line, text placement, margins and effects, SafeDraw and the shape of regions. Render gives each
 * check its own bitmap, InkBox reduces a bitmap to the box of painted pixels, and Child builds
 * coloured children under an owner. Most checks either read single pixels or compare InkBox
 * results.
 */
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleUtils.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Untouched = clBlack; // a new bitmap's pixels

// Draws Object onto a new W x H bitmap (pixels 0) at the given resolution.
std::unique_ptr<TBitmap> Render(TSeStyleObject& object, int w, int h, const TRect& clip = TRect(), int dpi = 96)
{
    // A new bitmap on every call keeps earlier renders from showing through.
    auto bmp = std::make_unique<TBitmap>(w, h);
    object.Draw(*bmp->Canvas(), clip, dpi);
    return bmp;
}

TColor At(TBitmap& bmp, int x, int y) { return bmp.Canvas()->Pixel(x, y); }

// The smallest rectangle holding every pixel that differs from Background; empty when none.
TRect InkBox(TBitmap& bmp, TColor background)
{
    // Starts inverted so the first hit sets all four edges. Right and Bottom are exclusive: a
    // single hit at (3, 4) gives (3, 4, 4, 5).
    TRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (At(bmp, x, y) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    // No hit leaves Left at INT32_MAX and yields an empty TRect.
    return box.Left == INT32_MAX ? TRect() : box;
}

TSeStyleObject* Child(TSeStyleObject* parent, const QString& name, const TRect& bounds, TColor color)
{
    // Passing parent to the constructor makes the new object one of its children.
    auto* o = new TSeStyleObject(parent);
    o->SetName(name);
    o->SetBoundsRect(bounds);
    o->SetColor(color);
    return o;
}

} // namespace

TEST(StyleDraw, FillsLeavesAndOwnersOnRequest)
{
    TSeStyleObject root(nullptr);
    root.SetBoundsRect(TRect(0, 0, 20, 10));
    root.SetColor(clRed);
    auto bmp = Render(root, 24, 12);
    EXPECT_EQ(At(*bmp, 0, 0), clRed);
    EXPECT_EQ(At(*bmp, 19, 9), clRed);
    // Right and bottom edges are exclusive: column 20 and row 10 stay unpainted.
    EXPECT_EQ(At(*bmp, 20, 9), Untouched);
    EXPECT_EQ(At(*bmp, 19, 10), Untouched);

    // clStyleNoColor paints nothing at all.
    root.SetColor(clStyleNoColor);
    EXPECT_TRUE(InkBox(*Render(root, 24, 12), Untouched).IsEmpty());

    // An owner is not filled unless DrawIfOwner; its children are.
    root.SetColor(clRed);
    Child(&root, "Child", TRect(2, 2, 6, 6), clLime);
    bmp = Render(root, 24, 12);
    // Once the child exists, the red owner stays unfilled except where the child draws.
    EXPECT_EQ(At(*bmp, 0, 0), Untouched);
    EXPECT_EQ(At(*bmp, 2, 2), clLime);
    root.SetDrawIfOwner(true);
    bmp = Render(root, 24, 12);
    EXPECT_EQ(At(*bmp, 0, 0), clRed);
    EXPECT_EQ(At(*bmp, 5, 5), clLime);
}

TEST(StyleDraw, ChildrenByClipVisibilityAndResolution)
{
    TSeStyleObject root(nullptr);
    root.SetName("Button");
    root.SetBoundsRect(TRect(0, 0, 40, 10));
    TSeStyleObject* a = Child(&root, "Face", TRect(0, 0, 10, 10), clRed);
    Child(&root, "Face15x", TRect(10, 0, 20, 10), clLime);
    TSeStyleObject* c = Child(&root, "Other", TRect(20, 0, 30, 10), clBlue);
    TSeStyleObject* hidden = Child(&root, "Hidden", TRect(30, 0, 40, 10), clYellow);
    hidden->SetVisible(false);

    auto bmp = Render(root, 40, 10);
    EXPECT_EQ(At(*bmp, 5, 5), clRed);
    EXPECT_EQ(At(*bmp, 15, 5), Untouched); // the 1.5x variant is not shown at 96 dots
    EXPECT_EQ(At(*bmp, 25, 5), clBlue);
    EXPECT_EQ(At(*bmp, 35, 5), Untouched);

    // 144 dots is 1.5 × 96. At that resolution Face gives way to Face15x.
    bmp = Render(root, 40, 10, TRect(), 144);
    EXPECT_EQ(At(*bmp, 5, 5), Untouched); // replaced by its variant
    EXPECT_EQ(At(*bmp, 15, 5), clLime);
    EXPECT_EQ(At(*bmp, 25, 5), clBlue);

    // A clip rectangle that misses a child skips it whole.
    bmp = Render(root, 40, 10, TRect(22, 0, 23, 1));
    EXPECT_EQ(At(*bmp, 5, 5), Untouched);
    // Other still fills (25, 5) although the clip is only one pixel inside it.
    EXPECT_EQ(At(*bmp, 25, 5), clBlue);
    // A clip beyond every child draws nothing.
    EXPECT_TRUE(InkBox(*Render(root, 40, 10, TRect(50, 0, 60, 10)), Untouched).IsEmpty());

    // Mask kinds draw nothing, children included.
    c->SetKind(TSeKind::skMaskOnly);
    EXPECT_EQ(At(*Render(root, 40, 10), 25, 5), Untouched);
    a->SetKind(TSeKind::skRoundMask);
    EXPECT_EQ(At(*Render(root, 40, 10), 5, 5), Untouched);
    root.SetKind(TSeKind::skMaskOnly);
    root.SetDrawIfOwner(true);
    // Even DrawIfOwner at 144 dots leaves a mask-only root blank.
    EXPECT_TRUE(InkBox(*Render(root, 40, 10, TRect(), 144), Untouched).IsEmpty());
}

TEST(StyleDraw, SeparatorLine)
{
    TSeStyleObject o(nullptr);
    o.SetBoundsRect(TRect(0, 0, 20, 10));
    o.SetText("-");
    o.SetColor(clWhite);
    o.Font()->SetColor(clRed);
    auto bmp = Render(o, 20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(At(*bmp, x, y), (y == 4 && x >= 3 && x < 17) ? clRed : clWhite) << x << "," << y;
}

TEST(StyleDraw, TextPlacedByTextAlign)
{
    enum H { L, C, R };
    enum V { T, M, B };
    struct Case {
        TSeTextAlign Align;
        H Horz;
        V Vert;
    };
    // Each alignment is paired with its expected horizontal and vertical band.
    const Case cases[] = {
        {TSeTextAlign::taTopLeft, L, T},    {TSeTextAlign::taTopCenter, C, T},
        {TSeTextAlign::taTopRight, R, T},   {TSeTextAlign::taLeft, L, M},
        {TSeTextAlign::taCenter, C, M},     {TSeTextAlign::taRight, R, M},
        {TSeTextAlign::taBottomLeft, L, B}, {TSeTextAlign::taBottomCenter, C, B},
        {TSeTextAlign::taBottomRight, R, B},
    };
    const int w = 120, h = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(GetEnumName(TypeInfoOf<TSeTextAlign>(), int(c.Align)).toStdString());
        TSeStyleObject o(nullptr);
        o.SetBoundsRect(TRect(0, 0, w, h));
        o.Font()->SetColor(clBlack);
        o.SetText("HH&H");
        o.SetTextAlign(c.Align);
        auto bmp = Render(o, w, h);
        const TRect ink = InkBox(*bmp, clWhite);
        ASSERT_FALSE(ink.IsEmpty());
        const int cx = (ink.Left + ink.Right) / 2, cy = (ink.Top + ink.Bottom) / 2;
        switch (c.Horz) {
        // Tolerances: within 4 pixels of the left or right edge, or with the centre within 3 of
        // 60. Vertically: within 6 of the top or bottom, or with the centre within 4 of 30.
        case L: EXPECT_LT(ink.Left, 4); break;
        case C: EXPECT_NEAR(cx, w / 2, 3); break;
        case R: EXPECT_GT(ink.Right, w - 4); break;
        }
        switch (c.Vert) {
        case T: EXPECT_LT(ink.Top, 6); break;
        case M: EXPECT_NEAR(cy, h / 2, 4); break;
        case B: EXPECT_GT(ink.Bottom, h - 6); break;
        }
        // The text stays narrower than half the box, so it is placed, not stretched.
        EXPECT_LT(ink.Width(), w / 2);
    }
}

TEST(StyleDraw, TextMarginsAndRightText)
{
    TSeStyleObject o(nullptr);
    o.SetBoundsRect(TRect(0, 0, 120, 40));
    o.Font()->SetColor(clBlack);
    o.SetText("HH");
    o.SetTextAlign(TSeTextAlign::taTopLeft);
    o.SetTextMarginLeft(30);
    o.SetTextMarginTop(12);
    TRect ink = InkBox(*Render(o, 120, 40), clWhite);
    // The left margin of 30 moves the text start to 30..33. The top margin of 12 keeps it at row
    // 12 or below.
    EXPECT_GE(ink.Left, 30);
    EXPECT_LT(ink.Left, 34);
    EXPECT_GE(ink.Top, 12);

    // The right-hand text takes the mirrored alignment inside the same rectangle.
    o.SetText(QString());
    o.SetRighTSext("HH");
    o.SetTextMarginRight(10);
    ink = InkBox(*Render(o, 120, 40), clWhite);
    // With a right margin of 10, the right-hand text ends between 106 and 110.
    EXPECT_LE(ink.Right, 110);
    EXPECT_GT(ink.Right, 105);
    EXPECT_GE(ink.Top, 12);
}

TEST(StyleDraw, DisabledTextIsGrayAndShadowFollows)
{
    TSeStyleObject o(nullptr);
    o.SetBoundsRect(TRect(0, 0, 60, 20));
    o.Font()->SetColor(clRed);
    o.SetText("HH");
    o.SetTextAlign(TSeTextAlign::taCenter);
    auto reddish = [](TBitmap& bmp) {
        int n = 0;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x) {
                const TColor c = At(bmp, x, y);
                // A pixel counts as reddish when red exceeds green by more than 40. Disabled text
                // must still paint, but with no such pixels.
                n += GetRValue(c) > GetGValue(c) + 40;
            }
        return n;
    };
    EXPECT_GT(reddish(*Render(o, 60, 20)), 0);
    o.SetEnabled(false);
    auto gray = Render(o, 60, 20);
    EXPECT_FALSE(InkBox(*gray, clWhite).IsEmpty());
    EXPECT_EQ(reddish(*gray), 0);
    EXPECT_EQ(o.Font()->Color(), clRed); // the object's own font is left alone

    o.SetEnabled(true);
    o.Font()->SetColor(clBlack);
    const TRect plain = InkBox(*Render(o, 60, 20), clWhite);
    o.SetTextEffect(TSeTextEffect::teShadow);
    auto shadowed = Render(o, 60, 20);
    const TRect withShadow = InkBox(*shadowed, clWhite);
    // The shadow widens the ink box by exactly one pixel to the right and one down.
    EXPECT_EQ(withShadow, TRect(plain.Left, plain.Top, plain.Right + 1, plain.Bottom + 1));
    // The row below the text and the column right of it hold only shadow: shades of gray no
    // darker than clGray.
    int shadowPixels = 0;
    auto checkShadow = [&](int x, int y) {
        const TColor c = At(*shadowed, x, y);
        EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) >= 0x80)
            << x << "," << y;
        // Non-white shadow pixels are counted, so a missing shadow fails the test even though each
        // pixel passes the gray check.
        shadowPixels += c != clWhite;
    };
    for (int x = plain.Left; x <= plain.Right; ++x)
        checkShadow(x, plain.Bottom);
    for (int y = plain.Top; y < plain.Bottom; ++y)
        checkShadow(plain.Right, y);
    EXPECT_GT(shadowPixels, 0);
}

TEST(StyleDraw, SafeDrawAtMarginSize)
{
    TSeStyleObject o(nullptr);
    o.SetBoundsRect(TRect(2, 2, 12, 6));
    o.SetMarginTop(5);
    o.SetMarginBottom(5);
    o.SetColor(clRed);
    TBitmap bmp(16, 10);
    // Margins of 5 + 5 exceed the height of 4. Drawing must still fill exactly the bounds and
    // leave them unchanged.
    o.SafeDraw(*bmp.Canvas(), TRect());
    EXPECT_EQ(o.BoundsRect(), TRect(2, 2, 12, 6));
    EXPECT_EQ(InkBox(bmp, Untouched), TRect(2, 2, 12, 6));
    EXPECT_EQ(At(bmp, 2, 2), clRed);
    EXPECT_EQ(At(bmp, 11, 5), clRed);
}

TEST(StyleDraw, Regions)
{
    TSeStyleObject root(nullptr);
    root.SetBoundsRect(TRect(0, 0, 40, 20));
    // A childless object's region is its bounds as one rectangle.
    EXPECT_EQ(root.GetRegion()->Rects(), std::vector<TRect>({TRect(0, 0, 40, 20)}));

    TSeStyleObject* a = Child(&root, "A", TRect(0, 0, 10, 5), clRed);
    TSeStyleObject* b = Child(&root, "B", TRect(30, 0, 40, 5), clRed);
    Child(&root, "C", TRect(0, 10, 40, 20), clRed)->SetVisible(false);
    // A masked owner is the union of its visible children.
    EXPECT_EQ(root.GetRegion()->BoundingRect(), TRect(0, 0, 40, 5));
    EXPECT_FALSE(root.GetRegion()->Contains(Point(20, 2)));
    root.SetMasked(false);
    EXPECT_TRUE(root.GetRegion()->Contains(Point(20, 15)));
    root.SetMasked(true);

    a->SetKind(TSeKind::skNoMask);
    b->SetKind(TSeKind::skTranparent);
    // With A unmasked and B transparent, the expected region is null.
    EXPECT_EQ(root.GetRegion(), nullptr);
    root.SetKind(TSeKind::skTranparentOnly);
    root.SetDrawIfOwner(true);
    EXPECT_EQ(root.GetRegion(), nullptr);

    TSeStyleObject round(nullptr);
    round.SetKind(TSeKind::skRoundMask);
    round.SetBoundsRect(TRect(0, 0, 20, 20));
    round.SetMarginLeft(10);
    round.SetMarginTop(10);
    const auto r = round.GetRegion();
    // Round mask with margins of 10: the region spans 21 × 21, (0, 0) lies outside it and the
    // centre lies inside.
    EXPECT_EQ(r->BoundingRect(), TRect(0, 0, 21, 21));
    EXPECT_FALSE(r->Contains(Point(0, 0)));
    EXPECT_TRUE(r->Contains(Point(10, 10)));
    round.SetWidth(0);
    // A width of 0 yields no region.
    EXPECT_EQ(round.GetRegion(), nullptr);
}
