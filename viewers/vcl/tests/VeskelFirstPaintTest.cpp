// Each page of Veskel looks the same the first time it is drawn as every time after: nothing of
// its look depends on what was drawn before it (caches a look fills as it first draws).
#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelWindowDriver.h"

#include "vcl/Dialogs.h"

#include <QDir>
#include <QPainter>
#include <QPixmapCache>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts the paint events of the widgets in a page (its marquee bars left out: they move with the
// clock).
class TPagePaints : public QObject {
public:
    explicit TPagePaints(QWidget* page) : FPage(page) { qApp->installEventFilter(this); }
    ~TPagePaints() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            auto* bar = qobject_cast<QProgressBar*>(widget);
            if ((widget == FPage || FPage->isAncestorOf(widget)) && !(bar && bar->minimum() == bar->maximum()))
                ++Count;
        }
        return false;
    }

private:
    QWidget* FPage;
};

// Page Text chosen in the tree and drawn to the screen: what the window system shows of the page,
// its marquee bars blotted out.
QImage ShowAndPicture(TForm1& form, const char* text)
{
    const QList<QTreeWidgetItem*> found = form.TreeView()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    const auto frameClass = reinterpret_cast<TFrameClass>(found.value(0)->data(0, Qt::UserRole).value<quintptr>());
    // The page is watched from its making on, when it is made now.
    TBaseFrame* page = form.CachedFrame(frameClass);
    std::unique_ptr<TPagePaints> paints;
    if (page)
        paints = std::make_unique<TPagePaints>(page);
    else
        paints = std::make_unique<TPagePaints>(form.Client());
    ClickPage(form, text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints->Count > 0; })) << text << " was not drawn";
    // Until a round of events draws nothing more of it.
    for (int round = 0, before = -1; round < 50 && before != paints->Count; ++round) {
        before = paints->Count;
        QApplication::processEvents();
    }
    page = form.CurrentFrame();
    QImage shot = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = shot.devicePixelRatio();
    auto device = [ratio](const QRect& r) {
        return QRect(QPointF(r.topLeft() * ratio).toPoint(), QSizeF(r.size() * ratio).toSize());
    };
    {
        QPainter painter(&shot);
        painter.resetTransform();
        for (QProgressBar* bar : page->findChildren<QProgressBar*>())
            if (bar->minimum() == bar->maximum())
                painter.fillRect(device(QRect(bar->mapTo(&form, QPoint()), bar->size())), Qt::magenta);
    }
    return shot.copy(device(QRect(page->mapTo(&form, QPoint()), page->size())));
}

// Where two pictures differ, as a rectangle and a count of pixels.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QString("pictures of %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
    QRect differ;
    int pixels = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                differ |= QRect(x, y, 1, 1);
                ++pixels;
            }
    if (!pixels)
        return "";
    return QString("%1 pixels differ within (%2,%3 %4x%5)")
        .arg(pixels).arg(differ.x()).arg(differ.y()).arg(differ.width()).arg(differ.height()).toStdString();
}

class VeskelFirstPaint : public TVeskelWindowTest {};

// In the system look and in each built-in style, started afresh with nothing drawn before: every
// page drawn the first time equals the same page drawn again after the others were shown. (The
// first track bar's ticks of the system look were in the highlight's colour the first time.)
TEST_F(VeskelFirstPaint, EveryPageLooksTheSameTheFirstTimeAsAfter)
{
    const QString keep = qEnvironmentVariable("QUORLIN_TEST_PICTURES");
    for (const char* style : {static_cast<const char*>(nullptr), "DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle"}) {
        SCOPED_TRACE(style ? style : "Windows");
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        // What the looks keep of their drawing goes with the program.
        QPixmapCache::clear();
        TForm1 form(line, {});
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const QSize size = form.size();
        std::map<std::string, QImage> first;
        for (int round = 0; round < 2; ++round)
            for (const TPageNode& node : PageNodes()) {
                SCOPED_TRACE(node.Text);
                const QImage shot = ShowAndPicture(form, node.Text);
                if (round == 0) {
                    first[node.Text] = shot;
                    continue;
                }
                EXPECT_EQ(form.size(), size);
                const std::string difference = Difference(first[node.Text], shot);
                EXPECT_EQ(difference, "");
                if (!difference.empty() && !keep.isEmpty()) {
                    QDir().mkpath(keep);
                    const QString name = QString("%1/%2-%3").arg(keep, style ? style : "Windows", node.Text);
                    first[node.Text].save(name + "-first.png");
                    shot.save(name + "-again.png");
                }
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Test form")
                w->close();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

} // namespace
