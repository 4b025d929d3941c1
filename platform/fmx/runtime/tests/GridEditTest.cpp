/*
 * Tests the editing of grid cells. A fixture builds a form that holds a grid with a text column
 * and a check column. OnGetValue supplies each cell's value, and OnSetValue records every write in
 * order. Each test drives the form with mouse and keys, then checks the editor control, focus,
 * cell values, any list popup that opened and the recorded writes.
 */
#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"
#include "fmx/runtime/PopupForm.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct GridForm : testing_styles::FormFixture {
    GridForm() : FormFixture(1, 300, 200)
    {
        grid = new TGrid(&form);
        grid->SetSize(300, 200);
        grid->SetRowHeight(30);
        // The braced fields give a column's name, kind, width and item list; the list is empty
        // here and holds the choices for a popup column.
        grid->AddColumn({"Text", TColumnKind::String, 100, {}});
        grid->AddColumn({"Check", TColumnKind::Check, 50, {}});
        // Column 0 reads "Text N" and the check column reads true on odd rows, so cell (1,1)
        // starts true and its first toggle writes false.
        grid->OnGetValue = [](int col, int row, QVariant& value) {
            if (col == 0)
                value = QString("Text %1").arg(row);
            else
                value = row % 2 == 1;
        };
        // Values are kept as strings, so check writes are recorded as "true" or "false".
        grid->OnSetValue = [this](int col, int row, const QVariant& value) { written.push_back({col, row, value.toString()}); };
    }
    // The cell's centre in the grid's coordinates.
    QPointF Cell(int col, int row) { return grid->CellRect(col, row).center(); }
    void DoubleClick(int col, int row)
    {
        // QTest sends the event to the form, so the cell centre is mapped from grid to form
        // coordinates first.
        QTest::mouseDClick(&form, Qt::LeftButton, {}, testing_styles::FormPoint(*grid, Cell(col, row)));
    }
    TGrid* grid;
    struct Write {
        int Col, Row;
        QString Value;
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> written;
};

} // namespace

TEST(GridEdit, DoubleClickF2AndTypingEditEnterWritesEscCancels)
{
    GridForm f;
    // Double click, type over the selected text, Esc: nothing is written.
    f.DoubleClick(0, 2);
    ASSERT_NE(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->Editor()->Text(), "Text 2");
    EXPECT_EQ(f.form.ControlHost().Focused(), f.grid->Editor());
    EXPECT_EQ(f.grid->Editor()->AbsoluteRect(), f.grid->CellRect(0, 2));
    QTest::keyClicks(&f.form, "changed");
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->CellValue(0, 2), "Text 2");
    EXPECT_TRUE(f.written.empty());
    EXPECT_EQ(f.form.ControlHost().Focused(), f.grid);
    // F2 edits the selected cell; Enter writes.
    QTest::keyClick(&f.form, Qt::Key_Down);
    QTest::keyClick(&f.form, Qt::Key_F2);
    QTest::keyClick(&f.form, Qt::Key_End);
    QTest::keyClicks(&f.form, "!");
    QTest::keyClick(&f.form, Qt::Key_Return);
    EXPECT_EQ(f.grid->CellValue(0, 3), "Text 3!");
    // Typing starts editing with what was typed; leaving the cell writes it.
    QTest::keyClicks(&f.form, "ab");
    EXPECT_EQ(f.grid->Editor()->Text(), "ab");
    testing_styles::Click(*f.grid, f.Cell(0, 0));
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->CellValue(0, 3), "ab");
    EXPECT_EQ(f.grid->SelectedRow(), 0);
    // A check cell toggles instead, by each click and by Space.
    testing_styles::Click(*f.grid, f.Cell(1, 1));
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->CellValue(1, 1), false);
    QTest::keyClick(&f.form, Qt::Key_Space);
    EXPECT_EQ(f.grid->CellValue(1, 1), true);
    // Escape wrote nothing, so these four writes are all the changes, in the order they were made.
    const std::vector<GridForm::Write> expected = {{0, 3, "Text 3!"}, {0, 3, "ab"}, {1, 1, "false"}, {1, 1, "true"}};
    EXPECT_EQ(f.written, expected);
}

// A popup cell offers the items of its column in the combo box's drop-down and writes the one
// chosen; typed text is refused.
TEST(GridEdit, PopupCellsChooseFromTheirList)
{
    GridForm f;
    f.grid->AddColumn({"Popup", TColumnKind::Popup, 80, {"one", "two", "three"}});
    // The replaced getter makes column 2 read "two" on every row and leaves the other columns
    // empty.
    f.grid->OnGetValue = [](int col, int, QVariant& value) { value = col == 2 ? QVariant("two") : QVariant(); };
    testing_styles::Click(*f.grid, f.Cell(2, 1));
    EXPECT_EQ(TPopupForm::Top(), nullptr); // selecting it opens nothing
    QTest::keyClicks(&f.form, "zzz");
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(f.grid->CellValue(2, 1), "two");
    EXPECT_TRUE(f.written.empty());
    // Each case opens the list and moves from the highlighted current value. The value that case
    // writes becomes the next case's start: from "two", Down gives "three", Home gives "one", Down
    // gives "two", End gives "three" and Up gives "two".
    struct Case {
        const char* Name;
        std::function<void()> Open;
        int Key;
        const char* Written;
    } cases[] = {
        {"click on the selected cell", [&] { testing_styles::Click(*f.grid, f.Cell(2, 1)); }, Qt::Key_Down, "three"},
        {"double click", [&] { f.DoubleClick(2, 1); }, Qt::Key_Home, "one"},
        {"F2", [&] { QTest::keyClick(&f.form, Qt::Key_F2); }, Qt::Key_Down, "two"},
        {"Alt+Down", [&] { QTest::keyClick(&f.form, Qt::Key_Down, Qt::AltModifier); }, Qt::Key_End, "three"},
        {"Space", [&] { QTest::keyClick(&f.form, Qt::Key_Space); }, Qt::Key_Up, "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        f.written.clear();
        c.Open();
        auto* list = dynamic_cast<TListPopup*>(TPopupForm::Top());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(&list->Owner(), f.grid);
        ASSERT_EQ(list->RowCount(), 3);
        EXPECT_EQ(list->Row(list->RowIndex())->Text(), f.grid->CellValue(2, 1).toString()); // the value's item highlighted
        QTest::keyClick(list, Qt::Key(c.Key));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(TPopupForm::Top(), nullptr);
        EXPECT_EQ(f.grid->CellValue(2, 1), c.Written);
        const std::vector<GridForm::Write> expected = {{2, 1, c.Written}};
        EXPECT_EQ(f.written, expected);
    }
    // Esc leaves the value.
    f.written.clear();
    // F4 is one more way to open the list, used here only to check Escape.
    QTest::keyClick(&f.form, Qt::Key_F4);
    ASSERT_NE(TPopupForm::Top(), nullptr);
    QTest::keyClick(TPopupForm::Top(), Qt::Key_Escape);
    EXPECT_TRUE(f.written.empty());
}

TEST(GridEdit, SelectionMovesByKeysAndStaysInView)
{
    GridForm f;
    testing_styles::Click(*f.grid, f.Cell(0, 0));
    const int visible = f.grid->VisibleRows();
    // Pressing Down VisibleRows times from row 0 lands one row past the last fully visible row, so
    // the grid scrolls by exactly one.
    for (int i = 0; i < visible; ++i)
        QTest::keyClick(&f.form, Qt::Key_Down);
    EXPECT_EQ(f.grid->SelectedRow(), visible);
    EXPECT_EQ(f.grid->TopRow(), 1);
    // The grid has only two columns, so the second Right stays on column 1.
    QTest::keyClick(&f.form, Qt::Key_Right);
    QTest::keyClick(&f.form, Qt::Key_Right);
    EXPECT_EQ(f.grid->SelectedColumn(), 1);
    // Scrolling away while editing writes the cell first.
    QTest::keyClick(&f.form, Qt::Key_Left);
    QTest::keyClick(&f.form, Qt::Key_F2);
    // Nothing was typed, yet scrolling away still records one write.
    f.grid->SetTopRow(50);
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.written.size(), 1u);
}
