#include "vcl/ColumnMenu.h"
#include "vcl/PageControl.h"
#include "vcl/TabSet.h"

#include <QActionGroup>
#include <QCursor>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using P = TTabPosition;

// Six tabs 60 wide and 20 high, as the page control's tabs "Tab1" to "Tab6" with images.
const std::vector<QSize> SixTabs(6, QSize(60, 20));

QString RowsText(const std::vector<std::vector<int>>& rows)
{
    QStringList text;
    for (const auto& row : rows) {
        QStringList r;
        for (int i : row)
            r << QString::number(i);
        text << r.join(',');
    }
    return text.join(" | ");
}

TEST(TabRows, SixTabsInEachPositionAndSize)
{
    // Position, area, multi-line, selected tab: the rows nearest the pane first, whether the
    // single row scrolls, and the pane.
    const struct {
        P position;
        QSize area;
        bool multiLine;
        int selected;
        const char* rows;
        bool overflow;
        QRect pane;
    } cases[] = {
        {P::tpTop, {400, 150}, false, 0, "0,1,2,3,4,5", false, {0, 20, 400, 130}},
        {P::tpTop, {300, 150}, false, 0, "0,1,2,3,4,5", true, {0, 20, 300, 130}},
        {P::tpBottom, {400, 150}, false, 5, "0,1,2,3,4,5", false, {0, 0, 400, 130}},
        {P::tpBottom, {200, 150}, false, 0, "0,1,2,3,4,5", true, {0, 0, 200, 130}},
        {P::tpTop, {200, 150}, true, 0, "0,1,2 | 3,4,5", false, {0, 40, 200, 110}},
        // Left and right: rows of as many tabs as the height holds; the selected tab's row next to
        // the pane, the others after it in turn.
        {P::tpLeft, {300, 130}, true, 0, "0,1 | 2,3 | 4,5", false, {60, 0, 240, 130}},
        {P::tpLeft, {300, 130}, true, 4, "4,5 | 0,1 | 2,3", false, {60, 0, 240, 130}},
        {P::tpLeft, {300, 200}, true, 3, "3,4,5 | 0,1,2", false, {40, 0, 260, 200}},
        {P::tpLeft, {300, 400}, true, 2, "0,1,2,3,4,5", false, {20, 0, 280, 400}},
        {P::tpRight, {300, 130}, true, 3, "2,3 | 4,5 | 0,1", false, {0, 0, 240, 130}},
        {P::tpRight, {300, 60}, true, 5, "5 | 0 | 1 | 2 | 3 | 4", false, {0, 0, 180, 60}},
    };
    for (const auto& c : cases) {
        const TTabLayout l = LayoutTabs(SixTabs, c.area, c.position, c.multiLine, c.selected);
        const std::string what = std::to_string(int(c.position)) + " " + std::to_string(c.area.width()) + "x" +
                                 std::to_string(c.area.height()) + " sel " + std::to_string(c.selected);
        EXPECT_EQ(RowsText(l.Rows), c.rows) << what;
        EXPECT_EQ(l.Overflow, c.overflow) << what;
        EXPECT_EQ(l.Pane, c.pane) << what;
        // The selected tab touches the pane; every tab shown lies inside the area, apart.
        const QRect selected = l.Tabs[size_t(c.selected)];
        EXPECT_FALSE(selected.isEmpty()) << what;
        const QRect touching = c.position == P::tpTop      ? selected.translated(0, 1)
                               : c.position == P::tpBottom ? selected.translated(0, -1)
                               : c.position == P::tpLeft   ? selected.translated(1, 0)
                                                           : selected.translated(-1, 0);
        EXPECT_TRUE(touching.intersects(l.Pane)) << what;
        for (size_t i = 0; i < l.Tabs.size(); ++i) {
            EXPECT_TRUE(QRect(QPoint(), c.area).contains(l.Tabs[i]) || l.Tabs[i].isEmpty()) << what << " tab " << i;
            for (size_t j = i + 1; j < l.Tabs.size(); ++j)
                EXPECT_FALSE(l.Tabs[i].intersects(l.Tabs[j])) << what << " tabs " << i << " " << j;
        }
    }
    // A single row that scrolls shows the tabs from the first visible one, and the scroll buttons
    // after them.
    const TTabLayout scrolled = LayoutTabs(SixTabs, {300, 150}, P::tpTop, false, 5, 2);
    EXPECT_TRUE(scrolled.Tabs[0].isEmpty());
    EXPECT_EQ(scrolled.Tabs[2].left(), 2);
    EXPECT_FALSE(scrolled.Scroller.isEmpty());
    EXPECT_FALSE(scrolled.Scroller.intersects(scrolled.Tabs[5]));
    EXPECT_TRUE(BreakTabRows({}, 100, true).empty());
    EXPECT_EQ(RowsText(BreakTabRows({150, 30, 30}, 100, true)), "0 | 1,2");
}

class PageControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
            pages.AddPage(new QWidget, QIcon(), QString("Tab%1").arg(i + 1));
        pages.OnChange = [this](int index) { changes.push_back(index); };
        pages.resize(400, 160);
        pages.show();
    }
    TPageControl pages;
    std::vector<int> changes;
};

TEST_F(PageControl, EveryTabIsReachedByMouseAndCtrlTabInEachPosition)
{
    for (P position : {P::tpTop, P::tpLeft, P::tpRight, P::tpBottom}) {
        const bool multiLine = position == P::tpLeft || position == P::tpRight;
        pages.SetTabPosition(position);
        pages.SetMultiLine(multiLine);
        for (int i : {5, 0, 3, 1, 4, 2}) {
            const QRect r = pages.TabRect(i);
            ASSERT_FALSE(r.isEmpty()) << int(position) << " tab " << i;
            QTest::mouseClick(&pages, Qt::LeftButton, {}, r.center());
            EXPECT_EQ(pages.ActivePageIndex(), i) << int(position);
            EXPECT_TRUE(pages.Page(i)->isVisible());
            // The row of the chosen tab lies next to the pane.
            EXPECT_TRUE(pages.TabRect(i).adjusted(-1, -1, 1, 1).intersects(
                pages.Page(i)->geometry().adjusted(-5, -5, 5, 5)))
                << int(position) << " tab " << i;
        }
        EXPECT_EQ(pages.RowCount() > 1, multiLine) << int(position);
        // Ctrl+Tab goes round every page, Ctrl+Shift+Tab back, also from a page's child.
        auto* child = new QWidget(pages.Page(2));
        child->setFocusPolicy(Qt::StrongFocus);
        std::vector<int> seen;
        for (int n = 0; n < 6; ++n) {
            QTest::keyClick(&pages, Qt::Key_Tab, Qt::ControlModifier);
            seen.push_back(pages.ActivePageIndex());
        }
        EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 0, 1, 2})) << int(position);
        QTest::keyClick(child, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pages.ActivePageIndex(), 1);
        pages.SetActivePageIndex(2);
        delete child;
    }
    EXPECT_FALSE(changes.empty());
}

TEST_F(PageControl, ANarrowSingleRowScrollsToTheSelectedTab)
{
    pages.resize(150, 120);
    pages.SetActivePageIndex(5);
    const QRect last = pages.TabRect(5);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_LE(last.right(), 150);
    EXPECT_TRUE(pages.TabRect(0).isEmpty());
    QTest::keyClick(&pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_FALSE(pages.TabRect(0).isEmpty());
}

// The system look (Fusion) draws tabs for a bar of their own; in the page control each tab shows its
// outline at its outer edge, and the sheet inside the pane's frame is one colour, under the chosen
// tab too, at each position.
TEST_F(PageControl, TheSystemLookDrawsEachTabInPlaceOverACleanSheet)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    pages.setStyle(fusion.get());
    const int window = pages.palette().color(QPalette::Window).lightness();
    for (P position : {P::tpTop, P::tpBottom, P::tpLeft, P::tpRight}) {
        pages.SetTabPosition(position);
        pages.SetMultiLine(position == P::tpLeft || position == P::tpRight);
        for (int selected : {0, 4}) {
            pages.SetActivePageIndex(selected);
            const QImage shot = pages.grab().toImage();
            const std::string what = std::to_string(int(position)) + " tab " + std::to_string(selected);
            const QRect sheet = pages.Page(selected)->geometry();
            const QRgb colour = shot.pixel(sheet.center());
            int others = 0;
            for (int y = sheet.top(); y <= sheet.bottom(); ++y)
                for (int x = sheet.left(); x <= sheet.right(); ++x)
                    others += shot.pixel(x, y) != colour;
            EXPECT_EQ(others, 0) << what;
            for (int i = 0; i < pages.PageCount(); ++i) {
                // The four pixels at the tab's outer edge, along the middle half of the tab.
                const QRect tab = pages.TabRect(i);
                const bool vertical = position == P::tpLeft || position == P::tpRight;
                QRect edge = vertical ? tab.adjusted(0, tab.height() / 4, 0, -tab.height() / 4)
                                      : tab.adjusted(tab.width() / 4, 0, -tab.width() / 4, 0);
                switch (position) {
                case P::tpTop: edge.setHeight(4); break;
                case P::tpBottom: edge.setTop(edge.bottom() - 3); break;
                case P::tpLeft: edge.setWidth(4); break;
                case P::tpRight: edge.setLeft(edge.right() - 3); break;
                }
                int darkest = 255;
                for (int y = edge.top(); y <= edge.bottom(); ++y)
                    for (int x = edge.left(); x <= edge.right(); ++x)
                        darkest = std::min(darkest, QColor(shot.pixel(x, y)).lightness());
                EXPECT_LT(darkest, window - 40) << what << " Tab" << i + 1;
            }
        }
    }
    pages.setStyle(nullptr);
}

TEST(TabSet, TheThreeLooksDiffer)
{
    std::vector<QImage> shots;
    for (TTabSetStyle style : {TTabSetStyle::tsStandard, TTabSetStyle::tsModernTabs, TTabSetStyle::tsModernPopout}) {
        TTabSet tabs(style);
        for (int i = 1; i <= 7; ++i)
            tabs.addTab(QString("Tab%1").arg(i));
        tabs.resize(300, tabs.sizeHint().height());
        shots.push_back(tabs.grab().toImage());
    }
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[1], shots[2]);
    EXPECT_NE(shots[0], shots[2]);
}

TEST(MenuColumns, BreaksStartNewColumns)
{
    // "&Windows", a separator and 31 items of one author, every 15th breaking: 14, 15 and 2 of
    // the items in three columns.
    std::vector<QSize> sizes{{80, 20}, {80, 6}};
    std::vector<bool> breaks{false, false};
    for (int i = 1; i <= 31; ++i) {
        sizes.emplace_back(60 + i, 20);
        breaks.push_back(i % 15 == 0);
    }
    const TMenuColumnsLayout l = LayoutMenuColumns(sizes, breaks, QMargins(2, 3, 2, 3));
    int perColumn[3] = {0, 0, 0};
    for (size_t i = 2; i < sizes.size(); ++i) {
        ASSERT_LT(l.Columns[i], 3);
        ++perColumn[l.Columns[i]];
    }
    EXPECT_EQ(perColumn[0], 14);
    EXPECT_EQ(perColumn[1], 15);
    EXPECT_EQ(perColumn[2], 2);
    // A column starts at the top, beside the one before, as wide as its widest item.
    EXPECT_EQ(l.Items[2 + 14].topLeft(), QPoint(2 + 80, 3));
    EXPECT_EQ(l.Items[2 + 14].width(), 60 + 29);
    EXPECT_EQ(l.Items[2 + 29].topLeft(), QPoint(2 + 80 + 89, 3));
    EXPECT_EQ(l.Size, QSize(2 + 80 + 89 + 91 + 2, 3 + 20 + 6 + 14 * 20 + 3));
    // A break on the first item starts no empty column.
    EXPECT_EQ(LayoutMenuColumns({{10, 10}}, {true}, {}).Columns, std::vector<int>{0});
}

TEST(MenuColumns, TheMenuDrawsAndChoosesInColumns)
{
    TColumnMenu menu("Styles");
    auto* group = new QActionGroup(&menu);
    QAction* windows = menu.addAction("Windows");
    windows->setCheckable(true);
    windows->setActionGroup(group);
    windows->setChecked(true);
    menu.addSeparator();
    std::vector<QAction*> items;
    QAction* chosen = nullptr;
    for (int i = 1; i <= 31; ++i) {
        QAction* a = menu.addAction(QString("Style %1").arg(i));
        a->setCheckable(true);
        a->setActionGroup(group);
        TColumnMenu::SetBreak(a, i % 15 == 0);
        QObject::connect(a, &QAction::triggered, [&chosen, a] { chosen = a; });
        items.push_back(a);
    }
    ASSERT_TRUE(menu.HasBreaks());
    EXPECT_EQ(menu.ColumnOf(items[13]), 0);
    EXPECT_EQ(menu.ColumnOf(items[14]), 1);
    EXPECT_EQ(menu.ColumnOf(items[30]), 2);
    // The menu pops up under the pointer, which the test puts there first: on an X display the
    // server's own enter and leave events follow where the real pointer is, whatever the test sends.
    const QPoint origin(10, 10);
    const auto popupUnderPointer = [&](QAction* item) {
        const QPoint at = menu.ItemRect(item).center();
        QCursor::setPos(origin + at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == origin + at; }));
        menu.popup(origin);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        // Through the menu's window, as the platform delivers the mouse.
        QTest::mouseMove(menu.windowHandle(), at);
        return at;
    };
    // The mouse chooses an item of the third column; the group keeps one bullet.
    const QPoint at = popupUnderPointer(items[29]);
    EXPECT_EQ(menu.pos(), origin);
    EXPECT_EQ(menu.size(), menu.sizeHint());
    EXPECT_GT(menu.width(), 3 * menu.ItemRect(items[30]).width() / 2);
    EXPECT_EQ(menu.HotItem(), items[29]);
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(chosen, items[29]);
    EXPECT_TRUE(items[29]->isChecked());
    EXPECT_FALSE(windows->isChecked());
    EXPECT_FALSE(menu.isVisible());
    // The keys move down a column and across to the next one.
    popupUnderPointer(items[0]);
    EXPECT_EQ(menu.HotItem(), items[0]);
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.HotItem(), items[1]);
    QTest::keyClick(&menu, Qt::Key_Right);
    EXPECT_EQ(menu.ColumnOf(menu.HotItem()), 1);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(chosen, menu.HotItem());
}

} // namespace
