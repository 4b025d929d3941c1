// The inspector's errors go through the environment's dialogs service once the desktop layer
// has started: the wait dialog is hidden and the drawing lock released around the dialog.
#include "inspector/PropListModel.h"
#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/DesktopStartup.h"
#include "inspector/desktop/WaitDialog.h"
#include "inspector/tests/PropRowFixtures.h"
#include "vcl/Dialogs.h"

#include <gtest/gtest.h>

using namespace PropRowFixtures;

namespace {

// The Font row is made to fail when expanded, so the error must reach the presenter while the wait
// dialog and drawing lock are active.
TEST(InspectorErrorDialog, AFailedExpansionIsShownThroughTheDialogsService)
{
    InitializeInspectorDesktop({"quorlin"});
    TFakeSource source;
    TFakePropPtr font = source.Add("Font", "(TFont)");
    font->Add("Color", "clBlack");
    font->Add("Name", "Tahoma");
    font->FailAfter = 1;
    TPropListModel model;
    model.OnGetProperties = source.Source();
    model.Reset();

    // The wait dialog and the drawing lock are set up first, so the test can check that both are
    // lifted during the message and restored after it.
    TIDEWaitDialog::Show("Opening", "Reading", false);
    TIDEDesktopService::LockDrawing();
    QStringList shown;
    bool waitVisibleDuring = true, lockedDuring = true;
    {
        // For its scope, the presenter stands in for the real dialog: it records each message,
        // samples both states at the moment of showing, and answers mrOk.
        ScopedMessageDlgPresenter presenter([&](const MessageDlgRequest& r) {
            shown << r.Msg;
            waitVisibleDuring = TIDEWaitDialog::IsVisible();
            lockedDuring = TIDEDesktopService::IsDrawingLocked();
            return mrOk;
        });
        model.AdjustItem(0);
    }
    EXPECT_EQ(shown, QStringList({"Unable to expand: no sub-properties today"}));
    EXPECT_FALSE(waitVisibleDuring);
    EXPECT_FALSE(lockedDuring);
    EXPECT_TRUE(TIDEWaitDialog::IsVisible());
    EXPECT_TRUE(TIDEDesktopService::IsDrawingLocked());
    // The failed expansion leaves row 0 collapsed.
    EXPECT_FALSE(model.GetPropItem(0)->IsExpanded());

    TIDEWaitDialog::CloseDialog();
    // The lock can be nested, so it is released until none is left.
    while (TIDEDesktopService::IsDrawingLocked())
        TIDEDesktopService::UnLockDrawing();
    FinalizeInspectorDesktop();
}

} // namespace
