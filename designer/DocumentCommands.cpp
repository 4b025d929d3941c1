// New, Open, Save, Save As and the FireMonkey export of the edited style.
#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"

#include "fmx-export/StyleToFireMonkey.h"
#include "rtl/Classes.h"
#include "rtl/SaveFileStream.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Blank entries are the last four, tested in the order Windows, Mac, iOS, Android.
bool IsBlank(const TNewStyleEntry& e) { return *e.Resource == 0; }

} // namespace

void TfrmMain::New()
{
    for (size_t i = 0; i < NewStyleEntries.size(); ++i)
        if (IsBlank(NewStyleEntries[i]) && NewItems[i]->isChecked()) {
            NewBlankStyle(QString::fromUtf8(NewStyleEntries[i].PlatformTarget), NewStyleEntries[i].MobilePlatform);
            return;
        }
    NewStyleFromResource();
}

void TfrmMain::NewFromEntry(int Index)
{
    NewItems[size_t(Index)]->setChecked(true);
    New();
}

void TfrmMain::NewStyleFromResource()
{
    // Unsaved changes are asked for first, as every other command that replaces the style.
    if (!QuerySaveModified())
        return;
    QString resource = QStringLiteral("DefaultStyle");
    for (size_t i = 0; i < NewStyleEntries.size(); ++i)
        if (!IsBlank(NewStyleEntries[i]) && NewItems[i]->isChecked())
            resource = QString::fromUtf8(NewStyleEntries[i].Resource);

    auto document = std::make_unique<TSeStyleSource>();
    {
        TResourceStream stream(QStringLiteral("styles"), resource);
        document->LoadFromStream(stream);
    }
    ReplaceDocument(std::move(document));
    FCount = 0;
    FFileName = QString::fromUtf8(SUntitledFile);
    ResetEditorState();
    RebuildStyleTree(true);
    RefreshWorkArea();
    SelectStyleObject(nullptr);
    FInspector->RefreshValues();
    SetCaptionFromFile();
    CheckTestEntryFor(resource);
    EnableStyleCommands(true);
}

void TfrmMain::CheckTestEntryFor(const QString& Resource)
{
    int entry = -1;
    if (Resource.startsWith(QStringLiteral("DefaultFMXWinModern")))
        entry = 5;
    else if (Resource.startsWith(QStringLiteral("DefaultFMXIOS")) || Resource.startsWith(QStringLiteral("DefaultFMXAndroid")))
        entry = 13;
    else if (Resource == QStringLiteral("DefaultFMXMetropolisUIStyle"))
        entry = 9;
    else if (!Resource.startsWith(QStringLiteral("DefaultFMX")))
        entry = 0;
    if (entry >= 0)
        TestItems[size_t(entry)]->setChecked(true);
}

void TfrmMain::NewBlankStyle(const QString& PlatformTarget, bool MobilePlatform)
{
    if (QuerySaveModified()) {
        auto document = std::make_unique<TSeStyleSource>();
        document->SetAuthor(QString());
        document->SetAuthorEMail(QString());
        document->SetAuthorURL(QString());
        document->SetName(QString::fromUtf8(SUntitled));
        document->SetPlatformTarget(PlatformTarget);
        document->SetMobilePlatform(MobilePlatform);
        ReplaceDocument(std::move(document));
        FCount = 0;
        FFileName = QString::fromUtf8(SUntitledFile);
        ResetEditorState();
        RefreshWorkArea();
        RebuildStyleTree(true);
        SetCaptionFromFile();
    }
    EnableStyleCommands(false);
    FInspector->Reset();
}

void TfrmMain::EnableStyleCommands(bool Enabled)
{
    // Test (tool button, F9 and Style > Test) goes off with Assign Colors; the update handler
    // turns Test on again where a viewer takes the style, the next New or Open Assign Colors.
    actnTest->setEnabled(Enabled);
    StyleTestItem->setEnabled(Enabled);
    StyleAssignColorsItem->setEnabled(Enabled);
    if (Enabled)
        actnTestUpdate();
}

bool TfrmMain::QuerySaveModified()
{
    if (!FStyleSource || !Modified())
        return true;
    for (;;) {
        switch (MessageDlg(QString::fromUtf8(SSaveChanges), TMsgDlgType::mtConfirmation,
                           {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0)) {
        case mrYes:
            // Go on only when the style really was saved; a FireMonkey export alone asks again.
            switch (Save()) {
            case TSaveResult::srSaved:
                return true;
            case TSaveResult::srExported:
                continue;
            case TSaveResult::srNothing:
                return false;
            }
            return false;
        case mrNo:
            return true;
        default:
            return false;
        }
    }
}

void TfrmMain::ReplaceDocument(std::unique_ptr<TSeStyleSource> Document)
{
    FInspector->SetCurrentObject(nullptr);
    FRoot = nullptr;
    FSelected = nullptr;
    FSelectedBitmap = nullptr;
    FDragging = false;
    FBuilding = true;
    StyleTree->clear();
    FBuilding = false;
    FStyleSource = std::move(Document);
}

void TfrmMain::PrepareFileDialog(TFileDialog& Dialog, bool SaveAs) const
{
    if (FFileName != QString::fromUtf8(SUntitledFile)) {
        const QString file = QFileInfo(FFileName).absoluteFilePath();
        Dialog.InitialDir = QFileInfo(file).absolutePath();
        Dialog.FileName = SaveAs ? SaveAsFileName(file, Dialog.FilterIndex == 2) : file;
        return;
    }
    // Save As offers the name it was given last, "Style" at first.
    const QString offered = SaveAs ? Dialog.FileName : QString();
    Dialog.InitialDir = FLastFolder;
    Dialog.FileName = offered;
    if (!FLastFolder.isEmpty() && !offered.isEmpty())
        Dialog.FileName = QDir(FLastFolder).filePath(QFileInfo(offered).fileName());
}

void TfrmMain::OpenStyle()
{
    if (!QuerySaveModified())
        return;
    PrepareFileDialog(OpenDialog, false);
    if (!FDialogs->ExecuteOpen(OpenDialog))
        return;
    const QString fileName = OpenDialog.FileName;
    FLastFolder = QFileInfo(fileName).absolutePath();
    // A folder, a FIFO (whose open would wait for a writer), a device: said as such, not opened.
    if (const QString problem = FileKindProblem(fileName, QStringLiteral("Style file")); !problem.isEmpty()) {
        MessageDlg(QStringLiteral("%1: %2").arg(problem, fileName), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    // Read into a new document; the open one stays unless the file was read whole.
    auto document = std::make_unique<TSeStyleSource>();
    if (!document->LoadFromFile(fileName)) {
        MessageDlg(QString::fromUtf8(SNotAStyleFile).arg(fileName), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    ReplaceDocument(std::move(document));
    ResetEditorState();
    FFileName = fileName;
    RebuildStyleTree(true);
    RefreshWorkArea();
    FInspector->RefreshValues();
    SetCaptionFromFile();
    EnableStyleCommands(true);
}

bool TfrmMain::SaveStyle() { return Save() == TSaveResult::srSaved; }

TSaveResult TfrmMain::Save()
{
    if (!Modified())
        return TSaveResult::srSaved;
    if (FFileName != QString::fromUtf8(SUntitledFile)) {
        FStyleSource->SaveToFile(FFileName);
        SetModified(false);
        RefreshWorkArea();
        return TSaveResult::srSaved;
    }
    // Saving asks for a style file: the dialog opens on that type, whichever Save As chose last.
    SaveDialog.FilterIndex = 1;
    if (QFileInfo(SaveDialog.FileName).suffix().compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        SaveDialog.FileName = SaveAsFileName(SaveDialog.FileName, false);
    return RunSaveAs();
}

bool TfrmMain::SaveStyleAs() { return RunSaveAs() == TSaveResult::srSaved; }

TSaveResult TfrmMain::RunSaveAs()
{
    // A cancelled dialog leaves the name and type given last as they were.
    TFileDialog dialog = SaveDialog;
    PrepareFileDialog(dialog, true);
    QString fileName;
    bool fireMonkey = false;
    // One question before a file is replaced, always about the file written (the typed name may
    // become the other type's); No goes back to the dialog.
    for (;;) {
        if (!FDialogs->ExecuteSave(dialog))
            return TSaveResult::srNothing;
        fireMonkey = dialog.FilterIndex == 2;
        fileName = SaveAsFileName(dialog.FileName, fireMonkey);
        // A folder is refused before anything is asked or written.
        if (QFileInfo(fileName).isDir()) {
            SaveDialog = dialog;
            FLastFolder = QFileInfo(SaveDialog.FileName).absolutePath();
            MessageDlg(QString::fromUtf8(SFileNameIsFolder).arg(fileName), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
            return TSaveResult::srNothing;
        }
        if (!QFileInfo::exists(fileName) ||
            MessageDlg(QString::fromUtf8(SReplaceFile).arg(fileName), TMsgDlgType::mtConfirmation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes)
            break;
        dialog.FileName = fileName;
    }
    SaveDialog = dialog;
    FLastFolder = QFileInfo(SaveDialog.FileName).absolutePath();
    SaveDialog.FileName = fileName;
    // Only a style file saves the style: a command waiting on the save goes on after that alone.
    TSaveResult result = TSaveResult::srNothing;
    if (fireMonkey) {
        if (ExportFireMonkeyStyleFile(fileName))
            result = TSaveResult::srExported;
    } else {
        FStyleSource->SaveToFile(fileName);
        FFileName = fileName;
        SetModified(false);
        RefreshWorkArea();
        result = TSaveResult::srSaved;
    }
    SetCaptionFromFile();
    return result;
}

QString SaveAsFileName(const QString& FileName, bool FireMonkey)
{
    const QString extension = FireMonkey ? QStringLiteral("style") : QStringLiteral("vsf");
    const QString other = FireMonkey ? QStringLiteral("vsf") : QStringLiteral("style");
    // Trailing dots say nothing (the file systems of Windows drop them): "j.vsf." is "j.vsf".
    QString name = FileName;
    const qsizetype nameStart = name.lastIndexOf(u'/') + 1;
    qsizetype end = name.size();
    while (end > nameStart && name[end - 1] == u'.')
        --end;
    if (end > nameStart)
        name.truncate(end);
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
        return name;
    // The other type's extension gives way: a style never goes under the other type's name.
    if (suffix.compare(other, Qt::CaseInsensitive) == 0)
        return name.chopped(suffix.size()) + extension;
    return (name.endsWith(u'.') ? name : name + u'.') + extension;
}

bool TfrmMain::ExportFireMonkeyStyleFile(const QString& FileName)
{
    TSaveFileStream stream(FileName);
    const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(*FStyleSource, stream);
    if (!result.Ok()) {
        // The temporary file is dropped: an earlier file of that name stays as it was.
        const QString message =
            !result.Conversion.Completed
                ? QStringLiteral("The FireMonkey export stopped at %1: %2").arg(result.Conversion.Element, result.Conversion.Message)
                : QStringLiteral("Error reading style");
        MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    stream.Commit();
    return true;
}

bool TfrmMain::HasNoFormObject() const { return ::HasNoFormObject(*FStyleSource); }
