// Controls hosted without a widget application, as the scene fuzzer and windowless hosts run
// them under a plain QGuiApplication: whatever would open a popup window opens none, and the
// control stays as it was. Its own main: no QApplication.
#include "../RuntimeTestStyles.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using testing_styles::Placed;

namespace {

// A tree on a host, no form.
struct Host {
    // The host is built on root, which is declared before it and so exists first; its 400 by 300
    // client area holds every control these tests place.
    Host() : host(root) { host.SetClientSize(QSizeF(400, 300)); }
    void Click(TFmxControl& control, QPointF local = {-1, -1})
    {
        // A local point of (-1, -1) stands for the control's centre, so a 150 by 24 box is pressed
        // at (75, 12) in its own coordinates.
        if (local == QPointF(-1, -1))
            local = QRectF(QPointF(), control.BoundsRect().size()).center();
        // The press and release go to the host in its own coordinates, at one point, so they make
        // a single click.
        const QPointF at = control.LocalToAbsolute(local);
        host.MouseDown(Qt::LeftButton, {}, at);
        host.MouseUp(Qt::LeftButton, {}, at);
    }
    void Key(TFmxControl& control, int key, Qt::KeyboardModifiers mods = {})
    {
        // Focus comes first so the key reaches this control; only Space carries text, a single
        // blank.
        host.SetFocused(&control);
        host.KeyDown(key, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), mods);
    }
    TLayout root;
    TControlHost host;
};

} // namespace

// Clicking a selected popup cell and pressing every key that could drop its list down opens no
// list, and leaves the selection and the cell's value as they were.
TEST(Windowless, GridPopupCellsOpenNoList)
{
    Host h;
    auto* grid = Placed(new TGrid(&h.root), 0, 0, 300, 150);
    grid->SetRowHeight(20);
    grid->SetRowCount(5);
    grid->AddColumn({"Text", TColumnKind::String, 80, {}});
    grid->AddColumn({"Popup", TColumnKind::Popup, 80, {"one", "two", "three"}});
    // Column 1 reads "two" and column 0 reads "text" in every row.
    grid->OnGetValue = [](int col, int, QVariant& v) { v = col ? QVariant("two") : QVariant("text"); };
    grid->SelectCell(1, 1);
    const QPointF cell = grid->CellRect(1, 1).center();
    h.Click(*grid, cell); // a click on the selected popup cell
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F4, {}}, {Qt::Key_Space, {}}, {Qt::Key_Return, {}}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F2, {}}};
    for (const auto& [key, mods] : keys)
        h.Key(*grid, key, mods);
    EXPECT_EQ(grid->DropDown(), nullptr);
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(grid->SelectedColumn(), 1);
    EXPECT_EQ(grid->SelectedRow(), 1);
    EXPECT_EQ(grid->CellValue(1, 1).toString(), "two");
}

TEST(Windowless, MenuBarMenusChoiceBoxesAndDropDownEditsOpenNothing)
{
    Host h;
    auto* bar = Placed(new TMenuBar(&h.root), 0, 0, 400, 26);
    TMenuItem* file = bar->AddMenu("File");
    file->AddItem("Open");
    file->AddItem("Recent")->AddItem("one");
    h.Click(*file);
    // With no window to show it in, the menu does not open and the item stays unselected.
    EXPECT_EQ(OpenMenuBarMenu(*file), nullptr);
    EXPECT_FALSE(file->State().IsSelected);

    // Both choice box kinds take the same place at (0, 40); deleting each one after its pass
    // leaves only one box there.
    for (const char* kind : {"TComboBox", "TPopupBox"}) {
        SCOPED_TRACE(kind);
        auto* box = Placed(new TChoiceBox(kind, &h.root), 0, 40, 150, 24);
        box->SetItems({"a", "b"});
        box->SetItemIndex(1);
        h.Click(*box);
        EXPECT_EQ(OpenChoicePopup(*box), nullptr);
        EXPECT_FALSE(box->State().IsDropDown);
        EXPECT_EQ(box->ItemIndex(), 1);
        delete box;
    }

    auto* combo = Placed(new TComboEdit(&h.root), 0, 80, 150, 24);
    combo->SetItems({"a", "b"});
    auto* date = Placed(new TSteppedEdit(&h.root, "TDateEdit", TStepKind::Date), 0, 120, 150, 24);
    // The combo edit and the date edit are both handled as drop-down edits, so the same keys and
    // checks apply to each.
    for (TDropDownEdit* edit : std::initializer_list<TDropDownEdit*>{combo, date}) {
        SCOPED_TRACE(edit->ClassName().toStdString());
        h.Key(*edit, Qt::Key_F4);
        h.Key(*edit, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(edit->DropDown(), nullptr);
        EXPECT_EQ(edit->Popup(), nullptr);
        EXPECT_FALSE(edit->State().IsDropDown);
    }
    EXPECT_EQ(TPopupForm::Top(), nullptr);
}

// Without a QT_QPA_PLATFORM setting the offscreen platform is used. InitGoogleTest takes its own
// flags out of argv before the QGuiApplication sees the rest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
