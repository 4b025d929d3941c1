// The safe forms of the document commands, the viewer through mouse events, and the round trip
// of style files through the window.
#include "DesignerFixture.h"
#include "StyleDocumentFixtures.h"

#include "inspector/ObjectInspector.h"
#include "rtl/Classes.h"
#include "rtl/tests/SpecialFiles.h"
#include "style-engine/StyleAPI.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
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
    // The signature, then zlib of zeros (qCompress puts the length first).
    QFile zeros(Path("zeros.vsf"));
    ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
    zeros.write(QByteArray("VCL_STYLE 2.0") + qCompress(QByteArray(256, '\0')).mid(4));
    zeros.close();

    // Damage of every kind is said alike, naming the file.
    Dialogs.Answers = {TFileAnswer{Path("damaged.vsf"), 1}, TFileAnswer{Path("zeros.vsf"), 1},
                       TFileAnswer{Path("foreign.vsf"), 1}};
    for (const char* name : {"damaged.vsf", "zeros.vsf"}) {
        Messages.clear();
        W->actnFileOpen->trigger();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(Messages[0].Msg.startsWith("Error reading \"" + Path(name) + "\": the style file is damaged ("))
            << Messages[0].Msg.toStdString();
    }
    Messages.clear();
    W->actnFileOpen->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, Path("foreign.vsf") + " is not a style file");
    EXPECT_EQ(W->StyleSource(), before);
    EXPECT_EQ(W->FileName(), "untitled.vsf");
    EXPECT_EQ(W->FSelected, before->GetObjectByName("Button"));
    EXPECT_TRUE(DesignTimeMode());
}

// What is no file to read is said as what it is, in the viewers' words, and never opened (a
// FIFO's open would wait for a writer); the open style stays.
TEST_F(DesignerTest, OpenOfWhatIsNoStyleFileSaysWhatItIs)
{
    TSeStyleSource* before = W->StyleSource();
    ASSERT_TRUE(QDir(Files.path()).mkdir("folder.vsf"));
    TWatchedFifo fifo(Path("fifo.vsf"));
    ASSERT_TRUE(fifo.Made());
    QFile notes(Path("notes.vsf"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("a note, no style");
    notes.close();
    const struct {
        QString File;
        QString Message;
    } cases[] = {
        {Path("missing.vsf"), "Style file not found: " + Path("missing.vsf")},
        {Path("folder.vsf"), "Style file is a folder: " + Path("folder.vsf")},
        {fifo.Path(), "Style file is not a regular file: " + fifo.Path()},
        {"/dev/null", "Style file is not a regular file: /dev/null"},
        {Path("notes.vsf"), Path("notes.vsf") + " is not a style file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        Messages.clear();
        Dialogs.Answers = {TFileAnswer{c.File, 1}};
        W->actnFileOpen->trigger();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_EQ(Messages[0].Msg, c.Message);
        EXPECT_EQ(W->StyleSource(), before);
        EXPECT_EQ(W->FileName(), "untitled.vsf");
    }
    EXPECT_FALSE(fifo.Opened());
}

TEST_F(DesignerTest, YesGoesOnOnlyWhenTheSaveHappened)
{
    TSeStyleSource* before = W->StyleSource();
    W->StyleSource()->SaveToFile(Path("other.vsf"));
    const std::function<void()> commands[] = {
        [&] { W->actnFileOpen->trigger(); },   // Open
        [&] { W->NewItems[15]->trigger(); },   // blank New
        [&] { W->NewItems[3]->trigger(); },    // New from a built-in style
        [&] { W->close(); },                   // closing
    };
    // A cancelled Save As ends the command; a Save As that exports the FireMonkey style only asks
    // the question again (Cancel here). The dialog opens on the style file type each time.
    for (const std::optional<TFileAnswer>& saveAs :
         {std::optional<TFileAnswer>(), std::optional<TFileAnswer>(TFileAnswer{Path("exported.style"), 2})})
        for (const auto& command : commands) {
            W->show();
            W->SetModified(true);
            QFile::remove(Path("exported.style")); // no question about replacing it
            Messages.clear();
            Dialogs.SaveAsked.clear();
            MessageAnswers = {mrYes};
            Dialogs.Answers = {saveAs, TFileAnswer{Path("other.vsf"), 1}};
            command();
            ASSERT_EQ(Messages.size(), saveAs ? 2u : 1u);
            for (const MessageDlgRequest& m : Messages)
                EXPECT_EQ(m.Msg, "Style has been modified. Do you want to save the changes?");
            ASSERT_EQ(Dialogs.SaveAsked.size(), 1u);
            EXPECT_EQ(Dialogs.SaveAsked[0].FilterIndex, 1);
            EXPECT_EQ(W->StyleSource(), before);
            EXPECT_TRUE(W->Modified());
            EXPECT_TRUE(W->isVisible());
            EXPECT_EQ(Dialogs.OpenAsked.size(), 0u);
            Dialogs.Answers.clear();
        }
    EXPECT_TRUE(QFile::exists(Path("exported.style")));
    // Cancel keeps the style too; a blank New still disables Test.
    MessageAnswers = {mrCancel};
    W->NewItems[3]->trigger();
    EXPECT_EQ(W->StyleSource(), before);
    const QString caption = W->windowTitle();
    MessageAnswers = {mrCancel};
    W->NewItems[16]->trigger();
    EXPECT_EQ(W->StyleSource(), before);
    EXPECT_EQ(W->windowTitle(), caption) << "the kept style keeps its caption";
    EXPECT_FALSE(W->StyleTestItem->isEnabled());

    // No replaces it.
    MessageAnswers = {mrNo};
    W->NewItems[3]->trigger();
    EXPECT_NE(W->StyleSource(), before);
    EXPECT_FALSE(W->Modified());
}

// Save As writes the type chosen under the type's own extension: a name without it gets it after
// its other dots, any case counts, trailing dots go, the other type's extension gives way, and
// a .vsf of the same stem stays as it was.
TEST_F(DesignerTest, SaveAsWritesTheChosenTypeUnderItsOwnExtension)
{
    TSeStyleSource& doc = *W->StyleSource();
    doc.SaveToFile(Path("Mine.vsf"));
    const QByteArray mine = FileBytes(Path("Mine.vsf"));
    const QByteArray style = SaveBytes(doc);
    struct Case {
        const char* Typed;
        int FilterIndex;
        const char* Written;
    };
    const Case cases[] = {
        // No extension, the type's own, the other type's.
        {"Mine", 2, "Mine.style"},
        {"Mine.style", 2, "Mine.style"},
        {"Mine.vsf", 2, "Mine.style"},
        {"Other", 1, "Other.vsf"},
        {"Other.vsf", 1, "Other.vsf"},
        {"Back.style", 1, "Back.vsf"},
        // Upper case is the same extension.
        {"x.STYLE", 2, "x.STYLE"},
        {"Up.VSF", 1, "Up.VSF"},
        {"Low.Vsf", 2, "Low.style"},
        // Other dots stay; trailing dots go.
        {"Dark.Blue", 1, "Dark.Blue.vsf"},
        {"Dark.Blue", 2, "Dark.Blue.style"},
        {"Notes.txt", 1, "Notes.txt.vsf"},
        {"v1..2", 2, "v1..2.style"},
        {"Theme.", 2, "Theme.style"},
        {"j.vsf.", 1, "j.vsf"},
        {"k.vsf..", 2, "k.style"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + (c.FilterIndex == 2 ? " as FireMonkey style" : " as style file"));
        QFile::remove(Path(c.Written));
        W->SetModified(true);
        const QString fileName = W->FileName();
        Dialogs.Answers = {TFileAnswer{Path(c.Typed), c.FilterIndex}};
        W->actnFileSaveAs->trigger();
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(FileBytes(Path("Mine.vsf")), mine);
        EXPECT_EQ(W->SaveDialog.FileName, Path(c.Written));
        const QByteArray written = FileBytes(Path(c.Written));
        if (c.FilterIndex == 2) {
            EXPECT_TRUE(written.startsWith("object TStyleContainer"));
            EXPECT_TRUE(W->Modified());
            EXPECT_EQ(W->FileName(), fileName);
        } else {
            TSeStyleSource read;
            ASSERT_TRUE(read.LoadFromFile(Path(c.Written)));
            EXPECT_TRUE(SaveBytes(read) == style);
            EXPECT_FALSE(W->Modified());
            EXPECT_EQ(W->FileName(), Path(c.Written));
        }
    }
    QStringList written;
    for (const Case& c : cases)
        written << c.Written;
    written << "Mine.vsf";
    written.removeDuplicates();
    written.sort();
    EXPECT_EQ(QDir(Files.path()).entryList(QDir::Files, QDir::Name), written);

    // A chosen name that becomes one already there is asked for; No writes nothing.
    const QByteArray before = FileBytes(Path("Mine.style"));
    MessageAnswers = {mrNo};
    Dialogs.Answers = {TFileAnswer{Path("Mine.vsf"), 2}};
    Dialogs.SaveAsked.clear();
    W->actnFileSaveAs->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, Path("Mine.style") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(FileBytes(Path("Mine.style")), before);
    EXPECT_EQ(FileBytes(Path("Mine.vsf")), mine);
    // No goes back to the dialog, on the file asked about.
    ASSERT_EQ(Dialogs.SaveAsked.size(), 2u);
    EXPECT_EQ(Dialogs.SaveAsked[1].FileName, Path("Mine.style"));
    EXPECT_EQ(Dialogs.SaveAsked[1].FilterIndex, 2);

    // Dots of the folders are no extension.
    EXPECT_EQ(SaveAsFileName("a.b/c", false), "a.b/c.vsf");
}

// A folder of the name Save As would write is refused with a message before anything is asked
// or written, the chosen name itself or the one it becomes.
TEST_F(DesignerTest, SaveAsRefusesAFolderOfTheNameBeforeAsking)
{
    struct Case {
        const char* Folder;
        const char* Typed;
        int FilterIndex;
    };
    const Case cases[] = {
        {"Plain.vsf", "Plain.vsf", 1},  {"Plain.vsf", "Plain", 1},     {"Dark.Blue.vsf", "Dark.Blue", 1},
        {"Cased.VSF", "Cased.VSF", 1},  {"Dots.vsf", "Dots.vsf.", 1},  {"Fmx.style", "Fmx", 2},
        {"Fmx.style", "Fmx.vsf", 2},    {"Fmx.style", "Fmx.style", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " over the folder " + c.Folder);
        ASSERT_TRUE(QDir(Files.path()).mkpath(c.Folder));
        Messages.clear();
        MessageAnswers = {mrYes, mrYes};
        W->SetModified(true);
        Dialogs.Answers = {TFileAnswer{Path(c.Typed), c.FilterIndex}};
        EXPECT_FALSE(W->SaveStyleAs());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_EQ(Messages[0].Msg, Path(c.Folder) + " is a folder.\nChoose another file name.");
        EXPECT_TRUE(W->Modified());
        EXPECT_EQ(W->FileName(), "untitled.vsf");
        EXPECT_TRUE(QFileInfo(Path(c.Folder)).isDir());
        EXPECT_TRUE(QDir(Path(c.Folder)).isEmpty());
        EXPECT_TRUE(QDir(Files.path()).entryList(QDir::Files).isEmpty());
    }
}

// Closing after a FireMonkey export: the question's Save writes a style file (the dialog opens on
// that type), a FireMonkey export chosen there asks again, and the window closes only when the
// style was saved as a style file or the user said No.
TEST_F(DesignerTest, ClosingAfterAFireMonkeyExportSavesAStyleFile)
{
    const std::optional<TFileAnswer> asStyleFile = TFileAnswer{Path("Flow.vsf"), 1};
    const std::optional<TFileAnswer> asFireMonkey = TFileAnswer{Path("Flow.style"), 2};
    struct Case {
        const char* Name;
        std::deque<TModalResult> Questions;
        std::deque<std::optional<TFileAnswer>> Dialogs;
        bool Closed;
        bool Saved;
    };
    const Case cases[] = {
        {"Yes, style file", {mrYes}, {asStyleFile}, true, true},
        // The FireMonkey file of the export is there: replacing it is asked (Yes) before the
        // question comes again.
        {"Yes, FireMonkey again, No", {mrYes, mrYes, mrNo}, {asFireMonkey}, true, false},
        {"Yes, FireMonkey again, Yes, style file", {mrYes, mrYes, mrYes}, {asFireMonkey, asStyleFile}, true, true},
        {"Yes, FireMonkey again, Cancel", {mrYes, mrYes, mrCancel}, {asFireMonkey}, false, false},
        {"Yes, dialog cancelled", {mrYes}, {std::nullopt}, false, false},
        {"Cancel", {mrCancel}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        QFile::remove(Path("Flow.vsf"));
        QFile::remove(Path("Flow.style"));
        W->show();
        W->SetModified(true);
        // The FireMonkey export by Save As: the style stays modified and untitled.
        Dialogs.Answers = {asFireMonkey};
        W->actnFileSaveAs->trigger();
        ASSERT_TRUE(QFile::exists(Path("Flow.style")));
        ASSERT_TRUE(W->Modified());
        ASSERT_EQ(W->SaveDialog.FilterIndex, 2);

        Messages.clear();
        Dialogs.SaveAsked.clear();
        MessageAnswers = c.Questions;
        Dialogs.Answers = c.Dialogs;
        W->close();
        EXPECT_EQ(Messages.size(), c.Questions.size());
        EXPECT_TRUE(MessageAnswers.empty());
        EXPECT_TRUE(Dialogs.Answers.empty());
        // Each Save of the question opens on the style file type, named after the export.
        for (const TFileDialog& asked : Dialogs.SaveAsked) {
            EXPECT_EQ(asked.FilterIndex, 1);
            EXPECT_EQ(asked.FileName, Path("Flow.vsf"));
        }
        EXPECT_EQ(!W->isVisible(), c.Closed);
        EXPECT_EQ(W->Modified(), !c.Saved);
        EXPECT_EQ(QFile::exists(Path("Flow.vsf")), c.Saved);
        if (c.Saved) {
            TSeStyleSource read;
            EXPECT_TRUE(read.LoadFromFile(Path("Flow.vsf")));
            EXPECT_EQ(W->FileName(), Path("Flow.vsf"));
        }
    }
}

// The same through the real save dialog by keys: after the export it opens on the style file
// type with the name of the export as a style file, and Enter saves and closes.
TEST_F(DesignerTest, TheSaveDialogOfTheClosingQuestionOpensOnTheStyleFileType)
{
    StartWithRealDialogs();
    W->show();
    W->SetModified(true);
    W->SaveDialog.FileName = Path("Typed.style");
    W->SaveDialog.FilterIndex = 2;
    QString type, name;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        type = dialog->selectedNameFilter();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        name = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    MessageAnswers = {mrYes};
    W->close();
    EXPECT_EQ(type, "Style Template (*.vsf)");
    EXPECT_EQ(name, "Typed.vsf");
    EXPECT_FALSE(W->isVisible());
    EXPECT_FALSE(W->Modified());
    TSeStyleSource read;
    EXPECT_TRUE(read.LoadFromFile(Path("Typed.vsf")));
}

// Open and Save As start in the document's folder, offering its file (Save As under the chosen
// type's extension); an untitled document's in the folder used last.
TEST_F(DesignerTest, OpenAndSaveAsStartInTheDocumentsFolderWithItsName)
{
    const QString mine = Path("styles"), other = Path("other");
    ASSERT_TRUE(QDir().mkpath(mine) && QDir().mkpath(other));
    TSeStyleSource second;
    second.SaveToFile(other + "/Zweiter Stil.vsf");
    struct Step {
        const char* Name;
        QAction* Command;
        std::optional<TFileAnswer> Answer;
        QString StartsIn;
        QString Offers;
    };
    const Step steps[] = {
        // Untitled, nothing chosen yet: Save As offers "Style".
        {"Save As, untitled", W->actnFileSaveAs, TFileAnswer{mine + "/Mein Stil.vsf", 1}, "", "Style"},
        {"Save As of the saved file", W->actnFileSaveAs, std::nullopt, mine, mine + "/Mein Stil.vsf"},
        {"Open with the saved file", W->actnFileOpen, TFileAnswer{other + "/Zweiter Stil.vsf", 1}, mine,
         mine + "/Mein Stil.vsf"},
        {"Open with the opened file", W->actnFileOpen, std::nullopt, other, other + "/Zweiter Stil.vsf"},
        {"Save As of the opened file, exported", W->actnFileSaveAs, TFileAnswer{mine + "/Export.style", 2}, other,
         other + "/Zweiter Stil.vsf"},
        {"Save As after the export", W->actnFileSaveAs, std::nullopt, other, other + "/Zweiter Stil.style"},
        // A new untitled style: the folder used last, Save As with the name it was given last.
        {"New, then Open", W->actnFileOpen, std::nullopt, mine, ""},
        {"New, then Save As", W->actnFileSaveAs, std::nullopt, mine, mine + "/Export.style"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        if (QString(step.Name).startsWith("New")) {
            W->SetModified(false);
            W->NewItems[0]->trigger();
            ASSERT_EQ(W->FileName(), "untitled.vsf");
        }
        W->SetModified(false);
        Dialogs.OpenAsked.clear();
        Dialogs.SaveAsked.clear();
        Dialogs.Answers = {step.Answer};
        step.Command->trigger();
        const std::vector<TFileDialog>& asked = step.Command == W->actnFileOpen ? Dialogs.OpenAsked : Dialogs.SaveAsked;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].InitialDir, step.StartsIn);
        EXPECT_EQ(asked[0].FileName, step.Offers);
        EXPECT_TRUE(Messages.empty());
    }
    EXPECT_TRUE(QFile::exists(mine + "/Mein Stil.vsf"));
    EXPECT_TRUE(QFile::exists(mine + "/Export.style"));
}

// The same through Qt's dialogs: Save As and Open show the document's folder and name.
TEST_F(DesignerTest, TheRealFileDialogsStartInTheDocumentsFolderWithItsName)
{
    StartWithRealDialogs();
    W->show();
    const QString folder = Path("Meine Stile");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Shown {
        QString Folder, Name;
    };
    // Answers the next file dialog: records what it shows, then types Typed and Enter, or cancels.
    auto answer = [&](Shown& shown, const QString& typed) {
        QTimer::singleShot(0, [&shown, typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(edit);
            shown = {QDir(dialog->directory()).absolutePath(), edit->text()};
            if (typed.isEmpty()) {
                dialog->reject();
                return;
            }
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    Shown first, saveAs, open;
    W->SetModified(true);
    answer(first, folder + "/Mein Stil.vsf");
    ASSERT_TRUE(W->SaveStyleAs());
    ASSERT_EQ(W->FileName(), folder + "/Mein Stil.vsf");
    answer(saveAs, "");
    EXPECT_FALSE(W->SaveStyleAs());
    EXPECT_EQ(saveAs.Folder, QDir(folder).absolutePath());
    EXPECT_EQ(saveAs.Name, "Mein Stil.vsf");
    answer(open, "");
    W->actnFileOpen->trigger();
    EXPECT_EQ(open.Folder, QDir(folder).absolutePath());
    EXPECT_EQ(open.Name, "Mein Stil.vsf");
}

// Save As through Qt's dialog over an existing file, the name typed written as it is or as the
// other type's: one question, always the designer's own box, naming the file written; the dialog
// asks nothing. No goes back to the dialog, which offers the file asked about; nothing is written.
TEST_F(DesignerTest, SaveAsAsksOnceInTheSameBoxAboutTheFileItWrites)
{
    StartWithRealDialogs();
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    struct Case {
        const char* Name;
        int FilterIndex;
        const char* Typed;
        QStringList There; // before, besides the file written
        const char* Written;
        bool WrittenThere; // before
        std::deque<TModalResult> Answers;
        bool Replaced;
    };
    const Case cases[] = {
        {"FireMonkey, ro.vsf typed, Yes", 2, "ro.vsf", {"ro.vsf"}, "ro.style", true, {mrYes}, true},
        {"FireMonkey, ro.vsf typed, No", 2, "ro.vsf", {"ro.vsf"}, "ro.style", true, {mrNo}, false},
        {"FireMonkey, ro.vsf typed, nothing there", 2, "ro.vsf", {"ro.vsf"}, "ro.style", false, {}, true},
        {"FireMonkey, ro.style typed, Yes", 2, "ro.style", {"ro.vsf"}, "ro.style", true, {mrYes}, true},
        {"style file, ro.style typed, Yes", 1, "ro.style", {"ro.style"}, "ro.vsf", true, {mrYes}, true},
        {"style file, ro.vsf typed, No", 1, "ro.vsf", {"ro.style"}, "ro.vsf", true, {mrNo}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString written = Path(QString::fromUtf8(c.Written));
        for (const QString& name : {QStringLiteral("ro.vsf"), QStringLiteral("ro.style")})
            QFile::remove(Path(name));
        QStringList there = c.There;
        if (c.WrittenThere)
            there << QString::fromUtf8(c.Written);
        for (const QString& name : there) {
            QFile f(Path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        W->SetModified(true);
        W->SaveDialog.FilterIndex = c.FilterIndex;
        W->SaveDialog.FileName = Path("earlier.vsf");
        // The first dialog takes the typed name; one shown again is cancelled. A question of the
        // dialog's own is answered Yes, and kept.
        QStringList dialogAsked, offeredAgain;
        int shown = 0;
        const QString typed = Path(QString::fromUtf8(c.Typed));
        QObject scope;
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(edit);
            if (++shown > 1) {
                offeredAgain << edit->text();
                dialog->reject();
                return;
            }
            edit->setText(typed);
            QTimer::singleShot(0, &scope, answer);
            QTimer::singleShot(0, dialog, [&dialogAsked] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    dialogAsked << box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            QTest::keyClick(edit, Qt::Key_Return);
        };
        QTimer::singleShot(0, &scope, answer);
        Messages.clear();
        MessageAnswers = c.Answers;
        W->SaveStyleAs();
        EXPECT_EQ(dialogAsked, QStringList());
        QStringList asked;
        for (const MessageDlgRequest& m : Messages) {
            asked << m.Msg;
            EXPECT_EQ(m.DlgType, TMsgDlgType::mtConfirmation);
        }
        EXPECT_EQ(asked, c.WrittenThere ? QStringList{written + " already exists.\nDo you want to replace it?"} : QStringList());
        EXPECT_EQ(offeredAgain, c.Replaced ? QStringList() : QStringList{QString::fromUtf8(c.Written)});
        for (const QString& name : c.There)
            EXPECT_EQ(FileBytes(Path(name)), QByteArray("old")) << name.toStdString();
        const QByteArray bytes = FileBytes(written);
        const QByteArray replaced = c.FilterIndex == 2 ? QByteArray("object ") : QByteArray("VCL_STYLE 2.0");
        EXPECT_EQ(bytes.startsWith(replaced), c.Replaced) << bytes.left(40).toStdString();
        if (!c.Replaced) {
            EXPECT_EQ(bytes, QByteArray("old"));
        }
    }
}

TEST(DesignerDialogs, FiltersShowEachPatternOnceAndTheSuffixFollowsTheType)
{
    const QString save = "VCL Style / FMX Style Template (*.vsf) |*.vsf|FireMonkey Style (*.style)|*.style";
    EXPECT_EQ(QtNameFilters(save), QStringList({"VCL Style / FMX Style Template (*.vsf)", "FireMonkey Style (*.style)"}));
    EXPECT_EQ(QtNameFilters("Style Template(*.vsf) |*.vsf"), QStringList({"Style Template (*.vsf)"}));
    EXPECT_EQ(QtNameFilters("Pictures (*.png;*.bmp)|*.png;*.bmp|All files|*"),
              QStringList({"Pictures (*.png *.bmp)", "All files (*)"}));
    EXPECT_EQ(FilterDefaultSuffix(save, 1, "vsf"), "vsf");
    EXPECT_EQ(FilterDefaultSuffix(save, 2, "vsf"), "style");
    EXPECT_EQ(FilterDefaultSuffix("All files|*", 1, "vsf"), "vsf");
    EXPECT_EQ(FilterDefaultSuffix(save, 3, "vsf"), "vsf");
}

// The real save dialog: choosing the FireMonkey type makes a typed name end in ".style".
TEST(DesignerDialogs, TheSaveDialogsSuffixFollowsTheChosenType)
{
    QTemporaryDir dir;
    const std::unique_ptr<IDesignerDialogs> dialogs = CreateQtDesignerDialogs(nullptr);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(types && name);
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            types->setCurrentIndex(type - 1);
            emit types->activated(type - 1);
            emit types->textActivated(types->currentText());
            name->setText("MyTheme");
            QMetaObject::invokeMethod(dialog, "accept");
        });
        TFileDialog d{"Save Style As", "vsf", "Style Template (*.vsf) |*.vsf|FireMonkey Style (*.style)|*.style",
                      dir.filePath("Style"), 1};
        ASSERT_TRUE(dialogs->ExecuteSave(d));
        EXPECT_EQ(shown, QStringList({"Style Template (*.vsf)", "FireMonkey Style (*.style)"}));
        EXPECT_EQ(d.FilterIndex, type);
        EXPECT_EQ(QFileInfo(d.FileName).fileName(), type == 1 ? "MyTheme.vsf" : "MyTheme.style");
    }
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

// Transparent parts show the viewer's background $007F007F, and a form looks the same in its
// first picture as in every later one.
TEST_F(DesignerTest, TheViewerPaintsOnItsOwnBackgroundAndTheSamePictureEachTime)
{
    TSeStyleSource doc;
    auto* top = new TSeBitmapObject(nullptr);
    top->SetName("Top");
    top->SetBoundsRect(TRect(0, 0, 40, 40));
    doc.Add(top);
    OpenDocument(doc);
    Select("Top");
    const QImage plain = W->WorkArea->grab().toImage();
    EXPECT_EQ(plain.pixelColor(10, 30), QColor(127, 0, 127));

    W->SetModified(false);
    W->NewItems[0]->trigger();
    Select("Form");
    const QImage first = W->WorkArea->grab().toImage();
    W->RefreshWorkArea();
    const QImage second = W->WorkArea->grab().toImage();
    Select("Form\\Client");
    Select("Form");
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == W->WorkArea->grab().toImage());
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

// The limits message of a refused picture, for the picture of Object.
QString TooLargeMessage(const QString& object, int width, int height)
{
    return QStringLiteral("The picture of %1 is too large: %2 x %3 pixels; a picture may be at most 16384 pixels wide "
                          "and high and take at most %4 MB.")
        .arg(object)
        .arg(width)
        .arg(height)
        .arg(std::min<qint64>(QImageReader::allocationLimit() > 0 ? QImageReader::allocationLimit() : 256, 256));
}

// A Width or Height the viewer cannot draw is refused as it is entered, with the limits message
// of a refused picture, and the object keeps its size; a size beyond the limits may shrink. A
// drag far out stops at the limits.
TEST_F(DesignerTest, TheInspectorRefusesASizeTheViewerCannotDraw)
{
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    const int height = button->Height();
    struct Case {
        const char* Row;
        const char* Typed;
        int Width, Height; // afterwards
        QString Refusal;
    };
    const Case cases[] = {
        {"Width", "30000", 75, height, TooLargeMessage("Button", 30000, height)},
        {"Height", "30000", 75, height, TooLargeMessage("Button", 75, 30000)},
        {"Height", "8000", 75, 8000, {}},
        // 16000 x 8000 pixels take 488 MB.
        {"Width", "16000", 75, 8000, TooLargeMessage("Button", 16000, 8000)},
        {"Height", "23", 75, 23, {}},
        {"Width", "16384", 16384, 23, {}},
        {"Width", "75", 75, 23, {}},
    };
    button->SetWidth(75);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Row) + " " + c.Typed);
        Messages.clear();
        W->SetModified(false);
        const int row = inspector->FindItem(c.Row);
        ASSERT_GE(row, 0);
        inspector->SelectItem(row);
        inspector->Edit()->setFocus();
        QTest::keyClick(W->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const char* k = c.Typed; *k; ++k)
            QTest::keyClick(W->windowHandle(), *k);
        QTest::keyClick(W->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(button->Width(), c.Width);
        EXPECT_EQ(button->Height(), c.Height);
        EXPECT_EQ(inspector->Edit()->text(), QString::number(QString(c.Row) == "Width" ? c.Width : c.Height));
        EXPECT_EQ(W->Modified(), c.Refusal.isEmpty());
        if (c.Refusal.isEmpty()) {
            EXPECT_TRUE(Messages.empty());
            continue;
        }
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_EQ(Messages[0].Msg, c.Refusal);
    }
    // What the viewer draws stays drawable: no explanation came.
    W->WorkArea->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(W->WorkArea->size(), QSize(75, 23));
}

// A drag of a handle far past a size limit stops at the limit: a side at 16384, a size of two
// growing sides where its pixels reach the byte limit. The handle waits there while the pointer
// is beyond it and follows it again from there.
TEST_F(DesignerTest, ADragFarOutStopsAtTheLimit)
{
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    // A byte limit of 16 MB (Qt's picture reader's, which the designer keeps to) keeps the pictures
    // of the test small.
    struct TReaderLimit {
        int Saved = QImageReader::allocationLimit();
        TReaderLimit() { QImageReader::setAllocationLimit(16); }
        ~TReaderLimit() { QImageReader::setAllocationLimit(Saved); }
    } readerLimit;
    const qint64 limitBytes = qint64(16) << 20;
    struct Case {
        const char* Name;
        TGripKind Grip;
        QPoint By;
        int Width, Height; // afterwards; 0: where the pixels reach the byte limit
    };
    const Case cases[] = {
        {"right", TGripKind::gkBottomRight, {40000, 0}, 16384, 23},
        {"left", TGripKind::gkTopLeft, {-40000, 0}, 16384, 23},
        {"down", TGripKind::gkBottomLeft, {0, 40000}, 75, 16384},
        {"right and down", TGripKind::gkBottomRight, {40000, 40000}, 0, 0},
        {"in, past the limit of the other side", TGripKind::gkBottomRight, {-50, 40000}, 25, 16384},
    };
    QWindow* window = W->windowHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        button->SetBoundsRect(TRect(0, 0, 75, 23));
        W->RefreshWorkArea();
        QCoreApplication::processEvents();
        // The handle's centre, or its nearest point on the work area.
        const TRect g = W->GetGripRect(c.Grip);
        const QPoint centre(std::clamp(g.Left + 3, 0, W->WorkArea->width() - 1), std::clamp(g.Top + 3, 0, W->WorkArea->height() - 1));
        const QPoint from = W->WorkArea->mapTo(W.get(), centre);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + c.By);
        if (c.Width) {
            EXPECT_EQ(button->Width(), c.Width);
            EXPECT_EQ(button->Height(), c.Height);
        } else {
            const qint64 w = button->Width(), h = button->Height();
            EXPECT_LE(w * h * 4, limitBytes) << w << " x " << h;
            EXPECT_GT((w + 1) * (h + 1) * 4, limitBytes) << w << " x " << h;
            EXPECT_GT(w, 1024);
            EXPECT_GT(h, 1024);
        }
        // Back half way on what went far, still beyond the handle: nothing changes. Back 10 past
        // it: 10 smaller.
        const QSize atLimit(button->Width(), button->Height());
        const auto half = [](int far) { return std::abs(far) >= 40000 ? far / 2 : far; };
        const QPoint halfWay = from + QPoint(half(c.By.x()), half(c.By.y()));
        QTest::mouseMove(window, halfWay);
        EXPECT_EQ(QSize(button->Width(), button->Height()), atLimit);
        if (c.Width == 16384 && c.Grip != TGripKind::gkTopLeft) {
            const QPoint back = from + QPoint(16384 - 75 - 10, 0);
            QTest::mouseMove(window, back);
            EXPECT_EQ(button->Width(), 16384 - 10);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, halfWay);
        EXPECT_TRUE(Messages.empty());
    }
}

// A style file that holds an object too large to draw opens; the viewer draws nothing for it
// and says why once, not again when it or a part of it is selected again or repainted. Once its
// size is within the limits it is drawn.
TEST_F(DesignerTest, AnObjectTooLargeToDrawIsExplainedOnce)
{
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    TSeStyleSource doc;
    doc.Assign(W->StyleSource());
    TSeStyleObject* large = doc.GetObjectByName("Button");
    ASSERT_TRUE(large && large->Count() > 0);
    large->SetWidth(30000);
    const int height = large->Height();
    OpenDocument(doc);
    ASSERT_TRUE(Messages.empty());
    const QString explanation = TooLargeMessage("Button", 30000, height) +
        "\nThe object viewer draws Button again once its Width and Height are within these limits.";
    auto settle = [&] {
        W->WorkArea->repaint();
        QCoreApplication::processEvents();
    };
    Select("Button");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.empty(); }));
    settle();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtWarning);
    EXPECT_EQ(Messages[0].Msg, explanation);
    EXPECT_EQ(W->WorkArea->size(), QSize(0, 0));
    for (const char* path : {"Form", "Button", "Form", "Button"}) {
        Select(path);
        settle();
    }
    W->SelectStyleObject(W->StyleSource()->GetObjectByName("Button")->GetObject(0));
    settle();
    EXPECT_EQ(Messages.size(), 1u);

    // Made small again in the inspector, it is drawn.
    Select("Button");
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    inspector->SelectItem(inspector->FindItem("Width"));
    inspector->Edit()->setText("75");
    inspector->Edit()->setModified(true);
    ASSERT_TRUE(inspector->CommitEdit());
    settle();
    EXPECT_EQ(W->StyleSource()->GetObjectByName("Button")->Width(), 75);
    EXPECT_EQ(W->WorkArea->size(), QSize(75, height));
    EXPECT_EQ(Messages.size(), 1u);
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
        QFile::remove(Path("out.vsf")); // no question about replacing it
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
