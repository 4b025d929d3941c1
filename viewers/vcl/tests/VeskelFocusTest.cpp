// Veskel's pages by the keyboard: Tab and Shift+Tab, sent to the window as a user presses them,
// reach and leave every control that takes the focus by Tab and come back round to the page tree;
// no key of the walk types into a control, and no focus change makes a choice or changes a value.
// On a page that scrolls the focus stays in sight, and the wheel scrolls the page, changing no
// control that has not the focus.
#include "PageArea.h"
#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelWindowDriver.h"

#include "vcl/ButtonLists.h"
#include "vcl/Dialogs.h"
#include "vcl/PageControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

// A control as a reader of a failure finds it: its class, its text and the group it is in.
QString Describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    QString text = w->property("text").toString();
    if (text.isEmpty())
        text = w->property("title").toString();
    QString group;
    for (const QWidget* p = w->parentWidget(); p && group.isEmpty(); p = p->parentWidget())
        group = p->property("title").toString();
    return QString("%1 \"%2\" in \"%3\"").arg(w->metaObject()->className(), text.left(20), group);
}

// What a user can change in a control: its Value (text, number, check state, chosen item,
// selection, check marks); for an item view also its Current item, where the keys act ("" for
// none: a view given the focus without one shows it on the first item, which chooses nothing).
struct TControlState {
    QString Control, Value, Current;
};

TControlState ItemViewState(const QAbstractItemView* view)
{
    TControlState state;
    const QModelIndex current = view->currentIndex();
    if (current.isValid())
        state.Current = QString("%1,%2").arg(current.row()).arg(current.column());
    QStringList parts;
    QStringList selected;
    if (view->selectionModel())
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            selected << QString("%1,%2").arg(i.row()).arg(i.column());
    selected.sort();
    parts << "selected " + selected.join(' ');
    const QAbstractItemModel* model = view->model();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r)
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex i = model->index(r, c, parent);
                const QVariant check = i.data(Qt::CheckStateRole);
                parts << i.data().toString() + (check.isValid() ? QString(" check %1").arg(check.toInt()) : "");
                if (c == 0)
                    walk(i);
            }
    };
    if (model)
        walk(QModelIndex());
    state.Value = parts.join('|');
    return state;
}

// A scroll bar of a scroll area: it follows the focus to show the focused control or item.
bool IsScrollAreaBar(const QWidget* w)
{
    const QWidget* container = w->parentWidget();
    return container && qobject_cast<const QAbstractScrollArea*>(container->parentWidget());
}

// The state of every control of Page that a key or a focus change could alter.
std::vector<TControlState> ControlStates(QWidget* page)
{
    std::vector<TControlState> states;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        TControlState state;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            state.Value = QString("checked %1 down %2").arg(b->isChecked()).arg(b->isDown());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            state.Value = e->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            state.Value = m->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            state.Value = t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            state.Value = QString("%1 %2").arg(c->currentIndex()).arg(c->currentText());
        else if (auto* s = qobject_cast<QAbstractSlider*>(w); s && !IsScrollAreaBar(s))
            state.Value = QString::number(s->value());
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            state.Value = s->text();
        else if (qobject_cast<QHeaderView*>(w))
            continue; // part of its view
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            state = ItemViewState(v);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            state.Value = QString::number(t->currentIndex());
        else if (auto* p = dynamic_cast<TPageControl*>(w))
            state.Value = QString::number(p->ActivePageIndex());
        else if (auto* c = dynamic_cast<TCategoryButtons*>(w))
            state.Value = QString("%1,%2").arg(c->Selected().Category).arg(c->Selected().Item);
        else if (auto* g = dynamic_cast<TButtonGroup*>(w))
            state.Value = QString::number(g->ItemIndex());
        else
            continue;
        state.Control = Describe(w);
        states.push_back(state);
    }
    return states;
}

// Where Now differs from Before: a value changed, or a current item moved.
QStringList Changes(const std::vector<TControlState>& before, const std::vector<TControlState>& now)
{
    QStringList changes;
    for (size_t i = 0; i < before.size() && i < now.size(); ++i) {
        const TControlState &b = before[i], &n = now[i];
        if (b.Value != n.Value)
            changes << QString("%1: \"%2\" became \"%3\"").arg(b.Control, b.Value.left(200), n.Value.left(200));
        if (!b.Current.isEmpty() && b.Current != n.Current)
            changes << QString("%1: current %2 became %3").arg(b.Control, b.Current, n.Current);
    }
    return changes;
}

// The widget that takes the focus for W (its focus proxy, as far as that leads).
QWidget* FocusTaker(QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The controls of Page that Tab stops at: enabled, shown and taking the focus by Tab; of a
// group of radio buttons that has a checked one, that one only (the group is one stop).
QSet<QWidget*> TabStops(QWidget* page)
{
    QSet<QWidget*> stops;
    QHash<QObject*, QList<QRadioButton*>> groups;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && (radio->group() || radio->autoExclusive())) {
            groups[radio->group() ? static_cast<QObject*>(radio->group()) : radio->parentWidget()] << radio;
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.insert(FocusTaker(w));
    }
    for (const QList<QRadioButton*>& radios : std::as_const(groups)) {
        auto checked = std::find_if(radios.begin(), radios.end(), [](QRadioButton* r) { return r->isChecked(); });
        stops.insert(checked != radios.end() ? *checked : radios.front());
    }
    return stops;
}

// From the page tree, Tab (or Shift+Tab) pressed in the window until the focus is back in the
// tree: the tab stops of the page are reached, each is left, the focus goes nowhere else, and
// after each key the page's controls hold what they held before.
void ExpectFocusWalk(TForm1& form, bool forward, QSet<QWidget*>* reachedOut = nullptr)
{
    TBaseFrame* page = form.CurrentFrame();
    QTreeWidget* tree = form.TreeView();
    ASSERT_EQ(QApplication::focusWidget(), tree);
    const QSet<QWidget*> stops = TabStops(page);
    ASSERT_FALSE(stops.isEmpty());
    const std::vector<TControlState> before = ControlStates(page);
    QTreeWidgetItem* node = tree->currentItem();
    QSet<QWidget*> reached;
    QStringList walk;
    const Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
    // A control may take a few keys to leave (a date picker's fields), never many.
    const int most = 4 * int(stops.size()) + 8;
    bool round = false;
    for (int step = 0; step < most && !round; ++step) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab, modifiers);
        QWidget* focus = QApplication::focusWidget();
        walk << Describe(focus);
        round = focus == tree;
        if (!round) {
            ASSERT_TRUE(focus && page->isAncestorOf(focus)) << "the focus went to " << Describe(focus).toStdString();
            reached.insert(focus);
        }
        const QStringList changes = Changes(before, ControlStates(page));
        ASSERT_TRUE(changes.isEmpty()) << changes.join('\n').toStdString() << "\nafter "
                                       << walk.join(", ").toStdString();
    }
    EXPECT_TRUE(round) << "the walk did not come back to the tree: " << walk.join(", ").toStdString();
    // Speed buttons, a navigator's and a tool bar's buttons are graphic controls: never a stop.
    for (QWidget* w : reached)
        EXPECT_EQ(qobject_cast<QToolButton*>(w), nullptr) << "a tool button is a stop: " << Describe(w).toStdString();
    QStringList missed, extra;
    for (QWidget* w : stops - reached)
        missed << Describe(w);
    for (QWidget* w : reached - stops)
        extra << Describe(w);
    EXPECT_TRUE(missed.isEmpty() && extra.isEmpty())
        << "never reached: " << missed.join(", ").toStdString() << "\nnot a stop: " << extra.join(", ").toStdString()
        << "\nwalk: " << walk.join(", ").toStdString();
    EXPECT_EQ(tree->currentItem(), node);
    EXPECT_EQ(form.CurrentFrame(), page);
    if (reachedOut)
        *reachedOut = reached;
}

// From each multi-line text control of the page, entered by a click: Ctrl+Tab and Ctrl+Shift+Tab
// leave it for the controls that Tab and Shift+Tab lead to, and neither types into it. Answers
// how many it tried.
int ExpectCtrlTabLeavesTextControls(TForm1& form)
{
    int tried = 0;
    TBaseFrame* page = form.CurrentFrame();
    for (QAbstractScrollArea* text : page->findChildren<QAbstractScrollArea*>()) {
        if (!qobject_cast<QPlainTextEdit*>(text) && !qobject_cast<QTextEdit*>(text))
            continue;
        if (!text->isVisible() || !text->isEnabled())
            continue;
        SCOPED_TRACE(Describe(text).toStdString());
        ++tried;
        const std::vector<TControlState> before = ControlStates(page);
        for (bool forward : {true, false}) {
            QWidget* reached[2] = {};
            for (bool control : {false, true}) {
                const QPoint at = text->viewport()->mapTo(&form, QPoint(10, 5));
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
                EXPECT_EQ(QApplication::focusWidget(), text);
                Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
                if (control)
                    modifiers |= Qt::ControlModifier;
                QTest::keyClick(form.windowHandle(), Qt::Key_Tab, modifiers);
                reached[control] = QApplication::focusWidget();
            }
            EXPECT_NE(reached[0], text);
            EXPECT_EQ(reached[1], reached[0]) << (forward ? "Ctrl+Tab to " : "Ctrl+Shift+Tab to ")
                                              << Describe(reached[1]).toStdString();
        }
        const QStringList changes = Changes(before, ControlStates(page));
        EXPECT_TRUE(changes.isEmpty()) << changes.join('\n').toStdString();
    }
    return tried;
}

class VeskelFocus : public TVeskelWindowTest {};

// Every page, unstyled and after a built-in style, light and dark, was chosen from the Styles
// menu: forwards and backwards, the walk reaches every control and changes nothing; Ctrl+Tab
// leaves the text controls.
TEST_F(VeskelFocus, TabAndShiftTabWalkEveryPageRoundWithoutChangingAnything)
{
    WriteStyleFile(dir.filePath("Styles/light.vsf"), "Light", "Quorlin", "DefaultStyle");
    WriteStyleFile(dir.filePath("Styles/dark.vsf"), "Dark", "Quorlin", "DefaultModernDarkStyle");
    TForm1 form(TVeskelCommandLine{}, {dir.filePath("Styles")});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QList<QAction*> styles = form.StyleItems();
    ASSERT_EQ(styles.size(), 2);
    for (QAction* style : {static_cast<QAction*>(nullptr), styles[0], styles[1]}) {
        if (style)
            ChooseStyle(form, style);
        SCOPED_TRACE(form.Caption().toStdString());
        int textControls = 0;
        for (const TPageNode& node : PageNodes()) {
            SCOPED_TRACE(node.Text);
            for (bool forward : {true, false}) {
                SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
                ClickPage(form, node.Text);
                ExpectFocusWalk(form, forward);
            }
            textControls += ExpectCtrlTabLeavesTextControls(form);
        }
        EXPECT_EQ(textControls, 2); // the enabled memo and the rich edit
    }
}

// The speed buttons of the Additional page ("TSpeedButton", "TSpeedButton (Flat)") and the
// control bar's are graphic controls: Tab and Shift+Tab pass them by, stopping at every other
// control, and a click on one leaves the focus where it was.
TEST_F(VeskelFocus, SpeedButtonsAreNoTabStopsAndAClickLeavesTheFocus)
{
    std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
    ClickPage(*form, "Additional");
    TBaseFrame* page = form->CurrentFrame();
    QList<QAbstractButton*> speedButtons;
    for (QGroupBox* group : page->findChildren<QGroupBox*>())
        if (const QString title = group->title();
            title == "TSpeedButton" || title == "TSpeedButton (Flat)" || title == "TControlBar")
            speedButtons << group->findChildren<QAbstractButton*>();
    ASSERT_EQ(speedButtons.size(), 12); // four in each group
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        ClickPage(*form, "Additional");
        QSet<QWidget*> reached;
        ExpectFocusWalk(*form, forward, &reached);
        for (QAbstractButton* b : speedButtons)
            EXPECT_FALSE(reached.contains(b)) << Describe(b).toStdString();
    }
    // Clicked with the focus in the tree, then in the control bar's edit: the focus stays there.
    QLineEdit* edit = nullptr;
    for (QGroupBox* group : page->findChildren<QGroupBox*>())
        if (group->title() == "TControlBar")
            edit = group->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    for (QWidget* focus : {static_cast<QWidget*>(form->TreeView()), static_cast<QWidget*>(edit)}) {
        for (QAbstractButton* b : speedButtons) {
            if (!b->isEnabled())
                continue;
            focus->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus);
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, b->mapTo(form.get(), b->rect().center()));
            EXPECT_EQ(QApplication::focusWidget(), focus) << "after a click on " << Describe(b).toStdString();
        }
    }
}

// The scroll position that brings a span into a view of 200 from 100: a span that shows stays,
// one beyond an end comes to that end; a wanted span longer than the view gives way to the least
// one, and a least one longer than the view shows from its start.
TEST(PageArea, TheFocusIsFollowedAsLittleAsItCan)
{
    const struct {
        TSpan wanted, least;
        int start;
    } cases[] = {
        {{150, 50}, {150, 50}, 100}, {{100, 200}, {100, 200}, 100}, {{50, 30}, {50, 30}, 50},
        {{280, 40}, {280, 40}, 120}, {{90, 40}, {95, 20}, 90},      {{0, 300}, {250, 20}, 100},
        {{0, 300}, {320, 20}, 140},  {{0, 300}, {30, 20}, 30},      {{0, 500}, {10, 300}, 10},
        {{300, 200}, {310, 10}, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FollowSpan(100, 200, c.wanted, c.least), c.start)
            << c.wanted.Start << "+" << c.wanted.Length << ", " << c.least.Start << "+" << c.least.Length;
}

// The control that holds the focus: the focus widget, or the outermost control whose focus it
// takes (a spin box for its edit).
QWidget* FocusedControl(QWidget* page)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = focus;
    for (QWidget* p = focus ? focus->parentWidget() : nullptr; p && p != page; p = p->parentWidget())
        if (FocusTaker(p) == focus)
            control = p;
    return control;
}

std::string Text(const QRect& r)
{
    return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// Control lies in the visible area of the page area's viewport, and of the viewport of every
// scroll area it is in: whole, or, where it is larger along a side, filling the viewport along it.
void ExpectInSight(TForm1& form, QWidget* control)
{
    ASSERT_TRUE(control && form.CurrentFrame()->isAncestorOf(control)) << "the focus is on " << Describe(control).toStdString();
    QWidget* outer = form.PageArea()->viewport();
    const QRect rect(control->mapTo(outer, QPoint(0, 0)), control->size());
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area)
            continue;
        const QRect view(area->viewport()->mapTo(outer, QPoint(0, 0)), area->viewport()->size());
        const QRect seen = rect & view;
        EXPECT_TRUE(seen.width() == std::min(rect.width(), view.width()) &&
                    seen.height() == std::min(rect.height(), view.height()))
            << Describe(control).toStdString() << ": " << Text(rect) << " in the view " << Text(view) << " of "
            << Describe(area).toStdString();
        if (area == form.PageArea())
            break;
    }
}

// A page scrolled as far as it goes along each side: Corner 0 top left, 1 top right, 2 bottom
// left, 3 bottom right.
void ScrollToCorner(TForm1& form, int corner)
{
    QScrollBar* across = form.PageArea()->horizontalScrollBar();
    QScrollBar* down = form.PageArea()->verticalScrollBar();
    across->setValue(corner & 1 ? across->maximum() : across->minimum());
    down->setValue(corner & 2 ? down->maximum() : down->minimum());
}

bool PageScrolls(TForm1& form)
{
    return form.PageArea()->horizontalScrollBar()->maximum() > 0 || form.PageArea()->verticalScrollBar()->maximum() > 0;
}

// Shows Node's page and waits until its area has measured it (the scroll bars' ranges).
void ShowPage(TForm1& form, const char* node)
{
    ClickPage(form, node);
    QScrollArea* area = form.PageArea();
    EXPECT_TRUE(QTest::qWaitFor([area] {
        QWidget* host = area->widget();
        return area->viewport()->width() + area->horizontalScrollBar()->maximum() == host->width() &&
               area->viewport()->height() + area->verticalScrollBar()->maximum() == host->height();
    }));
}

void PressTab(TForm1& form, bool forward)
{
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
}

// Keeps a picture of the window for a look at it, when QUORLIN_TEST_PICTURES names a folder.
void KeepPicture(TForm1& form, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORLIN_TEST_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    form.grab().save(QString("%1/ScrolledPage-%2x-%3.png").arg(folder).arg(form.devicePixelRatio()).arg(name));
}

// Veskel on a screen smaller than its window, its fonts 18 points or more: the pages scroll.
class VeskelScrolledPage : public TVeskelWindowTest {
protected:
    struct TLargeStyle {
        const char* Resource;
        int Points;
    };
    // A light style at 18 points and a dark one at 28, where every page but the list views scrolls.
    static constexpr TLargeStyle Styles[] = {{"DefaultStyle", 18}, {"DefaultModernDarkStyle", 28}};

    // Started with a built-in style with every font at its points.
    std::unique_ptr<TForm1> Start(const TLargeStyle& style)
    {
        const QString file = WriteLargeFontStyle(dir.filePath(QString("%1.vsf").arg(style.Resource)), style.Resource,
                                                 style.Resource, style.Points, TFontsSized::Everywhere);
        return StartVeskel(file, {});
    }
};

// No page scrolled on a screen as large as this one: the test has nothing to see there. On a
// screen of 1024 x 768 pages scroll.
#define SKIP_WHERE_NO_PAGE_SCROLLED(scrolled)                                                                           \
    if (scrolled == 0) {                                                                                               \
        ASSERT_GT(QGuiApplication::primaryScreen()->availableSize().height(), 768) << "no page scrolled";              \
        GTEST_SKIP() << "no page scrolls on this screen; run on a smaller one (screens/Small.json)";                   \
    }

// Scrolled to each corner, every page takes the focus from the tree in sight: by Tab and by
// Shift+Tab from the tree (reached by keys), and by a click on the page's node then Tab or
// Shift+Tab; a walk round the page by Tab or Shift+Tab keeps every control it reaches in sight.
TEST_F(VeskelScrolledPage, FocusEnteringThePageComesIntoSight)
{
    int scrolled = 0;
    for (const TLargeStyle& style : Styles) {
        SCOPED_TRACE(style.Resource);
        std::unique_ptr<TForm1> form = Start(style);
        QTreeWidget* tree = form->TreeView();
        for (const TPageNode& node : PageNodes()) {
            SCOPED_TRACE(node.Text);
            ShowPage(*form, node.Text);
            if (!PageScrolls(*form))
                continue; // the whole page in sight
            ++scrolled;
            TBaseFrame* page = form->CurrentFrame();
            const std::vector<TControlState> before = ControlStates(page);
            for (int corner = 0; corner < 4; ++corner) {
                SCOPED_TRACE(QString("corner %1").arg(corner).toStdString());
                for (bool forward : {true, false}) {
                    SCOPED_TRACE(forward ? "a click on the node, then Tab" : "a click on the node, then Shift+Tab");
                    ScrollToCorner(*form, corner);
                    ClickPage(*form, node.Text);
                    ASSERT_EQ(QApplication::focusWidget(), tree);
                    PressTab(*form, forward);
                    ExpectInSight(*form, FocusedControl(page));
                }
                for (bool forward : {true, false}) {
                    SCOPED_TRACE(forward ? "Tab from the tree" : "Shift+Tab from the tree");
                    // Back to the tree by the same key, from the other end of the page.
                    for (int step = 0; step < 8 && QApplication::focusWidget() != tree; ++step)
                        PressTab(*form, forward);
                    ASSERT_EQ(QApplication::focusWidget(), tree) << Describe(QApplication::focusWidget()).toStdString();
                    ScrollToCorner(*form, corner);
                    PressTab(*form, forward);
                    ExpectInSight(*form, FocusedControl(page));
                    if (corner == 3)
                        KeepPicture(*form, QString("%1-%2-%3").arg(style.Resource, node.Text, forward ? "Tab" : "ShiftTab"));
                }
            }
            for (bool forward : {true, false}) {
                SCOPED_TRACE(forward ? "a walk by Tab" : "a walk by Shift+Tab");
                ClickPage(*form, node.Text);
                for (int step = 0; step < 400; ++step) {
                    PressTab(*form, forward);
                    if (QApplication::focusWidget() == tree)
                        break;
                    ExpectInSight(*form, FocusedControl(page));
                }
                EXPECT_EQ(QApplication::focusWidget(), tree);
            }
            const QStringList changes = Changes(before, ControlStates(page));
            EXPECT_TRUE(changes.isEmpty()) << changes.join('\n').toStdString();
        }
    }
    SKIP_WHERE_NO_PAGE_SCROLLED(scrolled);
}

// The wheel as the window system sends it, at a point of the window (in device pixels).
void TurnWheel(TForm1& form, QPoint at, QPoint angle)
{
    QWindow* window = form.windowHandle();
    const qreal dpr = window->devicePixelRatio();
    QWindowSystemInterface::handleWheelEvent(window, QPointF(at) * dpr, QPointF(window->mapToGlobal(at)) * dpr, QPoint(),
                                             angle);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// What a control shows that the wheel could change: the states of the focus walk, the current
// items, and the scroll positions of the scroll areas inside the page.
QStringList WheelStates(QWidget* page)
{
    QStringList states;
    for (const TControlState& s : ControlStates(page))
        states << QString("%1: %2 current %3").arg(s.Control, s.Value.left(300), s.Current);
    for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>())
        states << QString("%1: scrolled to %2,%3")
                      .arg(Describe(area))
                      .arg(area->horizontalScrollBar()->value())
                      .arg(area->verticalScrollBar()->value());
    return states;
}

QStringList Differences(const QStringList& before, const QStringList& now)
{
    QStringList differences;
    for (qsizetype i = 0; i < std::min(before.size(), now.size()); ++i)
        if (before[i] != now[i])
            differences << QString("\"%1\" became \"%2\"").arg(before[i], now[i]);
    return differences;
}

// The controls of Page the wheel could change: those of the focus walk's states and the scroll
// areas, shown.
QList<QWidget*> WheelControls(QWidget* page)
{
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible())
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) ||
                             (qobject_cast<QAbstractSlider*>(w) && !IsScrollAreaBar(w)) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
                             dynamic_cast<TPageControl*>(w) || dynamic_cast<TButtonGroup*>(w);
        if (control)
            controls << w;
    }
    return controls;
}

// Records the widgets a wheel event is delivered to.
class TWheelSpy : public QObject {
public:
    TWheelSpy() { qApp->installEventFilter(this); }
    QList<QPointer<QWidget>> Receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && watched->isWidgetType())
            Receivers << static_cast<QWidget*>(watched);
        return false;
    }
};

// With the focus in the tree, the wheel turned over every control of every page, the pointer
// held still at the control's centre while the page slides under it (down, down, up, up, right,
// left): the page scrolls where it can, the focus stays in the tree, and no control changes its
// value, text, check, selection, current item or scroll position. Given the focus, a control
// under the pointer is handed the wheel, as Qt's own controls take it.
TEST_F(VeskelScrolledPage, TheWheelScrollsThePageAndChangesNoControl)
{
    int turned = 0, scrolled = 0;
    for (const TLargeStyle& style : Styles) {
        SCOPED_TRACE(style.Resource);
        std::unique_ptr<TForm1> form = Start(style);
        QTreeWidget* tree = form->TreeView();
        QScrollArea* area = form->PageArea();
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        for (const TPageNode& node : PageNodes()) {
            SCOPED_TRACE(node.Text);
            ShowPage(*form, node.Text);
            if (!PageScrolls(*form))
                continue;
            ++scrolled;
            TBaseFrame* page = form->CurrentFrame();
            for (QWidget* control : WheelControls(page)) {
                SCOPED_TRACE(Describe(control).toStdString());
                // The control's centre in the middle of the viewport, or as near as the page goes.
                const QPoint centre = control->mapTo(area->widget(), control->rect().center());
                across->setValue(centre.x() - area->viewport()->width() / 2);
                down->setValue(centre.y() - area->viewport()->height() / 2);
                const QPoint at = control->mapTo(form.get(), control->rect().center());
                QWidget* under = form->childAt(at);
                if (under != control && !control->isAncestorOf(under))
                    continue; // out of sight in a scroll area of its own, or under another control // out of sight in a scroll area of its own, or under another control
                ++turned;
                tree->setFocus(Qt::MouseFocusReason);
                const QPoint turns[] = {{0, -120}, {0, -120}, {0, 120}, {0, 120}, {-120, 0}, {120, 0}};
                for (QPoint turn : turns) {
                    QScrollBar* bar = turn.y() ? down : across;
                    const int was = bar->value();
                    const QStringList before = WheelStates(page);
                    TurnWheel(*form, at, turn);
                    const QStringList changes = Differences(before, WheelStates(page));
                    ASSERT_TRUE(changes.isEmpty()) << changes.join('\n').toStdString();
                    ASSERT_EQ(QApplication::focusWidget(), tree) << Describe(QApplication::focusWidget()).toStdString();
                    // Down (a negative angle) goes on towards the end.
                    const int end = turn.y() + turn.x() < 0 ? bar->maximum() : bar->minimum();
                    if (was != end) {
                        EXPECT_NE(bar->value(), was) << "the page did not scroll";
                    }
                }
                // Given the focus, the control under the pointer takes the wheel first.
                QWidget* taker = FocusTaker(control);
                if (!control->isEnabled() || taker->focusPolicy() == Qt::NoFocus)
                    continue;
                across->setValue(centre.x() - area->viewport()->width() / 2);
                down->setValue(centre.y() - area->viewport()->height() / 2);
                taker->setFocus(Qt::OtherFocusReason);
                if (!taker->hasFocus())
                    continue;
                TWheelSpy spy;
                TurnWheel(*form, at, QPoint(0, -120));
                ASSERT_FALSE(spy.Receivers.isEmpty());
                EXPECT_TRUE(spy.Receivers.front() == control || control->isAncestorOf(spy.Receivers.front()))
                    << "the wheel went to " << Describe(spy.Receivers.front()).toStdString();
            }
        }
    }
    SKIP_WHERE_NO_PAGE_SCROLLED(scrolled);
    EXPECT_GT(turned, 20 * scrolled);
}

} // namespace
