/*
 * Drives the gallery controls on a fresh form of 300 by 200 in each test and checks what the code
 * under test reports: bounds, selection, expansion, check and visibility states, the nodes of a
 * control's prepared style scene, painted pixels, repaint requests and the mouse pointer's shape.
 * Input goes through the testing_styles helpers (Click, Press, Drag, Release) and through QTest
 * key and mouse events. Several tests install a parsed style with TStyleManager::SetStyle and
 * finish with SetStyle(nullptr), because the style manager is shared by every test, and the
 * Expander test's own checks expect the fallback look while no style is set.
 */
#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/GalleryControls.h"
#include "fmx/runtime/StepEdit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 300 x 200 form.
struct Form : testing_styles::FormFixture {
    // Controls in these tests are made with new and parented to f.form; only the tree test's loop
    // deletes its own controls, so that each round starts from a new tree.
    Form() : FormFixture(1, 300, 200) {}
};

} // namespace

TEST(GalleryControls, ScrollBarThumbShowsTheViewportsShareAtTheValue)
{
    Form f;
    auto* bar = new TScrollBar(&f.form);
    // The bar is 110 long with a viewport of 10 at value 50, which gives the thumb length and
    // position the final check expects.
    bar->SetSize(110, 10);
    bar->SetViewportSize(10);
    bar->SetValue(50);
    // The thumb is looked up in the scene that PrepareScene builds from the bar's style, so the
    // check covers the layout the style gives, not just the value.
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
    // With tabs 30 high along the top, each page fills the rest of the 300 by 200 form: from y 30,
    // 200 - 30 = 170 high.
    EXPECT_EQ(tabs->Tab(0)->AbsoluteRect(), QRectF(0, 30, 300, 170));
    // Clicking the second tab button has to do three things at once: change TabIndex, move the
    // selected state between the buttons, and swap which page is visible.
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
    // The header added first ends at y 44 in the fallback look, so the next item starts there and
    // is 24 high across the list's 200.
    EXPECT_EQ(item->BoundsRect(), QRectF(0, 44, 200, 24));
    EXPECT_EQ(item->StyleLookup(), "listboxitemrightdetail");
    // The text set on the item's 'detail' part has to reach the node of that name in the scene
    // built from the 'listboxitemrightdetail' lookup.
    EXPECT_EQ(item->PrepareScene()->FindStyleResource("detail")->String("Text"), "Detail");

    auto* tree = new TTreeView(&f.form);
    tree->SetPosition(0, 0);
    tree->SetSize(200, 200);
    tree->SetItemHeight(20);
    // AddItem returns the new item's index, and that index is what Level, IsShown and Item take; a
    // parent index places the item under that parent.
    const int top = tree->AddItem("Top");
    // A false third argument adds the item as not shown; the later checks show this stays separate
    // from the parent's expansion.
    const int hidden = tree->AddItem("Hidden", top, false);
    const int child = tree->AddItem("Child", top);
    const int grandchild = tree->AddItem("Grandchild", child);
    EXPECT_EQ(tree->Level(grandchild), 2);
    EXPECT_FALSE(tree->IsShown(hidden));
    EXPECT_TRUE(tree->IsShown(grandchild));
    // The 'button' part shows one marker while its item is expanded and another once it is
    // collapsed (checked after the click below).
    EXPECT_EQ(tree->Item(top)->PartText("button"), QString::fromUtf8("\u25BE"));
    // Child is added after Hidden, but with rows 20 high it sits directly below Top, so a hidden
    // item takes no vertical room.
    EXPECT_EQ(tree->Item(child)->BoundsRect().top() - tree->Item(top)->BoundsRect().top(), 20); // the hidden item takes no row
    testing_styles::Click(*tree->Item(top), QPointF(7, 10)); // its expander
    EXPECT_FALSE(tree->IsExpanded(top));
    EXPECT_FALSE(tree->IsShown(child));
    EXPECT_FALSE(tree->IsShown(grandchild));
    EXPECT_EQ(tree->Item(top)->PartText("button"), QString::fromUtf8("\u25B8"));
    // Expanding again shows the grandchild once more, but the item added as hidden stays hidden.
    testing_styles::Click(*tree->Item(top), QPointF(7, 10));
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
    // Cell values come from this callback rather than from stored data; for column 1, row 7 it
    // gives 1 * 1000 + 7 = 1007.
    grid->OnGetValue = [](int col, int row, QVariant& value) { value = col * 1000 + row; };
    EXPECT_EQ(grid->CellValue(1, 7), QVariant(1007));
    const double left = grid->Look().Header.left(), top = grid->Look().Header.top();
    // Pressing at x 100 from the header's left is column A's right edge; dragging 30 further right
    // makes A 100 + 30 = 130 wide.
    testing_styles::Press(*grid, QPointF(left + 100, top + 10));
    testing_styles::Drag(*grid, QPointF(left + 130, top + 10));
    testing_styles::Release(*grid, QPointF(left + 130, top + 10));
    EXPECT_EQ(grid->Columns()[0].Width, 130);
    // A press inside A that is released at x 150 moves A. After the resize, B spans 130 to 180, so
    // the drop lands in B and the two columns swap.
    testing_styles::Press(*grid, QPointF(left + 10, top + 10));
    testing_styles::Release(*grid, QPointF(left + 150, top + 10));
    ASSERT_EQ(grid->Columns()[0].Header, "B");
    // Index stays with the data column, so the moved B still asks OnGetValue for column 1.
    EXPECT_EQ(grid->Columns()[0].Index, 1); // its cells still ask for column 1
    EXPECT_EQ(grid->Columns()[1].Header, "A");
}

// A click on the header collapses the expander to the header's height (what is aligned below
// it moves up) with its button's collapsed look, and expands it again; one inside does nothing.
TEST(GalleryControls, ExpanderCollapsesToItsHeader)
{
    Form f;
    auto* expander = new TExpander(&f.form);
    expander->SetSize(100, 80);
    expander->SetAlign(TAlignLayout::Top);
    auto* inside = new TLabel(expander);
    inside->SetPosition(10, 30);
    inside->SetSize(50, 20);
    auto* below = new TLabel(&f.form);
    below->SetSize(100, 20);
    below->SetAlign(TAlignLayout::Top);
    EXPECT_TRUE(expander->IsExpanded());
    // The label aligned Top below the expander starts where the expander's 80 ends.
    EXPECT_EQ(below->BoundsRect().top(), 80);
    // Only the header takes the click: y 50 is below the fallback header's 24, so the expander
    // stays open.
    testing_styles::Click(*expander, QPointF(20, 50));
    EXPECT_TRUE(expander->IsExpanded());
    // y 10 falls inside the header, so this click collapses the expander. Its inside label is
    // hidden and the label below moves up to 24.
    testing_styles::Click(*expander, QPointF(20, 10));
    EXPECT_FALSE(expander->IsExpanded());
    EXPECT_FALSE(inside->IsVisible());
    EXPECT_EQ(expander->BoundsRect().height(), 24); // the fallback look's header
    EXPECT_EQ(below->BoundsRect().top(), 24);
    EXPECT_EQ(expander->PartText("button"), "+");
    testing_styles::Click(*expander, QPointF(20, 10));
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_EQ(expander->BoundsRect().height(), 80);
    EXPECT_EQ(below->BoundsRect().top(), 80);

    // A style's expander button shows its look by its own IsExpanded.
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'expanderstyle'
    Padding.Rect = '(0,2,0,2)'
    object TLayout
      StyleName = 'header'
      Align = Top
      Height = 30
      object TExpanderButton
        StyleName = 'button'
        Align = Left
        Width = 20
      end
      object TCheckBox
        StyleName = 'checkbox'
        Align = Right
        Width = 20
      end
    end
  end
)")));
    // The expander is open again at this point, so this click collapses it under the new style:
    // header 30 + padding 2 above + 2 below = 34.
    testing_styles::Click(*expander, QPointF(20, 10));
    EXPECT_EQ(expander->BoundsRect().height(), 34);
    const TSceneNode* scene = expander->PrepareScene();
    // The style's TExpanderButton takes its IsExpanded from its own state, so it reads false once
    // the expander has collapsed.
    EXPECT_FALSE(scene->FindStyleResource("button")->OwnState()->IsExpanded);
    // The expander hides the style's 'checkbox' part in this collapsed state.
    EXPECT_FALSE(scene->FindStyleResource("checkbox")->Boolean("Visible"));
    TStyleManager::SetStyle(nullptr);
}

TEST(GalleryControls, ChoiceBoxesMenusAndSplitters)
{
    Form f;
    auto* box = new TChoiceBox("TComboBox", &f.form);
    box->SetItems({"a", "b", "c"});
    box->SetItemIndex(2);
    EXPECT_EQ(box->Text(), "c");
    // Index 7 is past the three items, so the box ends up with no selection: ItemIndex -1 and
    // empty text.
    box->SetItemIndex(7);
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->Text(), "");

    auto* bar = new TMenuBar(&f.form);
    TMenuItem* file = bar->AddMenu("File");
    file->AddItem("Open");
    file->AddItem("Recent")->AddItem("one", true);
    // ItemCount counts items at every depth: File, Open, Recent and the nested 'one' make 4.
    EXPECT_EQ(bar->ItemCount(), 4);

    auto* left = new TLayout(&f.form);
    left->SetSize(100, 0);
    left->SetAlign(TAlignLayout::Left);
    auto* splitter = new TSplitter(&f.form);
    splitter->SetSize(6, 0);
    splitter->SetAlign(TAlignLayout::Left);
    // Points are local to the splitter, which sits at x 100 after the 100-wide left layout.
    testing_styles::Press(*splitter, QPointF(3, 50));
    testing_styles::Drag(*splitter, QPointF(23, 50)); // the splitter moves with the mouse
    // Dragging to local 23 (form x 123) moves the splitter 20 to the right, to x 120. Local 3 is
    // then the same form x 123, so releasing there keeps the left layout at 120.
    testing_styles::Release(*splitter, QPointF(3, 50));
    EXPECT_EQ(left->LogicalBounds().width(), 120);
}

namespace {

// Tree rows and list items with an expander of 15 ('expander': its 'open' path shows while
// expanded) and a check box of 20 at their left.
const char* const CheckingStyle = R"(  object TLayout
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
  object TLayout
    StyleName = 'listboxitemstyle'
    object TCheckBox
      StyleName = 'check'
      Align = Left
      Width = 20
      Visible = False
    end
  end
)";

// True only when the row's scene has a 'check' node whose own state is checked; a row with no such
// node reads false, the same as an unchecked one.
bool CheckShown(TTextControl& row)
{
    const TSceneNode* check = row.PrepareScene()->FindStyleResource("check");
    return check && check->OwnState()->IsChecked;
}

} // namespace

TEST(GalleryControls, TreeItemsDriveTheirStylesExpanderAndCheckBox)
{
    // The four rounds cover check boxes on or off, switched on before or after the items exist.
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(CheckingStyle)));
    // The test clock stands in for time, so the expander's opacity animation only moves when
    // clock.Now is advanced.
    testing_styles::TestClock clock;
    auto checkVisible = [](TTreeView& tree, int index) {
        return tree.Item(index)->PrepareScene()->FindStyleResource("check")->Boolean("Visible");
    };
    for (bool checks : {false, true}) {
        for (bool later : {false, true}) { // check boxes asked for before the items are added, or after
            SCOPED_TRACE(testing::Message() << checks << later);
            auto* tree = new TTreeView(&f.form);
            tree->SetSize(200, 200);
            if (!later)
                tree->SetShowCheckboxes(checks);
            const int top = tree->AddItem("Top");
            const int leaf = tree->AddItem("Leaf", top);
            if (later)
                tree->SetShowCheckboxes(checks);
            TSceneNode* topScene = tree->Item(top)->PrepareScene();
            ASSERT_NE(topScene, nullptr);
            EXPECT_EQ(checkVisible(*tree, top), checks);
            EXPECT_EQ(checkVisible(*tree, leaf), checks);
            EXPECT_TRUE(topScene->FindStyleResource("button")->Boolean("Visible"));
            // New items start expanded, so the 'open' path's IsExpanded=true trigger has already
            // taken its opacity to 1.
            EXPECT_EQ(topScene->FindStyleResource("open", true)->Float("Opacity"), 1);
            // The expander fades over the animation's default 0.2 seconds.
            tree->SetExpanded(top, false);
            // Collapsing fires the inverse trigger. Half of the 0.2 second default takes opacity
            // from 1 halfway to 0, so 0.5.
            clock.Now += 0.1;
            EXPECT_NEAR(tree->Item(top)->PrepareScene()->FindStyleResource("open", true)->Float("Opacity"), 0.5, 1e-6);
            clock.Now += 0.1;
            EXPECT_EQ(tree->Item(top)->PrepareScene()->FindStyleResource("open", true)->Float("Opacity"), 0);
            // The leaf has no children, so its expander button is hidden.
            EXPECT_FALSE(tree->Item(leaf)->PrepareScene()->FindStyleResource("button")->Boolean("Visible"));
            // Every row follows a switch, and a click on the check box then toggles it.
            tree->SetShowCheckboxes(!checks);
            EXPECT_EQ(checkVisible(*tree, top), !checks);
            EXPECT_EQ(checkVisible(*tree, leaf), !checks);
            tree->SetExpanded(top, true);
            // Re-expanding shows the leaf row again, and Realign lays it out so that the check
            // box's scene rect read on the next line is current.
            f.form.Realign();
            const QPointF check = SceneRect(*tree->Item(leaf)->PrepareScene()->FindStyleResource("check")).center();
            testing_styles::Click(*tree->Item(leaf), check);
            EXPECT_EQ(tree->IsChecked(leaf), !checks);
            // When checks was false, the boxes are now shown: the click toggles the check (true =
            // !checks) and selects nothing. When checks was true, the boxes are now hidden: the
            // click at that spot selects the leaf and the check stays false.
            EXPECT_EQ(tree->Selected(), checks ? leaf : -1);
            delete tree;
        }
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
  object TLayout
    StyleName = 'roomybaritem'
    Padding.Rect = '(3,0,3,0)'
    object TText
      StyleName = 'text'
      Align = Client
      Margins.Rect = '(6,0,6,0)'
    end
  end
)")));
    auto* bar = new TMenuBar(&f.form);
    bar->SetSize(300, 26);
    TMenuItem* file = bar->AddMenu("File");
    TSceneNode* scene = file->PrepareScene();
    ASSERT_NE(scene, nullptr);
    // On the bar, a menu item hides its style's glyph and submark parts, leaving only the caption.
    EXPECT_FALSE(scene->FindStyleResource("glyph")->Boolean("Visible"));
    EXPECT_FALSE(scene->FindStyleResource("submark")->Boolean("Visible"));
    // The menu is as wide as its caption in its style's font, and the caption fills it.
    bar->Realign();
    const TSceneNode* text = scene->FindStyleResource("text");
    // After Realign the caption fills the whole item, from 0 across the item's width and the bar's
    // full 26.
    EXPECT_EQ(text->BoundsRect, QRectF(0, 0, file->LogicalBounds().width(), 26));
    EXPECT_GE(file->LogicalBounds().width(), QFontMetricsF(FontOf(*text)).horizontalAdvance("File"));
    // The item is at least as wide as "File" in the text node's font, and less than 8 wider.
    EXPECT_LT(file->LogicalBounds().width(), QFontMetricsF(FontOf(*text)).horizontalAdvance("File") + 8);
    // With the room its style keeps round the caption.
    TMenuItem* edit = bar->AddMenu("Edit");
    // This style has padding 3 on each side and text margins of 6 on each side, which keeps 18 of
    // room round the caption.
    edit->SetStyleLookup("roomybaritem");
    bar->Realign();
    const TSceneNode* editText = edit->PrepareScene()->FindStyleResource("text");
    const double advance = QFontMetricsF(FontOf(*editText)).horizontalAdvance("Edit");
    EXPECT_GE(editText->BoundsRect.width(), advance);
    // The caption starts at padding 3 + margin 6 = 9 inside the item.
    EXPECT_EQ(SceneRect(*editText).left(), 9);
    EXPECT_LT(edit->LogicalBounds().width(), advance + 18 + 8);
    // Bar items sit end to end: Edit starts where File ends.
    EXPECT_EQ(edit->BoundsRect().left(), file->BoundsRect().right());
    TMenuItem* open = file->AddItem("Open"); // in a menu, not on the bar: every part shows
    open->SetStyleLookup("menubaritemstyle");
    TSceneNode* openScene = open->PrepareScene();
    ASSERT_NE(openScene, nullptr);
    // Under a menu rather than on the bar, the same style's glyph is shown.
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
    // The list box and memo are expected to show neither bar here, and the tree only its vertical
    // one; none shows the horizontal bar.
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
        // ClassName tags a failure with the control it came from.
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
    // 10 rows of 20 make 200 of content in a 100-high view, so the thumb is half its track, and at
    // the start it sits at the top.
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
    // Column 0 shows 50 in every row; column 1 is checked only in row 1.
    grid->OnGetValue = [](int col, int row, QVariant& value) { value = col == 0 ? QVariant(50) : QVariant(row == 1); };
    const QImage image = f.form.grab().toImage();
    // Row 0 lies under the header: its progress cell (inset 4) is half red; row 1 is checked.
    const QPointF at = grid->Look().Rows.topLeft();
    // y0 is 15 into the first 30-high row, so its middle, and y1 is the middle of the next row.
    const int x0 = int(at.x()), y0 = int(at.y()) + 15, y1 = y0 + 30;
    // The progress cell is 108 wide with an inset of 4, which leaves 100; 50 fills x0 + 4 to x0 +
    // 54. So x0 + 20 is red and x0 + 90 is not.
    EXPECT_EQ(image.pixel(x0 + 20, y0), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(x0 + 90, y0), qRgb(255, 0, 0));
    // x0 + 133 is the middle of column C (108 to 158). Row 0 is unchecked, so its rectangle is
    // still at opacity 0 there; row 1's is green.
    EXPECT_NE(image.pixel(x0 + 133, y0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(x0 + 133, y1), qRgb(0, 255, 0));
    TStyleManager::SetStyle(nullptr);
}

// Each step of an activity indicator paints it alone; on a hidden page its timer rests until
// the page shows and paints it again.
TEST(GalleryControls, ActivityIndicatorPaintsOnlyItselfAndOnlyWhileSeen)
{
    Form f;
    auto* page = new TLayout(&f.form);
    page->SetAlign(TAlignLayout::Client);
    auto* indicator = new TAniIndicator(page);
    indicator->SetPosition(40, 30);
    indicator->SetSize(30, 30);
    indicator->SetEnabledAnimation(true);
    // Painting the form once before the hook is set means only the request made by Step is
    // recorded.
    f.form.grab();
    std::vector<QRectF> asked;
    f.form.ControlHost().OnInvalidate = [&](const QRectF& r) { asked.push_back(r); };
    indicator->Step();
    ASSERT_EQ(asked.size(), 1u);
    // The requested area covers the indicator's 40,30,30,30 and stays within 10 of it on every
    // side.
    EXPECT_TRUE(QRectF(30, 20, 50, 50).contains(asked[0]));
    EXPECT_TRUE(asked[0].contains(QRectF(40, 30, 30, 30)));
    page->SetVisible(false);
    asked.clear();
    const int frame = indicator->Frame();
    // With its page hidden, a step requests no paint, keeps the frame and stops the timer, while
    // the animation stays enabled.
    indicator->Step();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(indicator->Frame(), frame);
    EXPECT_FALSE(indicator->IsTicking());
    EXPECT_TRUE(indicator->IsAnimating());
    page->SetVisible(true);
    // Painting the shown page again starts the timer once more.
    f.form.grab();
    EXPECT_TRUE(indicator->IsTicking());
}


// A click on a row's check box toggles it, on its expander folds it, elsewhere selects it; a
// double click folds; the keys select, fold and check.
TEST(GalleryControls, TreeRowsTakeClicksOnTheirPartsAndKeys)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(CheckingStyle)));
    auto* tree = new TTreeView(&f.form);
    tree->SetSize(200, 200);
    tree->SetShowCheckboxes(true);
    const int top = tree->AddItem("Top");
    const int a = tree->AddItem("A", top);
    const int b = tree->AddItem("B", top);
    const int c = tree->AddItem("C");
    TTextControl& row = *tree->Item(top);
    // The style puts the 15-wide expander at the left and the 20-wide check box after it, so x 25
    // is in the check box and x 7 is in the expander.
    testing_styles::Click(row, QPointF(25, 10)); // the check box
    EXPECT_TRUE(tree->IsChecked(top));
    EXPECT_TRUE(CheckShown(row));
    EXPECT_TRUE(tree->IsExpanded(top));
    // A click on the check box toggles the check without selecting the row.
    EXPECT_EQ(tree->Selected(), -1);
    testing_styles::Click(row, QPointF(7, 10)); // the expander
    EXPECT_FALSE(tree->IsExpanded(top));
    EXPECT_TRUE(tree->IsChecked(top));
    testing_styles::Click(row, QPointF(100, 10));
    EXPECT_EQ(tree->Selected(), top);
    EXPECT_TRUE(row.State().IsSelected);
    EXPECT_FALSE(tree->IsExpanded(top));
    // Top is collapsed here, so the double click on the row's text area expands it again and
    // leaves the check as it was.
    QTest::mouseDClick(&f.form, Qt::LeftButton, {}, testing_styles::FormPoint(row, QPointF(100, 10)));
    EXPECT_TRUE(tree->IsExpanded(top));
    EXPECT_TRUE(tree->IsChecked(top));

    // Each step gives a key and the state expected after it. Left from a child selects its parent,
    // and Left again collapses it. Down then skips the hidden children to C. Right expands a
    // collapsed item, and on an expanded one moves to its first child. Minus and Plus collapse and
    // expand, and Space toggles the selected item's check.
    struct Step {
        int Key;
        int Selected;
        bool TopExpanded;
        bool TopChecked;
    } steps[] = {
        {Qt::Key_Down, a, true, true},     {Qt::Key_Down, b, true, true},    {Qt::Key_Up, a, true, true},
        {Qt::Key_Left, top, true, true},   {Qt::Key_Left, top, false, true}, {Qt::Key_Down, c, false, true},
        {Qt::Key_Home, top, false, true},  {Qt::Key_Right, top, true, true}, {Qt::Key_Right, a, true, true},
        {Qt::Key_End, c, true, true},      {Qt::Key_Home, top, true, true},  {Qt::Key_Minus, top, false, true},
        {Qt::Key_Plus, top, true, true},   {Qt::Key_Space, top, true, false}, {Qt::Key_Space, top, true, true},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&f.form, Qt::Key(s.Key));
        EXPECT_EQ(tree->Selected(), s.Selected) << QTest::toString(Qt::Key(s.Key));
        EXPECT_EQ(tree->IsExpanded(top), s.TopExpanded) << QTest::toString(Qt::Key(s.Key));
        EXPECT_EQ(tree->IsChecked(top), s.TopChecked) << QTest::toString(Qt::Key(s.Key));
    }
    EXPECT_TRUE(CheckShown(row));
    TStyleManager::SetStyle(nullptr);
}

TEST(GalleryControls, SelectionKeysMoveByRowsAndPages)
{
    struct Case {
        int Key, Current, Expected;
    } cases[] = {
        {Qt::Key_Down, -1, 0}, {Qt::Key_Up, -1, 0},     {Qt::Key_Down, 3, 4},     {Qt::Key_Down, 9, 9},
        {Qt::Key_Up, 0, 0},    {Qt::Key_PageDown, 0, 4}, {Qt::Key_PageDown, 8, 9}, {Qt::Key_PageUp, 6, 2},
        {Qt::Key_Home, 5, 0},  {Qt::Key_End, 5, 9},      {Qt::Key_End, -1, 9},     {Qt::Key_Left, 5, -1},
    };
    // Arguments are key, current index, count 10 and page 5. A page moves 4: PageDown from 0 gives
    // 4, PageUp from 6 gives 2, and PageDown from 8 is held at the last index, 9.
    for (const Case& c : cases)
        EXPECT_EQ(SelectionKeyTarget(c.Key, c.Current, 10, 5), c.Expected) << c.Key << " from " << c.Current;
    // With no items, even Down from no selection gives -1.
    EXPECT_EQ(SelectionKeyTarget(Qt::Key_Down, -1, 0, 5), -1);
}

// The keys select the plain items of a list box (not its header), keeping the selected one in
// view; Space and a click on its check box toggle the check.
TEST(GalleryControls, ListBoxSelectsByKeysAndChecksBySpace)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(CheckingStyle)));
    auto* list = new TListBox(&f.form);
    list->SetSize(200, 100);
    // A header 20 high plus ten items of 20 make 220 of content in the 100-high list.
    list->AddItem("TListBoxHeader", "Header", {}, 20);
    std::vector<TListBoxItem*> items;
    for (int i = 0; i < 10; ++i)
        items.push_back(list->AddItem("TListBoxItem", QString("Item %1").arg(i), {}, 20));
    list->SetShowCheckboxes(true);
    // The click on the header gives the list the keys but selects nothing, so Down picks the first
    // plain item.
    testing_styles::Click(*list, QPointF(100, 5)); // on the header: the list takes the keys
    QTest::keyClick(&f.form, Qt::Key_Down);
    EXPECT_EQ(list->Selected(), items[0]);
    QTest::keyClick(&f.form, Qt::Key_End);
    EXPECT_EQ(list->Selected(), items[9]);
    // Scrolled fully down, the view starts at 220 - 100 = 120, with item 9's bottom at the list's
    // bottom.
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 120); // 220 high in 100
    EXPECT_EQ(items[9]->AbsoluteRect().bottom(), 100);
    // Five rows fit in 100, so PageUp moves 4, from item 9 to item 5. Item 5 starts at 20 + 5 * 20
    // = 120, already in view, so the view does not scroll.
    QTest::keyClick(&f.form, Qt::Key_PageUp); // 5 rows show: 4 up
    EXPECT_EQ(list->Selected(), items[5]);
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 120);
    QTest::keyClick(&f.form, Qt::Key_Up);
    QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(list->Selected(), items[3]);
    // Item 3 starts at 20 + 3 * 20 = 80, above the view, so the view scrolls to put it at the top.
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 80);
    QTest::keyClick(&f.form, Qt::Key_Space);
    EXPECT_TRUE(items[3]->IsChecked());
    EXPECT_TRUE(CheckShown(*items[3]));
    // x 10 falls in the 20-wide check box at the item's left, which toggles the check without
    // moving the selection.
    testing_styles::Click(*items[4], QPointF(10, 10)); // its check box
    EXPECT_TRUE(items[4]->IsChecked());
    EXPECT_EQ(list->Selected(), items[3]);
    testing_styles::Click(*items[4], QPointF(100, 10));
    EXPECT_EQ(list->Selected(), items[4]);
    QTest::keyClick(&f.form, Qt::Key_Home);
    EXPECT_EQ(list->Selected(), items[0]);
    // Item 0 starts at 20, so keeping it in view scrolls the header just out of sight.
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 20); // the header above it out of view
    TStyleManager::SetStyle(nullptr);
}

// The looks of the edits whose styles hold buttons: a combo edit's and a date edit's arrow, a
// time edit's stepping buttons, a spin box's minus and plus, a search box's clear button.
const char* const EditButtonsStyle = R"(  object TLayout
    StyleName = 'comboeditstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TButton
      StyleName = 'arrow'
      Align = Right
      Width = 20
    end
  end
  object TLayout
    StyleName = 'dateeditstyle'
    object TButton
      StyleName = 'arrow'
      Align = MostRight
      Width = 20
    end
    object TLayout
      StyleName = 'content'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'timeeditstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TGridLayout
      Align = Right
      Width = 20
      Orientation = Vertical
      ItemHeight = -1
      object TButton
        StyleName = 'upbutton'
      end
      object TButton
        StyleName = 'downbutton'
      end
    end
  end
  object TLayout
    StyleName = 'spinboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TButton
      StyleName = 'minusbutton'
      Align = Left
      Width = 20
    end
    object TButton
      StyleName = 'plusbutton'
      Align = Right
      Width = 20
    end
  end
  object TLayout
    StyleName = 'searchboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TLayout
      StyleName = 'buttons'
      Align = Right
      Width = 0
      object TClearEditButton
        StyleName = 'clearbutton'
        Align = Left
        Width = 22
      end
    end
  end
)";

// The pointer takes the shape of what lies under it, as the mouse moves through the window: an
// I-beam over text, the arrow over the buttons of an edit's style, split arrows over splitters
// and a grid header's column edges, a diagonal over size grips; a control that holds the mouse
// keeps its shape wherever the mouse goes.
TEST(GalleryControls, ThePointerShowsWhatTheControlUnderItDoes)
{
    Form f;
    // The form is resized to 600 by 300 so that every control below fits.
    f.form.SetClientSize(600, 300);
    // The mouse moves below go to the native window, which has to be exposed before it takes them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(EditButtonsStyle)));
    auto* left = new TLayout(&f.form);
    left->SetSize(60, 0);
    left->SetAlign(TAlignLayout::Left);
    auto* side = new TSplitter(&f.form);
    side->SetSize(6, 0);
    side->SetAlign(TAlignLayout::Left);
    auto* top = new TLayout(&f.form);
    top->SetSize(0, 20);
    top->SetAlign(TAlignLayout::Top);
    auto* across = new TSplitter(&f.form);
    across->SetSize(0, 6);
    across->SetAlign(TAlignLayout::Top);
    auto* edit = new TEdit(&f.form);
    edit->SetPosition(100, 50);
    edit->SetSize(100, 24);
    auto* memo = new TMemo(&f.form);
    memo->SetPosition(100, 100);
    memo->SetSize(100, 60);
    auto* button = new TButton(&f.form);
    button->SetPosition(100, 200);
    button->SetSize(80, 24);
    auto* grip = new TSizeGrip(&f.form);
    grip->SetPosition(220, 200);
    grip->SetSize(16, 16);
    auto* grid = new TGrid(&f.form);
    grid->SetPosition(300, 50);
    grid->SetSize(280, 200);
    grid->AddColumn({"A", TColumnKind::String, 100, {}});
    const QRectF header = grid->Look().Header;
    // The edits whose styles hold buttons, in a row along the bottom.
    auto* combo = new TComboEdit(&f.form);
    auto* date = new TSteppedEdit(&f.form, "TDateEdit", TStepKind::Date);
    auto* time = new TSteppedEdit(&f.form, "TTimeEdit", TStepKind::Time);
    auto* spin = new TSteppedEdit(&f.form, "TSpinBox", TStepKind::Number);
    spin->SetSpinButtons(true);
    auto* search = new TEdit(&f.form, "TSearchBox");
    search->SetText("found");
    TEdit* styled[] = {combo, date, time, spin, search};
    // The five styled edits sit 95 apart, 90 wide, along y 262.
    for (int i = 0; i < 5; ++i)
        testing_styles::Placed(styled[i], 70 + 95 * i, 262, 90, 24);
    // Layout is brought up to date here so that the part centres read by part() are current.
    f.form.ControlHost().UpdateLayout();
    const auto part = [](TEdit* e, const char* name) {
        const TSceneNode* node = e->PrepareScene()->FindStyleResource(QLatin1String(name));
        // A part that is not found gives a point outside the edit, so its case fails on the shape
        // check instead of dereferencing null.
        return node ? SceneRect(*node).center() : QPointF(-100, -100);
    };

    QWindow* window = f.form.windowHandle();
    // Moves the mouse to a point in the control and reads the shape the form's pointer then has.
    const auto shapeAt = [&](TFmxControl& c, QPointF local) {
        QTest::mouseMove(window, testing_styles::FormPoint(c, local));
        return f.form.cursor().shape();
    };
    const struct {
        const char* where;
        TFmxControl* control;
        QPointF at;
        Qt::CursorShape shape;
    } cases[] = {
        {"side splitter", side, {3, 100}, Qt::SplitHCursor},
        {"top splitter", across, {100, 3}, Qt::SplitVCursor},
        {"edit", edit, {-1, -1}, Qt::IBeamCursor},
        {"memo", memo, {20, 20}, Qt::IBeamCursor},
        {"button", button, {-1, -1}, Qt::ArrowCursor},
        {"size grip", grip, {-1, -1}, Qt::SizeFDiagCursor},
        {"grid header's column edge", grid, {header.left() + 100, header.center().y()}, Qt::SplitHCursor},
        {"grid header's middle", grid, {header.left() + 50, header.center().y()}, Qt::ArrowCursor},
        {"form", &f.form, {580, 290}, Qt::ArrowCursor},
        {"combo edit's text", combo, {10, 12}, Qt::IBeamCursor},
        {"combo edit's arrow", combo, part(combo, "arrow"), Qt::ArrowCursor},
        {"date edit's arrow", date, part(date, "arrow"), Qt::ArrowCursor},
        {"time edit's up button", time, part(time, "upbutton"), Qt::ArrowCursor},
        {"time edit's down button", time, part(time, "downbutton"), Qt::ArrowCursor},
        {"spin box's minus", spin, part(spin, "minusbutton"), Qt::ArrowCursor},
        {"spin box's plus", spin, part(spin, "plusbutton"), Qt::ArrowCursor},
        {"spin box's text", spin, {45, 12}, Qt::IBeamCursor},
        {"search box's clear button", search, part(search, "clearbutton"), Qt::ArrowCursor},
        {"search box's text", search, {10, 12}, Qt::IBeamCursor},
    };
    // Each case names its spot, so a failure reports which control gave the wrong shape.
    for (const auto& c : cases)
        EXPECT_EQ(shapeAt(*c.control, c.at), c.shape) << c.where;

    // Pressed in the edit, the mouse keeps the I-beam over the button; released there, it is the button's.
    shapeAt(*edit, {-1, -1});
    QTest::mousePress(window, Qt::LeftButton, {}, testing_styles::FormPoint(*edit));
    // While the edit holds the pressed mouse, the pointer keeps the I-beam over the button.
    EXPECT_EQ(shapeAt(*button, {-1, -1}), Qt::IBeamCursor);
    QTest::mouseRelease(window, Qt::LeftButton, {}, testing_styles::FormPoint(*button));
    // After the release the button's arrow shows at once, without a further move.
    EXPECT_EQ(f.form.cursor().shape(), Qt::ArrowCursor);
    // Selecting in the search box, the I-beam stays over its clear button.
    QTest::mousePress(window, Qt::LeftButton, {}, testing_styles::FormPoint(*search, {10, 12}));
    // A press in the search box's text holds the mouse, so its clear button does not change the
    // I-beam.
    EXPECT_EQ(shapeAt(*search, part(search, "clearbutton")), Qt::IBeamCursor);
    QTest::mouseRelease(window, Qt::LeftButton, {}, testing_styles::FormPoint(*search, {10, 12}));
    TStyleManager::SetStyle(nullptr);
}
