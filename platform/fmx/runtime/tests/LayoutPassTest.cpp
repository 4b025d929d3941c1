// The layout pass and the paint pass: a control's look is laid out when what it depends on
// changes (its values, state, size, style), painting lays out nothing and asks for nothing, and
// a setter that leaves a value as it was marks nothing changed. Also what the passes place: a
// tree's alternating rows under its selection, the selected tab kept in view as the strip
// narrows, and the wheel turned sideways.
#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace testing_styles;

namespace {

struct StyleScope {
    explicit StyleScope(const QString& objects) { TStyleManager::SetStyle(ParseStyleText(Container(objects))); }
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};

// A button that counts the layouts of its look.
class TCountedButton : public TButton {
public:
    using TButton::TButton;
    int Layouts = 0;

protected:
    void ApplyData(TSceneNode& root) override
    {
        ++Layouts;
        TButton::ApplyData(root);
    }
};

const char* const ButtonStyle = R"(  object TRectangle
    StyleName = 'buttonstyle'
    Fill.Color = xFF808080
    object TText
      StyleName = 'text'
      Align = Client
    end
    object TRectangle
      StyleName = 'hot'
      Align = Client
      Visible = False
      object TFloatAnimation
        Duration = 0.2
        Trigger = 'IsMouseOver=true'
        TriggerInverse = 'IsMouseOver=false'
        PropertyName = 'Opacity'
        StartValue = 0
        StopValue = 1
      end
    end
  end
)";

} // namespace

// A look is laid out once per change of what it depends on, before the paint; painting again
// lays out nothing and asks for nothing, but for an animation that runs (a frame each paint)
// until it ends.
TEST(LayoutPass, LooksAreLaidOutWhenTheirValuesChangeNotWhenPainted)
{
    StyleScope style(ButtonStyle);
    TestClock clock;
    Canvas c(300, 200);
    auto* button = Placed(new TCountedButton(&c.root), 10, 10, 80, 30);
    auto* other = Placed(new TCountedButton(&c.root), 100, 10, 80, 30);
    c.Paint();
    struct Step {
        const char* What;
        std::function<void()> Change;
        int ButtonLayouts, OtherLayouts; // by the change and the next paint
        bool Moving = false;             // an animation runs on
    } steps[] = {
        {"nothing", [] {}, 0, 0},
        {"text", [&] { button->SetText("A"); }, 1, 0},
        {"same text", [&] { button->SetText("A"); }, 0, 0},
        {"size", [&] { button->SetSize(90, 30); }, 1, 1}, // places move: every look follows
        {"same size", [&] { button->SetSize(90, 30); }, 0, 0},
        // A state takes effect when it changes (its animation starts then), and runs on.
        {"state", [&] { c.host.MouseMove({}, QPointF(20, 20)); }, 2, 0, true},
        {"animation ended", [&] { clock.Now += 1; }, 1, 0},
        {"nothing after it", [] {}, 0, 0},
        {"style", [&] { TStyleManager::SetStyle(ParseStyleText(Container(ButtonStyle))); }, 1, 1},
        {"hidden", [&] { other->SetVisible(false); }, 1, 0},
        {"text while hidden", [&] { other->SetText("B"); }, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        button->Layouts = other->Layouts = 0;
        s.Change();
        c.Paint();
        EXPECT_EQ(button->Layouts, s.ButtonLayouts);
        EXPECT_EQ(other->Layouts, s.OtherLayouts);
        // The picture stands: painting once more lays out and asks for nothing.
        button->Layouts = other->Layouts = 0;
        c.Asked = 0;
        c.Paint();
        EXPECT_EQ(button->Layouts + other->Layouts, s.Moving ? 1 : 0);
        EXPECT_EQ(c.Asked > 0, s.Moving);
    }
}

// Every setter given the value a control has already marks nothing changed: no paint is asked
// for and no look is laid out again.
TEST(LayoutPass, SettersThatLeaveAValueAsItWasMarkNothing)
{
    StyleScope style(ButtonStyle);
    TestClock clock;
    Canvas c(400, 300);
    auto* button = Placed(new TCountedButton(&c.root), 0, 0, 80, 30);
    auto* bar = Placed(new TScrollBar(&c.root), 0, 40, 100, 20);
    auto* tabs = Placed(new TTabControl(&c.root), 0, 60, 200, 60);
    tabs->SetTabPosition(TTabPosition::Top);
    tabs->AddTab("One");
    tabs->AddTab("Two");
    auto* list = Placed(new TListBox(&c.root), 0, 120, 100, 80);
    TListBoxItem* item = list->AddItem("TListBoxItem", "Item");
    auto* tree = Placed(new TTreeView(&c.root), 100, 120, 100, 80);
    tree->SetAlternatingRowBackground(true);
    const int top = tree->AddItem("Top");
    tree->AddItem("Child", top);
    auto* grid = Placed(new TGrid(&c.root), 200, 0, 200, 120);
    grid->AddColumn({"A", TColumnKind::String, 50, {}});
    grid->AddColumn({"B", TColumnKind::Check, 50, {}});
    auto* choice = Placed(new TChoiceBox("TComboBox", &c.root), 200, 120, 100, 24);
    choice->SetItems({"a", "b"});
    auto* expander = Placed(new TExpander(&c.root), 200, 150, 100, 100);
    auto* check = Placed(new TCheckBox(&c.root), 300, 120, 100, 24);
    auto* rectangle = Placed(new TRectangle(&c.root), 300, 150, 20, 20);
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"SetAlign", [&] { button->SetAlign(TAlignLayout::None); }},
        {"SetMargins", [&] { button->SetMargins(1, 2, 3, 4); }},
        {"SetPadding", [&] { button->SetPadding(1, 2, 3, 4); }},
        {"SetPosition", [&] { button->SetPosition(5, 5); }},
        {"SetSize", [&] { button->SetSize(70, 30); }},
        {"SetVisible", [&] { rectangle->SetVisible(true); }},
        {"SetEnabled", [&] { button->SetEnabled(false); }},
        {"SetOpacity", [&] { button->SetOpacity(0.5); }},
        {"SetClipChildren", [&] { button->SetClipChildren(true); }},
        {"BringToFront", [&] { rectangle->BringToFront(); }},
        {"SetStyleLookup", [&] { button->SetStyleLookup("buttonstyle"); }},
        {"SetText", [&] { button->SetText("Text"); }},
        {"SetPartText", [&] { button->SetPartText("detail", "Detail"); }},
        {"SetPartVisible", [&] { button->SetPartVisible("hot", true); }},
        {"SetPartState", [&] { button->SetPartState("hot", &TControlState::IsChecked, true); }},
        {"SetState", [&] { button->SetState(&TControlState::IsSelected, true); }},
        {"SetIsPressed", [&] { button->SetIsPressed(true); }},
        {"SetIsChecked", [&] { check->SetIsChecked(true); }},
        {"SetRange", [&] { bar->SetRange(0, 50); }},
        {"SetValue", [&] { bar->SetValue(20); }},
        {"SetOrientation", [&] { bar->SetOrientation(TOrientation::Vertical); }},
        {"SetViewportSize", [&] { bar->SetViewportSize(5); }},
        {"SetFillColor", [&] { rectangle->SetFillColor(0xFF00FF00); }},
        {"SetTabIndex", [&] { tabs->SetTabIndex(1); }},
        {"SetTabHeight", [&] { tabs->SetTabHeight(30); }},
        {"list SetSelected", [&] { list->SetSelected(item); }},
        {"SetAccessory", [&] { item->SetAccessory(TListBoxItemAccessory::More); }},
        {"SetItemHeight", [&] { item->SetItemHeight(30); }},
        {"list item SetIsChecked", [&] { item->SetIsChecked(true); }},
        {"SetGroupingKind", [&] { list->SetGroupingKind(TListGroupingKind::Grouped); }},
        {"SetShowCheckboxes", [&] { list->SetShowCheckboxes(true); }},
        {"tree SetSelected", [&] { tree->SetSelected(top); }},
        {"SetExpanded", [&] { tree->SetExpanded(top, false); }},
        {"SetChecked", [&] { tree->SetChecked(top, true); }},
        {"SetAlternatingRowBackground", [&] { tree->SetAlternatingRowBackground(false); }},
        {"SetRowCount", [&] { grid->SetRowCount(50); }},
        {"SetRowHeight", [&] { grid->SetRowHeight(25); }},
        {"SetCellValue", [&] { grid->SetCellValue(0, 1, QString("x")); }},
        {"SelectCell", [&] { grid->SelectCell(1, 2); }},
        {"SetTopRow", [&] { grid->SetTopRow(3); }},
        {"SetItemIndex", [&] { choice->SetItemIndex(1); }},
        {"SetIsExpanded", [&] { expander->SetIsExpanded(false); }},
        {"SetClientSize", [&] { c.host.SetClientSize(QSizeF(400, 250)); }},
        {"SetScale", [&] { c.host.SetScale(2); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        set();
        c.Paint();
        clock.Now += 10; // what the change started has run
        c.Paint();
        c.Asked = 0;
        button->Layouts = 0;
        set();
        EXPECT_EQ(c.Asked, 0);
        c.Paint();
        EXPECT_EQ(c.Asked, 0);
        EXPECT_EQ(button->Layouts, 0);
    }
}

namespace {

// A tree whose rows alternate on an opaque brush, with an opaque selection in its content.
const char* const TreeStyle = R"(  object TRectangle
    StyleName = 'treeviewstyle'
    Fill.Color = xFFFFFFFF
    object TBrushObject
      StyleName = 'AlternatingRowBackground'
      Brush.Color = xFF00FFFF
    end
    object TLayout
      StyleName = 'content'
      Align = Client
      object TRectangle
        StyleName = 'selection'
        Fill.Color = xFF0000FF
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'treeviewitemstyle'
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
)";

} // namespace

// The alternating rows lie under the style's selection: a selected odd row shows the
// selection as an even one does, and the rows' content lies over both.
TEST(LayoutPass, TreeSelectionLiesOverTheAlternatingRows)
{
    StyleScope style(TreeStyle);
    Canvas c(200, 200);
    auto* tree = Placed(new TTreeView(&c.root), 0, 0, 200, 200);
    tree->SetItemHeight(20);
    tree->SetAlternatingRowBackground(true);
    for (int i = 0; i < 4; ++i)
        tree->AddItem(QString(6, QChar(0x2588))); // full blocks: the text's own pixels
    QImage image = c.Paint();
    EXPECT_EQ(image.pixel(150, 10), qRgb(255, 255, 255)); // row 0
    EXPECT_EQ(image.pixel(150, 30), qRgb(0, 255, 255));   // row 1 alternates
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        tree->SetSelected(row);
        image = c.Paint();
        EXPECT_EQ(image.pixel(150, row * 20 + 10), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(150, (3 - row) * 20 + 10), row == 1 ? qRgb(255, 255, 255) : qRgb(0, 255, 255));
        // The row's text (centred) over the selection.
        const QPoint text = tree->Item(row)->AbsoluteRect().center().toPoint();
        EXPECT_NE(image.pixel(text), qRgb(0, 0, 255));
    }
}

// A strip of tabs that narrows keeps the selected tab in view; widened again it shows all tabs
// from the first.
TEST(LayoutPass, TheSelectedTabStaysInViewAsTheStripNarrows)
{
    FormFixture f(1, 400, 200);
    auto* tabs = new TTabControl(&f.form);
    tabs->SetAlign(TAlignLayout::Client);
    tabs->SetTabPosition(TTabPosition::Top);
    for (int i = 0; i < 6; ++i)
        tabs->AddTab(QString("Page %1").arg(i));
    tabs->SetTabIndex(4);
    f.form.grab();
    auto shown = [&](int index) {
        const QRectF tab = tabs->TabButton(index)->AbsoluteRect();
        const QRectF left = tabs->ScrollArrow(false)->IsVisible() ? tabs->ScrollArrow(false)->AbsoluteRect() : QRectF();
        return tab.left() >= -0.5 && tab.right() <= (left.isNull() ? tabs->AbsoluteRect().right() : left.left()) + 0.5;
    };
    ASSERT_TRUE(shown(4));
    EXPECT_EQ(tabs->TabScroll(), 0);
    f.form.resize(200, 200);
    QApplication::processEvents();
    f.form.grab();
    EXPECT_TRUE(tabs->ScrollArrow(true)->IsVisible());
    EXPECT_TRUE(shown(4));
    EXPECT_GT(tabs->TabScroll(), 0);
    f.form.resize(400, 200);
    QApplication::processEvents();
    f.form.grab();
    EXPECT_EQ(tabs->TabScroll(), 0);
    EXPECT_FALSE(tabs->ScrollArrow(true)->IsVisible());
}

// A horizontal wheel and Shift with the wheel scroll a grid's columns along, not its rows; the
// wheel alone its rows.
TEST(LayoutPass, TheWheelTurnedSidewaysScrollsAGridAlong)
{
    FormFixture f(1, 300, 200);
    auto* grid = Placed(new TGrid(&f.form), 0, 0, 300, 200);
    for (int i = 0; i < 6; ++i)
        grid->AddColumn({QString::number(i), TColumnKind::String, 100, {}});
    f.form.grab();
    auto turn = [&](QPoint angle, Qt::KeyboardModifiers mods) {
        const QPoint at = FormPoint(*grid);
        QWheelEvent e(at, f.form.mapToGlobal(at), {}, angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f.form, &e);
    };
    turn(QPoint(-120, 0), Qt::NoModifier);
    const double along = grid->ColumnsPosition();
    EXPECT_GT(along, 0);
    EXPECT_EQ(grid->TopRow(), 0);
    turn(QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_GT(grid->ColumnsPosition(), along);
    EXPECT_EQ(grid->TopRow(), 0);
    turn(QPoint(240, 0), Qt::NoModifier);
    EXPECT_EQ(grid->ColumnsPosition(), 0);
    turn(QPoint(0, -120), Qt::NoModifier);
    EXPECT_GT(grid->TopRow(), 0);
    EXPECT_EQ(grid->ColumnsPosition(), 0);
}
