// After any sequence of styles chosen from the Styles menu, every page looks and measures as in a
// Veskel started with the last style: whatever on a page follows the font is measured again when
// the style changes, whether the page shows or not.
#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelWindowDriver.h"

#include "vcl/CategoryPanels.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QMap>
#include <QPainter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class VeskelRestyle : public TVeskelWindowTest {
protected:
    // A style of the look of Resource with every font at Points, in the style folder.
    QString Style(const QString& name, const char* resource, int points)
    {
        return WriteLargeFontStyle(dir.filePath("Styles/" + name + ".vsf"), name, resource, points, TFontsSized::Everywhere);
    }
};

// The window at Size as a picture: what moves by itself (the marquee bars) is blotted out, and so
// is the menu bar, which holds the File and Styles menus only when started without a file.
QImage Picture(TForm1& form, QSize size)
{
    form.resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == size; })) << form.width() << "x" << form.height();
    QApplication::processEvents();
    QImage shot = form.grab().toImage();
    QPainter painter(&shot);
    painter.fillRect(QRect(form.MenuBar()->mapTo(&form, QPoint()), form.MenuBar()->size()), Qt::magenta);
    for (QProgressBar* bar : form.CurrentFrame()->findChildren<QProgressBar*>())
        if (bar->minimum() == bar->maximum())
            painter.fillRect(QRect(bar->mapTo(&form, QPoint()), bar->size()), Qt::magenta);
    return shot;
}

// Where two pictures of Form differ (in the window's coordinates), and what lies there.
std::string Difference(TForm1& form, const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QString("pictures of %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
    QRect differ;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row))
                differ |= QRect(column, row, 1, 1);
    if (differ.isEmpty())
        return "no difference";
    const qreal ratio = a.devicePixelRatio();
    const QRect logical(QPointF(differ.topLeft() / ratio).toPoint(), QSizeF(differ.size() / ratio).toSize());
    QString what;
    for (QWidget* w = form.childAt(logical.center()); w && w != &form; w = w->parentWidget()) {
        QString text = w->property("text").toString();
        if (text.isEmpty())
            text = w->property("title").toString();
        what += QString(" in %1 \"%2\"").arg(w->metaObject()->className(), text);
    }
    return QString("differ within (%1,%2 %3x%4)%5")
        .arg(logical.x()).arg(logical.y()).arg(logical.width()).arg(logical.height()).arg(what).toStdString();
}

// Keeps the pictures that differ for a look at them, when QUORLIN_TEST_PICTURES names a folder.
void KeepPictures(const QString& name, const QImage& started, const QImage& chosen)
{
    const QString folder = qEnvironmentVariable("QUORLIN_TEST_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    started.save(QString("%1/%2-started.png").arg(folder, name));
    chosen.save(QString("%1/%2-chosen.png").arg(folder, name));
}

using TPictures = QMap<QString, QImage>;

// Each page of Form by a click in the tree, as a picture at Size.
TPictures EveryPage(TForm1& form, QSize size)
{
    TPictures pictures;
    for (const TPageNode& node : PageNodes()) {
        ClickPage(form, node.Text);
        pictures.insert(node.Text, Picture(form, size));
    }
    return pictures;
}

// A Veskel started with File shows each page (chosen in the tree) as in Expected: the pictures
// are compared once the window has settled.
void ExpectStartedLooksAlike(const QString& file, const TPictures& expected, const std::string& what)
{
    std::unique_ptr<TForm1> form = StartVeskel(file, {});
    for (const TPageNode& node : PageNodes()) {
        SCOPED_TRACE(node.Text);
        ClickPage(*form, node.Text);
        const QImage want = expected.value(node.Text);
        QImage shot;
        static_cast<void>(QTest::qWaitFor([&] { return (shot = Picture(*form, want.deviceIndependentSize().toSize())) == want; }, 2000));
        EXPECT_TRUE(shot == want) << what << ": " << Difference(*form, want, shot);
        if (shot != want)
            KeepPictures(QString::fromStdString(what) + "-" + QString(node.Text).remove(' '), shot, want);
    }
}

// Every page shown in a look of small fonts, then a style of much larger fonts chosen from the
// Styles menu, then the small one again: after each choice each page's picture is that of a
// Veskel started with the style chosen, the window's caption included. In a light and a dark look.
TEST_F(VeskelRestyle, EachPageLooksAsStartedInTheStyleChosen)
{
    for (const char* resource : {"DefaultStyle", "DefaultModernDarkStyle"}) {
        SCOPED_TRACE(resource);
        const QString small = Style(QString("%1 Small").arg(resource), resource, 8);
        const QString large = Style(QString("%1 Large").arg(resource), resource, 28);
        TPictures chosenLarge, chosenSmall;
        {
            std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
            ChooseStyle(*form, StyleItem(*form, QString("%1 Small").arg(resource)));
            for (const TPageNode& node : PageNodes())
                ClickPage(*form, node.Text);
            ChooseStyle(*form, StyleItem(*form, QString("%1 Large").arg(resource)));
            chosenLarge = EveryPage(*form, form->minimumSize());
            ChooseStyle(*form, StyleItem(*form, QString("%1 Small").arg(resource)));
            chosenSmall = EveryPage(*form, form->minimumSize());
        }
        // Each started as a new Veskel: none of its styles is registered yet.
        TStyleManager::ResetForTesting();
        ExpectStartedLooksAlike(large, chosenLarge, std::string(resource) + "-Large");
        TStyleManager::ResetForTesting();
        ExpectStartedLooksAlike(small, chosenSmall, std::string(resource) + "-Small");
        TStyleManager::ResetForTesting();
        QDir(Folder()).removeRecursively();
    }
}

// Every widget that shows on a page, with where it lies and how large it is.
std::string WidgetSizes(QWidget* page)
{
    QStringList sizes;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(page))
            continue;
        QString text = w->property("text").toString();
        if (text.isEmpty())
            text = w->property("title").toString();
        sizes << QString("%1 \"%2\" at %3,%4 %5x%6")
                     .arg(w->metaObject()->className(), text.left(20))
                     .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    }
    return sizes.join('\n').toStdString();
}

// Styles of 7, 28 and 12 points chosen one after the other from the Styles menu, every page made
// in the first: then each page's widgets lie where and are as large as in a Veskel started with
// the 12-point style, at the same window size.
TEST_F(VeskelRestyle, EveryControlMeasuresAsStartedInTheLastStyle)
{
    Style("Points 7", "DefaultModernStyle", 7);
    Style("Points 28", "DefaultModernDarkStyle", 28);
    const QString twelve = Style("Points 12", "DefaultStyle", 12);
    QMap<QString, std::string> chosen;
    QSize size;
    {
        std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
        ChooseStyle(*form, StyleItem(*form, "Points 7"));
        for (const TPageNode& node : PageNodes())
            ClickPage(*form, node.Text);
        ChooseStyle(*form, StyleItem(*form, "Points 28"));
        ChooseStyle(*form, StyleItem(*form, "Points 12"));
        size = form->minimumSize();
        for (const TPageNode& node : PageNodes()) {
            ClickPage(*form, node.Text);
            Picture(*form, size);
            chosen.insert(node.Text, WidgetSizes(form->CurrentFrame()));
        }
    }
    TStyleManager::ResetForTesting();
    std::unique_ptr<TForm1> form = StartVeskel(twelve, {});
    for (const TPageNode& node : PageNodes())
        ClickPage(*form, node.Text);
    EXPECT_EQ(form->minimumSize(), size);
    for (const TPageNode& node : PageNodes()) {
        SCOPED_TRACE(node.Text);
        ClickPage(*form, node.Text);
        Picture(*form, size);
        EXPECT_EQ(chosen.value(node.Text), WidgetSizes(form->CurrentFrame()));
    }
}

// A line of Font, bold.
int BoldLine(QFont font)
{
    font.setBold(true);
    return QFontMetrics(font).height();
}

// What the pages draw themselves holds a line of the font they have: each category panel's
// header its bold caption, and each command link (the last two buttons of the TButton group) its
// bold caption over its note.
void ExpectOwnCaptionsWhole(TForm1& form)
{
    ClickPage(form, "CategoryPanelGroups");
    QApplication::processEvents();
    int panels = 0;
    for (QWidget* w : form.CurrentFrame()->findChildren<QWidget*>())
        if (auto* panel = dynamic_cast<TCategoryPanel*>(w)) {
            ++panels;
            EXPECT_GE(panel->Client()->y(), BoldLine(panel->font())) << panel->Caption().toStdString();
        }
    EXPECT_EQ(panels, 6);
    ClickPage(form, "Standard");
    QApplication::processEvents();
    QGroupBox* group = nullptr;
    for (QGroupBox* g : form.CurrentFrame()->findChildren<QGroupBox*>())
        if (g->title() == "TButton")
            group = g;
    ASSERT_NE(group, nullptr);
    const QList<QPushButton*> buttons = group->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 6);
    for (QPushButton* link : buttons.mid(4)) {
        const QString what = link->text() + QString(" in a font of %1 pixels").arg(link->font().pixelSize());
        EXPECT_GE(link->height(), BoldLine(link->font()) + QFontMetrics(link->font()).height()) << what.toStdString();
        QFont bold = link->font();
        bold.setBold(true);
        EXPECT_GE(link->width(), QFontMetrics(bold).horizontalAdvance(link->text())) << what.toStdString();
    }
}

// In Veskel started with a style of 7 and of 28 points, and after each chosen from the Styles
// menu in turn.
TEST_F(VeskelRestyle, OwnDrawnCaptionsHoldALineOfTheStylesFont)
{
    const QString small = Style("Points 7", "DefaultStyle", 7);
    const QString large = Style("Points 28", "DefaultModernDarkStyle", 28);
    for (const QString& file : {small, large}) {
        SCOPED_TRACE(file.toStdString());
        {
            std::unique_ptr<TForm1> form = StartVeskel(file, {});
            ExpectOwnCaptionsWhole(*form);
        }
        TStyleManager::ResetForTesting();
    }
    std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
    for (const char* name : {"Points 28", "Points 7", "Points 28"}) {
        SCOPED_TRACE(name);
        ChooseStyle(*form, StyleItem(*form, name));
        ExpectOwnCaptionsWhole(*form);
    }
}

} // namespace
