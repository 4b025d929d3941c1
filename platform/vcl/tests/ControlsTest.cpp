#include "vcl/ButtonLists.h"
#include "vcl/CategoryPanels.h"
#include "vcl/ControlBars.h"
#include "vcl/Panel.h"
#include "vcl/StyleHooks.h"
#include "vcl/UpDown.h"

#include <QLineEdit>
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
    for (const auto& c : cases)
        EXPECT_EQ(UpDownStep(c.position, c.min, c.max, c.increment, c.up, c.wrap), c.result) << c.position;
}

TEST(UpDown, ClicksShowInTheAssociatedEdit)
{
    QLineEdit edit;
    TUpDown upDown(Qt::Vertical);
    upDown.resize(17, 22);
    upDown.SetAssociate(&edit);
    EXPECT_EQ(edit.text(), "0");
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(edit.text(), "2");
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 18));
    EXPECT_EQ(upDown.Position(), 1);
    TUpDown horizontal(Qt::Horizontal);
    horizontal.resize(34, 17);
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
    EXPECT_EQ(CategoryRows(buttons.Categories()).size(), 8u);
    buttons.ClickRow(2);
    EXPECT_EQ(buttons.Selected().Category, 0);
    EXPECT_EQ(buttons.Selected().Item, 1);
    buttons.ClickRow(0); // collapses A
    const std::vector<TButtonRow> rows = CategoryRows(buttons.Categories());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].Category, 1);
    EXPECT_EQ(rows[1].Item, -1);
    buttons.ClickRow(4);
    EXPECT_EQ(buttons.Selected().Category, 1);
    EXPECT_EQ(buttons.Selected().Item, 2);
    buttons.ClickRow(99);
    EXPECT_EQ(buttons.Selected().Item, 2);
}

TEST(ButtonGroup, GroupStyleKeepsTheClickedButtonDown)
{
    TButtonGroup plain({"Button1", "Button2"}, false);
    TButtonGroup group({"Button1", "Button2"}, true);
    for (TButtonGroup* g : {&plain, &group}) {
        g->ClickItem(1);
        g->ClickItem(5);
    }
    EXPECT_EQ(plain.ItemIndex(), -1);
    EXPECT_EQ(plain.ClickCount(), 1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.setEnabled(false);
    group.ClickItem(0);
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST(CategoryPanels, TheHeaderCollapsesThePanel)
{
    TCategoryPanelGroup group(TCategoryHeaderStyle::hsGradient);
    TCategoryPanel* panel = group.AddPanel("CategoryPanel1");
    group.resize(200, 300);
    group.show();
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_TRUE(panel->Client()->isVisible());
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
    EXPECT_FALSE(panel.grab().isNull());
    EXPECT_FALSE(bar.grab().isNull());
}

} // namespace
