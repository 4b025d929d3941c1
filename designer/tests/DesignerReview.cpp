// designer_review OUTDIR [dark]: the designer with the default built-in style open and an object of
// its form selected at 200 %, grabbed to OUTDIR/designer.png (run on the offscreen platform).
#include "designer/MainWindow.h"
#include "designer/BitmapEditor.h"
#include "designer/ExportImages.h"
#include "designer/OpenBitmapDialog.h"
#include "designer/PickColor.h"
#include "graphics/Font.h"
#include "inspector/FontDialog.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "designer/Startup.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleSource.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>
#include "designer/DesignerDialogs.h"
#include "graphics/Bitmap.h"
#include "rtl/ToolCommandLine.h"
#include "rtl/ProcessStart.h"
#include <utility>
#include <vector>

namespace {

// File dialogs that choose File (of the first type); every other dialog is cancelled.
struct TOneFile : IDesignerDialogs {
    // The path that every open and save dialog answers with.
    QString File;
    bool ExecuteOpen(TFileDialog& d) override { return Choose(d); }
    bool ExecuteSave(TFileDialog& d) override { return Choose(d); }
    bool ExecuteColor(TColor&) override { return false; }
    bool ExecuteFont(TFont&) override { return false; }
    int ExecuteModal(QDialog&) override { return 0; }
    bool ExecuteFolder(const QString&, QString&) override { return false; }
    bool OpenUrl(const QUrl&) override { return false; }

private:
    // Always accepts, filling in File and the first filter.
    bool Choose(TFileDialog& d)
    {
        d.FileName = File;
        d.FilterIndex = 1;
        return true;
    }
};

// Every picture into Out; raises the first write that fails.
void DrawAll(const QDir& out)
{
    InitializeQuorlin();
    // Built without an environment, unlike the later windows that are given their own viewer
    // folder.
    TfrmMain window;
    window.resize(992, 654);
    window.show();
    TSeStyleObject* form = window.StyleSource()->GetObjectByName(QStringLiteral("Form"));
    // Without a Form object nothing is selected, and the grab still shows the window.
    TSeStyleObject* selected = form ? form->FindObjectByKind(TSeKind::skClient) : nullptr;
    if (selected) {
        window.SelectTreeNodeOf(selected);
        window.SelectStyleObject(selected);
    }
    window.SetZoomIndex(1);
    // Lets the selection and zoom change be laid out and painted before the grab; the same step
    // comes before every grab below.
    QApplication::processEvents();
    SaveImageFile(window.grab().toImage(), out.filePath(QStringLiteral("designer.png")), "PNG");
    // The three table panels, the image panel and the colour picker.
    for (int row = 1; row < window.StyleTree->topLevelItemCount(); ++row) {
        window.StyleTree->setCurrentItem(window.StyleTree->topLevelItem(row));
        // Row 1 holds the images, and its first child is chosen so that the panel shows an image
        // rather than nothing.
        if (row == 1 && window.StyleTree->topLevelItem(1)->childCount() > 0)
            window.StyleTree->setCurrentItem(window.StyleTree->topLevelItem(1)->child(0));
        if (row == 3) {
            // Two colour rows end up selected: row 2 as the current one and row 4 added to it.
            window.ColorList->setCurrentRow(2);
            window.ColorList->item(4)->setSelected(true);
        }
        QApplication::processEvents();
        const QString name = window.StyleTree->topLevelItem(row)->text(0).trimmed().toLower();
        SaveImageFile(window.grab().toImage(), out.filePath(name + ".png"), "PNG");
    }
    window.frmPickColor->SetPickColor(clRed);
    window.frmPickColor->show();
    QApplication::processEvents();
    SaveImageFile(window.frmPickColor->grab().toImage(), out.filePath(QStringLiteral("pickcolor.png")), "PNG");
    window.frmPickColor->hide();

    // The image-link window on the caption's link, at 400 %, with a rectangle marked.
    if (auto* caption = DynamicCast<TSeBitmapObject>(form ? form->FindObjectByKind(TSeKind::skCaption) : nullptr)) {
        TfrmBitmapEditor* editor = BitmapEditorDialog();
        editor->Bind(caption, caption->Bitmap());
        // Unchecking this shows the marked rectangle instead of the entire image.
        editor->EntireCheck->setChecked(false);
        editor->SetZoomIndex(2);
        editor->show();
        QApplication::processEvents();
        SaveImageFile(editor->grab().toImage(), out.filePath(QStringLiteral("bitmapeditor.png")), "PNG");
        // Hidden again because the same editor is fetched once more for the later grabs.
        editor->hide();
    }
    // The open-image dialog with the style's first image as the picture, masked by a click.
    if (window.StyleSource()->Bitmaps()->Count() > 0) {
        // The picture lives only as long as this temporary folder; the open dialog reads it
        // through TOneFile's answer.
        QTemporaryDir pictures;
        const QString picture = QDir(pictures.path()).filePath(QStringLiteral("picture.png"));
        SaveImageFile(window.StyleSource()->Bitmaps()->GetImage(0)->ToQImage(), picture, "PNG");
        TOneFile dialogs;
        dialogs.File = picture;
        TfrmOpenBitmap open(dialogs);
        open.LoadImageFile();
        // The click at pixel (1, 1) that masks the picture.
        open.SourceMouseDown(1, 1);
        open.show();
        QApplication::processEvents();
        SaveImageFile(open.grab().toImage(), out.filePath(QStringLiteral("openimage.png")), "PNG");
        TfrmExport exportDialog(*window.StyleSource(), dialogs);
        exportDialog.FolderEdit->setText(out.filePath(QStringLiteral("images")));
        // The folder is created before Export writes the style's images under OUTDIR.
        QDir().mkpath(exportDialog.FolderEdit->text());
        exportDialog.Export();
        exportDialog.show();
        QApplication::processEvents();
        SaveImageFile(exportDialog.grab().toImage(), out.filePath(QStringLiteral("export.png")), "PNG");
    }
    window.frmAbout->show();
    QApplication::processEvents();
    SaveImageFile(window.frmAbout->grab().toImage(), out.filePath(QStringLiteral("about.png")), "PNG");
    window.frmAbout->hide();

    // The form in the object viewer at 200 % (caption buttons, the $007F007F background), the
    // Style menu (Test names its missing viewer) and the Save As dialog with the FireMonkey type.
    if (form) {
        window.SelectTreeNodeOf(form);
        window.SelectStyleObject(form);
        // Only the work area is grabbed here, so it is redrawn for the newly selected form first.
        window.RefreshWorkArea();
        QApplication::processEvents();
        SaveImageFile(window.WorkArea->grab().toImage(), out.filePath(QStringLiteral("viewer.png")), "PNG");
    }
    // Brings the Test entries up to date before the menu that holds them is opened.
    window.actnTestUpdate();
    window.StyleMenu->popup(window.mapToGlobal(QPoint(200, 20)));
    QApplication::processEvents();
    SaveImageFile(window.StyleMenu->grab().toImage(), out.filePath(QStringLiteral("stylemenu.png")), "PNG");
    window.StyleMenu->hide();
    // Grabs made while a dialog runs its own loop: written once it is closed, so that a write
    // that fails raises outside Qt's event handling.
    std::vector<std::pair<QImage, QString>> grabbed;
    // Keeps the image now and writes it later. saveKept empties the list through std::exchange, so
    // a second call writes only newer grabs.
    auto keep = [&](QWidget* widget, const char* name) {
        grabbed.emplace_back(widget->grab().toImage(), out.filePath(QString::fromLatin1(name)));
    };
    auto saveKept = [&] {
        for (const auto& [image, file] : std::exchange(grabbed, {}))
            SaveImageFile(image, file, "PNG");
    };
    {
        const std::unique_ptr<IDesignerDialogs> real = CreateQtDesignerDialogs(&window);
        // Runs once the save dialog's own event loop is going, so the active modal widget is that
        // dialog. If it is not a QFileDialog, nothing is grabbed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // setCurrentIndex does not emit activated, so both signals are emitted by hand to make
            // the dialog apply the second file type as if it had been chosen.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                types->setCurrentIndex(1);
                emit types->activated(1);
                emit types->textActivated(types->currentText());
            }
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QStringLiteral("MyTheme"));
            QApplication::processEvents();
            keep(dialog, "saveas.png");
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                // The open list is grabbed twice: inside the whole dialog, and as its own popup
                // window.
                types->showPopup();
                QApplication::processEvents();
                keep(dialog, "saveas-types.png");
                if (QWidget* popup = types->view()->window())
                    keep(popup, "saveas-types-list.png");
                types->hidePopup();
            }
            // Rejecting ends the loop of ExecuteSave, so nothing is saved.
            dialog->reject();
        });
        // A copy, which leaves the window's own save settings untouched.
        TFileDialog save = window.SaveDialog;
        real->ExecuteSave(save);
    }
    saveKept();

    // The font dialog on a face that is not installed (its own entry first), then with the face
    // drawn in its place picked, and the Save As refusal of a folder.
    {
        TFont font;
        font.SetName(QStringLiteral("Quorlin Absent Face"));
        TFontDialogForm dialog(font, &window);
        dialog.show();
        QApplication::processEvents();
        SaveImageFile(dialog.grab().toImage(), out.filePath(QStringLiteral("fontdialog.png")), "PNG");
        // Asks Qt which installed family it draws in place of the absent face. That entry is
        // chosen only when the face list holds it.
        const QString standIn = QFontInfo(QFont(font.Name())).family();
        const QList<QListWidgetItem*> found = dialog.FaceList->findItems(standIn, Qt::MatchExactly);
        if (!found.isEmpty()) {
            dialog.FaceList->setFocus();
            dialog.FaceList->setCurrentItem(found.first());
            dialog.FaceList->scrollToItem(found.first());
            dialog.StyleList->setCurrentRow(3);
            dialog.SizeEdit->setText(QStringLiteral("14"));
            // setText alone does not emit textEdited, so the dialog is told of the new size by
            // hand.
            emit dialog.SizeEdit->textEdited(dialog.SizeEdit->text());
            QApplication::processEvents();
            SaveImageFile(dialog.grab().toImage(), out.filePath(QStringLiteral("fontdialog-standin.png")), "PNG");
        }
    }

    {
        QTemporaryDir folder;
        // The chosen name is Dark.Blue, while a folder named Dark.Blue.vsf sits beside it. The box
        // that Save As raises is grabbed and closed by the timer below.
        QDir(folder.path()).mkdir(QStringLiteral("Dark.Blue.vsf"));
        TOneFile answer;
        answer.File = QDir(folder.path()).filePath(QStringLiteral("Dark.Blue"));
        TDesignerEnvironment env;
        env.Dialogs = &answer;
        TfrmMain refused(env);
        refused.show();
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                keep(box, "saveas-folder.png");
                // Closing the box lets SaveStyleAs return, so saveKept can write the grab.
                box->close();
            }
        });
        refused.SaveStyleAs();
    }
    saveKept();

    // The Test menu of a Windows Modern style with a 2.0x image, every viewer beside the designer.
    QTemporaryDir viewers;
    // Empty files are enough here, since FindViewer only checks that each name is a file.
    for (const char* name : {"Veskel", "Dunmere", "Brannoc", "Saltreach", "Fenwold", "Pellith"}) {
        QFile f(QDir(viewers.path()).filePath(QString::fromUtf8(name)));
        f.open(QIODevice::WriteOnly);
    }
    TDesignerEnvironment env;
    env.ExeDir = viewers.path();
    TfrmMain tested(env);
    // The sixth New entry, followed by the first image renamed "style20x.png". That name carries
    // the "20x" suffix, so the Windows Modern 2.0x entry is shown.
    tested.NewItems[5]->trigger();
    tested.StyleSource()->Bitmaps()->GetImage(0)->SetName(QStringLiteral("style20x.png"));
    tested.actnTestUpdate();
    tested.TestMenu->popup(QPoint(0, 0));
    QApplication::processEvents();
    SaveImageFile(tested.TestMenu->grab().toImage(), out.filePath(QStringLiteral("testmenu.png")), "PNG");
    tested.TestMenu->hide();

    // A 60-character name: the title bar and the information row cut it, the window keeps its
    // width. Then the image-link window whose chosen image left the style.
    TfrmMain named;
    named.resize(992, 654);
    named.show();
    // Looked up before the rename below, because this path names the parent as "Button".
    auto* face = DynamicCast<TSeBitmapObject>(named.StyleSource()->GetObjectByName(QStringLiteral("Button\\Face")));
    if (TSeStyleObject* button = named.StyleSource()->GetObjectByName(QStringLiteral("Button"))) {
        named.SelectTreeNodeOf(button);
        named.SelectStyleObject(button);
        // "Button" plus 54 W's makes the 60-character name.
        button->SetName(QStringLiteral("Button") + QString(54, u'W'));
        named.InspectorPropertyChange();
        QApplication::processEvents();
        SaveImageFile(named.grab().toImage(), out.filePath(QStringLiteral("longname.png")), "PNG");
    }
    if (face && face->Bitmap() && face->Bitmap()->Image()) {
        TfrmBitmapEditor* editor = BitmapEditorDialog();
        editor->Bind(face, face->Bitmap());
        editor->show();
        QApplication::processEvents();
        SaveImageFile(editor->grab().toImage(), out.filePath(QStringLiteral("bitmapeditor-chosen.png")), "PNG");
        // Extract takes the image out of the list and hands back ownership, and reset deletes it.
        // The editor is then made to follow a list that no longer holds its chosen image.
        std::unique_ptr<TseBitmap> gone = named.StyleSource()->Bitmaps()->Extract(face->Bitmap()->Image());
        gone.reset();
        editor->FollowImageList();
        QApplication::processEvents();
        SaveImageFile(editor->grab().toImage(), out.filePath(QStringLiteral("bitmapeditor-gone.png")), "PNG");
        editor->hide();
    }

    // The fonts panel in a light and a dark built-in style, a sample whose picture has transparent
    // pixels chosen: every sample stands on the style's own face, the highlight lies around it.
    const std::pair<const char*, const char*> fontPanels[] = {{"DefaultStyle", "GroupBoxTextNormal"},
                                                              {"DefaultModernDarkStyle", "MenuItemTextNormal"}};
    for (const auto& [resource, font] : fontPanels) {
        TfrmMain fonts;
        fonts.resize(992, 654);
        fonts.show();
        // When no built-in entry carries the resource name, the window keeps the style it started
        // with.
        for (size_t i = 0; i < NewStyleEntries.size(); ++i)
            if (QLatin1String(NewStyleEntries[i].Resource) == QLatin1String(resource))
                fonts.NewFromEntry(int(i));
        for (int row = 0; row < fonts.StyleTree->topLevelItemCount(); ++row)
            if (fonts.StyleTree->topLevelItem(row)->text(0).trimmed() == QLatin1String("Fonts"))
                fonts.StyleTree->setCurrentItem(fonts.StyleTree->topLevelItem(row));
        const QList<QListWidgetItem*> found = fonts.FontList->findItems(QString::fromLatin1(font), Qt::MatchExactly);
        if (!found.isEmpty()) {
            fonts.FontList->setCurrentItem(found.first());
            fonts.FontList->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
        }
        QApplication::processEvents();
        // For example, the first pair is written to fonts-DefaultStyle.png.
        SaveImageFile(fonts.grab().toImage(), out.filePath(QStringLiteral("fonts-%1.png").arg(QLatin1String(resource))),
                      "PNG");
    }
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // Accepts one or two arguments: OUTDIR and the optional "dark".
    TToolCommandLine commandLine("designer_review", "OUTDIR [dark]",
                                 "Draws the designer with the default built-in style open, its panels and dialogs, into\n"
                                 "OUTDIR/*.png; \"dark\" draws them in a dark palette.",
                                 1, 2);
    // A value means the command line has already been dealt with, and main returns it.
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QStringList arguments = commandLine.Arguments();
    const bool darkPalette = arguments.size() > 1;
    if (darkPalette && arguments[1] != QStringLiteral("dark"))
        return commandLine.Refuse(QString("unknown argument \"%1\"; the only one after OUTDIR is \"dark\"").arg(arguments[1]));
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(arguments[0]))
        return *exit;
    // A platform the caller set is kept. This has to happen before QApplication is constructed,
    // because the platform is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "designer_review OUTDIR dark": the same pictures in a dark palette.
    if (darkPalette) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(55, 55, 58));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        // Set before any window is built, so every grab below uses it.
        QApplication::setPalette(dark);
    }
    // A failed image write raises out of DrawAll; any std::exception is turned into the tool's
    // failure exit with its message.
    try {
        DrawAll(QDir(arguments[0]));
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
