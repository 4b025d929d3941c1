// Veskel's window after styles chosen from the Styles menu: as large as at a fresh start in the
// last style, or as the user made it by hand, larger only where a page needs more; never beyond
// the available area of its screen, where a page that needs more room scrolls. The same cases run
// on a large screen and on a small one, at 1x and 2x (see CMakeLists.txt).
#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelWindowDriver.h"

#include "vcl/Dialogs.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QScopeGuard>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

std::string Text(QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()).toStdString(); }
std::string Text(const QRect& r) { return Text(r.size()) + QString(" at %1,%2").arg(r.x()).arg(r.y()).toStdString(); }

class VeskelWindowSize : public TVeskelWindowTest {
protected:
    // Styles with every font at 7, 9 and 28 points, in the style folder under their names.
    void SetUp() override
    {
        const struct {
            const char* name;
            const char* resource;
            int points;
        } styles[] = {{"Points 7", "DefaultModernStyle", 7}, {"Points 9", "DefaultStyle", 9},
                      {"Points 28", "DefaultModernDarkStyle", 28}};
        for (const auto& s : styles)
            WriteLargeFontStyle(File(s.name), s.name, s.resource, s.points, TFontsSized::Everywhere);
    }
    QString File(const QString& name) const { return dir.filePath("Styles/" + name + ".vsf"); }
    // A Veskel started afresh with the style of that name ("Windows": none), its window exposed.
    std::unique_ptr<TForm1> StartFresh(const QString& style)
    {
        std::unique_ptr<TForm1> fresh = StartVeskel(style == "Windows" ? QString() : File(style), Folder());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fresh.get()));
        return fresh;
    }
};

// What a window after a choice and a window started fresh agree on.
struct TWindowSizes {
    QSize Frame, Window, Client, LeastClient;
    bool operator==(const TWindowSizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TWindowSizes& s)
{
    return out << "frame " << Text(s.Frame) << ", window " << Text(s.Window) << ", client " << Text(s.Client)
               << ", least client " << Text(s.LeastClient);
}

// The sizes once the window system has the window's geometry (on X it follows a resize later).
TWindowSizes Settled(TForm1& form)
{
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.windowHandle()->size() == form.size(); }))
        << Text(form.windowHandle()->size()) << " for " << Text(form.size());
    return {form.windowHandle()->frameGeometry().size(), form.size(), form.ClientSize(), form.MinimumClientSize()};
}

// The window, frame included, lies in the available area of its screen; the page shown is
// never given less than it needs: it shows whole, or it scrolls as far as it reaches.
void ExpectOnScreenWithThePageWhole(TForm1& form)
{
    const QRect area = form.screen()->availableGeometry();
    const QRect outer = form.windowHandle()->frameGeometry();
    EXPECT_TRUE(area.contains(outer)) << "the window " << Text(outer) << " in " << Text(area);
    QScrollArea* pageArea = form.PageArea();
    QWidget* host = pageArea->widget();
    const QSize page = form.CurrentFrame()->minimumSizeHint();
    EXPECT_GE(host->width(), page.width());
    EXPECT_GE(host->height(), page.height());
    QScrollBar* across = pageArea->horizontalScrollBar();
    QScrollBar* down = pageArea->verticalScrollBar();
    EXPECT_EQ(pageArea->viewport()->width() + across->maximum(), host->width());
    EXPECT_EQ(pageArea->viewport()->height() + down->maximum(), host->height());
    // A page that fits in its area shows no bar (the area shows or hides them on a later turn of
    // the event loop after a change of size).
    const bool fits = page.width() <= pageArea->width() && page.height() <= pageArea->height();
    (void)QTest::qWaitFor([&] { return fits == (!across->isVisible() && !down->isVisible()); });
    EXPECT_EQ(fits, !across->isVisible() && !down->isVisible())
        << "page " << Text(page) << " in " << Text(pageArea->size());
    // A window that holds every page made holds the page shown.
    const bool room = form.ClientSize().width() >= form.LeastClientSize().width() &&
                      form.ClientSize().height() >= form.LeastClientSize().height();
    if (room) {
        EXPECT_TRUE(fits);
    }
}

// Keeps a picture of the window for a look at it, when QUORLIN_TEST_PICTURES names a folder.
void KeepPicture(TForm1& form, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORLIN_TEST_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QSize screen = form.screen()->size();
    form.grab().save(QString("%1/WindowSize-%2x%3-%4.png").arg(folder).arg(screen.width()).arg(screen.height()).arg(name));
}

void VisitEveryPage(TForm1& form)
{
    for (const TPageNode& node : PageNodes())
        ClickPage(form, node.Text);
}

// After each style chosen, the window lies on its screen with the page whole, and after the last
// it has the sizes of a Veskel started fresh with that style.
TEST_F(VeskelWindowSize, AfterEachChoiceTheWindowIsAsLargeAsAtAFreshStart)
{
    const struct {
        const char* name;
        std::vector<QString> steps;
        // Every page made in the first style, and in the fresh start.
        bool everyPage;
    } cases[] = {
        {"7-28-9", {"Points 7", "Points 28", "Points 9"}, true},
        {"7-28", {"Points 7", "Points 28"}, false},
        {"Windows-9", {"Points 9"}, false},
        {"9-Windows", {"Points 9", "Windows"}, true},
        {"28-Windows", {"Points 28", "Windows"}, false},
        {"9-9", {"Points 9", "Points 9"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWindowSizes chosen;
        {
            std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const QString& step = c.steps[i];
                SCOPED_TRACE(step.toStdString());
                ChooseStyle(*form, step == "Windows" ? form->WindowsStyleItem() : StyleItem(*form, step));
                if (i == 0 && c.everyPage)
                    VisitEveryPage(*form);
                chosen = Settled(*form);
                ExpectOnScreenWithThePageWhole(*form);
                KeepPicture(*form, QString("%1-%2").arg(c.name).arg(i));
            }
        }
        // Started as a new Veskel: none of its styles is registered yet.
        TStyleManager::ResetForTesting();
        const QString last = c.steps.back();
        std::unique_ptr<TForm1> fresh = StartFresh(last);
        if (c.everyPage)
            VisitEveryPage(*fresh);
        EXPECT_EQ(chosen, Settled(*fresh));
        ExpectOnScreenWithThePageWhole(*fresh);
        KeepPicture(*fresh, QString("%1-fresh").arg(c.name));
        fresh.reset();
        TStyleManager::ResetForTesting();
    }
}

// How the user sizes the window by hand, from the size of a fresh start: larger both ways; as wide
// as the available area holds and a little higher; as small as its least size; smaller than that
// (X without a window manager lets the window system do so).
enum class THand { Larger, Wider, Least, Smaller };

// The window sized by hand, as the window system does at the user's request, then styles chosen
// from the Styles menu: after each choice it has the size the user gave it wherever the page fits
// in it, grows only where the page needs more and never beyond the available area of its screen,
// where the page scrolls. Its least size is then that of a Veskel started fresh with the last style.
TEST_F(VeskelWindowSize, ASizeGivenByHandIsKeptWhereThePageFitsAndGrowsWhereItNeedsMore)
{
    const struct {
        const char* name;
        THand hand;
        std::vector<QString> steps;
    } cases[] = {
        {"larger-7-28-9", THand::Larger, {"by hand", "Points 7", "Points 28", "Points 9"}},
        {"wider-7-28-9", THand::Wider, {"by hand", "Points 7", "Points 28", "Points 9"}},
        {"smaller-7-28-9", THand::Smaller, {"by hand", "Points 7", "Points 28", "Points 9"}},
        {"larger-Windows-9", THand::Larger, {"by hand", "Points 9"}},
        {"larger-Windows-28", THand::Larger, {"by hand", "Points 28"}},
        {"smaller-Windows-9", THand::Smaller, {"by hand", "Points 9"}},
        {"least-9-7-28-9", THand::Least, {"Points 9", "by hand", "Points 7", "Points 28", "Points 9"}},
        {"larger-9-Windows-9", THand::Larger, {"Points 9", "by hand", "Windows", "Points 9"}},
        {"smaller-28-9", THand::Smaller, {"Points 28", "by hand", "Points 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSize least, leastClient;
        {
            std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
            QSize hand;
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const QString& step = c.steps[i];
                SCOPED_TRACE(step.toStdString());
                if (step == "by hand") {
                    // The window has a fresh start's size.
                    const QSize fresh = form->size(), room = form->AvailableSize();
                    switch (c.hand) {
                    case THand::Larger: hand = (fresh + QSize(150, 100)).boundedTo(room); break;
                    case THand::Wider: hand = QSize(room.width() - 40, fresh.height() + 40).boundedTo(room); break;
                    case THand::Least: hand = form->minimumSize(); break;
                    case THand::Smaller: hand = fresh - QSize(40, 30); break;
                    }
                    ASSERT_NE(Text(hand), Text(fresh));
                    form->windowHandle()->resize(hand);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == hand; })) << Text(form->size());
                    EXPECT_EQ(Text(form->UserSize()), Text(hand));
                    KeepPicture(*form, QString("hand-%1-%2").arg(c.name).arg(i));
                    continue;
                }
                ChooseStyle(*form, step == "Windows" ? form->WindowsStyleItem() : StyleItem(*form, step));
                Settled(*form);
                ExpectOnScreenWithThePageWhole(*form);
                // Not sized yet: a fresh start's size, as the table above has it.
                if (!hand.isValid()) {
                    EXPECT_TRUE(form->UserSize().isEmpty()) << Text(form->UserSize());
                    continue;
                }
                EXPECT_EQ(Text(form->size()), Text(hand.expandedTo(form->minimumSize()).boundedTo(form->AvailableSize())))
                    << "sized by hand " << Text(hand) << ", least " << Text(form->minimumSize()) << ", room "
                    << Text(form->AvailableSize());
                EXPECT_EQ(Text(form->UserSize()), Text(hand));
                least = form->minimumSize();
                leastClient = form->MinimumClientSize();
                KeepPicture(*form, QString("hand-%1-%2").arg(c.name).arg(i));
            }
        }
        TStyleManager::ResetForTesting();
        const QString last = c.steps.back();
        std::unique_ptr<TForm1> fresh = StartFresh(last);
        Settled(*fresh);
        EXPECT_EQ(Text(fresh->minimumSize()), Text(least));
        EXPECT_EQ(Text(fresh->MinimumClientSize()), Text(leastClient));
        fresh.reset();
        TStyleManager::ResetForTesting();
    }
}

// A maximised window stays so through a choice; restored, it is as the user never sized it by
// hand: the next choice gives it the sizes of a fresh start.
TEST_F(VeskelWindowSize, AMaximisedWindowStaysSoAndItsWayBackIsNoSizeOfTheUsers)
{
    TWindowSizes chosen;
    {
        std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
        ChooseStyle(*form, StyleItem(*form, "Points 7"));
        Settled(*form);
        const QSize normal = form->size();
        form->showMaximized();
        // X without a window manager maximises no window.
        if (!QTest::qWaitFor([&] { return form->isMaximized() && form->size() != normal; }))
            GTEST_SKIP() << "the window system maximises no window";
        ChooseStyle(*form, StyleItem(*form, "Points 28"));
        EXPECT_TRUE(form->isMaximized());
        form->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isMaximized(); }));
        Settled(*form);
        EXPECT_TRUE(form->UserSize().isEmpty()) << Text(form->UserSize());
        ChooseStyle(*form, StyleItem(*form, "Points 9"));
        chosen = Settled(*form);
    }
    TStyleManager::ResetForTesting();
    std::unique_ptr<TForm1> fresh = StartFresh("Points 9");
    EXPECT_EQ(chosen, Settled(*fresh));
    fresh.reset();
    TStyleManager::ResetForTesting();
}

// A 28-point window moved from a screen that holds it to a smaller one: its least size fits the
// smaller screen, and so does the window after the next choice. Runs on two screens
// (LargeAndSmall.json); elsewhere it is skipped.
TEST_F(VeskelWindowSize, OnASmallerScreenTheLeastSizeFitsIt)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->availableSize().height() <= screens[1]->availableSize().height())
        GTEST_SKIP() << "needs a large screen and a smaller one beside it (screens/LargeAndSmall.json)";
    std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
    ChooseStyle(*form, StyleItem(*form, "Points 28"));
    Settled(*form);
    ASSERT_EQ(form->screen(), screens[0]);
    ASSERT_GT(form->minimumHeight(), screens[1]->availableSize().height()) << "the window needs more than the small screen";
    form->move(screens[1]->availableGeometry().topLeft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->screen() == screens[1]; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screens[1]->availableSize().boundedTo(form->minimumSize()) == form->minimumSize(); }))
        << "least size " << Text(form->minimumSize());
    // The window itself keeps within the smaller screen at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screens[1]->availableGeometry().contains(form->windowHandle()->frameGeometry()); }))
        << Text(form->windowHandle()->frameGeometry());
    ExpectOnScreenWithThePageWhole(*form);
    ChooseStyle(*form, StyleItem(*form, "Points 28"));
    Settled(*form);
    ExpectOnScreenWithThePageWhole(*form);
}

// The available area of the window's screen shrinks (a panel grows) and comes back: the window keeps
// within it at once, its page whole or scrolling, and the next choice gives the fresh start's size.
TEST_F(VeskelWindowSize, TheWindowKeepsWithinItsScreensAvailableArea)
{
    TWindowSizes chosen;
    {
        std::unique_ptr<TForm1> form = StartVeskel({}, Folder());
        ChooseStyle(*form, StyleItem(*form, "Points 28"));
        Settled(*form);
        QScreen* screen = form->screen();
        const QRect whole = screen->geometry(), area = screen->availableGeometry();
        // The window system speaks in device pixels.
        const auto native = [dpr = screen->devicePixelRatio()](const QRect& r) {
            return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr), qRound(r.height() * dpr));
        };
        const auto setArea = [&](const QRect& r) {
            QWindowSystemInterface::handleScreenGeometryChange(screen, native(whole), native(r));
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        const auto restore = qScopeGuard([&] { setArea(area); });
        const QRect smaller(area.x() + 40, area.y() + 60, area.width() / 2, area.height() / 2);
        setArea(smaller);
        ASSERT_EQ(screen->availableGeometry(), smaller);
        EXPECT_TRUE(QTest::qWaitFor([&] { return smaller.contains(form->windowHandle()->frameGeometry()); }))
            << Text(form->windowHandle()->frameGeometry()) << " in " << Text(smaller);
        Settled(*form);
        ExpectOnScreenWithThePageWhole(*form);
        KeepPicture(*form, "area-halved");
        setArea(area);
        ChooseStyle(*form, StyleItem(*form, "Points 9"));
        chosen = Settled(*form);
        ExpectOnScreenWithThePageWhole(*form);
    }
    TStyleManager::ResetForTesting();
    std::unique_ptr<TForm1> fresh = StartFresh("Points 9");
    EXPECT_EQ(chosen, Settled(*fresh));
    fresh.reset();
    TStyleManager::ResetForTesting();
}

} // namespace
