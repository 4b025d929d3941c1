/*
 * Tests the drop-down list of TListButton and the IDE hint window. The pure geometry part feeds a
 * TDropDownRequest of item sizes, button and screen rectangles to ComputeDropDownGeometry and
 * checks width, visible rows, placement above or below, and alignment. FindItemByPrefix is tested
 * for case-insensitive search. The fixture places a real button in a shown host widget and logs
 * its accept and cancel callbacks. Key, mouse, wheel and timer-driven events then check how the
 * popup opens, searches, selects and closes.
 */
#include "inspector/IDEHint.h"
#include "inspector/IDEListBtns.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Builds a request on a 1024x768 area with 16-pixel rows, a 15-pixel scroll bar and a 17-pixel
// empty height. With four or more items the widest is itemWidth + 10, so 70 for the default width.
TDropDownRequest Request(int items, int itemWidth = 60, QRect button = QRect(100, 100, 17, 17))
{
    TDropDownRequest r;
    r.ButtonRect = button;
    r.Available = QRect(0, 0, 1024, 768);
    for (int i = 0; i < items; ++i) {
        r.ItemWidths.push_back(itemWidth + (i == 3 ? 10 : 0)); // item 3 is the widest
        r.ItemHeights.push_back(16);
    }
    r.EmptyHeight = 17;
    r.ScrollBarWidth = 15;
    return r;
}

TEST(DropDownGeometry, WidthFromTheItemsWithAScrollBarMarginBeyondTwentyRows)
{
    // 25 items exceed twenty rows, so the width is 70 + 4 + 15 = 89 and the height is 2 + 20 * 16
    // = 322.
    TDropDownGeometry g = ComputeDropDownGeometry(Request(25));
    EXPECT_EQ(g.ListWidth, 70 + 4 + 15);
    EXPECT_EQ(g.VisibleRows, 20);
    EXPECT_EQ(g.Rect.height(), 2 + 20 * 16);
    EXPECT_EQ(g.Rect.width(), g.ListWidth - 1);
    EXPECT_EQ(g.Rect.topLeft(), QPoint(101, 100 + 17)); // one pixel right, just below the button
    EXPECT_FALSE(g.Above);

    // With three items there is no item 3, so the widest is 60, and three rows need no scroll bar.
    g = ComputeDropDownGeometry(Request(3));
    EXPECT_EQ(g.ListWidth, 60 + 4); // no scroll-bar margin
    EXPECT_EQ(g.VisibleRows, 3);

    // MinListWidth raises 64 to 120. MinListWidth is reset to 0 before MaxListWidth = 50 is
    // tested, so the maximum is checked alone.
    TDropDownRequest bounded = Request(3);
    bounded.MinListWidth = 120;
    EXPECT_EQ(ComputeDropDownGeometry(bounded).ListWidth, 120);
    bounded.MinListWidth = 0;
    bounded.MaxListWidth = 50;
    EXPECT_EQ(ComputeDropDownGeometry(bounded).ListWidth, 50);
    // With no items the height falls back to EmptyHeight.
    TDropDownRequest empty = Request(0);
    EXPECT_EQ(ComputeDropDownGeometry(empty).Rect.height(), 17);
}

TEST(DropDownGeometry, OpensAboveNearTheBottomOfTheAvailableGeometry)
{
    // Below the button the list would span 717 to 717 + 2 + 160 = 879, past the bottom at 768, so
    // it opens above and ends at 700.
    TDropDownGeometry g = ComputeDropDownGeometry(Request(10, 60, QRect(100, 700, 17, 17)));
    EXPECT_TRUE(g.Above);
    EXPECT_EQ(g.Rect.bottom() + 1, 700); // ends where the button starts
    // A monitor below another one: its top is not y = 0.
    TDropDownRequest second = Request(10, 60, QRect(100, 1000, 17, 17));
    second.Available = QRect(0, 900, 1024, 768);
    // On a screen spanning 900 to 1668, a list from 1017 to 1179 fits below the button.
    g = ComputeDropDownGeometry(second);
    EXPECT_FALSE(g.Above);
    EXPECT_EQ(g.Rect.top(), 1017);
    second.ButtonRect = QRect(100, 1600, 17, 17);
    // From 1617 the list would end at 1779, so it opens above, starting at 1600 - 162 = 1438.
    g = ComputeDropDownGeometry(second);
    EXPECT_TRUE(g.Above);
    EXPECT_GE(g.Rect.top(), 900);
    // Right-aligned lists end at the button's right edge, never left of the screen.
    TDropDownRequest right = Request(3, 200, QRect(300, 100, 17, 17));
    right.DropAlign = TDropAlign::daRight;
    g = ComputeDropDownGeometry(right);
    EXPECT_EQ(g.Rect.left(), 301 - (g.ListWidth - 17));
    right.ButtonRect = QRect(20, 100, 17, 17);
    // For a button at x = 20 the same formula gives 21 - 187, which is below zero, so the list is
    // placed at the screen's left edge, 0.
    EXPECT_EQ(ComputeDropDownGeometry(right).Rect.left(), 0);
}

TEST(DropDownGeometry, PrefixSearchIgnoresCase)
{
    const QStringList items = {"clBlack", "clBlue", "clBtnFace", "True"};
    // The first matching index wins: "CLB" also matches clBlue and clBtnFace but returns 0, and
    // "x" matches nothing and returns -1.
    EXPECT_EQ(FindItemByPrefix(items, "CLB"), 0);
    EXPECT_EQ(FindItemByPrefix(items, "clbt"), 2);
    EXPECT_EQ(FindItemByPrefix(items, "t"), 3);
    EXPECT_EQ(FindItemByPrefix(items, "x"), -1);
}

class ListButtonTest : public ::testing::Test {
protected:
    // The host is 300x200 with the button at (100, 20), 17 pixels square, and five sorted items.
    // The callbacks append to log, so each test can check exactly which closings happened.
    void SetUp() override
    {
        host.resize(300, 200);
        button = new TListButton(&host);
        button->setGeometry(100, 20, 17, 17);
        button->SetItems({"Apple", "Apricot", "Banana", "Blueberry", "Cherry"});
        // QStringList::value returns an empty string for an index of -1, so an accept with nothing
        // selected logs just "accept ".
        button->OnAccept = [this] { log << "accept " + button->Items().value(button->ItemIndex()); };
        button->OnCancel = [this] { log << "cancel"; };
        host.show();
        QApplication::processEvents();
    }
    QWidget host;
    TListButton* button = nullptr;
    QStringList log;
};

TEST_F(ListButtonTest, TypingSearchesBackspaceShortensAndEnterAccepts)
{
    button->DropDown();
    ASSERT_TRUE(button->Dropped());
    QWidget* list = button->ListBox();
    // "b" first selects Banana (2), then "bl" narrows the choice to Blueberry (3).
    QTest::keyClicks(list, "bl");
    EXPECT_EQ(button->ItemIndex(), 3);
    EXPECT_EQ(button->SelectString(), "Bl");
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(button->ItemIndex(), 2); // "B" finds Banana first
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(button->ItemIndex(), 0); // an empty prefix selects the first item
    QTest::keyClicks(list, "cz");      // no match for "cz": the prefix stays "C"
    EXPECT_EQ(button->SelectString(), "C");
    // Return accepts the current item, Cherry at index 4, and closes the list.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(button->Dropped());
    EXPECT_EQ(log, QStringList({"accept Cherry"}));
}

TEST_F(ListButtonTest, EscapeAndAnOutsideClickCancelOnce)
{
    button->DropDown();
    // Escape cancels exactly once. The second CloseUp below logs nothing because the list is
    // already closed.
    QTest::keyClick(button->ListBox(), Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"cancel"}));
    button->DropDown();
    button->CloseUp(false);
    button->CloseUp(false); // nothing is dropped any more
    EXPECT_EQ(log, QStringList({"cancel", "cancel"}));
    // Clicking outside the popup closes it.
    log.clear();
    button->DropDown();
    // The point (10, 150) in the host window lies outside the popup, so the click closes it as a
    // cancel.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_FALSE(button->Dropped());
    EXPECT_EQ(log, QStringList({"cancel"}));
}

TEST_F(ListButtonTest, PressDragIntoTheListAndReleaseSelects)
{
    // Pressing on the button opens the list straight away, before any release.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(button->Dropped());
    TPopupListBox* list = button->ListBox();
    const QRect third = list->visualItemRect(list->item(2));
    const QPoint target = third.center();
    // The drag arrives at the open popup, as the platform delivers it while it is shown.
    QMouseEvent move(QEvent::MouseMove, QPointF(target), QPointF(list->viewport()->mapToGlobal(target)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    // Moving with the left button held selects the item under the cursor, index 2, which is
    // Banana.
    EXPECT_EQ(button->ItemIndex(), 2);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(target), QPointF(list->viewport()->mapToGlobal(target)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    EXPECT_FALSE(button->Dropped());
    EXPECT_EQ(log, QStringList({"accept Banana"}));
}

TEST_F(ListButtonTest, AClickThatReleasesOnTheButtonKeepsTheListOpen)
{
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
    const QPoint onButton = button->mapToGlobal(QPoint(8, 8));
    TPopupListBox* list = button->ListBox();
    // The release is sent to the list viewport, but its global point is over the button where the
    // press began, so it counts as a plain click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(list->viewport()->mapFromGlobal(onButton)),
                        QPointF(onButton), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    EXPECT_TRUE(button->Dropped());
    EXPECT_TRUE(log.isEmpty());
    // Closes the list so that it does not stay open after the test.
    button->CloseUp(false);
}

TEST_F(ListButtonTest, WheelMovesOneItemAndStopsAtTheEnds)
{
    button->SetItemIndex(4);
    button->DropDown();
    TPopupListBox* list = button->ListBox();
    const QPoint at = list->viewport()->rect().center();
    auto roll = [&](int delta) {
        QWheelEvent wheel(QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    };
    // Starting at the last item (4), rolling down cannot go past the end, while rolling up by one
    // notch moves one item to 3.
    roll(-120);
    EXPECT_EQ(button->ItemIndex(), 4);
    roll(120);
    EXPECT_EQ(button->ItemIndex(), 3);
    button->CloseUp(false);
}

TEST_F(ListButtonTest, ARefusedDropDownOpensNothingAndClicks)
{
    int clicks = 0;
    // The drop-down handler refuses, so Click opens nothing and only fires OnClick, exactly once.
    button->OnDropDown = [](bool& can) { can = false; };
    button->OnClick = [&] { ++clicks; };
    button->Click();
    EXPECT_FALSE(button->Dropped());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListButtonTest, AutoWidthListPlacedBelowTheButton)
{
    button->SetAutoWidth(true);
    button->DropDown();
    const QRect r = button->ListBox()->geometry();
    // The top edge is the button's global bottom, y + 17, and the width again is ListWidth - 1.
    EXPECT_EQ(r.top(), button->mapToGlobal(QPoint(0, 0)).y() + button->height());
    EXPECT_EQ(r.width(), button->ListWidth() - 1);
    EXPECT_GT(button->ListWidth(), QFontMetrics(button->font()).horizontalAdvance("Blueberry"));
    button->CloseUp(false);
}

TEST_F(ListButtonTest, AHostedControlClosesWithEscapeAsACancel)
{
    QLabel label("Hosted");
    label.resize(80, 30);
    // DropDown with a hosted control returns only after the popup closes, so the checks run from a
    // zero-delay timer that fires while it is open. The panel is the 80x30 label plus two pixels
    // in each dimension.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(button->Dropped());
        EXPECT_EQ(button->PopupPanel()->size(), QSize(82, 32));
        QTest::keyClick(button->PopupPanel(), Qt::Key_Escape);
    });
    button->DropDown(&label);
    EXPECT_FALSE(button->Dropped());
    EXPECT_EQ(log, QStringList({"cancel"}));
    // After closing, the label has no parent again.
    EXPECT_EQ(label.parent(), nullptr); // released again
}

TEST(HintWindow, TheRectangleIsTheTextPlusEightPixels)
{
    TIDEHintWindow hint;
    // The hint rectangle is the word-wrapped text box at width 300, grown by 8 pixels in each
    // direction.
    const QRect text = QFontMetrics(hint.HintFont()).boundingRect(QRect(0, 0, 300, 0), Qt::TextWordWrap, "Short");
    const QRect r = hint.CalcHintRect(300, "Short");
    EXPECT_EQ(r.width(), text.width() + 8);
    EXPECT_EQ(r.height(), text.height() + 8);
}

} // namespace
