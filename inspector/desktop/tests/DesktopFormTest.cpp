#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/DockForm.h"
#include "inspector/desktop/IDEDialogs.h"
#include "inspector/tests/ReviewPictures.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Waits until the window system has answered everything asked of it so far: a window shown now is
// exposed only once the answers to what was asked before it have been handled (on X they come in order;
// one round trip is not enough, Qt may handle what arrived on a later turn). A window's geometry checked
// before that may be one of the late answers to a change made earlier.
bool WindowSystemAnswered()
{
    QWidget probe(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    probe.setAttribute(Qt::WA_ShowWithoutActivating);
    probe.setGeometry(0, 0, 1, 1);
    probe.show();
    return QTest::qWaitForWindowExposed(&probe);
}

TEST(DesktopService, SizeConversions)
{
    struct Case {
        int Value, Size, Relative;
    } toRelative[] = {{960, 1920, 5000}, {0, 1920, 0}, {1, 20000, 0}, {3, 20000, 2}, {5, 20000, 2}, {7, 20000, 4},
                      {100, 0, 0}};
    for (const Case& c : toRelative)
        EXPECT_EQ(TIDEDesktopService::ActualToRelative(c.Value, c.Size), c.Relative) << c.Value << "/" << c.Size;
    EXPECT_EQ(TIDEDesktopService::RelativeToActual(5000, 1366), 683);
    EXPECT_EQ(TIDEDesktopService::RelativeToActual(5000, 1365), 682) << "halves to even";
    EXPECT_EQ(TIDEDesktopService::RelativeToActual(5000, 1367), 684);
    EXPECT_EQ(TIDEDesktopService::AdjustWidth(0, 300, true), 300);
    EXPECT_EQ(TIDEDesktopService::AdjustWidth(-5, 300, false), 300);
    EXPECT_EQ(TIDEDesktopService::AdjustWidth(250, 300, false), 250);
    EXPECT_EQ(TIDEDesktopService::AdjustWidth(5000, 300, true), PrimaryWorkArea().width() / 2);
    EXPECT_EQ(TIDEDesktopService::AdjustHeight(10000, 300, true), PrimaryWorkArea().height());
}

TEST(DesktopService, UpdateAndDrawingLocks)
{
    TIDEDesktopService::UnLockDrawing();
    EXPECT_FALSE(TIDEDesktopService::IsDrawingLocked()) << "unlock without lock changes nothing";
    TIDEDesktopService::LockDrawing();
    EXPECT_TRUE(TIDEDesktopService::IsDrawingLocked());
    TIDEDesktopService::UnLockDrawing();
    EXPECT_FALSE(TIDEDesktopService::IsDrawingLocked());

    // With "UD" on the command line updates never lock.
    InitializeDesktop({"quorlin", "/ud"});
    TIDEDesktopService::BeginUpdate();
    EXPECT_FALSE(TIDEDesktopService::IsLocked());
    TIDEDesktopService::EndUpdate();
    InitializeDesktop({"quorlin"});
    TIDEDesktopService::BeginUpdate();
    EXPECT_TRUE(TIDEDesktopService::IsLocked());
    TDesktopForm form;
    EXPECT_TRUE(form.Locked()) << "forms created during an update lock their updates";
    EXPECT_EQ(TIDEDesktopService::LockedFormCount(), 1);
    TIDEDesktopService::EndUpdate();
    EXPECT_FALSE(TIDEDesktopService::IsLocked());
    EXPECT_FALSE(form.Locked());
    EXPECT_EQ(TIDEDesktopService::LockedFormCount(), 0);
    TIDEDesktopService::EndUpdate(); // not below zero
    EXPECT_FALSE(TIDEDesktopService::IsLocked());
    FinalizeDesktop();
}

TEST(DesktopService, CommandLineSwitches)
{
    EXPECT_TRUE(FindCmdLineSwitch({"p", "-UD"}, "UD"));
    EXPECT_TRUE(FindCmdLineSwitch({"p", "x", "/ud"}, "UD"));
    EXPECT_FALSE(FindCmdLineSwitch({"-UD"}, "UD")) << "the program name is not a switch";
    EXPECT_FALSE(FindCmdLineSwitch({"p", "UD", "-UDX"}, "UD"));
}

TEST(DesktopForm, FormDrawingLockPostsOneRedraw)
{
    TDesktopForm form;
    QWidget child(&form);
    form.show();
    form.LockFormDrawing();
    form.LockFormDrawing();
    EXPECT_FALSE(child.updatesEnabled());
    form.UnLockFormDrawing();
    EXPECT_FALSE(form.UnlockMessagePosted());
    form.UnLockFormDrawing();
    EXPECT_TRUE(form.UnlockMessagePosted());
    form.UnLockFormDrawing(); // at 0: nothing
    QApplication::sendPostedEvents(&form);
    EXPECT_FALSE(form.UnlockMessagePosted());
    EXPECT_TRUE(child.updatesEnabled());
}

TEST(DesktopForm, WindowStateRoundTripsThroughTheDesktopFile)
{
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("main.dsk"));
    const QRect work = PrimaryWorkArea();
    TDesktopForm saved;
    saved.SetDeskSection("Palette");
    saved.setGeometry(work.left() + work.width() / 4, work.top() + work.height() / 5, work.width() / 2, work.height() / 4);
    saved.show();
    saved.SaveWindowState(&desk, false);
    EXPECT_TRUE(saved.SaveStateNecessary());
    EXPECT_TRUE(desk.ReadBool("Palette", "PercentageSizes", false));
    EXPECT_TRUE(desk.ReadBool("Palette", "Create", false));
    EXPECT_TRUE(desk.ReadBool("Palette", "Visible", false));
    EXPECT_FALSE(desk.ReadBool("Palette", "Docked", true));
    EXPECT_EQ(desk.ReadInteger("Palette", "State", -1), 0);
    EXPECT_EQ(desk.ReadInteger("Palette", "Width", 0), 5000);
    EXPECT_EQ(desk.ReadInteger("Palette", "Height", 0), 2500);

    TDesktopForm loaded;
    loaded.SetDeskSection("Palette");
    loaded.LoadWindowState(&desk);
    EXPECT_TRUE(loaded.LoadedFromDesktop());
    EXPECT_TRUE(loaded.isVisible());
    EXPECT_EQ(loaded.LastLoadedBounds(), TRect::FromQRect(saved.geometry()));
    EXPECT_EQ(loaded.WindowPlacement().ShowCmd, 1u);

    // "Create" False leaves a form other than the main form untouched.
    desk.WriteBool("Palette", "Create", false);
    TDesktopForm untouched;
    untouched.SetDeskSection("Palette");
    const QRect before = untouched.geometry();
    untouched.LoadWindowState(&desk);
    EXPECT_FALSE(untouched.LoadedFromDesktop());
    EXPECT_EQ(untouched.geometry(), before);
    // ... but not the main form.
    TDesktopForm::SetMainForm(&untouched);
    untouched.LoadWindowState(&desk);
    EXPECT_TRUE(untouched.LoadedFromDesktop());
    TDesktopForm::SetMainForm(nullptr);
}

// Monitors whose work areas start below (or right of) a panel, one or two of them, the second
// with another offset than the primary: a form keeps its place through save and load rounds on
// every monitor, a plain form and a tool window alike.
TEST(DesktopForm, PositionKeepsOverSaveAndLoadRoundsOnEveryMonitor)
{
    const TMonitorInfo topPanel{QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)};
    const TMonitorInfo leftPanel{QRect(0, 0, 1920, 1080), QRect(60, 0, 1860, 1080)};
    const TMonitorInfo noPanel{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
    // A second monitor right of the primary, smaller, its panel on the left.
    const TMonitorInfo second{QRect(1920, 0, 1600, 900), QRect(1990, 0, 1530, 900)};
    // And one above it, its panel at the top.
    const TMonitorInfo above{QRect(1920, -1200, 1920, 1200), QRect(1920, -1160, 1920, 1160)};
    const struct {
        const char* Name;
        std::vector<TMonitorInfo> Monitors;
        size_t On; // the monitor the form is on
    } setups[] = {
        {"top panel", {topPanel}, 0},
        {"left panel", {leftPanel}, 0},
        {"no panel", {noPanel}, 0},
        {"primary of two", {topPanel, second}, 0},
        {"second of two", {topPanel, second}, 1},
        {"third of three", {leftPanel, second, above}, 2},
    };
    for (const auto& setup : setups) {
        const TMonitorSource previous = SetMonitorSource([&] { return setup.Monitors; });
        const QPoint at = setup.Monitors[setup.On].WorkArea.topLeft() + QPoint(150, 110);
        TDesktopForm plain;
        TDockableForm tool;
        for (TDesktopForm* form : {static_cast<TDesktopForm*>(&plain), static_cast<TDesktopForm*>(&tool)}) {
            QTemporaryDir dir;
            form->SetDeskSection("Palette");
            form->setGeometry(QRect(at, QSize(400, 300)));
            form->show();
            for (int round = 1; round <= 3; ++round) {
                TDesktopFile desk(dir.filePath("rounds.dsk"));
                form->SaveWindowState(&desk, false);
                form->move(500, 500);
                form->LoadWindowState(&desk);
                EXPECT_EQ(form->geometry(), QRect(at, QSize(400, 300)))
                    << setup.Name << ", " << form->metaObject()->className() << ", round " << round;
            }
            form->hide();
        }
        SetMonitorSource(previous);
    }
}

// A position saved on a monitor that is gone comes back on the primary monitor, at the same place
// in its work area.
TEST(DesktopForm, PositionOfAMonitorThatIsGoneComesBackOnThePrimary)
{
    const TMonitorInfo primary{QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)};
    const TMonitorInfo second{QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("gone.dsk"));
    TDesktopForm form;
    form.SetDeskSection("Palette");
    TMonitorSource previous = SetMonitorSource([&] { return std::vector<TMonitorInfo>{primary, second}; });
    form.setGeometry(1920 + 480, 270, 400, 300);
    form.SaveWindowState(&desk, false);
    EXPECT_EQ(desk.ReadInteger("Palette", "MonitorLeft", -1), 1920);
    EXPECT_EQ(desk.ReadInteger("Palette", "Left", -1), 2500);
    EXPECT_EQ(desk.ReadInteger("Palette", "Top", -1), 2500);
    SetMonitorSource([&] { return std::vector<TMonitorInfo>{primary}; });
    form.LoadWindowState(&desk);
    EXPECT_EQ(form.geometry(), QRect(480, 40 + 260, 400, 300));
    SetMonitorSource(previous);
}

// Forms shown while the desktop is locked appear when it unlocks, hidden ones stay hidden.
TEST(DesktopForm, FormsShownWhileLockedShowWhenTheDesktopUnlocks)
{
    TIDEDesktopService::BeginUpdate();
    TDesktopForm shown, hiddenAgain;
    shown.show();
    hiddenAgain.show();
    hiddenAgain.hide();
    EXPECT_FALSE(shown.isVisible()) << "not at once";
    EXPECT_TRUE(shown.ShowPending());
    EXPECT_FALSE(hiddenAgain.ShowPending());
    TIDEDesktopService::EndUpdate();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.ShowPending());
    EXPECT_FALSE(hiddenAgain.isVisible());
}

// Whatever place a desktop file gives, a loaded floating form ends on a monitor, its caption
// reachable, shown or hidden when loaded, with or without relative sizes: within the screens (their
// right and bottom edges outside), moved to the first monitor's origin when its top corners lie on
// no monitor, no larger than its monitor. What cannot be a window's place is bad layout data:
// reported, the form's own value kept.
TEST(DesktopForm, LoadedWindowsEndOnAMonitor)
{
    // Two monitors side by side, the second shorter: below it lies no monitor.
    const TMonitorInfo primary{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1200)};
    const TMonitorInfo second{QRect(1600, 0, 1600, 900), QRect(1600, 0, 1600, 900)};
    const TMonitorSource previous = SetMonitorSource([&] { return std::vector<TMonitorInfo>{primary, second}; });
    const QRect own(40, 50, 320, 240); // the form's place before the load
    const struct {
        const char* Name;
        bool Percentage;
        int Left, Top, Width, Height;
        TRect Expected;
        bool Bad;
    } cases[] = {
        {"on the primary", false, 100, 120, 300, 200, Bounds(100, 120, 300, 200), false},
        {"relative, on the second", true, 12500, 1000, 1875, 1250, Bounds(2000, 120, 300, 150), false},
        {"at the right edge", false, 3200, 100, 300, 200, Bounds(2900, 100, 300, 200), false},
        {"relative, past the right edge", true, 20000, 1000, 1875, 1250, Bounds(2900, 120, 300, 150), false},
        {"above the screens", false, 200, -400, 300, 200, Bounds(200, 0, 300, 200), false},
        {"below the second monitor", false, 2000, 1000, 300, 150, Bounds(0, 0, 300, 150), false},
        {"far away", false, 50000, 50000, 300, 200, Bounds(0, 0, 300, 200), false},
        {"larger than every monitor", false, 10, 10, 5000, 3000, Bounds(0, 0, 1600, 1200), false},
        {"huge relative place", true, 2000000000, -2000000000, 1875, 1250, Bounds(40, 50, 300, 150), true},
        {"huge place", false, -2000000000, 100, 300, 200, Bounds(40, 100, 300, 200), true},
        {"negative size", false, 100, 100, -5, 200, Bounds(100, 100, 320, 200), true},
        {"huge size", false, 100, 100, 300, 2000000000, Bounds(100, 100, 300, 240), true},
        {"huge relative size", true, 1000, 1000, 2000000000, 1250, Bounds(160, 120, 320, 150), true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases)
        for (const bool shown : {true, false}) {
            const std::string what = std::string(c.Name) + (shown ? ", shown" : ", hidden");
            TDesktopFile desk(dir.filePath("places.dsk"));
            desk.EraseSection("Place");
            desk.WriteBool("Place", "Create", true);
            desk.WriteBool("Place", "Visible", shown);
            if (c.Percentage)
                desk.WriteBool("Place", "PercentageSizes", true);
            desk.WriteInteger("Place", "Left", c.Left);
            desk.WriteInteger("Place", "Top", c.Top);
            desk.WriteInteger("Place", "Width", c.Width);
            desk.WriteInteger("Place", "Height", c.Height);
            QStringList reported;
            const ExceptionHandler handler = SetExceptionHandler([&](const QString& m) { reported << m; });
            TDesktopForm form;
            form.setWindowFlag(Qt::FramelessWindowHint); // the places are the window's own
            form.setObjectName("Place");
            form.SetDeskSection("Place");
            form.setGeometry(own);
            form.setVisible(shown);
            TIDEDesktopService::BeginUpdate();
            form.LoadWindowState(&desk);
            EXPECT_EQ(form.WindowPlacementDirty(), !shown) << what;
            TIDEDesktopService::EndUpdate();
            QApplication::processEvents(); // the report of what the load met
            SetExceptionHandler(handler);
            EXPECT_FALSE(form.WindowPlacementDirty()) << what;
            EXPECT_EQ(form.isVisible(), shown) << what;
            EXPECT_EQ(form.WindowPlacement().NormalPosition, c.Expected) << what;
            EXPECT_EQ(TRect::FromQRect(form.geometry()), c.Expected) << what;
            ASSERT_EQ(reported.size(), c.Bad ? 1 : 0) << what;
            if (c.Bad) {
                EXPECT_TRUE(reported[0].startsWith(QString("Loading the desktop from \"%1\" for dock host window \"Place\"")
                                                       .arg(desk.FileName())))
                    << what << ": " << reported[0].toStdString();
            }
            if (!shown)
                continue;
            // A shown window with a frame (where the window system draws one): the frame goes on
            // the monitor too.
            TDesktopForm framed;
            framed.SetDeskSection("Place");
            framed.setGeometry(own);
            framed.show();
            const ExceptionHandler quiet = SetExceptionHandler([](const QString&) {});
            framed.LoadWindowState(&desk);
            QApplication::processEvents();
            SetExceptionHandler(quiet);
            const QRect frame = framed.frameGeometry();
            EXPECT_TRUE(primary.Geometry.contains(frame) || second.Geometry.contains(frame))
                << what << ": framed at " << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
        }
    SetMonitorSource(previous);
}

// A shown window changed just before a load hides it (resized, as a window floated out of a host
// is): once the window system has answered, it has the bounds the file gave, in or outside an update.
TEST(DesktopForm, AWindowHiddenByALoadKeepsTheBoundsLoaded)
{
    const TMonitorInfo monitor{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1200)};
    const TMonitorSource previous = SetMonitorSource([&] { return std::vector<TMonitorInfo>{monitor}; });
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("hidden.dsk"));
    desk.WriteBool("Hidden", "Create", true);
    desk.WriteBool("Hidden", "Visible", false);
    desk.WriteInteger("Hidden", "Left", 100);
    desk.WriteInteger("Hidden", "Top", 80);
    desk.WriteInteger("Hidden", "Width", 220);
    desk.WriteInteger("Hidden", "Height", 180);
    for (const bool inAnUpdate : {false, true}) {
        TDesktopForm form;
        form.setWindowFlag(Qt::FramelessWindowHint); // the places are the window's own
        form.SetDeskSection("Hidden");
        form.setGeometry(50, 50, 300, 250);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << inAnUpdate;
        ASSERT_TRUE(WindowSystemAnswered()) << inAnUpdate;
        form.setGeometry(60, 60, 433, 315);
        if (inAnUpdate)
            TIDEDesktopService::BeginUpdate();
        form.LoadWindowState(&desk);
        if (inAnUpdate)
            TIDEDesktopService::EndUpdate();
        ASSERT_TRUE(WindowSystemAnswered()) << inAnUpdate;
        EXPECT_TRUE(form.isHidden()) << inAnUpdate;
        const QRect g = form.geometry();
        EXPECT_EQ(g, QRect(100, 80, 220, 180)) << (inAnUpdate ? "in an update" : "without an update") << ": at " << g.x()
                                                << ", " << g.y() << ", " << g.width() << " x " << g.height();
    }
    SetMonitorSource(previous);
}

// A window placed at the right edge for the size the file gives, whose size differs when it shows
// (a minimum size, or a size the window system hands back to a window loaded hidden): it shows
// with that size, within its monitor.
TEST(DesktopForm, ALoadedWindowShowsOnItsMonitorWithTheSizeItShowsWith)
{
    const TMonitorInfo monitor{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1200)};
    const TMonitorSource previous = SetMonitorSource([&] { return std::vector<TMonitorInfo>{monitor}; });
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("edge.dsk"));
    const struct {
        const char* What;
        bool Visible;
        bool MinimumSize;  // the window is no smaller than 240 x 200
        bool ResizedAfter; // 240 x 200 again after the load, before it shows
    } cases[] = {
        {"loaded hidden, no smaller than its own size", false, true, false},
        {"loaded hidden, its own size back before it shows", false, false, true},
        {"loaded visible, no smaller than its own size", true, true, false},
    };
    for (const auto& c : cases) {
        desk.EraseSection("Edge");
        desk.WriteBool("Edge", "Create", true);
        desk.WriteBool("Edge", "Visible", c.Visible);
        desk.WriteInteger("Edge", "Left", 1600 - 200);
        desk.WriteInteger("Edge", "Top", 100);
        desk.WriteInteger("Edge", "Width", 200);
        desk.WriteInteger("Edge", "Height", 150);
        TDesktopForm form;
        form.setWindowFlag(Qt::FramelessWindowHint); // the places are the window's own
        form.SetDeskSection("Edge");
        form.setGeometry(100, 100, 240, 200);
        if (c.MinimumSize)
            form.setMinimumSize(240, 200);
        form.show();
        TIDEDesktopService::BeginUpdate();
        form.LoadWindowState(&desk);
        TIDEDesktopService::EndUpdate();
        if (c.ResizedAfter)
            form.resize(240, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << c.What;
        ASSERT_TRUE(WindowSystemAnswered()) << c.What;
        EXPECT_TRUE(monitor.Geometry.contains(form.geometry()))
            << c.What << ": at " << form.x() << ", " << form.y() << ", " << form.width() << " x " << form.height();
        EXPECT_EQ(form.size(), QSize(240, c.ResizedAfter || c.MinimumSize ? 200 : 150)) << c.What;
    }
    SetMonitorSource(previous);
}

TEST(DesktopForm, DockStreamTextIsValidated)
{
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("d.dsk"));
    TDesktopForm host;
    host.SetDeskSection("Host");
    QStringList shown;
    const ExceptionHandler previous = SetExceptionHandler([&](const QString& m) { shown << m; });
    for (const char* bad : {"ABC", "ZZ00", "0G"}) {
        desk.WriteString("Host", "DockSiteData", bad);
        host.LoadDockStream(&desk, "DockSiteData", &host);
        QApplication::processEvents(); // reported when the program returns to the event loop
    }
    SetExceptionHandler(previous);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith("Loading the desktop from \"")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("for dock host window \"DesktopForm\""));
}

TEST(DesktopUtilities, FormClassRegistry)
{
    static const TDesktopFormClassInfo formClass{"TPaletteForm", nullptr, {}};
    static const TDesktopFormClassInfo otherClass{"TOtherForm", nullptr, {}};
    EnlistDesktopFormClass(&formClass, "Palette", "PaletteForm");
    EnlistDesktopFormClass(&formClass, "Palette2", "PaletteForm2");
    EXPECT_EQ(FindDesktopInstanceName(&formClass, ""), "PaletteForm");
    EXPECT_EQ(FindDesktopInstanceName(&formClass, "Palette2"), "PaletteForm2");
    EXPECT_EQ(FindDesktopInstanceName(&otherClass, ""), "");
    // Without the host's instance-variable finder the item operations do nothing.
    for (TDesktopFormClassItem* item : DesktopFormClassItems()) {
        item->HideWindow();
        item->LoadWindow(nullptr);
    }
    // With one, a "Create" section creates and loads the form.
    QPointer<TDesktopForm> variable;
    static const TDesktopFormClassInfo creatable{"TCreatable", nullptr, [](QWidget* o) { return new TDesktopForm(o); }};
    TDesktopFormClassItem item(&creatable, "Creatable", "CreatableForm");
    InstanceVariableFinder = [&](const QString& name) { return name == "CreatableForm" ? &variable : nullptr; };
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("u.dsk"));
    desk.WriteBool("Creatable", "Create", true);
    desk.WriteBool("Creatable", "Visible", true);
    item.LoadWindow(&desk);
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->DeskSection(), "Creatable");
    EXPECT_TRUE(variable->isVisible());
    delete variable.data();
    EXPECT_FALSE(variable);
    InstanceVariableFinder = nullptr;
    FinalizeDesktop();
    EXPECT_TRUE(DesktopFormClassItems().empty()) << "shutdown frees the registry";
}

TEST(DesktopUtilities, BringToFrontShowsAndFocuses)
{
    TDesktopForm form;
    auto* edit = new QLineEdit(&form);
    EXPECT_EQ(BringDesktopWindowToFront(nullptr), nullptr);
    EXPECT_EQ(BringDesktopWindowToFront(edit), edit);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(TIDEDesktopService::IsDrawingLocked());
}

TEST(Dialogs, InputQueryChecksItsArgumentsAndReturnsTheValues)
{
    QStringList values{"a"};
    EXPECT_THROW(TIDEDialogsService::InputQuery("C", QStringList{}, values), EInvalidOperation);
    EXPECT_THROW(TIDEDialogsService::InputQuery("C", QStringList{"1", "2"}, values), EInvalidOperation);

    int asked = 0;
    const TInputQueryRunner previous = SetInputQueryRunner([&](TInputQueryForm& form) {
        EXPECT_EQ(form.windowTitle(), "New style");
        EXPECT_EQ(form.Edit(1)->echoMode(), QLineEdit::Password) << "leading control character";
        EXPECT_EQ(form.Edit(0)->maxLength(), 255);
        EXPECT_EQ(form.height(), form.OKButton()->geometry().bottom() + 1 + 20 + 16)
            << "client height: 20 below the buttons, grown by 16";
        form.show();
        EXPECT_TRUE(form.grab().save(ReviewPicturePath("input-query.png")));
        form.Edit(0)->setText("");
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible() || asked == 1) << "close query refused the empty name";
        form.Edit(0)->setText("Carbon");
        QTest::mouseClick(form.OKButton(), Qt::LeftButton);
        return form.result();
    });
    QStringList two{"Old", "secret"};
    const bool ok = TIDEDialogsService::InputQuery("New style", QStringList{"Name", QString(QChar(1)) + "Password"}, two,
                                                   [&](const QStringList& v) {
                                                       ++asked;
                                                       return !v[0].isEmpty();
                                                   });
    EXPECT_TRUE(ok);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(two, (QStringList{"Carbon", "secret"}));

    SetInputQueryRunner([](TInputQueryForm& form) {
        form.Edit(0)->setText("changed");
        QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
        return form.result();
    });
    QString value = "kept";
    EXPECT_FALSE(TIDEDialogsService::InputQuery("C", "P", value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(TIDEDialogsService::InputBox("C", "P", "default"), "default");
    SetInputQueryRunner(previous);
}

} // namespace
