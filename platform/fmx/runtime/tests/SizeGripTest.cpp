// Size grips: a control sized by a grip stays within its parent, with the control beside it;
// by real input through the window, a window's grip keeps the window within its screen's
// available area at every scale and no smaller than its least size.
#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A drag of a window's grip by By (widget points), in steps, through the window.
void DragGrip(TFmxForm& form, TSizeGrip& grip, const QPoint& by)
{
    QWindow* window = form.windowHandle();
    const QPoint from = testing_styles::FormPoint(grip);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(window, from + by * i / 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

// A form with a grip at its bottom right that sizes the window.
struct GripForm {
    explicit GripForm(double scale)
    {
        form.SetClientSize(200, 150);
        form.SetForcedScale(scale);
        auto* strip = new TLayout(&form);
        strip->SetSize(0, 16);
        strip->SetAlign(TAlignLayout::Bottom);
        grip = new TSizeGrip(strip);
        grip->SetSize(16, 0);
        grip->SetAlign(TAlignLayout::Right);
        form.show();
    }
    void Drag(const QPoint& by) { DragGrip(form, *grip, by); }
    TFmxForm form;
    TSizeGrip* grip;
};

QString Describe(const QRect& r) { return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

// A form whose grip lies at a fixed place, not at its corner, and whose least size shows it.
struct LeastForm : TFmxForm {
    QSizeF LeastClientSize() override { return {260, 180}; }
};

} // namespace

// Dragged far out again and again, a control sized by a grip grows as far as its parent holds it
// (and the control beside it, which keeps its gap), no further, its grip at its corner; dragged
// in, it shrinks and the one beside it follows. As its parent becomes smaller it shrinks with
// it, the one beside it staying within too, and grows back to the size dragged to as the parent
// grows again; dragged in a smaller parent, it keeps the size it was dragged to.
TEST(SizeGrip, AControlStaysWithinItsParent)
{
    for (const bool withBeside : {false, true}) {
        SCOPED_TRACE(withBeside ? "with a control beside it" : "alone");
        testing_styles::Canvas c(400, 300);
        auto* sized = testing_styles::Placed(new TLayout(&c.root), 10, 10, 100, 100);
        TLayout* beside = withBeside ? testing_styles::Placed(new TLayout(&c.root), 130, 10, 80, 100) : nullptr;
        auto* grip = testing_styles::Placed(new TSizeGrip(&c.root), 94, 94, 16, 16);
        grip->SetSized(sized);
        grip->SetBeside(beside);
        // A drag of the grip from its centre by By, as the host hands it the mouse (local).
        auto drag = [&](const QPointF& by) {
            const QPointF from = grip->AbsoluteRect().center();
            grip->MouseDown(Qt::LeftButton, {}, grip->AbsoluteToLocal(from));
            for (int i = 1; i <= 4; ++i)
                grip->MouseMove({}, grip->AbsoluteToLocal(from + by * i / 4));
            grip->MouseUp(Qt::LeftButton, {}, grip->AbsoluteToLocal(from + by));
        };
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const QRectF s = sized->BoundsRect();
            EXPECT_EQ(grip->BoundsRect().bottomRight(), s.bottomRight());
            if (beside) {
                EXPECT_EQ(beside->BoundsRect(), QRectF(s.right() + 20, 10, 80, 100));
            }
            return s.size();
        };
        const double room = withBeside ? 100 : 0; // the gap and the one beside
        for (int i = 0; i < 3; ++i) {
            drag(QPointF(5000, 4000));
            EXPECT_EQ(check("far out"), QSizeF(400 - 10 - room, 290));
        }
        drag(QPointF(-50, -30));
        EXPECT_EQ(check("in"), QSizeF(340 - room, 260));
        // The parent smaller than it now, then as large again.
        c.host.SetClientSize(QSizeF(200, 150));
        EXPECT_EQ(check("in a smaller parent"), QSizeF(190 - room, 140));
        c.host.SetClientSize(QSizeF(400, 300));
        EXPECT_EQ(check("the parent as large again"), QSizeF(340 - room, 260));
        c.host.SetClientSize(QSizeF(200, 150));
        drag(QPointF(5000, 4000));
        EXPECT_EQ(check("out, in a smaller parent"), QSizeF(190 - room, 140));
        drag(QPointF(-30, -20));
        EXPECT_EQ(check("in, in a smaller parent"), QSizeF(160 - room, 120));
        c.host.SetClientSize(QSizeF(400, 300));
        EXPECT_EQ(check("the parent as large again"), QSizeF(160 - room, 120));
        // Never smaller than its least size, however small the parent.
        c.host.SetClientSize(QSizeF(30, 30));
        EXPECT_EQ(check("in a tiny parent"), QSizeF(TSizeDrag::MinSize, TSizeDrag::MinSize));
    }
}

// Dragged far in again and again, through the window at 1x and at a forced scale of 2, the
// window shrinks to its least size and no further. One smaller than that already (sized so by
// the program) shrinks no further either, and grows.
TEST(SizeGrip, TheWindowShrinksNoFurtherThanItsLeastSize)
{
    for (const double scale : {0.0, 2.0}) {
        SCOPED_TRACE(scale);
        LeastForm form;
        form.SetClientSize(300, 220);
        form.SetForcedScale(scale);
        auto* grip = testing_styles::Placed(new TSizeGrip(&form), 150, 100, 16, 16);
        form.move(form.screen()->availableGeometry().topLeft());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto drag = [&](const QPoint& by) { DragGrip(form, *grip, by); };
        const double points = form.FormScale() / form.ScreenScale(); // widget points per logical unit
        for (int i = 0; i < 3; ++i) {
            drag(QPoint(-5000, -4000));
            EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(260, 180));
        }
        form.SetClientSize(200, 150);
        drag(QPoint(-40, -30));
        EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(200, 150));
        drag(QPoint(20, 10) * points);
        EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(220, 160));
        drag(QPoint(-5000, -4000));
        EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(220, 160));
        drag(QPoint(100, 60) * points);
        drag(QPoint(-5000, -4000));
        EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(260, 180));
    }
}

// Dragged far again and again, from near the area's bottom right and from its top left, the
// window stays within its screen's available area and grows up to its edges, at 1x and at a
// forced scale of 2. A window already larger than the area grows no further, and shrinks.
TEST(SizeGrip, TheWindowStaysWithinItsScreensAvailableArea)
{
    for (const double scale : {0.0, 2.0}) {
        SCOPED_TRACE(scale);
        GripForm f(scale);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
        const QRect area = f.form.screen()->availableGeometry();
        for (const bool nearCorner : {true, false}) {
            SCOPED_TRACE(nearCorner ? "near the bottom right" : "at the top left");
            f.form.SetClientSize(200, 150);
            const QSize frame = f.form.frameGeometry().size();
            f.form.move(nearCorner ? area.bottomRight() - QPoint(frame.width(), frame.height()) - QPoint(20, 10) : area.topLeft());
            ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(f.form.frameGeometry()); })) << Describe(f.form.frameGeometry()).toStdString();
            for (int drag = 0; drag < 6; ++drag) {
                f.Drag(QPoint(5000, 4000));
                ASSERT_TRUE(area.contains(f.form.frameGeometry())) << drag << ": " << Describe(f.form.frameGeometry()).toStdString();
            }
            EXPECT_EQ(f.form.frameGeometry().right(), area.right());
            EXPECT_EQ(f.form.frameGeometry().bottom(), area.bottom());
        }
        // Larger than the area already (sized so by the program): no larger by the grip, smaller
        // when dragged in.
        f.form.move(area.topLeft());
        f.form.SetClientSize(area.width() + 100, area.height() + 80);
        const QSizeF large = f.form.ControlHost().ClientSize();
        f.Drag(QPoint(300, 200));
        EXPECT_EQ(f.form.ControlHost().ClientSize(), large);
        f.Drag(QPoint(-40, -20));
        const double points = f.form.FormScale() / f.form.ScreenScale();
        EXPECT_EQ(f.form.ControlHost().ClientSize(), large - QSizeF(40, 20) / points);
    }
}
