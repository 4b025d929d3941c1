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
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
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
        QFont font = Insp->font();
        font.setPixelSize(11); // the designer's size, whose rows are 16 high
        Insp->setFont(font);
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

// A command commits what was typed as leaving the grid would: the edit's text, or text typed
// before a refresh replaced it; a refused text stays in the edit, still pending, its row selected.
TEST_F(ObjectInspectorWidgetTest, CommitEditWritesTheTypedTextAndKeepsARefusedOne)
{
    Select("Left");
    QTest::keyClicks(Edit(), "12");
    Insp->GetPropValue(); // a refresh: the stored value is shown again
    EXPECT_EQ(Line()->text(), "0");
    EXPECT_TRUE(Insp->EditPending());
    EXPECT_TRUE(Insp->CommitEdit());
    EXPECT_EQ(Obj->Left(), 12);
    EXPECT_FALSE(Insp->EditPending());
    EXPECT_TRUE(Insp->CommitEdit()); // nothing pending
    EXPECT_EQ(events, QStringList({"change"}));

    Select("Top");
    QTest::keyClicks(Edit(), "3x");
    EXPECT_FALSE(Insp->CommitEdit());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("3x"));
    EXPECT_EQ(Line()->text(), "3x");
    EXPECT_TRUE(Insp->EditPending());
    EXPECT_EQ(Current(), "Top");
    EXPECT_EQ(Obj->Top(), 0);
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

// At every font the inspector takes, the in-place edit holds a whole line of its own font (what
// QLineEdit lays its text in: the font's height, or the ink of the text when taller), between
// the row's top line and its grid line; the list and "..." buttons stay in the row beside it.
TEST_F(ObjectInspectorWidgetTest, TheInPlaceEditHoldsAWholeLineAtEveryFont)
{
    const QString typed = QStringLiteral("SEB_Renamed_gjy");
    Insp->resize(320, 420);
    for (const int points : {7, 9, 12, 20}) {
        QFont font = Insp->font();
        font.setPointSize(points);
        Insp->setFont(font);
        for (const char* row : {"Align", "Font", "Color", "Name"}) {
            SCOPED_TRACE(QStringLiteral("%1 pt, %2").arg(points).arg(QLatin1String(row)).toStdString());
            Select(QString::fromLatin1(row));
            if (Current() == "Name") {
                Line()->selectAll();
                QTest::keyClicks(Edit(), typed);
                ASSERT_EQ(Line()->text(), typed);
            }
            QApplication::processEvents();
            const QFontMetrics fm(Line()->font());
            QTextLayout layout(Line()->text(), Line()->font());
            layout.beginLayout();
            const QTextLine textLine = layout.createLine();
            layout.endLayout();
            const int line = std::max({fm.height(), fm.boundingRect(Line()->text()).height(), int(std::ceil(textLine.height()))});
            QStyleOptionFrame option;
            option.initFrom(Line());
            option.rect = Line()->rect();
            option.lineWidth = Line()->hasFrame() ? Line()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Line()) : 0;
            const QRect text = Line()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Line()).marginsRemoved(Line()->textMargins());
            EXPECT_GE(text.height(), line) << "line " << line;
            const QRect frame = Insp->SelectionFrame()->rect();
            EXPECT_EQ(frame.height(), Insp->ItemHeight());
            const QRect edit = Line()->geometry();
            EXPECT_GE(edit.top(), 1);
            EXPECT_LE(edit.bottom(), frame.bottom() - 1); // above the grid line
            if (Insp->ListButton()->isVisible()) {
                const QRect button = Insp->ListButton()->geometry();
                EXPECT_TRUE(frame.contains(button));
                EXPECT_LE(edit.right(), button.left());
            }
        }
        EXPECT_TRUE(SaveReviewPictures(Insp.get(), QStringLiteral("objectinspector-edit-%1pt").arg(points)));
        QTest::keyClick(Edit(), Qt::Key_Escape);
    }
}

// Letters typed into a read-only value (Font's "(TFont)") go nowhere: they neither search the
// names nor reach another row.
TEST_F(ObjectInspectorWidgetTest, TypingIntoAReadOnlyValueChangesNothing)
{
    Select("Font");
    QTest::keyClicks(Edit(), "Arial");
    EXPECT_EQ(Current(), "Font");
    EXPECT_EQ(Line()->text(), "(TFont)");
    EXPECT_TRUE(Insp->SelectString().isEmpty());
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Current(), "Font");
    EXPECT_EQ(Obj->Align(), TSeAlign::saNone);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(events.isEmpty() || events == QStringList({"changing"})) << events.join(' ').toStdString();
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

// A click on another row's check box is first a click like any other: the text typed in the
// selected row goes in and the clicked row is selected; the box toggles on the release.
TEST_F(ObjectInspectorWidgetTest, TypedTextGoesInBeforeAnotherRowsCheckBoxToggles)
{
    const int fix = Insp->FindItem("FixPosition");
    const QRect box = Insp->ValueDrawRect(fix).ToQRect();
    Select("Left");
    QTest::keyClicks(Edit(), "7");
    QTest::mousePress(Insp->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(Obj->Left(), 7);
    EXPECT_EQ(Current(), "FixPosition");
    EXPECT_FALSE(Obj->FixPosition()); // not yet: the release toggles
    QTest::mouseRelease(Insp->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(Obj->FixPosition());
    EXPECT_EQ(Line()->text(), "True");
    EXPECT_EQ(events, QStringList({"change", "change"}));
    EXPECT_TRUE(errors.isEmpty());

    // Pressed in one box and released in another row's box: neither toggles.
    const int masked = Insp->FindItem("Masked");
    ASSERT_GE(masked, 0);
    const bool maskedBefore = Obj->Masked();
    QTest::mousePress(Insp->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(Insp->viewport(), Qt::LeftButton, {}, Insp->ValueDrawRect(masked).ToQRect().center());
    EXPECT_TRUE(Obj->FixPosition());
    EXPECT_EQ(Obj->Masked(), maskedBefore);

    // Typed text that is refused abandons the click: the error shows, the box stays.
    events.clear();
    Select("Left");
    QTest::keyClicks(Edit(), "abc");
    QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, box.center());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(Obj->FixPosition());
    EXPECT_EQ(Current(), "Left");
    EXPECT_TRUE(events.isEmpty());
}

// Opening the value list keeps the typed text pending: Esc in the list only reads the value
// again, and choosing an item writes it.
TEST_F(ObjectInspectorWidgetTest, TheDropDownKeepsTheEditPending)
{
    Select("Align");
    const QString stored = Line()->text();
    const TSeAlign align = Obj->Align();
    QWidget* list = Insp->ListButton()->ListBox();
    for (const char* typed : {"zz", "saCl"}) {
        SCOPED_TRACE(typed);
        QTest::keyClicks(Edit(), typed);
        const QString shown = Line()->text();
        QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(Insp->IsListButtonDropped());
        EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
        EXPECT_EQ(Obj->Align(), align);
        EXPECT_EQ(Line()->text(), shown);
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(Insp->IsListButtonDropped());
        EXPECT_EQ(Line()->text(), stored);
        EXPECT_EQ(Obj->Align(), align);
        // Nor does leaving the row write the cancelled text.
        QTest::mouseClick(Insp->viewport(), Qt::LeftButton, {}, RowPoint(Insp->FindItem("Left"), 20));
        EXPECT_EQ(Current(), "Left");
        EXPECT_EQ(Obj->Align(), align);
        Select("Align");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    EXPECT_TRUE(events.isEmpty()) << events.join("|").toStdString();
    // Choosing an item writes it.
    QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Insp->IsListButtonDropped());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_NE(Obj->Align(), align);
    EXPECT_EQ(Line()->text(), Insp->CurItem()->GetValue());
    EXPECT_EQ(events, QStringList({"change"}));
}

// Each value list is as wide as its widest item draws, beside the scroll bar when one shows:
// the colour list's indent, swatch and name, the font names, a plain list's indented text. The
// splitter far right leaves the lists the width of their items.
TEST_F(ObjectInspectorWidgetTest, AValueListShowsItsWidestItemWhole)
{
    Insp->AdjustItem(Insp->FindItem("Font"));
    Insp->SetMiddle(Insp->viewport()->width());
    QListWidget* list = Insp->ListButton()->ListBox();
    for (const char* row : {"Color", "Kind", "Font.Name"}) {
        SCOPED_TRACE(row);
        Select(row);
        QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(Insp->IsListButtonDropped());
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            // The item as the list draws it, in a row as wide as it wants.
            const QRect cell(0, 0, 1000, list->visualItemRect(list->item(i)).height());
            QImage image(cell.size(), QImage::Format_RGB32);
            const QRgb window = ToQColor(ColorToRGB(clWindow)).rgb();
            image.fill(window);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.rect = cell;
            option.state &= ~QStyle::State_Selected;
            list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
            painter.end();
            for (int y = 0; y < image.height(); ++y)
                for (int x = widest; x < image.width(); ++x)
                    if (image.pixel(x, y) != window)
                        widest = x + 1;
        }
        EXPECT_GT(widest, 0);
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), list->count() > 20);
        EXPECT_LE(widest, list->viewport()->width());
        if (std::string(row) == "Color") {
            // The review picture shows the longest names.
            list->scrollToItem(list->findItems("clGradientInactiveCaption", Qt::MatchExactly).value(0));
            SaveReviewPictures(list, "objectinspector-color-list");
        }
        QTest::keyClick(list, Qt::Key_Escape);
    }
}

// Shift+Tab in the edit box moves to the name column, as Tab does.
TEST_F(ObjectInspectorWidgetTest, ShiftTabMovesToTheNameColumn)
{
    Select("Left");
    QTest::keyClick(Edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Insp->NamesSelected());
    EXPECT_TRUE(Insp->SelectionFrame()->hasFocus());
    EXPECT_EQ(Current(), "Left");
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

// The inspector with its popup windows painted where they stand on the screen.
QImage WithPopups(QWidget* host, std::initializer_list<QWidget*> popups)
{
    QImage img(host->width() + 40, host->height() + 260, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    QPainter p(&img);
    p.drawPixmap(0, 0, host->grab());
    for (QWidget* popup : popups)
        if (popup && popup->isVisible())
            p.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - host->mapToGlobal(QPoint(0, 0)), popup->grab());
    return img;
}

// Review pictures: a selected colour row with its edit box and button, the list of an
// enumeration row dropped down from its button over typed text, and the in-place hints of a
// truncated value and a truncated name.
TEST_F(ObjectInspectorWidgetTest, ReviewPictures)
{
    Obj->SetParams(QStringLiteral("[SMALLSTYLE][NOPADDINGANIMATION][NOROTATION] and a long tail of tags"));
    Insp->Reset();
    Insp->resize(300, 420);
    Insp->AdjustItem(Insp->FindItem("Font"));
    Select("Color");
    QApplication::processEvents();
    const QImage editing = Insp->grab().toImage();
    editing.save(ReviewPicturePath("objectinspector-color-row.png"));
    EXPECT_TRUE(Insp->ListButton()->isVisible());
    EXPECT_EQ(Line()->text(), ColorToString(Obj->Color()));

    // In-place hints: a value that is not the default (bold) and a name cut by the splitter.
    const int params = Insp->FindItem("Params");
    auto hintAt = [&](const QPoint& at) {
        QHelpEvent help(QEvent::ToolTip, at, Insp->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Insp->viewport(), &help);
        return Insp->HintWindow() && Insp->HintWindow()->isVisible();
    };
    ASSERT_TRUE(hintAt(RowPoint(params, Insp->Middle() + 40)));
    WithPopups(Insp.get(), {Insp->HintWindow()}).save(ReviewPicturePath("objectinspector-value-hint.png"));
    const int middle = Insp->Middle();
    Insp->SetMiddle(56);
    ASSERT_TRUE(hintAt(RowPoint(Insp->FindItem("FixPosition"), 20)));
    WithPopups(Insp.get(), {Insp->HintWindow()}).save(ReviewPicturePath("objectinspector-name-hint.png"));
    Insp->HintWindow()->hide();
    Insp->SetMiddle(middle);

    Select("Kind");
    QTest::keyClicks(Edit(), "skB");
    QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Insp->IsListButtonDropped());
    QWidget* list = Insp->ListButton()->ListBox();
    WithPopups(Insp.get(), {list}).save(ReviewPicturePath("objectinspector-kind-dropdown.png"));
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Insp->IsListButtonDropped());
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
    // A horizontal tilt neither scrolls nor moves the selection.
    auto tilt = [&](QWidget* target, const QPoint& p, Qt::KeyboardModifiers mods) {
        QWheelEvent wheel(QPointF(p), QPointF(target->mapToGlobal(p)), QPoint(), QPoint(-120, 0), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        tilt(Insp->viewport(), at, mods);
        EXPECT_EQ(Insp->TopIndex(), QApplication::wheelScrollLines());
        EXPECT_EQ(Current(), "Color");
    }
    // Nor does it move the selection of the dropped list.
    Insp->SetTopIndex(0);
    Select("Align");
    QTest::mouseClick(Insp->ListButton(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Insp->IsListButtonDropped());
    QListWidget* list = Insp->ListButton()->ListBox();
    const int row = list->currentRow();
    tilt(list, QPoint(5, 5), {});
    EXPECT_EQ(list->currentRow(), row);
    QTest::keyClick(list, Qt::Key_Escape);
}

// The in-place hint: the hint font at size 9 in the style of the row's text; it hides on
// typing and on the wheel, and a click on it reaches the cell below.
TEST_F(ObjectInspectorWidgetTest, TheInPlaceHintLetsTheMouseThroughAndHidesOnTypingAndTheWheel)
{
    Obj->SetParams(QString(200, 'x'));
    Insp->Reset();
    Select("Left");
    const int params = Insp->FindItem("Params");
    const QPoint at = RowPoint(params, Insp->Middle() + 40);
    auto show = [&] {
        QHelpEvent help(QEvent::ToolTip, at, Insp->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Insp->viewport(), &help);
        return Insp->HintWindow() && Insp->HintWindow()->isVisible();
    };
    ASSERT_TRUE(show());
    TIDEHintWindow* hint = Insp->HintWindow();
    EXPECT_EQ(hint->font().family(), QToolTip::font().family());
    EXPECT_EQ(hint->font().pointSize(), 9);
    EXPECT_TRUE(hint->font().bold()); // a value that is not the default
    EXPECT_TRUE(hint->windowFlags() & Qt::WindowTransparentForInput);

    QTest::keyClicks(Edit(), "5");
    EXPECT_FALSE(hint->isVisible());
    ASSERT_TRUE(show());
    QWheelEvent wheel(QPointF(at), QPointF(Insp->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Insp->viewport(), &wheel);
    EXPECT_FALSE(hint->isVisible());

    // A click on the hint selects the row under it.
    Insp->SetTopIndex(0);
    Select("Left");
    ASSERT_TRUE(show());
    QTest::mouseClick(hint, Qt::LeftButton, {}, hint->mapFromGlobal(Insp->viewport()->mapToGlobal(at)));
    EXPECT_EQ(Current(), "Params");
    EXPECT_FALSE(hint->isVisible());

    // A name hint is in the plain style.
    Insp->SetMiddle(40);
    const int margin = Insp->FindItem("MarginBottom");
    ASSERT_GE(margin, 0);
    Insp->SetTopIndex(margin);
    const QPoint name = RowPoint(margin, 10);
    QHelpEvent help(QEvent::ToolTip, name, Insp->viewport()->mapToGlobal(name));
    QApplication::sendEvent(Insp->viewport(), &help);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->font().bold());
}

} // namespace
