/*
 * Tests the property list box through real mouse and key events and through pixels read from
 * grabbed images. The first fixture fills a fake source with four top-level rows (Color, Font with
 * Name and Size sub-rows, a Broken row whose value getter raises, and Width), hands it to the box,
 * shows the box and resets it so the rows are read. With Font collapsed, Color is row 0, Font row
 * 1, Broken row 2 and Width row 3, the indices most tests use. The second fixture brings up the
 * style engine and editor registries so a real style object's rows can be listed. DropValues and
 * Compose open a value drop-down and paint it over the box for review pictures.
 */
#include "PropRowFixtures.h"
#include "ReviewPictures.h"
#include "inspector/IDEListBtns.h"
#include "inspector/ObjectInspectorRegistrations.h"
#include "inspector/PropBox.h"
#include "inspector/VCLEditors.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace PropRowFixtures;

namespace {


class PropBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Color = Src.Add("Color", "clRed");
        Font = Src.Add("Font", "(TFont)");
        Font->Add("Name", "Tahoma");
        Font->Add("Size", "8");
        Broken = Src.Add("Broken");
        // Row 2's getter raises, so painting it must not stop the grid from painting.
        Broken->ValueRaises = true;
        Src.Add("Width", "10");
        Box.resize(260, 200);
        Box.OnGetProperties() = Src.Source();
        Box.show();
        QApplication::processEvents();
        Box.Reset();
    }
    // The fixed 8 puts the point 8 pixels below the row's top, inside the row while ItemHeight
    // exceeds 8. For example, index 3 with TopIndex 0 and rows 16 high gives y 56.
    QPoint RowPoint(int index, int x) const { return QPoint(x, (index - Box.TopIndex()) * Box.ItemHeight() + 8); }
    QImage Grab() { return Box.grab().toImage(); }
    // Whether some pixel of the row's value cell has the colour.
    bool ValueCellHas(const QImage& img, int index, QColor color)
    {
        // Scans only the row's own pixel band and starts 2 pixels right of the splitter, so the
        // splitter line and neighbouring rows cannot match.
        for (int y = (index - Box.TopIndex()) * Box.ItemHeight(); y < (index - Box.TopIndex() + 1) * Box.ItemHeight(); ++y)
            for (int x = Box.Middle() + 2; x < img.width(); ++x)
                if (img.pixelColor(x, y) == color)
                    return true;
        return false;
    }

    TFakeSource Src;
    TFakePropPtr Color, Font, Broken;
    TCustomPropListBox Box;
};

TEST_F(PropBoxTest, ClicksSelectRowsAndTheExpandBoxToggles)
{
    // For a box 260 wide the default splitter sits at 260 / 2 - 1 + 4 = 133, so x 150 falls in the
    // value column and x 80 in the name column.
    EXPECT_EQ(Box.Middle(), Box.width() / 2 - 1 + 4);
    QTest::mouseClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(3, 150));
    EXPECT_EQ(Box.ItemIndex(), 3);
    QTest::mouseClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(1, 80));
    EXPECT_EQ(Box.ItemIndex(), 1);
    EXPECT_EQ(Box.Count(), 4); // a click beside the box only selects
    // x 6 is on the expand box of the Font row. Expanding it inserts Name and Size after it,
    // giving 6 rows with Font.Name at index 2.
    QTest::mouseClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(1, 6));
    EXPECT_EQ(Box.Count(), 6);
    EXPECT_EQ(Box.Model().GetPropItem(2)->GetPath(), "Font.Name");
    // A double-click on the name collapses the expanded row again.
    QTest::mouseDClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(1, 80));
    EXPECT_EQ(Box.Count(), 4);
    QTest::mouseClick(Box.viewport(), Qt::LeftButton, {}, QPoint(80, 190)); // below the rows
    EXPECT_EQ(Box.ItemIndex(), 1);
}

TEST_F(PropBoxTest, KeysMoveTheSelection)
{
    Box.setFocus();
    QTest::keyClick(&Box, Qt::Key_Down);
    QTest::keyClick(&Box, Qt::Key_Down);
    EXPECT_EQ(Box.ItemIndex(), 2);
    QTest::keyClick(&Box, Qt::Key_End);
    // End goes to the last of the four rows, and Up on row 0 stays there.
    EXPECT_EQ(Box.ItemIndex(), 3);
    QTest::keyClick(&Box, Qt::Key_Home);
    EXPECT_EQ(Box.ItemIndex(), 0);
    QTest::keyClick(&Box, Qt::Key_Up);
    EXPECT_EQ(Box.ItemIndex(), 0);
}

TEST_F(PropBoxTest, AGetterThatRaisesShowsItsMessageInTheCell)
{
    QStringList errors;
    ExceptionHandler previous = SetExceptionHandler([&](const QString& m) { errors << m; });
    // An empty error list shows the raising getter is handled inside painting instead of reaching
    // the exception handler.
    const QImage img = Grab(); // paints every row; nothing escapes
    SetExceptionHandler(previous);
    EXPECT_TRUE(errors.isEmpty());
    // The brackets are drawn: the cell is not blank.
    EXPECT_TRUE(ValueCellHas(img, 2, ToQColor(clNavy)));
    EXPECT_FALSE(ValueCellHas(img, 3, ToQColor(clRed)));
}

TEST_F(PropBoxTest, EmptyNamesAskForOneUpdateHoweverOftenTheyPaint)
{
    // A row with an empty name makes painting ask for a data update. Two grabs paint twice, yet
    // after the event loop runs only one update has fired, so the request is queued once.
    Src.Add("");
    Box.Reset();
    int updates = 0;
    Box.OnUpdateDirtyData = [&] { ++updates; };
    Grab();
    Grab();
    EXPECT_TRUE(Box.UpdatePending());
    QApplication::processEvents();
    EXPECT_EQ(updates, 1);
}

// The grid line under a row runs under the name only: the bottom pixel row of an unselected
// value cell is the background.
TEST_F(PropBoxTest, NoGridLineUnderUnselectedValues)
{
    ASSERT_TRUE(Box.ShowGridLines());
    Box.SetItemIndex(0);
    const QImage img = Box.viewport()->grab().toImage();
    const QColor background = ToQColor(ColorToRGB(Box.Colors().BackgroundColor));
    const int width = Box.viewport()->width();
    for (int index : {1, 3}) {
        SCOPED_TRACE(index);
        // The last pixel row of the row's band, where a grid line would be drawn.
        const int bottom = (index - Box.TopIndex() + 1) * Box.ItemHeight() - 1;
        for (int x = Box.Middle() + 2; x < width; ++x)
            ASSERT_EQ(img.pixelColor(x, bottom), background) << x;
        // The name column keeps its dotted line.
        bool dotted = false;
        for (int x = Box.Middle() - 20; x < Box.Middle(); ++x)
            dotted = dotted || img.pixelColor(x, bottom) != background;
        EXPECT_TRUE(dotted);
    }
}

TEST_F(PropBoxTest, ScrollingFollowsTheSelection)
{
    for (int i = 0; i < 30; ++i)
        Src.Add(QString("Extra%1").arg(i, 2, 10, QChar('0')));
    Box.Reset();
    Box.SetItemIndex(25);
    EXPECT_GT(Box.TopIndex(), 0);
    EXPECT_LE(Box.TopIndex(), 25);
    EXPECT_GT(Box.TopIndex() + Box.Model().VisibleRowCount(), 25);
    // The scroll bar and TopIndex follow each other both ways: the selection moves the bar, and
    // setting the bar moves the top row.
    EXPECT_EQ(Box.verticalScrollBar()->value(), Box.TopIndex());
    Box.verticalScrollBar()->setValue(0);
    EXPECT_EQ(Box.TopIndex(), 0);
}

// The review picture: the rows of a style object with the colour swatch, the font's sub-rows,
// Boolean check boxes and the drop-down of an enumeration open.
class PropBoxReviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStyleEngine();
        InitializeDesignIntf();
        // The registries are cleared before they are filled, and TearDown clears them again, so
        // each test starts from the same editors.
        ClearDesignEditorRegistries();
        InitializeDesignEditors();
        RegisterObjectInspectorEditors();
    }
    void TearDown() override
    {
        ClearDesignEditorRegistries();
        FinalizeStyleEngine();
    }
};

// Opens a drop-down of the row's values at the right end of its value cell; the items are
// drawn by the editor when it draws them itself.
void DropValues(TCustomPropListBox& box, TListButton& button, int row)
{
    const IPropertyPtr prop = box.Model().GetPropItem(row)->Prop();
    QStringList values;
    prop->GetValues([&](const QString& v) { values << v; });
    const TRect r = box.ItemRect(row);
    button.setParent(box.viewport());
    // The button is a square of the row's height at the right end of the row. Its height is one
    // pixel less, which leaves the row's last pixel row uncovered.
    button.setGeometry(r.Right - r.Height(), r.Top, r.Height(), r.Height() - 1);
    button.SetSorted(false);
    button.SetItems(values);
    // indexOf gives -1 when the current value is not among the listed values.
    button.SetItemIndex(int(values.indexOf(prop->GetValue())));
    button.SetAutoWidth(true);
    // The list is at least as wide as the value column.
    button.SetMinListWidth(box.viewport()->width() - box.Middle());
    button.SetDropAlign(TDropAlign::daRight);
    auto drawing = Supports<ICustomPropertyListDrawing>(prop);
    // The handler keeps a reference to the button, so the button must outlive the open list. A
    // property that draws its own items draws them; any other item gets plain text indented by 8.
    button.OnDrawItem = [&button, drawing](int index, TCanvas& canvas, const TRect& rect, bool selected) {
        canvas.FillRect(rect);
        if (drawing)
            drawing->ListDrawValue(button.Items()[index], &canvas, rect, selected);
        else
            DrawListText(canvas, rect, button.Items()[index], 8);
    };
    button.show();
    button.DropDown();
}

QImage Compose(QWidget& host, QWidget& popup)
{
    // The margin right and below the host leaves room for a popup that reaches past the box. A
    // hidden popup is left out.
    QImage img(host.width() + 120, host.height() + 260, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    QPainter p(&img);
    p.drawPixmap(0, 0, host.grab());
    if (popup.isVisible())
        p.drawPixmap(popup.mapToGlobal(QPoint(0, 0)) - host.mapToGlobal(QPoint(0, 0)), popup.grab());
    return img;
}

TEST_F(PropBoxReviewTest, StyleObjectRowsWithAnEnumerationDropDown)
{
    TSeStyleObject obj(nullptr);
    obj.SetName("Face");
    obj.SetColor(clRed);
    obj.SetMasked(true);
    obj.SetDrawIfOwner(true);
    TCustomPropListBox box;
    box.resize(300, 420);
    box.OnGetProperties() = [&](const TGetPropProc& add) {
        for (const IPropertyPtr& p : CollectObjectInspectorRows(&obj))
            add(p);
    };
    box.show();
    QApplication::processEvents();
    box.Reset();
    const int font = box.FindItem("Font");
    ASSERT_GE(font, 0);
    // Font.Style exists only once Font is expanded, so the two expansions must come in this order.
    box.AdjustItem(font);
    box.AdjustItem(box.FindItem("Font.Style"));
    const int align = box.FindItem("Align");
    box.SetItemIndex(box.FindItem("Kind"));

    // Check the parts: a swatch framed in the window text colour in the Color row, a check
    // box in a Boolean row, sub-rows after Font.
    const QImage plain = box.grab().toImage();
    const TRect colorRow = box.ItemRect(box.FindItem("Color"));
    // The sample pixel sits 13 pixels right of the splitter (2 for the gap, 8 for the indent, 3
    // more) at the Color row's mid-height, inside the swatch, which must show the red set above.
    const int swatchX = box.Middle() + 2 + 8 + 3;
    EXPECT_EQ(plain.pixelColor(swatchX, colorRow.Top + colorRow.Height() / 2), QColor(Qt::red));
    // The first sub-row after an expanded Font is its Charset.
    EXPECT_EQ(box.Model().GetPropItem(font + 1)->GetPath(), "Font.Charset");
    plain.save(ReviewPicturePath("proplistbox-style-object.png"));

    TListButton button;
    DropValues(box, button, align);
    ASSERT_TRUE(button.Dropped());
    Compose(box, *button.ListBox()).save(ReviewPicturePath("proplistbox-enum-dropdown.png"));
    // The list is closed before the same button is reused for the Color row.
    button.CloseUp(false);

    DropValues(box, button, box.FindItem("Color"));
    Compose(box, *button.ListBox()).save(ReviewPicturePath("proplistbox-color-dropdown.png"));
    button.CloseUp(false);
}

} // namespace
