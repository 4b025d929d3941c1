// The Test commands on the window: the Test menu's update handler, Test, the object test of the
// tree's popup, and handing a temporary style file to a viewer.
#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"

#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// Creates a new file Folder/<Prefix>XXXXXX<Extension> that no other process had (exclusive
// create) and keeps it when this returns. Empty with Error set when none could be made.
QString CreateViewerTempFile(const QString& Folder, const TViewerFamily& Family, QString& Error)
{
    // QTemporaryFile replaces XXXXXX with unique characters; no separator is put between Folder
    // and the prefix, so Folder has to end with one.
    QTemporaryFile file(Folder + QLatin1String(Family.Prefix) + QStringLiteral("XXXXXX") +
                        QLatin1String(Family.Extension));
    // Without this, the file would be deleted when file is destroyed on return.
    file.setAutoRemove(false);
    if (!file.open()) {
        Error = file.errorString();
        return {};
    }
    return file.fileName();
}

} // namespace

TTestMenuState TfrmMain::TestMenuState() const
{
    TTestMenuState state;
    state.Checked = -1;
    // Checked ends as the index of the last checked item, or -1 when none is checked.
    for (size_t i = 0; i < TestItems.size(); ++i) {
        state.Visible[i] = TestItems[i]->isVisible();
        if (TestItems[i]->isChecked())
            state.Checked = int(i);
    }
    state.SeparatorVisible = N7->isVisible();
    state.TestEnabled = actnTest->isEnabled();
    return state;
}

void TfrmMain::actnTestUpdate()
{
    // The style supplies part of the input and the window's test flags the rest; UpdateTestMenu
    // rewrites the current menu state, which is then applied back to the menu.
    TTestMenuInput input = TestMenuInputOf(*FStyleSource);
    input.VCLTest = VCLTest;
    input.FMXTest = FMXTest;
    input.FMXWinModernTest = FMXWinModernTest;
    input.FMXMetroTest = FMXMetroTest;
    input.FMXMobileTest = FMXMobileTest;
    TTestMenuState state = TestMenuState();
    UpdateTestMenu(input, state);
    for (size_t i = 0; i < TestItems.size(); ++i)
        TestItems[i]->setVisible(state.Visible[i]);
    N7->setVisible(state.SeparatorVisible);
    // A negative Checked leaves every check mark as it was.
    if (state.Checked >= 0)
        TestItems[size_t(state.Checked)]->setChecked(true);
    actnTest->setEnabled(state.TestEnabled);
    // Style > Test goes with the tool button, and says which viewer it misses.
    StyleTestItem->setEnabled(state.TestEnabled);
    StyleTestItem->setText(state.MissingViewer.isEmpty()
                               ? actnTest->text()
                               : QStringLiteral("%1 (%2 not found)").arg(actnTest->text(), state.MissingViewer));
    actnTest->setToolTip(state.MissingViewer.isEmpty()
                             ? QStringLiteral("Test Style")
                             : QStringLiteral("Test Style (%1 not found)").arg(state.MissingViewer));
}

void TfrmMain::Test()
{
    // A style with at most one object is reported as empty and not tested.
    if (FStyleSource->Count() <= 1) {
        MessageDlg(QString::fromUtf8(SStyleEmpty), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    // A negative entry means no test applies, so nothing happens.
    const int entry = DecideTestEntry(TestMenuState());
    if (entry < 0)
        return;
    const TTestEntry e = TTestEntry(entry);
    HandToViewer(FamilyOfEntry(e), true, [e](const QString& fileName) { return TestArguments(e, fileName); });
}

int TfrmMain::GetPellithIndex()
{
    TestSeparatorItem->setVisible(false);
    for (QAction* a : TestObjectItems)
        a->setVisible(false);
    const TObjectTestOffer offer = ObjectTestOfferFor(FSelected, FindPellith);
    // With no offer, every object-test item stays hidden and -1 is returned.
    if (offer.Page < 0)
        return -1;
    TestSeparatorItem->setVisible(true);
    TestObjectItems[0]->setVisible(true);
    // Item 0 is shown for any offer and item r+1 follows the r-th resolution flag, so
    // TestObjectItems needs one element more than offer.Resolutions.
    for (size_t r = 0; r < offer.Resolutions.size(); ++r)
        TestObjectItems[r + 1]->setVisible(offer.Resolutions[r]);
    return offer.Page;
}

void TfrmMain::TestObjectStyle(const QString& ScaleToken, int PageIndex, const QString& ObjectName)
{
    const bool custom = HasNoFormObject();
    // Capturing by reference holds because HandToViewer calls Arguments before it returns.
    HandToViewer(TTestFamily::tfObject, false, [&](const QString& fileName) {
        return ObjectTestArguments(fileName, ScaleToken, PageIndex, ObjectName, custom);
    });
}

void TfrmMain::HandToViewer(TTestFamily Family, bool ReportTempFileError,
                            const std::function<QStringList(const QString& FileName)>& Arguments)
{
    const TViewerFamily& viewer = ViewerFamily(Family);
    QString error;
    const QString fileName = CreateViewerTempFile(FSystemTempPath, viewer, error);
    if (fileName.isEmpty()) {
        // Test passes true; the object test passes false and fails silently.
        if (ReportTempFileError)
            MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbClose}, 0);
        return;
    }
    // The file is the designer's to remove until a viewer has started with it.
    struct RemoveUnlessHandedOver {
        // This refers to fileName, which is declared first and so is destroyed after the guard.
        const QString& Name;
        bool HandedOver = false;
        ~RemoveUnlessHandedOver()
        {
            if (!HandedOver)
                QFile::remove(Name);
        }
    } file{fileName};
    // VCL styles are saved as they are; other families are exported, and a failed export returns
    // with the guard removing the file.
    if (Family == TTestFamily::tfVCL)
        FStyleSource->SaveToFile(fileName);
    else if (!ExportFireMonkeyStyleFile(fileName))
        return;
    // A non-empty entry in FViewerPrograms overrides the family's default viewer.
    const QString program = FViewerPrograms[size_t(Family)].isEmpty() ? QString::fromLatin1(viewer.Viewer)
                                                                       : FViewerPrograms[size_t(Family)];
    if (!FProcesses->StartDetached(program, Arguments(fileName), error)) {
        MessageDlg(QString::fromUtf8(SCannotStartViewer).arg(program, error), TMsgDlgType::mtError,
                   {TMsgDlgBtn::mbClose}, 0);
        return;
    }
    // From here the file stays on disk for the viewer.
    file.HandedOver = true;
}
