// The inspector list box's less travelled roads, over scripted editors: rows from a selection
// interface, the query button, a double-click an editor takes, the help request, and the drop-down
// button's focus.
#include "PropRowFixtures.h"
#include "ReviewPictures.h"
#include "inspector/IDEInspListBox.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

using namespace PropRowFixtures;

namespace {

// Rows from a selection: its top-level properties, and the sub-properties of the expanded one.
class TFakeSelection : public IPropListBoxSelection {
public:
    std::vector<TFakePropPtr> Rows;
    IPropertyPtr Expanded;
    QStringList Log;

    int SelectionCount() override { return int(Rows.size()); }
    IPropertyPtr GetExpandedProperty() override { return Expanded; }
    IPropertyPtr GetSubProperty(int Index) override
    {
        auto* p = dynamic_cast<TFakeProp*>(Expanded.get());
        return p && Index >= 0 && Index < int(p->Subs.size()) ? p->Subs[size_t(Index)] : nullptr;
    }
    int SubPropertyCount() override
    {
        auto* p = dynamic_cast<TFakeProp*>(Expanded.get());
        return p ? int(p->Subs.size()) : 0;
    }
    IPropertyPtr GetProperty(int Index) override
    {
        Log << QString("property %1").arg(Index);
        return Rows.at(size_t(Index));
    }
    void SetExpandedProperty(const IPropertyPtr& Prop) override
    {
        Log << "expanded " + (Prop ? Prop->GetName() : QString("nil"));
        Expanded = Prop;
    }
};

// An editor that takes part in the mouse (double-clicks when Takes) and may show the query
// button.
class TMouseProp : public TFakeProp, public ICustomPropertyMessage, public IPropertyQueryButton {
public:
    using TFakeProp::TFakeProp;
    bool TakesDoubleClicks = false;
    TQueryButtonFlags Query;
    std::vector<TShiftState> Downs;
    int Ups = 0;

    void MouseDown(TMouseButton, TShiftState Shift, int, int, bool& Handled, const TRect&, bool) override
    {
        Downs.push_back(Shift);
        Handled = TakesDoubleClicks && (Shift & ssDouble);
    }
    void MouseMove(TShiftState, int, int, bool& Handled, const TRect&, bool) override { Handled = false; }
    void MouseUp(TMouseButton, TShiftState, int, int, bool& Handled, const TRect&, bool) override
    {
        ++Ups;
        Handled = false;
    }
    void HintShow(QString&, bool, bool& Handled, const TRect&) override { Handled = false; }
    TQueryButtonFlags QueryButtonFlags() override { return Query; }
};

class InspListBoxParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        Font = std::make_shared<TMouseProp>("Font", "(TFont)");
        Font->Add("Name", "Tahoma");
        Font->Add("Size", "8");
        Src.Rows.push_back(Font);
        Src.Add("Width", "10");
        Box.resize(300, 200);
        Box.OnGetProperties() = Src.Source();
        Box.show();
        Box.activateWindow();
        QApplication::processEvents();
        Box.Reset();
        Box.SelectItem(0);
    }
    QPoint RowPoint(int Index, int X) const { return QPoint(X, (Index - Box.TopIndex()) * Box.ItemHeight() + 8); }

    std::shared_ptr<TMouseProp> Font;
    TFakeSource Src;
    TInspListBox Box;
};

// Without OnGetProperties the rows come from the selection: its properties at the top level,
// and for an expansion the sub-properties it lists once told which row is expanded. Setting the
// selection always rebuilds; OnGetProperties, when assigned, wins.
TEST_F(InspListBoxParts, RowsComeFromASelectionWithoutOnGetProperties)
{
    auto selection = std::make_shared<TFakeSelection>();
    auto color = std::make_shared<TFakeProp>("Color", "clRed");
    auto pen = std::make_shared<TFakeProp>("Pen", "(TPen)");
    pen->Add("Width", "1");
    pen->Add("Style", "psSolid");
    pen->Attrs += {paVolatileSubProperties};
    selection->Rows = {color, pen};
    Box.OnGetProperties() = nullptr;
    Box.SetSelection(selection);
    ASSERT_EQ(Box.Count(), 2);
    EXPECT_EQ(Box.Model().GetPropItem(1)->GetName(), "Pen");
    EXPECT_EQ(Box.ItemIndex(), 0);
    EXPECT_EQ(selection->Log, (QStringList{"property 0", "property 1"}));

    Box.AdjustItem(1);
    ASSERT_EQ(Box.Count(), 4);
    EXPECT_EQ(Box.Model().GetPropItem(2)->GetPath(), "Pen.Width");
    EXPECT_EQ(Box.Model().GetPropItem(3)->GetPath(), "Pen.Style");
    EXPECT_EQ(selection->Log.last(), "expanded Pen");
    EXPECT_EQ(pen->ExpandCalls, 0) << "the editor's own sub-properties are not asked";

    // A value written to a row whose sub-properties change with it: the row collapses, the
    // selection forgets it, the typed value goes in, and the row expands again.
    Box.SelectItem(1);
    Box.Edit()->setText("(TPen2)");
    Box.Edit()->setModified(true);
    ASSERT_TRUE(Box.SetPropValue(true, false));
    EXPECT_EQ(pen->Value, "(TPen2)");
    EXPECT_TRUE(selection->Log.contains("expanded nil"));
    EXPECT_EQ(selection->Log.last(), "expanded Pen");
    EXPECT_EQ(Box.Count(), 4);

    // The same selection again rebuilds the rows.
    selection->Log.clear();
    Box.SetSelection(selection);
    EXPECT_EQ(Box.Count(), 2);
    EXPECT_EQ(selection->Log, (QStringList{"property 0", "property 1"}));
    // OnGetProperties comes first.
    Box.OnGetProperties() = Src.Source();
    Box.Reset();
    EXPECT_EQ(Box.Model().GetPropItem(0)->GetName(), "Font");
}

// The query button shows only for an editor that asks for it, at the right end with the
// drop-down button moved left of it; a click toggles it and fires OnQueryButtonClick.
TEST_F(InspListBoxParts, TheQueryButtonShowsForAnEditorThatAsksAndClicks)
{
    QToolButton* query = Box.QueryButton();
    ASSERT_TRUE(query);
    EXPECT_EQ(query->objectName(), "QueryButton");
    EXPECT_EQ(query->parentWidget(), Box.SelectionFrame());
    EXPECT_FALSE(query->isVisible()) << "no editor asks for it";
    Font->Attrs += {paValueList};
    Font->Query = {true, true};
    Box.SelectItem(1);
    Box.SelectItem(0);
    ASSERT_TRUE(query->isVisible());
    EXPECT_TRUE(Box.IsQueryButtonDown()) << "down as the editor says";
    const int h = Box.ItemHeight(), cw = Box.viewport()->width();
    EXPECT_EQ(query->geometry(), QRect(cw - h + 1, 0, h - 1, h - 1));
    EXPECT_EQ(Box.ListButton()->geometry(), QRect(cw - 2 * h + 2, 0, h - 1, h - 1));
    EXPECT_LE(Box.Edit()->geometry().right(), Box.ListButton()->x()) << "the edit box stays left of both buttons";
    EXPECT_TRUE(SaveReviewPictures(&Box, "insp-list-box-query-button"));
    int clicks = 0;
    Box.OnQueryButtonClick = [&] { ++clicks; };
    QTest::mouseClick(query, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Box.IsQueryButtonDown()) << "a click lets it up";
    // Another row without it: hidden again, the drop-down button back at the end.
    Box.SelectItem(3);
    EXPECT_FALSE(query->isVisible());
}

// A double-click on a row goes to the row's editor first, with the double-click shift; one it
// takes neither expands the row nor fires OnDblClick, and its release goes to the editor.
TEST_F(InspListBoxParts, ADoubleClickGoesToTheRowsEditorFirst)
{
    int dblClicks = 0;
    Box.OnDblClick = [&] { ++dblClicks; };
    for (const bool takes : {false, true}) {
        Font->TakesDoubleClicks = takes;
        Font->Downs.clear();
        Font->Ups = 0;
        if (Box.Model().GetPropItem(0)->IsExpanded())
            Box.AdjustItem(0);
        const int before = dblClicks;
        // A click, then the second press as a double-click, and its release.
        QTest::mouseClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(0, 60));
        QTest::mouseDClick(Box.viewport(), Qt::LeftButton, {}, RowPoint(0, 60));
        QTest::mouseRelease(Box.viewport(), Qt::LeftButton, {}, RowPoint(0, 60));
        ASSERT_FALSE(Font->Downs.empty()) << takes;
        EXPECT_TRUE(Font->Downs.back() & ssDouble) << takes;
        EXPECT_EQ(Box.Model().GetPropItem(0)->IsExpanded(), !takes) << takes;
        EXPECT_EQ(dblClicks - before, takes ? 0 : 1) << takes;
        EXPECT_EQ(Font->Ups, takes ? 2 : 1) << takes << ": the taken double-click's release goes to the editor";
    }
}

// A real double-click (pressed twice on the window, so that Qt makes the double-click) on the
// name of a row, the row selected already or another one: the first click focuses the value's
// edit box, the second press reaches the row's editor as a double-click, which then expands the
// row and fires OnDblClick; a second double-click collapses it. An editor that takes the
// double-click keeps the row as it is.
TEST_F(InspListBoxParts, ARealDoubleClickOnARowSelectedOrNotExpandsIt)
{
    int dblClicks = 0;
    Box.OnDblClick = [&] { ++dblClicks; };
    QWindow* window = Box.window()->windowHandle();
    ASSERT_TRUE(window);
    // The pointer goes where the presses are, so that on a window system no motion of its own
    // comes between them.
    const auto onWindow = [&](QPoint P) {
        const QPoint at = Box.viewport()->mapTo(Box.window(), P);
        QCursor::setPos(window->mapToGlobal(at));
        QApplication::processEvents();
        return at;
    };
    for (const bool selected : {true, false})
        for (const bool takes : {false, true}) {
            SCOPED_TRACE(std::string(selected ? "selected row" : "another row") + (takes ? ", editor takes it" : ""));
            Font->TakesDoubleClicks = takes;
            if (Box.Model().GetPropItem(0)->IsExpanded())
                Box.AdjustItem(0);
            // The row selected by a click of its own, or another row.
            QTest::mouseClick(window, Qt::LeftButton, {}, onWindow(RowPoint(selected ? 0 : 1, 60)));
            ASSERT_EQ(Box.ItemIndex(), selected ? 0 : 1);
            for (const bool expanded : {true, false}) {
                Font->Downs.clear();
                const int before = dblClicks;
                QTest::mouseDClick(window, Qt::LeftButton, {}, onWindow(RowPoint(0, 60)));
                ASSERT_EQ(Font->Downs.size(), 2u) << "both presses are offered to the editor";
                EXPECT_FALSE(Font->Downs[0] & ssDouble);
                EXPECT_TRUE(Font->Downs[1] & ssDouble) << "the second press is a double-click";
                EXPECT_EQ(Box.Model().GetPropItem(0)->IsExpanded(), expanded && !takes);
                EXPECT_EQ(dblClicks - before, takes ? 0 : 1);
                EXPECT_EQ(Box.ItemIndex(), 0);
            }
        }
}

// The help key in the edit box, on the list, or a help event: OnHelp while there are rows; else
// the help context, when there is one.
TEST_F(InspListBoxParts, TheHelpRequestFiresOnHelpOrShowsTheHelpContext)
{
    int helps = 0;
    std::vector<int> contexts;
    const THelpContextViewer old = SetHelpContextViewer([&](int c) { contexts.push_back(c); });
    Box.OnHelp = [&] { ++helps; };
    Box.SetHelpContext(4711);
    Box.Edit()->setFocus();
    QTest::keyClick(Box.Edit(), Qt::Key_F1);
    EXPECT_EQ(helps, 1) << "F1 in the edit box";
    QTest::keyClick(&Box, Qt::Key_Help);
    EXPECT_EQ(helps, 2) << "the help key on the list";
    QHelpEvent whatsThis(QEvent::WhatsThis, RowPoint(0, 20), Box.viewport()->mapToGlobal(RowPoint(0, 20)));
    QApplication::sendEvent(Box.viewport(), &whatsThis);
    EXPECT_EQ(helps, 3) << "a help event";
    EXPECT_TRUE(contexts.empty());
    // Without OnHelp, or without rows: the help context.
    Box.OnHelp = nullptr;
    QTest::keyClick(&Box, Qt::Key_F1);
    Box.OnHelp = [&] { ++helps; };
    Box.OnGetProperties() = [](const TGetPropProc&) {};
    Box.Reset();
    QApplication::sendEvent(&Box, &whatsThis);
    EXPECT_EQ(helps, 3);
    EXPECT_EQ(contexts, (std::vector<int>{4711, 4711}));
    // No context: nothing.
    Box.SetHelpContext(0);
    QTest::keyClick(&Box, Qt::Key_F1);
    EXPECT_EQ(contexts.size(), 2u);
    SetHelpContextViewer(old);
}

// The drop-down button gaining the focus while nothing is dropped cancels; the focus coming
// back from its closed list does not cancel again.
TEST(ListButtonFocus, GainingTheFocusWithNothingDroppedCancels)
{
    QWidget host;
    host.resize(200, 100);
    auto* button = new TListButton(&host);
    button->setGeometry(20, 20, 17, 17);
    button->SetItems({"Apple", "Banana"});
    QStringList log;
    button->OnAccept = [&] { log << "accept"; };
    button->OnCancel = [&] { log << "cancel"; };
    auto* edit = new QLineEdit(&host);
    edit->setGeometry(60, 20, 100, 20);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit->setFocus(Qt::TabFocusReason);
    log.clear();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(log, QStringList{"cancel"});
    button->DropDown();
    ASSERT_TRUE(button->Dropped());
    QTest::keyClick(button->ListBox(), Qt::Key_Down);
    QTest::keyClick(button->ListBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(log, (QStringList{"cancel", "accept"})) << "one event per close";
}

} // namespace
