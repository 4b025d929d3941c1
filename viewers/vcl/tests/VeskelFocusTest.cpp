// Veskel's pages by the keyboard: Tab and Shift+Tab, sent to the window as a user presses them,
// reach and leave every control that takes the focus by Tab and come back round to the page tree;
// no key of the walk types into a control, and no focus change makes a choice or changes a value.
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
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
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
void ExpectFocusWalk(TForm1& form, bool forward)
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

} // namespace
