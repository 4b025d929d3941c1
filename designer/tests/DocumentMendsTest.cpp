// The safe forms of the document commands, the viewer through mouse events, and the round trip
// of style files through the window.
#include "DesignerFixture.h"
#include "StyleDocumentFixtures.h"

#include "rtl/Classes.h"
#include "style-engine/StyleAPI.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTreeWidget>

using fixtures::BuildRichDocument;
using fixtures::SaveBytes;

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, QPoint from, QPoint to)
{
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::LeftButton);
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const BuiltinStyles[] = {
    "DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle", "DefaultFMXWinStyle", "DefaultFMXMacStyle",
    "DefaultFMXWinModernStyle", "DefaultFMXWinModernDarkStyle", "DefaultFMXMetropolisUIStyle",
    "DefaultFMXIOS7Style", "DefaultFMXAndroidStyle", "DefaultFMXAndroidDarkStyle", "DefaultFMXAndroidLStyle",
    "DefaultFMXAndroidLDarkStyle", "DefaultFMXAndroidWearStyle", "ObjectsTemplate"};

} // namespace

TEST_F(DesignerTest, OpenOfABadFileKeepsTheOpenStyle)
{
    TSeStyleSource* before = W->StyleSource();
    Select("Button");
    W->StyleSource()->SaveToFile(Path("good.vsf"));
    QByteArray bytes = FileBytes(Path("good.vsf"));
    QFile damaged(Path("damaged.vsf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes.left(bytes.size() / 2));
    damaged.close();
    QFile foreign(Path("foreign.vsf"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a style at all, just text");
    foreign.close();

    Dialogs.Answers = {TFileAnswer{Path("damaged.vsf"), 1}, TFileAnswer{Path("foreign.vsf"), 1}};
    W->actnFileOpen->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
    W->actnFileOpen->trigger();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Msg, Path("foreign.vsf") + " is not a style file");
    EXPECT_EQ(W->StyleSource(), before);
    EXPECT_EQ(W->FileName(), "untitled.vsf");
    EXPECT_EQ(W->FSelected, before->GetObjectByName("Button"));
    EXPECT_TRUE(DesignTimeMode());
}

TEST_F(DesignerTest, YesGoesOnOnlyWhenTheSaveHappened)
{
    TSeStyleSource* before = W->StyleSource();
    W->StyleSource()->SaveToFile(Path("other.vsf"));
    const std::function<void()> commands[] = {
        [&] { W->actnFileOpen->trigger(); },   // Open
        [&] { W->NewItems[15]->trigger(); },   // blank New
        [&] { W->NewItems[3]->trigger(); },    // New from a built-in style
    };
    for (const auto& command : commands) {
        W->SetModified(true);
        Messages.clear();
        MessageAnswers = {mrYes};
        Dialogs.Answers = {std::nullopt, TFileAnswer{Path("other.vsf"), 1}};
        command();
        EXPECT_EQ(Messages.size(), 1u);
        EXPECT_EQ(W->StyleSource(), before);
        EXPECT_TRUE(W->Modified());
        EXPECT_EQ(Dialogs.OpenAsked.size(), 0u);
        Dialogs.Answers.clear();
    }
    // Cancel keeps the style too; a blank New still disables Test.
    MessageAnswers = {mrCancel};
    W->NewItems[3]->trigger();
    EXPECT_EQ(W->StyleSource(), before);
    MessageAnswers = {mrCancel};
    W->NewItems[16]->trigger();
    EXPECT_EQ(W->StyleSource(), before);
    EXPECT_FALSE(W->StyleTestItem->isEnabled());

    // No replaces it.
    MessageAnswers = {mrNo};
    W->NewItems[3]->trigger();
    EXPECT_NE(W->StyleSource(), before);
    EXPECT_FALSE(W->Modified());
}

TEST_F(DesignerTest, FailedSavesReportAndKeepModified)
{
    W->SetModified(true);
    Dialogs.Answers = {TFileAnswer{Path("missing/dir/s.vsf"), 1}};
    W->actnFileSaveAs->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
    EXPECT_TRUE(W->Modified());
    EXPECT_EQ(W->FileName(), "untitled.vsf");
    EXPECT_TRUE(DesignTimeMode());

    // A FireMonkey file that cannot take the place of what is there leaves it.
    ASSERT_TRUE(QDir(Files.path()).mkdir("taken.style"));
    Dialogs.Answers = {TFileAnswer{Path("taken.style"), 2}};
    W->actnFileSaveAs->trigger();
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(QFileInfo(Path("taken.style")).isDir());
    EXPECT_EQ(QDir(Files.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(DesignerTest, PaintingLeavesTheDocumentAlone)
{
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    ASSERT_TRUE(form);
    form->SetBoundsRect(TRect(5, 7, 5 + form->Width(), 7 + form->Height()));
    form->AligningAll();
    const QByteArray before = SaveBytes(*W->StyleSource());
    Select("Form");
    W->SetZoomIndex(1);
    W->WorkArea->grab();
    EXPECT_EQ(SaveBytes(*W->StyleSource()), before);
    EXPECT_EQ(form->Left(), 5);
    EXPECT_EQ(form->State(), TSeState::ssNormal);
    // The hit test and the grips follow the root drawn at the origin.
    EXPECT_EQ(W->GetGripRect(TGripKind::gkTopLeft).Left, -3);
}

TEST_F(DesignerTest, ViewerClicksSelectAndGripsDrag)
{
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    W->SelectStyleObject(nullptr);
    Mouse(W->WorkArea, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(W->FSelected, nullptr); // nothing selected: clicks do nothing

    Select("Form");
    TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient);
    ASSERT_TRUE(client);
    const TRect cb = client->BoundsRect();
    Mouse(W->WorkArea, QEvent::MouseButtonPress, QPoint(cb.Left + 20, cb.Top + 20), Qt::LeftButton, Qt::LeftButton);
    Mouse(W->WorkArea, QEvent::MouseButtonRelease, QPoint(cb.Left + 20, cb.Top + 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(W->FSelected, client);
    EXPECT_EQ(W->SelectedNode()->text(0), client->Name());
    EXPECT_FALSE(W->Modified());

    // A press on a grip starts a drag and keeps the selection.
    const TRect g = W->GetGripRect(TGripKind::gkMove);
    Mouse(W->WorkArea, QEvent::MouseButtonPress, QPoint(g.Left + 3, g.Top + 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(W->FSelected, client);
    EXPECT_TRUE(W->FDragging);
    Mouse(W->WorkArea, QEvent::MouseButtonRelease, QPoint(g.Left + 3, g.Top + 3), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(W->FDragging);
}

TEST_F(DesignerTest, DragsAt800PercentMoveByWholeUnzoomedPixels)
{
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient);
    client->SetAlign(TSeAlign::saNone);
    Select("Form");
    W->SelectTreeNodeOf(client);
    W->SetZoomIndex(3);
    EXPECT_EQ(W->FScale, 8.0);
    EXPECT_EQ(W->WorkArea->width(), form->Width() * 8);
    const TRect before = client->BoundsRect();
    const TRect g = W->GetGripRect(TGripKind::gkMove);
    const QPoint start(g.Left * 8 + 24, g.Top * 8 + 24); // grip centre, on a whole unzoomed pixel
    Drag(W->WorkArea, start, start + QPoint(3, 3));
    EXPECT_EQ(client->BoundsRect().Left, before.Left);
    EXPECT_FALSE(W->Modified());
    Drag(W->WorkArea, start, start + QPoint(8, 16));
    EXPECT_EQ(client->BoundsRect().Left, before.Left + 1);
    EXPECT_EQ(client->BoundsRect().Top, before.Top + 2);
    EXPECT_EQ(client->Width(), before.Width());
    EXPECT_TRUE(W->Modified());
    EXPECT_EQ(W->StatusText(), "Modified");
}

TEST_F(DesignerTest, TopLeftGripPastBottomRightGivesZeroSize)
{
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient);
    client->SetAlign(TSeAlign::saNone);
    Select("Form");
    W->SelectTreeNodeOf(client);
    const TRect b = client->BoundsRect();
    const TRect g = W->GetGripRect(TGripKind::gkTopLeft);
    Drag(W->WorkArea, QPoint(g.Left + 3, g.Top + 3), QPoint(g.Left + 3 + b.Width() + 10, g.Top + 3 + b.Height() + 10));
    EXPECT_EQ(client->Width(), 0);
    EXPECT_EQ(client->Height(), 0);
}

TEST_F(DesignerTest, NothingPointsIntoAFreedDocument)
{
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(W->FInspector->CurrentObject(), button);
    W->NewItems[4]->trigger();
    EXPECT_EQ(W->FSelected, nullptr);
    EXPECT_EQ(W->FRoot, nullptr);
    EXPECT_EQ(W->FInspector->CurrentObject(), W->StyleSource());
    W->StyleTree->setCurrentItem(W->StyleTree->topLevelItem(1)->child(0));
    W->NewItems[15]->trigger();
    EXPECT_EQ(W->FSelectedBitmap, nullptr);
    W->WorkArea->grab();
}

TEST_F(DesignerTest, StyleFilesRoundTripThroughTheWindow)
{
    auto roundTrip = [&](TSeStyleSource& doc, const QString& what) {
        doc.SaveToFile(Path("in.vsf"));
        Dialogs.Answers = {TFileAnswer{Path("in.vsf"), 1}, TFileAnswer{Path("out.vsf"), 1},
                           TFileAnswer{Path("out.vsf"), 1}};
        W->actnFileOpen->trigger();
        if (W->StyleSource()->Count() > 0)
            W->SelectTreeNodeOf(W->StyleSource()->GetObject(0));
        W->WorkArea->grab();
        W->actnFileSaveAs->trigger();
        W->actnFileOpen->trigger();
        EXPECT_TRUE(Messages.empty()) << what.toStdString();
        EXPECT_EQ(W->FileName(), Path("out.vsf"));
        const QByteArray in = FileBytes(Path("in.vsf"));
        EXPECT_FALSE(in.isEmpty());
        EXPECT_TRUE(in == FileBytes(Path("out.vsf"))) << what.toStdString();
        EXPECT_TRUE(SaveBytes(*W->StyleSource()) == SaveBytes(doc)) << what.toStdString();
    };
    for (const char* name : BuiltinStyles) {
        TSeStyleSource doc;
        TResourceStream stream("styles", QString::fromUtf8(name));
        doc.LoadFromStream(stream);
        roundTrip(doc, QString::fromUtf8(name));
    }
    TSeStyleSource rich;
    BuildRichDocument(rich);
    roundTrip(rich, "rich document");
}
