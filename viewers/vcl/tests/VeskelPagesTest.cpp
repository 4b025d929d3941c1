#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelWindowDriver.h"
#include "styles/StyledPainter.h"
#include "styles/tests/VclStyleFixtures.h"
#include "style-engine/StyleTables.h"
#include "vcl/ButtonLists.h"
#include "vcl/ColumnMenu.h"
#include "vcl/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <qpa/qwindowsysteminterface.h>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

template <class W> W* FindByText(QWidget* page, const QString& text)
{
    for (W* w : page->findChildren<W*>())
        if (w->text() == text)
            return w;
    return nullptr;
}

QList<QWidget*> TestForms()
{
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Test form")
            forms << w;
    return forms;
}

TEST(VeskelPages, GridTexts)
{
    EXPECT_EQ(GridCellText(0, 0), "Row 0");
    EXPECT_EQ(GridCellText(0, 4), "Row 4");
    EXPECT_EQ(GridCellText(1, 0), "Col 1");
    EXPECT_EQ(GridCellText(4, 0), "Col 4");
    EXPECT_EQ(GridCellText(2, 3), "Text");
    std::unique_ptr<TBaseFrame> page(CreateAdditionalGridsFrame());
    const QList<QTableWidget*> grids = page->findChildren<QTableWidget*>();
    ASSERT_EQ(grids.size(), 4); // three string grids and the value list editor
    for (int g = 0; g < 3; ++g) {
        ASSERT_EQ(grids[g]->rowCount(), 5);
        ASSERT_EQ(grids[g]->columnCount(), 5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(grids[g]->item(r, c)->text(), GridCellText(c, r));
        // Fixed cells are not selected with the rows.
        EXPECT_FALSE(grids[g]->item(0, 2)->flags() & Qt::ItemIsSelectable);
        EXPECT_TRUE(grids[g]->item(2, 2)->flags() & Qt::ItemIsSelectable);
    }
    // A fixed cell held down is remembered until the button goes up.
    grids[0]->resize(400, 200);
    grids[0]->show();
    const QPoint corner = grids[0]->visualItemRect(grids[0]->item(0, 2)).center();
    QTest::mousePress(grids[0]->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(grids[0]->property("PressedCell").toPoint(), QPoint(2, 0));
    QTest::mouseRelease(grids[0]->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(grids[0]->property("PressedCell").toPoint(), QPoint(-1, -1));
    EXPECT_EQ(grids[3]->rowCount(), 3);
    EXPECT_EQ(grids[3]->item(0, 0)->text() + "=" + grids[3]->item(0, 1)->text(), "Key=Value");
}

TEST(VeskelPages, TheCheckListShowsWhatEachItemSays)
{
    std::unique_ptr<TBaseFrame> page(CreateAdditionalFrame());
    QListWidget* list = nullptr;
    for (QListWidget* l : page->findChildren<QListWidget*>())
        if (l->count() == 6 && l->item(0)->text() == "Enabled")
            list = l;
    ASSERT_NE(list, nullptr);
    const std::vector<TCheckListItem> items = CheckListItems();
    ASSERT_EQ(items.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const QString text = list->item(i)->text();
        EXPECT_EQ(text, items[size_t(i)].Text);
        EXPECT_EQ(list->item(i)->checkState(), text.contains("Checked") ? Qt::Checked
                                               : text.contains("Grayed") ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
        EXPECT_EQ(bool(list->item(i)->flags() & Qt::ItemIsEnabled), text.startsWith("Enabled")) << text.toStdString();
    }
}

TEST(VeskelPages, TabPositionsAndLines)
{
    using P = TTabPosition;
    const struct {
        int index;
        P current, position;
        bool multiLine;
    } cases[] = {{0, P::tpLeft, P::tpTop, false},    {1, P::tpTop, P::tpLeft, true},
                 {2, P::tpTop, P::tpRight, true},    {3, P::tpTop, P::tpBottom, false},
                 {-1, P::tpRight, P::tpRight, false}, {7, P::tpBottom, P::tpBottom, false}};
    for (const auto& c : cases) {
        const TTabPositionChoice choice = ChooseTabPosition(c.index, c.current);
        EXPECT_EQ(choice.Position, c.position) << c.index;
        EXPECT_EQ(choice.MultiLine, c.multiLine) << c.index;
    }
}

TEST(VeskelPages, EnabledAndDisabledControlsSayWhatTheyAre)
{
    for (TFrameClass frameClass : {CreateStandardControlsFrame, CreateAdditionalFrame}) {
        std::unique_ptr<TBaseFrame> page(frameClass());
        int checked = 0;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            // Speed buttons carry their state in the hint.
            const QString text = b->text().isEmpty() ? b->toolTip() : b->text();
            if (text.startsWith("Enabled")) {
                EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
                ++checked;
            } else if (text.startsWith("Disabled")) {
                EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
                ++checked;
            }
        }
        EXPECT_GE(checked, 8);
    }
    std::unique_ptr<TBaseFrame> standard(CreateStandardControlsFrame());
    auto* grayed = FindByText<QCheckBox>(standard.get(), "Enabled, Grayed");
    ASSERT_NE(grayed, nullptr);
    EXPECT_TRUE(grayed->isTristate());
    EXPECT_EQ(grayed->checkState(), Qt::PartiallyChecked);
}

class VeskelPagesInForm : public ::testing::Test {
protected:
    TStyleManagerReset reset;
    std::vector<MessageDlgRequest> messages;
    ScopedMessageDlgPresenter presenter{[this](const MessageDlgRequest& r) {
        messages.push_back(r);
        return mrYes;
    }};
};

TEST_F(VeskelPagesInForm, TheDataPageShowsFiveRowsOnce)
{
    TForm1 form(TVeskelCommandLine{}, {});
    form.ShowFrame(CreateDataControlsFrame);
    TBaseFrame* page = form.CurrentFrame();
    const QList<QTableView*> grids = page->findChildren<QTableView*>();
    ASSERT_EQ(grids.size(), 2);
    form.ShowFrame(CreateStandardControlsFrame);
    form.ShowFrame(CreateDataControlsFrame);
    EXPECT_EQ(form.CurrentFrame(), page);
    // Each record went in at the cursor, before the one inserted last.
    for (QTableView* grid : grids) {
        ASSERT_EQ(grid->model()->rowCount(), 5);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(grid->model()->index(r, 0).data().toString(), QString("Item%1").arg(5 - r));
            EXPECT_EQ(grid->model()->index(r, 1).data().toString(), QString::number(5 - r));
        }
    }
    EXPECT_EQ(grids[1]->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(VeskelPagesInForm, TestFormsOpenOnEachClickAndEscClosesThem)
{
    TForm1 form(TVeskelCommandLine{}, {});
    form.show();
    form.ShowFrame(CreateStandardFormsFrame);
    auto* button = FindByText<QPushButton>(form.CurrentFrame(), "BorderStyle = bsToolWindow");
    ASSERT_NE(button, nullptr);
    button->click();
    button->click();
    QList<QWidget*> forms = TestForms();
    ASSERT_EQ(forms.size(), 2);
    QTest::keyClick(forms[0], Qt::Key_A);
    EXPECT_EQ(TestForms().size(), 2);
    for (QWidget* f : forms)
        QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(TestForms().isEmpty());

    FindByText<QPushButton>(form.CurrentFrame(), "Buttons = mbYesAllNoAllCancel")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Msg, "MessageDlg");
    EXPECT_EQ(messages[0].DlgType, TMsgDlgType::mtInformation);
    EXPECT_TRUE(messages[0].Buttons == TMsgDlgButtons({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo,
                                                       TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel}));
}

// The Win32 page in the window at its default size, unstyled and in the flat dark style: each
// tab position shows every tab whole inside the page control, reached by a click and by Ctrl+Tab,
// several rows on the left and right and one at the top and bottom; the page control's frame lies
// inside its group.
TEST_F(VeskelPagesInForm, EveryTabIsReachableInEachPositionAtTheDefaultSize)
{
    QTemporaryDir dir;
    for (const char* style : {static_cast<const char*>(nullptr), "DefaultModernDarkStyle"}) {
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath("dark.vsf"), "Dark", "Quorlin", style);
        TForm1 form(line, {});
        form.show();
        form.ShowFrame(CreateWin32Frame);
        QApplication::processEvents();
        TPageControl* tabs = nullptr;
        for (QWidget* w : form.CurrentFrame()->findChildren<QWidget*>())
            if (auto* p = dynamic_cast<TPageControl*>(w))
                tabs = p;
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->PageCount(), 6);
        auto* group = qobject_cast<QWidget*>(tabs->parent());
        for (const char* position : {"Top", "Left", "Right", "Bottom"}) {
            FindByText<QRadioButton>(form.CurrentFrame(), position)->click();
            QApplication::processEvents();
            const bool sides = QString(position) == "Left" || QString(position) == "Right";
            EXPECT_EQ(tabs->MultiLine(), sides);
            EXPECT_EQ(tabs->RowCount() > 1, sides) << position;
            EXPECT_TRUE(group->rect().contains(tabs->geometry())) << position;
            for (int i : {3, 5, 0, 4, 1, 2}) {
                const QRect r = tabs->TabRect(i);
                ASSERT_FALSE(r.isEmpty()) << position << " Tab" << i + 1;
                EXPECT_TRUE(tabs->rect().contains(r)) << position << " Tab" << i + 1;
                QTest::mouseClick(tabs, Qt::LeftButton, {}, r.center());
                EXPECT_EQ(tabs->ActivePageIndex(), i) << position;
            }
            std::vector<int> seen;
            for (int n = 0; n < 6; ++n) {
                QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
                seen.push_back(tabs->ActivePageIndex());
            }
            EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 0, 1, 2})) << position;
        }
        FindByText<QRadioButton>(form.CurrentFrame(), "Top")->click();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// Paint events of the widgets of one window: how many each widget had, and where (in the
// window's coordinates).
class TPaintLog : public QObject {
public:
    explicit TPaintLog(QWidget* window) : FWindow(window) { qApp->installEventFilter(this); }
    ~TPaintLog() override { qApp->removeEventFilter(this); }
    QHash<QWidget*, int> Counts;
    QRegion Painted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->window() == FWindow) {
                ++Counts[widget];
                Painted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(FWindow, QPoint()));
            }
        }
        return false;
    }

private:
    QWidget* FWindow;
};

// At rest, the Win32 page repaints only its marquee bars, once for each tick of their timer: no
// look animates them on its own between the ticks, and nothing else of the window is painted
// but the bars' area. Unstyled and in a light and a dark style; the tree keeps the focus, as
// after choosing the page there.
TEST_F(VeskelPagesInForm, AtRestTheWin32PageRepaintsOnlyItsMarqueeBarsOncePerTick)
{
    QTemporaryDir dir;
    for (const char* style : {static_cast<const char*>(nullptr), "DefaultStyle", "DefaultModernDarkStyle"}) {
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        TForm1 form(line, {});
        form.show();
        form.ShowFrame(CreateWin32Frame);
        form.TreeView()->setFocus();
        auto* timer = form.CurrentFrame()->findChild<QTimer*>("MarqueeTimer");
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        QList<QProgressBar*> marquees;
        QRegion bars;
        for (QProgressBar* bar : form.CurrentFrame()->findChildren<QProgressBar*>())
            if (bar->minimum() == bar->maximum()) {
                marquees << bar;
                bars += QRect(bar->mapTo(&form, QPoint()), bar->size());
            }
        ASSERT_EQ(marquees.size(), 2);
        int ticks = 0;
        QObject::connect(timer, &QTimer::timeout, &form, [&ticks] { ++ticks; });
        // The window settles over the first tick; then six are counted.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }));
        QApplication::processEvents();
        TPaintLog log(&form);
        ticks = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 6; }));
        const int counted = ticks;
        QString painted;
        for (auto it = log.Counts.begin(); it != log.Counts.end(); ++it)
            painted += QString(" %1 %2x%3: %4").arg(it.key()->metaObject()->className()).arg(it.key()->width())
                           .arg(it.key()->height()).arg(it.value());
        const std::string what = std::string(style ? style : "unstyled") + " after " + std::to_string(counted) +
                                 " ticks:" + painted.toStdString();
        for (QProgressBar* bar : marquees) {
            EXPECT_GE(log.Counts.value(bar), 1) << what;
            EXPECT_LE(log.Counts.value(bar), counted + 1) << what;
        }
        EXPECT_TRUE((log.Painted - bars).isEmpty()) << what;
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// What the window shows at its default size: the grouped list views reach Item7, the action tool
// bar shows ActionToolButton3 (not behind the overflow chevron), the status bar keeps its height,
// and the disabled link label is drawn in the disabled text colour.
TEST_F(VeskelPagesInForm, TheDefaultSizeShowsEveryControl)
{
    TForm1 form(TVeskelCommandLine{}, {});
    form.show();
    form.ShowFrame(CreateWin32ListViewFrame);
    QApplication::processEvents();
    int grouped = 0;
    for (QScrollArea* area : form.CurrentFrame()->findChildren<QScrollArea*>()) {
        for (QListWidget* list : area->findChildren<QListWidget*>()) {
            const QList<QListWidgetItem*> found = list->findItems("Item7", Qt::MatchExactly);
            if (found.isEmpty())
                continue;
            ++grouped;
            const QRect item = list->visualItemRect(found[0]);
            EXPECT_TRUE(list->rect().contains(item));
            area->ensureWidgetVisible(list, 0, 0);
            const QRect inViewport(list->mapTo(area->viewport(), item.topLeft()), item.size());
            EXPECT_TRUE(area->viewport()->rect().contains(inViewport));
        }
    }
    EXPECT_EQ(grouped, 3); // the list, small-icon and icon views; the report view is a tree

    form.ShowFrame(CreateWin32Frame);
    QApplication::processEvents();
    auto* status = form.CurrentFrame()->findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    EXPECT_LE(status->height(), status->sizeHint().height() + 2);

    form.ShowFrame(CreateAdditionalFrame);
    QApplication::processEvents();
    QAction* third = nullptr;
    QToolBar* bar = nullptr;
    for (QToolBar* b : form.CurrentFrame()->findChildren<QToolBar*>())
        for (QAction* a : b->actions())
            if (a->text() == "ActionToolButton3") {
                third = a;
                bar = b;
            }
    ASSERT_NE(third, nullptr);
    ASSERT_NE(bar->widgetForAction(third), nullptr);
    EXPECT_TRUE(bar->widgetForAction(third)->isVisible());
    EXPECT_TRUE(bar->rect().contains(bar->widgetForAction(third)->geometry()));
    EXPECT_TRUE(bar->parentWidget()->rect().contains(bar->geometry()));
    QLabel* disabled = nullptr;
    for (QLabel* l : form.CurrentFrame()->findChildren<QLabel*>())
        if (l->text().contains(">Disabled</a>"))
            disabled = l;
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(disabled->text().contains(disabled->palette().color(QPalette::Disabled, QPalette::WindowText).name()));
}

TEST_F(VeskelPagesInForm, EveryPageShowsUnstyledAndInEachBuiltinVclStyle)
{
    QTemporaryDir dir;
    const std::vector<const char*> styles{nullptr, "DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle"};
    for (const char* style : styles) {
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        TForm1 form(line, {});
        EXPECT_EQ(TStyledPainter::Current() != nullptr, style != nullptr);
        form.show();
        for (const TPageNode& node : PageNodes()) {
            form.ShowFrame(node.FrameClass);
            ASSERT_NE(form.CurrentFrame(), nullptr);
            EXPECT_TRUE(form.CurrentFrame()->isVisible()) << node.Text;
            const QImage shot = form.grab().toImage();
            EXPECT_EQ(shot.size(), form.size());
        }
        EXPECT_EQ(form.CachedFrameCount(), int(PageNodes().size()));
        for (QWidget* f : TestForms())
            f->close();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// Whether Layout or one of the layouts in it places Widget.
bool Places(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || Places(item->layout(), widget))
            return true;
    }
    return false;
}

// Where a control of Page is not shown whole: it lies beyond the widget it is in, or a layout
// gives it less than its least size. Contents of scroll areas are left out (they may be larger
// than what shows them), and so are the parts that controls place themselves.
QStringList CutControls(QWidget* page)
{
    QStringList cut;
    auto name = [](QWidget* w) {
        QString text = w->property("text").toString();
        if (text.isEmpty())
            text = w->property("title").toString();
        return QString("%1 \"%2\"").arg(w->metaObject()->className(), text);
    };
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(page))
                continue;
            if (!parent->rect().contains(w->geometry()))
                cut << QString("%1 at (%2,%3 %4x%5) beyond its parent %6x%7")
                           .arg(name(w))
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(parent->width())
                           .arg(parent->height());
            // What a layout gives it at least.
            const QSize least = QWidgetItem(w).minimumSize();
            if (Places(parent->layout(), w) && (w->width() < least.width() || w->height() < least.height()))
                cut << QString("%1 of %2x%3 below its least %4x%5")
                           .arg(name(w))
                           .arg(w->width())
                           .arg(w->height())
                           .arg(least.width())
                           .arg(least.height());
            // Its frame and bars, not what it scrolls.
            if (qobject_cast<QAbstractScrollArea*>(w))
                continue;
            walk(w);
        }
    };
    walk(page);
    return cut;
}

// At the window's least size the page shown lies in the window and shows its controls whole; on
// a screen that cannot hold that size, it lies in what its area scrolls, as far as the bars reach.
void ExpectPageWholeAtLeastSize(TForm1& form)
{
    form.resize(form.minimumSize());
    QTRY_COMPARE(form.size(), form.minimumSize());
    QApplication::processEvents();
    TBaseFrame* page = form.CurrentFrame();
    QScrollArea* area = form.PageArea();
    EXPECT_TRUE(area->widget()->rect().contains(QRect(page->mapTo(area->widget(), QPoint(0, 0)), page->size())));
    if (form.MinimumClientSize() == form.LeastClientSize()) {
        EXPECT_TRUE(form.rect().contains(QRect(page->mapTo(&form, QPoint(0, 0)), page->size())));
    } else {
        EXPECT_EQ(area->viewport()->size() + QSize(area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum()),
                  area->widget()->size());
    }
    EXPECT_EQ(CutControls(page).join("\n").toStdString(), "");
}

// At the window's least size every page shows its controls whole, unstyled and in each built-in
// VCL style: no control lies beyond the widget it is in or gets less than its least size.
TEST_F(VeskelPagesInForm, AtTheLeastSizeEveryPageShowsItsControlsWhole)
{
    QTemporaryDir dir;
    for (const char* style : {static_cast<const char*>(nullptr), "DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle"}) {
        SCOPED_TRACE(style ? style : "unstyled");
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        TForm1 form(line, {});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The first page as the window shows it, then every page, then each again: the least
        // size covers the pages made before and after it was set.
        auto check = [&form] { ExpectPageWholeAtLeastSize(form); };
        check();
        for (int round = 0; round < 2; ++round)
            for (const TPageNode& node : PageNodes()) {
                SCOPED_TRACE(node.Text);
                form.ShowFrame(node.FrameClass);
                check();
            }
        // Made smaller by the window system (as X without a window manager lets any program do),
        // the window cuts the page rather than squeezing its controls.
        form.ShowFrame(CreateStandardControlsFrame);
        form.windowHandle()->resize(500, 350);
        QTRY_COMPARE(form.size(), QSize(500, 350));
        QApplication::processEvents();
        EXPECT_EQ(CutControls(form.CurrentFrame()).join("\n").toStdString(), "");
        for (QWidget* f : TestForms())
            f->close();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// Shows each page for the first time, in the tree's order: at its first showing the least size
// is the one measured once the pages made so far have all been shown again and once the style
// was applied again, and the page shows whole at it. Answers the least client size with every
// page made.
QSize ExpectEachPageMeasuredAtItsFirstShowing(TForm1& form)
{
    std::vector<TFrameClass> made;
    for (const TPageNode& node : PageNodes()) {
        SCOPED_TRACE(node.Text);
        const bool first = !form.CachedFrame(node.FrameClass);
        ClickPage(form, node.Text);
        QApplication::processEvents();
        const QSize atFirstShowing = form.MinimumClientSize();
        const QSize pageAtFirstShowing = form.CurrentFrame()->minimumSizeHint();
        ExpectPageWholeAtLeastSize(form);
        if (first)
            made.push_back(node.FrameClass);
        for (TFrameClass page : made) {
            form.ShowFrame(page);
            QApplication::processEvents();
        }
        EXPECT_EQ(form.MinimumClientSize(), atFirstShowing);
        // The page measured afresh, its style applied again.
        form.ShowFrame(node.FrameClass);
        TStyleManager::SetStyle(TStyleManager::ActiveStyle());
        QApplication::processEvents();
        EXPECT_EQ(form.CurrentFrame()->minimumSizeHint(), pageAtFirstShowing);
        EXPECT_EQ(form.MinimumClientSize(), atFirstShowing);
    }
    return form.MinimumClientSize();
}

// Large fonts, by the command line and by the Styles menu, in a light and a dark style: the
// window's least size covers each page from the moment it first shows, and after a change of
// style it covers every page made before, as in a window started in that style.
TEST_F(VeskelPagesInForm, TheLeastSizeCoversEachPageFromItsFirstShowingInEveryStyle)
{
    QTemporaryDir dir;
    const QString light = WriteLargeFontStyle(dir.filePath("Styles/large.vsf"), "Large", "DefaultStyle");
    const QString dark = WriteLargeFontStyle(dir.filePath("Styles/largedark.vsf"), "Large Dark", "DefaultModernDarkStyle");

    // Started with the file: its pages, then what the window needs at its start and with all pages.
    struct TMeasures {
        QSize AtStart, AllPages;
    };
    auto started = [](const QString& file) {
        TVeskelCommandLine line;
        line.StyleFile = file;
        TForm1 form(line, {});
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
        TMeasures m;
        m.AtStart = form.MinimumClientSize();
        m.AllPages = ExpectEachPageMeasuredAtItsFirstShowing(form);
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        return m;
    };
    TMeasures unstyled, large, largeDark;
    {
        SCOPED_TRACE("unstyled");
        unstyled = started({});
    }
    {
        SCOPED_TRACE("Large");
        large = started(light);
    }
    {
        SCOPED_TRACE("Large Dark");
        largeDark = started(dark);
    }
    EXPECT_GT(large.AtStart.height(), unstyled.AtStart.height());
    EXPECT_GT(large.AllPages.width(), large.AtStart.width());

    // Started without a file, the style chosen from the Styles menu.
    TForm1 form(TVeskelCommandLine{}, {dir.filePath("Styles")});
    ASSERT_EQ(form.StyleItems().size(), 2);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.StyleItems()[0]->trigger();
    ASSERT_EQ(form.Caption(), "Veskel - Large");
    EXPECT_EQ(form.MinimumClientSize(), large.AtStart);
    ExpectPageWholeAtLeastSize(form);
    {
        SCOPED_TRACE("Large from the menu");
        EXPECT_EQ(ExpectEachPageMeasuredAtItsFirstShowing(form), large.AllPages);
    }
    // Every page made, another style, then the system look: measured as when started in each.
    form.StyleItems()[1]->trigger();
    ASSERT_EQ(form.Caption(), "Veskel - Large Dark");
    EXPECT_EQ(form.MinimumClientSize(), largeDark.AllPages);
    form.WindowsStyleItem()->trigger();
    EXPECT_EQ(form.MinimumClientSize(), unstyled.AllPages);
    for (const TPageNode& node : PageNodes()) {
        SCOPED_TRACE(node.Text);
        form.ShowFrame(node.FrameClass);
        ExpectPageWholeAtLeastSize(form);
    }
    // A style set by other means is measured once every widget has taken it.
    TStyleManager::SetStyle(TStyleManager::Find("Large"));
    QTRY_COMPARE(form.MinimumClientSize(), large.AllPages);
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    QTRY_COMPARE(form.MinimumClientSize(), unstyled.AllPages);
}

// A line of Font as Qt lays it out here.
int LineHeight(const QFont& font) { return QFontMetrics(font).height(); }

// The grid's rows (each, and the height new ones get) against the fonts the grid has now: each
// at least a line of the cells' font (and of the row header's, where it shows), and no taller
// than the standard 20 pixels or that line and a few pixels. A header that shows is at least a
// line of its font high and not much more. Every row shows whole, in a window that holds every
// page made (in one the screen holds smaller the page scrolls at its least size, and so may a grid).
void ExpectRowsFitTheFont(QTableView* grid, bool everyRowShows)
{
    QHeaderView* rows = grid->verticalHeader();
    int line = LineHeight(grid->font());
    if (rows->isVisibleTo(grid))
        line = std::max(line, LineHeight(rows->font()));
    const QString what = QString("line %1, rows").arg(line);
    QStringList heights;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        heights << QString::number(grid->rowHeight(r));
    const std::string trace = (what + " " + heights.join(' ') + ", default " +
                               QString::number(rows->defaultSectionSize())).toStdString();
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        EXPECT_GE(grid->rowHeight(r), line) << trace;
        EXPECT_LE(grid->rowHeight(r), std::max(20, line + 8)) << trace;
    }
    EXPECT_GE(rows->defaultSectionSize(), line) << trace;
    EXPECT_LE(rows->defaultSectionSize(), std::max(20, line + 8)) << trace;
    if (rows->isVisibleTo(grid)) {
        // The indicator's glyph fits across.
        EXPECT_GE(rows->width(), QFontMetrics(rows->font()).horizontalAdvance(QChar(0x25B6))) << trace;
    }
    QHeaderView* columns = grid->horizontalHeader();
    if (columns->isVisibleTo(grid)) {
        const int headerLine = LineHeight(columns->font());
        EXPECT_GE(columns->height(), headerLine) << trace << " header " << columns->height();
        EXPECT_LE(columns->height(), headerLine + 12) << trace << " header " << columns->height();
    }
    const int last = grid->model()->rowCount() - 1;
    const QRect lastRow = grid->visualRect(grid->model()->index(last, 0));
    if (everyRowShows) {
        EXPECT_TRUE(grid->viewport()->rect().contains(lastRow))
            << trace << ": the last row at " << lastRow.y() << "+" << lastRow.height() << " in a viewport "
            << grid->viewport()->height() << " high";
    }
}

// The Grids and Data Controls pages made in a 12-point style (and in a 28-point one), then a
// much larger or smaller style chosen from the Styles menu, one after the other, and back: after
// each choice the rows of the string grids, the value list editor and the data grids are as tall
// as the new font needs, every row of each grid shows, and the window still covers the pages.
TEST_F(VeskelPagesInForm, GridRowsFollowTheFontOfEachStyleChosen)
{
    QTemporaryDir dir;
    WriteLargeFontStyle(dir.filePath("Styles/a.vsf"), "Points 12", "DefaultStyle", 12);
    WriteLargeFontStyle(dir.filePath("Styles/b.vsf"), "Points 28", "DefaultModernDarkStyle", 28);
    WriteLargeFontStyle(dir.filePath("Styles/c.vsf"), "Points 7", "DefaultModernStyle", 7);
    for (int start : {0, 1}) {
        TForm1 form(TVeskelCommandLine{}, {dir.filePath("Styles")});
        const QList<QAction*> items = form.StyleItems();
        ASSERT_EQ(items.size(), 3);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ChooseStyle(form, items[start]);
        SCOPED_TRACE("pages made in " + form.Caption().toStdString());
        ClickPage(form, "Data Controls");
        ClickPage(form, "Grids");
        TBaseFrame* grids = form.CachedFrame(CreateAdditionalGridsFrame);
        TBaseFrame* data = form.CachedFrame(CreateDataControlsFrame);
        const int lineAtStart = LineHeight(grids->findChild<QTableView*>()->font());
        // The other styles, smaller and larger by turns, then the first again.
        const int points[] = {12, 28, 7};
        std::vector<int> choices;
        for (int other : {2, 1, 0, 2})
            if (other != start)
                choices.push_back(other);
        choices.push_back(start);
        for (int choice : choices) {
            QAction* item = items[choice];
            SCOPED_TRACE(item->text().toStdString());
            ChooseStyle(form, item);
            // The grids did take the new font.
            const int line = LineHeight(grids->findChild<QTableView*>()->font());
            EXPECT_EQ(line > lineAtStart, points[choice] > points[start]) << line << " against " << lineAtStart;
            EXPECT_EQ(line < lineAtStart, points[choice] < points[start]) << line << " against " << lineAtStart;
            for (TBaseFrame* page : {grids, data}) {
                ClickPage(form, page == data ? "Data Controls" : "Grids");
                QApplication::processEvents();
                const QList<QTableView*> views = page->findChildren<QTableView*>();
                ASSERT_EQ(views.size(), page == grids ? 4 : 2);
                for (QTableView* view : views)
                    ExpectRowsFitTheFont(view, form.MinimumClientSize() == form.LeastClientSize());
                ExpectPageWholeAtLeastSize(form);
            }
        }
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// The category buttons on the Additional page at the window's least size, in a large font: the
// last button is reached with the wheel (a scroll bar shows where the rows do not fit) and chosen
// by a click.
TEST_F(VeskelPagesInForm, TheLastCategoryButtonIsReachedAndChosen)
{
    QTemporaryDir dir;
    for (int points : {8, 16, 28}) {
        SCOPED_TRACE(points);
        const QString file = WriteLargeFontStyle(dir.filePath(QString("s%1.vsf").arg(points)), "Sized", "DefaultStyle", points);
        TVeskelCommandLine line;
        line.StyleFile = file;
        TForm1 form(line, {});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ClickPage(form, "Additional");
        form.resize(form.minimumSize());
        ASSERT_TRUE(QTest::qWaitFor([&form] { return form.size() == form.minimumSize(); }));
        QApplication::processEvents();
        TCategoryButtons* buttons = nullptr;
        for (QWidget* w : form.CurrentFrame()->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<TCategoryButtons*>(w))
                buttons = b;
        ASSERT_NE(buttons, nullptr);
        const int rows = int(CategoryRows(buttons->Categories()).size());
        ASSERT_EQ(rows, 8);
        QScrollBar* bar = buttons->verticalScrollBar();
        const bool fits = rows * buttons->RowHeight() <= buttons->viewport()->height();
        EXPECT_EQ(bar->isVisible(), !fits) << rows * buttons->RowHeight() << " in " << buttons->viewport()->height();
        // A line of the font fits in a row.
        QFont bold = buttons->font();
        bold.setBold(true);
        EXPECT_GE(buttons->RowHeight(), LineHeight(bold));
        // The wheel over the buttons, until the last row shows whole.
        const QPoint over = buttons->viewport()->mapTo(&form, buttons->viewport()->rect().center());
        for (int turn = 0; turn < 2 * rows && !buttons->viewport()->rect().contains(buttons->RowRect(rows - 1)); ++turn) {
            QWindowSystemInterface::handleWheelEvent(form.windowHandle(), QPointF(over), QPointF(form.mapToGlobal(over)),
                                                     QPoint(), QPoint(0, -120));
            QWindowSystemInterface::flushWindowSystemEvents();
        }
        const QRect last = buttons->RowRect(rows - 1);
        ASSERT_TRUE(buttons->viewport()->rect().contains(last))
            << "the last row at " << last.y() << "+" << last.height() << " in " << buttons->viewport()->height();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, buttons->viewport()->mapTo(&form, last.center()));
        EXPECT_EQ(buttons->Selected().Category, 1);
        EXPECT_EQ(buttons->Selected().Item, 2);
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

} // namespace
