// Brannoc's controls by real input through the window, as Qt routes it: the arc dial, the keys
// of every drop-down kind, the list box's search box, the size grips; the tool bars' captions
// in a style without icon buttons; the message of a damaged binary style; popup corners.
#include "ViewerTestSupport.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace {

template <class T> std::vector<T*> AllOf(TFmxControl& root, const QString& className = {})
{
    std::vector<T*> found;
    ForEachControl(root, [&](TFmxControl& c) {
        if (auto* t = dynamic_cast<T*>(&c))
            if (className.isEmpty() || t->ClassName() == className)
                found.push_back(t);
    });
    return found;
}

// A shown Brannoc window in a look ("": the default look) with input going through its window.
class BrannocControls : public ::testing::Test {
protected:
    void Open(const QString& look = {})
    {
        Use(look);
        Form = std::make_unique<TBrannocFrm>();
        Form->FormCreate(1);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        while (TPopupForm* p = TPopupForm::Top())
            p->close();
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Started as by its command line: a look's export ("": the default look's) and a scale token.
    void Start(const QString& look, const QString& token)
    {
        Use("");
        QStringList arguments;
        if (!look.isEmpty() || !token.isEmpty())
            arguments << ExportedStyles + "/" + (look.isEmpty() ? QString("DefaultFMXWinStyle") : look) + ".style";
        if (!token.isEmpty())
            arguments << token;
        QString error;
        Form = StartBrannoc(arguments, error);
        ASSERT_NE(Form, nullptr) << error.toStdString();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    QWindow* Window() { return Form->windowHandle(); }
    QPoint At(TFmxControl& c, const QPointF& local) { return Form->ToWidget(c.LocalToAbsolute(local)).toPoint(); }
    QPoint Centre(TFmxControl& c) { return At(c, QRectF(QPointF(), c.BoundsRect().size()).center()); }
    void Click(TFmxControl& c, const QPointF& local) { QTest::mouseClick(Window(), Qt::LeftButton, {}, At(c, local)); }
    // A key to the window, or to the open popup, which has the keys.
    void Key(int key, Qt::KeyboardModifiers mods = {})
    {
        TPopupForm* top = TPopupForm::Top();
        QTest::keyClick(top ? top->windowHandle() : Window(), Qt::Key(key), mods);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A drag with the left button from one point of the window to another, in steps.
    void Drag(const QPoint& from, const QPoint& to, int steps = 4)
    {
        QTest::mousePress(Window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(Window(), from + (to - from) * i / steps);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, to);
    }
    void Wheel(const QPoint& at, int delta)
    {
        QWheelEvent e(at, Window()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Window(), &e);
    }
    // The ListBox page's first list, sized by Grip, lies within the page with the grouped list
    // 20 beside it, the grip on its corner where a press reaches it.
    void ExpectListWithinPage(TTabItem* page, const std::vector<TListBox*>& lists, TSizeGrip* grip)
    {
        const QRectF p = page->AbsoluteRect(), l = lists[0]->AbsoluteRect(), g = grip->AbsoluteRect();
        const QRectF beside = lists[1]->AbsoluteRect();
        EXPECT_TRUE(p.contains(l)) << At(l);
        EXPECT_TRUE(p.contains(beside)) << At(beside);
        EXPECT_EQ(beside.left() - l.right(), 20);
        EXPECT_NEAR(g.right(), l.right(), 0.01);
        EXPECT_NEAR(g.bottom(), l.bottom(), 0.01);
        EXPECT_EQ(Form->ControlHost().ObjectAtPoint(g.center()), grip);
    }
    static testing::Message At(const QRectF& r)
    {
        return testing::Message() << r.left() << ", " << r.top() << " to " << r.right() << ", " << r.bottom();
    }
    template <class T> T* Find(int page, const QString& className = {})
    {
        const auto all = AllOf<T>(*Form->TabControl1->Tab(page), className);
        return all.empty() ? nullptr : all.front();
    }

    StyleScope Scope;
    std::unique_ptr<TBrannocFrm> Form;
};

// The turn of the dial's indicator in its scene.
double IndicatorAngle(TArcDial& dial)
{
    TSceneNode* scene = dial.PrepareScene();
    for (const char* part : {"indicator", "tick"})
        if (const TSceneNode* n = scene ? scene->FindStyleResource(QLatin1String(part)) : nullptr)
            return n->Float("RotationAngle");
    return NAN;
}

} // namespace

// The dial turns by a drag round its centre (as far as the mouse goes round, the shorter way, on
// past a full round), by the keys after a click and by the wheel; its indicator is drawn at its
// value. In a light and a dark look.
TEST_F(BrannocControls, ArcDialTurnsByDragKeysAndWheel)
{
    for (const QString look : {"", "DefaultFMXWinModernDarkStyle"}) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        Form->TabControl1->SetTabIndex(5);
        TArcDial* dial = Find<TArcDial>(5);
        ASSERT_NE(dial, nullptr);
        ASSERT_EQ(dial->Value(), 45);
        const QPointF c = QRectF(QPointF(), dial->BoundsRect().size()).center();
        const double r = dial->BoundsRect().width() / 3;
        auto point = [&](double degrees) { // a point of the dial at an angle, clockwise from the right
            return At(*dial, c + r * QPointF(std::cos(qDegreesToRadians(degrees)), std::sin(qDegreesToRadians(degrees))));
        };
        const QImage before = Form->grab().toImage();
        // Each input turns it by Turn degrees (the mouse lands on whole pixels: a drag within
        // Tolerance).
        struct Step {
            const char* What;
            std::function<void()> Input;
            double Turn;
            double Tolerance = 1e-3;
        };
        const Step steps[] = {
            {"drag a quarter round clockwise", [&] { Drag(point(0), point(90)); }, 90, 3},
            {"drag back a half round", [&] { Drag(point(90), point(-90), 8); }, -180, 3},
            {"drag on past the full round", [&] { Drag(point(-90), point(30)); }, 120, 3},
            {"Right", [&] { Key(Qt::Key_Right); }, TArcDial::StepAngle},
            {"Left twice", [&] { Key(Qt::Key_Left), Key(Qt::Key_Left); }, -2 * TArcDial::StepAngle},
            {"Up", [&] { Key(Qt::Key_Up); }, TArcDial::StepAngle},
            {"PageDown", [&] { Key(Qt::Key_PageDown); }, -TArcDial::PageAngle},
            {"PageUp", [&] { Key(Qt::Key_PageUp); }, TArcDial::PageAngle},
            {"the wheel forward two notches", [&] { Wheel(Centre(*dial), 240); }, 2 * TArcDial::StepAngle},
            {"the wheel back", [&] { Wheel(Centre(*dial), -120); }, -TArcDial::StepAngle},
        };
        double expected = dial->Value();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.What);
            s.Input();
            expected = std::fmod(expected + s.Turn + 360, 360.0);
            EXPECT_NEAR(std::remainder(dial->Value() - expected, 360.0), 0, s.Tolerance) << dial->Value();
            EXPECT_GE(dial->Value(), 0);
            EXPECT_LT(dial->Value(), 360);
            expected = dial->Value();
            EXPECT_NEAR(IndicatorAngle(*dial), dial->Value(), 1e-3);
        }
        EXPECT_TRUE(dial->IsFocused());
        // The window shows it turned.
        const QRect shown = QRectF(Form->ToWidget(dial->AbsoluteRect().topLeft()), dial->AbsoluteRect().size()).toAlignedRect();
        EXPECT_NE(Form->grab().toImage().copy(shown), before.copy(shown));
    }
}

// Every drop-down kind answers the same keys once it has the focus (given by Tab, as a user
// would): F4 and Alt+Down open it, Esc, F4 and Alt+Up close it. Closed, Up and Down step the choice of a combo
// box, a popup box and a combo edit without wrapping; Home and End choose the first and last
// item of the boxes.
TEST_F(BrannocControls, EveryDropDownKindAnswersItsKeys)
{
    for (const QString look : {"", "DefaultFMXWinModernDarkStyle"}) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        Form->TabControl1->SetTabIndex(1);
        struct Kind {
            const char* ClassName;
            TStyledControl* Control;
        };
        std::vector<Kind> kinds;
        for (const char* name : {"TPopupBox", "TComboBox", "TComboEdit", "TDateEdit", "TTimeEdit"}) {
            TStyledControl* c = Find<TStyledControl>(1, name);
            ASSERT_NE(c, nullptr) << name;
            kinds.push_back({name, c});
        }
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.ClassName);
            // Each key opens it; Esc, F4 and Alt+Up close it.
            const struct {
                int Open;
                Qt::KeyboardModifiers OpenMods;
                int Close;
                Qt::KeyboardModifiers CloseMods;
            } keys[] = {{Qt::Key_F4, {}, Qt::Key_Escape, {}}, {Qt::Key_Down, Qt::AltModifier, Qt::Key_F4, {}},
                        {Qt::Key_F4, {}, Qt::Key_Up, Qt::AltModifier}};
            for (const auto& [key, mods, closeKey, closeMods] : keys) {
                // The focus comes by Tab from the control before it.
                Form->ControlHost().SetFocused(nullptr);
                while (Form->ControlHost().Focused() != k.Control) {
                    Key(Qt::Key_Tab);
                    ASSERT_NE(Form->ControlHost().Focused(), nullptr);
                }
                Key(key, mods);
                TPopupForm* popup = TPopupForm::Top();
                ASSERT_NE(popup, nullptr) << key;
                EXPECT_EQ(&popup->Owner(), k.Control);
                EXPECT_TRUE(k.Control->State().IsDropDown);
                Key(closeKey, closeMods);
                EXPECT_EQ(TPopupForm::Top(), nullptr) << closeKey;
                EXPECT_FALSE(k.Control->State().IsDropDown);
            }
        }

        auto* popupBox = static_cast<TChoiceBox*>(kinds[0].Control);
        auto* comboBox = static_cast<TChoiceBox*>(kinds[1].Control);
        for (TChoiceBox* box : {popupBox, comboBox}) {
            SCOPED_TRACE(box->ClassName().toStdString());
            Form->ControlHost().SetFocused(box);
            const int last = int(box->Items().size()) - 1;
            const std::pair<int, int> keys[] = {{Qt::Key_Up, 0},   {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, last},
                                                {Qt::Key_Down, last}, {Qt::Key_Up, last - 1}, {Qt::Key_Home, 0}};
            for (const auto& [key, index] : keys) {
                Key(key);
                EXPECT_EQ(box->ItemIndex(), index) << key;
                EXPECT_EQ(box->Text(), box->Items()[index]);
                EXPECT_EQ(TPopupForm::Top(), nullptr); // stepped closed
            }
        }
        auto* comboEdit = static_cast<TComboEdit*>(kinds[2].Control);
        Form->ControlHost().SetFocused(comboEdit);
        int changes = 0;
        comboEdit->OnChange = [&] { ++changes; };
        for (const auto& [key, text] : {std::pair{Qt::Key_Up, "item1"}, {Qt::Key_Down, "item2"}, {Qt::Key_Down, "item3"}, {Qt::Key_Up, "item2"}}) {
            Key(key);
            EXPECT_EQ(comboEdit->Text(), text);
        }
        EXPECT_EQ(changes, 3);
        comboEdit->OnChange = nullptr;
    }
}

// Typing in the ListBox page's search box narrows the first list box to the items whose text
// holds it, whatever the case, with the group headers of emptied groups hidden; the rows left
// lie one under the other; clearing it brings every item back.
TEST_F(BrannocControls, SearchBoxFiltersItsListBox)
{
    for (const QString look : {"", "DefaultFMXWinModernDarkStyle"}) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        Form->TabControl1->SetTabIndex(2);
        TListBox* list = Find<TListBox>(2);
        TEdit* search = Find<TEdit>(2, "TSearchBox");
        ASSERT_NE(search, nullptr);
        auto shown = [&] {
            QStringList texts;
            for (TListBoxItem* item : AllOf<TListBoxItem>(*list))
                if (item->IsShowing() && item->ClassName() != "TListBoxHeader")
                    texts << item->Text();
            return texts;
        };
        const QStringList all = shown();
        ASSERT_EQ(all.size(), 8);
        Click(*search, QPointF(10, search->BoundsRect().height() / 2));
        struct Case {
            const char* Typed;
            QStringList Shown;
        };
        const Case cases[] = {
            {"che", {"Group 2", "Checked"}},
            {"DETAIL", {"Group 1", "No detail", "Bottom detail", "Group 2", "Right detail", "Left detail"}},
            {"bottom", {"Group 1", "Bottom detail"}},
            {"nothing", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Typed);
            for (const char* ch = c.Typed; *ch; ++ch)
                QTest::keyClick(Window(), *ch);
            ASSERT_EQ(search->Text(), QLatin1String(c.Typed));
            EXPECT_EQ(shown(), c.Shown);
            // The rows left follow one another under the search box.
            Form->grab();
            double bottom = search->BoundsRect().bottom();
            for (TListBoxItem* item : AllOf<TListBoxItem>(*list))
                if (item->IsShowing() && item->ClassName() != "TListBoxHeader") {
                    EXPECT_NEAR(item->BoundsRect().top(), bottom, 0.01) << item->Text().toStdString();
                    bottom = item->BoundsRect().bottom();
                }
            Key(Qt::Key_A, Qt::ControlModifier);
            Key(Qt::Key_Backspace);
            EXPECT_EQ(shown(), all);
        }
    }
}

// Each size grip resizes what it belongs to as the mouse drags it, and no further than its
// least size: the first list box's grip the list box (staying at its corner), the Misc page's
// grip and the status bar's (a part of its style) the window.
TEST_F(BrannocControls, SizeGripsResizeByDrag)
{
    for (const QString look : {"", "DefaultFMXWinModernDarkStyle"}) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        struct Case {
            const char* What;
            int Page;
            std::function<QRectF()> Grip;     // in the form's logical coordinates
            std::function<QSizeF()> Size;     // of what it sizes
        };
        auto window = [&] { return Form->ControlHost().ClientSize(); };
        TSizeGrip* listGrip = Find<TSizeGrip>(2);
        TSizeGrip* miscGrip = Find<TSizeGrip>(6);
        TStatusBar* status = Find<TStatusBar>(5);
        ASSERT_TRUE(listGrip && miscGrip && status);
        TListBox* list = Find<TListBox>(2);
        ASSERT_EQ(listGrip->Sized(), list);
        const Case cases[] = {
            {"list box", 2, [&] { return listGrip->AbsoluteRect(); }, [&] { return list->BoundsRect().size(); }},
            {"Misc page", 6, [&] { return miscGrip->AbsoluteRect(); }, window},
            {"status bar", 5, [&] { return status->GripRect().translated(status->AbsoluteRect().topLeft()); }, window},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.What);
            Form->SetClientSize(694, 490);
            Form->TabControl1->SetTabIndex(c.Page);
            Form->grab();
            const QRectF grip = c.Grip();
            ASSERT_FALSE(grip.isEmpty());
            const QSizeF before = c.Size();
            const QPoint from = Form->ToWidget(grip.center()).toPoint();
            Drag(from, from + QPoint(60, 40));
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.Size() == before + QSizeF(60, 40); })) << c.Size().width() << "x" << c.Size().height();
            if (c.Page == 2) {
                // The grip stays at the list box's bottom right, and the grouped list beside it
                // moves on with its right edge.
                EXPECT_NEAR(c.Grip().right() - grip.right(), 60, 0.01);
                EXPECT_NEAR(c.Grip().bottom() - grip.bottom(), 40, 0.01);
                const auto lists = AllOf<TListBox>(*Form->TabControl1->Tab(2));
                ASSERT_EQ(lists.size(), 2u);
                EXPECT_EQ(lists[1]->AbsoluteRect().left() - lists[0]->AbsoluteRect().right(), 20);
            }
            // Dragged far back: no smaller than its least size.
            const QPoint now = Form->ToWidget(c.Grip().center()).toPoint();
            Drag(now, now - QPoint(2000, 2000));
            const QSizeF least = c.Page == 2 ? list->LeastSize().expandedTo(QSizeF(TSizeDrag::MinSize, TSizeDrag::MinSize))
                                             : Form->LeastClientSize().expandedTo(QSizeF(TSizeDrag::MinWindowSize, TSizeDrag::MinWindowSize));
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.Size() == least; })) << c.Size().width() << "x" << c.Size().height();
        }
    }
}

// The list box's grip stays at the list's bottom right at every size it allows, in every look:
// drawn there, the control a press there reaches, clear of the scroll bar, which ends above it;
// at the least size the bar keeps its buttons and room for its thumb. Dragged small in steps
// and back, the list ends at its first size, the grouped list beside it moving along.
TEST_F(BrannocControls, ListBoxGripStaysInReachAtEverySize)
{
    for (const QString look : {"", "DefaultFMXWinModernDarkStyle", "DefaultFMXIOS7Style"}) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        Form->TabControl1->SetTabIndex(2);
        const auto lists = AllOf<TListBox>(*Form->TabControl1->Tab(2));
        ASSERT_EQ(lists.size(), 2u);
        TListBox* list = lists[0];
        TSizeGrip* grip = Find<TSizeGrip>(2);
        ASSERT_TRUE(grip && grip->Sized() == list);
        const QSizeF first = list->BoundsRect().size();
        // Each step: the place of the grip and the bar checked, then the grip dragged on.
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const QRectF g = grip->AbsoluteRect(), l = list->AbsoluteRect();
            EXPECT_NEAR(g.right(), l.right(), 0.01);
            EXPECT_NEAR(g.bottom(), l.bottom(), 0.01);
            EXPECT_EQ(Form->ControlHost().ObjectAtPoint(g.center()), grip);
            // Drawn: the picture differs where it lies once it is hidden.
            const QRect pixels = QRectF(Form->ToWidget(g.topLeft()), Form->ToWidget(g.bottomRight())).toAlignedRect();
            const QImage with = Form->grab(pixels).toImage();
            grip->SetVisible(false);
            const QImage without = Form->grab(pixels).toImage();
            grip->SetVisible(true);
            EXPECT_NE(with, without);
            TSceneNode* scene = list->PrepareScene();
            ASSERT_NE(scene, nullptr);
            if (const TSceneNode* bar = scene->FindStyleResource("vscrollbar"); PartShows(bar)) {
                const QRectF b = SceneRect(*bar).translated(l.topLeft());
                EXPECT_LE(b.bottom(), g.top() + 0.01) << b.bottom() << " " << g.top();
                const TSceneNode* thumb = ScrollThumb(bar->Child(0), false);
                ASSERT_TRUE(thumb && thumb->Parent());
                EXPECT_GE(SceneRect(*thumb->Parent()).height(), 8 - 0.01);
            }
        };
        check("at first");
        QSizeF last = first;
        for (int step = 0; step < 30; ++step) {
            const QPoint from = Form->ToWidget(grip->AbsoluteRect().center()).toPoint();
            Drag(from, from - QPoint(step % 2 ? 41 : 13, 31));
            const QSizeF now = list->BoundsRect().size();
            if (now == last)
                break;
            last = now;
            check(qPrintable(QString("at %1 x %2").arg(now.width()).arg(now.height())));
        }
        EXPECT_EQ(last, list->LeastSize().expandedTo(QSizeF(TSizeDrag::MinSize, TSizeDrag::MinSize)));
        const QPoint from = Form->ToWidget(grip->AbsoluteRect().center()).toPoint();
        Drag(from, from + Form->ToWidget(QPointF(first.width() - last.width(), first.height() - last.height())).toPoint());
        EXPECT_EQ(list->BoundsRect().size(), first);
        check("back");
        EXPECT_EQ(lists[1]->AbsoluteRect().left() - list->AbsoluteRect().right(), 20);
    }
}

// The window's grips (the status bar's and the Misc page's) never make the window larger than the
// available area of its screen, at 1x and at the "@@20" scale. Dragged far again and again, the
// window (as small as shows the grip) near the area's bottom right and at its top left, grows up
// to the area's edges and no further. A window larger than the area to begin with (at @@20 on a
// small screen, its top left off the area) grows no further.
TEST_F(BrannocControls, WindowGripsKeepTheWindowOnItsScreen)
{
    for (const QString token : {"", "@@20"}) {
        SCOPED_TRACE(token.toStdString());
        Use("");
        QString error;
        Form = StartBrannoc(token.isEmpty() ? QStringList() : QStringList{ExportedStyles + "/DefaultFMXWinStyle.style", token}, error);
        ASSERT_NE(Form, nullptr) << error.toStdString();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        const QRect area = Form->screen()->availableGeometry();
        TStatusBar* status = Find<TStatusBar>(5);
        TSizeGrip* misc = Find<TSizeGrip>(6);
        ASSERT_TRUE(status && misc);
        const struct {
            const char* What;
            int Page;
            std::function<QRectF()> Grip; // in the form's logical coordinates
        } grips[] = {
            {"status bar", 5, [&] { return status->GripRect().translated(status->AbsoluteRect().topLeft()); }},
            {"Misc page", 6, [&] { return misc->AbsoluteRect(); }},
        };
        for (const auto& g : grips) {
            SCOPED_TRACE(g.What);
            Form->TabControl1->SetTabIndex(g.Page);
            Form->SetClientSize(694, 490);
            Form->grab();
            const QRectF first = g.Grip();
            ASSERT_FALSE(first.isEmpty());
            for (const bool nearCorner : {true, false}) {
                SCOPED_TRACE(nearCorner ? "near the bottom right" : "at the top left");
                // The least window that shows the grip.
                Form->SetClientSize(std::ceil(first.right()) + 4, std::ceil(first.bottom()) + 4);
                const QSize start = Form->frameGeometry().size();
                const QPoint at = nearCorner ? area.bottomRight() - QPoint(start.width(), start.height()) - QPoint(40, 20) : area.topLeft();
                Form->move(at);
                ASSERT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry().topLeft() == at; }));
                const bool within = area.contains(Form->frameGeometry());
                if (!within && !nearCorner)
                    continue; // the same as near the corner
                for (int drag = 0; drag < 6; ++drag) {
                    SCOPED_TRACE(drag);
                    const QPoint from = Form->ToWidget(g.Grip().center()).toPoint();
                    ASSERT_TRUE(QRect(QPoint(), Form->size()).contains(from));
                    Drag(from, from + QPoint(5000, 4000));
                    const QRect now = Form->frameGeometry();
                    SCOPED_TRACE(testing::Message() << now.width() << "x" << now.height() << " at " << now.x() << "," << now.y());
                    ASSERT_TRUE(now.right() <= area.right() && now.bottom() <= area.bottom());
                    ASSERT_TRUE(!within || area.contains(now));
                    ASSERT_LE(now.width(), std::max(area.width(), start.width()));
                    ASSERT_LE(now.height(), std::max(area.height(), start.height()));
                }
                if (within) { // it grew as far as the area lets it
                    EXPECT_EQ(Form->frameGeometry().right(), area.right());
                    EXPECT_EQ(Form->frameGeometry().bottom(), area.bottom());
                }
            }
        }
        Form.reset();
    }
}

// The window's grips (the status bar's and the Misc page's) dragged to the screen's top left
// corner and far past it, again and again, in every look at 1x and at "@@20": the window gets
// smaller, but no smaller than shows both grips, each on its page, and every page's tab whole
// (the strip needs no scroll arrows), so the grip dragged stays within reach.
TEST_F(BrannocControls, WindowGripsNeverHideThemselves)
{
    for (const QString& look : Looks())
        for (const QString token : {"", "@@20"}) {
            SCOPED_TRACE((look + " " + token).toStdString());
            Start(look, token);
            const QRect area = Form->screen()->availableGeometry();
            TStatusBar* status = Find<TStatusBar>(5);
            TSizeGrip* misc = Find<TSizeGrip>(6);
            ASSERT_TRUE(status && misc);
            const struct {
                const char* What;
                int Page;
                std::function<QRectF()> Grip; // in the form's logical coordinates
            } grips[] = {
                {"status bar", 5, [&] { return status->GripRect().translated(status->AbsoluteRect().topLeft()); }},
                {"Misc page", 6, [&] { return misc->AbsoluteRect(); }},
            };
            TTabControl* tabs = Form->TabControl1;
            // Each grip on its page, then every tab.
            auto inReach = [&]() -> testing::AssertionResult {
                const QRectF client(QPointF(), Form->ControlHost().ClientSize());
                const int shown = tabs->TabIndex();
                auto fail = [&] {
                    tabs->SetTabIndex(shown);
                    return testing::AssertionFailure() << "in " << client.width() << " x " << client.height() << ": ";
                };
                for (const auto& g : grips) {
                    tabs->SetTabIndex(g.Page);
                    const QRectF r = g.Grip();
                    if (!r.isEmpty() && !client.contains(r))
                        return fail() << g.What << "'s grip at " << r.right() << ", " << r.bottom();
                }
                for (int t = 0; t < tabs->TabCount(); ++t)
                    if (const QRectF r = tabs->TabButton(t)->AbsoluteRect(); !client.contains(r))
                        return fail() << "tab " << t << " from " << r.left() << " to " << r.right();
                if (tabs->ScrollArrow(true)->IsVisible())
                    return fail() << "the tabs overflow";
                tabs->SetTabIndex(shown);
                return testing::AssertionSuccess();
            };
            for (const auto& g : grips) {
                SCOPED_TRACE(g.What);
                tabs->SetTabIndex(g.Page);
                Form->SetClientSize(694, 490);
                const QPoint at = area.topLeft() + QPoint(60, 40);
                Form->move(at);
                ASSERT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry().topLeft() == at; }));
                if (g.Grip().isEmpty())
                    continue; // the look draws no grip there
                const QSizeF first = Form->ControlHost().ClientSize();
                for (int drag = 0; drag < 3; ++drag) {
                    SCOPED_TRACE(drag);
                    const QPoint from = Form->ToWidget(g.Grip().center()).toPoint();
                    ASSERT_TRUE(QRect(QPoint(), Form->size()).contains(from)) << from.x() << ", " << from.y();
                    Drag(from, drag == 0 ? Form->mapFromGlobal(area.topLeft()) : from - QPoint(5000, 4000));
                    ASSERT_TRUE(inReach());
                }
                const QSizeF least = Form->ControlHost().ClientSize();
                EXPECT_TRUE(least.width() < first.width() && least.height() < first.height()) << least.width() << " x " << least.height();
            }
            Form.reset();
        }
}

// The list box's grip dragged to the screen's bottom right corner and far past it, again and
// again, in every look at 1x and at "@@20", in the window's first size and in a larger one: the
// list grows as far as its page holds it and the grouped list beside it, no further; its grip
// stays at its corner, where a press reaches it, and its scroll bar within the page.
TEST_F(BrannocControls, ListBoxGripKeepsTheListWithinItsPage)
{
    for (const QString& look : Looks())
        for (const QString token : {"", "@@20"}) {
            SCOPED_TRACE((look + " " + token).toStdString());
            Start(look, token);
            Form->TabControl1->SetTabIndex(2);
            TTabItem* page = Form->TabControl1->Tab(2);
            const auto lists = AllOf<TListBox>(*page);
            ASSERT_EQ(lists.size(), 2u);
            TListBox* list = lists[0];
            TSizeGrip* grip = Find<TSizeGrip>(2);
            ASSERT_TRUE(grip && grip->Sized() == list);
            for (const QSizeF window : {QSizeF(694, 490), QSizeF(900, 640)}) {
                SCOPED_TRACE(window.width());
                Form->SetClientSize(window.width(), window.height());
                for (int drag = 0; drag < 3; ++drag) {
                    SCOPED_TRACE(drag);
                    const QPoint from = Form->ToWidget(grip->AbsoluteRect().center()).toPoint();
                    Drag(from, drag == 0 ? Form->mapFromGlobal(Form->screen()->geometry().bottomRight()) : from + QPoint(5000, 4000));
                    ExpectListWithinPage(page, lists, grip);
                    const QRectF p = page->AbsoluteRect(), l = list->AbsoluteRect();
                    TSceneNode* scene = list->PrepareScene();
                    ASSERT_NE(scene, nullptr);
                    if (const TSceneNode* bar = scene->FindStyleResource("vscrollbar"); PartShows(bar)) {
                        const QRectF b = SceneRect(*bar).translated(l.topLeft());
                        EXPECT_TRUE(p.contains(b)) << At(b);
                    }
                }
                // As far as the page lets it.
                EXPECT_NEAR(lists[1]->AbsoluteRect().right(), page->AbsoluteRect().right(), 0.01);
                EXPECT_NEAR(list->AbsoluteRect().bottom(), page->AbsoluteRect().bottom(), 0.01);
            }
            Form.reset();
        }
}

// The list box's grip dragged far out, then the window made as small as it goes by the Misc
// page's grip (by the window system where the look draws none there), in every look at 1x and
// at "@@20": back on the ListBox page the list has shrunk with its page, so that it, its grip
// and the grouped list beside it lie within the page and the window, the grip where a press
// reaches it. Given its size back, the window shows the list at the size it was dragged to.
TEST_F(BrannocControls, ListBoxShrinksWithItsPage)
{
    for (const QString& look : Looks())
        for (const QString token : {"", "@@20"}) {
            SCOPED_TRACE((look + " " + token).toStdString());
            Start(look, token);
            TTabControl* tabs = Form->TabControl1;
            tabs->SetTabIndex(2);
            TTabItem* page = tabs->Tab(2);
            const auto lists = AllOf<TListBox>(*page);
            ASSERT_EQ(lists.size(), 2u);
            TListBox* list = lists[0];
            TSizeGrip* grip = Find<TSizeGrip>(2);
            TSizeGrip* misc = Find<TSizeGrip>(6);
            ASSERT_TRUE(grip && misc);
            const QSizeF first = Form->ControlHost().ClientSize();
            const QPoint from = Form->ToWidget(grip->AbsoluteRect().center()).toPoint();
            Drag(from, from + QPoint(5000, 4000));
            const QSizeF dragged = list->BoundsRect().size();
            ASSERT_GT(dragged.width(), 270);
            // The window's least size is its minimum size once laid out.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->minimumSize().isEmpty(); }));
            tabs->SetTabIndex(6);
            if (const QRectF r = misc->AbsoluteRect(); !r.isEmpty()) {
                const QPoint at = Form->ToWidget(r.center()).toPoint();
                Drag(at, at - QPoint(5000, 4000));
            } else {
                Form->resize(1, 1);
            }
            const QSizeF least = Form->ControlHost().ClientSize();
            ASSERT_TRUE(least.width() < first.width() && least.height() < first.height()) << least.width() << " x " << least.height();
            tabs->SetTabIndex(2);
            Form->grab();
            const QRectF client(QPointF(), least);
            const QRectF p = page->AbsoluteRect(), g = grip->AbsoluteRect();
            EXPECT_TRUE(client.contains(p)) << At(p);
            EXPECT_TRUE(p.contains(g)) << At(g);
            ExpectListWithinPage(page, lists, grip);
            // Drawn there: the picture differs where it lies once it is hidden.
            const QRect pixels = QRectF(Form->ToWidget(g.topLeft()), Form->ToWidget(g.bottomRight())).toAlignedRect();
            const QImage with = Form->grab(pixels).toImage();
            grip->SetVisible(false);
            const QImage without = Form->grab(pixels).toImage();
            grip->SetVisible(true);
            EXPECT_NE(with, without);
            Form->SetClientSize(first.width(), first.height());
            EXPECT_EQ(list->BoundsRect().size(), dragged);
            Form.reset();
        }
}

// The window's least client size is its minimum size for the window system, at the scale it
// draws at (no more than its screen's available area holds), in every look at 1x and at
// "@@20": no resize takes it below.
TEST_F(BrannocControls, TheLeastClientSizeIsTheWindowsMinimumSize)
{
    for (const QString& look : Looks())
        for (const QString token : {"", "@@20"}) {
            SCOPED_TRACE((look + " " + token).toStdString());
            Start(look, token);
            const QSizeF least = Form->LeastClientSize();
            const QPointF points = Form->ToWidget(QPointF(least.width(), least.height()));
            const QSize whole(int(std::ceil(points.x() - 1e-6)), int(std::ceil(points.y() - 1e-6)));
            const QSize room = Form->screen()->availableGeometry().size() - (Form->frameGeometry().size() - Form->size());
            const QSize expected = whole.boundedTo(room);
            EXPECT_TRUE(QTest::qWaitFor([&] { return Form->minimumSize() == expected; }))
                << Form->minimumSize().width() << " x " << Form->minimumSize().height();
            EXPECT_EQ(Window()->minimumSize(), expected);
            Form->resize(100, 80);
            EXPECT_TRUE(QTest::qWaitFor([&] { return Form->size() == expected; })) << Form->width() << " x " << Form->height();
            if (whole == expected) {
                EXPECT_GE(Form->ControlHost().ClientSize().width(), least.width() - 0.5);
                EXPECT_GE(Form->ControlHost().ClientSize().height(), least.height() - 0.5);
            }
            Form.reset();
        }
}

namespace {

// The FireMonkey export of a built-in style into Dir; its file name.
QString ExportBuiltin(const QTemporaryDir& dir, const char* resourceName)
{
    InitStyleEngine();
    InitBuiltinResources();
    TResourceStream resource(builtin::ResourcePrefix, resourceName);
    TSeStyleSource style;
    if (!style.LoadFromStream(resource))
        return {};
    TMemoryStream file;
    if (!ExportFireMonkeyStyle(style, file).Ok())
        return {};
    const QString name = dir.filePath(QString::fromLatin1(resourceName) + ".style");
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.Data()) != file.Data().size())
        return {};
    return name;
}

} // namespace

// The tool bars fit their captions in every look, also in one without the icon buttons' styles
// (the export of "Quorlin Flat Dark", whose icon buttons show captions standing in): no control
// of a bar overlaps another or reaches out of its bar, each is as wide as its caption asks, and
// the bars lie one under the other within the page.
TEST_F(BrannocControls, ToolBarsFitTheirCaptionsInEveryLook)
{
    QTemporaryDir dir;
    const QString flatDark = ExportBuiltin(dir, "DefaultModernDarkStyle");
    ASSERT_FALSE(flatDark.isEmpty());
    QStringList looks = Looks();
    looks << flatDark;
    int standIns = 0;
    for (const QString& look : looks) {
        SCOPED_TRACE(look.toStdString());
        if (look == flatDark) {
            TStyleManager::SetStyle(nullptr);
            ASSERT_EQ(LoadViewerStyle(flatDark), "");
            Form = std::make_unique<TBrannocFrm>();
            Form->FormCreate(1);
            Form->show();
        } else {
            Open(look);
        }
        Form->grab();
        const QRectF page = Form->TabControl1->Tab(0)->AbsoluteRect();
        QRectF above;
        for (TStyledControl* bar : Form->ToolBars) {
            const QRectF b = bar->AbsoluteRect();
            EXPECT_TRUE(page.contains(b)) << b.bottom() << " " << page.bottom();
            EXPECT_GE(b.top(), above.bottom());
            above = b;
            std::vector<QRectF> placed;
            for (int i = 0; i < bar->ControlCount(); ++i) {
                auto* c = dynamic_cast<TTextControl*>(bar->Control(i));
                if (!c || !c->IsVisible())
                    continue;
                SCOPED_TRACE(c->Text().toStdString());
                const QRectF r = c->AbsoluteRect();
                EXPECT_TRUE(b.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r));
                for (const QRectF& other : placed)
                    EXPECT_FALSE(r.intersects(other.adjusted(0.01, 0.01, -0.01, -0.01)));
                placed.push_back(r);
                if (!c->Text().isEmpty()) {
                    EXPECT_GE(r.width() + 0.01, CaptionWidth(*c));
                }
            }
        }
        for (TSpeedButton* b : AllOf<TSpeedButton>(*Form->ToolBars[3]))
            standIns += b->Text() == "Settings";
        Form.reset();
    }
    EXPECT_EQ(standIns, 1); // the flat dark export shows the fourth bar's captions
}

namespace {

// A binary style: the signature, then Bytes.
QString LoadBinaryStyle(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString name = dir.filePath("damaged.style");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return "cannot write";
    file.write("TPF0" + bytes);
    file.close();
    return LoadViewerStyle(name);
}

} // namespace

// A damaged binary style ("TPF0" then bytes that are no component stream) gives a message of
// printable text only: the bytes that are no printable text show as \xNN, those that are no text
// at all are dropped.
TEST(BrannocDamagedStyle, MessageIsPrintable)
{
    StyleScope scope;
    InitViewerStyles();
    QTemporaryDir dir;
    const QString crafted = LoadBinaryStyle(dir, QByteArray("\x06" "a\n\x01\xff" "b\x7f", 7));
    EXPECT_TRUE(crafted.endsWith(": Invalid name in component stream: a\\x0A\\x01b\\x7F")) << crafted.toStdString();
    QRandomGenerator random(60);
    int named = 0;
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(int(random.bounded(1, 300)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString message = LoadBinaryStyle(dir, bytes);
        SCOPED_TRACE(message.toStdString());
        EXPECT_FALSE(message.isEmpty());
        for (QChar c : message)
            EXPECT_TRUE(c.isPrint() && c != QChar::ReplacementCharacter) << int(c.unicode());
        named += message.contains(": Invalid name in component stream: ");
    }
    EXPECT_GT(named, 10);
}

// The error box that ends a viewer shows what it quotes as written: a damaged binary style whose
// name holds markup, in a file whose name holds markup too, shows the tags, not bold text.
TEST(BrannocDamagedStyle, TheErrorBoxShowsMarkupAsWritten)
{
    StyleScope scope;
    InitViewerStyles();
    QTemporaryDir dir;
    const QString name = dir.filePath("<u>damaged.style");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("TPF0\x0b<b>bold</b>"));
    file.close();
    const QString message = LoadViewerStyle(name);
    ASSERT_TRUE(message.contains("<u>damaged.style") && message.contains(": <b>bold</b>")) << message.toStdString();
    ASSERT_TRUE(Qt::mightBeRichText(message));
    const QByteArray headless = qgetenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW");
    qunsetenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer seen;
    QObject::connect(&seen, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            shown = box->text();
            box->accept();
        }
    });
    seen.start(10);
    EXPECT_EQ(ReportUnhandledError(message), 1);
    if (!headless.isNull())
        qputenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW", headless);
    EXPECT_EQ(shown, message);
    EXPECT_EQ(format, Qt::PlainText);
}

// Where no compositor blends a popup's clear pixels (an X display without one), the popup keeps
// only the pixels its style draws: rounded corners are clear, not black. In a look whose
// drop-down list has rounded corners.
TEST_F(BrannocControls, PopupsClearTheirCornersWithoutACompositor)
{
    int rounded = 0;
    for (const QString& look : Looks()) {
        SCOPED_TRACE(look.toStdString());
        Open(look);
        Form->TabControl1->SetTabIndex(1);
        TChoiceBox* combo = Find<TChoiceBox>(1, "TComboBox");
        Click(*combo, QPointF(10, 10));
        TPopupForm* popup = TPopupForm::Top();
        ASSERT_NE(popup, nullptr);
        // Opened here: clipped exactly where nothing blends.
        EXPECT_EQ(popup->mask().isEmpty(), TPopupForm::TranslucencyBlended());
        QImage drawn(popup->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        popup->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        popup->ClipToPainted();
        const QRegion kept = popup->mask();
        EXPECT_TRUE(kept.contains(popup->rect().center()));
        for (const QPoint corner : {QPoint(0, 0), QPoint(popup->width() - 1, 0), QPoint(0, popup->height() - 1),
                                    QPoint(popup->width() - 1, popup->height() - 1)})
            EXPECT_EQ(kept.contains(corner), qAlpha(drawn.pixel(corner)) >= 128) << corner.x() << "," << corner.y();
        rounded += qAlpha(drawn.pixel(0, 0)) < 128;
        Key(Qt::Key_Escape);
    }
    EXPECT_GT(rounded, 0);
}
