// The font dialog through mouse and keys: every face it shows can be picked, the face drawn in
// place of one that is not installed included; what the user leaves stays as it came.
#include "inspector/FontDialog.h"
#include "inspector/VCLEditorDialogs.h"
#include "vcl/Dialogs.h"
#include "vcl/tests/NextModal.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Absent = QStringLiteral("Quorlin Absent Face");

// The face the window system draws in place of Absent.
QString StandIn() { return QFontInfo(QFont(Absent)).family(); }

// An installed face other than the stand-in.
QString AnotherFace()
{
    for (const QString& face : QFontDatabase::families())
        if (face != StandIn() && !QFontDatabase::isPrivateFamily(face))
            return face;
    return QString();
}

int RowOf(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return row;
    return -1;
}

void ClickRow(QListWidget* list, int row)
{
    ASSERT_GE(row, 0);
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Types Text over the whole of Edit.
void TypeOver(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Runs the dialog on Font, playing Steps once it is up; a dialog the steps left open is cancelled.
bool RunDialog(TFont& font, const std::function<void(TFontDialogForm&)>& steps)
{
    bool accepted = false;
    EXPECT_TRUE(WithNextModal<TFontDialogForm>([&] { accepted = ExecuteFontDialog(font); }, steps));
    return accepted;
}

class FontDialogTest : public ::testing::Test {
protected:
    std::vector<MessageDlgRequest> Messages;
    ScopedMessageDlgPresenter Presenter{[this](const MessageDlgRequest& r) {
        Messages.push_back(r);
        return mrOk;
    }};
};

TEST_F(FontDialogTest, AFaceThatIsNotInstalledStandsFirstAndChosen)
{
    ASSERT_FALSE(QFontDatabase::hasFamily(Absent));
    TFont font;
    font.SetName(Absent);
    font.SetSize(9);
    TFontDialogForm dialog(font);
    EXPECT_EQ(dialog.FaceList->item(0)->text(), Absent + " (not installed)");
    EXPECT_EQ(dialog.FaceList->currentRow(), 0);
    EXPECT_EQ(dialog.FaceEdit->text(), Absent);
    EXPECT_EQ(dialog.SizeEdit->text(), "9");
    EXPECT_EQ(dialog.SizeList->currentItem()->text(), "9");
    // The stand-in is an entry of its own further down.
    EXPECT_GT(RowOf(dialog.FaceList, StandIn()), 0);
    EXPECT_EQ(dialog.FaceName(), Absent);

    // An installed face is chosen where it stands, without an entry of its own.
    font.SetName(StandIn());
    TFontDialogForm installed(font);
    EXPECT_EQ(installed.FaceList->count(), dialog.FaceList->count() - 1);
    EXPECT_EQ(installed.FaceList->currentItem()->text(), StandIn());
}

TEST_F(FontDialogTest, EveryFaceShownCanBePickedAndWhatIsLeftStays)
{
    const QString standIn = StandIn();
    const QString another = AnotherFace();
    ASSERT_FALSE(another.isEmpty());
    struct Case {
        const char* Name;
        std::function<void(TFontDialogForm&)> Steps;
        QString Face;
        int32_t Size;
        TFontStyles Style;
    };
    const Case cases[] = {
        {"OK at once", [](TFontDialogForm& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); }, Absent, 9, 0},
        {"the stand-in clicked",
         [&](TFontDialogForm& d) {
             ClickRow(d.FaceList, RowOf(d.FaceList, standIn));
             QTest::mouseClick(d.OKButton, Qt::LeftButton);
         },
         standIn, 9, 0},
        {"the stand-in typed",
         [&](TFontDialogForm& d) {
             TypeOver(d.FaceEdit, standIn);
             QTest::keyClick(d.FaceEdit, Qt::Key_Return);
         },
         standIn, 9, 0},
        {"another face by the arrow keys, then back",
         [](TFontDialogForm& d) {
             d.FaceEdit->setFocus();
             QTest::keyClick(d.FaceEdit, Qt::Key_Down);
             QTest::keyClick(d.FaceEdit, Qt::Key_Up);
             QTest::keyClick(d.FaceEdit, Qt::Key_Return);
         },
         Absent, 9, 0},
        {"another face typed", [&](TFontDialogForm& d) {
             TypeOver(d.FaceEdit, another);
             QTest::keyClick(d.FaceEdit, Qt::Key_Return);
         },
         another, 9, 0},
        {"only the size typed",
         [](TFontDialogForm& d) {
             TypeOver(d.SizeEdit, "12");
             QTest::keyClick(d.SizeEdit, Qt::Key_Enter);
         },
         Absent, 12, 0},
        {"style and underline clicked",
         [](TFontDialogForm& d) {
             ClickRow(d.StyleList, 3);
             // On its box: the check box is as wide as its group.
             QTest::mouseClick(d.UnderlineCheck, Qt::LeftButton, {}, QPoint(8, d.UnderlineCheck->height() / 2));
             QTest::mouseClick(d.OKButton, Qt::LeftButton);
         },
         Absent, 9, fsBold | fsItalic | fsUnderline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TFont font;
        font.SetName(Absent);
        font.SetSize(9);
        font.SetColor(clRed);
        EXPECT_TRUE(RunDialog(font, c.Steps));
        EXPECT_EQ(font.Name(), c.Face);
        EXPECT_EQ(font.Size(), c.Size);
        EXPECT_EQ(font.Style(), c.Style);
        EXPECT_EQ(font.Color(), clRed);
        EXPECT_TRUE(Messages.empty());
    }
}

// A face the list does not hold and a size that is none are refused with a message; the dialog
// stays, and Esc then leaves the font as it was.
TEST_F(FontDialogTest, NoSuchFaceOrSizeIsRefused)
{
    struct Case {
        const char* Name;
        QLineEdit* TFontDialogForm::*Edit;
        const char* Typed;
        const char* Message;
    };
    const Case cases[] = {
        {"no such face", &TFontDialogForm::FaceEdit, "Nowhere Face",
         "There is no font with that name.\nChoose a font from the list of fonts."},
        {"size 0", &TFontDialogForm::SizeEdit, "0", "Size must be between 1 and 1638 points."},
        {"size text", &TFontDialogForm::SizeEdit, "big", "Size must be between 1 and 1638 points."},
        {"size too large", &TFontDialogForm::SizeEdit, "1639", "Size must be between 1 and 1638 points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TFont font;
        font.SetName(Absent);
        bool stayed = false;
        EXPECT_FALSE(RunDialog(font, [&](TFontDialogForm& d) {
            QLineEdit* edit = d.*c.Edit;
            TypeOver(edit, c.Typed);
            QTest::keyClick(edit, Qt::Key_Return);
            stayed = d.isVisible();
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
        EXPECT_TRUE(stayed);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Msg, c.Message);
        EXPECT_EQ(font.Name(), Absent);
        EXPECT_EQ(font.Size(), 8);
    }
}

} // namespace
