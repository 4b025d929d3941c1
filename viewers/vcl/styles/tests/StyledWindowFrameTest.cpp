/*
 * Tests the styled window frame at three levels. The first is the pure layout, which places the
 * caption buttons, caption, borders and client for a border style and answers hit tests. The
 * second is the drawing of caption text. The third is the window widget that uses both.
 * TWindowSizeAsks is tested alone: it keeps the sizes the program asked for and tells whether a
 * size reported back is the user's. The StyledWindow fixture loads and applies a style before each
 * test, and the tests switch to the system style to check the plain window, opening real windows
 * and driving them with mouse events.
 */
#include "VclStyleFixtures.h"
#include "styles/ElementPainter.h"
#include "styles/StyledPainter.h"
#include "styles/StyledWindowFrame.h"
#include "style-engine/StyleObjects.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using H = TFrameHit;

// Sorts the hit kinds so the comparison ignores the order the layout keeps its buttons in;
// duplicates are kept and would show.
std::vector<H> ButtonsOf(const TFrameLayout& layout)
{
    std::vector<H> hits;
    for (const auto& [hit, rect] : layout.Buttons)
        hits.push_back(hit);
    std::sort(hits.begin(), hits.end());
    return hits;
}

TEST(FrameLayout, CaptionButtonsFollowTheBorderStyle)
{
    auto style = LoadBuiltinStyle("DefaultStyle");
    TStyleElementPainter elements(*style);
    const struct {
        TFormBorderStyle border;
        TBorderIcons icons;
        bool maximized;
        std::vector<H> buttons;
    } cases[] = {
        {TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
         false, {H::Close, H::Maximize, H::Minimize}},
        {TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
         true, {H::Close, H::Restore, H::Minimize}},
        {TFormBorderStyle::bsSingle, {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize}, false, {H::Close, H::Minimize}},
        // The built-in styles have no help button: help shows only where a style has one.
        {TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu, TBorderIcon::biHelp}, false, {H::Close}},
        {TFormBorderStyle::bsToolWindow, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize}, false, {H::Close}},
        {TFormBorderStyle::bsSizeToolWin, {}, false, {}},
    };
    for (const auto& c : cases) {
        TFrameLook look;
        look.BorderStyle = c.border;
        look.BorderIcons = c.icons;
        look.Maximized = c.maximized;
        // Each border style is laid out in the same 400 by 300 frame.
        const TFrameLayout layout = LayoutStyledFrame(elements, look, QSize(400, 300));
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ButtonsOf(layout), expected) << int(c.border);
        // The client lies inside, below the caption.
        EXPECT_TRUE(QRect(0, 0, 400, 300).contains(layout.Client));
        // More than 10 pixels down, so a caption of real height sits above the client.
        EXPECT_GT(layout.Client.top(), 10);
        EXPECT_GE(layout.Client.top(), layout.Caption.bottom());
        for (const auto& [hit, rect] : layout.Buttons) {
            // Each button sits on the caption, and hit-testing its centre names that same button.
            EXPECT_TRUE(layout.Caption.contains(rect.center()));
            EXPECT_EQ(layout.HitTest(rect.center()), hit);
        }
    }
}

TEST(FrameLayout, HitTestFindsCaptionBordersAndClient)
{
    auto style = LoadBuiltinStyle("DefaultStyle");
    TStyleElementPainter elements(*style);
    TFrameLook look;
    const TFrameLayout layout = LayoutStyledFrame(elements, look, QSize(400, 300));
    const QRect c = layout.Client;
    EXPECT_EQ(layout.HitTest(c.center()), H::Client);
    // A point 60 pixels left of the caption's centre is expected to be plain caption, not a
    // button.
    EXPECT_EQ(layout.HitTest(QPoint(layout.Caption.center().x() - 60, layout.Caption.center().y())), H::Caption);
    // One pixel outside each side of the client lands on that side's border.
    EXPECT_EQ(layout.HitTest(QPoint(c.left() - 1, c.center().y())), H::Left);
    EXPECT_EQ(layout.HitTest(QPoint(c.right() + 1, c.center().y())), H::Right);
    EXPECT_EQ(layout.HitTest(QPoint(c.center().x(), c.bottom() + 1)), H::Bottom);
    // The last pixel of a 400 by 300 frame is the bottom-right corner.
    EXPECT_EQ(layout.HitTest(QPoint(399, 299)), H::BottomRight);
    // y = 1 lies in the top border, above the caption.
    EXPECT_EQ(layout.HitTest(QPoint(c.center().x(), 1)), H::Top);
    // A fixed border does not resize.
    look.BorderStyle = TFormBorderStyle::bsSingle;
    const TFrameLayout fixed = LayoutStyledFrame(elements, look, QSize(400, 300));
    // With bsSingle the same pixel left of the client counts as client: a fixed border gives no
    // resize hit.
    EXPECT_EQ(fixed.HitTest(QPoint(fixed.Client.left() - 1, fixed.Client.center().y())), H::Client);
}

// The rows of Drawn that differ from Blank within Area (empty when none).
std::pair<int, int> InkRows(const QImage& drawn, const QImage& blank, const QRect& area)
{
    // Reads the area row by row; top is the first row with a differing pixel and bottom the last,
    // both -1 when none differ. Both images must cover the area.
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (drawn.pixel(x, y) != blank.pixel(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One differing pixel settles the row, so the rest of it is not read.
                break;
            }
    return {top, bottom};
}

// The caption's text shows whole whatever the size of the style's caption fonts, active and
// inactive, light and dark: its ink lies within the title, clear of its top and bottom edges.
TEST(FrameLayout, TheCaptionsTextShowsWholeInAnyFont)
{
    for (const char* resource : {"DefaultStyle", "DefaultModernDarkStyle"})
        for (int points : {7, 12, 28, 60})
            for (bool active : {true, false}) {
                SCOPED_TRACE(QString("%1 %2 points, %3").arg(resource).arg(points).arg(active ? "active" : "inactive").toStdString());
                auto style = LoadBuiltinStyle(resource);
                // Every font the style lists takes the size, and the title's active font is then
                // set as well.
                style->ForEachFont([points](TFont& font) { font.SetSize(points); });
                TSeStyleObject* title = style->Form()->FindObjectByKind(TSeKind::skTitle);
                ASSERT_NE(title, nullptr);
                if (auto* activeTitle = DynamicCast<TSeActiveObject>(title))
                    activeTitle->ActiveFont()->SetSize(points);
                TStyleElementPainter elements(*style);
                TFrameLook look;
                look.Active = active;
                const QSize size(500, 300);
                // The frame is drawn once without a caption and once with one; the pixels that
                // differ are the text's ink.
                const QImage blank = DrawStyledFrame(elements, look, size);
                look.Caption = "Veskel";
                const QImage drawn = DrawStyledFrame(elements, look, size);
                const TRect r = title->BoundsRect();
                // TRect holds right and bottom edges where QRect wants width and height, so they
                // are differences: Left 10 and Right 110 give a width of 100.
                const QRect area(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
                ASSERT_FALSE(area.isEmpty());
                const auto [top, bottom] = InkRows(drawn, blank, area);
                ASSERT_GE(top, 0) << "no text in the title at " << area.y() << "+" << area.height();
                // Strictly inside: no ink on the title's first or last row, so nothing was clipped
                // at either edge.
                EXPECT_GT(top, area.top()) << "text from " << top << " to " << bottom << " in " << area.y() << "+" << area.height();
                EXPECT_LT(bottom, area.bottom()) << "text from " << top << " to " << bottom << " in " << area.y() << "+" << area.height();
            }
}

// Sizes the window system reports after the program's asks: the answers to them, late, some of
// them left out, or a size of the user's between.
TEST(WindowSizeAsks, ASizeIsTheUsersWhereNoAskWaitingExplainsIt)
{
    const QSize a(400, 300), b(500, 350), c(450, 330), u(700, 500);
    enum Kind { Ask, Place, Report, ReportUnshown };
    struct Step {
        Kind kind;
        QSize size;
        // A report: whether the size is the user's.
        bool user = false;
    };
    // Each row is a series of calls, and each report step expects Reported to answer whether the
    // size is the user's. In "only the last answered", the report of c answers the last ask and
    // drops a and b with it, so a later a is the user's. "the user's between" shows that an answer
    // to an ask still waiting when the user's size came counts as the user's too.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"each answered", {{Ask, a}, {Report, a}, {Ask, b}, {Report, b}}},
        {"answered late", {{Ask, a}, {Ask, b}, {Report, a}, {Report, b}, {Report, u, true}}},
        {"only the last answered", {{Ask, a}, {Ask, b}, {Ask, c}, {Report, c}, {Report, a, true}}},
        {"the user's, then the answers", {{Ask, a}, {Report, a}, {Report, u, true}, {Ask, b}, {Report, b}}},
        {"asks, then the user's", {{Ask, a}, {Ask, b}, {Ask, c}, {Report, u, true}}},
        {"the user's between", {{Ask, a}, {Ask, b}, {Report, u, true}, {Report, b, true}}},
        {"shown at the size it has", {{Place, a}, {Report, a}, {Ask, b}, {Report, a, true}}},
        {"the user's twice", {{Place, a}, {Report, u, true}, {Report, a, true}, {Report, a}}},
        {"placed before it shows", {{Ask, a}, {Ask, b}, {ReportUnshown, u}, {ReportUnshown, a}, {Report, b}, {Report, u, true}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TWindowSizeAsks asks;
        int i = 0;
        for (const Step& step : row.steps) {
            SCOPED_TRACE(i++);
            if (step.kind == Ask)
                asks.Asked(step.size);
            else if (step.kind == Place)
                asks.Placed(step.size);
            else
                EXPECT_EQ(asks.Reported(step.size, step.kind == Report), step.user);
        }
    }
    // A window system that never answers leaves few asks waiting: the oldest go.
    TWindowSizeAsks asks;
    // With a thousand asks and no answer, the first size, 100 by 100, reads as the user's, so it
    // was dropped; that report leaves no ask waiting.
    for (int i = 0; i < 1000; ++i)
        asks.Asked(QSize(100 + i, 100));
    EXPECT_TRUE(asks.Reported(QSize(100, 100)));
    EXPECT_FALSE(asks.Waiting());
}

// Each test starts with a style written to a file, loaded and applied, so frames built in the test
// body are styled.
class StyledWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = WriteStyleFile(dir.filePath("classic.vsf"), "Classic");
        TStyleManager::SetStyle(TStyleManager::LoadFromFile(file));
    }
    TStyleManagerReset reset;
    QTemporaryDir dir;
    QString file;
};

TEST_F(StyledWindow, PaintsTheFrameAroundItsClientAndBehavesLikeOne)
{
    TStyledWindowFrame frame;
    frame.SetCaption("Test form");
    auto* client = new QLabel("client");
    frame.SetClient(client);
    // The frame is sized so that the client gets 300 by 200 inside the style's caption and
    // borders.
    frame.SetClientSize(QSize(300, 200));
    frame.show();
    ASSERT_TRUE(frame.IsStyled());
    EXPECT_EQ(frame.ClientSize(), QSize(300, 200));
    EXPECT_EQ(client->geometry(), frame.Layout().Client);
    // Styled, the frame draws its own border, so the window system's frame is turned off.
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);

    // The caption moves the window.
    const QPoint start = frame.pos();
    // A point 80 pixels left of the caption's centre, away from its buttons.
    const QPoint caption(frame.Layout().Caption.center().x() - 80, frame.Layout().Caption.center().y());
    QTest::mousePress(&frame, Qt::LeftButton, {}, caption);
    // The drag is a raw move event with the left button held between press and release; the frame
    // must follow by the same 30 by 20.
    QMouseEvent move(QEvent::MouseMove, QPointF(caption + QPoint(30, 20)), QPointF(frame.mapToGlobal(caption + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &move);
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, caption + QPoint(30, 20));
    EXPECT_EQ(frame.pos(), start + QPoint(30, 20));

    // The right border resizes it, to a size of the user's; the maximise button maximises it.
    EXPECT_TRUE(frame.UserSize().isEmpty());
    const QSize before = frame.size();
    const QPoint border(frame.Layout().Client.right() + 1, frame.Layout().Client.center().y());
    ASSERT_EQ(frame.Layout().HitTest(border), H::Right);
    QTest::mousePress(&frame, Qt::LeftButton, {}, border);
    QMouseEvent drag(QEvent::MouseMove, QPointF(border + QPoint(40, 0)), QPointF(frame.mapToGlobal(border + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drag);
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, border + QPoint(40, 0));
    // Dragging the right border 40 pixels widens the frame by exactly that, and the new size is
    // recorded as the user's.
    EXPECT_EQ(frame.size(), before + QSize(40, 0));
    EXPECT_EQ(frame.UserSize(), frame.size());
    EXPECT_EQ(client->geometry(), frame.Layout().Client);

    // The close button closes it; the press alone does not.
    QRect close;
    for (const auto& [hit, rect] : frame.Layout().Buttons)
        if (hit == H::Close)
            close = rect;
    ASSERT_FALSE(close.isEmpty());
    QTest::mousePress(&frame, Qt::LeftButton, {}, close.center());
    // The press only marks the button down in the frame's look; the release on the box does the
    // closing.
    EXPECT_TRUE(frame.Look().ButtonDown);
    EXPECT_TRUE(frame.isVisible());
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, close.center());
    EXPECT_FALSE(frame.isVisible());

    // Back to the system look: a plain window whose client fills it.
    frame.show();
    // Switching to the system style while shown turns the frame into a plain window whose client
    // fills it.
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    EXPECT_FALSE(frame.IsStyled());
    EXPECT_FALSE(frame.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(client->geometry(), frame.rect());
}

// The sizes the program asks for, several at once, are its own however late the window system
// answers them; a size the window system gives of its own is the user's, styled or not, and stays
// so through the program's later asks.
TEST_F(StyledWindow, ASizeTheWindowSystemGivesOfItsOwnIsTheUsers)
{
    for (const bool styled : {true, false}) {
        SCOPED_TRACE(styled ? "styled" : "unstyled");
        if (!styled)
            TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        TStyledWindowFrame frame;
        frame.SetClient(new QLabel("client"));
        frame.SetClientSize(QSize(300, 200));
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_EQ(frame.IsStyled(), styled);
        // Waits until no asked size is still unanswered; qWaitFor gives up after its default
        // timeout and answers false.
        const auto settled = [&frame] { return QTest::qWaitFor([&frame] { return !frame.SizeAsksWaiting(); }); };
        // Three asks with no wait between them, so several can wait at once.
        for (const QSize size : {QSize(400, 300), QSize(500, 350), QSize(420, 320)})
            frame.resize(size);
        EXPECT_TRUE(frame.SizeAsksWaiting());
        ASSERT_TRUE(settled());
        // All three answers were the program's own, so there is still no user size.
        EXPECT_TRUE(frame.UserSize().isEmpty());
        const QSize user(640, 410);
        // A resize through the window handle stands for a size the window system gives on its own.
        frame.windowHandle()->resize(user);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.size() == user; }));
        EXPECT_EQ(frame.UserSize(), user);
        // A program resize and then a larger minimum; both are the program's, so the frame ends at
        // the minimum and the user size stays.
        frame.resize(480, 360);
        frame.setMinimumSize(500, 380);
        ASSERT_TRUE(settled());
        EXPECT_EQ(frame.size(), QSize(500, 380));
        EXPECT_EQ(frame.UserSize(), user);
    }
}

TEST_F(StyledWindow, WidgetsArePaintedFromTheStyle)
{
    // A push button's middle shows the style's face, not Fusion's.
    QPushButton button("B");
    button.resize(75, 23);
    // The grab renders the button through the applied style.
    const QImage styled = button.grab().toImage();
    auto* painter = TStyledPainter::Current();
    ASSERT_NE(painter, nullptr);
    const QImage face = painter->Elements().Render(TStyleElement::PushButton, QSize(75, 23), TSeState::ssNormal, false);
    // Pixel (5, 11) lies on the face of the 75 by 23 button, near its left edge and away from the
    // centred caption.
    EXPECT_EQ(styled.pixelColor(5, 11), face.pixelColor(5, 11));
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    // After the switch the same pixel no longer shows the style's face.
    EXPECT_NE(button.grab().toImage().pixelColor(5, 11), face.pixelColor(5, 11));
}

} // namespace
