#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/IDEDialogs.h"
#include "inspector/desktop/WaitDialog.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/tests/ReviewPictures.h"
#include "inspector/tests/ThemeTestTheme.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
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

// Counts its paints.
struct PaintCounter : QWidget {
    int Paints = 0;
    void paintEvent(QPaintEvent*) override
    {
        ++Paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

TEST_F(WaitDialogFixture, ThePumpRunsOnlyTheIndicatorAndPaints)
{
    PaintCounter other;
    other.resize(100, 60);
    other.show();
    // On screen and painted first: a window the server has not exposed yet has nothing to paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTRY_VERIFY(other.Paints > 0);
    TIDEWaitDialog::Show("Exporting", "Writing the styles", false);
    TIDEWaitDialog* dlg = TIDEWaitDialog::Current();
    ASSERT_TRUE(dlg && dlg->isVisible());

    int timerShots = 0, queuedCalls = 0;
    QTimer appTimer;
    appTimer.setInterval(5);
    QObject::connect(&appTimer, &QTimer::timeout, [&] { ++timerShots; });
    appTimer.start();
    QTimer::singleShot(0, [&] { ++queuedCalls; });
    QMetaObject::invokeMethod(&other, [&] { ++queuedCalls; }, Qt::QueuedConnection);
    const int paintsBefore = other.Paints;
    other.update();
    const int frameBefore = dlg->ActivityIndicator()->Frame();

    // A long operation stepping the dialog for a third of a second.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 350) {
        TIDEWaitDialog::StepIt();
        TIDEWaitDialog::UpdateMessage(QString("Object %1").arg(clock.elapsed()));
        QThread::msleep(10);
    }
    EXPECT_EQ(timerShots, 0);
    EXPECT_EQ(queuedCalls, 0);
    EXPECT_GT(other.Paints, paintsBefore); // waiting paints of other windows go through
    EXPECT_GE((dlg->ActivityIndicator()->Frame() - frameBefore + 8) % 8, 2);

    // Nothing was lost: once the operation is over the event loop runs them.
    TIDEWaitDialog::CloseDialog();
    clock.restart();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(timerShots, 0);
    EXPECT_EQ(queuedCalls, 2);
}

// Shown, the dialog is on the screen before the operation's loop starts: its window exposed and
// its first frame painted, with no timer, queued call or input run to get there. A window shown
// during the operation is exposed and painted by the dialog's steps. On X the server maps and
// shows the dialog at once, but its expose, like every event of the server, reaches Qt only
// through the event loop: there the window counts as exposed when the loop runs, and so does a
// window shown during the operation, which paints then.
TEST_F(WaitDialogFixture, ShowPutsTheDialogOnTheScreenBeforeTheOperationRuns)
{
    const bool x11 = QGuiApplication::platformName() == "xcb";
    int timerShots = 0, queuedCalls = 0;
    QTimer::singleShot(0, [&] { ++timerShots; });
    QMetaObject::invokeMethod(qApp, [&] { ++queuedCalls; }, Qt::QueuedConnection);
    TIDEWaitDialog::Show("Exporting", "Writing the styles", false);
    TIDEWaitDialog* dlg = TIDEWaitDialog::Current();
    ASSERT_TRUE(dlg && dlg->windowHandle());
    if (!x11) {
        EXPECT_TRUE(dlg->windowHandle()->isExposed());
    }
    // What the screen holds of the dialog's window: its frame, its caption and its title.
    const QImage shown = dlg->screen()->grabWindow(dlg->winId()).toImage();
    ASSERT_FALSE(shown.isNull()) << "nothing reached the screen";
    EXPECT_EQ(shown.size(), dlg->size());
    EXPECT_EQ(shown.pixelColor(0, 0), dlg->NCColor);
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), dlg->NCColor);
    EXPECT_EQ(shown.pixelColor(290, 60), dlg->BGColor);
    const auto inked = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += shown.pixelColor(x, y) != dlg->BGColor;
        return n;
    };
    EXPECT_GT(inked(QRect(4, 2, 120, 22)), 20) << "the caption";
    EXPECT_GT(inked(QRect(53, 34, 200, 18)), 20) << "the title";
    EXPECT_EQ(timerShots, 0);
    EXPECT_EQ(queuedCalls, 0);

    PaintCounter other;
    other.resize(120, 80);
    other.show();
    TIDEWaitDialog::StepIt();
    if (!x11) {
        EXPECT_TRUE(other.windowHandle()->isExposed());
        EXPECT_GT(other.Paints, 0);
    }
    EXPECT_EQ(timerShots, 0);
    EXPECT_EQ(queuedCalls, 0);

    TIDEWaitDialog::CloseDialog();
    QElapsedTimer clock;
    clock.start();
    while ((timerShots == 0 || queuedCalls == 0) && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(timerShots, 1);
    EXPECT_EQ(queuedCalls, 1);
    if (x11) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&other));
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.Paints > 0; }));
    }
}

TEST_F(WaitDialogFixture, ColoursAndCaptionStripFollowTheTheme)
{
    for (bool themed : {false, true}) {
        std::unique_ptr<TScopedDarkTheme> theme;
        if (themed)
            theme = std::make_unique<TScopedDarkTheme>();
        TIDEWaitDialog::Show("Opening style", "Reading the style file", false);
        TIDEWaitDialog::UpdateMessage("Images: 12 of 40");
        TIDEWaitDialog* dlg = TIDEWaitDialog::Current();
        const TThemeStyleServices& style = GetThemeStyleServices();
        EXPECT_EQ(dlg->NCColor, ToQColor(TIDEStyleUtilsService::GetGrayBlendColor(style, false))) << themed;
        EXPECT_EQ(dlg->BGColor, ToQColor(style.GetSystemColor(clWindow))) << themed;
        EXPECT_EQ(dlg->FGColor, ToQColor(style.GetSystemColor(clWindowText))) << themed;
        EXPECT_EQ(dlg->ActivityIndicator()->IndicatorColor(), themed ? QColor(Qt::white) : dlg->FGColor);

        const QImage image = dlg->grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), dlg->NCColor);
        EXPECT_EQ(image.pixelColor(299, 89), dlg->NCColor);
        // The caption strip, right of its text: the theme's title-bar colour, else the window's.
        EXPECT_EQ(image.pixelColor(290, 12), themed ? ToQColor(0x3A2A1A) : dlg->BGColor) << themed;
        EXPECT_EQ(image.pixelColor(290, 60), dlg->BGColor);
        EXPECT_TRUE(SaveReviewPictures(dlg, themed ? "wait-dialog-dark" : "wait-dialog-light"));
        TIDEWaitDialog::CloseDialog();
    }
}

} // namespace
