#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/IDEDialogs.h"
#include "inspector/desktop/WaitDialog.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct WaitDialogFixture : ::testing::Test {
    void TearDown() override
    {
        TIDEWaitDialog::CloseDialog();
        TIDEWaitDialog::SetSettingsFile(QString());
        while (TIDEDesktopService::IsDrawingLocked())
            TIDEDesktopService::UnLockDrawing();
    }
};

TEST_F(WaitDialogFixture, QueriesWithoutADialog)
{
    EXPECT_FALSE(TIDEWaitDialog::IsVisible());
    EXPECT_FALSE(TIDEWaitDialog::IsInputEnabled());
    EXPECT_FALSE(TIDEWaitDialog::IsSplashActive());
    // Operations on no dialog do nothing.
    TIDEWaitDialog::StepIt();
    TIDEWaitDialog::UpdateMessage("x");
    TIDEWaitDialog::HideDialog();
    TIDEWaitDialog::CloseDialog();
}

TEST_F(WaitDialogFixture, ShowingDisablesTheOtherWindowsUntilClosed)
{
    QWidget other;
    other.show();
    TIDEWaitDialog::Show("Opening", "Reading the style file", false);
    ASSERT_TRUE(TIDEWaitDialog::IsVisible());
    EXPECT_FALSE(TIDEWaitDialog::IsInputEnabled());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(TIDEWaitDialog::Current()->isEnabled());
    EXPECT_TRUE(TIDEWaitDialog::Current()->ActivityIndicator()->Animate());
    TIDEWaitDialog::UpdateMessage("Objects: 120");
    EXPECT_EQ(TIDEWaitDialog::Current()->SubText(), "Objects: 120");
    EXPECT_TRUE(TIDEWaitDialog::Current()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(TIDEWaitDialog::Current()->windowFlags() & Qt::FramelessWindowHint);

    const QString dir = qEnvironmentVariable("QUORLIN_REVIEW_DIR", QDir::tempPath());
    EXPECT_TRUE(TIDEWaitDialog::Current()->grab().save(dir + "/wait-dialog.png"));

    TIDEWaitDialog::CloseDialog();
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(TIDEWaitDialog::Current(), nullptr);
}

TEST_F(WaitDialogFixture, AnErrorWhileShownNeverLeavesTheProgramDisabled)
{
    QWidget other;
    other.show();
    try {
        TIDEWaitDialog::Show("Saving", "Writing", false);
        EXPECT_FALSE(other.isEnabled());
        delete TIDEWaitDialog::Current(); // the dialog goes with the error
        throw std::runtime_error("failed");
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(other.isEnabled());
}

TEST_F(WaitDialogFixture, DisabledSettingOnlyLocksTheDrawing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ide.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("IDEWaitDlg/Enabled", "False");
    }
    TIDEWaitDialog::SetSettingsFile(file);
    TIDEWaitDialog::Show("Opening", "Reading", true);
    EXPECT_FALSE(TIDEWaitDialog::IsVisible());
    EXPECT_TRUE(TIDEDesktopService::IsDrawingLocked());
    TIDEWaitDialog::CloseDialog();
    EXPECT_FALSE(TIDEDesktopService::IsDrawingLocked());
}

TEST_F(WaitDialogFixture, ASplashScreenKeepsTheDialogHidden)
{
    QWidget splash;
    splash.setWindowTitle("SplashScreen");
    splash.show();
    EXPECT_TRUE(TIDEWaitDialog::IsSplashActive());
    TIDEWaitDialog::Show("Opening", "Reading", false);
    EXPECT_FALSE(TIDEWaitDialog::IsVisible());
}

TEST_F(WaitDialogFixture, MessageDlgHidesTheDialogAndShowsItAgain)
{
    TIDEWaitDialog::Show("Opening", "Reading", false);
    TIDEDesktopService::LockDrawing();
    bool waitVisibleDuring = true, lockedDuring = true;
    {
        ScopedMessageDlgPresenter presenter([&](const MessageDlgRequest& r) {
            waitVisibleDuring = TIDEWaitDialog::IsVisible();
            lockedDuring = TIDEDesktopService::IsDrawingLocked();
            EXPECT_EQ(r.Msg, "Unable to expand: bad value");
            return mrYes;
        });
        EXPECT_EQ(TIDEDialogsService::MessageDlg("Unable to expand: bad value", TMsgDlgType::mtError,
                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0),
                  mrYes);
    }
    EXPECT_FALSE(waitVisibleDuring);
    EXPECT_FALSE(lockedDuring);
    EXPECT_TRUE(TIDEWaitDialog::IsVisible());
    EXPECT_TRUE(TIDEDesktopService::IsDrawingLocked());
    // A failing dialog restores both as well.
    {
        ScopedMessageDlgPresenter presenter([](const MessageDlgRequest&) -> TModalResult { throw EInvalidOperation("x"); });
        EXPECT_THROW(TIDEDialogsService::ShowMessage("m"), EInvalidOperation);
    }
    EXPECT_TRUE(TIDEWaitDialog::IsVisible());
    EXPECT_TRUE(TIDEDesktopService::IsDrawingLocked());
    EXPECT_TRUE(QApplication::topLevelWidgets().size() >= 1);
}

} // namespace
