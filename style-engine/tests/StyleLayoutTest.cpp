/*
 * Tests how style objects lay out their children and which object a point hits. Child adds a
 * TSeStyleObject with an alignment and starting bounds to a parent, and setting the parent's
 * bounds then runs layout, so each test checks the absolute rectangles the alignment rules give.
 * The hit tests compare FindObjectByPoint, which honors visibility, resolution variants, object
 * kinds and the design-time flag that DesignMode switches, with FindObjectByPointAll, which skips
 * some of those checks. The last test shows extents held to the 32-bit range.
 */
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleRegistry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The parent passed to the constructor owns the new object; the bounds given here are only a
// start, since the parent's layout replaces them for docked alignments.
TSeStyleObject* Child(TSeStyleObject* parent, const QString& name, TSeAlign align, const TRect& bounds)
{
    auto* o = new TSeStyleObject(parent);
    o->SetName(name);
    o->SetAlign(align);
    o->SetBoundsRect(bounds);
    return o;
}

// Saves the global design-time flag, sets it and restores it on destruction, so a failing
// assertion cannot leave the mode changed for later tests.
class DesignMode {
public:
    explicit DesignMode(bool on) : FSaved(DesignTimeMode()) { SetDesignTimeMode(on); }
    ~DesignMode() { SetDesignTimeMode(FSaved); }

private:
    bool FSaved;
};

} // namespace

TEST(StyleLayout, DocumentedExample)
{
    TSeStyleObject parent(nullptr);
    TSeStyleObject* a = Child(&parent, "A", TSeAlign::saMostTop, TRect(0, 0, 1, 10));
    TSeStyleObject* b = Child(&parent, "B", TSeAlign::saLeft, TRect(0, 0, 20, 1));
    TSeStyleObject* c = Child(&parent, "C", TSeAlign::saClient, TRect(0, 0, 1, 1));
    TSeStyleObject* d = Child(&parent, "D", TSeAlign::saBottom, TRect(0, 0, 1, 5));
    // Layout of 100 by 50: A takes the top 10 rows, D the bottom 5 (45 to 50), B the left 20 of
    // the 10 to 45 band, and C fills the rest, 20 to 100.
    parent.SetBoundsRect(TRect(0, 0, 100, 50));
    EXPECT_EQ(a->BoundsRect(), TRect(0, 0, 100, 10));
    EXPECT_EQ(d->BoundsRect(), TRect(0, 45, 100, 50));
    EXPECT_EQ(b->BoundsRect(), TRect(0, 10, 20, 45));
    EXPECT_EQ(c->BoundsRect(), TRect(20, 10, 100, 45));

    // Absolute coordinates: moving the parent moves the docked children with it.
    parent.SetLeft(7);
    // Moving the parent by 7 shifts C's left and right by 7.
    EXPECT_EQ(c->BoundsRect(), TRect(27, 10, 107, 45));
}

TEST(StyleLayout, PassOrderAndVisibility)
{
    TSeStyleObject parent(nullptr);
    // Declared before the "most" rules, placed after them.
    TSeStyleObject* top = Child(&parent, "Top", TSeAlign::saTop, TRect(0, 0, 1, 4));
    TSeStyleObject* mostRight = Child(&parent, "MostRight", TSeAlign::saMostRight, TRect(0, 0, 6, 1));
    TSeStyleObject* mostBottom = Child(&parent, "MostBottom", TSeAlign::saMostBottom, TRect(0, 0, 1, 3));
    TSeStyleObject* hidden = Child(&parent, "Hidden", TSeAlign::saClient, TRect(1, 2, 3, 4));
    hidden->SetVisible(false);
    TSeStyleObject* angle = Child(&parent, "Angle", TSeAlign::saTopRightAngle, TRect(0, 0, 5, 5));
    angle->SetVisible(false);
    TSeStyleObject* center = Child(&parent, "Center", TSeAlign::saCenter, TRect(0, 0, 30, 10));
    // 51 by 40: MostBottom takes rows 37 to 40 across the full width, MostRight columns 45 to 51
    // above it, and Top only then gets height 4 in the remaining width of 45.
    parent.SetBoundsRect(TRect(0, 0, 51, 40));

    EXPECT_EQ(mostBottom->BoundsRect(), TRect(0, 37, 51, 40));
    EXPECT_EQ(mostRight->BoundsRect(), TRect(45, 0, 51, 37));
    EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 45, 4));
    // The hidden client child keeps its own rectangle, while the hidden top-right-angle child is
    // still placed in the corner: 51 - 5 = 46.
    EXPECT_EQ(hidden->BoundsRect(), TRect(1, 2, 3, 4));
    EXPECT_EQ(angle->BoundsRect(), TRect(46, 0, 51, 5));
    // Free width 45: left offset 7; free height 33: top offset 4 + 11.
    EXPECT_EQ(center->BoundsRect(), TRect(7, 15, 37, 25));
}

TEST(StyleLayout, BoundsWriters)
{
    TSeStyleObject parent(nullptr);
    TSeStyleObject* bl = Child(&parent, "BL", TSeAlign::saBottomLeft, TRect(0, 10, 5, 15));
    // The parent grows from 0 to 20 high, so BL's top moves from 10 to 30 with the bottom edge.
    parent.SetBoundsRect(TRect(0, 0, 50, 20));
    EXPECT_EQ(bl->Top(), 30);
    // The same rectangle again runs no layout.
    parent.SetBoundsRect(TRect(0, 0, 50, 20));
    EXPECT_EQ(bl->Top(), 30);
    // Five more rows move BL's top five further, to 35.
    parent.SetHeight(25);
    EXPECT_EQ(bl->Top(), 35);
    EXPECT_EQ(bl->Height(), 5); // stored directly, not re-laid out

    // A negative width is stored as 0.
    parent.SetWidth(-5);
    EXPECT_EQ(parent.Width(), 0);
    // A rectangle with right below left and bottom above top collapses to zero size at its
    // top-left corner.
    parent.SetBoundsRect(TRect(10, 10, 5, 0));
    EXPECT_EQ(parent.BoundsRect(), TRect(10, 10, 10, 10));
}

TEST(StyleLayout, FollowersOfMoveAndResize)
{
    TSeStyleObject fresh(nullptr);
    TSeStyleObject* stays = Child(&fresh, "Stays", TSeAlign::saTopLeft, TRect(10, 10, 20, 20));
    fresh.SetBoundsRect(TRect(5, 3, 105, 53)); // never sized before: old width 0
    // A parent never sized before does not move its top-left follower when it is first placed.
    EXPECT_EQ(stays->BoundsRect(), TRect(10, 10, 20, 20));

    TSeStyleObject parent(nullptr);
    parent.SetBoundsRect(TRect(0, 0, 100, 50));
    TSeStyleObject* tl = Child(&parent, "TL", TSeAlign::saTopLeft, TRect(10, 10, 20, 20));
    TSeStyleObject* tr = Child(&parent, "TR", TSeAlign::saTopRight, TRect(90, 10, 95, 15));
    TSeStyleObject* br = Child(&parent, "BR", TSeAlign::saBottomRight, TRect(10, 20, 15, 25));
    // The parent moves by 5 and 3 and grows by 20 and 10: TL follows the move only, TR also the
    // extra width (90 + 5 + 20 = 115), and BR's expectations are written as the new width and
    // height minus its first Left and Top.
    parent.SetBoundsRect(TRect(5, 3, 125, 63));
    EXPECT_EQ(tl->BoundsRect(), TRect(15, 13, 25, 23));
    EXPECT_EQ(tr->BoundsRect(), TRect(115, 13, 120, 18));
    EXPECT_EQ(br->Left(), 120 - 10);
    EXPECT_EQ(br->Top(), 60 - 20);
}

TEST(StyleLayout, LayoutWithoutBoundsChangeMovesNothing)
{
    TSeStyleObject parent(nullptr);
    parent.SetBoundsRect(TRect(0, 0, 100, 50));
    TSeStyleObject* br = Child(&parent, "BR", TSeAlign::saBottomRight, TRect(10, 20, 15, 25));
    TSeStyleObject* bl = Child(&parent, "BL", TSeAlign::saBottomLeft, TRect(0, 30, 5, 35));
    TSeStyleObject* tl = Child(&parent, "TL", TSeAlign::saTopLeft, TRect(1, 1, 2, 2));
    // From 100 by 50 to 120 by 60: BR moves from 10, 20 to 110, 40 and BL's top from 30 to 40.
    parent.SetBoundsRect(TRect(0, 0, 120, 60));
    const TRect brAfter = br->BoundsRect();
    const TRect blAfter = bl->BoundsRect();
    EXPECT_EQ(brAfter, TRect(110, 40, 115, 45));
    EXPECT_EQ(blAfter, TRect(0, 40, 5, 45));

    // Repaints run the layout again and again.
    for (int i = 0; i < 3; ++i) {
        // Running layout with no change of bounds must leave the followers where the resize put
        // them.
        parent.Aligning();
        parent.AligningAll();
    }
    EXPECT_EQ(br->BoundsRect(), brAfter);
    EXPECT_EQ(bl->BoundsRect(), blAfter);
    EXPECT_EQ(tl->BoundsRect(), TRect(1, 1, 2, 2));

    // A copy is settled too: laying it out leaves its children where they were copied.
    InitStyleEngine();
    // The copy has no parent and is owned by the unique_ptr.
    std::unique_ptr<TSeStyleObject> copy(parent.CreateCopy(nullptr));
    ASSERT_NE(copy, nullptr);
    copy->AligningAll();
    EXPECT_EQ(copy->FindObjectByName("BR")->BoundsRect(), brAfter);
    EXPECT_EQ(copy->FindObjectByName("BL")->BoundsRect(), blAfter);
}

TEST(StyleLayout, AllAndTextRules)
{
    TSeStyleObject parent(nullptr);
    TSeStyleObject* all = Child(&parent, "All", TSeAlign::saAll, TRect(3, 3, 4, 4));
    TSeStyleObject* text = Child(&parent, "Text", TSeAlign::saText, TRect(2, 4, 3, 9));
    text->SetTextMarginLeft(3);
    text->SetTextMarginRight(4);
    parent.SetBoundsRect(TRect(0, 0, 40, 30));
    // saAll covers the whole parent.
    EXPECT_EQ(all->BoundsRect(), TRect(0, 0, 40, 30));
    EXPECT_EQ(text->BoundsRect(), TRect(2, 4, 9, 9)); // empty text: margins only

    text->SetText("Wide caption");
    parent.Aligning();
    // With text the width exceeds the 7 margin pixels by more than 20, while the left and the
    // height of 5 stay.
    EXPECT_GT(text->Width(), 7 + 20);
    EXPECT_EQ(text->Left(), 2);
    EXPECT_EQ(text->Height(), 5);
}

TEST(StyleLayout, PointHitsLastDeepestChild)
{
    TSeStyleObject parent(nullptr);
    parent.SetBoundsRect(TRect(0, 0, 100, 100));
    TSeStyleObject* a = Child(&parent, "A", TSeAlign::saNone, TRect(10, 10, 60, 60));
    TSeStyleObject* b = Child(&parent, "B", TSeAlign::saNone, TRect(40, 40, 90, 90));
    TSeStyleObject* inner = Child(a, "Inner", TSeAlign::saNone, TRect(12, 12, 20, 20));

    // B, added after A, wins where they overlap; Inner, deeper, wins inside A; a point in no child
    // hits the parent, and one at x = 100, the parent's right edge, hits nothing.
    EXPECT_EQ(parent.FindObjectByPoint(Point(50, 50), 96), b);
    EXPECT_EQ(parent.FindObjectByPoint(Point(15, 15), 96), inner);
    EXPECT_EQ(parent.FindObjectByPoint(Point(30, 30), 96), a);
    EXPECT_EQ(parent.FindObjectByPoint(Point(95, 5), 96), &parent);
    EXPECT_EQ(parent.FindObjectByPoint(Point(60, 20), 96), &parent); // right edge is outside A
    EXPECT_EQ(parent.FindObjectByPoint(Point(100, 50), 96), nullptr);
    EXPECT_EQ(parent.FindObjectByPointAll(Point(50, 50)), b);

    b->SetVisible(false);
    // Once B is hidden the designer's pick falls through to A.
    EXPECT_EQ(parent.FindObjectByPoint(Point(50, 50), 96), a);
    EXPECT_EQ(parent.FindObjectByPointAll(Point(50, 50)), b); // no visibility test
    parent.SetVisible(false);
    // A hidden parent hides its whole subtree from this search.
    EXPECT_EQ(parent.FindObjectByPoint(Point(50, 50), 96), nullptr);
}

TEST(StyleLayout, PointHitsResolutionVariant)
{
    TSeStyleObject parent(nullptr);
    parent.SetName("Button");
    parent.SetBoundsRect(TRect(0, 0, 40, 40));
    TSeStyleObject* face15 = Child(&parent, "Face15x", TSeAlign::saNone, TRect(0, 0, 30, 30));
    TSeStyleObject* face = Child(&parent, "Face", TSeAlign::saNone, TRect(0, 0, 30, 30));
    // With two children at the same spot, the resolution argument picks Face15x at 144 and Face at
    // 96.
    EXPECT_EQ(parent.FindObjectByPoint(Point(5, 5), 144), face15);
    EXPECT_EQ(parent.FindObjectByPoint(Point(5, 5), 96), face);
    // A plain object with a variant of another resolution shows at neither.
    EXPECT_EQ(parent.FindObjectByPoint(Point(5, 5), 192), &parent);
    // Without resolution matching the last child wins.
    EXPECT_EQ(parent.FindObjectByPointAll(Point(5, 5)), face);
}

TEST(StyleLayout, TransparentKindsAndDesignTimeMode)
{
    TSeStyleObject parent(nullptr);
    parent.SetBoundsRect(TRect(0, 0, 100, 100));
    TSeStyleObject* glass = Child(&parent, "Glass", TSeAlign::saNone, TRect(0, 0, 50, 50));
    glass->SetKind(TSeKind::skTranparent);
    TSeStyleObject* below = Child(glass, "Below", TSeAlign::saNone, TRect(0, 0, 20, 20));
    TSeStyleObject* mask = Child(&parent, "Mask", TSeAlign::saNone, TRect(60, 60, 80, 80));
    mask->SetKind(TSeKind::skMaskOnly);

    {
        DesignMode off(false);
        // Outside design mode the transparent Glass and its child Below are not hit, so the point
        // falls to the parent; asked directly, Glass returns nullptr.
        EXPECT_EQ(parent.FindObjectByPoint(Point(10, 10), 96), &parent);
        EXPECT_EQ(parent.FindObjectByPoint(Point(30, 30), 96), &parent);
        EXPECT_EQ(parent.FindObjectByPointAll(Point(10, 10)), &parent);
        EXPECT_EQ(glass->FindObjectByPoint(Point(30, 30), 96), nullptr);
    }
    {
        DesignMode on(true);
        // In design mode Below and Glass are both hit.
        EXPECT_EQ(parent.FindObjectByPoint(Point(10, 10), 96), below);
        EXPECT_EQ(parent.FindObjectByPoint(Point(30, 30), 96), glass);
        EXPECT_EQ(parent.FindObjectByPointAll(Point(10, 10)), below);
    }
    // Mask-only parts are hit by the designer's pick but never by the full walk.
    EXPECT_EQ(parent.FindObjectByPoint(Point(70, 70), 96), mask);
    EXPECT_EQ(parent.FindObjectByPointAll(Point(70, 70)), &parent);
    // Mask now covers the whole parent, and Glass is taken out.
    mask->SetBoundsRect(TRect(0, 0, 100, 100));
    parent.Remove(glass);
    // keep owns Glass once it is out of the parent.
    std::unique_ptr<TSeStyleObject> keep(glass);
    parent.SetKind(TSeKind::skRoundMask);
    // A round-mask parent gives nullptr for this point even though Mask covers it.
    EXPECT_EQ(parent.FindObjectByPointAll(Point(70, 70)), nullptr);
}

// A damaged file may carry any position and size: extents are held to the 32-bit range, so
// Left + Width and Top + Height never overflow.
TEST(StyleLayout, GeometryFromADamagedFileStaysWithinRange)
{
    TSeStyleObject o(nullptr);
    o.SetLeft(INT32_MAX - 10);
    o.SetWidth(100);
    // Left INT32_MAX - 10 leaves room for 10, so the width of 100 is cut to 10 and Right is
    // INT32_MAX.
    EXPECT_EQ(o.Width(), 10);
    EXPECT_EQ(o.BoundsRect().Right, INT32_MAX);
    o.SetTop(-5);
    o.SetHeight(INT32_MAX);
    // Top -5 leaves room for the full height.
    EXPECT_EQ(o.Height(), INT32_MAX);
    EXPECT_EQ(o.BoundsRect().Bottom, INT32_MAX - 5);
    o.SetBoundsRect(TRect(INT32_MIN, 0, INT32_MAX, 10));
    // The span from INT32_MIN to INT32_MAX exceeds INT32_MAX, so the width is cut to INT32_MAX and
    // Right becomes -1.
    EXPECT_EQ(o.Width(), INT32_MAX);
    EXPECT_EQ(o.BoundsRect().Right, INT32_MIN + INT32_MAX);
    o.SetLeft(INT32_MAX);
    // At Left INT32_MAX no width fits.
    EXPECT_EQ(o.Width(), 0);
    EXPECT_EQ(o.BoundsRect().Right, INT32_MAX);
}
