// Size grips by real input through the window: a window's grip keeps the window within its
// screen's available area at every scale.
#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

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
    // A drag of the grip by Offset (widget points), in steps.
    void Drag(const QPoint& by)
    {
        QWindow* window = form.windowHandle();
        const QPoint from = testing_styles::FormPoint(*grip);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(window, from + by * i / 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
    }
    TFmxForm form;
    TSizeGrip* grip;
};

QString Describe(const QRect& r) { return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

} // namespace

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
