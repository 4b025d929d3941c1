// New, Open, Save, Save As and the FireMonkey export of the edited style.
#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"

#include "fmx-export/StyleToFireMonkey.h"
#include "rtl/Classes.h"
#include "style-engine/SaveFileStream.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QActionGroup>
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
    actnTest->setEnabled(true);
    FStyleTestAllowed = true;
    StyleTestItem->setEnabled(true);
    StyleAssignColorsItem->setEnabled(true);
    actnTestUpdate();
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
    }
    actnTest->setEnabled(false);
    FStyleTestAllowed = false;
    StyleTestItem->setEnabled(false);
    StyleAssignColorsItem->setEnabled(false);
    FInspector->Reset();
}

bool TfrmMain::QuerySaveModified()
{
    if (!FStyleSource || !Modified())
        return true;
    switch (MessageDlg(QString::fromUtf8(SSaveChanges), TMsgDlgType::mtConfirmation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0)) {
    case mrYes:
        // Go on only when the style really was saved.
        return SaveStyle();
    case mrNo:
        return true;
    default:
        return false;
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

void TfrmMain::OpenStyle()
{
    if (!QuerySaveModified() || !FDialogs->ExecuteOpen(OpenDialog))
        return;
    const QString fileName = OpenDialog.FileName;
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
}

bool TfrmMain::SaveStyle()
{
    if (!Modified())
        return true;
    if (FFileName != QString::fromUtf8(SUntitledFile)) {
        FStyleSource->SaveToFile(FFileName);
        SetModified(false);
        RefreshWorkArea();
        return true;
    }
    return SaveStyleAs();
}

bool TfrmMain::SaveStyleAs()
{
    if (!FDialogs->ExecuteSave(SaveDialog))
        return false;
    const bool fireMonkey = SaveDialog.FilterIndex == 2;
    const QString fileName = SaveAsFileName(SaveDialog.FileName, fireMonkey);
    if (fileName != SaveDialog.FileName && QFileInfo::exists(fileName) &&
        MessageDlg(QString::fromUtf8(SReplaceFile).arg(fileName), TMsgDlgType::mtConfirmation,
                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return false;
    // Only a style file saves the style: a command waiting on the save goes on after that alone.
    bool saved = false;
    if (fireMonkey) {
        ExportFireMonkeyStyleFile(fileName);
    } else {
        FStyleSource->SaveToFile(fileName);
        FFileName = fileName;
        SetModified(false);
        RefreshWorkArea();
        saved = true;
    }
    SetCaptionFromFile();
    return saved;
}

QString SaveAsFileName(const QString& FileName, bool FireMonkey)
{
    const QString extension = FireMonkey ? QStringLiteral("style") : QStringLiteral("vsf");
    const QString suffix = QFileInfo(FileName).suffix();
    if (suffix.isEmpty())
        return (FileName.endsWith(u'.') ? FileName : FileName + u'.') + extension;
    if (FireMonkey && suffix.compare(QLatin1String("vsf"), Qt::CaseInsensitive) == 0)
        return FileName.chopped(suffix.size()) + extension;
    return FileName;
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
