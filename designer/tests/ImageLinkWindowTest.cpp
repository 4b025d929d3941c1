// The image-link window by real input: a click, an arrow key, Home, End or a typed letter in its
// list chooses an image; the focus entering the list (Tab, the window becoming active) chooses
// none. The highlighted row and the picture shown always agree, and with no choice Apply writes
// nothing.
#include "DesignerFixture.h"

#include "designer/BitmapEditor.h"
#include "inspector/ObjectInspector.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

class ImageLinkWindowTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        Inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
        ASSERT_TRUE(Inspector);
        W->show();
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
        Images = W->StyleSource()->Bitmaps();
        ASSERT_GE(Images->Count(), 2);
        Dialogs.Modal = [](QDialog&) { return mrOk; };
    }

    void Key(Qt::Key key) const { QTest::keyClick(Editor->windowHandle(), key); }
    void Type(char letter) const { QTest::keyClick(Editor->windowHandle(), letter); }

    // The add-object button for a Bitmap object: a new object whose link has no image.
    TSeBitmapObject* AddBitmapObject()
    {
        QToolButton* add = W->AddClassButtons.at(1);
        ClickCenter(add);
        auto* added = DynamicCast<TSeBitmapObject>(W->FSelected);
        EXPECT_TRUE(added && added->Name().startsWith("BitmapObject")) << add->toolTip().toStdString();
        EXPECT_TRUE(added && added->Bitmap() && !added->Bitmap()->Image());
        return added;
    }

    // The object chosen in the tree, then the inspector's "..." on its Bitmap row: the window
    // shows, active, for the object.
    // The window becomes active, as a click into it makes it.
    static void Activate(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
    }

    void OpenFor(TSeStyleObject* object)
    {
        ASSERT_NO_FATAL_FAILURE(Activate(W.get()));
        W->SelectTreeNodeOf(object);
        W->SelectStyleObject(object);
        Inspector->SelectItem(Inspector->FindItem("Bitmap"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_TRUE(Inspector->ListButton()->isVisible());
        ClickCenter(Inspector->ListButton());
        Editor = BitmapEditorDialog(false);
        ASSERT_TRUE(Editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Editor; }));
        ASSERT_EQ(Editor->StyleObject(), object);
    }

    QPushButton* Button(const QString& text) const
    {
        for (QPushButton* b : Editor->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    void ClickRow(int row) const
    {
        QListWidget* list = Editor->ImageList;
        Click(list->viewport(), list->visualItemRect(list->item(row)).center());
    }
    // Tab from Empty: the focus enters the list by the key.
    void TabIntoTheList() const
    {
        ClickCenter(Button("Empty"));
        ASSERT_EQ(QApplication::focusWidget(), Button("Empty"));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Editor->ImageList; }));
    }

    // The row highlighted (-1: none), which must be the current row, and the row of the image
    // whose picture the view shows (-1: none), which must be the same.
    int Chosen() const
    {
        const QList<QListWidgetItem*> selected = Editor->ImageList->selectedItems();
        EXPECT_LE(selected.size(), 1);
        const int highlighted = selected.isEmpty() ? -1 : Editor->ImageList->row(selected.first());
        EXPECT_EQ(Editor->ImageList->currentRow(), highlighted) << "the current row is the highlighted one or none";
        TseBitmap* shown = Editor->SelectedImage();
        const int shownRow = shown ? Images->IndexOf(shown) : -1;
        EXPECT_EQ(shownRow, highlighted) << "the picture shown is the highlighted row's";
        if (shown) {
            EXPECT_EQ(Editor->View->size(), QSize(shown->Width(), shown->Height()));
        }
        return highlighted;
    }

    static QString LinkText(const TseBitmapLink* link)
    {
        const TRect r = link->Rect();
        return QStringLiteral("%1 @%2 %3,%4,%5,%6")
            .arg(link->Name())
            .arg(reinterpret_cast<quintptr>(link->Image()))
            .arg(r.Left)
            .arg(r.Top)
            .arg(r.Right)
            .arg(r.Bottom);
    }

    TObjectInspector* Inspector = nullptr;
    TseBitmapList* Images = nullptr;
    TfrmBitmapEditor* Editor = nullptr;
};

} // namespace

// On a new Bitmap object: Tab into the list chooses nothing and Apply writes nothing; then an
// arrow key, End, Home, a typed letter and a click each choose, and Enter writes the choice.
TEST_F(ImageLinkWindowTest, TabChoosesNothingTheKeysAndAClickChoose)
{
    TSeBitmapObject* fresh = AddBitmapObject();
    ASSERT_TRUE(fresh);
    TseBitmapLink* link = fresh->Bitmap();
    const QString before = LinkText(link);
    ASSERT_NO_FATAL_FAILURE(OpenFor(fresh));
    EXPECT_EQ(Chosen(), -1);
    ASSERT_NO_FATAL_FAILURE(TabIntoTheList());
    EXPECT_EQ(Chosen(), -1);
    W->SetModified(false);
    ClickCenter(Button("Apply"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(LinkText(link), before);
    EXPECT_FALSE(W->Modified());

    ASSERT_NO_FATAL_FAILURE(OpenFor(fresh));
    ASSERT_NO_FATAL_FAILURE(TabIntoTheList());
    const int last = Editor->ImageList->count() - 1;
    const QString lastName = Editor->ImageList->item(last)->text();
    int typedRow = -1; // the first row whose name starts with the last row's letter
    for (int i = 0; i < Editor->ImageList->count() && typedRow < 0; ++i)
        if (Editor->ImageList->item(i)->text().startsWith(lastName.left(1), Qt::CaseInsensitive))
            typedRow = i;
    struct Step {
        const char* Name;
        std::function<void()> Input;
        int Row;
    };
    const Step steps[] = {
        {"Down from no row", [&] { Key(Qt::Key_Down); }, 0},
        {"End", [&] { Key(Qt::Key_End); }, last},
        {"Home", [&] { Key(Qt::Key_Home); }, 0},
        {"Down", [&] { Key(Qt::Key_Down); }, 1},
        {"Up", [&] { Key(Qt::Key_Up); }, 0},
        {"a typed letter", [&] { Type(lastName.at(0).toLower().toLatin1()); }, typedRow},
        {"a click", [&] { ClickRow(1); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Input();
        EXPECT_EQ(Chosen(), step.Row);
    }
    Key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Editor->isVisible(); }));
    EXPECT_EQ(link->Image(), Images->GetImage(1));
    EXPECT_EQ(link->Name(), Images->GetImage(1)->Name());
    EXPECT_TRUE(W->Modified());

    // With no row, End goes to the last one.
    ASSERT_NO_FATAL_FAILURE(OpenFor(AddBitmapObject()));
    ASSERT_NO_FATAL_FAILURE(TabIntoTheList());
    Key(Qt::Key_End);
    EXPECT_EQ(Chosen(), last);
}

// A row chosen and the window closed by Down and Enter, the focus left in the list; opened again
// for a new object, the window becoming active puts the focus back in the list and chooses
// nothing: Apply writes nothing.
TEST_F(ImageLinkWindowTest, ActivatedWithTheFocusInTheListItChoosesNothing)
{
    auto* face = DynamicCast<TSeButtonObject>(Select("Button\\Face"));
    ASSERT_TRUE(face);
    ASSERT_NO_FATAL_FAILURE(OpenFor(face));
    if (!Editor->EntireCheck->isChecked())
        ClickCenter(Editor->EntireCheck);
    ClickRow(0);
    ASSERT_EQ(Chosen(), 0);
    Key(Qt::Key_Down);
    ASSERT_EQ(Chosen(), 1);
    ASSERT_EQ(QApplication::focusWidget(), Editor->ImageList);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Editor->isVisible(); }));
    TseBitmap* image = Images->GetImage(1);
    EXPECT_EQ(LinkText(face->Bitmap()), LinkText(image->GetBitmapLink(TRect(0, 0, image->Width(), image->Height())).get()));

    TSeBitmapObject* fresh = AddBitmapObject();
    ASSERT_TRUE(fresh);
    const QString before = LinkText(fresh->Bitmap());
    W->SetModified(false);
    ASSERT_NO_FATAL_FAILURE(OpenFor(fresh));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Editor->ImageList; }));
    EXPECT_EQ(Chosen(), -1);
    EXPECT_FALSE(Editor->EntireCheck->isChecked());
    EXPECT_EQ(Editor->RectEdit->text(), "(0:0)-(0:0)");
    ClickCenter(Button("Apply"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(LinkText(fresh->Bitmap()), before);
    EXPECT_FALSE(W->Modified());
}

// The chosen image deleted from the style in the main window, then back in the window Empty, Tab
// into the list and Apply: still no choice, and Apply says the chosen image went and writes
// nothing.
TEST_F(ImageLinkWindowTest, AChosenImageDeletedStaysUnchosenThroughEmptyAndTab)
{
    auto* face = DynamicCast<TSeButtonObject>(Select("Button\\Face"));
    ASSERT_TRUE(face);
    const QString first = Images->GetImage(0)->Name();
    ASSERT_NO_FATAL_FAILURE(OpenFor(face));
    ClickRow(0);
    ASSERT_EQ(Chosen(), 0);
    Click(Editor->View, QPoint(2, 3));
    Click(Editor->View, QPoint(9, 8), Qt::RightButton);
    const QString before = LinkText(face->Bitmap());

    MessageAnswers = {mrYes};
    ASSERT_NO_FATAL_FAILURE(Activate(W.get()));
    ASSERT_NO_FATAL_FAILURE(ImageCommand(first, W->actnDeleteImage));
    ASSERT_EQ(Images->GetBitmapByName(first), nullptr);
    ASSERT_TRUE(Editor->isVisible());
    EXPECT_EQ(Chosen(), -1);
    // Back to the window, then Empty and Tab.
    ASSERT_NO_FATAL_FAILURE(Activate(Editor));
    EXPECT_EQ(Chosen(), -1);
    ASSERT_NO_FATAL_FAILURE(TabIntoTheList());
    EXPECT_EQ(Chosen(), -1);
    EXPECT_EQ(Editor->RectEdit->text(), "(0:0)-(0:0)");

    Messages.clear();
    W->SetModified(false);
    ClickCenter(Button("Apply"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg,
              QStringLiteral("The image %1 you chose was deleted from the style; choose an image from the list.").arg(first));
    EXPECT_EQ(LinkText(face->Bitmap()), before);
    EXPECT_FALSE(W->Modified());
    EXPECT_TRUE(Editor->isVisible());
}

// The chosen image deleted and a picture of the same name added: the new image is another one, so
// nothing is chosen, and Apply says truly what happened to the chosen one.
TEST_F(ImageLinkWindowTest, AnImageOfTheChosenNameAddedAgainIsNotTheChoice)
{
    auto* face = DynamicCast<TSeButtonObject>(Select("Button\\Face"));
    ASSERT_TRUE(face);
    const QString second = Images->GetImage(1)->Name();
    ASSERT_NO_FATAL_FAILURE(OpenFor(face));
    ClickRow(1);
    ASSERT_EQ(Chosen(), 1);
    MessageAnswers = {mrYes};
    ASSERT_NO_FATAL_FAILURE(ImageCommand(second, W->actnDeleteImage));
    const QString before = LinkText(face->Bitmap());
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(40, 50, 60));
    ASSERT_TRUE(picture.save(Path(second), "PNG"));
    Dialogs.Answers = {TFileAnswer{Path(second), 1}};
    ASSERT_NO_FATAL_FAILURE(ImageCommand(Images->GetImage(0)->Name(), W->actnAddImage));
    TseBitmap* again = Images->GetBitmapByName(second);
    ASSERT_TRUE(again && again->Width() == 5);
    ASSERT_EQ(Editor->ImageList->findItems(second, Qt::MatchExactly).size(), 1);
    EXPECT_EQ(Chosen(), -1);

    Messages.clear();
    ClickCenter(Button("Apply"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg,
              QStringLiteral("The image %1 you chose was deleted from the style; choose an image from the list.").arg(second));
    EXPECT_EQ(LinkText(face->Bitmap()), before);
    // The new one is chosen by its row like any other.
    ClickRow(Images->IndexOf(again));
    EXPECT_EQ(Chosen(), Images->IndexOf(again));
    ClickCenter(Button("Apply"));
    EXPECT_EQ(face->Bitmap()->Image(), again);
}
