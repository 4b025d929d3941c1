// The designer's inspector through real key and mouse events on the offscreen platform.
#include "ReviewPictures.h"
#include "inspector/ObjectInspector.h"
#include "inspector/VCLEditors.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ObjectInspectorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStyleEngine();
        InitializeDesignIntf();
        ClearDesignEditorRegistries();
        InitializeDesignEditors();
        RegisterObjectInspectorEditors();
        previousHandler = SetExceptionHandler([this](const QString& m) { errors << m; });
        Obj = std::make_unique<TSeStyleObject>(nullptr);
        Obj->SetName("Face");
        Insp = std::make_unique<TObjectInspector>();
        Insp->resize(300, 160); // ten rows of 16
        Insp->OnPropertyChange = [this] { events << "change"; };
        Insp->OnPropertyChanging = [this] { events << "changing"; };
        Insp->OnInternalEditDblClick = [this] { events << "dblclick"; };
        Insp->show();
        Insp->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Insp.get()));
        Insp->SetCurrentObject(Obj.get());
    }
    void TearDown() override
    {
        Insp.reset();
        SetExceptionHandler(previousHandler);
        TColorProperty::DialogFunc() = nullptr;
        ClearDesignEditorRegistries();
        FinalizeStyleEngine();
    }

    void Select(const QString& path)
    {
        const int i = Insp->FindItem(path);
        ASSERT_GE(i, 0) << path.toStdString();
        Insp->SelectItem(i);
    }
    QString Current() const { return Insp->CurItem() ? Insp->CurItem()->GetPath() : QString(); }
    QWidget* Edit() const { return Insp->Edit(); }
    QLineEdit* Line() const { return Insp->Edit(); }
    QPoint RowPoint(int index, int x) const
    {
        return QPoint(x, (index - Insp->TopIndex()) * Insp->ItemHeight() + Insp->ItemHeight() / 2);
    }
    // Moves the keyboard to the name column.
    void ToNames()
    {
        QTest::keyClick(Edit(), Qt::Key_Tab);
        ASSERT_TRUE(Insp->NamesSelected());
    }

    ExceptionHandler previousHandler;
    QStringList errors;
    QStringList events;
    std::unique_ptr<TSeStyleObject> Obj;
    std::unique_ptr<TObjectInspector> Insp;
};

TEST_F(ObjectInspectorWidgetTest, RowsOfAStyleObjectWithoutTagEventsOrMaskedLinkFlags)
{
    // The designer hides the link flags of bitmap objects.
    EnlistPropertyEditor(TypeInfoOf<bool>(), TSeBitmapObject::StaticClassInfo(), "MaskedAngles", nullptr);
    EnlistPropertyEditor(TypeInfoOf<bool>(), TSeBitmapObject::StaticClassInfo(), "MaskedBorder", nullptr);
    TSeBitmapObject bitmap(nullptr);
    Insp->SetCurrentObject(&bitmap);
    QStringList names;
    for (int i = 0; i < Insp->Count(); ++i)
        names << Insp->Model().GetPropItem(i)->GetName();
    for (const char* hidden : {"Tag", "MaskedAngles", "MaskedBorder", "OnChange"})
        EXPECT_FALSE(names.contains(hidden)) << hidden;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.mid(0, 4), QStringList({"Align", "Bitmap", "BorderTileStyle", "Color"}));
    Insp->SetCurrentObject(Obj.get());
}

TEST_F(ObjectInspectorWidgetTest, IncrementalSearchOnTheNameColumn)
{
    ToNames();
    QTest::keyClicks(Insp->SelectionFrame(), "cor");
    EXPECT_EQ(Current(), "CornerRadius");
    EXPECT_EQ(Insp->SelectString(), "Cor");
    QTest::keyClick(Insp->SelectionFrame(), Qt::Key_Backspace);
    EXPECT_EQ(Current(), "Color"); // the first sibling starting with "Co"
    QTest::keyClick(Insp->SelectionFrame(), Qt::Key_Backspace);
    EXPECT_EQ(Current(), "Color");
    QTest::keyClicks(Insp->SelectionFrame(), "x"); // no match: nothing changes
    EXPECT_EQ(Current(), "Color");
    EXPECT_EQ(Insp->SelectString(), "C");
}

TEST_F(ObjectInspectorWidgetTest, LeftAndRightOnCollapsedAndExpandedRows)
{
    Select("Font");
    ToNames();
    QWidget* frame = Insp->SelectionFrame();
    const int rows = Insp->Count();
    QTest::keyClick(frame, Qt::Key_Right); // collapsed: expands
    EXPECT_GT(Insp->Count(), rows);
    EXPECT_EQ(Current(), "Font");
    QTest::keyClick(frame, Qt::Key_Right); // expanded: moves down
    EXPECT_EQ(Current(), "Font.Charset");
    QTest::keyClick(frame, Qt::Key_Left); // not expandable: moves up
    EXPECT_EQ(Current(), "Font");
    QTest::keyClick(frame, Qt::Key_Left); // expanded: collapses
    EXPECT_EQ(Insp->Count(), rows);
    EXPECT_EQ(Current(), "Font");
    QTest::keyClick(frame, Qt::Key_Left); // collapsed: moves up
    EXPECT_EQ(Current(), "FocusEffect");
}

TEST_F(ObjectInspectorWidgetTest, TypingIntoAValueListAutoCompletes)
{
    Select("FixPosition");
    ASSERT_EQ(Line()->text(), "False");
    QTest::keyClicks(Edit(), "t");
    EXPECT_EQ(Line()->text(), "True");
    EXPECT_EQ(Line()->selectedText(), "rue");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_TRUE(Obj->FixPosition());
}

TEST_F(ObjectInspectorWidgetTest, EscapeRestoresTheValueWithoutWriting)
{
    Select("Left");
    QTest::keyClicks(Edit(), "123");
    EXPECT_EQ(Line()->text(), "123");
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(Line()->text(), "0");
    EXPECT_EQ(Obj->Left(), 0);
    // Nothing of the cancelled text is committed when the row is left.
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, RowPoint(Insp->FindItem("Top"), 20));
    EXPECT_EQ(Current(), "Top");
    EXPECT_EQ(Obj->Left(), 0);
    EXPECT_EQ(Obj->Top(), 0);
    EXPECT_TRUE(events.isEmpty());
}

// A rejected text shows the error, the stored value comes back, and it never reaches another row.
TEST_F(ObjectInspectorWidgetTest, ABadValueShowsTheErrorAndTheDisplayComesBack)
{
    Obj->SetMarginBottom(5);
    Insp->Reset();
    Select("Left");
    QTest::keyClicks(Edit(), "abc");
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("abc"));
    EXPECT_EQ(Line()->text(), "0");
    QTest::keyClick(Edit(), Qt::Key_Down);
    EXPECT_EQ(Current(), "MarginBottom");
    EXPECT_EQ(Line()->text(), "5");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1) << errors.join("|").toStdString();
    EXPECT_EQ(events, QStringList({"changing", "changing"}));
}

TEST_F(ObjectInspectorWidgetTest, EnterWritesOnlyModifiedTextAndShiftEnterFiresNoChanging)
{
    Select("Left");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"changing"})); // nothing was written
    events.clear();
    QTest::keyClicks(Edit(), "7");
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(events, QStringList({"change"}));
    EXPECT_EQ(Obj->Left(), 7);
}

TEST_F(ObjectInspectorWidgetTest, ARowClickThenAnEditClickOpensTheEditor)
{
    int dialogs = 0;
    TColorProperty::DialogFunc() = [&](TColor& c) {
        ++dialogs;
        c = clLime;
        return true;
    };
    const int color = Insp->FindItem("Color");
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, RowPoint(color, Insp->Middle() + 60));
    ASSERT_EQ(Current(), "Color");
    QTest::mouseClick(Edit(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Obj->Color(), clLime);
    EXPECT_EQ(Line()->text(), "clLime");
    // The editor's own write and the write-back, then the double-click.
    EXPECT_EQ(events, QStringList({"change", "change", "dblclick"}));
    // A later click into the edit box is an ordinary click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(Edit(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ObjectInspectorWidgetTest, ACancelledDialogFiresOnlyTheDoubleClick)
{
    TColorProperty::DialogFunc() = [](TColor&) { return false; };
    Select("Color");
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(events, QStringList({"dblclick"}));
}

TEST_F(ObjectInspectorWidgetTest, PageDownMovesAPageLessOne)
{
    Select("Align");
    QTest::keyClick(Edit(), Qt::Key_PageDown);
    EXPECT_EQ(Insp->ItemIndex(), 9);
    QTest::keyClick(Edit(), Qt::Key_PageUp);
    EXPECT_EQ(Insp->ItemIndex(), 0);
    Insp->SelectItem(Insp->Count() - 1);
    QTest::keyClick(Edit(), Qt::Key_PageDown);
    EXPECT_EQ(Insp->ItemIndex(), Insp->Count() - 1);
    QTest::keyClick(Edit(), Qt::Key_Up);
    EXPECT_EQ(Insp->ItemIndex(), Insp->Count() - 2);
}

TEST_F(ObjectInspectorWidgetTest, TheSameObjectKeepsItsRowsAndNilEmptiesQuietly)
{
    Insp->AdjustItem(Insp->FindItem("Font"));
    const int rows = Insp->Count();
    Insp->SetCurrentObject(Obj.get());
    EXPECT_EQ(Insp->Count(), rows);
    Insp->SetCurrentObject(nullptr);
    EXPECT_EQ(Insp->Count(), 0);
    EXPECT_EQ(Insp->CurrentObject(), nullptr);
    EXPECT_TRUE(events.isEmpty());
}

// The inspector hears of the destruction of the object it shows.
TEST_F(ObjectInspectorWidgetTest, AFreedObjectBlanksTheGrid)
{
    Select("Left");
    QTest::keyClicks(Edit(), "5");
    Obj.reset();
    EXPECT_EQ(Insp->Count(), 0);
    EXPECT_EQ(Insp->CurrentObject(), nullptr);
    Obj = std::make_unique<TSeStyleObject>(nullptr); // perhaps at the same address
    Insp->SetCurrentObject(Obj.get());
    EXPECT_GT(Insp->Count(), 0);
    EXPECT_EQ(Obj->Left(), 0);
}

// Text typed before a refresh goes into its own row, and never into another one later.
TEST_F(ObjectInspectorWidgetTest, TypedTextIsCommittedBeforeAReset)
{
    Select("Left");
    QTest::keyClicks(Edit(), "12");
    Insp->Reset(); // the refresh after a drag in the viewer
    EXPECT_EQ(Obj->Left(), 12);
    Select("Top");
    Insp->setFocus(); // the edit box loses the focus
    Insp->SelectionFrame()->setFocus();
    EXPECT_EQ(Obj->Top(), 0);
    EXPECT_EQ(Obj->Left(), 12);
}

TEST_F(ObjectInspectorWidgetTest, TheEditBoxNeverCutsALongValue)
{
    const QString name(80, 'N');
    Obj->SetName(name);
    Insp->Reset();
    Select("Name");
    EXPECT_EQ(Line()->text(), name);
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Obj->Name(), name);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ObjectInspectorWidgetTest, TheCheckBoxTogglesOnPressAndReleaseInsideIt)
{
    const int row = Insp->FindItem("FixPosition");
    Insp->SelectItem(row);
    const QRect box = Insp->ValueDrawRect(row).ToQRect();
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(Obj->FixPosition());
    EXPECT_EQ(events, QStringList({"change"}));
    // Pressed inside, released outside: nothing.
    QTest::mousePress(Insp->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(Insp->viewport(), Qt::LeftButton, {}, box.center() + QPoint(box.width(), 0));
    EXPECT_TRUE(Obj->FixPosition());
    // Just right of where the box is drawn: nothing either.
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, QPoint(box.right() + 2, box.center().y()));
    EXPECT_TRUE(Obj->FixPosition());
    // A read-only inspector ignores the box.
    Insp->SetReadOnly(true);
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(Obj->FixPosition());
}

TEST_F(ObjectInspectorWidgetTest, TheSplitterDragsWithinItsBounds)
{
    const int middle = Insp->Middle();
    QTest::mousePress(Insp->viewport(), Qt::LeftButton, {}, QPoint(middle + 1, 8));
    EXPECT_EQ(Insp->TrackMode(), TTrackMode::tmResize);
    QTest::mouseMove(Insp->viewport(), QPoint(middle + 41, 8));
    EXPECT_EQ(Insp->Middle(), middle + 40);
    QTest::mouseMove(Insp->viewport(), QPoint(2, 8));
    EXPECT_EQ(Insp->Middle(), 2 * Insp->ItemHeight());
    QTest::mouseRelease(Insp->viewport(), Qt::LeftButton, {}, QPoint(2, 8));
    EXPECT_EQ(Insp->TrackMode(), TTrackMode::tmNone);
}

TEST_F(ObjectInspectorWidgetTest, ExpandedPathsAreRememberedAndRestored)
{
    Insp->AdjustItem(Insp->FindItem("Font"));
    Insp->SetTopIndex(Insp->FindItem("Font"));
    Insp->grab(); // painting asks every visible row for its attributes
    QStringList paths;
    Insp->ValidateExpandedItemPaths(paths);
    EXPECT_TRUE(paths.contains("Font=1"));
    EXPECT_TRUE(paths.contains("Font.Style=0"));
    TSeStyleObject other(nullptr);
    Insp->SetCurrentObject(&other);
    EXPECT_EQ(Insp->FindItem("Font.Name"), -1);
    Insp->ReexpandItemPaths(paths, false);
    EXPECT_GE(Insp->FindItem("Font.Name"), 0);
    Insp->SetCurrentObject(Obj.get());
}

// Review pictures: a selected colour row with its edit box and button, and the list of an
// enumeration row dropped down from its button.
TEST_F(ObjectInspectorWidgetTest, ReviewPictures)
{
    Insp->resize(300, 420);
    Insp->AdjustItem(Insp->FindItem("Font"));
    Select("Color");
    QApplication::processEvents();
    const QImage editing = Insp->grab().toImage();
    editing.save(ReviewPicturePath("objectinspector-color-row.png"));
    EXPECT_TRUE(Insp->ListButton()->isVisible());
    EXPECT_EQ(Line()->text(), ColorToString(Obj->Color()));

    Select("Kind");
    QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Insp->IsListButtonDropped());
    QWidget* list = Insp->ListButton()->ListBox();
    QImage img(Insp->width() + 40, Insp->height() + 260, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    QPainter p(&img);
    p.drawPixmap(0, 0, Insp->grab());
    p.drawPixmap(list->mapToGlobal(QPoint(0, 0)) - Insp->mapToGlobal(QPoint(0, 0)), list->grab());
    p.end();
    img.save(ReviewPicturePath("objectinspector-kind-dropdown.png"));
    // Choosing an item writes it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(Insp->IsListButtonDropped());
    EXPECT_EQ(events, QStringList({"change"}));
}

TEST_F(ObjectInspectorWidgetTest, ATruncatedValueShowsAnInPlaceHintAndOneThatFitsNone)
{
    Obj->SetParams(QString(200, 'x'));
    Insp->Reset();
    auto hintAt = [&](const QString& row) {
        const int i = Insp->FindItem(row);
        Insp->SetTopIndex(i);
        const QPoint at = RowPoint(i, Insp->Middle() + 40);
        QHelpEvent help(QEvent::ToolTip, at, Insp->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Insp->viewport(), &help);
        return Insp->HintWindow() && Insp->HintWindow()->isVisible() ? Insp->HintWindow()->HintText() : QString();
    };
    Select("Left");
    EXPECT_EQ(hintAt("Params"), QString(200, 'x'));
    EXPECT_EQ(hintAt("Top"), QString()); // fits
    EXPECT_EQ(hintAt("Left"), QString()); // the selected row's value is in the edit box
}

TEST_F(ObjectInspectorWidgetTest, AReadOnlyInspectorRestoresTypedTextAndSaysWhy)
{
    Insp->SetReadOnly(true);
    Insp->SetReadOnlyMsg("Locked");
    Select("Left");
    QTest::keyClicks(Edit(), "9");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(errors, QStringList({"Locked"}));
    EXPECT_EQ(Line()->text(), "0");
    Insp->SetReadOnlyMsg("");
    QTest::keyClicks(Edit(), "9");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1); // quietly
    EXPECT_EQ(Line()->text(), "0");
    EXPECT_EQ(Obj->Left(), 0);
}

TEST_F(ObjectInspectorWidgetTest, ShiftWheelMovesTheSelectionAndTheWheelScrolls)
{
    Select("Align");
    const QPoint at(20, 20);
    auto roll = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent wheel(QPointF(at), QPointF(Insp->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Insp->viewport(), &wheel);
    };
    roll(-120, Qt::ShiftModifier);
    EXPECT_EQ(Current(), "Color");
    roll(-120, Qt::NoModifier);
    EXPECT_EQ(Insp->TopIndex(), QApplication::wheelScrollLines());
    EXPECT_EQ(Current(), "Color");
}

} // namespace
