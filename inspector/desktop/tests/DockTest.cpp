#include "inspector/desktop/DockForm.h"
#include "inspector/desktop/TabDock.h"
#include "graphics/Bitmap.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "inspector/tests/ReviewPictures.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QProcess>
#include <QProcessEnvironment>
#include <QAbstractButton>
#include <QMenu>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <random>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(DockGeometry, TabDropRectangleAndEdgeHalves)
{
    const TRect client(0, 0, 700, 500);
    EXPECT_EQ(TabDockRect(client), TRect(100, 100, 600, 400));
    EXPECT_EQ(TabDockRect(TRect(10, 20, 80, 45)), TRect(20, 25, 70, 40));
    struct Case {
        TAlign Edge;
        TRect Expected;
    } cases[] = {
        {TAlign::alTop, TRect(0, 0, 701, 251)},    {TAlign::alBottom, TRect(0, 250, 701, 501)},
        {TAlign::alLeft, TRect(0, 0, 351, 501)},   {TAlign::alRight, TRect(350, 0, 701, 501)},
        {TAlign::alNone, TRect(0, 0, 701, 501)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockEdgeRect(TRect(0, 0, 701, 501), c.Edge), c.Expected) << int(c.Edge);
    EXPECT_EQ(DockEdgeFor(client, TPoint{5, 250}), TAlign::alLeft);
    EXPECT_EQ(DockEdgeFor(client, TPoint{690, 250}), TAlign::alRight);
    EXPECT_EQ(DockEdgeFor(client, TPoint{350, 3}), TAlign::alTop);
    EXPECT_EQ(DockEdgeFor(client, TPoint{350, 497}), TAlign::alBottom);
}

TEST(PercentageDockTree, CaptionAndAdjustedZoneRectangles)
{
    const TRect zone(10, 20, 210, 320);
    using O = TDockCaptionOrientation;
    struct Case {
        int G;
        O Orientation;
        TRect Caption;
        TRect Adjusted;
    } cases[] = {
        {24, O::dcoHorizontal, TRect(11, 20, 208, 43), TRect(10, 44, 210, 320)},
        {24, O::dcoVertical, TRect(11, 20, 33, 317), TRect(34, 20, 210, 320)},
        {0, O::dcoHorizontal, zone, zone},
        {0, O::dcoVertical, zone, zone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TPercentageDockTree::CaptionRectOf(zone, c.G, c.Orientation), c.Caption) << c.G;
        EXPECT_EQ(TPercentageDockTree::AdjustedDockRect(zone, c.G, c.Orientation), c.Adjusted) << c.G;
    }
    // Buttons of a horizontal caption: close at the right, pin left of it.
    const TRect caption(0, 0, 200, 24);
    EXPECT_EQ(TPercentageDockTree::CloseButtonRect(caption, O::dcoHorizontal), Bounds(176, 3, 20, 20));
    EXPECT_EQ(TPercentageDockTree::PinButtonRect(caption, O::dcoHorizontal), Bounds(156, 3, 20, 20));
}

TEST(PercentageDockTree, GrabberSizeIsAMultipleOfFourAndZeroForHiddenGrabbers)
{
    QWidget site;
    TPercentageDockTree tree(&site);
    const int g = tree.GrabberSize();
    EXPECT_GT(g, 0);
    EXPECT_EQ(g % 4, 0);
    QWidget a(&site);
    tree.InsertControl(&a);
    tree.SetHideGrabbers(true);
    EXPECT_EQ(tree.GrabberSize(), 0);
}

TEST(PercentageDockTree, InfosAndHotButtons)
{
    QWidget site;
    site.resize(200, 300);
    QWidget a(&site), b(&site);
    a.setObjectName("a");
    b.setObjectName("b");
    TPercentageDockTree tree(&site);
    tree.InsertControl(&a);
    tree.InsertControl(&a);
    tree.InsertControl(&b);
    ASSERT_EQ(tree.ControlCount(), 2) << "a control inserted twice keeps one info";
    tree.PaintDockFrame();
    const TRect ca = tree.Info(&a)->CaptionRect();
    const TRect close = TPercentageDockTree::CloseButtonRect(ca, tree.Orientation());
    tree.MouseMove(TPoint{close.Left + 2, close.Top + 2});
    EXPECT_EQ(tree.Info(&a)->HotButton(), HTCLOSE);
    const TRect pin = TPercentageDockTree::PinButtonRect(tree.Info(&b)->CaptionRect(), tree.Orientation());
    tree.MouseMove(TPoint{pin.Left + 2, pin.Top + 2});
    EXPECT_EQ(tree.Info(&a)->HotButton(), HTNOWHERE);
    EXPECT_EQ(tree.Info(&b)->HotButton(), HTPIN);
    tree.MouseMove(TPoint{-50, -50});
    EXPECT_EQ(tree.Info(&b)->HotButton(), HTNOWHERE) << "outside every caption";
    tree.MouseMove(TPoint{pin.Left + 2, pin.Top + 2});
    tree.MouseLeave();
    EXPECT_EQ(tree.Info(&b)->HotButton(), HTNOWHERE);
    tree.RemoveControl(&a);
    EXPECT_EQ(tree.Info(&a), nullptr);

    // The layout round-trips; damaged bytes raise.
    tree.InsertControl(&a, 0);
    const QByteArray saved = tree.SaveToStream();
    TPercentageDockTree other(&site);
    other.InsertControl(&b);
    other.InsertControl(&a);
    other.LoadFromStream(saved);
    EXPECT_EQ(other.Control(0), &a);
    EXPECT_EQ(other.SaveToStream(), saved);
    EXPECT_THROW(other.LoadFromStream(saved.left(saved.size() - 3)), EReadError);
    EXPECT_THROW(other.LoadFromStream(QByteArray("garbage")), EReadError);
}

TEST(TabDockHost, DropIndexFromThePointOverTheTabs)
{
    const std::vector<QRect> tabs{QRect(0, 0, 60, 24), QRect(60, 0, 80, 24), QRect(140, 0, 50, 24)};
    struct Case {
        QPoint P;
        int Dragged;
        int Expected;
    } cases[] = {
        {{3, 30}, -1, 0},   // no tab, within 4 px of the start edge
        {{4, 30}, -1, 0},   //
        {{5, 30}, -1, 3},   // no tab further on: appended
        {{300, 10}, -1, 3}, // beyond the last tab
        {{10, 10}, -1, 0},  // first half of tab 0
        {{40, 10}, -1, 1},  // second half of tab 0
        {{110, 10}, 0, 1},  // past the middle of tab 1, dragged tab before it
        {{70, 10}, 0, 0},   // first half of tab 1, dragged tab before it
        {{70, 10}, 1, 1},   // over the dragged tab itself
        {{150, 10}, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTabDockHostForm::TabDropIndex(tabs, c.Dragged, c.P, false), c.Expected)
            << c.P.x() << "," << c.P.y() << " dragged " << c.Dragged;
    // Side tabs measure along y.
    const std::vector<QRect> side{QRect(0, 0, 24, 60), QRect(0, 60, 24, 60)};
    EXPECT_EQ(TTabDockHostForm::TabDropIndex(side, -1, QPoint(30, 2), true), 0);
    EXPECT_EQ(TTabDockHostForm::TabDropIndex(side, -1, QPoint(30, 200), true), 2);
    EXPECT_EQ(TTabDockHostForm::TabDropIndex(side, -1, QPoint(10, 100), true), 2);
}

// A tool window with some content.
template <class Form = TDockableForm> Form* MakeTool(const QString& Caption, const QString& Section, const QString& Text)
{
    auto* f = new Form();
    f->setWindowTitle(Caption);
    f->SetDeskSection(Section);
    f->setObjectName(Section);
    auto* l = new QVBoxLayout(f);
    auto* label = new QLabel(Text, f);
    label->setWordWrap(true);
    l->addWidget(label);
    l->addStretch();
    f->resize(240, 200);
    return f;
}

// Presses a tab, moves past the drag distance and on to To (tab-row coordinates), releases there.
void DragTab(QTabBar* Tabs, int Tab, QPoint To)
{
    const QPoint from = Tabs->tabRect(Tab).center();
    QTest::mousePress(Tabs, Qt::LeftButton, {}, from);
    QTest::mouseMove(Tabs, from + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(Tabs, To);
    QTest::mouseRelease(Tabs, Qt::LeftButton, {}, To);
}

// Runs what the event loop has waiting: posted releases, then deferred deletes.
void RunPostedWork()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits for what the window system owes Window: exposed, and every change asked of it delivered (on
// X a round trip to the server: a configure it still owes would move or resize the window later).
bool Settled(QWidget* Window)
{
    if (!QTest::qWaitForWindowExposed(Window))
        return false;
    QGuiApplication::sync();
    return true;
}

// Paints a join host once the window system shows it as it is, so that its zone captions are known
// (a paint of a window not yet exposed never happens): true once every shown client's caption is.
bool PaintZoneCaptions(TJoinDockForm* Join)
{
    if (!Settled(Join))
        return false;
    const auto recorded = [Join] {
        for (int i = 0; i < Join->DockManager()->ControlCount(); ++i)
            if (QWidget* c = Join->DockManager()->Control(i); c && !c->isHidden() && Join->DockManager()->Info(c)->CaptionRect().IsEmpty())
                return false;
        return true;
    };
    Join->repaint();
    return QTest::qWaitFor([&] {
        if (recorded())
            return true;
        Join->update();
        return false;
    });
}

class TabDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeDockForms();
        Host = new TTabDockHostForm();
        A = MakeTool("Object Inspector", "ObjectInspector", "Properties of the selected style object.");
        B = MakeTool("Structure", "Structure", "The tree of the designed objects.");
        C = MakeTool("Messages", "Messages", "Build messages.");
        for (auto* f : {A.data(), B.data(), C.data()})
            f->show();
    }
    void TearDown() override
    {
        delete A.data();
        delete B.data();
        delete C.data();
        delete Host.data();
        FinalizeDockForms();
    }
    QStringList TabTexts() const
    {
        QStringList t;
        for (int i = 0; i < Host->Tabs()->count(); ++i)
            t << Host->Tabs()->tabText(i);
        return t;
    }
    QPointer<TTabDockHostForm> Host;
    QPointer<TDockableForm> A, B, C;
};

TEST_F(TabDock, DockedWindowsBecomeTabPages)
{
    A->ManualDock(Host);
    EXPECT_FALSE(Host->Tabs()->isVisible()) << "one tab: no tab set";
    B->ManualDock(Host);
    Host->show();
    EXPECT_TRUE(Host->Tabs()->isVisible());
    EXPECT_EQ(TabTexts(), (QStringList{"Object Inspector", "Structure"}));
    EXPECT_EQ(A->HostDockSite(), Host);
    EXPECT_EQ(Host->windowTitle(), "Structure");
    EXPECT_EQ(Host->ActivePage(), Host->FindDockInfo(B)->TabSheet());
    // Clicking the first tab shows its page.
    QTest::mouseClick(Host->Tabs(), Qt::LeftButton, {}, Host->Tabs()->tabRect(0).center());
    EXPECT_EQ(Host->ActivePage(), Host->FindDockInfo(A)->TabSheet());
    EXPECT_TRUE(A->isVisible());
    EXPECT_FALSE(B->isVisible());
    EXPECT_EQ(Host->windowTitle(), "Object Inspector");
    // Renaming a client renames its tab.
    A->setWindowTitle("Inspector");
    EXPECT_EQ(TabTexts().front(), "Inspector");
}

// A replacement takes the replaced client's tab; the replaced client floats and is no longer
// the host's last focused client.
TEST_F(TabDock, AReplacementTakesTheReplacedClientsTab)
{
    A->ManualDock(Host);
    B->ManualDock(Host);
    Host->show();
    Host->ClientActivated(A);
    ASSERT_EQ(Host->LastFocusedClient(), A.data());
    EXPECT_FALSE(Host->DockReplaceDockClient(C, nullptr, A)) << "C is no client here";
    EXPECT_TRUE(Host->DockReplaceDockClient(A, nullptr, C));
    EXPECT_EQ(TabTexts(), (QStringList{"Messages", "Structure"}));
    EXPECT_EQ(C->HostDockSite(), Host);
    EXPECT_EQ(A->HostDockSite(), nullptr);
    EXPECT_TRUE(A->isVisible());
    EXPECT_EQ(Host->LastFocusedClient(), nullptr);
}

TEST_F(TabDock, SetTabIndexShiftsTheOthersAndIsClamped)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    TTabDockInfo* ia = Host->FindDockInfo(A);
    TTabDockInfo* ib = Host->FindDockInfo(B);
    TTabDockInfo* ic = Host->FindDockInfo(C);
    ia->SetTabIndex(2);
    EXPECT_EQ(TabTexts(), (QStringList{"Structure", "Messages", "Object Inspector"}));
    EXPECT_EQ(ib->TabIndex(), 0);
    EXPECT_EQ(ic->TabIndex(), 1);
    EXPECT_EQ(ia->TabIndex(), 2);
    ic->SetTabIndex(0);
    EXPECT_EQ(TabTexts(), (QStringList{"Messages", "Structure", "Object Inspector"}));
    EXPECT_EQ(ib->TabIndex(), 1);
    // A huge index (say from a desktop file) goes to the last place, appending nothing.
    ic->SetTabIndex(1000000);
    EXPECT_EQ(Host->Tabs()->count(), 3);
    EXPECT_EQ(ic->TabIndex(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Host->DockInfoOfTab(i)->TabIndex(), i) << "every tab carries its info";
}

// With a hidden window (which has no tab) a tab moved past the end, or a window dragged in
// beyond the last tab, takes the last place: no empty tab is left behind.
TEST_F(TabDock, ATabMovedPastTheEndLeavesNoEmptyTab)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->resize(420, 300);
    Host->show();
    B->hide();
    ASSERT_EQ(TabTexts(), (QStringList{"Object Inspector", "Messages"}));
    Host->FindDockInfo(A)->SetTabIndex(2);
    EXPECT_EQ(TabTexts(), (QStringList{"Messages", "Object Inspector"}));
    QPointer<TDockableForm> d = MakeTool("Fourth", "Fourth", "");
    d->show();
    const QRect last = Host->Tabs()->tabRect(1);
    Host->DockTabDragEnter(d, QPoint(last.right() + 40, last.center().y()));
    EXPECT_EQ(TabTexts(), (QStringList{"Messages", "Object Inspector", "Fourth"}));
    Host->DockTabDragDrop(d);
    EXPECT_EQ(TabTexts(), (QStringList{"Messages", "Object Inspector", "Fourth"}));
    for (int i = 0; i < Host->Tabs()->count(); ++i)
        EXPECT_TRUE(Host->DockInfoOfTab(i)) << "tab " << i << " carries its info";
    d->ManualDock(nullptr);
    delete d.data();
}

// A tab host dropped on another's tab row brings its windows as tabs; the tab its drag showed
// goes, and no window is left out.
TEST_F(TabDock, ATabHostDroppedOnATabRowBringsItsWindows)
{
    A->ManualDock(Host);
    B->ManualDock(Host);
    Host->show();
    QPointer<TTabDockHostForm> other = new TTabDockHostForm();
    C->ManualDock(other);
    QPointer<TDockableForm> d = MakeTool("Fourth", "Fourth", "");
    d->show();
    d->ManualDock(other);
    other->show();
    Host->DockTabDragEnter(other, Host->Tabs()->tabRect(0).center());
    EXPECT_EQ(Host->Tabs()->count(), 3) << "the dragged host's tab";
    Host->DockTabDragDrop(other);
    RunPostedWork();
    EXPECT_EQ(C->HostDockSite(), Host.data());
    EXPECT_EQ(d->HostDockSite(), Host.data());
    EXPECT_EQ(Host->Tabs()->count(), 4);
    for (int i = 0; i < Host->Tabs()->count(); ++i) {
        const TTabDockInfo* info = Host->DockInfoOfTab(i);
        ASSERT_TRUE(info) << i;
        EXPECT_NE(info->DockClient(), other.data()) << i;
        EXPECT_EQ(info->DockClient()->parentWidget(), info->TabSheet()) << i;
    }
    EXPECT_FALSE(Host->DraggingInfo());
    d->ManualDock(nullptr);
    delete d.data();
    delete other.data();
}

TEST_F(TabDock, DraggingATabReordersAndLeavingRestores)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->show();
    Host->Tabs()->setCurrentIndex(1);
    const QPoint end(Host->Tabs()->tabRect(2).right() - 2, Host->Tabs()->tabRect(2).center().y());
    Host->DockTabDragEnter(A, Host->Tabs()->tabRect(0).center());
    Host->DockTabDragMove(end);
    EXPECT_EQ(TabTexts(), (QStringList{"Structure", "Messages", "Object Inspector"}));
    Host->DockTabDragLeave();
    EXPECT_EQ(TabTexts(), (QStringList{"Object Inspector", "Structure", "Messages"}));
    EXPECT_EQ(Host->Tabs()->currentIndex(), 1) << "selection of the drag's start";
    Host->DockTabDragEnter(A, Host->Tabs()->tabRect(0).center());
    Host->DockTabDragMove(end);
    Host->DockTabDragDrop(A);
    EXPECT_EQ(TabTexts(), (QStringList{"Structure", "Messages", "Object Inspector"}));
    EXPECT_EQ(A->HostDockSite(), Host);
}

// Mouse sequences on the tab row: a drag within it reorders, a drop outside it undocks only the
// dragged window.
TEST_F(TabDock, TabsAreReorderedByDraggingAndLeaveOnlyWhenDraggedOut)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->setGeometry(100, 100, 420, 300);
    Host->show();
    QApplication::processEvents();
    QTabBar* tabs = Host->Tabs();
    // Past the drag distance but within the row: the first tab goes last, nothing leaves.
    DragTab(tabs, 0, QPoint(tabs->tabRect(2).right() - 3, tabs->tabRect(2).center().y()));
    EXPECT_EQ(TabTexts(), (QStringList{"Structure", "Messages", "Object Inspector"}));
    for (auto* f : {A.data(), B.data(), C.data()})
        EXPECT_EQ(f->HostDockSite(), Host) << f->windowTitle().toStdString();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(Host->ActivePage(), Host->FindDockInfo(A)->TabSheet());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Host->DockInfoOfTab(i)->TabIndex(), i);
    // And back to the front (within 4 pixels of the row's start).
    DragTab(tabs, 2, QPoint(2, tabs->tabRect(0).center().y()));
    EXPECT_EQ(TabTexts(), (QStringList{"Object Inspector", "Structure", "Messages"}));

    // Out of the tab row: that window floats where it was dropped; the others stay.
    const QPoint away = tabs->mapFromGlobal(Host->mapToGlobal(QPoint(150, Host->height() + 200)));
    DragTab(tabs, 1, away);
    EXPECT_EQ(B->HostDockSite(), nullptr);
    EXPECT_TRUE(B->isWindow());
    EXPECT_TRUE(B->isVisible());
    EXPECT_NEAR(B->y(), Host->mapToGlobal(QPoint(0, Host->height() + 200)).y(), 20);
    EXPECT_EQ(A->HostDockSite(), Host);
    EXPECT_EQ(C->HostDockSite(), Host);
    EXPECT_EQ(TabTexts(), (QStringList{"Object Inspector", "Messages"}));
    EXPECT_FALSE(Host->ReleasePosted());
    QApplication::processEvents();
    ASSERT_TRUE(Host);

    // Dropped back on the tab row, it becomes a tab at that place again.
    QWidget* strip = B->CaptionStrip();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(30, 6));
    QTest::mouseMove(strip, QPoint(45, 10));
    const QPoint row = tabs->mapToGlobal(QPoint(2, tabs->height() / 2));
    QTest::mouseMove(strip, strip->mapFromGlobal(row));
    EXPECT_TRUE(B->DragObject()->DockRect().IsEmpty()) << "no preview over a tab row";
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFromGlobal(row));
    EXPECT_EQ(B->HostDockSite(), Host);
    EXPECT_EQ(TabTexts(), (QStringList{"Structure", "Object Inspector", "Messages"}));
}

// A host left with one tab after a drag-out gives way to that window, which stays where the host
// was and stays visible.
TEST_F(TabDock, DraggingOutOfATwoTabHostLeavesTheOtherWindowInItsPlace)
{
    A->ManualDock(Host);
    B->ManualDock(Host);
    Host->setGeometry(100, 100, 420, 300);
    Host->show();
    QTabBar* tabs = Host->Tabs();
    DragTab(tabs, 0, tabs->mapFromGlobal(Host->mapToGlobal(QPoint(150, Host->height() + 200))));
    EXPECT_EQ(A->HostDockSite(), nullptr);
    const QPoint hostAt = Host->pos();
    RunPostedWork();
    EXPECT_FALSE(Host) << "released";
    EXPECT_EQ(B->HostDockSite(), nullptr);
    EXPECT_TRUE(B->isVisible());
    EXPECT_EQ(B->pos(), hostAt);
}

// Escape during a tab drag puts the tab back.
TEST_F(TabDock, EscapeCancelsATabDrag)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->show();
    QTabBar* tabs = Host->Tabs();
    const QPoint from = tabs->tabRect(0).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, from);
    QTest::mouseMove(tabs, from + QPoint(12, 0));
    QTest::mouseMove(tabs, QPoint(tabs->tabRect(2).right() - 3, from.y()));
    EXPECT_EQ(TabTexts().last(), "Object Inspector");
    QTest::keyClick(tabs, Qt::Key_Escape);
    EXPECT_EQ(TabTexts(), (QStringList{"Object Inspector", "Structure", "Messages"}));
    EXPECT_FALSE(A->DragObject());
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, from);
    EXPECT_EQ(A->HostDockSite(), Host);
}

TEST_F(TabDock, HidingTabsHidesTheTabSetThenTheHost)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->show();
    Host->HideTab(2);
    EXPECT_EQ(Host->Tabs()->count(), 2);
    EXPECT_TRUE(Host->Tabs()->isVisible());
    Host->HideTab(1);
    EXPECT_FALSE(Host->Tabs()->isVisible()) << "second-last tab hidden";
    Host->HideTab(0);
    EXPECT_FALSE(Host->isVisible()) << "last tab hidden";
    // Showing a client again brings its tab and the host back.
    B->show();
    EXPECT_TRUE(Host->isVisible());
    EXPECT_EQ(TabTexts(), QStringList{"Structure"});
}

// Hides the client of a tab through the tab row's menu, as the user does (right click, Hide).
void HideTabByMenu(TTabDockHostForm* Host, int Tab)
{
    emit Host->Tabs()->customContextMenuRequested(Host->Tabs()->tabRect(Tab).center());
    const QPointer<QMenu> menu = Host->TabPosPopupMenu();
    QAction* hide = menu->actions().last();
    ASSERT_TRUE(hide->isEnabled());
    hide->trigger();
    if (menu) // a handler may delete the host
        menu->hide();
}

// Whatever way every tab of a floating host went, showing one of its windows brings the host
// back with that window as the current, shown page (and its caption).
TEST_F(TabDock, ShowingAClientOfAHostWhoseTabsAreAllHiddenShowsItsPage)
{
    enum class Way { Menu, HideTab, Hide };
    const struct Route {
        const char* Name;
        bool CurrentFirst; // the current tab's window goes first, else the one behind it
        Way First, Second; // the tab row is gone for the second: the menu serves only the first
    } routes[] = {
        {"tab menu on the current tab, then hide()", true, Way::Menu, Way::Hide},
        {"tab menu on the tab behind, then hide()", false, Way::Menu, Way::Hide},
        {"the menu's Hide on both", true, Way::HideTab, Way::HideTab},
        {"hide() on both", true, Way::Hide, Way::Hide},
        {"hide() one after the other, the one behind first", false, Way::Hide, Way::Hide},
    };
    for (const Route& r : routes)
        for (const bool viaShowDesktopForm : {true, false})
            for (const bool showFirstHidden : {true, false}) {
                TearDown();
                SetUp();
                const std::string what = std::string(r.Name) + (viaShowDesktopForm ? ", ShowDesktopForm" : ", show()") +
                    (showFirstHidden ? ", first hidden" : ", last hidden");
                A->ManualDock(Host);
                B->ManualDock(Host);
                Host->show();
                ASSERT_EQ(Host->Tabs()->currentIndex(), 1) << what;
                TDockableForm* first = r.CurrentFirst ? B.data() : A.data();
                TDockableForm* second = r.CurrentFirst ? A.data() : B.data();
                auto hide = [&](TDockableForm* f, Way way) {
                    const int tab = Host->FindDockInfo(f)->TabIndex();
                    if (way == Way::Menu)
                        HideTabByMenu(Host, tab);
                    else if (way == Way::HideTab)
                        Host->HideTab(tab);
                    else
                        f->hide();
                };
                hide(first, r.First);
                ASSERT_TRUE(Host->isVisible()) << what;
                EXPECT_EQ(Host->ActivePage(), Host->FindDockInfo(second)->TabSheet()) << what;
                hide(second, r.Second);
                ASSERT_FALSE(Host->isVisible()) << what << ": no tab left";
                TDockableForm* shown = showFirstHidden ? first : second;
                if (viaShowDesktopForm)
                    EXPECT_EQ(ShowDesktopForm(shown), Host.data()) << what;
                else
                    shown->show();
                RunPostedWork();
                ASSERT_TRUE(Host) << what;
                EXPECT_TRUE(Host->isVisible()) << what;
                EXPECT_TRUE(shown->isVisible()) << what << ": on screen";
                const TTabDockInfo* info = Host->FindDockInfo(shown);
                ASSERT_TRUE(info) << what;
                EXPECT_EQ(Host->Tabs()->currentIndex(), info->TabIndex()) << what;
                EXPECT_EQ(Host->ActivePage(), info->TabSheet()) << what;
                EXPECT_EQ(Host->windowTitle(), shown->windowTitle()) << what;
                EXPECT_EQ(TabTexts(), QStringList{shown->windowTitle()}) << what;
                // The other one comes back as a second tab, the current one then.
                TDockableForm* other = shown == first ? second : first;
                ShowDesktopForm(other);
                EXPECT_TRUE(other->isVisible()) << what;
                EXPECT_FALSE(shown->isVisible()) << what << ": behind the other's tab";
                EXPECT_EQ(Host->Tabs()->count(), 2) << what;
                EXPECT_TRUE(Host->Tabs()->isVisible()) << what;
            }
}

TEST_F(TabDock, TabPositionsOutsideTheRangeAreIgnored)
{
    Host->PlaceTabs(0);
    EXPECT_EQ(Host->TabPosition(), 0);
    EXPECT_EQ(Host->Tabs()->shape(), QTabBar::RoundedNorth);
    Host->PlaceTabs(7);
    Host->PlaceTabs(-1);
    EXPECT_EQ(Host->TabPosition(), 0);
    Host->PlaceTabs(3);
    EXPECT_EQ(Host->Tabs()->shape(), QTabBar::RoundedEast);
}

// The tab height follows the host's font: its line height x 1.2 (rounded up), at least 24, up to
// a multiple of 4; the row is 4 more, across it for tabs on the sides.
TEST_F(TabDock, TabHeightIsTheFontLineTimesOnePointTwo)
{
    A->ManualDock(Host);
    B->ManualDock(Host);
    Host->resize(420, 300);
    Host->show();
    for (const int pixels : {9, 13, 17, 22, 30}) {
        QFont font = Host->font();
        font.setPixelSize(pixels);
        Host->setFont(font);
        QApplication::processEvents();
        const int line = int(std::ceil(QFontMetrics(font).height() * 1.2));
        const int tab = (std::max(line, 24) + 3) / 4 * 4;
        EXPECT_EQ(Host->FontPointSize(), line) << pixels;
        EXPECT_EQ(Host->Tabs()->TabHeight(), tab) << pixels;
        EXPECT_EQ(Host->Tabs()->tabRect(0).height(), tab) << pixels;
        EXPECT_EQ(Host->Tabs()->height(), tab + 4) << pixels;
    }
    Host->PlaceTabs(2);
    QApplication::processEvents();
    const int tab = Host->Tabs()->TabHeight();
    EXPECT_EQ(Host->Tabs()->tabRect(0).width(), tab);
    EXPECT_EQ(Host->Tabs()->width(), tab + 4);
}

TEST_F(TabDock, DesktopFileListsTheClientsInTabOrder)
{
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(Host);
    Host->SetDeskSection("TabDockSite1");
    Host->FindDockInfo(A)->SetTabIndex(2);
    Host->Tabs()->setCurrentIndex(0);
    QTemporaryDir dir;
    {
        TDesktopFile desk(dir.filePath("layout.dsk"));
        Host->SaveWindowState(&desk, false);
        desk.UpdateFile();
        EXPECT_EQ(desk.ReadString("TabDockSite1", "TabDockClients", ""), "Structure,Messages,ObjectInspector");
        EXPECT_EQ(desk.ReadString("TabDockSite1", "ActiveTabID", ""), "Structure");
        EXPECT_EQ(desk.ReadInteger("TabDockSite1", "TabPosition", -1), 1);
    }
    // A new host loads the same clients in the same order.
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(nullptr);
    TDesktopFile desk(dir.filePath("layout.dsk"));
    desk.WriteInteger("TabDockSite1", "TabPosition", 9);
    auto* other = new TTabDockHostForm();
    other->SetDeskSection("TabDockSite1");
    other->LoadWindowState(&desk);
    QStringList texts;
    for (int i = 0; i < other->Tabs()->count(); ++i)
        texts << other->Tabs()->tabText(i);
    EXPECT_EQ(texts, (QStringList{"Structure", "Messages", "Object Inspector"}));
    EXPECT_EQ(other->TabPosition(), 1) << "position 9 ignored";
    EXPECT_EQ(other->Tabs()->currentIndex(), 0);
    // An empty client list aborts silently.
    desk.WriteString("TabDockSite1", "TabDockClients", "");
    auto* empty = new TTabDockHostForm();
    empty->SetDeskSection("TabDockSite1");
    EXPECT_THROW(empty->LoadWindowState(&desk), EAbort);
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(nullptr);
    delete empty;
    delete other;
}

// The whole text of a desktop file.
QByteArray DesktopText(TDesktopFile& Desk)
{
    Desk.UpdateFile();
    QFile file(Desk.FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A tab host never shown saves for its windows the size its pages get once it shows: saved, loaded
// and saved again, the file stays the same.
TEST_F(TabDock, ANeverShownTabHostSavesThePageSizeItWillShow)
{
    Host->SetDeskSection("TabSite");
    Host->resize(500, 400);
    A->ManualDock(Host);
    B->ManualDock(Host);
    ASSERT_FALSE(Host->isVisible());
    QTemporaryDir dir;
    const auto save = [&](const QString& Name) {
        TDesktopFile desk(dir.filePath(Name));
        for (TDesktopForm* f : std::initializer_list<TDesktopForm*>{A, B, Host})
            f->SaveWindowState(&desk, false);
        return DesktopText(desk);
    };
    const QByteArray first = save("first.dsk");
    {
        TDesktopFile desk(dir.filePath("first.dsk"));
        TIDEDesktopService::BeginUpdate();
        Host->LoadWindowState(&desk);
        TIDEDesktopService::EndUpdate();
        RunPostedWork();
    }
    ASSERT_TRUE(Host);
    EXPECT_FALSE(Host->isVisible()) << "saved hidden";
    EXPECT_EQ(save("again.dsk").toStdString(), first.toStdString());
    // Shown, its pages have the saved size.
    Host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host));
    QTRY_COMPARE(Host->DockPanel()->size(), Host->FindDockInfo(B)->TabSheet()->size());
    TDesktopFile desk(dir.filePath("first.dsk"));
    const QRect work = PrimaryWorkArea();
    for (const char* s : {"ObjectInspector", "Structure"}) {
        EXPECT_NEAR(TIDEDesktopService::RelativeToActual(desk.ReadInteger(s, "Width", 0), work.width()),
                    Host->DockPanel()->width(), 1) << s;
        EXPECT_NEAR(TIDEDesktopService::RelativeToActual(desk.ReadInteger(s, "Height", 0), work.height()),
                    Host->DockPanel()->height(), 1) << s;
    }
}

TEST(DockableForm, DropOnAFloatingFormMakesAHost)
{
    InitializeDockForms();
    QPointer<TDockableForm> target = MakeTool("Target", "Target", "");
    QPointer<TDockableForm> dragged = MakeTool("Dragged", "Dragged", "");
    target->setGeometry(100, 100, 350, 250);
    target->show();
    dragged->show();
    const QPoint o = target->mapToGlobal(QPoint(0, 0));
    // In the centre: a tab host.
    const TRect tabRect = target->DockOver(TPoint{o.x() + 175, o.y() + 125});
    EXPECT_EQ(target->IDEDockType(), TIDEDockType::dtTab);
    EXPECT_EQ(tabRect, TabDockRect(Bounds(o.x(), o.y(), 350, 250)));
    // Near the left edge: a join host, the left half previewed.
    const TRect half = target->DockOver(TPoint{o.x() + 3, o.y() + 125});
    EXPECT_EQ(target->IDEDockType(), TIDEDockType::dtJoin);
    EXPECT_EQ(target->DockEdge(), TAlign::alLeft);
    EXPECT_EQ(half.Width(), target->frameGeometry().width() / 2);
    EXPECT_TRUE(target->FormGetSiteInfo(dragged, TPoint{o.x() + 3, o.y() + 3}));
    QPointer<TBaseDockHostForm> host = target->DockIntoNewHost(dragged);
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->IsJoinDockHost());
    EXPECT_EQ(target->HostDockSite(), host);
    EXPECT_EQ(dragged->HostDockSite(), host);
    EXPECT_EQ(host->windowTitle(), "Target, Dragged");
    {
        // A third window keeps the host when the close button hides one (the mouse, sent through
        // the window, runs the event loop and with it a release).
        QPointer<TDockableForm> third = MakeTool("Third", "Third", "");
        third->show();
        third->ManualDock(host, target, TAlign::alBottom);
        host->resize(300, 260);
        // The close button of a zone caption hides its client.
        auto* join = static_cast<TJoinDockForm*>(host.data());
        ASSERT_TRUE(PaintZoneCaptions(join));
        const TRect close = TPercentageDockTree::CloseButtonRect(join->DockManager()->Info(dragged)->CaptionRect(),
                                                                 join->DockManager()->Orientation());
        const QPoint cp(close.Left + close.Width() / 2, close.Top + close.Height() / 2);
        QTest::mouseMove(join->windowHandle(), cp);
        EXPECT_EQ(join->DockManager()->Info(dragged)->HotButton(), HTCLOSE);
        QTest::mouseClick(join->windowHandle(), Qt::LeftButton, {}, cp);
        EXPECT_TRUE(dragged->isHidden());
        dragged->show();
        third->ManualDock(nullptr);
        delete third.data();
        TIDEDragDockObject drag(dragged);
        drag.DrawDragDockImage(Bounds(10, 10, 200, 120));
        EXPECT_TRUE(drag.BlendForm()->isVisible());
        drag.DrawDragDockImage(TRect());
        EXPECT_FALSE(drag.BlendForm()->isVisible());
    }
    // Two forms in the same host cannot be combined again; a join host cannot dock.
    EXPECT_FALSE(target->FormGetSiteInfo(dragged, TPoint{o.x() + 175, o.y() + 125}));
    EXPECT_FALSE(dragged->FormGetSiteInfo(host, TPoint{0, 0}));
    // The second-last client leaving posts the release; the last one takes the host's place.
    dragged->ManualDock(nullptr);
    EXPECT_TRUE(host->ReleasePosted());
    RunPostedWork();
    EXPECT_FALSE(host);
    EXPECT_EQ(target->HostDockSite(), nullptr);
    EXPECT_TRUE(target->isWindow());
    delete target.data();
    delete dragged.data();
    FinalizeDockForms();
}

TEST(DockableForm, DockSizesAndStayOnTopInTheDesktopFile)
{
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("d.dsk"));
    TDockableForm f;
    f.SetDeskSection("Tool");
    f.SetLRDockWidth(PrimaryWorkArea().width() / 4);
    f.SetTBDockHeight(PrimaryWorkArea().height() / 2);
    f.SetStayOnTop(true);
    f.SaveWindowState(&desk, false);
    EXPECT_EQ(desk.ReadInteger("Tool", "LRDockWidth", 0), 2500);
    EXPECT_EQ(desk.ReadInteger("Tool", "TBDockHeight", 0), 5000);
    EXPECT_TRUE(desk.ReadBool("Tool", "StayOnTop", false));
    TDockableForm g;
    g.SetDeskSection("Tool");
    g.LoadWindowState(&desk);
    EXPECT_EQ(g.LRDockWidth(), PrimaryWorkArea().width() / 4);
    EXPECT_EQ(g.FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_TRUE(g.StayOnTopCmd()->isChecked());
    EXPECT_TRUE(g.Dockable());
    // Floated above its monitor, a form starts at the monitor's top.
    g.ManualFloat(QPoint(40, -500));
    EXPECT_EQ(g.pos().y(), QGuiApplication::primaryScreen()->geometry().top());
    g.DockableCmd()->trigger();
    EXPECT_FALSE(g.Dockable());
    EXPECT_EQ(g.DragKind(), TDragKind::dkDrag);
}

// ---------------------------------------------------------------------------------------
// Docking by mouse

// Drags a floating form by its caption strip to Target (screen coordinates) and drops it there,
// the mouse sent through its window. Returns the preview rectangle shown just before the drop.
TRect DragCaptionTo(TDockableForm* Dragged, QPoint Target)
{
    QWindow* window = Dragged->windowHandle();
    const QPoint start = Dragged->CaptionStrip()->mapTo(Dragged, QPoint(40, Dragged->CaptionStrip()->height() / 2));
    const QPoint to = Dragged->mapFromGlobal(Target);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + QPoint(12, 4));
    QTest::mouseMove(window, to);
    const TRect preview = Dragged->DragObject() ? Dragged->DragObject()->DockRect() : TRect();
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    return preview;
}

class DockDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeDockForms();
        Target = MakeTool("Target", "Target", "Target tool window");
        Dragged = MakeTool("Dragged", "Dragged", "Dragged tool window");
        Target->setGeometry(100, 100, 350, 250);
        Dragged->setGeometry(600, 100, 240, 200);
        Target->show();
        Dragged->show();
    }
    void TearDown() override
    {
        delete Target.data();
        delete Dragged.data();
        for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
            delete h;
        FinalizeDockForms();
    }
    QPoint TargetPoint(int X, int Y) const { return Target->mapToGlobal(QPoint(X, Y)); }
    QPointer<TDockableForm> Target, Dragged;
};

TEST_F(DockDrag, FloatingFormsCarryACaptionStripThatDocksNeverShows)
{
    ASSERT_TRUE(Dragged->CaptionStrip());
    EXPECT_TRUE(Dragged->CaptionStrip()->isVisible());
    EXPECT_EQ(Dragged->CaptionStrip()->height(), TPercentageDockTree::GrabberSizeFor(Dragged));
    EXPECT_EQ(Dragged->contentsMargins().top(), Dragged->CaptionStrip()->height()) << "content below the strip";
    auto* host = new TTabDockHostForm();
    Dragged->ManualDock(host);
    EXPECT_FALSE(Dragged->CaptionStrip()->isVisible()) << "docked: the host shows the caption";
    EXPECT_EQ(Dragged->contentsMargins().top(), 0);
    Dragged->ManualDock(nullptr);
    EXPECT_TRUE(Dragged->CaptionStrip()->isVisible());
    Dragged->SetDockable(false);
    EXPECT_FALSE(Dragged->CaptionStrip()->isVisible()) << "a form that does not dock has no strip";
    delete host;
}

// Where the caption is dropped on the target decides the host and the side of the dragged form.
TEST_F(DockDrag, DroppingTheCaptionOnAnEdgeOrTheCentre)
{
    const struct {
        const char* Where;
        QPoint At; // in the target's client coordinates (350 x 250)
        bool Tabbed;
        TZoneSplit Split;
        bool DraggedFirst;
    } cases[] = {
        {"left edge", {5, 125}, false, TZoneSplit::zsHorizontal, true},
        {"right edge", {345, 125}, false, TZoneSplit::zsHorizontal, false},
        {"top edge", {175, 4}, false, TZoneSplit::zsVertical, true},
        {"bottom edge", {175, 246}, false, TZoneSplit::zsVertical, false},
        {"centre", {175, 125}, true, TZoneSplit::zsVertical, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const TRect frame = TRect::FromQRect(Target->frameGeometry());
        const TRect tabRect = Target->GetTabDockRect();
        const TRect preview = DragCaptionTo(Dragged, TargetPoint(c.At.x(), c.At.y()));
        auto* host = qobject_cast<TBaseDockHostForm*>(Target->HostDockSite());
        ASSERT_TRUE(host) << c.Where;
        EXPECT_EQ(Dragged->HostDockSite(), host) << c.Where;
        EXPECT_FALSE(Dragged->DragObject()) << "the drag ended";
        if (c.Tabbed) {
            ASSERT_TRUE(host->IsTabDockHost()) << c.Where;
            EXPECT_EQ(preview, tabRect) << c.Where;
        } else {
            auto* join = qobject_cast<TJoinDockForm*>(host);
            ASSERT_TRUE(join) << c.Where;
            EXPECT_EQ(join->DockManager()->SplitOf(Dragged), c.Split) << c.Where;
            EXPECT_EQ(join->DockManager()->Control(0), c.DraggedFirst ? Dragged.data() : Target.data()) << c.Where;
            const bool across = c.Split == TZoneSplit::zsHorizontal;
            const int draggedAt = across ? Dragged->x() : Dragged->y(), targetAt = across ? Target->x() : Target->y();
            EXPECT_EQ(draggedAt < targetAt, c.DraggedFirst) << c.Where;
            EXPECT_EQ(preview.Width(), across ? frame.Width() / 2 : frame.Width()) << c.Where;
            EXPECT_EQ(preview.Height(), across ? frame.Height() : frame.Height() / 2) << c.Where;
        }
    }
}

// Left edge: the join host puts the dragged form on the left, and the splitter between the two
// resizes them.
TEST_F(DockDrag, JoinHostZonesAreResizedByTheirSplitter)
{
    DragCaptionTo(Dragged, TargetPoint(5, 125));
    auto* join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    ASSERT_TRUE(join);
    join->resize(500, 300);
    QApplication::processEvents();
    EXPECT_LT(Dragged->x() + Dragged->width(), Target->x()) << "dragged on the left";
    EXPECT_EQ(Dragged->y(), Target->y());
    const auto bars = join->DockManager()->Splitters();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].Split, TZoneSplit::zsHorizontal);
    EXPECT_EQ(bars[0].Bar.Width(), join->DockManager()->BorderWidth());
    const int leftBefore = Dragged->width(), rightBefore = Target->width();
    const QPoint grip(bars[0].Bar.Left + 3, (bars[0].Bar.Top + bars[0].Bar.Bottom) / 2);
    QWindow* window = join->windowHandle();
    QTest::mouseMove(window, grip);
    EXPECT_EQ(join->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    QTest::mouseMove(window, grip + QPoint(60, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, grip + QPoint(60, 0));
    EXPECT_NEAR(Dragged->width(), leftBefore + 60, 1);
    EXPECT_NEAR(Target->width(), rightBefore - 60, 1);
    // Far past the other zone: it keeps its minimum.
    const QPoint moved(join->DockManager()->Splitters()[0].Bar.Left + 3, grip.y());
    QTest::mousePress(window, Qt::LeftButton, {}, moved);
    QTest::mouseMove(window, moved + QPoint(1000, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, moved + QPoint(1000, 0));
    EXPECT_EQ(Target->width(), join->DockManager()->GrabberSize() + 16);
    // The sizes go into the layout bytes and come back.
    const QByteArray layout = join->DockManager()->SaveToStream();
    join->DockManager()->LoadFromStream(layout);
    EXPECT_EQ(join->DockManager()->SaveToStream(), layout);
}

// A zone caption drags its client: onto the other zone's right edge it changes sides, away from
// the host it floats and the host gives way to the other client.
TEST_F(DockDrag, ZoneCaptionsDragTheirClients)
{
    DragCaptionTo(Dragged, TargetPoint(5, 125));
    QPointer<TJoinDockForm> join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    ASSERT_TRUE(join);
    join->resize(500, 300);
    ASSERT_TRUE(PaintZoneCaptions(join));
    const auto dragZone = [&](TDockableForm* Client, QPoint To) {
        const TRect cap = join->DockManager()->Info(Client)->CaptionRect();
        const QPoint from(cap.Left + 30, (cap.Top + cap.Bottom) / 2);
        QWindow* window = join->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(10, 6));
        QTest::mouseMove(window, To);
        QTest::mouseRelease(window, Qt::LeftButton, {}, To);
    };
    ASSERT_FALSE(join->DockManager()->Info(Dragged)->CaptionRect().IsEmpty());
    dragZone(Dragged, QPoint(Target->geometry().right() - 3, Target->geometry().center().y()));
    EXPECT_EQ(Dragged->HostDockSite(), join);
    EXPECT_EQ(join->DockManager()->Control(0), Target.data()) << "the dragged form went to the right";
    EXPECT_GT(Dragged->x(), Target->x());
    // Dropped over its own zone it stays.
    join->repaint();
    dragZone(Dragged, Dragged->geometry().center());
    EXPECT_EQ(Dragged->HostDockSite(), join);
    EXPECT_EQ(join->DockManager()->Control(1), Dragged.data());
    // Away from the host.
    join->repaint();
    const QPoint hostAt = join->pos();
    dragZone(Dragged, join->mapFromGlobal(join->mapToGlobal(QPoint(0, 0)) + QPoint(300, 600)));
    EXPECT_EQ(Dragged->HostDockSite(), nullptr);
    EXPECT_TRUE(Dragged->isWindow());
    RunPostedWork();
    EXPECT_FALSE(join) << "a host left with one client is released";
    EXPECT_EQ(Target->HostDockSite(), nullptr);
    EXPECT_EQ(Target->pos(), hostAt);
}

// A third form dropped on a zone's bottom edge splits that zone only.
TEST_F(DockDrag, DroppingOnAJoinHostZoneSplitsThatZone)
{
    DragCaptionTo(Dragged, TargetPoint(5, 125));
    auto* join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    ASSERT_TRUE(join);
    QPointer<TDockableForm> third = MakeTool("Third", "Third", "");
    third->setGeometry(700, 500, 200, 150);
    third->show();
    const QRect z = Target->geometry();
    DragCaptionTo(third, join->mapToGlobal(QPoint(z.center().x(), z.bottom() - 3)));
    EXPECT_EQ(third->HostDockSite(), join);
    EXPECT_EQ(join->DockManager()->SplitOf(third), TZoneSplit::zsVertical);
    EXPECT_EQ(join->DockManager()->SplitOf(Dragged), TZoneSplit::zsHorizontal);
    EXPECT_GT(third->y(), Target->y());
    EXPECT_EQ(third->x(), Target->x()) << "below the target, beside the dragged form";
    // Leaving, it gives its room back to the target.
    third->ManualDock(nullptr);
    EXPECT_EQ(join->DockManager()->SplitOf(Target), TZoneSplit::zsHorizontal);
    delete third.data();
}

TEST_F(DockDrag, DroppedAwayFromEveryToolWindowTheFormFloatsThereAndHostsTrackFocus)
{
    const QPoint before = Dragged->pos();
    const QPoint press = Dragged->CaptionStrip()->mapToGlobal(QPoint(40, Dragged->CaptionStrip()->height() / 2));
    TRect preview = DragCaptionTo(Dragged, press + QPoint(-140, 90));
    EXPECT_FALSE(Dragged->HostDockSite());
    EXPECT_EQ(Dragged->pos(), before + QPoint(-140, 90)) << "moved with the mouse";
    EXPECT_EQ(preview, TRect::FromQRect(Dragged->frameGeometry())) << "the preview showed where it lands";
    EXPECT_TRUE(Dragged->DragObject() == nullptr);
    // Dropped with the mouse at the screen's right edge, it lands on the screen, where the preview
    // showed it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    preview = DragCaptionTo(Dragged, QPoint(screen.right(), screen.center().y()));
    EXPECT_FALSE(Dragged->HostDockSite());
    EXPECT_TRUE(screen.contains(Dragged->frameGeometry())) << "on the screen";
    EXPECT_EQ(Dragged->frameGeometry().right(), screen.right());
    EXPECT_EQ(preview, TRect::FromQRect(Dragged->frameGeometry())) << "the preview showed where it lands";
    // Join two, then the focus moves between them: the host remembers the last focused client.
    DragCaptionTo(Dragged, TargetPoint(5, 125));
    auto* join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    ASSERT_TRUE(join);
    join->show();
    join->activateWindow();
    auto* editA = new QLineEdit(Target);
    auto* editB = new QLineEdit(Dragged);
    editA->show();
    editB->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(join));
    editA->setFocus();
    EXPECT_EQ(join->LastFocusedClient(), Target.data());
    editB->setFocus();
    EXPECT_EQ(join->LastFocusedClient(), Dragged.data());
    join->ClientActivated(Target);
    EXPECT_EQ(join->LastFocusedClient(), Target.data());
    delete Target.data();
    EXPECT_EQ(join->LastFocusedClient(), nullptr) << "cleared when the client goes";
}

// Joins Dragged to the left of Target in a join host of 500 x 300 and paints it once, so that the
// zone captions are known.
TJoinDockForm* JoinSideBySide(TDockableForm* Dragged, TDockableForm* Target)
{
    DragCaptionTo(Dragged, Target->mapToGlobal(QPoint(5, 125)));
    auto* join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    if (!join)
        return nullptr;
    join->resize(500, 300);
    return PaintZoneCaptions(join) ? join : nullptr;
}

// The centre of a zone caption's close button, in host coordinates.
QPoint CloseButtonOf(TJoinDockForm* Join, QWidget* Client)
{
    const TRect close = TPercentageDockTree::CloseButtonRect(Join->DockManager()->Info(Client)->CaptionRect(),
                                                             Join->DockManager()->Orientation());
    return QPoint(close.Left + close.Width() / 2, close.Top + close.Height() / 2);
}

// A client's new caption, or a client hidden or shown, shows in the zone captions at once: the
// host repaints.
TEST_F(DockDrag, AClientsCaptionOrVisibilityRepaintsTheZoneCaptions)
{
    QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
    ASSERT_TRUE(join);
    QPointer<TDockableForm> third = MakeTool("Third", "Third", "");
    third->show();
    third->ManualDock(join, Target, TAlign::alBottom); // three: hiding one keeps the host
    struct TPaints : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            Count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"renamed", [&] { Dragged->setWindowTitle("Renamed"); }},
        {"hidden", [&] { third->hide(); }},
        {"shown", [&] { third->show(); }},
    };
    for (const auto& [what, change] : changes) {
        QApplication::processEvents();
        paints.Count = 0;
        join->installEventFilter(&paints);
        change();
        QApplication::processEvents();
        join->removeEventFilter(&paints);
        EXPECT_GT(paints.Count, 0) << what;
    }
    EXPECT_EQ(join->windowTitle().toStdString(), "Target, Renamed, Third");
    delete third.data();
}

// Closing either window of a join host by its zone's close button: the host gives way, both
// windows live on, the other one visible in the host's place, the closed one hidden where its
// zone was (and shown there again).
TEST_F(DockDrag, ClosingEitherOfTwoJoinedWindowsKeepsBothWindows)
{
    for (const bool closeFirst : {true, false}) {
        TearDown();
        SetUp();
        QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
        ASSERT_TRUE(join);
        // Both zones where their windows float within the screen (800 x 600 offscreen).
        join->move(40, 150);
        ASSERT_TRUE(PaintZoneCaptions(join));
        TDockableForm* closed = closeFirst ? Dragged.data() : Target.data();
        TDockableForm* kept = closeFirst ? Target.data() : Dragged.data();
        ASSERT_EQ(join->DockManager()->Control(0), Dragged.data());
        const int g = join->DockManager()->GrabberSize();
        const QPoint closedZoneAt = closed->mapToGlobal(QPoint(0, -g));
        const QPoint hostAt = join->pos();
        const QPoint button = CloseButtonOf(join, closed);
        QTest::mouseMove(join->windowHandle(), button);
        QTest::mouseClick(join->windowHandle(), Qt::LeftButton, {}, button);
        ASSERT_TRUE(closed->isHidden()) << closeFirst;
        RunPostedWork();
        ASSERT_TRUE(Dragged) << closeFirst;
        ASSERT_TRUE(Target) << closeFirst;
        EXPECT_FALSE(join) << "the host gave way";
        EXPECT_TRUE(kept->isWindow());
        EXPECT_TRUE(kept->isVisible()) << closeFirst;
        EXPECT_EQ(kept->pos(), hostAt) << closeFirst;
        EXPECT_EQ(kept->HostDockSite(), nullptr);
        EXPECT_TRUE(closed->isWindow());
        EXPECT_TRUE(closed->isHidden());
        closed->show();
        EXPECT_EQ(closed->pos(), closedZoneAt) << closeFirst;
        EXPECT_EQ(closed->size(), QSize(closeFirst ? 240 : 350, closeFirst ? 200 : 250)) << "its floating size";
    }
}

// A release that no longer applies when it runs does nothing: the hidden window was shown
// again before the event loop ran.
TEST_F(DockDrag, AReleaseThatNoLongerAppliesKeepsTheHost)
{
    QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
    ASSERT_TRUE(join);
    Dragged->hide();
    EXPECT_TRUE(join->ReleasePosted());
    Dragged->show();
    RunPostedWork();
    ASSERT_TRUE(join);
    EXPECT_EQ(Dragged->HostDockSite(), join);
    EXPECT_EQ(Target->HostDockSite(), join);
    // A host going away never takes its windows with it.
    delete join.data();
    ASSERT_TRUE(Dragged);
    ASSERT_TRUE(Target);
    EXPECT_TRUE(Dragged->isWindow());
    EXPECT_TRUE(Target->isWindow());
}

// A window dropped on the centre of a joined window makes a tab host in that window's zone; when
// the tab host is left with one window, that window takes the zone back: same place, same share,
// side by side as before.
TEST_F(DockDrag, ATabHostReleasedInAJoinHostLeavesItsWindowInItsZone)
{
    QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
    ASSERT_TRUE(join);
    // Unequal zones: the splitter 70 pixels to the left.
    const auto bar = join->DockManager()->Splitters().at(0).Bar;
    const QPoint grip(bar.Left + 3, (bar.Top + bar.Bottom) / 2);
    QTest::mousePress(join, Qt::LeftButton, {}, grip);
    QTest::mouseMove(join, grip - QPoint(70, 0));
    QTest::mouseRelease(join, Qt::LeftButton, {}, grip - QPoint(70, 0));
    const std::vector<TRect> zonesBefore = join->DockManager()->ZoneRects();
    const int shareBefore = join->DockManager()->RelativeSize(1);

    QPointer<TDockableForm> third = MakeTool("Third", "Third", "Third tool window");
    third->setGeometry(700, 500, 200, 150);
    third->show();
    DragCaptionTo(third, Target->mapToGlobal(Target->rect().center()));
    QPointer<TTabDockHostForm> tabs = qobject_cast<TTabDockHostForm*>(Target->HostDockSite());
    ASSERT_TRUE(tabs);
    EXPECT_EQ(third->HostDockSite(), tabs.data());
    EXPECT_EQ(tabs->HostDockSite(), join.data());
    EXPECT_EQ(join->DockManager()->Control(1), tabs.data()) << "in the target's zone";
    EXPECT_EQ(join->DockManager()->ZoneRects(), zonesBefore);
    EXPECT_EQ(join->DockManager()->RelativeSize(1), shareBefore);
    EXPECT_TRUE(tabs->isVisible());

    // The third window's tab dragged out of the host.
    QTabBar* row = tabs->Tabs();
    DragTab(row, tabs->FindDockInfo(third)->TabIndex(),
            row->mapFromGlobal(join->mapToGlobal(QPoint(100, join->height() + 150))));
    EXPECT_EQ(third->HostDockSite(), nullptr);
    RunPostedWork();
    EXPECT_FALSE(tabs) << "released";
    ASSERT_TRUE(join);
    EXPECT_EQ(Target->HostDockSite(), join.data());
    EXPECT_TRUE(Target->isVisible());
    ASSERT_EQ(join->DockManager()->ControlCount(), 2);
    EXPECT_EQ(join->DockManager()->Control(1), Target.data());
    EXPECT_EQ(join->DockManager()->SplitOf(Target), TZoneSplit::zsHorizontal) << "beside, not below";
    EXPECT_EQ(join->DockManager()->RelativeSize(1), shareBefore);
    EXPECT_EQ(join->DockManager()->ZoneRects(), zonesBefore);
    delete third.data();
}

// Escape cancels a docking drag wherever the focus is: here in an edit of the dragged window,
// the key sent to the edit itself or through the window. Other keys go nowhere meanwhile.
TEST_F(DockDrag, EscapeCancelsTheDragWhereverTheFocusIs)
{
    for (const bool throughTheWindow : {false, true}) {
        TearDown();
        SetUp();
        auto* edit = new QLineEdit(Dragged);
        Dragged->layout()->addWidget(edit);
        Dragged->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dragged));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        const QPoint before = Dragged->pos();
        QWidget* strip = Dragged->CaptionStrip();
        const QPoint overTarget = strip->mapFromGlobal(TargetPoint(5, 125));
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(40, 8));
        QTest::mouseMove(strip, QPoint(52, 12));
        QTest::mouseMove(strip, overTarget);
        ASSERT_TRUE(Dragged->DragObject());
        ASSERT_TRUE(Dragged->DragObject()->BlendForm()->isVisible());
        QPointer<QWidget> preview = Dragged->DragObject()->BlendForm();
        if (throughTheWindow) {
            QTest::keyClick(Dragged->windowHandle(), Qt::Key_A);
            QTest::keyClick(Dragged->windowHandle(), Qt::Key_B);
            QTest::keyClick(Dragged->windowHandle(), Qt::Key_Escape);
        } else {
            QTest::keyClicks(edit, "ab");
            QTest::keyClick(edit, Qt::Key_Escape);
        }
        EXPECT_EQ(edit->text(), "") << "the drag held the keyboard";
        EXPECT_FALSE(Dragged->DragObject()) << throughTheWindow;
        EXPECT_FALSE(preview) << "the preview went";
        // The rest of the press moves and drops nothing.
        QTest::mouseMove(strip, overTarget + QPoint(2, 2));
        EXPECT_FALSE(Dragged->DragObject());
        QTest::mouseRelease(strip, Qt::LeftButton, {}, overTarget + QPoint(2, 2));
        EXPECT_EQ(Dragged->HostDockSite(), nullptr) << throughTheWindow;
        EXPECT_EQ(Target->HostDockSite(), nullptr);
        EXPECT_EQ(Dragged->pos(), before);
        // Keys reach the edit again, and the next drag docks.
        QTest::keyClicks(edit, "cd");
        EXPECT_EQ(edit->text(), "cd");
        DragCaptionTo(Dragged, TargetPoint(5, 125));
        EXPECT_TRUE(Dragged->HostDockSite());
    }
}

// A drop that makes a new host gives it the focus: the floating host becomes the active window;
// a tab host made inside a join host takes the focus there.
TEST_F(DockDrag, ANewHostGetsTheFocus)
{
    DragCaptionTo(Dragged, TargetPoint(5, 125));
    auto* join = qobject_cast<TJoinDockForm*>(Target->HostDockSite());
    ASSERT_TRUE(join);
    EXPECT_TRUE(QTest::qWaitForWindowActive(join));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus == join || join->isAncestorOf(focus));

    QPointer<TDockableForm> third = MakeTool("Third", "Third", "");
    third->setGeometry(700, 500, 200, 150);
    third->show();
    third->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(third));
    DragCaptionTo(third, Target->mapToGlobal(Target->rect().center()));
    auto* tabs = qobject_cast<TTabDockHostForm*>(Target->HostDockSite());
    ASSERT_TRUE(tabs);
    EXPECT_TRUE(QTest::qWaitForWindowActive(join));
    focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus == tabs || tabs->isAncestorOf(focus)) << focus->metaObject()->className();
    delete third.data();
}

// A window docked but hidden when the desktop was saved is hidden again when it is loaded.
TEST_F(DockDrag, ADockedWindowSavedHiddenStaysHiddenOnLoad)
{
    QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
    ASSERT_TRUE(join);
    join->SetDeskSection("JoinSite");
    QPointer<TDockableForm> third = MakeTool("Third", "Third", "");
    third->setGeometry(700, 500, 200, 150);
    third->show();
    DragCaptionTo(third, join->mapToGlobal(Target->geometry().center() + QPoint(0, Target->height() / 2 - 3)));
    ASSERT_EQ(third->HostDockSite(), join.data());
    third->hide(); // three clients: the host stays
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("docked.dsk"));
    join->SaveWindowState(&desk, false);
    for (TDockableForm* f : {Dragged.data(), Target.data(), third.data()})
        f->SaveWindowState(&desk, false);
    EXPECT_FALSE(desk.ReadBool("Third", "Visible", true));
    EXPECT_TRUE(desk.ReadBool("Third", "Docked", false));
    third->show();
    join->LoadWindowState(&desk);
    RunPostedWork();
    ASSERT_TRUE(join);
    EXPECT_EQ(third->HostDockSite(), join.data());
    EXPECT_TRUE(third->isHidden());
    EXPECT_TRUE(Target->isVisible());
    EXPECT_TRUE(Dragged->isVisible());
    delete third.data();
}

// ---------------------------------------------------------------------------------------
// Desktop file round trips

// Every dock host without a desk section gets one, as the desktop names its dock sites.
void NameDockSites()
{
    int n = 0;
    for (TBaseDockHostForm* h : DockHostForms())
        if (h->DeskSection().isEmpty()) {
            QString name;
            do
                name = QString("DockSite%1").arg(++n);
            while (FindOpenDesktopForm(name));
            h->SetDeskSection(name);
            h->setObjectName(name);
        }
}

// The dock hosts that hold windows, by section.
std::vector<TBaseDockHostForm*> DockSites()
{
    std::vector<TBaseDockHostForm*> hosts;
    for (TBaseDockHostForm* h : DockHostForms())
        if (!h->DockClients().empty())
            hosts.push_back(h);
    std::sort(hosts.begin(), hosts.end(), [](auto* a, auto* b) { return a->DeskSection() < b->DeskSection(); });
    return hosts;
}

// What the user sees of the tool windows and of the dock hosts that hold windows: each form's
// host, its own visibility and whether it is on screen; each tab host's tabs and current tab.
QStringList DesktopPicture(const std::vector<QPointer<TDockableForm>>& Tools)
{
    std::vector<QPointer<TDesktopForm>> forms(Tools.begin(), Tools.end());
    for (TBaseDockHostForm* h : DockSites())
        forms.emplace_back(h);
    QStringList lines;
    for (TDesktopForm* f : forms) {
        if (!f) {
            lines << "(deleted)";
            continue;
        }
        auto* host = f->HostDockSite();
        QString line = QString("%1 in %2: %3 %4")
                           .arg(f->DeskSection(), host ? host->DeskSection() : QString("-"),
                                f->Visible() ? "visible" : "hidden", f->isVisible() ? "on screen" : "off screen");
        if (auto* tabs = qobject_cast<TTabDockHostForm*>(f)) {
            // The windows in tab order, a hidden one (without a tab) in brackets at its place.
            QStringList texts;
            for (const auto& info : tabs->DockInfos()) {
                const QString text = tabs->GetClientCaption(info->DockClient());
                texts << (info->TabIndex() >= 0 ? text : "(" + text + ")");
            }
            line += QString(" tabs [%1] current %2").arg(texts.join(", ")).arg(tabs->Tabs()->currentIndex());
        }
        lines << line;
    }
    return lines;
}

// Saves the tool windows and every dock host (each named) in Desk.
void SaveDesktop(TDesktopFile& Desk, const std::vector<QPointer<TDockableForm>>& Tools)
{
    NameDockSites();
    for (TDockableForm* f : Tools)
        if (f)
            f->SaveWindowState(&Desk, false);
    for (TBaseDockHostForm* h : DockSites())
        h->SaveWindowState(&Desk, false);
}

// How a program runs a desktop load: within a desktop update, without one, or with updates
// disabled (the "UD" switch), where BeginUpdate does not count.
enum class TLoadMode { InAnUpdate, WithoutAnUpdate, UpdatesDisabled };

const char* LoadModeName(TLoadMode Mode)
{
    return Mode == TLoadMode::InAnUpdate ? "in an update" : Mode == TLoadMode::WithoutAnUpdate ? "without an update" : "with updates disabled";
}

// Runs Operation as a program does in Mode.
void RunAs(TLoadMode Mode, const std::function<void()>& Operation)
{
    const bool disabled = TIDEDesktopService::UpdatesDisabled();
    TIDEDesktopService::SetUpdatesDisabled(Mode == TLoadMode::UpdatesDisabled);
    if (Mode != TLoadMode::WithoutAnUpdate)
        TIDEDesktopService::BeginUpdate();
    Operation();
    if (Mode != TLoadMode::WithoutAnUpdate)
        TIDEDesktopService::EndUpdate();
    TIDEDesktopService::SetUpdatesDisabled(disabled);
}

// Loads every host and tool window of Desk saved floating, as a program does in Mode, and returns
// without running the event loop.
void LoadDesktopWindows(TDesktopFile& Desk, const std::vector<QPointer<TDockableForm>>& Tools, TLoadMode Mode)
{
    // The windows' handlers may delete windows and hosts as they load.
    RunAs(Mode, [&] {
        for (const QPointer<TBaseDockHostForm>& h :
             std::vector<QPointer<TBaseDockHostForm>>(DockHostForms().begin(), DockHostForms().end()))
            if (h && !Desk.ReadBool(h->DeskSection(), "Docked", false)) {
                try {
                    h->LoadWindowState(&Desk);
                } catch (const EAbort&) {
                }
            }
        for (const QPointer<TDockableForm>& f : Tools)
            if (f && !Desk.ReadBool(f->DeskSection(), "Docked", false))
                f->LoadWindowState(&Desk);
    });
}

// Loads Desk as the desktop does, as a program does in Mode (within an update of the desktop by
// default): every host saved floating
// loads (docking its windows, nested hosts with theirs), then every tool window saved floating (a
// section that does not say counts as floating).
// With NewHosts, as at start-up, the hosts are replaced first by new ones of the same kind and
// section (their windows float meanwhile), and a new host left without windows goes.
void LoadDesktop(TDesktopFile& Desk, const std::vector<QPointer<TDockableForm>>& Tools, bool NewHosts,
                 TLoadMode Mode = TLoadMode::InAnUpdate)
{
    if (NewHosts) {
        std::vector<std::pair<QString, bool>> sites; // section, tabbed
        std::vector<QPointer<TBaseDockHostForm>> old;
        for (TBaseDockHostForm* h : DockHostForms()) {
            sites.emplace_back(h->DeskSection(), h->IsTabDockHost());
            old.emplace_back(h);
        }
        for (const auto& h : old)
            delete h.data();
        RunPostedWork();
        for (const auto& [section, tabbed] : sites) {
            TBaseDockHostForm* h =
                tabbed ? static_cast<TBaseDockHostForm*>(new TTabDockHostForm()) : new TJoinDockForm();
            h->SetDeskSection(section);
            h->setObjectName(section);
        }
    }
    LoadDesktopWindows(Desk, Tools, Mode);
    RunPostedWork();
    if (NewHosts) {
        for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
            if (h->DockClients().empty())
                delete h;
        RunPostedWork();
    }
}

// The docking invariants, for the tool windows still there and every dock host: each form either
// a window of its own or docked in a live host that lists it (tab hosts with a tab for exactly
// their shown clients, their windows in tab order), every host holding two clients or more, and no
// host on screen without a window to show.
void CheckDocking(const std::vector<QPointer<TDockableForm>>& Tools, const std::string& After)
{
    std::vector<TDockableForm*> all;
    for (const auto& f : Tools)
        if (f)
            all.push_back(f);
    const auto& hosts = DockHostForms();
    for (TBaseDockHostForm* h : hosts)
        all.push_back(h);
    for (TDockableForm* f : all) {
        const std::string name = f->objectName().toStdString() + " after " + After;
        auto* host = qobject_cast<TBaseDockHostForm*>(f->HostDockSite());
        if (!host) {
            ASSERT_FALSE(f->parentWidget()) << name << ": parented without a host";
            continue;
        }
        ASSERT_NE(std::find(hosts.begin(), hosts.end(), host), hosts.end()) << name << ": host is gone";
        const auto clients = host->DockClients();
        ASSERT_NE(std::find(clients.begin(), clients.end(), f), clients.end()) << name << ": not listed by its host";
        ASSERT_TRUE(f->parentWidget()) << name;
        EXPECT_EQ(f->window(), host->window()) << name;
        if (auto* tabs = qobject_cast<TTabDockHostForm*>(host)) {
            const TTabDockInfo* info = tabs->FindDockInfo(f);
            ASSERT_TRUE(info) << name;
            EXPECT_EQ(info->TabIndex() >= 0, !f->isHidden()) << name << ": a tab for a shown window only";
        } else if (auto* join = qobject_cast<TJoinDockForm*>(host)) {
            EXPECT_TRUE(join->DockManager()->Info(f)) << name << ": no zone";
        }
    }
    for (TBaseDockHostForm* h : hosts) {
        const std::string name = h->objectName().toStdString() + " after " + After;
        const auto clients = h->DockClients();
        EXPECT_GE(clients.size(), 2u) << name << ": a host keeps two clients or goes";
        for (TDesktopForm* c : clients)
            EXPECT_EQ(c->HostDockSite(), h) << name;
        const bool anyShown = std::any_of(clients.begin(), clients.end(), [](TDesktopForm* c) { return !c->isHidden(); });
        EXPECT_TRUE(anyShown || !h->isVisible()) << name << ": a visible host with nothing to show";
        if (auto* tabs = qobject_cast<TTabDockHostForm*>(h)) {
            int last = -1;
            for (const auto& info : tabs->DockInfos())
                if (info->TabIndex() >= 0) {
                    EXPECT_GT(info->TabIndex(), last) << name << ": the windows in tab order";
                    last = info->TabIndex();
                }
            const int shown = int(std::count_if(clients.begin(), clients.end(), [](TDesktopForm* c) { return !c->isHidden(); }));
            if (tabs->Tabs()->count() != shown) {
                std::string detail;
                for (int i = 0; i < tabs->Tabs()->count(); ++i) {
                    const TTabDockInfo* info = tabs->DockInfoOfTab(i);
                    detail += " tab " + tabs->Tabs()->tabText(i).toStdString() +
                        (info ? (info->DockClient() ? (info->DockClient()->isHidden() ? " (hidden)" : "") : " (no client)")
                              : " (no info)");
                }
                for (TDesktopForm* c : clients)
                    detail += " client " + c->objectName().toStdString() + (c->isHidden() ? " (hidden)" : "");
                ADD_FAILURE() << name << ": a tab for every shown window and no other:" << detail;
            }
            if (h->isVisible() && shown > 0) {
                const TTabDockInfo* current = tabs->DockInfoOfTab(tabs->Tabs()->currentIndex());
                ASSERT_TRUE(current) << name << ": no current tab";
                EXPECT_EQ(tabs->ActivePage(), current->TabSheet()) << name << ": the current tab's page shows";
                EXPECT_TRUE(current->DockClient()->isVisible()) << name;
                EXPECT_EQ(h->windowTitle(), current->DockClient()->windowTitle()) << name;
                EXPECT_EQ(tabs->Tabs()->isVisible(), shown > 1) << name;
            }
        }
    }
}

// Every floating tool window and dock host (with Loaded, every one that it loaded floating) lies
// on a monitor, its caption within reach: the top left of its frame on the monitor, the window
// within it (the frame, unknown until the window is first shown, may reach past its right and
// bottom edges).
void CheckOnScreen(const std::vector<QPointer<TDockableForm>>& Tools, const std::string& After,
                   const TDesktopFile* Loaded = nullptr)
{
    std::vector<TDockableForm*> floating;
    const auto check = [&](TDockableForm* f) {
        if (f->isWindow() && (!Loaded || (Loaded->ReadBool(f->DeskSection(), "Create", false) &&
                                          !Loaded->ReadBool(f->DeskSection(), "Docked", true))))
            floating.push_back(f);
    };
    for (const auto& f : Tools)
        if (f)
            check(f);
    for (TBaseDockHostForm* h : DockHostForms())
        if (!h->DockClients().empty())
            check(h);
    const auto monitors = Monitors();
    for (TDockableForm* f : floating) {
        const QRect g = f->geometry(), frame = f->frameGeometry();
        const QMargins margins(g.left() - frame.left(), g.top() - frame.top(), frame.right() - g.right(),
                               frame.bottom() - g.bottom());
        EXPECT_TRUE(std::any_of(monitors.begin(), monitors.end(), [&](const TMonitorInfo& m) {
            return m.Geometry.contains(frame.topLeft()) && m.Geometry.marginsAdded(margins).contains(g);
        })) << f->objectName().toStdString() << " at " << g.x() << ", " << g.y() << ", " << g.width() << " x " << g.height()
            << " off screen after " << After;
    }
}

// Every window of a tab host on screen is saved with its docked size, the size of the host's
// pages, also one behind another tab or hidden.
void CheckTabsSavedWithTheirDockedSize(TDesktopFile& Desk, const std::string& What)
{
    const QRect work = PrimaryWorkArea();
    for (TBaseDockHostForm* h : DockSites()) {
        auto* tabs = qobject_cast<TTabDockHostForm*>(h);
        if (!tabs || !tabs->isVisible())
            continue;
        const QSize page = tabs->DockPanel()->size();
        for (TDesktopForm* c : tabs->DockClients()) {
            const QString& s = c->DeskSection();
            const std::string name = What + ": " + s.toStdString() + " in " + tabs->DeskSection().toStdString();
            EXPECT_NEAR(TIDEDesktopService::RelativeToActual(Desk.ReadInteger(s, "Width", 0), work.width()), page.width(), 1)
                << name;
            EXPECT_NEAR(TIDEDesktopService::RelativeToActual(Desk.ReadInteger(s, "Height", 0), work.height()), page.height(), 1)
                << name;
        }
    }
}

// Saves the desktop and loads it again, into the same hosts or into new ones (as at start-up),
// after Change rearranged the windows when given: what shows is what showed when it was saved, or
// Expected. Every form draws again, the docking invariants hold, every floating window is on
// screen, and saved again, every tab keeps its docked size.
void ExpectTheDesktopToReload(const std::vector<QPointer<TDockableForm>>& Tools, bool NewHosts, const std::string& What,
                              const std::function<void()>& Change = {}, const QStringList& Expected = {})
{
    RunPostedWork();
    NameDockSites();
    const QStringList before = Expected.isEmpty() ? DesktopPicture(Tools) : Expected;
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("desktop.dsk"));
    SaveDesktop(desk, Tools);
    for (TDockableForm* f : Tools)
        EXPECT_EQ(desk.ReadBool(f->DeskSection(), "Visible", !f->Visible()), f->Visible())
            << What << ": " << f->DeskSection().toStdString() << " saved with its own visibility";
    CheckTabsSavedWithTheirDockedSize(desk, What);
    if (Change)
        Change();
    LoadDesktop(desk, Tools, NewHosts);
    const std::string loaded = What + (NewHosts ? ", into new hosts" : ", into the same hosts");
    EXPECT_EQ(DesktopPicture(Tools).join('\n').toStdString(), before.join('\n').toStdString()) << loaded;
    // Released, every form draws again.
    std::vector<TDesktopForm*> forms;
    for (TDockableForm* f : Tools)
        if (f)
            forms.push_back(f);
    for (TBaseDockHostForm* h : DockHostForms())
        forms.push_back(h);
    for (TDesktopForm* f : forms) {
        EXPECT_FALSE(f->Locked()) << loaded << ": " << f->DeskSection().toStdString();
        EXPECT_EQ(f->DrawingLockCount(), 0) << loaded << ": " << f->DeskSection().toStdString();
        for (QWidget* w : f->findChildren<QWidget*>())
            EXPECT_TRUE(w->updatesEnabled()) << loaded << ": " << w->objectName().toStdString() << " in "
                                             << f->DeskSection().toStdString();
    }
    CheckDocking(Tools, loaded);
    CheckOnScreen(Tools, loaded);
    RunPostedWork();
    TDesktopFile again(dir.filePath("again.dsk"));
    SaveDesktop(again, Tools);
    CheckTabsSavedWithTheirDockedSize(again, loaded + ", saved again");
}

// A desktop saved and loaded again, into the same hosts or new ones, perhaps rearranged in between:
// it comes back as it was saved.
TEST_F(TabDock, ADesktopReloadsAsItWasSaved)
{
    for (const bool newHosts : {false, true})
        for (const int setup : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
            TearDown();
            SetUp();
            Host->SetDeskSection("TabSite");
            Host->setObjectName("TabSite");
            QPointer<TJoinDockForm> join = new TJoinDockForm();
            join->SetDeskSection("JoinSite");
            join->setObjectName("JoinSite");
            QPointer<TDockableForm> D = MakeTool("Palette", "Palette", "Tool palette.");
            D->show();
            QPointer<TDockableForm> beta, gamma;
            std::vector<QPointer<TDockableForm>> six; // F0 to F5
            std::vector<QPointer<TDockableForm>> tools{A, B, C};
            std::string what;
            std::function<void()> change; // after the save, before the load
            QStringList expected;         // the picture after the load, when not the saved one
            switch (setup) {
            case 0: // a floating tab host, the second tab current
            case 1: // a tab host beside a window in a join host
            case 2: // the same with the first tab current and the join host closed by its window
                what = setup == 0 ? "floating tab host"
                    : setup == 1  ? "tab host in a join host"
                                  : "join host closed by its window";
                B->ManualDock(Host);
                C->ManualDock(Host);
                Host->show();
                if (setup == 0)
                    break;
                A->ManualDock(join);
                Host->ManualDock(join, A, TAlign::alRight);
                join->show();
                if (setup == 2) {
                    Host->Tabs()->setCurrentIndex(0);
                    join->close();
                }
                break;
            case 3: // three windows joined, the host closed by its window
                what = "three joined windows, closed";
                for (auto* f : {A.data(), B.data(), C.data()})
                    f->ManualDock(join, nullptr, TAlign::alBottom);
                join->show();
                join->close();
                break;
            case 4: // a hidden window and a tab host joined, a third window undocked from them
            case 5: // the same, the join host closed by its window
                what = setup == 4 ? "join of a hidden window and a tab host"
                                  : "join of a hidden window and a tab host, closed";
                tools.push_back(D);
                B->ManualDock(Host);
                D->ManualDock(Host);
                Host->show();
                A->ManualDock(join);
                Host->ManualDock(join, A, TAlign::alRight);
                C->ManualDock(join, Host, TAlign::alBottom);
                join->show();
                A->hide();
                C->ManualDock(nullptr);
                if (setup == 5)
                    join->close();
                break;
            case 6: // a tab host of three windows whose middle tab is hidden
                what = "tab host with a hidden tab";
                tools.push_back(D);
                for (auto* f : {A.data(), B.data(), D.data()})
                    f->ManualDock(Host);
                Host->show();
                HideTabByMenu(Host, 1);
                Host->Tabs()->setCurrentIndex(0);
                break;
            case 7:  // two windows joined, both hidden since
            case 8:  // the same, a third window docked below the first since
            case 9:  // the same, the host closed by its window before the windows were hidden
            case 10: // the same as 8, then the second window undocked
                what = setup == 7 ? "join saved shown, its windows hidden since"
                    : setup == 8  ? "join saved shown, a third docked and the others hidden since"
                    : setup == 9  ? "join saved shown, a third docked, the host closed and the others hidden since"
                                  : "join saved shown, a third docked, the others hidden and one undocked since";
                A->ManualDock(join);
                B->ManualDock(join, A, TAlign::alRight);
                join->show();
                change = [&, setup] {
                    if (setup != 7)
                        C->ManualDock(join, A, TAlign::alBottom);
                    if (setup == 9)
                        join->close();
                    A->hide();
                    B->hide();
                    if (setup == 10)
                        B->ManualDock(nullptr);
                };
                break;
            case 11: // a tab host and a join host, each with a window that is gone since
                what = "hosts naming windows gone since";
                tools.push_back(D);
                A->ManualDock(Host);
                B->ManualDock(Host);
                Host->show();
                C->ManualDock(join);
                D->ManualDock(join, C, TAlign::alRight);
                join->show();
                change = [&] {
                    delete B.data();
                    delete D.data();
                };
                expected = QStringList{"ObjectInspector in -: visible on screen", "(deleted)",
                                       "Messages in -: visible on screen", "(deleted)"};
                break;
            case 12: // Gamma dropped by the mouse on Beta's centre, Beta hidden
                what = "tab host made by the mouse, its first tab hidden";
                beta = MakeTool("Beta", "Beta", "");
                gamma = MakeTool("Gamma", "Gamma", "");
                for (TDockableForm* f : {beta.data(), gamma.data()})
                    f->layout()->addWidget(new QLineEdit(f));
                beta->setGeometry(100, 100, 300, 250);
                gamma->setGeometry(450, 100, 300, 250);
                beta->show();
                gamma->show();
                DragCaptionTo(gamma, beta->mapToGlobal(beta->rect().center()));
                ASSERT_TRUE(qobject_cast<TTabDockHostForm*>(beta->HostDockSite())) << what;
                beta->hide();
                tools = {beta, gamma};
                break;
            case 13: { // a join filled by the file, emptied by the loads of the hosts before it
                what = "join of a shown and a hidden window, whose windows other hosts held";
                for (int i = 0; i < 6; ++i) {
                    six.emplace_back(MakeTool(QString("F%1").arg(i), QString("F%1").arg(i), ""));
                    six.back()->setGeometry(40 + 150 * i, 60 + 40 * (i % 2), 240, 200);
                    six.back()->show();
                }
                const auto F = [&](int i) { return six[size_t(i)].data(); };
                F(5)->hide();
                F(3)->hide();
                ShowDesktopForm(F(3));
                F(2)->ManualDock(join);
                F(4)->ManualDock(join, F(2), TAlign::alRight);
                F(1)->ManualDock(join, F(4), TAlign::alRight);
                auto* second = new TJoinDockForm();
                F(3)->ManualDock(second);
                F(5)->ManualDock(second, F(3), TAlign::alRight);
                ShowDesktopForm(F(3));
                join->close();
                change = [&, F] {
                    F(3)->ManualDock(nullptr);
                    auto* third = new TJoinDockForm();
                    F(0)->ManualDock(third);
                    F(4)->ManualDock(third, F(0), TAlign::alRight);
                    F(3)->ManualDock(join, F(1), TAlign::alRight);
                    ShowDesktopForm(F(4));
                    F(5)->ManualDock(nullptr);
                };
                tools = six;
                break;
            }
            }
            RunPostedWork();
            ASSERT_TRUE(join) << what;
            // Hosts left without windows go, as a desktop has none.
            for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
                if (h->DockClients().empty())
                    delete h;
            ExpectTheDesktopToReload(tools, newHosts, what, change, expected);
            // A window of a closed host comes back with its host.
            auto* site = FindOpenDesktopForm("JoinSite");
            if (site && !site->isVisible() && (setup == 2 || setup == 3)) {
                ShowDesktopForm(A);
                EXPECT_TRUE(site->isVisible()) << what;
                for (auto* f : {A.data(), B.data(), C.data()})
                    EXPECT_TRUE(f->Visible()) << what;
                EXPECT_TRUE(A->isVisible()) << what;
            }
            for (auto* f : {A.data(), B.data(), C.data(), D.data(), beta.data(), gamma.data()})
                if (f)
                    f->ManualDock(nullptr);
            for (const auto& f : six)
                if (f)
                    f->ManualDock(nullptr);
            delete D.data();
            delete beta.data();
            delete gamma.data();
            for (const auto& f : six)
                delete f.data();
            for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
                if (h != Host)
                    delete h;
            RunPostedWork();
        }
}

// Loading a tab host whose first listed window was saved hidden (and shows now): that window
// loses its tab on the way, the host stays for the next one, which is its current page.
TEST_F(TabDock, ALoadThatHidesTheFirstTabKeepsTheHostForTheNext)
{
    Host->SetDeskSection("TabSite");
    B->ManualDock(Host);
    C->ManualDock(Host);
    Host->show();
    B->hide();
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("first-hidden.dsk"));
    for (TDesktopForm* f : std::initializer_list<TDesktopForm*>{B, C, Host})
        f->SaveWindowState(&desk, false);
    EXPECT_EQ(desk.ReadString("TabSite", "TabDockClients", ""), "Structure,Messages") << "the hidden window at its place";
    B->show();
    ASSERT_EQ(Host->Tabs()->count(), 2);
    TIDEDesktopService::BeginUpdate();
    Host->LoadWindowState(&desk);
    TIDEDesktopService::EndUpdate();
    RunPostedWork();
    ASSERT_TRUE(Host);
    EXPECT_TRUE(Host->isVisible());
    EXPECT_TRUE(B->isHidden());
    EXPECT_TRUE(C->isVisible());
    EXPECT_EQ(TabTexts(), QStringList{"Messages"});
    EXPECT_EQ(Host->ActivePage(), Host->FindDockInfo(C)->TabSheet());
    EXPECT_EQ(Host->windowTitle(), "Messages");
}

// Docking a form into itself, into a site inside it or onto a form that is no dock host, whoever asks,
// is refused: nothing changes.
TEST_F(TabDock, NoFormDocksIntoASiteInsideIt)
{
    B->ManualDock(Host);
    C->ManualDock(Host);
    QPointer<TJoinDockForm> join = new TJoinDockForm();
    A->ManualDock(join);
    Host->ManualDock(join, A, TAlign::alRight);
    join->show();
    const std::vector<QPointer<TDockableForm>> tools{A, B, C};
    NameDockSites();
    const QStringList before = DesktopPicture(tools);
    const struct {
        const char* What;
        std::function<void()> Dock;
    } cases[] = {
        {"a join host into itself", [&] { join->ManualDock(join); }},
        {"a join host into the tab host inside it", [&] { join->ManualDock(Host); }},
        {"a tab host into itself", [&] { Host->ManualDock(Host); }},
        {"a join host into the tab host inside it, by the tab host", [&] { Host->ManualDockClient(join, nullptr, TAlign::alNone, false); }},
        {"a join host replacing a window of the tab host inside it", [&] { Host->ManualDockClient(join, B, TAlign::alNone, true); }},
        {"a join host taking the place of a window inside it", [&] {
             TJoinDockForm inner;
             join->ReplaceDockedControl(B, &inner, nullptr, TAlign::alNone);
         }},
        {"a window into a new host while the window holds that host", [&] { Host->ReplaceDockedControl(B, nullptr, nullptr, TAlign::alNone); }},
        {"a join host into a new host with a window inside it", [&] { EXPECT_FALSE(B->DockIntoNewHost(join)); }},
        {"a tab host into a new host with its own window", [&] { EXPECT_FALSE(C->DockIntoNewHost(Host)); }},
        {"a window into a new host with itself", [&] { EXPECT_FALSE(A->DockIntoNewHost(A)); }},
        {"a docked window into itself", [&] { B->ManualDock(B); }},
        {"a docked window onto a plain tool window", [&] { B->ManualDock(A); }},
        {"a docked window onto a window of its own host", [&] { B->ManualDock(C); }},
        {"a join host onto a plain tool window inside it", [&] { join->ManualDock(A); }},
    };
    const size_t hosts = DockHostForms().size();
    for (const auto& c : cases) {
        c.Dock();
        RunPostedWork();
        ASSERT_TRUE(join) << c.What;
        EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), before.join('\n').toStdString()) << c.What;
        EXPECT_EQ(DockHostForms().size(), hosts) << c.What << ": no host left behind";
        CheckDocking(tools, c.What);
    }
    for (auto* f : {A.data(), B.data(), C.data()})
        f->ManualDock(nullptr);
    delete join.data();
}

// A docked window loaded hidden takes its dock size, which is its own size until something set
// it; a file written with dock sizes of 0 gives it the same.
TEST_F(DockDrag, ADockedWindowLoadedHiddenKeepsAUsableSize)
{
    QPointer<TJoinDockForm> join = JoinSideBySide(Dragged, Target);
    ASSERT_TRUE(join);
    EXPECT_EQ(Dragged->LRDockWidth(), 240) << "the floating size until set";
    EXPECT_EQ(Dragged->TBDockHeight(), 200);
    Dragged->hide();
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("sizes.dsk"));
    Dragged->SaveWindowState(&desk, false);
    const QRect work = PrimaryWorkArea();
    EXPECT_EQ(desk.ReadInteger("Dragged", "LRDockWidth", 0), TIDEDesktopService::ActualToRelative(240, work.width()));
    for (const bool zeroInTheFile : {false, true}) {
        if (zeroInTheFile) {
            desk.WriteInteger("Dragged", "LRDockWidth", 0);
            desk.WriteInteger("Dragged", "TBDockHeight", 0);
        }
        QPointer<TDockableForm> loaded = MakeTool("Loaded", "Dragged", "");
        loaded->resize(260, 180);
        loaded->ManualDock(join, Target, TAlign::alBottom);
        loaded->LoadWindowState(&desk);
        EXPECT_TRUE(loaded->isHidden()) << zeroInTheFile;
        EXPECT_GE(loaded->width(), 100) << zeroInTheFile;
        EXPECT_GE(loaded->height(), 100) << zeroInTheFile;
        EXPECT_GT(loaded->LRDockWidth(), 1) << zeroInTheFile;
        EXPECT_GT(loaded->TBDockHeight(), 1) << zeroInTheFile;
        delete loaded.data();
    }
}

// ---------------------------------------------------------------------------------------
// Random walks of user and program operations

// Where a window is dropped on another.
enum class TPlace { Centre, LeftEdge, RightEdge, TopEdge, BottomEdge };

// Drags Dragged (on screen or, as a program may, hidden) and drops it on Where of Target, a
// window on screen.
void DropOn(TDockableForm* Dragged, TDockableForm* Target, TPlace Where)
{
    const QRect r(Target->mapToGlobal(QPoint(0, 0)), Target->size());
    const QPoint points[] = {r.center(), QPoint(r.left() + 3, r.center().y()), QPoint(r.right() - 3, r.center().y()),
                             QPoint(r.center().x(), r.top() + 3), QPoint(r.center().x(), r.bottom() - 3)};
    const QPointer<TDockableForm> dragged = Dragged;
    Dragged->BeginDockDrag(nullptr, Dragged->mapToGlobal(QPoint(20, 6)));
    if (dragged)
        dragged->EndDockDrag(points[int(Where)]);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORLIN_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORLIN_TEST_ASAN 1
#endif

// The memory of windows and hosts deleted, kept filled with garbage until FreeDeletedForms.
std::vector<std::pair<void*, std::size_t>>& DeletedForms()
{
    static std::vector<std::pair<void*, std::size_t>> list;
    return list;
}

void FreeDeletedForms()
{
    for (const auto& deleted : std::exchange(DeletedForms(), {}))
        std::free(deleted.first);
}

// A window or host whose memory, once it is deleted, stays filled with garbage until the end of the
// test: the framework reading it afterwards would crash at once, sanitized or not. Where ASan runs, the
// memory is freed at once, and ASan reports such a read.
template <class T> class TPoisoned : public T {
public:
    using T::T;
    // Not inlined: the compiler pairs this with the operator delete below.
    [[gnu::noinline]] static void* operator new(std::size_t Size)
    {
        if (void* p = std::malloc(Size))
            return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* P, std::size_t Size)
    {
#ifdef QUORLIN_TEST_ASAN
        (void)Size;
        std::free(P);
#else
        std::memset(P, 0xdd, Size);
        DeletedForms().emplace_back(P, Size);
#endif
    }
};

// A tool window with a program's own show and hide handlers (its "OnShow" and "OnHide"), which may
// take it out of its host, dock it elsewhere or float its host's windows while Qt shows or hides it.
class THandlerTool : public TDockableForm {
public:
    using THandler = std::function<void(THandlerTool*)>;
    // Its "OnShow", "OnHide", "OnClose", and its own LoadWindowState after the framework's.
    THandler OnShow, OnHide, OnClose, OnLoad;
    // Handlers run once.
    bool OneShot = false;

    void LoadWindowState(TDesktopFile* Desktop) override
    {
        TDockableForm::LoadWindowState(Desktop);
        Run(OnLoad);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        TDockableForm::showEvent(e);
        Run(OnShow);
    }
    void hideEvent(QHideEvent* e) override
    {
        TDockableForm::hideEvent(e);
        Run(OnHide);
    }
    void closeEvent(QCloseEvent* e) override
    {
        TDockableForm::closeEvent(e);
        Run(OnClose);
    }

private:
    void Run(THandler& Handler)
    {
        if (!Handler)
            return;
        const THandler h = OneShot ? std::exchange(Handler, nullptr) : Handler;
        h(this);
    }
};

// What a handler does: undocks its window, docks it into Elsewhere, or floats every window of the
// host it is in; in walks of deleting handlers also deletes a window or a host, at once or later.
enum class THandlerAction { Undock, DockElsewhere, FloatTheHost, DeleteWindow, DeleteWindowLater, DeleteHost, DeleteHostLater };

THandlerTool::THandler HandlerDoing(THandlerAction Action, QPointer<TDockableForm> Elsewhere = nullptr)
{
    return [Action, Elsewhere](THandlerTool* Tool) {
        auto* host = qobject_cast<TBaseDockHostForm*>(Tool->HostDockSite());
        if (!host)
            return;
        switch (Action) {
        case THandlerAction::Undock: Tool->ManualDock(nullptr); break;
        case THandlerAction::DockElsewhere:
            if (Elsewhere && Elsewhere != host)
                Tool->ManualDock(Elsewhere);
            break;
        case THandlerAction::FloatTheHost: host->UndockAllClientsAndSelf(); break;
        default: break;
        }
    };
}

// Runs the event loop for a moment, as a message box does: what is posted runs, and what goes
// meanwhile is deleted.
void RunTheEventLoopForAMoment()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] {
        QTimer::singleShot(0, &loop, [&loop] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            loop.quit();
        });
    });
    loop.exec();
}

// Tool windows side by side and what a user or a program does with them: drops on edges and
// centres (of hidden windows too), hides and shows, undocks and floats, closes host windows,
// hides tabs, saves the desktop and loads it into the same hosts or new ones. After every step
// nothing is lost.
class DockWalk {
public:
    // With Shown false the windows are never shown, as at start-up.
    // With Deleting, the handlers armed may also delete windows and hosts (from show, hide, close and
    // load handlers); a window deleted so comes back, floating, at the next step.
    explicit DockWalk(unsigned Seed, const QStringList& Names = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"},
                      QSize Size = QSize(220, 180), bool Shown = true, bool Deleting = false)
        : FRng(Seed), FNames(Names), FSize(Size), FDeleting(Deleting)
    {
        for (int i = 0; i < Names.size(); ++i)
            FForms.emplace_back(NewTool(i, Shown));
        if (Deleting) {
            // Hosts made by drops, poisoned once deleted as the windows are.
            FHostClasses = DockHostClasses;
            DockHostClasses[size_t(TIDEDockType::dtJoin)] = [](QWidget* Owner) -> TBaseDockHostForm* {
                return new TPoisoned<TJoinDockForm>(Owner);
            };
            DockHostClasses[size_t(TIDEDockType::dtTab)] = [](QWidget* Owner) -> TBaseDockHostForm* {
                return new TPoisoned<TTabDockHostForm>(Owner);
            };
        }
    }
    ~DockWalk()
    {
        DisarmHandlers();
        for (const auto& f : FForms)
            delete f.data();
        for (const QPointer<TBaseDockHostForm>& h :
             std::vector<QPointer<TBaseDockHostForm>>(DockHostForms().begin(), DockHostForms().end()))
            delete h.data();
        RunPostedWork();
        if (FDeleting)
            DockHostClasses = FHostClasses;
        FreeDeletedForms();
    }
    DockWalk(const DockWalk&) = delete;
    DockWalk& operator=(const DockWalk&) = delete;

    // One random operation of those that apply now; answers what it was.
    std::string Step()
    {
        // Windows a handler deleted come back.
        for (size_t i = 0; i < FForms.size(); ++i)
            if (!FForms[i])
                FForms[i] = NewTool(int(i), true);
        FDeletedByHandlers.clear();
        std::string done;
        for (int attempt = 0; attempt < 8; ++attempt) {
            switch (Pick(15)) {
            case 0:
            case 1: done = Drop(); break;
            case 2: done = DropHidden(); break;
            case 3: done = HideOne(); break;
            case 4: done = ShowOne(); break;
            case 5: done = Undock(); break;
            case 6: done = FloatAgain(); break;
            case 7: done = CloseHostWindow(); break;
            case 8: done = HideTab(); break;
            case 9: done = SaveAndLoad(false); break;
            case 10: done = SaveAndLoad(true); break;
            case 11: done = SaveForLater(); break;
            case 12: done = LoadSaved(Pick(2) == 1); break;
            case 13: done = ArmHandler(); break;
            default: done = Drop(); break;
            }
            if (done.rfind("no ", 0) != 0)
                break;
        }
        return done;
    }

    // Runs one step of a script: "hide F", "show F" (ShowDesktopForm), "undock F" (ManualDock to
    // nowhere), "ontop F" (stay on top), "drop F on T centre|left|right|top|bottom"; "host:F"
    // names the host of F.
    std::string Do(const QString& Command)
    {
        const QStringList w = Command.split(' ', Qt::SkipEmptyParts);
        TDockableForm* f = w.size() > 1 ? Form(w[1]) : nullptr;
        if (!f)
            return "unknown: " + Command.toStdString();
        if (w[0] == "hide")
            f->hide();
        else if (w[0] == "show")
            ShowDesktopForm(f);
        else if (w[0] == "undock")
            f->ManualDock(nullptr);
        else if (w[0] == "ontop")
            f->SetStayOnTop(true);
        else if (w[0] == "drop" && w.size() == 5 && Form(w[3])) {
            const QStringList places{"centre", "left", "right", "top", "bottom"};
            DropOn(f, Form(w[3]), TPlace(std::max<qsizetype>(0, places.indexOf(w[4]))));
        } else
            return "unknown: " + Command.toStdString();
        return Command.toStdString();
    }

    const std::vector<QPointer<TDockableForm>>& Forms() const { return FForms; }

    // Runs what the event loop has waiting until nothing more comes (releases post releases).
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            RunPostedWork();
    }

    // The invariants after a step: no form deleted, and the docking invariants.
    void Check(const std::string& After) const
    {
        for (size_t i = 0; i < FForms.size(); ++i)
            ASSERT_TRUE(FForms[i] || FDeletedByHandlers.count(FNames[int(i)])) << "a form was deleted after " << After;
        CheckDocking(FForms, After);
    }

    // At the end every window is reachable: ShowDesktopForm puts it on screen (as the current
    // page of a tab host).
    void CheckAllReachable(const std::string& After) const
    {
        DisarmHandlers();
        for (const auto& f : FForms) {
            if (!f)
                continue; // deleted by a handler
            ShowDesktopForm(f);
            Settle();
            ASSERT_TRUE(f) << After;
            EXPECT_TRUE(f->isVisible()) << f->objectName().toStdString() << " not on screen after " << After;
            if (auto* tabs = qobject_cast<TTabDockHostForm*>(f->HostDockSite())) {
                const TTabDockInfo* info = tabs->FindDockInfo(f);
                ASSERT_TRUE(info);
                EXPECT_EQ(tabs->Tabs()->currentIndex(), info->TabIndex()) << After;
                EXPECT_EQ(tabs->ActivePage(), info->TabSheet()) << After;
            }
            Check("showing " + f->objectName().toStdString() + " at the end of " + After);
        }
    }


    void DisarmHandlers() const
    {
        for (const auto& f : FForms)
            if (auto* t = dynamic_cast<THandlerTool*>(f.data())) {
                t->OnShow = nullptr;
                t->OnHide = nullptr;
                t->OnClose = nullptr;
                t->OnLoad = nullptr;
            }
    }

private:
    THandlerTool* NewTool(int I, bool Shown)
    {
        const QString& name = FNames[I];
        auto* f = MakeTool<TPoisoned<THandlerTool>>(name, name, QString("%1 tool window").arg(name));
        f->OneShot = true;
        f->setGeometry(60 + (FSize.width() + 20) * I, 80 + 90 * (I % 2), FSize.width(), FSize.height());
        f->setVisible(Shown);
        return f;
    }

    // A handler that deletes Victim (a window or a host), at once or later. A program deletes no host
    // being deleted, and none at once from a show or hide handler (Qt may be in the middle of showing or
    // hiding that host, a window leaving it running the handler): it deletes that one later.
    THandlerTool::THandler Deleting(QPointer<QObject> Victim, bool Later, bool ShownOrHidden)
    {
        return [this, Victim, Later, ShownOrHidden](THandlerTool* Tool) {
            if (!Victim)
                return;
            auto* host = qobject_cast<TBaseDockHostForm*>(Victim.data());
            const bool later = Later || (host && ShownOrHidden);
            if (host && (host->Going() || (!later && HoldsForm(host, Tool))))
                return;
            if (!host)
                FDeletedByHandlers.insert(Victim->objectName());
            if (!later) {
                delete Victim.data();
                return;
            }
            Victim->deleteLater();
            RunTheEventLoopForAMoment();
        };
    }

private:
    int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(FRng); }
    template <class T> T* PickOf(const std::vector<T*>& List) { return List.empty() ? nullptr : List[size_t(Pick(int(List.size())))]; }

    TDockableForm* Form(const QString& Name) const
    {
        if (Name.startsWith("host:")) {
            TDockableForm* client = Form(Name.mid(5));
            return client ? qobject_cast<TDockableForm*>(client->HostDockSite()) : nullptr;
        }
        for (const auto& f : FForms)
            if (f && f->objectName() == Name)
                return f;
        return nullptr;
    }
    std::vector<TDockableForm*> Tools(const std::function<bool(TDockableForm*)>& Keep) const
    {
        std::vector<TDockableForm*> list;
        for (const auto& f : FForms)
            if (f && Keep(f))
                list.push_back(f);
        return list;
    }
    static std::string Name(const QWidget* W) { return W->objectName().toStdString(); }
    static const char* PlaceName(TPlace Where)
    {
        static const char* names[] = {"centre", "left edge", "right edge", "top edge", "bottom edge"};
        return names[int(Where)];
    }
    // The centre as often as all edges together.
    TPlace PickPlace() { return TPlace(std::max(0, Pick(7) - 2)); }

    // The windows on screen that take a drop: tool windows and hosts.
    std::vector<TDockableForm*> Targets() const
    {
        std::vector<TDockableForm*> targets = Tools([](TDockableForm* f) { return f->isVisible(); });
        for (TBaseDockHostForm* h : DockHostForms())
            if (h->isVisible())
                targets.push_back(h);
        return targets;
    }

    std::string DropOnATarget(TDockableForm* Dragged)
    {
        std::vector<TDockableForm*> others;
        for (TDockableForm* t : Targets())
            if (t != Dragged && !Dragged->isAncestorOf(t))
                others.push_back(t);
        TDockableForm* target = PickOf(others);
        if (!target)
            return "no drop";
        const TPlace where = PickPlace();
        // Named first: the handlers may delete either.
        const std::string done = std::string(Dragged->isHidden() ? "drop hidden " : "drop ") + Name(Dragged) + " on the " +
            PlaceName(where) + " of " + Name(target);
        DropOn(Dragged, target, where);
        return done;
    }

    // Drags a window on screen (a tool window or a tab host) by its caption, tab or zone caption
    // and drops it on the centre or an edge of another window on screen.
    std::string Drop()
    {
        std::vector<TDockableForm*> draggable = Tools([](TDockableForm* f) { return f->isVisible(); });
        for (TBaseDockHostForm* h : DockHostForms())
            if (h->isVisible() && h->IsTabDockHost())
                draggable.push_back(h);
        TDockableForm* dragged = PickOf(draggable);
        return dragged ? DropOnATarget(dragged) : "no drop";
    }

    // A program docks a hidden window (floating or docked) onto a window on screen.
    std::string DropHidden()
    {
        TDockableForm* dragged = PickOf(Tools([](TDockableForm* f) { return f->isHidden(); }));
        return dragged ? DropOnATarget(dragged) : "no hidden window";
    }

    std::string HideOne()
    {
        TDockableForm* f = PickOf(Tools([](TDockableForm* f) { return !f->isHidden(); }));
        if (!f)
            return "no hide";
        if (!f->HostDockSite()) {
            const std::string done = "close " + Name(f);
            f->close();
            return done;
        }
        const std::string done = "hide " + Name(f);
        f->hide();
        return done;
    }

    std::string ShowOne()
    {
        TDockableForm* f = PickOf(Tools([](TDockableForm*) { return true; }));
        if (Pick(2) == 0) {
            const std::string done = "ShowDesktopForm " + Name(f);
            ShowDesktopForm(f);
            return done;
        }
        const std::string done = "show " + Name(f);
        f->show();
        return done;
    }

    std::string Undock()
    {
        TDockableForm* f = PickOf(Tools([](TDockableForm* f) { return f->HostDockSite() && f->isVisible(); }));
        if (!f)
            return "no undock";
        const std::string done = "undock " + Name(f);
        f->ManualDock(nullptr);
        return done;
    }

    // Floating a window that floats already (ManualDock to nowhere) keeps it as it is.
    std::string FloatAgain()
    {
        TDockableForm* f = PickOf(Tools([](TDockableForm* f) { return !f->HostDockSite(); }));
        if (!f)
            return "no floating window";
        const bool visible = f->Visible();
        const QRect geometry = f->geometry();
        f->ManualDock(nullptr);
        const std::string done = "float " + Name(f) + " again";
        EXPECT_EQ(f->Visible(), visible) << done;
        EXPECT_EQ(f->geometry(), geometry) << done;
        return done;
    }

    std::string CloseHostWindow()
    {
        std::vector<TBaseDockHostForm*> windows;
        for (TBaseDockHostForm* h : DockHostForms())
            if (h->isWindow() && h->isVisible())
                windows.push_back(h);
        TBaseDockHostForm* h = PickOf(windows);
        if (!h)
            return "no host to close";
        const std::string done = "close host " + Name(h);
        h->close();
        return done;
    }

    std::string HideTab()
    {
        std::vector<TTabDockHostForm*> rows;
        for (TBaseDockHostForm* h : DockHostForms())
            if (auto* t = qobject_cast<TTabDockHostForm*>(h); t && t->isVisible() && t->Tabs()->isVisible())
                rows.push_back(t);
        TTabDockHostForm* t = PickOf(rows);
        if (!t)
            return "no tab row";
        const int tab = Pick(t->Tabs()->count());
        const std::string name = t->Tabs()->tabText(tab).toStdString();
        HideTabByMenu(t, tab);
        return "hide tab " + name;
    }

    // A window's show or hide handler, once, undocks it, docks it into another host or floats the
    // windows of its host: whatever shows or hides it next (its tab chosen or another's, its host,
    // a load) runs it.
    std::string ArmHandler()
    {
        auto* f = dynamic_cast<THandlerTool*>(PickOf(Tools([](TDockableForm*) { return true; })));
        if (!f)
            return "no window for a handler";
        const auto action = THandlerAction(Pick(FDeleting ? 7 : 3));
        if (action >= THandlerAction::DeleteWindow)
            return ArmDeleting(f, action);
        QPointer<TDockableForm> elsewhere;
        if (action == THandlerAction::DockElsewhere) {
            std::vector<TBaseDockHostForm*> hosts;
            for (TBaseDockHostForm* h : DockHostForms())
                if (h->isVisible())
                    hosts.push_back(h);
            elsewhere = PickOf(hosts);
            if (!elsewhere)
                return "no host for a handler to dock into";
        }
        const bool onShow = Pick(2) == 0;
        (onShow ? f->OnShow : f->OnHide) = HandlerDoing(action, elsewhere);
        static const char* actions[] = {"undocks it", "docks it into ", "floats its host's windows"};
        return std::string(onShow ? "show" : "hide") + " handler of " + Name(f) + " " + actions[int(action)] +
            (elsewhere ? Name(elsewhere) : std::string());
    }

    // A handler of F, from its show, hide, close or load, deletes another window or a host.
    std::string ArmDeleting(THandlerTool* F, THandlerAction Action)
    {
        const bool window = Action == THandlerAction::DeleteWindow || Action == THandlerAction::DeleteWindowLater;
        const bool later = Action == THandlerAction::DeleteWindowLater || Action == THandlerAction::DeleteHostLater;
        QPointer<QObject> victim;
        if (window) {
            victim = PickOf(Tools([F](TDockableForm* t) { return t != F; }));
        } else {
            std::vector<TBaseDockHostForm*> hosts(DockHostForms().begin(), DockHostForms().end());
            victim = PickOf(hosts);
        }
        if (!victim)
            return "no window or host for a handler to delete";
        const int event = Pick(4);
        THandlerTool::THandler& handler = event == 0 ? F->OnShow : event == 1 ? F->OnHide : event == 2 ? F->OnClose : F->OnLoad;
        handler = Deleting(victim, later, event < 2);
        static const char* events[] = {"show", "hide", "close", "load"};
        return std::string(events[event]) + " handler of " + Name(F) + (later ? " deletes later " : " deletes ") +
            victim->objectName().toStdString();
    }

    // Saves the desktop and loads it again: nothing changes that the user sees.
    std::string SaveAndLoad(bool NewHosts)
    {
        DisarmHandlers();
        const std::string done = NewHosts ? "save, load into new hosts" : "save, load";
        ExpectTheDesktopToReload(FForms, NewHosts, done);
        return done;
    }

    // Saves the desktop, to be loaded some steps later with the windows rearranged meanwhile.
    std::string SaveForLater()
    {
        RunPostedWork();
        QFile::remove(SavedPath());
        TDesktopFile desk(SavedPath());
        SaveDesktop(desk, FForms);
        desk.UpdateFile();
        FSaved = true;
        return "save for later";
    }

    // Loads the desktop saved earlier into the windows as they are now: every floating window ends
    // on screen, and a floating host that loaded its windows shows as saved while it has a window
    // to show (the docking invariants are checked after every step).
    std::string LoadSaved(bool NewHosts)
    {
        if (!FSaved)
            return "no saved desktop";
        std::string done = NewHosts ? "load the desktop saved before into new hosts" : "load the desktop saved before";
        TDesktopFile desk(SavedPath());
        // Now and then a window's section is damaged (reported when the load is over, the window
        // keeping its own size), or every host floats its windows first, as a loader may, loading
        // at once or in the event loop's next turn.
        bool queued = false;
        switch (Pick(5)) {
        case 0:
            if (TDockableForm* f = PickOf(Tools([](TDockableForm*) { return true; }))) {
                desk.WriteInteger(f->DeskSection(), "Width", -5);
                done += " with Width=-5 for " + Name(f);
            }
            break;
        case 1:
            for (const QPointer<TBaseDockHostForm>& h : std::vector<QPointer<TBaseDockHostForm>>(DockHostForms().begin(), DockHostForms().end()))
                if (h)
                    h->UndockAllClientsAndSelf();
            done = "float every window, " + done;
            break;
        case 2:
            for (const QPointer<TBaseDockHostForm>& h : std::vector<QPointer<TBaseDockHostForm>>(DockHostForms().begin(), DockHostForms().end()))
                if (h)
                    h->UndockAllClientsAndSelf();
            queued = !NewHosts;
            done = "float every window, " + done + (queued ? " in the event loop's next turn" : "");
            break;
        default: break;
        }
        if (queued) {
            bool loaded = false;
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    LoadDesktopWindows(desk, FForms, TLoadMode::InAnUpdate);
                    loaded = true;
                },
                Qt::QueuedConnection);
            Settle();
            EXPECT_TRUE(loaded) << done;
        } else {
            LoadDesktop(desk, FForms, NewHosts);
        }
        Settle();
        CheckOnScreen(FForms, done, &desk);
        for (TBaseDockHostForm* h : DockHostForms()) {
            const QString& s = h->DeskSection();
            const bool loaded = h->isWindow() && desk.ReadBool(s, "Create", false) && !desk.ReadBool(s, "Docked", true) &&
                desk.ValueExists(s, h->IsTabDockHost() ? "TabDockClients" : "DockClients");
            if (!loaded)
                continue;
            const auto clients = h->DockClients();
            const bool anyShown = std::any_of(clients.begin(), clients.end(), [](TDesktopForm* c) { return !c->isHidden(); });
            EXPECT_EQ(h->Visible(), desk.ReadBool(s, "Visible", false) && anyShown)
                << Name(h) << " after " << done << ": shown as saved while it has a window to show";
        }
        return done;
    }

    QString SavedPath() const { return FDir.filePath("later.dsk"); }

    std::mt19937 FRng;
    QStringList FNames;
    QSize FSize;
    bool FDeleting = false;
    std::array<TDockHostFactory, 2> FHostClasses;
    std::set<QString> FDeletedByHandlers; // in the last step
    std::vector<QPointer<TDockableForm>> FForms;
    QTemporaryDir FDir;
    bool FSaved = false;
};


// Runs Load with what it reports (until the program is idle again) collected: the messages, none of
// them given while a load runs. With RunTheEventLoop the handler runs the event loop for a moment
// too, as the application's box does.
QStringList ReportsOf(const std::function<void()>& Load, bool RunTheEventLoop = false)
{
    QStringList reported;
    const ExceptionHandler previous = SetExceptionHandler([&](const QString& m) {
        reported << m;
        EXPECT_FALSE(DesktopLoadRunning()) << "reported in the middle of a load: " << m.toStdString();
        if (RunTheEventLoop)
            RunTheEventLoopForAMoment();
    });
    Load();
    DockWalk::Settle();
    SetExceptionHandler(previous);
    return reported;
}

// The seeds of the walks: QUORLIN_DOCK_WALK_SEEDS="first-last" (or one seed), else Default.
std::pair<unsigned, unsigned> WalkSeeds(std::pair<unsigned, unsigned> Default)
{
    const QStringList range = qEnvironmentVariable("QUORLIN_DOCK_WALK_SEEDS").split('-');
    bool ok1 = false, ok2 = false;
    const unsigned first = range.value(0).toUInt(&ok1);
    const unsigned last = range.size() > 1 ? range.value(1).toUInt(&ok2) : first;
    if (!ok1 || (range.size() > 1 && !ok2) || last < first)
        return Default;
    return {first, last};
}

// Runs Steps steps of seed Seed, checking after each; false (with the steps reported) on a failure.
bool RunWalk(unsigned Seed, int Steps, bool Deleting = false)
{
    // What the loads report goes to a handler that runs the event loop, as the application's box
    // does, once they are over.
    const ExceptionHandler previous = SetExceptionHandler([](const QString& m) {
        EXPECT_FALSE(DesktopLoadRunning()) << "reported in the middle of a load: " << m.toStdString();
        RunTheEventLoopForAMoment();
    });
    const auto restore = qScopeGuard([&] { SetExceptionHandler(previous); });
    std::vector<std::string> steps;
    // QUORLIN_DOCK_WALK_TRACE prints each step as it is done (a walk that crashes lists none).
    const bool trace = qEnvironmentVariableIsSet("QUORLIN_DOCK_WALK_TRACE");
    {
        DockWalk walk(Seed, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, QSize(220, 180), true, Deleting);
        for (int i = 0; i < Steps; ++i) {
            steps.push_back(walk.Step());
            if (trace) {
                std::fprintf(stderr, "seed %u step %d: %s\n", Seed, i, steps.back().c_str());
                for (TBaseDockHostForm* h : DockHostForms()) {
                    std::fprintf(stderr, "  %s%s in %s:", h->objectName().toStdString().c_str(), h->isHidden() ? " (hidden)" : "",
                                 h->HostDockSite() ? h->HostDockSite()->objectName().toStdString().c_str() : "-");
                    for (TDesktopForm* c : h->DockClients())
                        std::fprintf(stderr, " %s%s", c->objectName().toStdString().c_str(), c->isHidden() ? "(h)" : "");
                    std::fprintf(stderr, "\n");
                }
            }
            DockWalk::Settle();
            walk.Check(std::to_string(i) + ": " + steps.back() + " (seed " + std::to_string(Seed) + ")");
            if (::testing::Test::HasFailure())
                break;
        }
        if (!::testing::Test::HasFailure())
            walk.CheckAllReachable("seed " + std::to_string(Seed));
    }
    if (!::testing::Test::HasFailure())
        return true;
    std::string trail;
    for (const auto& s : steps)
        trail += s + "\n";
    ADD_FAILURE() << "steps of seed " << Seed << ":\n" << trail;
    return false;
}

// A few walks here; QUORLIN_DOCK_WALK_SEEDS and QUORLIN_DOCK_WALK_STEPS run more and longer ones.
TEST(DockWalk, RandomUserOperationsLoseNoWindow)
{
    InitializeDockForms();
    const auto [first, last] = WalkSeeds({1u, 3u});
    const int steps = qEnvironmentVariableIsSet("QUORLIN_DOCK_WALK_STEPS")
        ? qEnvironmentVariableIntValue("QUORLIN_DOCK_WALK_STEPS")
        : 300;
    for (unsigned seed = first; seed <= last && RunWalk(seed, steps); ++seed) {
    }
    FinalizeDockForms();
}

// The same walks with handlers that also delete windows and hosts, at once or later (a window deleted
// so comes back at the next step): nothing else is lost, and nothing deleted is used afterwards.
TEST(DockWalk, HandlersDeletingWindowsAndHostsLoseNothingElse)
{
    InitializeDockForms();
    const auto [first, last] = WalkSeeds({30005u, 30008u});
    const int steps = qEnvironmentVariableIsSet("QUORLIN_DOCK_WALK_STEPS")
        ? qEnvironmentVariableIntValue("QUORLIN_DOCK_WALK_STEPS")
        : 300;
    for (unsigned seed = first; seed <= last && RunWalk(seed, steps, true); ++seed) {
    }
    FinalizeDockForms();
}

// Hidden windows docked, shown and undocked in turn, as a program may: each window is
// reachable afterwards and nothing was lost on the way (these once reached a freed window).
TEST(DockWalk, HiddenWindowsDockedShownAndUndocked)
{
    InitializeDockForms();
    const QStringList scripts[] = {
        {"drop A on C centre", "hide B", "ontop B", "drop B on host:A bottom", "drop host:A on D left", "show B"},
        {"hide B", "drop B on D bottom", "drop D on C left", "show B", "hide B", "undock B", "drop B on D centre",
         "drop C on A left"},
        {"hide A", "drop A on C centre", "hide C", "undock A", "show A", "undock A", "undock A", "hide A",
         "drop C on D bottom", "drop A on D centre", "drop A on B centre"},
        {"hide A", "drop A on C centre", "hide C", "undock A", "show A", "undock A", "undock A", "hide A",
         "drop C on D bottom", "drop A on D centre"},
    };
    for (const QStringList& script : scripts) {
        DockWalk walk(0, {"A", "B", "C", "D"}, QSize(260, 220));
        std::string trail;
        for (const QString& command : script) {
            trail += walk.Do(command) + "; ";
            DockWalk::Settle();
            walk.Check(trail);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        walk.CheckAllReachable(trail);
    }
    FinalizeDockForms();
}

// A desktop file cut short inside any of its sections, or holding places and sizes that no window
// can have, loaded into the same hosts or into new ones: every floating window ends on screen, no
// window is deleted, no host keeps one client, nothing is reported but bad layout data (what no
// window can have always is), and every window is reachable afterwards.
TEST(DockWalk, CorruptedDesktopFilesPutEveryWindowOnScreen)
{
    InitializeDockForms();
    // A join of A and a tab host of B and C, D floating hidden: sections A to D, DockSite1 (the
    // join) and DockSite2 (the tab host).
    const auto arrange = [](DockWalk& Walk) {
        for (const char* command : {"drop B on A right", "drop C on B centre", "hide D"})
            Walk.Do(command);
        DockWalk::Settle();
        NameDockSites();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("corrupted.dsk");
    QByteArray saved;
    {
        DockWalk walk(0, {"A", "B", "C", "D"}, QSize(160, 150));
        arrange(walk);
        ASSERT_TRUE(qobject_cast<TTabDockHostForm*>(walk.Forms()[2]->HostDockSite()));
        TDesktopFile desk(path);
        SaveDesktop(desk, walk.Forms());
        desk.UpdateFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    struct TCorruption {
        std::string What;
        std::function<void(QByteArray& Text)> Cut; // on the file's text
        std::function<void(TDesktopFile& Desk)> Edit; // on its values
        bool Bad;
    };
    std::vector<TCorruption> cases;
    const QStringList sections{"A", "B", "C", "D", "DockSite1", "DockSite2"};
    for (const QString& section : sections) {
        const qsizetype start = saved.indexOf(("[" + section + "]").toLatin1());
        ASSERT_GE(start, 0) << section.toStdString();
        const qsizetype next = saved.indexOf("\n[", start);
        const qsizetype end = next < 0 ? saved.size() : next;
        const qsizetype header = saved.indexOf('\n', start) + 1;
        const qsizetype percentage = saved.indexOf("PercentageSizes=", start);
        ASSERT_TRUE(percentage > start && percentage < end) << section.toStdString();
        const auto cutAt = [](qsizetype At) { return [At](QByteArray& Text) { Text.truncate(At); }; };
        const std::string name = section.toStdString();
        cases.push_back({"cut after the header of " + name, cutAt(header), {}, false});
        cases.push_back({"cut in the middle of " + name, cutAt((header + end) / 2), {}, false});
        cases.push_back({"cut before the relative sizes of " + name, cutAt(percentage), {}, false});
    }
    // The join's layout bytes cut after a whole byte, and inside one.
    for (const int digits : {24, 25})
        cases.push_back({"layout cut after " + std::to_string(digits) + " digits", {}, [digits](TDesktopFile& Desk) {
                             Desk.WriteString("DockSite1", "DockSiteData", Desk.ReadString("DockSite1", "DockSiteData", "").left(digits));
                         }, true});
    for (const char* section : {"A", "D", "DockSite1", "DockSite2"}) {
        const std::string name = section;
        cases.push_back({"huge places in " + name, {}, [section](TDesktopFile& Desk) {
                             Desk.WriteInteger(section, "Left", 2000000000);
                             Desk.WriteInteger(section, "Top", -2000000000);
                         }, true});
        cases.push_back({"a huge and a negative size in " + name, {}, [section](TDesktopFile& Desk) {
                             Desk.WriteInteger(section, "Width", 2000000000);
                             Desk.WriteInteger(section, "Height", -5);
                         }, true});
        cases.push_back({"pixels off screen and larger than it in " + name, {}, [section](TDesktopFile& Desk) {
                             Desk.WriteBool(section, "PercentageSizes", false);
                             Desk.WriteInteger(section, "Left", 50000);
                             Desk.WriteInteger(section, "Top", 30000);
                             Desk.WriteInteger(section, "Width", 100000);
                             Desk.WriteInteger(section, "Height", 90000);
                         }, false});
    }
    for (const bool newHosts : {false, true})
        for (const TCorruption& c : cases) {
            const std::string what = c.What + (newHosts ? ", into new hosts" : ", into the same hosts");
            DockWalk walk(0, {"A", "B", "C", "D"}, QSize(160, 150));
            arrange(walk);
            QByteArray text = saved;
            if (c.Cut)
                c.Cut(text);
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(text);
            }
            if (c.Edit) {
                TDesktopFile desk(path);
                c.Edit(desk);
                desk.UpdateFile();
            }
            const QStringList reported = ReportsOf([&] {
                TDesktopFile desk(path);
                LoadDesktop(desk, walk.Forms(), newHosts);
            });
            walk.Check(what);
            CheckOnScreen(walk.Forms(), what);
            for (const QString& m : reported)
                EXPECT_TRUE(m.startsWith(QString("Loading the desktop from \"%1\"").arg(path))) << what << ": " << m.toStdString();
            if (c.Bad) {
                EXPECT_FALSE(reported.isEmpty()) << what;
            }
            walk.CheckAllReachable(what);
            if (::testing::Test::HasFatalFailure())
                break;
        }
    FinalizeDockForms();
}

// Desktops whose hosts name each other, themselves or a host they are docked in, loaded into the
// hosts arranged otherwise, into new hosts and into fresh forms (as at start-up, in either order
// of the hosts), in the three ways a program runs a load: the load ends, each such name is
// reported and skipped (in one report), no window is deleted, every window is on screen and
// reachable, no host keeps one client, and every way gives the same layout.
TEST(DesktopLoad, HostsNamingEachOtherAreSkippedAndReported)
{
    InitializeDockForms();
    // A host section: "Tabs..." a tab host, "Join..." a join host.
    const auto host = [](const QString& Section, bool Docked, const QString& Clients) {
        const bool tabs = Section.startsWith("Tabs");
        return QString("[%1]\nCreate=1\nVisible=1\nDocked=%2\nPercentageSizes=1\nLeft=1500\nTop=1500\nWidth=3500\n"
                       "Height=3500\n%3=\"%4\"\n%5")
            .arg(Section, Docked ? "1" : "0", tabs ? "TabDockClients" : "DockClients", Clients,
                 tabs ? "" : "DockSiteData=00\n");
    };
    const auto tools = [](const QStringList& Docked) {
        QString text;
        for (int i = 0; i < 4; ++i) {
            const QString name = QString("F%1").arg(i);
            text += QString("[%1]\nCreate=1\nVisible=1\nDocked=%2\nPercentageSizes=1\nLeft=%3\nTop=1000\nWidth=1200\n"
                            "Height=1500\n")
                        .arg(name, Docked.contains(name) ? "1" : "0")
                        .arg(500 + 2000 * i);
        }
        return text;
    };
    const struct {
        const char* What;
        QString Text;
        bool Refused; // a name is refused
    } cases[] = {
        {"a join and a tab host inside it naming each other, saved docked",
         host("Join", false, "F0,Tabs") + host("Tabs", true, "F1,Join") + tools({"F0", "F1"}), true},
        {"a join and a tab host naming each other, saved floating",
         host("Join", false, "F0,Tabs") + host("Tabs", false, "F1,Join") + tools({"F0", "F1"}), true},
        // Each is a load the program asks for: the second takes the first's windows, refusing none.
        {"two tab hosts naming each other",
         host("Tabs", false, "F0,Tabs2,F2") + host("Tabs2", false, "F1,Tabs,F3") + tools({"F0", "F1", "F2", "F3"}), false},
        {"a tab host inside a join naming that join among other windows",
         host("Join", false, "F0,Tabs,F2") + host("Tabs", true, "F1,Join,F3") + tools({"F0", "F1", "F2", "F3"}), true},
        {"three hosts in a ring",
         host("Join", false, "F0,Tabs") + host("Tabs", true, "F1,Join2") + host("Join2", true, "F2,Join") +
             tools({"F0", "F1", "F2"}),
         true},
        {"hosts naming themselves among other clients",
         host("Join", false, "F0,Join,F1") + host("Tabs", false, "F2,Tabs,F3") + tools({"F0", "F1", "F2", "F3"}), true},
        {"a host naming a window docked in a host inside it",
         host("Join", false, "F0,Tabs,F2") + host("Tabs", true, "F1,F2,F3") + tools({"F0", "F1", "F2", "F3"}), false},
    };
    const QStringList names{"F0", "F1", "F2", "F3"};
    QTemporaryDir dir;
    const QString path = dir.filePath("cyclic.dsk");
    enum { SameHosts, NewHosts, FreshForms, FreshFormsHostsReversed };
    std::map<std::string, QStringList> layouts; // as loaded in an update
    for (const auto& c : cases)
        for (const int into : {SameHosts, NewHosts, FreshForms, FreshFormsHostsReversed})
            for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
                const std::string loaded = std::string(c.What) +
                    (into == SameHosts ? ", into the same hosts"
                         : into == NewHosts ? ", into new hosts"
                         : into == FreshForms ? ", into fresh forms"
                                              : ", into fresh forms, the hosts made in reverse");
                const std::string what = loaded + ", loaded " + LoadModeName(mode);
                {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    file.write(c.Text.toUtf8());
                }
                const bool fresh = into == FreshForms || into == FreshFormsHostsReversed;
                DockWalk walk(0, names, QSize(200, 160), !fresh);
                QStringList sections;
                for (const QString section : {"Join", "Tabs", "Tabs2", "Join2"})
                    if (c.Text.contains("[" + section + "]"))
                        sections << section;
                if (into == FreshFormsHostsReversed)
                    std::reverse(sections.begin(), sections.end());
                if (!fresh) {
                    // The windows in hosts of these sections, the other way round.
                    walk.Do("drop F1 on F2 right");
                    walk.Do("drop F3 on F0 centre");
                    DockWalk::Settle();
                    ASSERT_TRUE(walk.Forms()[2]->HostDockSite() && walk.Forms()[0]->HostDockSite()) << what;
                    walk.Forms()[2]->HostDockSite()->SetDeskSection("Join");
                    walk.Forms()[0]->HostDockSite()->SetDeskSection("Tabs");
                    sections.removeAll("Join");
                    sections.removeAll("Tabs");
                }
                for (const QString& section : sections) {
                    TBaseDockHostForm* h = section.startsWith("Tabs") ? static_cast<TBaseDockHostForm*>(new TTabDockHostForm())
                                                                      : new TJoinDockForm();
                    h->SetDeskSection(section);
                }
                for (TBaseDockHostForm* h : DockHostForms())
                    h->setObjectName(h->DeskSection());
                const QStringList reported = ReportsOf([&] {
                    TDesktopFile desk(path);
                    LoadDesktop(desk, walk.Forms(), into == NewHosts, mode);
                });
                if (mode == TLoadMode::InAnUpdate) {
                    layouts[loaded] = DesktopPicture(walk.Forms());
                } else {
                    EXPECT_EQ(DesktopPicture(walk.Forms()).join('\n').toStdString(), layouts[loaded].join('\n').toStdString())
                        << what << ": the layout loaded in an update";
                }
                walk.Check(what);
                CheckOnScreen(walk.Forms(), what);
                for (const auto& f : walk.Forms())
                    EXPECT_TRUE(f && f->Visible()) << what << ": " << (f ? f->objectName().toStdString() : "deleted")
                                                   << " visible as saved";
                for (const QString& m : reported)
                    EXPECT_TRUE(m.startsWith(QString("Loading the desktop from \"%1\"").arg(path))) << what << ": " << m.toStdString();
                const auto skipped = std::count_if(reported.begin(), reported.end(), [](const QString& m) { return m.contains("cannot dock into"); });
                EXPECT_EQ(skipped, c.Refused ? 1 : 0) << what << ": " << reported.join(" | ").toStdString();
                walk.CheckAllReachable(what);
                if (::testing::Test::HasFatalFailure())
                    break;
            }
    FinalizeDockForms();
}

// Loads every host of Desk saved floating, as a program does in Mode.
void LoadHosts(TDesktopFile& Desk, TLoadMode Mode)
{
    RunAs(Mode, [&] {
        const std::vector<QPointer<TBaseDockHostForm>> hosts(DockHostForms().begin(), DockHostForms().end());
        for (const auto& h : hosts)
            if (h && !Desk.ReadBool(h->DeskSection(), "Docked", false)) {
                try {
                    h->LoadWindowState(&Desk);
                } catch (const EAbort&) {
                }
            }
    });
}

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* Widget) { Widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// A host that counts how often its updates are locked.
template <class THost> class TLockCountingHost : public THost {
public:
    explicit TLockCountingHost(int* Counter) : FCounter(Counter) {}
    void LockUpdates() override
    {
        ++*FCounter;
        THost::LockUpdates();
    }

private:
    int* FCounter;
};

// Desktops loaded into floating windows and new, empty hosts, each in the three ways a program
// runs a load, also two and three desktops loaded back to back without the event loop between
// them: afterwards no window is locked, every pane paints what it is given, every window can be
// shown, and a window floated out of its host shows; every way gives the same layout. A list
// naming its own host a thousand times gives one report, which names the host, and the host,
// refused, is not locked (but for its own loading in an update).
TEST(DesktopLoad, EveryWindowALoadLocksIsReleasedWhateverRunsTheLoad)
{
    InitializeDockForms();
    using TTools = std::vector<QPointer<TDockableForm>>;
    std::map<QString, int> locks; // of the hosts, by section
    const auto newHost = [&](bool Tabs, const QString& Section) {
        TBaseDockHostForm* h = Tabs ? static_cast<TBaseDockHostForm*>(new TLockCountingHost<TTabDockHostForm>(&locks[Section]))
                                    : new TLockCountingHost<TJoinDockForm>(&locks[Section]);
        h->SetDeskSection(Section);
        h->setObjectName(Section);
        h->resize(480, 320);
        return h;
    };
    const auto namingItself = [](const QString& Host) {
        QStringList names{"F0", "F1"};
        for (int i = 0; i < 1000; ++i)
            names << Host;
        return (names << "F2" << "F3").join(',');
    };
    const auto tabHostOfTwo = [&](const TTools& t) {
        auto* h = newHost(true, "Tabs");
        t[0]->ManualDock(h);
        t[1]->ManualDock(h);
        h->show();
    };
    const struct {
        const char* What;
        std::function<void(const TTools&)> Arrange; // docks the windows into new hosts
        const char* Host;                           // whose client list Clients replaces
        std::function<QString()> Clients;
        bool NamesItself = false;                   // Clients name Host: one report
        // Desktops loaded back to back: 0 as arranged, 1 after Change.
        std::vector<int> Loads = {0};
        std::function<void(const TTools&)> Change = {};
    } cases[] = {
        {"a join of two",
         [&](const TTools& t) {
             auto* j = newHost(false, "Join");
             t[0]->ManualDock(j);
             t[1]->ManualDock(j, t[0], TAlign::alRight);
             j->show();
         },
         nullptr, {}},
        {"a tab host of two", tabHostOfTwo, nullptr, {}},
        {"a join holding a tab host",
         [&](const TTools& t) {
             auto* h = newHost(true, "Tabs");
             t[1]->ManualDock(h);
             t[2]->ManualDock(h);
             auto* j = newHost(false, "Join");
             t[0]->ManualDock(j);
             h->ManualDock(j, t[0], TAlign::alBottom);
             j->show();
         },
         nullptr, {}},
        {"a tab host whose list names it a thousand times",
         [&](const TTools& t) {
             auto* h = newHost(true, "Tabs");
             for (int i = 0; i < 4; ++i)
                 t[size_t(i)]->ManualDock(h);
             h->show();
         },
         "Tabs", [&] { return namingItself("Tabs"); }, true},
        {"a join whose list names it a thousand times",
         [&](const TTools& t) {
             auto* j = newHost(false, "Join");
             t[0]->ManualDock(j);
             for (int i = 1; i < 4; ++i)
                 t[size_t(i)]->ManualDock(j, t[size_t(i - 1)], TAlign::alRight);
             j->show();
         },
         "Join", [&] { return namingItself("Join"); }, true},
        // The first window, its page hidden by the first desktop, is locked again by the second
        // while the unlock message of the first is pending.
        {"a tab host of two, the other tab current, then the first, loaded back to back", tabHostOfTwo, nullptr, {},
         false, {0, 1}, [](const TTools& t) { ShowDesktopForm(t[0]); }},
        {"a tab host of two, three desktops loaded back to back", tabHostOfTwo, nullptr, {}, false, {0, 1, 0},
         [](const TTools& t) { ShowDesktopForm(t[0]); }},
        {"a tab host of two with itself named among its windows, loaded back to back", tabHostOfTwo, "Tabs",
         [] { return QString("F0,Tabs,F1"); }, true, {1, 0}, [](const TTools& t) { ShowDesktopForm(t[0]); }},
        // Loaded one host after another, the first window is locked by the join while the tab host
        // that had it first keeps its page hidden.
        {"a tab host and a join that both name the first window",
         [&](const TTools& t) {
             auto* h = newHost(true, "Tabs");
             t[0]->ManualDock(h);
             t[2]->ManualDock(h);
             h->show();
             auto* j = newHost(false, "Join");
             t[1]->ManualDock(j);
             t[3]->ManualDock(j, t[1], TAlign::alRight);
             j->show();
         },
         "Join", [] { return QString("F1,F0,F3"); }},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QStringList layout; // as the first way loaded it
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(c.What) + ", loaded " + LoadModeName(mode);
            TTools tools;
            for (int i = 0; i < 4; ++i) {
                const QString name = QString("F%1").arg(i);
                TDockableForm* f = MakeTool(name, name, name + " pane");
                f->move(40 + 250 * i, 60);
                f->show();
                tools.emplace_back(f);
            }
            c.Arrange(tools);
            DockWalk::Settle();
            std::vector<std::unique_ptr<TDesktopFile>> desks;
            std::vector<QStringList> saved; // what each desktop shows
            for (int k = 0; k < (c.Change ? 2 : 1); ++k) {
                if (k > 0) {
                    c.Change(tools);
                    DockWalk::Settle();
                }
                NameDockSites();
                saved.push_back(DesktopPicture(tools));
                desks.push_back(std::make_unique<TDesktopFile>(dir.filePath(QString("load-%1-%2.dsk").arg(int(mode)).arg(k))));
                TDesktopFile& desk = *desks.back();
                SaveDesktop(desk, tools);
                if (c.Host)
                    desk.WriteString(c.Host, c.Host == QString("Tabs") ? "TabDockClients" : "DockClients", c.Clients());
            }
            // The windows float again, and the hosts of the file are new and empty.
            QStringList hosts;
            for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms())) {
                hosts << h->DeskSection();
                delete h;
            }
            DockWalk::Settle();
            for (const auto& f : tools) {
                ASSERT_TRUE(f && !f->HostDockSite()) << what;
                f->show();
            }
            locks.clear();
            for (const QString& h : hosts)
                newHost(h == "Tabs", h);

            const QStringList reported = ReportsOf([&] {
                for (const int k : c.Loads)
                    LoadHosts(*desks[size_t(k)], mode);
            });
            if (mode == TLoadMode::InAnUpdate) {
                layout = DesktopPicture(tools);
            } else {
                EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), layout.join('\n').toStdString())
                    << what << ": the layout loaded in an update";
            }
            if (!c.Host) {
                EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), saved[size_t(c.Loads.back())].join('\n').toStdString())
                    << what << ": the desktop loaded last";
            }
            if (c.NamesItself) {
                // One report for each desktop that names it.
                std::set<int> loaded(c.Loads.begin(), c.Loads.end());
                EXPECT_EQ(reported.size(), loaded.size()) << what << ": one report for the load";
                for (const QString& m : reported) {
                    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [&](int k) {
                        return m.startsWith(QString("Loading the desktop from \"%1\"").arg(desks[size_t(k)]->FileName()));
                    })) << what;
                    EXPECT_TRUE(m.contains(QString("Window \"%1\" cannot dock into \"%1\": it is that window").arg(c.Host)))
                        << what << ": " << m.toStdString();
                    EXPECT_LT(m.size(), 1000) << what;
                }
                if (mode != TLoadMode::InAnUpdate) {
                    EXPECT_EQ(locks[c.Host], 0) << what << ": the host refused is not locked";
                }
            } else {
                EXPECT_EQ(reported.join(" | ").toStdString(), "") << what;
            }

            std::vector<QPointer<TDesktopForm>> forms(tools.begin(), tools.end());
            for (TBaseDockHostForm* h : DockHostForms())
                forms.emplace_back(h);
            EXPECT_EQ(TIDEDesktopService::LockedFormCount(), 0) << what;
            for (const auto& f : forms) {
                ASSERT_TRUE(f) << what;
                const std::string name = what + ": " + f->objectName().toStdString();
                EXPECT_FALSE(f->Locked()) << name;
                EXPECT_FALSE(f->ShowPending()) << name;
                EXPECT_TRUE(QTest::qWaitFor([&] { return f && f->DrawingLockCount() == 0; }, 2000)) << name;
                ASSERT_TRUE(f) << name;
                for (QWidget* w : f->findChildren<QWidget*>())
                    EXPECT_TRUE(w->updatesEnabled()) << name << ": " << w->metaObject()->className();
            }
            // Every pane on screen paints what it is given.
            for (const auto& f : tools) {
                if (!f->isVisible())
                    continue;
                ASSERT_TRUE(QTest::qWaitForWindowExposed(f->window())) << what;
                QLabel* label = nullptr;
                for (QLabel* l : f->findChildren<QLabel*>())
                    if (l->text() == f->objectName() + " pane")
                        label = l;
                ASSERT_TRUE(label) << what;
                TPaintCounter painted(label);
                label->setText(f->objectName() + " pane, after the load");
                EXPECT_TRUE(QTest::qWaitFor([&] { return painted.Paints > 0; }, 2000))
                    << what << ": " << f->objectName().toStdString() << " paints";
            }
            // Every window shows, and one floated out of its host shows by itself.
            for (const auto& f : forms)
                if (f) {
                    ShowDesktopForm(f);
                    EXPECT_TRUE(f->isVisible()) << what << ": " << f->objectName().toStdString() << " shown";
                }
            for (const auto& f : tools) {
                const bool docked = f->HostDockSite() != nullptr;
                f->ManualDock(nullptr);
                DockWalk::Settle();
                ASSERT_TRUE(f) << what;
                EXPECT_TRUE(f->isWindow() && f->isVisible())
                    << what << ": " << f->objectName().toStdString() << (docked ? " floated out" : " floating") << " shows";
            }
            for (const auto& f : tools)
                delete f.data();
            for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
                delete h;
            DockWalk::Settle();
            if (::testing::Test::HasFatalFailure())
                break;
        }
        if (::testing::Test::HasFatalFailure())
            break;
    }
    FinalizeDockForms();
}

// Writes Text as the desktop file Path.
void WriteDesktopFile(const QString& Path, const QString& Text)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text.toUtf8());
}

// Names refused in one load come in one report, whichever way the program runs the load, which
// lists the first ten windows refused and counts the others, its header naming the one host or
// counting them: a tab host's list naming itself a thousand times and twelve hosts the same load
// placed already (in a join it names before them); twelve hosts naming themselves, each loaded on
// its own.
TEST(DesktopLoad, TheNamesALoadRefusesComeInOneReport)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const auto join = [](int I) { return QString("Join%1").arg(I, 2, 10, QChar('0')); };
    QString placedAlready, namingThemselves;
    QStringList names{"F0"}, joins;
    for (int i = 0; i < 1000; ++i)
        names << "Tabs";
    names << "Outer";
    for (int i = 1; i <= 12; ++i) {
        placedAlready += QString("[%1]\nCreate=1\nVisible=0\nDocked=1\nDockClients=\"\"\n").arg(join(i));
        namingThemselves += QString("[%1]\nCreate=1\nVisible=1\nDocked=0\nDockClients=\"%1\"\n").arg(join(i));
        names << join(i);
        joins << join(i);
    }
    names << "F1";
    // A join holding the twelve, with an empty layout of its own.
    placedAlready += QString("[Outer]\nCreate=1\nVisible=1\nDocked=1\nDockClients=\"%1\"\nDockSiteData=325444500000\n")
                         .arg(joins.join(','));
    placedAlready += QString("[Tabs]\nCreate=1\nVisible=1\nDocked=0\nTabDockClients=\"%1\"\n").arg(names.join(','));
    for (const char* f : {"F0", "F1"})
        placedAlready += QString("[%1]\nCreate=1\nVisible=1\nDocked=1\n").arg(f);
    const struct {
        const char* What;
        QString Text;
        QString Header;   // what the report is for
        QString Count;    // the line that counts the windows
        QStringList Lines; // among the windows listed
        QString More;
    } cases[] = {
        {"a tab host naming itself a thousand times and twelve hosts placed already", placedAlready,
         "for dock host window \"Tabs\"", "EInvalidOperation: 13 windows cannot dock into the hosts that name them:",
         [&] {
             QStringList lines{"\"Tabs\" into \"Tabs\": it is that window"};
             for (int i = 1; i <= 9; ++i)
                 lines << QString("\"%1\" into \"Tabs\": its own section placed it already").arg(join(i));
             return lines;
         }(),
         "... and 3 more"},
        {"twelve hosts naming themselves", namingThemselves, "for 12 dock host windows",
         "EInvalidOperation: 12 windows cannot dock into the hosts that name them:",
         [&] {
             QStringList lines;
             for (int i = 1; i <= 10; ++i)
                 lines << QString("\"%1\" into \"%1\": it is that window").arg(join(i));
             return lines;
         }(),
         "... and 2 more"},
    };
    for (const auto& c : cases)
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(c.What) + ", loaded " + LoadModeName(mode);
            const QString path = dir.filePath(QString("refused-%1.dsk").arg(int(mode)));
            WriteDesktopFile(path, c.Text);
            std::vector<QPointer<TDesktopForm>> forms;
            for (int i = 1; i <= 12; ++i) {
                auto* j = new TJoinDockForm();
                j->SetDeskSection(join(i));
                j->setObjectName(j->DeskSection());
                forms.emplace_back(j);
            }
            auto* tabs = new TTabDockHostForm();
            tabs->SetDeskSection("Tabs");
            tabs->setObjectName("Tabs");
            forms.emplace_back(tabs);
            for (const char* name : {"F0", "F1"}) {
                TDockableForm* f = MakeTool(name, name, "");
                f->show();
                forms.emplace_back(f);
            }
            auto* outer = new TJoinDockForm();
            outer->SetDeskSection("Outer");
            outer->setObjectName("Outer");
            forms.emplace_back(outer);
            const QStringList reported = ReportsOf([&] {
                TDesktopFile desk(path);
                LoadHosts(desk, mode);
            });
            ASSERT_EQ(reported.size(), 1) << what << ": " << reported.join("\n|\n").toStdString();
            const QString& m = reported.front();
            EXPECT_TRUE(m.startsWith(QString("Loading the desktop from \"%1\" %2 failed with message: \r\n\r\n\"").arg(path, c.Header)))
                << what << ": " << m.toStdString();
            EXPECT_TRUE(m.contains(c.Count)) << what << ": " << m.toStdString();
            for (const QString& line : c.Lines)
                EXPECT_TRUE(m.contains("\n" + line + "\r\n")) << what << ": " << line.toStdString() << " in " << m.toStdString();
            EXPECT_EQ(m.count("\" into \""), MaxRefusalsReported) << what << ": each window refused once, ten of them";
            EXPECT_FALSE(m.contains(join(11))) << what;
            EXPECT_TRUE(m.endsWith(c.More + "\"")) << what << ": " << m.toStdString();
            ASSERT_TRUE(forms[13] && forms[14]) << what;
            if (c.Text.contains("[F0]")) {
                EXPECT_EQ(forms[13]->HostDockSite(), tabs) << what;
                EXPECT_EQ(forms[14]->HostDockSite(), tabs) << what;
            }
            for (const auto& f : forms)
                delete f.data();
            DockWalk::Settle();
        }
    FinalizeDockForms();
}

// A tab host whose list names, before other windows, a join whose section lists none: the join's
// load aborts, and that stops the join alone. Whichever way the program runs the load, and whether
// the windows after it were docked there before or floated: they are docked with a tab each, the
// saved tab is current with its page shown. The join docked there and nothing was refused: nothing
// is reported.
TEST(DesktopLoad, AJoinWhoseLoadAbortsStopsNothingInATabHostsList)
{
    InitializeDockForms();
    QTemporaryDir dir;
    QString text = "[Tabs]\nCreate=1\nVisible=1\nDocked=0\nTabDockClients=\"F0,Join,F1,F2\"\nActiveTabID=F2\n"
                   "[Join]\nCreate=1\nVisible=1\nDocked=1\n";
    for (const char* f : {"F0", "F1", "F2"})
        text += QString("[%1]\nCreate=1\nVisible=1\nDocked=1\n").arg(f);
    for (const bool dockedBefore : {false, true})
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(dockedBefore ? "F1 and F2 docked there before" : "every window floating") +
                ", loaded " + LoadModeName(mode);
            const QString path = dir.filePath(QString("abort-%1-%2.dsk").arg(int(dockedBefore)).arg(int(mode)));
            WriteDesktopFile(path, text);
            std::vector<QPointer<TDockableForm>> tools;
            for (const char* name : {"F0", "F1", "F2"}) {
                tools.emplace_back(MakeTool(name, name, QString("%1 pane").arg(name)));
                tools.back()->show();
            }
            QPointer<TTabDockHostForm> tabs = new TTabDockHostForm();
            tabs->SetDeskSection("Tabs");
            tabs->setObjectName("Tabs");
            QPointer<TJoinDockForm> join = new TJoinDockForm();
            join->SetDeskSection("Join");
            join->setObjectName("Join");
            if (dockedBefore) {
                tools[1]->ManualDock(tabs);
                tools[2]->ManualDock(tabs);
                tabs->show();
            }
            DockWalk::Settle();
            const QStringList reported = ReportsOf([&] {
                TDesktopFile desk(path);
                LoadHosts(desk, mode);
            });
            ASSERT_TRUE(tabs) << what;
            for (const auto& f : tools) {
                ASSERT_TRUE(f) << what;
                EXPECT_EQ(f->HostDockSite(), tabs.data()) << what << ": " << f->objectName().toStdString();
                const TTabDockInfo* info = tabs->FindDockInfo(f);
                ASSERT_TRUE(info) << what;
                EXPECT_GE(info->TabIndex(), 0) << what << ": " << f->objectName().toStdString() << " has a tab";
            }
            EXPECT_EQ(tabs->Tabs()->count(), 3) << what;
            const TTabDockInfo* current = tabs->DockInfoOfTab(tabs->Tabs()->currentIndex());
            ASSERT_TRUE(current) << what;
            EXPECT_EQ(current->DockClient(), tools[2].data()) << what << ": the saved tab is current";
            EXPECT_EQ(tabs->ActivePage(), current->TabSheet()) << what;
            EXPECT_TRUE(tabs->isVisible() && tools[2]->isVisible()) << what;
            EXPECT_FALSE(join) << what << ": the join, left without windows, went";
            EXPECT_TRUE(reported.isEmpty()) << what << ": " << reported.join("\n|\n").toStdString();
            CheckDocking(tools, what);
            for (const auto& f : tools)
                delete f.data();
            delete tabs.data();
            delete join.data();
            DockWalk::Settle();
        }
    FinalizeDockForms();
}

// A tool window whose own load runs the event loop for a moment, as a program's window may.
class TLoopingTool : public TDockableForm {
public:
    void LoadWindowState(TDesktopFile* Desktop) override
    {
        TDockableForm::LoadWindowState(Desktop);
        RunTheEventLoopForAMoment();
    }
};

// A host whose release is on its way (a window undocked from it, or all of them floated, as a loader
// may do first) loads a desktop that fills it again, one window's section damaged (Width=-5), while
// the event loop runs in the middle of the load: in the box the application's exception handler
// shows, or in a window's own load. Whichever way the program runs the load, the host is there
// afterwards holding the file's windows (a join one shown and one hidden, a tab host three), and
// one report names the damaged section.
TEST(DesktopLoad, AHostIsNotReleasedInTheMiddleOfItsLoad)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const struct {
        const char* What;
        bool Tabs;
        bool FloatAll; // the host floats every window before the load, else one window leaves
    } shapes[] = {
        {"a join, one window undocked", false, false},
        {"a join that floated its windows", false, true},
        {"a tab host, two windows undocked", true, false},
        {"a tab host that floated its windows", true, true},
    };
    for (const auto& shape : shapes)
        for (const bool inAWindowsLoad : {false, true})
            for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
                const std::string what = std::string(shape.What) +
                    (inAWindowsLoad ? ", the event loop run in a window's load" : ", the event loop run in the report's box") +
                    ", loaded " + LoadModeName(mode);
                std::vector<QPointer<TDockableForm>> tools;
                for (int i = 0; i < (shape.Tabs ? 3 : 2); ++i) {
                    const QString name = QString("F%1").arg(i);
                    tools.emplace_back(inAWindowsLoad ? MakeTool<TLoopingTool>(name, name, name + " pane")
                                                      : MakeTool(name, name, name + " pane"));
                    tools.back()->move(40 + 260 * i, 60);
                    tools.back()->show();
                }
                QPointer<TBaseDockHostForm> host =
                    shape.Tabs ? static_cast<TBaseDockHostForm*>(new TTabDockHostForm()) : new TJoinDockForm();
                host->SetDeskSection("Host");
                host->setObjectName("Host");
                for (size_t i = 0; i < tools.size(); ++i)
                    tools[i]->ManualDock(host, i > 0 && !shape.Tabs ? tools[i - 1].data() : nullptr, TAlign::alRight);
                host->show();
                DockWalk::Settle();
                const QString path = dir.filePath("release.dsk");
                QFile::remove(path);
                {
                    TDesktopFile desk(path);
                    SaveDesktop(desk, tools);
                    // A join: the second window hidden and damaged. A tab host: the first damaged, loaded
                    // while the host holds it alone.
                    if (!shape.Tabs)
                        desk.WriteBool("F1", "Visible", false);
                    desk.WriteInteger(shape.Tabs ? "F0" : "F1", "Width", -5);
                    desk.UpdateFile();
                }
                ASSERT_TRUE(host) << what;
                if (shape.FloatAll)
                    host->UndockAllClientsAndSelf();
                else
                    for (size_t i = 1; i < tools.size(); ++i)
                        tools[i]->ManualDock(nullptr);
                const QStringList reported = ReportsOf(
                    [&] {
                        TDesktopFile desk(path);
                        LoadHosts(desk, mode);
                    },
                    true);
                ASSERT_TRUE(host) << what << ": the host is there";
                for (const auto& f : tools) {
                    ASSERT_TRUE(f) << what;
                    EXPECT_EQ(f->HostDockSite(), host.data()) << what << ": " << f->objectName().toStdString() << " docked there";
                }
                if (shape.Tabs) {
                    EXPECT_EQ(static_cast<TTabDockHostForm*>(host.data())->Tabs()->count(), 3) << what;
                } else {
                    EXPECT_TRUE(tools[0]->Visible()) << what;
                    EXPECT_FALSE(tools[1]->Visible()) << what;
                }
                EXPECT_TRUE(host->isVisible()) << what;
                ASSERT_EQ(reported.size(), 1) << what << ": " << reported.join("\n|\n").toStdString();
                EXPECT_TRUE(reported.front().contains(QString("EReadError: Invalid window bounds in section \"%1\"").arg(shape.Tabs ? "F0" : "F1")))
                    << what << ": " << reported.front().toStdString();
                CheckDocking(tools, what);
                for (const auto& f : tools)
                    delete f.data();
                delete host.data();
                DockWalk::Settle();
            }
    FinalizeDockForms();
}

// Count tool windows F0, F1, ... side by side on screen (made by Make, a plain tool window by default).
std::vector<QPointer<TDockableForm>> ShownTools(int Count, const std::function<TDockableForm*(const QString&)>& Make = {})
{
    std::vector<QPointer<TDockableForm>> tools;
    for (int i = 0; i < Count; ++i) {
        const QString name = QString("F%1").arg(i);
        tools.emplace_back(Make ? Make(name) : MakeTool(name, name, name + " pane"));
        tools.back()->move(40 + 260 * i, 60);
        tools.back()->show();
    }
    return tools;
}

// A new dock host of the section Section.
template <class THost> THost* NamedHost(const QString& Section)
{
    auto* host = new THost();
    host->SetDeskSection(Section);
    host->setObjectName(Section);
    return host;
}

// Saves the desktop of Tools in a new file at Path, then Damage changes it.
void SaveDesktopFile(const QString& Path, const std::vector<QPointer<TDockableForm>>& Tools,
                     const std::function<void(TDesktopFile&)>& Damage = {})
{
    QFile::remove(Path);
    TDesktopFile desk(Path);
    SaveDesktop(desk, Tools);
    if (Damage)
        Damage(desk);
    desk.UpdateFile();
}

// Deletes the tool windows and every dock host.
void DeleteToolsAndHosts(const std::vector<QPointer<TDockableForm>>& Tools)
{
    for (const auto& f : Tools)
        delete f.data();
    for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
        delete h;
    DockWalk::Settle();
}

// A program loads a desktop, changes it (undocks a window, or floats all a host holds) and loads the
// same file again before it returns to the event loop, as a "reset desktop" does: the file's
// layout, a join holding a window and a tab host of two, whichever way the program runs the loads.
TEST(DesktopLoad, AFileLoadedAgainPlacesItsWindowsAgain)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const struct {
        const char* What;
        std::function<void(const std::vector<QPointer<TDockableForm>>&)> Change;
    } changes[] = {
        {"a window undocked from the join", [](const auto& Tools) { Tools[0]->ManualDock(nullptr); }},
        {"a window undocked from the tab host in the join", [](const auto& Tools) { Tools[1]->ManualDock(nullptr); }},
        {"the join floating all it holds",
         [](const auto& Tools) { static_cast<TBaseDockHostForm*>(Tools[0]->HostDockSite())->UndockAllClientsAndSelf(); }},
    };
    for (const auto& change : changes)
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(change.What) + ", loaded " + LoadModeName(mode);
            const auto tools = ShownTools(4);
            auto* join = NamedHost<TJoinDockForm>("Join");
            auto* tabs = NamedHost<TTabDockHostForm>("Tabs");
            tools[1]->ManualDock(tabs);
            tools[2]->ManualDock(tabs);
            tools[0]->ManualDock(join);
            tabs->ManualDock(join, tools[0], TAlign::alRight);
            join->show();
            DockWalk::Settle();
            const QString path = dir.filePath("again.dsk");
            SaveDesktopFile(path, tools);
            const QStringList saved = DesktopPicture(tools);
            const QStringList reported = ReportsOf([&] {
                TDesktopFile desk(path);
                LoadDesktopWindows(desk, tools, mode);
                change.Change(tools);
                LoadDesktopWindows(desk, tools, mode);
            });
            EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), saved.join('\n').toStdString()) << what;
            EXPECT_TRUE(reported.isEmpty()) << what << ": " << reported.join("\n|\n").toStdString();
            CheckDocking(tools, what);
            DeleteToolsAndHosts(tools);
        }
    FinalizeDockForms();
}

// A tab host of three windows whose second window's show handler (or the hide handler of the page
// going behind when the second is chosen) undocks its window, docks it into another host or floats the
// host's windows, the second chosen as a user or a program does: nothing Qt shows or hides is freed
// under it, the window goes where its handler sends it, and the host shows the rest (or, left with one
// window, gives way).
TEST(DockHandlers, AWindowLeavingInItsShowOrHideHandlerLeavesAfterIt)
{
    InitializeDockForms();
    enum class TChoice { Click, ShowDesktopForm, CurrentLeaves };
    const char* choices[] = {"its tab clicked", "ShowDesktopForm", "the current window leaving"};
    const char* actions[] = {"undocks it", "docks it into another host", "floats the host's windows"};
    for (const bool onHide : {false, true})
        for (const THandlerAction action : {THandlerAction::Undock, THandlerAction::DockElsewhere, THandlerAction::FloatTheHost})
            for (const TChoice choice : {TChoice::Click, TChoice::ShowDesktopForm, TChoice::CurrentLeaves}) {
                // The hide handler is the first window's, whose page goes behind the second's.
                if (onHide && choice == TChoice::CurrentLeaves)
                    continue;
                const std::string what = std::string(onHide ? "the first's hide handler " : "the second's show handler ") +
                    actions[int(action)] + ", the second chosen by " + choices[int(choice)];
                const auto tools =
                    ShownTools(5, [](const QString& Name) -> TDockableForm* { return MakeTool<THandlerTool>(Name, Name, Name + " pane"); });
                std::vector<THandlerTool*> t;
                for (const auto& f : tools)
                    t.push_back(static_cast<THandlerTool*>(f.data()));
                QPointer<TTabDockHostForm> host = NamedHost<TTabDockHostForm>("Tabs");
                for (int i = 0; i < 3; ++i)
                    t[size_t(i)]->ManualDock(host);
                auto* join = NamedHost<TJoinDockForm>("Join");
                t[3]->ManualDock(join);
                t[4]->ManualDock(join, t[3], TAlign::alRight);
                host->setGeometry(60, 120, 420, 320);
                join->move(560, 120);
                join->show();
                ShowDesktopForm(t[0]);
                ASSERT_TRUE(Settled(host)) << what;
                ASSERT_EQ(host->Tabs()->currentIndex(), 0) << what;
                THandlerTool* acting = onHide ? t[0] : t[1];
                (onHide ? acting->OnHide : acting->OnShow) = HandlerDoing(action, join);
                switch (choice) {
                case TChoice::Click:
                    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {},
                                      host->Tabs()->mapTo(host.data(), host->Tabs()->tabRect(1).center()));
                    break;
                case TChoice::ShowDesktopForm: ShowDesktopForm(t[1]); break;
                case TChoice::CurrentLeaves: t[0]->ManualDock(nullptr); break;
                }
                DockWalk::Settle();
                acting->OnShow = acting->OnHide = nullptr;
                CheckDocking(tools, what);
                for (THandlerTool* f : t)
                    EXPECT_TRUE(f->Visible()) << what << ": " << f->objectName().toStdString();
                if (action == THandlerAction::FloatTheHost) {
                    for (int i = 0; i < 3; ++i)
                        EXPECT_FALSE(t[size_t(i)]->HostDockSite()) << what << ": F" << i << " floats";
                    EXPECT_FALSE(host) << what << ": the host gave way";
                } else {
                    EXPECT_EQ(acting->HostDockSite(), action == THandlerAction::Undock ? nullptr : join) << what;
                    if (action == THandlerAction::Undock) {
                        EXPECT_TRUE(acting->isWindow() && acting->isVisible()) << what << ": the window floats";
                    }
                    std::vector<THandlerTool*> rest;
                    for (int i = 0; i < 3; ++i)
                        if (t[size_t(i)] != acting && !(choice == TChoice::CurrentLeaves && i == 0))
                            rest.push_back(t[size_t(i)]);
                    if (rest.size() < 2) {
                        EXPECT_FALSE(host) << what << ": a host of one window gives way";
                    } else {
                        ASSERT_TRUE(host) << what;
                        EXPECT_TRUE(host->isVisible()) << what;
                        EXPECT_EQ(host->DockClients().size(), 2u) << what;
                        const TTabDockInfo* current = host->DockInfoOfTab(host->Tabs()->currentIndex());
                        ASSERT_TRUE(current) << what;
                        EXPECT_TRUE(current->DockClient()->isVisible()) << what << ": the host shows the rest";
                        if (onHide) {
                            EXPECT_EQ(current->DockClient(), t[1]) << what << ": the chosen window is current";
                        }
                    }
                }
                DeleteToolsAndHosts(tools);
            }
    FinalizeDockForms();
}

// A "reset desktop" in one command: every host floats its windows, then the desktop load is queued
// (a zero timer or a queued call). The hosts' releases run first, yet after the event loop the file's
// layout is back, for a join, a tab host and a tab host holding a join, whichever way the program runs
// the load, and nothing is reported.
TEST(DesktopLoad, FloatingEveryWindowThenQueuingTheLoadPutsTheFilesLayoutBack)
{
    InitializeDockForms();
    QTemporaryDir dir;
    enum class TShape { Join, Tabs, TabsHoldingAJoin };
    const char* shapes[] = {"a join", "a tab host", "a tab host holding a join"};
    for (const TShape shape : {TShape::Join, TShape::Tabs, TShape::TabsHoldingAJoin})
        for (const bool timer : {true, false})
            for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
                const std::string what = std::string(shapes[int(shape)]) + (timer ? ", the load on a zero timer" : ", the load queued") +
                    ", loaded " + LoadModeName(mode);
                const auto tools = ShownTools(3);
                TJoinDockForm* join = nullptr;
                if (shape != TShape::Tabs) {
                    join = NamedHost<TJoinDockForm>("Join");
                    tools[0]->ManualDock(join);
                    tools[1]->ManualDock(join, tools[0], TAlign::alRight);
                    join->show();
                }
                if (shape != TShape::Join) {
                    auto* tabs = NamedHost<TTabDockHostForm>("Tabs");
                    if (join)
                        join->ManualDock(tabs);
                    else
                        for (int i = 0; i < 2; ++i)
                            tools[size_t(i)]->ManualDock(tabs);
                    tools[2]->ManualDock(tabs);
                    tabs->show();
                }
                DockWalk::Settle();
                const QString path = dir.filePath("reset.dsk");
                SaveDesktopFile(path, tools);
                const QStringList saved = DesktopPicture(tools);
                const QStringList reported = ReportsOf([&] {
                    for (const QPointer<TBaseDockHostForm>& h :
                         std::vector<QPointer<TBaseDockHostForm>>(DockHostForms().begin(), DockHostForms().end()))
                        if (h)
                            h->UndockAllClientsAndSelf();
                    bool loaded = false;
                    const auto load = [&] {
                        TDesktopFile desk(path);
                        LoadDesktopWindows(desk, tools, mode);
                        loaded = true;
                    };
                    if (timer)
                        QTimer::singleShot(0, qApp, load);
                    else
                        QMetaObject::invokeMethod(qApp, load, Qt::QueuedConnection);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; })) << what;
                });
                EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), saved.join('\n').toStdString()) << what;
                EXPECT_TRUE(reported.isEmpty()) << what << ": " << reported.join("\n|\n").toStdString();
                CheckDocking(tools, what);
                DeleteToolsAndHosts(tools);
            }
    FinalizeDockForms();
}

// A tool window whose release runs the event loop for a moment, as a program's window may.
class TLoopingReleaseTool : public TDockableForm {
public:
    void ReleaseUpdates() override
    {
        TDockableForm::ReleaseUpdates();
        RunTheEventLoopForAMoment();
    }
};

// A release on its way (a window undocked from the second host) when the program loads the desktop
// host by host, the first host's load ending with a window's release that runs the event loop: the
// release waits for the whole load, so the second host loads too. The file's layout is back and one
// report names the damaged window of each host, whichever way the program runs the load.
TEST(DesktopLoad, AReleasePostedBeforeALoadHostByHostWaitsForTheWholeLoad)
{
    InitializeDockForms();
    QTemporaryDir dir;
    for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
        const std::string what = std::string("loaded ") + LoadModeName(mode);
        const auto tools = ShownTools(4, [](const QString& Name) -> TDockableForm* {
            return Name == "F0" ? MakeTool<TLoopingReleaseTool>(Name, Name, Name + " pane") : MakeTool(Name, Name, Name + " pane");
        });
        // The join loads first.
        auto* join = NamedHost<TJoinDockForm>("Join");
        auto* tabs = NamedHost<TTabDockHostForm>("Tabs");
        tools[0]->ManualDock(join);
        tools[1]->ManualDock(join, tools[0], TAlign::alRight);
        tools[2]->ManualDock(tabs);
        tools[3]->ManualDock(tabs);
        join->show();
        tabs->show();
        DockWalk::Settle();
        const QString path = dir.filePath("hosts.dsk");
        SaveDesktopFile(path, tools, [](TDesktopFile& Desk) {
            Desk.WriteInteger("F1", "Width", -5);
            Desk.WriteInteger("F3", "Width", -5);
        });
        const QStringList saved = DesktopPicture(tools);
        tools[3]->ManualDock(nullptr);
        ASSERT_TRUE(tabs->ReleasePosted()) << what;
        const QStringList reported = ReportsOf(
            [&] {
                TDesktopFile desk(path);
                LoadHosts(desk, mode);
            },
            true);
        EXPECT_EQ(DesktopPicture(tools).join('\n').toStdString(), saved.join('\n').toStdString()) << what;
        ASSERT_EQ(reported.size(), 1) << what << ": " << reported.join("\n|\n").toStdString();
        for (const char* section : {"F1", "F3"})
            EXPECT_TRUE(reported.front().contains(QString("Invalid window bounds in section \"%1\"").arg(section)))
                << what << ": " << reported.front().toStdString();
        CheckDocking(tools, what);
        DeleteToolsAndHosts(tools);
    }
    FinalizeDockForms();
}

// A window's section with a name of 4,000 characters (or one with line breaks, a tab and NUL) and
// Width=-5, loaded twice before the program returns to the event loop: one report, the name cut after
// whole characters (a flag, a letter with its mark), its control characters shown as spaces.
TEST(DesktopLoad, ABadSizeLoadedTwiceIsReportedOnceWithItsNameCut)
{
    const struct {
        const char* What;
        QString Section;
        QString Shown; // the name as the report shows it
    } cases[] = {
        {"a long name", QString(4000, QChar('x')), QString(MaxReportedNameLength - 1, QChar('x')) + QChar(0x2026)},
        {"a long name with a character of two units at the cut",
         QString(MaxReportedNameLength - 2, QChar('x')) + QString::fromUcs4(U"\U0001F600").repeated(2000),
         QString(MaxReportedNameLength - 2, QChar('x')) + QString::fromUcs4(U"\U0001F600") + QChar(0x2026)},
        {"a long name with flags (two characters of two units each) at the cut",
         QString(MaxReportedNameLength - 3, QChar('x')) + QString::fromUcs4(U"\U0001F1E9\U0001F1EA").repeated(500),
         QString(MaxReportedNameLength - 3, QChar('x')) + QString::fromUcs4(U"\U0001F1E9\U0001F1EA").repeated(2) + QChar(0x2026)},
        {"a long name with a letter and its mark at the cut",
         QString(MaxReportedNameLength - 2, QChar('x')) + QString::fromUtf8("e\u0301").repeated(100),
         QString(MaxReportedNameLength - 2, QChar('x')) + QString::fromUtf8("e\u0301") + QChar(0x2026)},
        {"a name with line breaks, a tab and NUL", QString::fromUtf8("Tool\r\nwindow\tname") + QChar(0) + "end",
         QString("Tool  window name end")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases)
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(c.What) + ", loaded " + LoadModeName(mode);
            const QString path = dir.filePath("size.dsk");
            QFile::remove(path);
            TDesktopFile desk(path);
            desk.WriteBool(c.Section, "Create", true);
            desk.WriteBool(c.Section, "Visible", true);
            desk.WriteInteger(c.Section, "Width", -5);
            QPointer<TDockableForm> f = MakeTool("Long", c.Section, "");
            f->show();
            const QSize size = f->size();
            const QStringList reported = ReportsOf([&] {
                RunAs(mode, [&] { f->LoadWindowState(&desk); });
                RunAs(mode, [&] { f->LoadWindowState(&desk); });
            });
            ASSERT_TRUE(f) << what;
            EXPECT_EQ(f->size(), size) << what << ": the window keeps its own size";
            ASSERT_EQ(reported.size(), 1) << what << ": " << reported.join("\n|\n").toStdString();
            EXPECT_EQ(reported.front(), QString("Loading the desktop from \"%1\" for dock host window \"%2\" failed with message: "
                                                "\r\n\r\n\"EReadError: Invalid window bounds in section \"%2\"\"")
                                            .arg(path, c.Shown))
                << what;
            delete f.data();
        }
}

// The child of the test below: a load with a refusal, then the application ends without the
// event loop running the report's turn (QUORLIN_DESKTOP_END_REPORT names the file that collects the
// reports): "exit" returns from the program, "quit" quits the event loop in the turn of the load.
TEST(DesktopLoadChild, ALoadThenTheApplicationEnds)
{
    const QString file = qEnvironmentVariable("QUORLIN_DESKTOP_END_REPORT");
    if (file.isEmpty())
        GTEST_SKIP() << "run by DesktopLoad.AReportIsGivenWhenTheApplicationEndsFirst";
    SetExceptionHandler([file](const QString& m) {
        QFile out(file);
        if (out.open(QIODevice::Append))
            out.write(m.toUtf8() + "\n<end of report>\n");
    });
    InitializeDockForms();
    QTemporaryDir dir;
    const QString path = dir.filePath("refusal.dsk");
    WriteDesktopFile(path, "[Join]\nCreate=1\nVisible=1\nDocked=0\nDockClients=\"Join\"\n");
    const auto load = [&] {
        auto* join = new TJoinDockForm();
        join->SetDeskSection("Join");
        join->setObjectName("Join");
        TDesktopFile desk(path);
        join->LoadWindowState(&desk);
        delete join;
    };
    if (qEnvironmentVariable("QUORLIN_DESKTOP_END_WAY") == "quit") {
        QTimer::singleShot(0, [&] {
            load();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
    } else {
        load();
    }
    FinalizeDockForms();
}

// A load with a refusal, then the application ends before its event loop gave the report (the
// program returns, or it quits the event loop in the load's turn): the report was given, once.
TEST(DesktopLoad, AReportIsGivenWhenTheApplicationEndsFirst)
{
    QTemporaryDir dir;
    for (const char* way : {"exit", "quit"}) {
        const QString reports = dir.filePath(QString("reports-%1.txt").arg(way));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORLIN_DESKTOP_END_REPORT", reports);
        env.insert("QUORLIN_DESKTOP_END_WAY", way);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DesktopLoadChild.ALoadThenTheApplicationEnds"});
        ASSERT_TRUE(child.waitForFinished(60000)) << way;
        EXPECT_EQ(child.exitCode(), 0) << way << ": " << child.readAllStandardOutput().toStdString()
                                       << child.readAllStandardError().toStdString();
        QFile in(reports);
        if (!in.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << way << ": no report";
            continue;
        }
        const QString text = QString::fromUtf8(in.readAll());
        EXPECT_EQ(text.count("<end of report>"), 1) << way << ": " << text.toStdString();
        EXPECT_TRUE(text.startsWith("Loading the desktop from \"") &&
                    text.contains("Window \"Join\" cannot dock into \"Join\": it is that window"))
            << way << ": " << text.toStdString();
    }
}

// A window that floats out of a host (undocked, its host released or deleted) floats on the
// monitor, whether the host is in the middle of the screen or at its right edge. One docked while
// hidden has no place in its host: shown afterwards, it is where it floated before it docked. One
// shown in the host's right half at the right edge floats out wider than its zone: within the
// screen.
TEST(DockableForm, AWindowFloatingOutOfAHostFloatsOnTheMonitor)
{
    InitializeDockForms();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(220, 180);
    const struct {
        const char* What;
        std::function<void(TDockableForm* Alpha, TDockableForm* Gamma)> FloatOut;
    } ways[] = {
        {"undocked", [](TDockableForm* Alpha, TDockableForm*) { Alpha->ManualDock(nullptr); }},
        {"its host deleted", [](TDockableForm* Alpha, TDockableForm*) { delete Alpha->HostDockSite(); }},
        // Left with one shown window, the host gives way.
        {"its host released",
         [](TDockableForm* Alpha, TDockableForm* Gamma) {
             Gamma->hide();
             if (Alpha->isHidden())
                 Gamma->show();
         }},
    };
    const struct {
        const char* What;
        QPoint Host; // where the window it docks beside floats
    } places[] = {
        {"a host in the middle of the screen", screen.center() - QPoint(size.width(), size.height() / 2)},
        {"a host at the screen's right edge", QPoint(screen.right() - size.width() - 10, screen.top() + 100)},
    };
    for (const bool hidden : {true, false})
        for (const auto& way : ways)
            for (const auto& place : places) {
                const std::string what = std::string(hidden ? "docked while hidden, " : "docked shown, ") + place.What + ", " + way.What;
                QPointer<TDockableForm> alpha = MakeTool("Alpha", "Alpha", "Alpha pane");
                QPointer<TDockableForm> gamma = MakeTool("Gamma", "Gamma", "Gamma pane");
                // Alpha floats, shown once, a little left of and below where the host comes.
                const QPoint alphaAt(std::max(screen.left(), place.Host.x() - 120), place.Host.y() + 100);
                alpha->setGeometry(QRect(alphaAt, size));
                gamma->setGeometry(QRect(place.Host, size));
                alpha->show();
                gamma->show();
                ASSERT_TRUE(Settled(alpha) && Settled(gamma)) << what;
                const QPoint floated = alpha->pos();
                if (hidden)
                    alpha->hide();
                DropOn(alpha, gamma, TPlace::RightEdge);
                DockWalk::Settle();
                ASSERT_TRUE(alpha->HostDockSite() && alpha->HostDockSite() == gamma->HostDockSite()) << what;
                ASSERT_EQ(alpha->isHidden(), hidden) << what;
                if (!hidden) {
                    ASSERT_TRUE(Settled(alpha->window())) << what;
                }
                way.FloatOut(alpha, gamma);
                DockWalk::Settle();
                ASSERT_TRUE(alpha && gamma) << what;
                ASSERT_FALSE(alpha->HostDockSite()) << what;
                alpha->show();
                ASSERT_TRUE(Settled(alpha)) << what;
                if (hidden) {
                    EXPECT_EQ(alpha->pos(), floated) << what << ": where it floated";
                }
                CheckOnScreen({alpha, gamma}, what);
                delete alpha.data();
                delete gamma.data();
                for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
                    delete h;
                DockWalk::Settle();
            }
    FinalizeDockForms();
}

// Eleven windows refused whose names are 4,000 characters long: the report cuts them to a readable
// length, and its box fits the screen with its button on it.
TEST(DesktopLoad, TheReportOfLongNamesFitsTheScreen)
{
    InitializeDockForms();
    QTemporaryDir dir;
    QString text;
    std::vector<QPointer<TJoinDockForm>> hosts;
    for (int i = 0; i < 11; ++i) {
        const QString section = QString("%1%2").arg(QString(4000, QChar('a' + i))).arg(i);
        text += QString("[%1]\nCreate=1\nVisible=1\nDocked=0\nDockClients=\"%1\"\n").arg(section);
        hosts.emplace_back(new TJoinDockForm());
        hosts.back()->SetDeskSection(section);
        hosts.back()->setObjectName(section);
    }
    const QString path = dir.filePath("long.dsk");
    WriteDesktopFile(path, text);
    QStringList shown;
    QRect box, boxScreen;
    bool clicked = false;
    // The box the report shows: its text, its frame and its screen; a picture of it; OK.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b || !b->isVisible() || !QTest::qWaitForWindowExposed(b))
            return;
        shown << b->text();
        box = b->frameGeometry();
        boxScreen = b->screen()->availableGeometry();
        SaveReviewPictures(b, "desktop-load-report-long-names");
        if (QAbstractButton* ok = b->buttons().value(0)) {
            clicked = box.contains(ok->mapToGlobal(ok->rect().center()));
            ok->click();
        }
    });
    poll.start(10);
    {
        TDesktopFile desk(path);
        LoadHosts(desk, TLoadMode::InAnUpdate);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
    DockWalk::Settle();
    poll.stop();
    ASSERT_EQ(shown.size(), 1) << shown.join("\n|\n").toStdString();
    const QString& m = shown.front();
    EXPECT_LT(m.size(), 2000) << m.toStdString();
    EXPECT_TRUE(m.contains(QString("for 11 dock host windows"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString("\"%1%2\" into").arg(QString(MaxReportedNameLength - 1, QChar('a')), QChar(0x2026))))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith("... and 1 more\"")) << m.toStdString();
    EXPECT_TRUE(boxScreen.contains(box)) << "the box at " << box.x() << ", " << box.y() << ", " << box.width() << " x "
                                         << box.height() << " on a screen of " << boxScreen.width() << " x "
                                         << boxScreen.height();
    EXPECT_TRUE(clicked) << "its button on it";
    for (const auto& h : hosts)
        delete h.data();
    DockWalk::Settle();
    FinalizeDockForms();
}

// Operations that lock windows outside a host's load, each run in the three ways: a host floating
// all its clients at once, and a host's clients loaded on their own (LoadDockClients). Afterwards
// no window is locked, and every window shows where it went and floated out again.
TEST(DockableForm, WindowsLockedOutsideAHostsLoadAreReleasedWhenTheOperationEnds)
{
    InitializeDockForms();
    QTemporaryDir dir;
    TDesktopFile desk(dir.filePath("clients.dsk"));
    desk.WriteString("Join", "DockClients", "F0,F1,F2");
    const struct {
        const char* What;
        bool Docked; // the windows start docked in the join
        std::function<void(TJoinDockForm*)> Run;
    } cases[] = {
        {"a host floating all its clients", true, [](TJoinDockForm* Join) { Join->UndockAllClientsAndSelf(); }},
        {"a host's clients loaded on their own", false, [&](TJoinDockForm* Join) {
             Join->LoadDockClients(&desk, "DockClients", Join);
             Join->show();
         }},
    };
    for (const auto& c : cases)
        for (const TLoadMode mode : {TLoadMode::InAnUpdate, TLoadMode::WithoutAnUpdate, TLoadMode::UpdatesDisabled}) {
            const std::string what = std::string(c.What) + ", " + LoadModeName(mode);
            std::vector<QPointer<TDockableForm>> tools;
            QPointer<TJoinDockForm> join = new TJoinDockForm();
            join->SetDeskSection("Join");
            for (int i = 0; i < 3; ++i) {
                const QString name = QString("F%1").arg(i);
                tools.emplace_back(MakeTool(name, name, ""));
                tools.back()->move(40 + 260 * i, 60);
                tools.back()->show();
                if (c.Docked)
                    tools.back()->ManualDock(join, i > 0 ? tools[size_t(i - 1)].data() : nullptr, TAlign::alRight);
            }
            if (c.Docked)
                join->show();
            DockWalk::Settle();
            RunAs(mode, [&] { c.Run(join); });
            DockWalk::Settle();
            EXPECT_EQ(TIDEDesktopService::LockedFormCount(), 0) << what;
            for (const auto& f : tools) {
                ASSERT_TRUE(f) << what;
                EXPECT_FALSE(f->Locked()) << what;
                EXPECT_TRUE(f->isVisible()) << what << ": " << f->objectName().toStdString() << " shows";
                EXPECT_TRUE(QTest::qWaitFor([&] { return f->DrawingLockCount() == 0; }, 2000)) << what;
            }
            for (const auto& f : tools) {
                f->ManualDock(nullptr);
                DockWalk::Settle();
                ASSERT_TRUE(f) << what;
                EXPECT_TRUE(f->isWindow() && f->isVisible()) << what << ": " << f->objectName().toStdString() << " floated out shows";
            }
            for (const auto& f : tools)
                delete f.data();
            delete join.data();
            DockWalk::Settle();
        }
    FinalizeDockForms();
}

// A program dropping a hidden window on a tab row, the window floating or docked there already:
// it is a client without a tab, and the tabs stay as they were.
TEST(DockableForm, AHiddenWindowDroppedOnATabRowGetsNoTab)
{
    for (const bool dockedThere : {false, true}) {
        InitializeDockForms();
        QPointer<TDockableForm> a = MakeTool("A", "A", ""), b = MakeTool("B", "B", ""), c = MakeTool("C", "C", "");
        for (auto* f : {a.data(), b.data(), c.data()})
            f->show();
        auto* host = new TTabDockHostForm();
        for (auto* f : {a.data(), b.data(), (dockedThere ? c.data() : nullptr)})
            if (f)
                f->ManualDock(host);
        host->setGeometry(100, 100, 380, 280);
        host->show();
        c->hide();
        QApplication::processEvents();
        ASSERT_TRUE(host->Tabs()->isVisible());
        const QPoint onTabs = host->Tabs()->mapToGlobal(host->Tabs()->rect().center());
        c->BeginDockDrag(nullptr, c->mapToGlobal(QPoint(20, 6)));
        c->EndDockDrag(onTabs);
        RunPostedWork();
        EXPECT_EQ(c->HostDockSite(), host) << dockedThere;
        EXPECT_TRUE(c->isHidden()) << dockedThere;
        ASSERT_TRUE(host->FindDockInfo(c)) << dockedThere;
        EXPECT_LT(host->FindDockInfo(c)->TabIndex(), 0) << dockedThere;
        EXPECT_EQ(host->Tabs()->count(), 2) << dockedThere;
        EXPECT_FALSE(host->DraggingInfo()) << dockedThere;
        for (auto* f : {a.data(), b.data(), c.data()})
            delete f;
        delete host;
        RunPostedWork();
        FinalizeDockForms();
    }
}

// Undocking a window that floats already leaves it as it is, shown or hidden, where it is, also
// when it last left a host hidden.
TEST(DockableForm, UndockingAFloatingWindowKeepsItAsItIs)
{
    InitializeDockForms();
    QPointer<TDockableForm> a = MakeTool("A", "A", ""), c = MakeTool("C", "C", "");
    a->setGeometry(100, 100, 260, 220);
    c->setGeometry(400, 100, 260, 220);
    c->show();
    DropOn(a, c, TPlace::Centre); // hidden: a tab host of C and A without a tab for A
    RunPostedWork();
    ASSERT_TRUE(qobject_cast<TTabDockHostForm*>(a->HostDockSite()));
    a->ManualDock(nullptr);
    RunPostedWork();
    ASSERT_TRUE(a->isWindow());
    EXPECT_TRUE(a->isHidden()) << "left its host hidden";
    for (const bool shown : {true, false}) {
        a->setVisible(shown);
        const QRect geometry = a->geometry();
        a->ManualDock(nullptr);
        EXPECT_EQ(a->isVisible(), shown);
        EXPECT_EQ(a->geometry(), geometry) << shown;
    }
    delete a.data();
    delete c.data();
    RunPostedWork();
    FinalizeDockForms();
}

// A window docked on another's edge, the desktop saved and loaded, the window undocked: round
// after round it floats at least as large as it did first (the desktop keeps a docked window's
// zone as its size).
TEST(DockableForm, DockReloadUndockRoundsKeepTheFloatingSize)
{
    for (const bool newHosts : {false, true}) {
        InitializeDockForms();
        std::vector<QPointer<TDockableForm>> tools{MakeTool("Alpha", "Alpha", ""), MakeTool("Beta", "Beta", "")};
        TDockableForm* alpha = tools[0];
        TDockableForm* beta = tools[1];
        alpha->setGeometry(100, 100, 300, 250);
        beta->setGeometry(500, 100, 240, 200);
        alpha->show();
        beta->show();
        for (int round = 1; round <= 4; ++round) {
            const std::string what =
                std::string(newHosts ? "new hosts" : "same hosts") + ", round " + std::to_string(round);
            DropOn(beta, alpha, TPlace::BottomEdge);
            RunPostedWork();
            ASSERT_TRUE(qobject_cast<TJoinDockForm*>(beta->HostDockSite())) << what;
            EXPECT_LT(beta->height(), 200) << what << ": docked in the lower half";
            QTemporaryDir dir;
            TDesktopFile desk(dir.filePath("rounds.dsk"));
            SaveDesktop(desk, tools);
            LoadDesktop(desk, tools, newHosts);
            ASSERT_TRUE(qobject_cast<TJoinDockForm*>(beta->HostDockSite())) << what;
            beta->ManualDock(nullptr);
            RunPostedWork();
            ASSERT_TRUE(beta->isWindow()) << what;
            EXPECT_TRUE(beta->isVisible()) << what;
            EXPECT_GE(beta->width(), 240) << what;
            EXPECT_GE(beta->height(), 200) << what;
            alpha->move(100, 100);
            beta->move(500, 100);
        }
        for (const auto& f : tools)
            delete f.data();
        for (TBaseDockHostForm* h : std::vector<TBaseDockHostForm*>(DockHostForms()))
            delete h;
        RunPostedWork();
        FinalizeDockForms();
    }
}

TEST(DragPreview, AccentColourIsTheLightPaletteColourWithoutATheme)
{
    const QPalette original = QApplication::palette();
    QWidget dragged;
    {
        TBlendForm bright(&dragged);
        EXPECT_EQ(bright.AccentColor(), QApplication::palette().color(QPalette::Text)) << "bright window: window text";
    }
    QPalette dark = original;
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    {
        TBlendForm onDark(&dragged);
        EXPECT_EQ(onDark.AccentColor(), QColor(0x0E, 0x4A, 0x84)) << "first light-palette colour";
    }
    QApplication::setPalette(original);
}

TEST(PercentageDockTree, GrabberSizeTakesTheFontHeightTimesOnePointTwo)
{
    QWidget site;
    TPercentageDockTree tree(&site);
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    TCanvas canvas(&bitmap);
    TFont font;
    font.SetName(TPercentageDockTree::CaptionFont().family());
    font.SetSize(TPercentageDockTree::CaptionFont().pointSize());
    canvas.SetFont(font);
    const int raw = canvas.TextHeight("lHjpg");
    const int scaled = int(std::ceil(raw * 1.2));
    EXPECT_EQ(tree.GrabberSize(), (scaled + 3) / 4 * 4) << "line height " << raw;
    EXPECT_GE(tree.GrabberSize(), scaled);
}

// Pictures of the join host, the tab host and the drag preview in a light and a dark style.
TEST(DockPictures, JoinHostTabHostAndPreviewInLightAndDarkStyles)
{
    const QPalette original = QApplication::palette();
    const QPalette dark = DarkReviewPalette();
    for (const char* style : {"light", "dark"}) {
        QApplication::setPalette(QString(style) == "dark" ? dark : original);
        InitializeDockForms();
        QPointer<TDockableForm> a = MakeTool("Object Inspector", "A", "Properties of the selected style object.");
        QPointer<TDockableForm> b = MakeTool("Structure", "B", "The tree of the designed objects.");
        QPointer<TDockableForm> c = MakeTool("Messages", "C", "Build messages.");
        a->setGeometry(100, 100, 350, 260);
        b->setGeometry(600, 100, 240, 200);
        c->setGeometry(600, 400, 240, 200);
        for (auto* f : {a.data(), b.data(), c.data()})
            f->show();
        EXPECT_TRUE(SaveReviewPictures(c, QString("floating-tool-%1").arg(style)));
        // The preview while b is dragged over a's left edge.
        QWidget* strip = b->CaptionStrip();
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(40, 8));
        QTest::mouseMove(strip, QPoint(60, 12));
        QTest::mouseMove(strip, strip->mapFromGlobal(a->mapToGlobal(QPoint(5, 130))));
        ASSERT_TRUE(b->DragObject());
        EXPECT_TRUE(b->DragObject()->BlendForm()->isVisible());
        EXPECT_TRUE(SaveReviewPictures(b->DragObject()->BlendForm(), QString("drag-preview-%1").arg(style)));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFromGlobal(a->mapToGlobal(QPoint(5, 130))));
        auto* join = qobject_cast<TJoinDockForm*>(a->HostDockSite());
        ASSERT_TRUE(join);
        // c below a.
        const QRect z = a->geometry();
        DragCaptionTo(c, join->mapToGlobal(QPoint(z.center().x(), z.bottom() - 3)));
        join->resize(560, 380);
        QApplication::processEvents();
        join->repaint();
        EXPECT_TRUE(SaveReviewPictures(join, QString("join-dock-host-%1").arg(style)));
        // A tab host: the three as tabs.
        for (auto* f : {a.data(), b.data(), c.data()})
            f->ManualDock(nullptr);
        RunPostedWork();
        auto* tabs = new TTabDockHostForm();
        for (auto* f : {a.data(), b.data(), c.data()})
            f->ManualDock(tabs);
        tabs->setGeometry(200, 200, 380, 280);
        tabs->show();
        tabs->Tabs()->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_TRUE(SaveReviewPictures(tabs, QString("tab-dock-host-%1").arg(style)));
        // Its tab-position menu, opened on the second tab.
        const QPoint onTab = tabs->Tabs()->tabRect(1).center();
        emit tabs->Tabs()->customContextMenuRequested(onTab);
        ASSERT_TRUE(tabs->TabPosPopupMenu()->isVisible());
        EXPECT_TRUE(SaveReviewPictures(tabs->TabPosPopupMenu(), QString("tab-position-menu-%1").arg(style)));
        tabs->TabPosPopupMenu()->hide();
        for (auto* f : {a.data(), b.data(), c.data()})
            delete f;
        delete tabs;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeDockForms();
    }
    QApplication::setPalette(original);
}

// Pictures of a tab host with one tab, with two, and after its desktop was saved and loaded
// again (the second tab current), in a light and a dark style.
TEST(DockPictures, TabHostWithOneAndTwoTabsAndAfterAReload)
{
    const QPalette original = QApplication::palette();
    const QPalette dark = DarkReviewPalette();
    for (const char* style : {"light", "dark"}) {
        QApplication::setPalette(QString(style) == "dark" ? dark : original);
        InitializeDockForms();
        QPointer<TDockableForm> a = MakeTool("Object Inspector", "A", "Properties of the selected style object.");
        QPointer<TDockableForm> b = MakeTool("Structure", "B", "The tree of the designed objects.");
        QPointer<TTabDockHostForm> tabs = new TTabDockHostForm();
        tabs->SetDeskSection("TabSite");
        a->show();
        b->show();
        a->ManualDock(tabs);
        tabs->setGeometry(200, 200, 380, 280);
        tabs->show();
        QApplication::processEvents();
        EXPECT_FALSE(tabs->Tabs()->isVisible()) << "one tab: no tab row";
        EXPECT_EQ(tabs->windowTitle(), "Object Inspector");
        EXPECT_TRUE(SaveReviewPictures(tabs, QString("tab-dock-host-one-tab-%1").arg(style)));
        b->ManualDock(tabs);
        QApplication::processEvents();
        EXPECT_TRUE(tabs->Tabs()->isVisible());
        EXPECT_TRUE(SaveReviewPictures(tabs, QString("tab-dock-host-two-tabs-%1").arg(style)));
        QTemporaryDir dir;
        TDesktopFile desk(dir.filePath("pictures.dsk"));
        for (TDesktopForm* f : std::initializer_list<TDesktopForm*>{a, b, tabs})
            f->SaveWindowState(&desk, false);
        TIDEDesktopService::BeginUpdate();
        tabs->LoadWindowState(&desk);
        TIDEDesktopService::EndUpdate();
        RunPostedWork();
        ASSERT_TRUE(tabs);
        EXPECT_TRUE(tabs->isVisible());
        EXPECT_EQ(tabs->Tabs()->count(), 2);
        EXPECT_EQ(tabs->ActivePage(), tabs->FindDockInfo(b)->TabSheet());
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(SaveReviewPictures(tabs, QString("tab-dock-host-reloaded-%1").arg(style)));
        delete a.data();
        delete b.data();
        delete tabs.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeDockForms();
    }
    QApplication::setPalette(original);
}

// ---------------------------------------------------------------------------------------
// A program's handlers that delete windows


// The desktop of the handler cases: a tab host "Tabs" of F0 and F2 (F0 current) and a join "Join" of F1
// over F3, every window on screen, each with the program's handlers (THandlerTool).
struct THandlerDesktop {
    std::vector<QPointer<TDockableForm>> Tools;
    QPointer<TTabDockHostForm> Tabs;
    QPointer<TJoinDockForm> Join;
    THandlerTool* F(int I) const { return static_cast<THandlerTool*>(Tools[size_t(I)].data()); }
};

THandlerDesktop HandlerDesktop()
{
    THandlerDesktop d;
    d.Tools = ShownTools(4, [](const QString& Name) -> TDockableForm* { return MakeTool<TPoisoned<THandlerTool>>(Name, Name, Name + " pane"); });
    d.Tabs = NamedHost<TPoisoned<TTabDockHostForm>>("Tabs");
    d.Join = NamedHost<TPoisoned<TJoinDockForm>>("Join");
    d.F(0)->ManualDock(d.Tabs);
    d.F(2)->ManualDock(d.Tabs);
    d.F(1)->ManualDock(d.Join);
    d.F(3)->ManualDock(d.Join, d.F(1), TAlign::alBottom);
    d.Tabs->setGeometry(60, 120, 420, 320);
    d.Join->setGeometry(560, 120, 320, 420);
    d.Tabs->show();
    d.Join->show();
    ShowDesktopForm(d.F(0));
    DockWalk::Settle();
    return d;
}

// Loads the host Host from Desk as a program does at start-up: in a desktop update, before the
// application's event loop ran.
void LoadHostAtStartUp(TBaseDockHostForm* Host, TDesktopFile& Desk)
{
    TIDEDesktopService::BeginUpdate();
    try {
        Host->LoadWindowState(&Desk);
    } catch (const EAbort&) {
    }
    TIDEDesktopService::EndUpdate();
}

// Every window left shows where ShowDesktopForm puts it (a tab host's current page), and the docking
// invariants hold.
void CheckEveryWindowReachable(const std::vector<QPointer<TDockableForm>>& Tools, const std::string& What)
{
    for (const auto& f : Tools)
        if (auto* t = dynamic_cast<THandlerTool*>(f.data()))
            t->OnShow = t->OnHide = t->OnClose = t->OnLoad = nullptr;
    CheckDocking(Tools, What);
    for (const auto& f : Tools) {
        if (!f)
            continue;
        ShowDesktopForm(f);
        DockWalk::Settle();
        ASSERT_TRUE(f) << What;
        EXPECT_TRUE(f->isVisible()) << What << ": " << f->objectName().toStdString() << " not on screen";
        if (auto* tabs = qobject_cast<TTabDockHostForm*>(f->HostDockSite())) {
            const TTabDockInfo* info = tabs->FindDockInfo(f);
            ASSERT_TRUE(info) << What;
            EXPECT_EQ(tabs->ActivePage(), info->TabSheet()) << What;
        }
        CheckDocking(Tools, What + ", " + f->objectName().toStdString() + " shown");
    }
}

// A program's handlers that once made the framework read a window they had deleted, or deleted a host
// in the middle of its own load: nothing is used after it is freed (ASan), and every window left is
// reachable.
TEST(DockHandlers, WhatAHandlerDeletesIsNeverUsedAfterwards)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const QString path = dir.filePath("handlers.dsk");
    const struct {
        const char* What;
        std::function<void(THandlerDesktop&)> Run;
    } cases[] = {
        {"the join deleted, F1 floating out deletes F3 in its hide handler",
         [](THandlerDesktop& D) {
             D.F(1)->OnHide = [&D](THandlerTool*) { delete D.F(3); };
             delete D.Join.data();
         }},
        {"F3 undocked, the join's release floats F1, whose hide handler deletes F3",
         [](THandlerDesktop& D) {
             D.F(3)->ManualDock(nullptr);
             D.F(1)->OnHide = [&D](THandlerTool*) { delete D.F(3); };
         }},
        {"a join of F1 and F0 loaded, F1's own load deletes F0",
         [&](THandlerDesktop& D) {
             D.F(0)->ManualDock(D.Join, D.F(1), TAlign::alBottom);
             D.F(3)->ManualDock(nullptr);
             DockWalk::Settle();
             SaveDesktopFile(path, D.Tools);
             D.F(1)->OnLoad = [&D](THandlerTool*) { delete D.F(0); };
             TDesktopFile desk(path);
             LoadHostAtStartUp(D.Join, desk);
         }},
        {"a join listing F0 and F2 loaded while it holds F1 and F3, F3's hide handler deletes F1",
         [&](THandlerDesktop& D) {
             SaveDesktopFile(path, D.Tools, [](TDesktopFile& Desk) { Desk.WriteString("Join", "DockClients", "F0,F2"); });
             D.F(3)->OnHide = [&D](THandlerTool*) { delete D.F(1); };
             TDesktopFile desk(path);
             LoadHostAtStartUp(D.Join, desk);
         }},
        {"the join loaded at start-up, F1's own load deletes the join later and opens a modal dialog",
         [&](THandlerDesktop& D) {
             SaveDesktopFile(path, D.Tools);
             D.F(1)->OnLoad = [&D](THandlerTool*) {
                 D.Join->deleteLater();
                 RunTheEventLoopForAMoment();
             };
             TDesktopFile desk(path);
             LoadHostAtStartUp(D.Join, desk);
         }},
    };
    for (const auto& c : cases) {
        THandlerDesktop d = HandlerDesktop();
        c.Run(d);
        DockWalk::Settle();
        CheckEveryWindowReachable(d.Tools, c.What);
        DeleteToolsAndHosts(d.Tools);
    }
    FinalizeDockForms();
}

// A window hidden only for its own move (undocked, floated by its host's release, moved by a load) whose
// hide handler saves the desktop: the file keeps it shown, as it is once moved, and loading that file
// shows it.
TEST(DockHandlers, AWindowHiddenForItsMoveIsSavedShown)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved-in-hide.dsk"), layout = dir.filePath("layout.dsk");
    const struct {
        const char* What;
        std::function<void(THandlerDesktop&)> Move; // moves F0, whose hide handler saves
    } cases[] = {
        {"F0 undocked", [](THandlerDesktop& D) { D.F(0)->ManualDock(nullptr); }},
        {"F0 floated by its host's release", [](THandlerDesktop& D) {
             D.F(2)->ManualDock(nullptr);
             DockWalk::Settle();
         }},
        {"F0 moved into the join by a load", [&](THandlerDesktop& D) {
             SaveDesktopFile(layout, D.Tools, [](TDesktopFile& Desk) {
                 Desk.WriteString("Tabs", "TabDockClients", "F2");
                 Desk.WriteString("Join", "DockClients", "F1,F3,F0");
             });
             TDesktopFile desk(layout);
             LoadHostAtStartUp(D.Join, desk);
         }},
    };
    for (const auto& c : cases) {
        THandlerDesktop d = HandlerDesktop();
        bool ran = false;
        d.F(0)->OnHide = [&](THandlerTool* Tool) {
            if (std::exchange(ran, true))
                return;
            EXPECT_TRUE(Tool->Visible()) << c.What << ": hidden only for its move";
            SaveDesktopFile(saved, d.Tools);
        };
        c.Move(d);
        DockWalk::Settle();
        d.F(0)->OnHide = nullptr;
        ASSERT_TRUE(ran) << c.What;
        EXPECT_TRUE(d.F(0)->isVisible()) << c.What << ": shown where it went";
        {
            const TDesktopFile desk(saved);
            EXPECT_TRUE(desk.ReadBool("F0", "Visible", false)) << c.What << ": saved shown";
        }
        TDesktopFile desk(saved);
        LoadDesktopWindows(desk, d.Tools, TLoadMode::InAnUpdate);
        DockWalk::Settle();
        EXPECT_TRUE(d.F(0)->Visible()) << c.What << ": loaded shown";
        EXPECT_TRUE(d.F(0)->isVisible()) << c.What << ": loaded shown";
        CheckDocking(d.Tools, c.What);
        DeleteToolsAndHosts(d.Tools);
    }
    FinalizeDockForms();
}

// F0 undocked, or shown from behind its tab, has a handler that moves it elsewhere (into the join, into
// a new host with a floating window, floating): the handler's move stands and F0 is on screen there,
// from its hide handler as from its show handler.
TEST(DockHandlers, AMoveAHandlerMakesStandsWithTheWindowShown)
{
    InitializeDockForms();
    enum class TWhere { Join, NewHost, Floating };
    const char* wheres[] = {"into the join", "into a new host with another window", "floating"};
    for (const bool onHide : {true, false})
        for (const TWhere where : {TWhere::Join, TWhere::NewHost, TWhere::Floating}) {
            const std::string what = std::string(onHide ? "F0 undocked, its hide handler moves it " : "F0 shown, its show handler moves it ") +
                wheres[int(where)];
            THandlerDesktop d = HandlerDesktop();
            QPointer<TDockableForm> other = MakeTool("F4", "F4", "F4 pane");
            other->move(300, 500);
            other->show();
            d.Tools.push_back(other);
            QPointer<TTabDockHostForm> made;
            bool ran = false;
            const THandlerTool::THandler move = [&](THandlerTool* Tool) {
                if (std::exchange(ran, true))
                    return;
                switch (where) {
                case TWhere::Join: Tool->ManualDock(d.Join, d.F(1), TAlign::alRight); break;
                case TWhere::NewHost:
                    made = new TTabDockHostForm();
                    other->ManualDock(made);
                    Tool->ManualDock(made);
                    made->show();
                    break;
                case TWhere::Floating: Tool->ManualDock(nullptr); break;
                }
            };
            if (onHide) {
                d.F(0)->OnHide = move;
                d.F(0)->ManualDock(nullptr);
            } else {
                ShowDesktopForm(d.F(2));
                d.F(0)->hide();
                DockWalk::Settle();
                d.F(0)->OnShow = move;
                d.F(0)->show();
            }
            DockWalk::Settle();
            d.F(0)->OnHide = d.F(0)->OnShow = nullptr;
            ASSERT_TRUE(ran) << what;
            TDesktopForm* expected = where == TWhere::Join ? static_cast<TDesktopForm*>(d.Join.data())
                : where == TWhere::NewHost                 ? static_cast<TDesktopForm*>(made.data())
                                                           : nullptr;
            EXPECT_EQ(d.F(0)->HostDockSite(), expected) << what;
            EXPECT_TRUE(d.F(0)->Visible()) << what;
            EXPECT_TRUE(d.F(0)->isVisible()) << what << ": on screen";
            CheckDocking(d.Tools, what);
            DeleteToolsAndHosts(d.Tools);
        }
    FinalizeDockForms();
}

// A host hidden for its own move whose only shown window leaves in its hide handler stays hidden where it
// goes, docked into a tab host or floated out of it: shown there, it would show nothing.
TEST(DockHandlers, AHostLeftWithNothingToShowByItsMoveStaysHidden)
{
    InitializeDockForms();
    enum class TMove { IntoTabs, IntoANewHost, Floated };
    const char* moves[] = {"the join docked into the tab host", "the join dropped on a window (a new host)",
                           "the join floated out of the tab host"};
    for (const TMove move : {TMove::IntoTabs, TMove::IntoANewHost, TMove::Floated}) {
        const std::string what = moves[int(move)];
        THandlerDesktop d = HandlerDesktop();
        // The join holds F1 and F4 hidden, F3 shown; F5 floats.
        for (const char* name : {"F4", "F5"}) {
            d.Tools.emplace_back(MakeTool<TPoisoned<THandlerTool>>(name, name, QString(name) + " pane"));
            d.Tools.back()->move(500, 600);
            d.Tools.back()->show();
        }
        d.F(4)->ManualDock(d.Join, d.F(3), TAlign::alBottom);
        d.F(4)->hide();
        d.F(1)->hide();
        if (move == TMove::Floated)
            d.Join->ManualDock(d.Tabs);
        DockWalk::Settle();
        ASSERT_TRUE(d.F(3)->isVisible()) << what;
        d.F(3)->OneShot = true;
        d.F(3)->OnHide = [](THandlerTool* Tool) { Tool->ManualDock(nullptr); };
        TDesktopForm* expectedHost = nullptr;
        switch (move) {
        case TMove::IntoTabs: d.Join->ManualDock(d.Tabs); expectedHost = d.Tabs; break;
        case TMove::IntoANewHost: expectedHost = d.F(5)->DockIntoNewHost(d.Join); break;
        case TMove::Floated: d.Join->ManualDock(nullptr); break;
        }
        DockWalk::Settle();
        ASSERT_TRUE(d.Join) << what;
        EXPECT_EQ(d.Join->HostDockSite(), expectedHost) << what;
        EXPECT_TRUE(d.Join->isHidden()) << what << ": nothing to show";
        EXPECT_FALSE(d.Join->Visible()) << what;
        EXPECT_EQ(d.F(3)->HostDockSite(), nullptr) << what;
        EXPECT_TRUE(d.F(3)->isVisible()) << what << ": the window its handler floated shows";
        CheckDocking(d.Tools, what);
        DeleteToolsAndHosts(d.Tools);
    }
    FinalizeDockForms();
}

// A tab host docked in a join beside hidden windows gives way (a window undocked from it): the window
// it keeps takes its zone, and the join stays on screen showing it.
TEST(DockHandlers, AReleaseInAJoinOfHiddenWindowsKeepsTheJoinShown)
{
    InitializeDockForms();
    const auto tools = ShownTools(4);
    auto* tabs = NamedHost<TTabDockHostForm>("Tabs");
    QPointer<TJoinDockForm> join = NamedHost<TJoinDockForm>("Join");
    tools[0]->ManualDock(join);
    tools[1]->ManualDock(join, tools[0], TAlign::alRight);
    tools[2]->ManualDock(tabs);
    tools[3]->ManualDock(tabs);
    tabs->ManualDock(join, tools[1], TAlign::alBottom);
    join->show();
    ShowDesktopForm(tools[2]);
    tools[0]->hide();
    tools[1]->hide();
    DockWalk::Settle();
    ASSERT_TRUE(join->isVisible());
    tools[3]->ManualDock(nullptr);
    DockWalk::Settle();
    ASSERT_TRUE(join);
    EXPECT_EQ(tools[2]->HostDockSite(), join.data());
    EXPECT_TRUE(tools[2]->isVisible());
    EXPECT_TRUE(join->isVisible()) << "the join shows the window that took the tab host's zone";
    CheckDocking(tools, "a tab host in a join of hidden windows released");
    DeleteToolsAndHosts(tools);
    FinalizeDockForms();
}

// What a program's handler deletes, and how: a window or a host deleted at once, or with deleteLater
// followed by a modal dialog's event loop (which, in a load run before the application's loop, delivers
// the deferred delete).
enum class THandlerEvent { Show, Hide, Close, Load };
enum class TDeleting { Delete, DeleteLater };
enum class TVictim { AnotherWindow, AnotherHost, ItsOwnHost };
// What the program does meanwhile.
enum class TTrigger { HostDeleted, Release, LoadSameLayout, LoadOtherLayout, UndockAll, PageSwitch, WindowsClosed };

// Every shape of handler, from the show, hide, close and load handlers of every window of the handler
// desktop, run by every trigger: the first handler that runs deletes another window (the one beside
// its window at the start), the host its window is not in, or its own host (at once only from its load).
// No sanitizer report,
// nothing deleted used afterwards (the memory of what is deleted stays filled with garbage where ASan
// does not run), no host deleted while a load holds it, what was deleted later is gone once the event
// loop ran, every window left shows as the program or the file said, and every one is reachable.
TEST(DockHandlers, HandlersDeletingWindowsOrHostsUnderEveryTrigger)
{
    InitializeDockForms();
    QTemporaryDir dir;
    const QString same = dir.filePath("same.dsk"), other = dir.filePath("other.dsk");
    const char* events[] = {"show", "hide", "close", "load"};
    const char* deletings[] = {"delete", "deleteLater"};
    const char* victims[] = {"another window", "the other host", "its own host"};
    const char* triggers[] = {"a host deleted", "a release", "a load of the same layout", "a load of another layout",
                              "undock all", "a page switch", "windows closed"};
    // The shapes a trigger ran, for the table QUORLIN_DOCK_HANDLER_TABLE asks for.
    std::map<std::string, std::map<int, std::string>> ran;
    for (const THandlerEvent event : {THandlerEvent::Show, THandlerEvent::Hide, THandlerEvent::Close, THandlerEvent::Load})
        for (const TDeleting deleting : {TDeleting::Delete, TDeleting::DeleteLater})
            for (const TVictim victim : {TVictim::AnotherWindow, TVictim::AnotherHost, TVictim::ItsOwnHost}) {
                // The host of the window whose show or hide handler runs may be in the middle of its own
                // deletion or of showing the page the handler's window is on: a program deletes it later.
                if (deleting == TDeleting::Delete && victim == TVictim::ItsOwnHost && event != THandlerEvent::Load)
                    continue;
                const std::string shape =
                    std::string(deletings[int(deleting)]) + " " + victims[int(victim)] + " from " + events[int(event)];
                for (int t = 0; t <= int(TTrigger::WindowsClosed); ++t) {
                    const auto trigger = TTrigger(t);
                    const std::string what = shape + ", " + triggers[t];
                    THandlerDesktop d = HandlerDesktop();
                    // The file of the same layout, and one of another: the tab host holds F1 and F3 (F3
                    // current), the join F0 over F2, F2 hidden.
                    SaveDesktopFile(same, d.Tools);
                    SaveDesktopFile(other, d.Tools, [](TDesktopFile& Desk) {
                        Desk.WriteString("Tabs", "TabDockClients", "F1,F3");
                        Desk.WriteString("Tabs", "ActiveTabID", "F3");
                        Desk.WriteString("Join", "DockClients", "F0,F2");
                        Desk.WriteBool("F2", "Visible", false);
                    });
                    const QString* file = trigger == TTrigger::LoadSameLayout ? &same : trigger == TTrigger::LoadOtherLayout ? &other : nullptr;
                    // Before the handlers are armed.
                    switch (trigger) {
                    case TTrigger::Release: d.F(3)->ManualDock(nullptr); break; // the join's release is posted
                    case TTrigger::LoadSameLayout: // the load shows F0's page again
                        ShowDesktopForm(d.F(2));
                        DockWalk::Settle();
                        break;
                    default: break;
                    }
                    // The windows beside each other and their hosts at the start.
                    struct TAround {
                        QPointer<QObject> Beside, OtherHost, OwnHost;
                    };
                    std::map<QString, TAround> around;
                    QObject* const tabs = d.Tabs.data();
                    QObject* const join = d.Join.data();
                    around["F0"] = TAround{d.F(2), join, tabs};
                    around["F2"] = TAround{d.F(0), join, tabs};
                    around["F1"] = TAround{d.F(3), tabs, join};
                    around["F3"] = TAround{d.F(1), tabs, join};
                    QPointer<QObject> deleted;
                    QString firedBy;
                    const THandlerTool::THandler handler = [&](THandlerTool* Tool) {
                        if (!firedBy.isEmpty())
                            return;
                        // The hosts as they are when the handler runs: the one holding its window is its own
                        // (without one, the one it was in at the start).
                        const TAround& a = around.at(Tool->objectName());
                        const bool swapped = (a.OtherHost && HoldsForm(static_cast<QWidget*>(a.OtherHost.data()), Tool));
                        const QPointer<QObject> own = swapped ? a.OtherHost : a.OwnHost, otherHost = swapped ? a.OwnHost : a.OtherHost;
                        const QPointer<QObject> target =
                            victim == TVictim::AnotherWindow ? a.Beside : victim == TVictim::AnotherHost ? otherHost : own;
                        if (!target)
                            return;
                        firedBy = Tool->objectName();
                        deleted = target;
                        if (deleting == TDeleting::Delete) {
                            delete target.data();
                            return;
                        }
                        target->deleteLater();
                        RunTheEventLoopForAMoment();
                        if (victim != TVictim::AnotherWindow && DesktopLoadRunning()) {
                            EXPECT_TRUE(target) << what << ": no host is deleted while a load runs";
                        }
                    };
                    for (int i = 0; i < 4; ++i) {
                        THandlerTool* f = d.F(i);
                        (event == THandlerEvent::Show ? f->OnShow : event == THandlerEvent::Hide ? f->OnHide
                                                            : event == THandlerEvent::Close ? f->OnClose : f->OnLoad) = handler;
                    }
                    switch (trigger) {
                    case TTrigger::HostDeleted: delete d.Join.data(); break;
                    case TTrigger::Release: break;
                    case TTrigger::LoadSameLayout:
                    case TTrigger::LoadOtherLayout: {
                        TDesktopFile desk(*file);
                        LoadDesktopWindows(desk, d.Tools, TLoadMode::InAnUpdate);
                        break;
                    }
                    case TTrigger::UndockAll:
                        for (const QPointer<TBaseDockHostForm>& h : {QPointer<TBaseDockHostForm>(d.Join), QPointer<TBaseDockHostForm>(d.Tabs)})
                            if (h)
                                h->UndockAllClientsAndSelf();
                        break;
                    case TTrigger::PageSwitch:
                        QTest::mouseClick(d.Tabs->windowHandle(), Qt::LeftButton, {},
                                          d.Tabs->Tabs()->mapTo(d.Tabs.data(), d.Tabs->Tabs()->tabRect(1).center()));
                        break;
                    case TTrigger::WindowsClosed:
                        d.F(0)->close();
                        if (d.Join)
                            d.Join->close();
                        break;
                    }
                    DockWalk::Settle();
                    ran[shape][t] = firedBy.toStdString();
                    if (!firedBy.isEmpty()) {
                        EXPECT_FALSE(deleted) << what << ": deleted once the event loop ran";
                    }
                    // Shown as the file says, or as the program left them; a window whose host in the file
                    // the handler deleted floats as it was.
                    const std::unique_ptr<TDesktopFile> desk = file ? std::make_unique<TDesktopFile>(*file) : nullptr;
                    const auto fileHostGone = [&](const QString& Section) {
                        const auto lists = [&](const QString& Host, const char* Key) {
                            return desk->ReadString(Host, Key, "").split(',').contains(Section);
                        };
                        return (!d.Tabs && lists("Tabs", "TabDockClients")) || (!d.Join && lists("Join", "DockClients"));
                    };
                    for (const auto& f : d.Tools) {
                        if (!f || (desk && fileHostGone(f->DeskSection())))
                            continue;
                        const bool expected = desk ? desk->ReadBool(f->DeskSection(), "Visible", false)
                                                   : !(trigger == TTrigger::WindowsClosed && f->objectName() == "F0");
                        EXPECT_EQ(f->Visible(), expected) << what << ": " << f->objectName().toStdString() << " (handler of "
                                                          << firedBy.toStdString() << ")";
                    }
                    CheckEveryWindowReachable(d.Tools, what + " (handler of " + firedBy.toStdString() + ")");
                    DeleteToolsAndHosts(d.Tools);
                    FreeDeletedForms();
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
    // Every trigger runs handlers, and every shape runs somewhere.
    for (const auto& [shape, byTrigger] : ran)
        EXPECT_TRUE(std::any_of(byTrigger.begin(), byTrigger.end(), [](const auto& r) { return !r.second.empty(); })) << shape << " never ran";
    for (int t = 0; t <= int(TTrigger::WindowsClosed); ++t)
        EXPECT_TRUE(std::any_of(ran.begin(), ran.end(), [t](const auto& r) { return r.second.count(t) && !r.second.at(t).empty(); }))
            << triggers[t] << " ran no handler";
    if (qEnvironmentVariableIsSet("QUORLIN_DOCK_HANDLER_TABLE")) {
        std::string table = "shape";
        for (const char* t : triggers)
            table += std::string(" | ") + t;
        table += "\n";
        for (const auto& [shape, byTrigger] : ran) {
            table += shape;
            for (const auto& [t, by] : byTrigger)
                table += " | " + (by.empty() ? std::string("-") : by);
            table += "\n";
        }
        std::fprintf(stderr, "%s", table.c_str());
    }
    FinalizeDockForms();
}

} // namespace
