#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/GalleryControls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 300 x 200 form.
struct Form : testing_styles::FormFixture {
    Form() : FormFixture(1, 300, 200) {}
};

} // namespace

TEST(GalleryControls, ScrollBarThumbShowsTheViewportsShareAtTheValue)
{
    Form f;
    auto* bar = new TScrollBar(&f.form);
    bar->SetSize(110, 10);
    bar->SetViewportSize(10);
    bar->SetValue(50);
    TSceneNode* thumb = bar->PrepareScene()->FindStyleResource("thumb", true);
    ASSERT_NE(thumb, nullptr);
    // 110 wide: the thumb is 10 long (10 of 100 + 10), half way along the other 100.
    EXPECT_EQ(thumb->BoundsRect, QRectF(50, 0, 10, 10));
}

TEST(GalleryControls, TabStripSelectsPagesAndMarksTheSelectedTab)
{
    Form f;
    auto* tabs = new TTabControl(&f.form);
    tabs->SetAlign(TAlignLayout::Client);
    tabs->SetTabHeight(30);
    tabs->SetTabPosition(TTabPosition::Top);
    tabs->AddTab("One");
    tabs->AddTab("Two");
    ASSERT_NE(tabs->TabButton(1), nullptr);
    EXPECT_EQ(tabs->Tab(0)->AbsoluteRect(), QRectF(0, 30, 300, 170));
    testing_styles::Click(*tabs->TabButton(1));
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_TRUE(tabs->TabButton(1)->State().IsSelected);
    EXPECT_FALSE(tabs->TabButton(0)->State().IsSelected);
    EXPECT_FALSE(tabs->Tab(0)->IsVisible());
    EXPECT_TRUE(tabs->Tab(1)->IsVisible());
}

TEST(GalleryControls, ListBoxStacksItemsAndTreeHidesCollapsedItems)
{
    Form f;
    auto* list = new TListBox(&f.form);
    list->SetSize(200, 200);
    list->AddItem("TListBoxHeader", "Header");
    TTextControl* item = list->AddItem("TListBoxItem", "Item", "listboxitemrightdetail");
    item->SetPartText("detail", "Detail");
    EXPECT_EQ(item->BoundsRect(), QRectF(0, 44, 200, 24));
    EXPECT_EQ(item->StyleLookup(), "listboxitemrightdetail");
    EXPECT_EQ(item->PrepareScene()->FindStyleResource("detail")->String("Text"), "Detail");

    auto* tree = new TTreeView(&f.form);
    tree->SetPosition(0, 0);
    tree->SetSize(200, 200);
    tree->SetItemHeight(20);
    const int top = tree->AddItem("Top");
    const int hidden = tree->AddItem("Hidden", top, false);
    const int child = tree->AddItem("Child", top);
    const int grandchild = tree->AddItem("Grandchild", child);
    EXPECT_EQ(tree->Level(grandchild), 2);
    EXPECT_FALSE(tree->IsShown(hidden));
    EXPECT_TRUE(tree->IsShown(grandchild));
    EXPECT_EQ(tree->Item(top)->PartText("button"), QString::fromUtf8("\u25BE"));
    EXPECT_EQ(tree->Item(child)->BoundsRect().top() - tree->Item(top)->BoundsRect().top(), 20); // the hidden item takes no row
    testing_styles::Click(*tree->Item(top));
    EXPECT_FALSE(tree->IsExpanded(top));
    EXPECT_FALSE(tree->IsShown(child));
    EXPECT_FALSE(tree->IsShown(grandchild));
    EXPECT_EQ(tree->Item(top)->PartText("button"), QString::fromUtf8("\u25B8"));
    testing_styles::Click(*tree->Item(top));
    EXPECT_TRUE(tree->IsShown(grandchild));
    EXPECT_FALSE(tree->IsShown(hidden));
}

TEST(GalleryControls, GridColumnsResizeAndMoveByTheirHeaders)
{
    Form f;
    auto* grid = new TGrid(&f.form);
    grid->SetSize(300, 200);
    grid->AddColumn({"A", TColumnKind::String, 100, {}});
    grid->AddColumn({"B", TColumnKind::Check, 50, {}});
    grid->OnGetValue = [](int col, int row, QVariant& value) { value = col * 1000 + row; };
    EXPECT_EQ(grid->CellValue(1, 7), QVariant(1007));
    const double left = grid->Look().Header.left(), top = grid->Look().Header.top();
    testing_styles::Press(*grid, QPointF(left + 100, top + 10));
    testing_styles::Drag(*grid, QPointF(left + 130, top + 10));
    testing_styles::Release(*grid, QPointF(left + 130, top + 10));
    EXPECT_EQ(grid->Columns()[0].Width, 130);
    testing_styles::Press(*grid, QPointF(left + 10, top + 10));
    testing_styles::Release(*grid, QPointF(left + 150, top + 10));
    ASSERT_EQ(grid->Columns()[0].Header, "B");
    EXPECT_EQ(grid->Columns()[0].Index, 1); // its cells still ask for column 1
    EXPECT_EQ(grid->Columns()[1].Header, "A");
}

TEST(GalleryControls, ExpanderShowsItsControlsWhenExpanded)
{
    Form f;
    auto* expander = new TExpander(&f.form);
    expander->SetSize(100, 80);
    auto* inside = new TLabel(expander);
    inside->SetPosition(10, 30);
    inside->SetSize(50, 20);
    EXPECT_TRUE(expander->IsExpanded());
    testing_styles::Click(*expander, QPointF(20, 10));
    EXPECT_FALSE(expander->IsExpanded());
    EXPECT_FALSE(inside->IsVisible());
    EXPECT_EQ(expander->PartText("button"), "+");
    testing_styles::Click(*expander, QPointF(20, 10));
    EXPECT_TRUE(inside->IsVisible());
}

TEST(GalleryControls, ChoiceBoxesMenusAndSplitters)
{
    Form f;
    auto* box = new TChoiceBox("TComboBox", &f.form);
    box->SetItems({"a", "b", "c"});
    box->SetItemIndex(2);
    EXPECT_EQ(box->Text(), "c");
    box->SetItemIndex(7);
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->Text(), "");

    auto* bar = new TMenuBar(&f.form);
    TMenuItem* file = bar->AddMenu("File");
    file->AddItem("Open");
    file->AddItem("Recent")->AddItem("one", true);
    EXPECT_EQ(bar->ItemCount(), 4);

    auto* left = new TLayout(&f.form);
    left->SetSize(100, 0);
    left->SetAlign(TAlignLayout::Left);
    auto* splitter = new TSplitter(&f.form);
    splitter->SetSize(6, 0);
    splitter->SetAlign(TAlignLayout::Left);
    testing_styles::Press(*splitter, QPointF(3, 50));
    testing_styles::Drag(*splitter, QPointF(23, 50)); // the splitter moves with the mouse
    testing_styles::Release(*splitter, QPointF(3, 50));
    EXPECT_EQ(left->LogicalBounds().width(), 120);
}

TEST(GalleryControls, TreeItemsDriveTheirStylesExpanderAndCheckBox)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'treeviewitemstyle'
    object TSpeedButton
      StyleName = 'button'
      Align = Left
      Width = 15
      StyleLookup = 'expander'
    end
    object TCheckBox
      StyleName = 'check'
      Align = Left
      Width = 20
    end
  end
  object TLayout
    StyleName = 'expander'
    object TPath
      StyleName = 'open'
      Opacity = 0
      object TFloatAnimation
        Trigger = 'IsExpanded=true'
        TriggerInverse = 'IsExpanded=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
  end
)")));
    testing_styles::TestClock clock;
    for (bool checks : {false, true}) {
        auto* tree = new TTreeView(&f.form);
        tree->SetSize(200, 200);
        tree->SetShowCheckboxes(checks);
        const int top = tree->AddItem("Top");
        const int leaf = tree->AddItem("Leaf", top);
        TSceneNode* topScene = tree->Item(top)->PrepareScene();
        ASSERT_NE(topScene, nullptr);
        EXPECT_EQ(topScene->FindStyleResource("check")->Boolean("Visible"), checks);
        EXPECT_TRUE(topScene->FindStyleResource("button")->Boolean("Visible"));
        EXPECT_EQ(topScene->FindStyleResource("open", true)->Float("Opacity"), 1);
        // The expander fades over the animation's default 0.2 seconds.
        tree->SetExpanded(top, false);
        clock.Now += 0.1;
        EXPECT_NEAR(tree->Item(top)->PrepareScene()->FindStyleResource("open", true)->Float("Opacity"), 0.5, 1e-6);
        clock.Now += 0.1;
        EXPECT_EQ(tree->Item(top)->PrepareScene()->FindStyleResource("open", true)->Float("Opacity"), 0);
        EXPECT_FALSE(tree->Item(leaf)->PrepareScene()->FindStyleResource("button")->Boolean("Visible"));
        delete tree;
    }
    TStyleManager::SetStyle(nullptr);
}

TEST(GalleryControls, MenuBarItemsShowOnlyTheirCaption)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'menubaritemstyle'
    object TLayout
      StyleName = 'glyph'
      Align = Left
      Width = 25
    end
    object TText
      StyleName = 'text'
      Align = Left
      Width = 50
    end
    object TLayout
      StyleName = 'submark'
      Align = Right
      Width = 20
    end
  end
)")));
    auto* bar = new TMenuBar(&f.form);
    bar->SetSize(300, 26);
    TMenuItem* file = bar->AddMenu("File");
    TSceneNode* scene = file->PrepareScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->FindStyleResource("glyph")->Boolean("Visible"));
    EXPECT_FALSE(scene->FindStyleResource("submark")->Boolean("Visible"));
    EXPECT_EQ(scene->FindStyleResource("text")->BoundsRect, QRectF(0, 0, 48, 26)); // 4 letters: 48 wide
    TMenuItem* open = file->AddItem("Open"); // in a menu, not on the bar: every part shows
    open->SetStyleLookup("menubaritemstyle");
    TSceneNode* openScene = open->PrepareScene();
    ASSERT_NE(openScene, nullptr);
    EXPECT_TRUE(openScene->FindStyleResource("glyph")->Boolean("Visible"));
    TStyleManager::SetStyle(nullptr);
}

TEST(GalleryControls, ScrollingControlsShowOnlyTheScrollBarsTheyNeed)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'scrolling'
    object TScrollBar
      StyleName = 'vscrollbar'
      Align = Right
      Width = 16
      Orientation = Vertical
    end
    object TScrollBar
      StyleName = 'hscrollbar'
      Align = Bottom
      Height = 16
    end
  end
)")));
    struct Case {
        TStyledControl* Control;
        bool Vertical;
    } cases[] = {
        {new TListBox(&f.form), false},
        {new TTreeView(&f.form), true},
        {new TMemo(&f.form), false},
    };
    for (const Case& c : cases) {
        c.Control->SetSize(100, 100);
        c.Control->SetStyleLookup("scrolling");
        TSceneNode* scene = c.Control->PrepareScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->FindStyleResource("vscrollbar")->Boolean("Visible"), c.Vertical) << qPrintable(c.Control->ClassName());
        EXPECT_FALSE(scene->FindStyleResource("hscrollbar")->Boolean("Visible")) << qPrintable(c.Control->ClassName());
    }
    // The tree's bar shows the rows' share: 10 rows of 20 in 100 show half of the whole.
    auto* tree = static_cast<TTreeView*>(cases[1].Control);
    tree->SetItemHeight(20);
    for (int i = 0; i < 10; ++i)
        tree->AddItem("Row");
    TSceneNode* bar = tree->PrepareScene()->FindStyleResource("vscrollbar");
    TSceneNode* thumb = bar->FindStyleResource("thumb", true);
    ASSERT_NE(thumb, nullptr);
    EXPECT_DOUBLE_EQ(thumb->BoundsRect.height(), thumb->Parent()->BoundsRect.height() / 2);
    EXPECT_EQ(thumb->BoundsRect.top(), 0);
    TStyleManager::SetStyle(nullptr);
}

TEST(GalleryControls, GridCellsAreDrawnWithTheirStyles)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'progresscellstyle'
    object TLayout
      StyleName = 'track'
      Align = Contents
      object TRectangle
        StyleName = 'hindicator'
        Align = Left
        Fill.Color = xFFFF0000
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'checkcellstyle'
    object TRectangle
      Align = Contents
      Fill.Color = xFF00FF00
      Stroke.Kind = None
      Opacity = 0
      object TFloatAnimation
        Trigger = 'IsChecked=true'
        TriggerInverse = 'IsChecked=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
  end
)")));
    auto* grid = new TGrid(&f.form);
    grid->SetSize(300, 200);
    grid->SetRowHeight(30);
    grid->AddColumn({"P", TColumnKind::Progress, 108, {}});
    grid->AddColumn({"C", TColumnKind::Check, 50, {}});
    grid->OnGetValue = [](int col, int row, QVariant& value) { value = col == 0 ? QVariant(50) : QVariant(row == 1); };
    const QImage image = f.form.grab().toImage();
    // Row 0 lies under the header: its progress cell (inset 4) is half red; row 1 is checked.
    const QPointF at = grid->Look().Rows.topLeft();
    const int x0 = int(at.x()), y0 = int(at.y()) + 15, y1 = y0 + 30;
    EXPECT_EQ(image.pixel(x0 + 20, y0), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(x0 + 90, y0), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(x0 + 133, y0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(x0 + 133, y1), qRgb(0, 255, 0));
    TStyleManager::SetStyle(nullptr);
}
