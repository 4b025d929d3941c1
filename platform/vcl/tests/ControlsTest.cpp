/*
 * Drives small controls through their public calls and through simulated mouse, wheel and key
 * input, checking the state each input leaves behind. The cases cover up-down stepping and clicks,
 * collapsible category buttons that scroll, grid rows that follow the font, button groups,
 * focusless speed buttons, collapsing category panels and painting under a plain style.
 */
#include "vcl/ButtonLists.h"
#include "vcl/CategoryPanels.h"
#include "vcl/ControlBars.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/StyleHooks.h"
#include "vcl/UpDown.h"
#include "vcl/GridRows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UpDown, StepsStopOrWrapAtTheEnds)
{
    const struct {
        int position, min, max, increment;
        bool up, wrap;
        int result;
    } cases[] = {
        {0, 0, 100, 1, true, false, 1},    {100, 0, 100, 1, true, false, 100}, {100, 0, 100, 1, true, true, 0},
        {0, 0, 100, 1, false, false, 0},   {0, 0, 100, 1, false, true, 100},   {5, 0, 10, 3, true, false, 8},
        {9, 0, 10, 3, true, false, 10},    {2147483647, 0, 2147483647, 5, true, false, 2147483647},
    };
    // Worked cases: {9, 0, 10, 3} gives 12, which is above 10, so the result is 10 without wrap;
    // {100, 0, 100, 1} with wrap goes round to 0.
    for (const auto& c : cases)
        EXPECT_EQ(UpDownStep(c.position, c.min, c.max, c.increment, c.up, c.wrap), c.result) << c.position;
}

TEST(UpDown, ClicksShowInTheAssociatedEdit)
{
    QLineEdit edit;
    TUpDown upDown(Qt::Vertical);
    upDown.resize(17, 22);
    upDown.SetAssociate(&edit);
    // Associating the edit shows position 0 at once.
    EXPECT_EQ(edit.text(), "0");
    // At 17 by 22 the upper half spans y 0 to 10, so y 4 steps up; two clicks give 2. Then y 18,
    // in the lower half, brings the position back to 1.
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(edit.text(), "2");
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 18));
    EXPECT_EQ(upDown.Position(), 1);
    TUpDown horizontal(Qt::Horizontal);
    horizontal.resize(34, 17);
    // The horizontal widget is 34 wide, so x 30 lies in the right half (17 to 33), which
    // increases. The two clicks at x 4 go 1, then 0, then stay at 0, stopping at min.
    QTest::mouseClick(&horizontal, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_EQ(horizontal.Position(), 1);
    QTest::mouseClick(&horizontal, Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseClick(&horizontal, Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(horizontal.Position(), 0);
}

TEST(CategoryButtons, HeadersCollapseAndButtonsSelect)
{
    TCategoryButtons buttons;
    buttons.SetCategories({{"A", {"1", "2", "3"}, false}, {"B", {"1", "2", "3"}, false}});
    // Two categories, each with a header and three items, make 8 rows.
    EXPECT_EQ(CategoryRows(buttons.Categories()).size(), 8u);
    // Row 0 is A's header, row 1 is its item 0 and row 2 is its item 1.
    buttons.ClickRow(2);
    EXPECT_EQ(buttons.Selected().Category, 0);
    EXPECT_EQ(buttons.Selected().Item, 1);
    buttons.ClickRow(0); // collapses A
    // With A collapsed its items are gone. The rows are A's header, B's header (Item -1), then B's
    // items at rows 2 to 4, so row 4 is item 2.
    const std::vector<TButtonRow> rows = CategoryRows(buttons.Categories());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].Category, 1);
    EXPECT_EQ(rows[1].Item, -1);
    buttons.ClickRow(4);
    EXPECT_EQ(buttons.Selected().Category, 1);
    EXPECT_EQ(buttons.Selected().Item, 2);
    // A row out of range keeps the selection.
    buttons.ClickRow(99);
    EXPECT_EQ(buttons.Selected().Item, 2);
}

// Rows that do not fit scroll: a scroll bar shows, the wheel brings the last button into view
// and a click there chooses it; all rows fitting, no bar. A larger font makes taller rows.
TEST(CategoryButtons, RowsThatDoNotFitScrollIntoView)
{
    TCategoryButtons buttons;
    buttons.SetCategories({{"A", {"1", "2", "3"}, false}, {"B", {"1", "2", "3"}, false}});
    // A height for four of the eight rows forces the scroll bar.
    buttons.resize(buttons.sizeHint().width(), 4 * buttons.RowHeight());
    buttons.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons));
    QScrollBar* bar = buttons.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    QWidget* rows = buttons.viewport();
    EXPECT_FALSE(rows->rect().contains(buttons.RowRect(7)));
    // Each turn sends one wheel notch downward (-120), at most eight turns, stopping once row 7 is
    // in view.
    for (int turn = 0; turn < 8 && !rows->rect().contains(buttons.RowRect(7)); ++turn) {
        QWheelEvent wheel(QPointF(rows->rect().center()), QPointF(rows->mapToGlobal(rows->rect().center())), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rows, &wheel);
    }
    ASSERT_TRUE(rows->rect().contains(buttons.RowRect(7)));
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::mouseClick(rows, Qt::LeftButton, {}, buttons.RowRect(7).center());
    EXPECT_EQ(buttons.Selected().Category, 1);
    EXPECT_EQ(buttons.Selected().Item, 2);

    // sizeHint fits all rows, so the bar hides once the resize is processed.
    buttons.resize(buttons.sizeHint());
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(rows->rect().contains(buttons.RowRect(7)));

    const int standard = buttons.sizeHint().height();
    QFont large = buttons.font();
    large.setPointSize(28);
    buttons.setFont(large);
    // Bold is set only after setFont, so it affects just the metrics compared: rows must hold a
    // bold 28-point line.
    large.setBold(true);
    EXPECT_GE(buttons.RowHeight(), QFontMetrics(large).height());
    EXPECT_GT(buttons.sizeHint().height(), standard);
    EXPECT_GE(buttons.sizeHint().height(), 8 * QFontMetrics(large).height());
}

// The rows of a grid follow its font both ways: each row and the default at least a line of the
// font and no taller than the standard 20 or a line and a few pixels; the grid at least as tall
// as the rows it is to show. A row header that shows counts with its own font.
TEST(GridRows, FollowTheFontBothWays)
{
    QTableWidget grid(5, 3);
    grid.verticalHeader()->hide();
    // The 5 here is matched by the minimum-height check below.
    FollowFontInRows(&grid, 20, 5);
    QTableWidget headed(3, 2);
    FollowFontInRows(&headed, 20);
    // The sizes rise and fall, so rows must shrink as well as grow.
    for (int points : {28, 6, 12, 40}) {
        SCOPED_TRACE(points);
        QFont font = grid.font();
        font.setPointSize(points);
        grid.setFont(font);
        // Only the header's font changes on headed; it counts because that header is visible.
        headed.verticalHeader()->setFont(font);
        for (QTableWidget* view : {&grid, &headed}) {
            int line = QFontMetrics(view->font()).height();
            if (view->verticalHeader()->isVisibleTo(view))
                line = std::max(line, QFontMetrics(view->verticalHeader()->font()).height());
            for (int r = 0; r < view->rowCount(); ++r) {
                EXPECT_GE(view->rowHeight(r), line);
                // The upper bound: a 12-pixel line allows up to 20, and a 40-pixel line allows up
                // to 48.
                EXPECT_LE(view->rowHeight(r), std::max(20, line + 8));
            }
            EXPECT_GE(view->verticalHeader()->defaultSectionSize(), line);
            EXPECT_LE(view->verticalHeader()->defaultSectionSize(), std::max(20, line + 8));
        }
        EXPECT_GE(grid.minimumHeight(), 5 * grid.rowHeight(0));
        // A row added takes the same height.
        grid.insertRow(5);
        EXPECT_EQ(grid.rowHeight(5), grid.rowHeight(0));
        grid.removeRow(5);
    }
}

TEST(ButtonGroup, GroupStyleKeepsTheClickedButtonDown)
{
    TButtonGroup plain({"Button1", "Button2"}, false);
    TButtonGroup group({"Button1", "Button2"}, true);
    for (TButtonGroup* g : {&plain, &group}) {
        g->ClickItem(1);
        // Index 5 lies outside the two buttons and changes nothing.
        g->ClickItem(5);
    }
    EXPECT_EQ(plain.ItemIndex(), -1);
    // The plain group counts the click but keeps no index.
    EXPECT_EQ(plain.ClickCount(), 1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.setEnabled(false);
    // A disabled group ignores clicks.
    group.ClickItem(0);
    EXPECT_EQ(group.ItemIndex(), 1);
}

// Between two edits in a window: Tab and Shift+Tab pass the speed button by, and a click on it
// clicks it (or toggles one that stays down) and leaves the focus in the edit.
TEST(SpeedButton, TakesNoFocus)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* button = new TSpeedButton;
    auto* toggle = new TSpeedButton;
    toggle->setCheckable(true);
    auto* last = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(button), static_cast<QWidget*>(toggle),
                       static_cast<QWidget*>(last)})
        layout->addWidget(w);
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&clicks] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // Keys go to the window handle, so focus moves as for real input; Tab passes both speed
    // buttons by.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // The click points are the buttons' centres, mapped to window coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, toggle->mapTo(&window, toggle->rect().center()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST(CategoryPanels, TheHeaderCollapsesThePanel)
{
    TCategoryPanelGroup group(TCategoryHeaderStyle::hsGradient);
    TCategoryPanel* panel = group.AddPanel("CategoryPanel1");
    group.resize(200, 300);
    group.show();
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_TRUE(panel->Client()->isVisible());
    // The point (20, 10) lies in the header; each click toggles Collapsed and the client's
    // visibility.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_FALSE(panel->Client()->isVisible());
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(panel->Collapsed());
}

TEST(StyleHooks, PlainStylesDrawTheControlsThemselves)
{
    TPanel panel("Panel");
    TControlBar bar;
    bar.AddBand(new QLineEdit);
    EXPECT_EQ(bar.BandCount(), 1);
    EXPECT_FALSE(IsStyleHooked(&panel));
    panel.resize(60, 30);
    // Non-null grabs show that each control paints itself under a style without hooks.
    EXPECT_FALSE(panel.grab().isNull());
    EXPECT_FALSE(bar.grab().isNull());
}

} // namespace
