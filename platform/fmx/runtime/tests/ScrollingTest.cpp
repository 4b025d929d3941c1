#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"
#include "fmx/runtime/Scrolling.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A scrolling look: content beside a vertical bar of 16 with line buttons of 16 at its ends
// and a thumb in its track, over a horizontal bar of 16 (a thumb in its track) that shows where
// the content is wider.
const char* const ScrollingStyle = R"(  object TLayout
    StyleName = 'scrolling'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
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
  object TLayout
    StyleName = 'scrollbarstyle'
    object TButton
      StyleName = 'topbutton'
      Align = Top
      Height = 16
    end
    object TButton
      StyleName = 'bottombutton'
      Align = Bottom
      Height = 16
    end
    object TLayout
      StyleName = 'vtrack'
      Align = Client
      object TRectangle
        StyleName = 'thumb'
        Align = Client
      end
    end
    object TLayout
      StyleName = 'htrack'
      Align = Client
      object TRectangle
        StyleName = 'thumb'
        Align = Client
      end
    end
  end
)";

struct ScrollForm : testing_styles::FormFixture {
    ScrollForm() : FormFixture(1, 400, 460) { TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(ScrollingStyle))); }
    ~ScrollForm() { TStyleManager::SetStyle(nullptr); }
};

// The thumb of a control's vertical bar (a scroll bar's own), in the control's coordinates.
QRectF Thumb(TStyledControl& control)
{
    const TSceneNode* scene = control.PrepareScene();
    const TSceneNode* bar = dynamic_cast<TScrollBar*>(&control) ? scene : ShownScrollBar(*scene, false);
    const TSceneNode* thumb = bar ? ScrollThumb(*bar, false) : nullptr;
    return thumb ? SceneRect(*thumb) : QRectF();
}

void DragThumb(TStyledControl& control, double by)
{
    const QPointF from = Thumb(control).center();
    testing_styles::Press(control, from);
    testing_styles::Drag(control, from + QPointF(0, by / 2));
    testing_styles::Drag(control, from + QPointF(0, by));
    testing_styles::Release(control, from + QPointF(0, by));
}

// A tree of 24 rows of 30 in 420: 720 of content, 300 to scroll.
TTreeView* Tree(TFmxControl& parent)
{
    auto* tree = new TTreeView(&parent);
    tree->SetStyleLookup("scrolling");
    tree->SetItemHeight(30);
    tree->SetSize(330, 420);
    for (int i = 0; i < 24; ++i)
        tree->AddItem(QString("Item %1").arg(i + 1));
    return tree;
}

} // namespace

// ShowRange moves the least that brings a range into a viewport of 20 over 100 of content,
// its start first where it is longer than the viewport, and no further than the range.
TEST(Scrolling, ShowRangeMovesTheLeast)
{
    struct Case {
        double Position, From, To, Expected;
    } cases[] = {
        {30, 35, 45, 30},    // in view
        {30, 10, 15, 10},    // above
        {30, 60, 70, 50},    // below: its end at the viewport's
        {30, 60, 100, 60},   // longer than the viewport: its start
        {30, 5, 40, 5},      // longer, reaching above
        {30, 110, 130, 100}, // beyond the content
    };
    for (const Case& c : cases) {
        TScroller s;
        s.SetRange(100, 20);
        s.SetPosition(c.Position);
        EXPECT_EQ(s.ShowRange(c.From, c.To), c.Expected != c.Position) << c.From << "-" << c.To;
        EXPECT_DOUBLE_EQ(s.Position(), c.Expected) << c.From << "-" << c.To;
    }
}

TEST(Scrolling, TreeScrollsToItsLastRowByWheelKeysAndThumb)
{
    struct Case {
        const char* Name;
        std::function<void(TTreeView&)> Scroll;
    } cases[] = {
        {"wheel", [](TTreeView& t) { testing_styles::Wheel(t, -120, 4); }},
        {"End key", [](TTreeView& t) {
             testing_styles::Click(*t.Item(0));
             QTest::keyClick(t.Form(), Qt::Key_End);
         }},
        {"page keys", [](TTreeView& t) {
             testing_styles::Click(*t.Item(0));
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(t.Form(), Qt::Key_PageDown);
         }},
        {"thumb drag", [](TTreeView& t) { DragThumb(t, 200); }},
        {"track clicks", [](TTreeView& t) {
             testing_styles::Click(t, QPointF(322, 390));
             testing_styles::Click(t, QPointF(322, 400));
         }},
    };
    for (const Case& c : cases) {
        ScrollForm f;
        TTreeView* tree = Tree(f.form);
        EXPECT_EQ(Thumb(*tree).top(), 16) << c.Name;
        c.Scroll(*tree);
        EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 300) << c.Name;
        // The last row ends at the tree's bottom; the eleventh lies at its top.
        EXPECT_EQ(tree->Item(23)->AbsoluteRect(), QRectF(0, 390, 314, 30)) << c.Name;
        EXPECT_EQ(f.form.ControlHost().ObjectAtPoint(QPointF(100, 5)), tree->Item(10)) << c.Name;
        // The thumb went to the track's end, over the bottom button (its position and length
        // are single-precision values).
        EXPECT_NEAR(Thumb(*tree).bottom(), 404, 1e-3) << c.Name;
    }
}

TEST(Scrolling, BarButtonsMoveALineAndTheViewStaysInRange)
{
    ScrollForm f;
    TTreeView* tree = Tree(f.form);
    testing_styles::Click(*tree, QPointF(322, 410)); // bottom button
    testing_styles::Click(*tree, QPointF(322, 410));
    EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 60);
    testing_styles::Click(*tree, QPointF(322, 5)); // top button
    EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 30);
    testing_styles::Wheel(*tree, 120, 5);
    EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 0);
    // Collapsing rows shortens the content: the view comes back into range.
    for (int i = 0; i < 12; ++i)
        tree->AddItem("Child", 23);
    QTest::keyClick(&f.form, Qt::Key_End);
    EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 660);
    testing_styles::Click(*tree->Item(23), QPointF(7, 15)); // its expander
    EXPECT_FALSE(tree->IsExpanded(23));
    EXPECT_DOUBLE_EQ(tree->ViewportPosition(), 300);
    EXPECT_EQ(tree->Item(23)->AbsoluteRect(), QRectF(0, 390, 314, 30));
}

TEST(Scrolling, ListBoxGridAndScrollBarShareTheScrolling)
{
    ScrollForm f;
    auto* list = new TListBox(&f.form);
    list->SetStyleLookup("scrolling");
    list->SetSize(200, 200);
    for (int i = 0; i < 20; ++i)
        list->AddItem("TListBoxItem", "Item", {}, 20); // 400 high: 200 to scroll
    DragThumb(*list, 300);
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 200);
    QTest::keyClick(&f.form, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(list->ViewportPosition(), 0);

    auto* grid = new TGrid(&f.form);
    grid->SetStyleLookup("scrolling");
    grid->SetPosition(0, 220);
    grid->SetSize(300, 234); // a header of 24 and 10 rows of 21
    grid->AddColumn({"A", TColumnKind::String, 100, {}});
    grid->SetRowCount(100);
    testing_styles::Wheel(*grid, -120, 2);
    EXPECT_EQ(grid->TopRow(), 6);
    DragThumb(*grid, 400);
    EXPECT_EQ(grid->TopRow(), 90);
    // PageUp moves the selected cell a page up (9 rows of the 10 that show) into view.
    testing_styles::Click(*grid, grid->CellRect(0, 95).center());
    QTest::keyClick(&f.form, Qt::Key_PageUp);
    EXPECT_EQ(grid->SelectedRow(), 86);
    EXPECT_EQ(grid->TopRow(), 86);

    auto* bar = new TScrollBar(&f.form);
    bar->SetOrientation(TOrientation::Vertical);
    bar->SetPosition(380, 0);
    bar->SetSize(16, 132); // a track of 100 between the buttons
    bar->SetRange(0, 100);
    bar->SetViewportSize(25); // a thumb of 20: 80 of travel
    DragThumb(*bar, 40);
    EXPECT_DOUBLE_EQ(bar->Value(), 50);
    testing_styles::Click(*bar, QPointF(8, 130));
    EXPECT_DOUBLE_EQ(bar->Value(), 52.5);
}

TEST(Scrolling, MemoLinesScrollByWheelThumbAndCaret)
{
    ScrollForm f;
    auto* memo = new TMemo(&f.form);
    memo->SetStyleLookup("scrolling");
    memo->SetSize(200, 100);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QString("Line %1").arg(i);
    memo->SetText(lines.join('\n'));
    memo->SetCaretPosition(0);
    memo->PrepareScene();
    ASSERT_FALSE(Thumb(*memo).isEmpty()); // 40 lines overflow: the bar shows
    testing_styles::Wheel(*memo, -120, 2);
    const double afterWheel = memo->ViewportPosition();
    EXPECT_GT(afterWheel, 0);
    DragThumb(*memo, 200);
    const double end = memo->ViewportPosition();
    EXPECT_GT(end, afterWheel);
    EXPECT_NEAR(Thumb(*memo).bottom(), 84, 1e-3);
    // The caret brought to the start takes the lines back to the top; a click in the text
    // lands on the line under it.
    // Scrolled by the layout, without a paint, the bar's thumb with them.
    testing_styles::Click(*memo, QPointF(20, 50));
    QTest::keyClick(&f.form, Qt::Key_Home, Qt::ControlModifier);
    memo->PrepareScene();
    EXPECT_DOUBLE_EQ(memo->ViewportPosition(), 0);
    const QRectF top = Thumb(*memo);
    QTest::keyClick(&f.form, Qt::Key_End, Qt::ControlModifier);
    memo->PrepareScene();
    EXPECT_DOUBLE_EQ(memo->ViewportPosition(), end);
    EXPECT_NEAR(Thumb(*memo).bottom(), 84, 1e-3);
    QTest::keyClick(&f.form, Qt::Key_Home, Qt::ControlModifier);
    memo->PrepareScene();
    EXPECT_EQ(Thumb(*memo), top);
    EXPECT_DOUBLE_EQ(memo->ViewportPosition(), 0);
    testing_styles::Wheel(*memo, -120, 1);
    const double lineHeight = memo->ViewportPosition() / 3;
    testing_styles::Click(*memo, QPointF(1, 1 + lineHeight * 2.5)); // the sixth line
    EXPECT_EQ(memo->CaretPosition(), lines.mid(0, 5).join('\n').size() + 1);
    // A short text hides the bar.
    memo->SetText("One line");
    memo->PrepareScene();
    EXPECT_TRUE(Thumb(*memo).isEmpty());
}

// A line longer than its edit scrolls along with the caret at the layout, before any paint:
// a click at its right end lands at the text's end.
TEST(Scrolling, EditLineScrollsAlongWithTheCaretBeforeAPaint)
{
    ScrollForm f;
    auto* edit = new TEdit(&f.form);
    edit->SetSize(100, 28);
    edit->SetText(QString(60, 'w'));
    edit->SetCaretPosition(0);
    testing_styles::Click(*edit, QPointF(5, 14));
    QTest::keyClick(&f.form, Qt::Key_End);
    const QRectF place = edit->Look().Place;
    testing_styles::Click(*edit, QPointF(place.right() - 0.5, 14));
    EXPECT_EQ(edit->CaretPosition(), 60);
}

// A memo whose style draws its text in its 'Text' part (no 'font' of its own) scrolls by the
// lines of that part's font, as high as a QPlainTextEdit's lines in it: the wheel takes it to the
// last view, a whole line at its top and the last line ending a pixel or more above its bottom.
TEST(Scrolling, MemoLinesAreAsHighAsTheirTextPartsFont)
{
    testing_styles::FormFixture f(1, 400, 300);
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(QString(ScrollingStyle) + R"(  object TLayout
    StyleName = 'textmemo'
    object TText
      StyleName = 'text'
      Align = Client
      Font.Size = 30
    end
  end
)")));
    auto* memo = new TMemo(&f.form);
    memo->SetStyleLookup("textmemo");
    memo->SetSize(200, 100);
    memo->SetText("one\ntwo\nthree\nfour");
    const TSceneNode* text = memo->PrepareScene()->FindStyleResource("text");
    ASSERT_NE(text, nullptr);
    QTextDocument plain("one");
    plain.setDefaultFont(FontOf(*text));
    plain.setDocumentMargin(0);
    plain.setDocumentLayout(new QPlainTextDocumentLayout(&plain));
    const double line = plain.documentLayout()->blockBoundingRect(plain.firstBlock()).height();
    ASSERT_GT(4 * line, 100); // four lines of it overflow
    EXPECT_EQ(memo->LinePitch(), line);
    testing_styles::Wheel(*memo, -120, 3);
    const double position = memo->ViewportPosition();
    EXPECT_DOUBLE_EQ(std::fmod(position, line), 0);
    EXPECT_LE(1 + 4 * line - position, 100 - 1);
    EXPECT_GT(1 + 4 * line - (position - line), 100 - 1);
    EXPECT_EQ(memo->Look().Font, FontOf(*text));
    TStyleManager::SetStyle(nullptr);
}

TEST(Scrolling, BarPartsTakeHoverAndPressFromTheMouse)
{
    ScrollForm f;
    TTreeView* tree = Tree(f.form);
    tree->PrepareScene();
    const TSceneNode* bar = ShownScrollBar(*tree->PrepareScene(), false);
    ASSERT_NE(bar, nullptr);
    const TControlState& down = *bar->FindStyleResource("bottombutton")->OwnState();
    const TControlState& whole = *bar->Parent()->OwnState(); // the bar itself
    auto move = [&](QPointF at) { QTest::mouseMove(f.form.windowHandle(), testing_styles::FormPoint(*tree, at)); };
    move({100, 100});
    EXPECT_FALSE(down.IsMouseOver || whole.IsMouseOver);
    move({322, 410});
    EXPECT_TRUE(down.IsMouseOver);
    EXPECT_FALSE(whole.IsMouseOver); // the deepest control under the mouse
    testing_styles::Press(*tree, {322, 410});
    EXPECT_TRUE(down.IsPressed);
    testing_styles::Drag(*tree, {100, 100}); // pressed until the release, no longer under the mouse
    EXPECT_TRUE(down.IsPressed);
    EXPECT_FALSE(down.IsMouseOver);
    testing_styles::Release(*tree, {322, 410});
    EXPECT_FALSE(down.IsPressed);
    EXPECT_TRUE(down.IsMouseOver);
    move({322, 200});
    EXPECT_FALSE(down.IsMouseOver);
    EXPECT_TRUE(whole.IsMouseOver);
    QTest::mouseMove(f.form.windowHandle(), QPoint(390, 450)); // off the tree
    EXPECT_FALSE(whole.IsMouseOver);
}

// Columns wider than the grid scroll along under its horizontal bar; the selected cell stays
// in view.
TEST(Scrolling, WideGridColumnsScrollAlongToTheSelectedCell)
{
    ScrollForm f;
    auto* grid = new TGrid(&f.form);
    grid->SetStyleLookup("scrolling");
    grid->SetSize(300, 200); // rows 284 wide beside the vertical bar
    grid->AddColumn({"A", TColumnKind::String, 100, {}});
    grid->AddColumn({"B", TColumnKind::String, 50, {}});
    const TSceneNode* bar = grid->PrepareScene()->FindStyleResource("hscrollbar");
    grid->Look();
    EXPECT_FALSE(bar->Boolean("Visible"));
    grid->AddColumn({"C", TColumnKind::String, 250, {}}); // 400 in 284: 116 to scroll
    grid->Look();
    EXPECT_TRUE(bar->Boolean("Visible"));
    EXPECT_EQ(grid->Look().Rows.bottom(), 184);
    testing_styles::Click(*grid, grid->CellRect(0, 0).center());
    QTest::keyClick(&f.form, Qt::Key_End);
    EXPECT_EQ(grid->SelectedColumn(), 2);
    EXPECT_DOUBLE_EQ(grid->ColumnsPosition(), 116);
    EXPECT_EQ(grid->CellRect(2, 0).right(), 284);
    testing_styles::Click(*grid, QPointF(10, 40)); // the second column lies at the left now
    EXPECT_EQ(grid->SelectedColumn(), 1);
    EXPECT_DOUBLE_EQ(grid->ColumnsPosition(), 100); // scrolled to its left edge
    QTest::keyClick(&f.form, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(grid->ColumnsPosition(), 0);
    // The thumb, 284 * 284 / 400 long in the track of 284, drags along.
    const QRectF thumb = SceneRect(*ScrollThumb(*ShownScrollBar(*grid->PrepareScene(), true), true));
    EXPECT_NEAR(thumb.width(), 201.64, 0.01);
    testing_styles::Press(*grid, thumb.center());
    testing_styles::Drag(*grid, thumb.center() + QPointF(41, 0));
    testing_styles::Release(*grid, thumb.center() + QPointF(41, 0));
    EXPECT_NEAR(grid->ColumnsPosition(), 41 * 116 / (284 - thumb.width()), 0.01); // half the travel
}
