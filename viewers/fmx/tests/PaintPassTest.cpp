// Brannoc and Pellith through their layout and paint passes, in the default look and every
// export: a form at rest asks for no paint, a tree's selection shows on either row background,
// and a window given back its size lays out as at the start.
#include "ViewerTestSupport.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

namespace {

// Paints a form's whole tree once, as its window would, counting what it asks to paint after;
// the form's own handlers come back when it goes.
struct Painted {
    explicit Painted(TFmxForm& form)
        : Form(form), Invalidate(std::exchange(form.ControlHost().OnInvalidate, [this](const QRectF&) { ++Asked; })),
          AnimationFrame(std::exchange(form.ControlHost().OnAnimationFrame, [this](const QRectF&) { ++Asked; }))
    {
    }
    ~Painted()
    {
        Form.ControlHost().OnInvalidate = std::move(Invalidate);
        Form.ControlHost().OnAnimationFrame = std::move(AnimationFrame);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;
    QImage Paint()
    {
        TControlHost& host = Form.ControlHost();
        QImage image((host.ClientSize() * host.Scale()).toSize(), QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        QPainter p(&image);
        host.Paint(p);
        return image;
    }
    TFmxForm& Form;
    std::function<void(const QRectF&)> Invalidate, AnimationFrame;
    int Asked = 0;
};

// Once a page's first frame is painted, painting it again asks for nothing and shows the same.
void ExpectAtRest(TFmxForm& form, const std::string& what)
{
    SCOPED_TRACE(what);
    Painted painted(form);
    const QImage first = painted.Paint();
    painted.Asked = 0;
    const QImage again = painted.Paint();
    EXPECT_EQ(painted.Asked, 0);
    EXPECT_TRUE(again == first);
}

} // namespace

// Every page of Brannoc and Pellith in every look, with the activity indicator held: painting
// once more after the first frame schedules no further paint (a layout inside a paint that marks
// controls changed would ask for the next paint, for ever).
TEST(PaintPass, EveryPageAtRestAsksForNoPaint)
{
    StyleScope scope;
    for (const QString& look : Looks()) {
        SCOPED_TRACE(look.toStdString());
        Use(look);
        TBrannocFrm brannoc;
        brannoc.FormCreate(1);
        brannoc.AniIndicator1->SetEnabledAnimation(false);
        for (int page = 0; page < BrannocPageCount; ++page) {
            brannoc.TabControl1->SetTabIndex(page);
            ExpectAtRest(brannoc, "Brannoc page " + std::to_string(page));
        }
        for (int page = 0; page < PellithPageCount; ++page) {
            TPellithFrm pellith;
            PellithOptions options;
            options.TabIndexText = QString::number(page);
            pellith.FormCreate(options);
            ExpectAtRest(pellith, "Pellith page " + std::to_string(page));
        }
    }
}

// The first tree of Brannoc's TreeView page alternates its rows: a selected row on the
// alternate background shows the style's selection as one on the plain background does, at
// 1x and 2x.
TEST(PaintPass, ASelectedRowLooksAlikeOnEitherBackground)
{
    StyleScope scope;
    for (const QString& look : Looks()) {
        SCOPED_TRACE(look.toStdString());
        Use(look);
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            TBrannocFrm form;
            form.FormCreate(scale);
            form.TabControl1->SetTabIndex(3);
            TTreeView* tree = nullptr;
            ForEachControl(*form.TabControl1->Tab(3), [&](TFmxControl& c) {
                if (auto* t = dynamic_cast<TTreeView*>(&c); t && !tree)
                    tree = t;
            });
            ASSERT_NE(tree, nullptr);
            Painted painted(form);
            // The colour at the right end of a row, clear of its text.
            auto colour = [&](const QImage& image, int row) {
                const QRectF r = tree->Item(row)->AbsoluteRect();
                return QColor(image.pixel((QPointF(r.right() - 6, r.center().y()) * scale).toPoint()));
            };
            // Rows 1 and 3 are the second and fourth shown: on the alternate background.
            const QImage none = painted.Paint();
            ASSERT_TRUE(tree->IsShown(1) && tree->IsShown(2) && tree->IsShown(3));
            EXPECT_NE(colour(none, 1), colour(none, 2));
            std::vector<QColor> selected;
            for (int row : {1, 2, 3}) {
                tree->SetSelected(row);
                const QImage image = painted.Paint();
                selected.push_back(colour(image, row));
                EXPECT_NE(colour(image, row), colour(none, row)) << row;
            }
            EXPECT_EQ(selected[0].name().toStdString(), selected[1].name().toStdString());
            EXPECT_EQ(selected[2].name().toStdString(), selected[1].name().toStdString());
        }
    }
}

// A window resized away from its first size and back (smaller, then larger, as maximise and
// restore do) lays out every page as at the start; narrowed (no smaller than its minimum size,
// its least client size), each page's tab stays in view.
TEST(PaintPass, AWindowGivenBackItsSizeLaysOutAsAtTheStart)
{
    StyleScope scope;
    Use("DefaultFMXWinModernDarkStyle");
    TBrannocFrm form;
    form.FormCreate(1);
    form.AniIndicator1->SetEnabledAnimation(false);
    form.show();
    QApplication::processEvents();
    const QSize first = form.size();
    ASSERT_EQ(first, QSize(694, 490));
    auto resize = [&](QSize size) {
        form.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(form.ControlHost().ClientSize(), QSizeF(size.expandedTo(form.minimumSize())));
    };
    for (int page = 0; page < BrannocPageCount; ++page) {
        SCOPED_TRACE(page);
        form.TabControl1->SetTabIndex(page);
        const QImage start = form.grab().toImage();
        for (QSize away : {QSize(400, 300), QSize(1000, 700)}) {
            SCOPED_TRACE(away.width());
            resize(away);
            form.grab();
            const QRectF tab = form.TabControl1->TabButton(page)->AbsoluteRect();
            const TButton* arrow = form.TabControl1->ScrollArrow(false);
            EXPECT_GE(tab.left(), -0.5);
            EXPECT_LE(tab.right(), (arrow->IsVisible() ? arrow->AbsoluteRect().left() : form.ControlHost().ClientSize().width()) + 0.5);
            resize(first);
            EXPECT_TRUE(form.grab().toImage() == start);
        }
    }
}
