// Brannoc's popups by key and mouse on the offscreen platform: the menu bar's menus, the popup
// box's, combo box's and combo edit's lists and the date and time pickers.
#include "ViewerTestSupport.h"
#include "fmx/runtime/PopupForm.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A press and release through a window at one of its points, as real input comes: Qt hands it to
// an open popup, which has the mouse.
void ClickThrough(QWidget& window, const QPoint& at)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint Centre(TFmxControl& control)
{
    return control.Form()->ToWidget(control.AbsoluteRect().center()).toPoint();
}

class BrannocPopups : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitViewerStyles();
        Form.FormCreate(1);
        Form.setAttribute(Qt::WA_DontShowOnScreen);
        Form.show();
    }
    void TearDown() override
    {
        while (TPopupForm* p = TPopupForm::Top())
            p->close();
        Settle();
    }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class T> T* Find(const QString& className)
    {
        T* found = nullptr;
        ForEachControl(Form, [&](TFmxControl& c) {
            if (auto* t = dynamic_cast<T*>(&c); t && !found && t->ClassName() == className)
                found = t;
        });
        return found;
    }
    void Click(QWidget& widget, TFmxControl& control)
    {
        const QPointF centre = control.AbsoluteRect().center() * control.Scale();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, centre.toPoint());
    }
    static void Keys(std::initializer_list<int> keys)
    {
        for (int key : keys) {
            TPopupForm* top = TPopupForm::Top();
            ASSERT_NE(top, nullptr);
            QTest::keyClick(top, Qt::Key(key));
            Settle();
        }
    }
    TMenuItem* Menu(int index) { return dynamic_cast<TMenuItem*>(Form.MenuBar1->Control(index)); }
    static TMenuPopup* TopMenu() { return dynamic_cast<TMenuPopup*>(TPopupForm::Top()); }

    StyleScope Scope;
    TBrannocFrm Form;
};

} // namespace

TEST_F(BrannocPopups, MenuBarByKeys)
{
    Form.TabControl1->SetTabIndex(6);
    TMenuItem* file = Menu(0);
    int newClicks = 0;
    file->Items()[0]->OnClick = [&] { ++newClicks; };

    // Opened by a click, with the mouse still on its title: no row is highlighted, so Enter
    // chooses nothing; Down starts on the first row.
    ClickThrough(Form, Centre(*file));
    TMenuPopup* menu = TopMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&menu->Owner(), file);
    EXPECT_TRUE(file->State().IsSelected);
    ASSERT_EQ(menu->RowCount(), 4);
    EXPECT_EQ(menu->RowIndex(), -1);
    for (int i = 0; i < menu->RowCount(); ++i)
        EXPECT_FALSE(menu->Row(i)->State().IsSelected) << i;
    Keys({Qt::Key_Return});
    EXPECT_EQ(newClicks, 0);
    EXPECT_EQ(TopMenu(), menu);
    Keys({Qt::Key_Down});
    EXPECT_EQ(menu->RowIndex(), 0);
    EXPECT_TRUE(menu->Row(0)->State().IsSelected);

    Keys({Qt::Key_Down});
    EXPECT_EQ(menu->RowIndex(), 1);
    EXPECT_FALSE(menu->Row(0)->State().IsSelected);
    Keys({Qt::Key_Up, Qt::Key_Up}); // wraps to "Exit"
    EXPECT_EQ(menu->RowIndex(), 3);

    // Right on an item without a sub-menu: the next menu of the bar.
    Keys({Qt::Key_Right});
    menu = TopMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&menu->Owner(), Menu(1));
    EXPECT_FALSE(file->State().IsSelected);
    EXPECT_TRUE(Menu(1)->State().IsSelected);

    // "Options" opens its sub-menu by Right and closes it by Left.
    Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    ASSERT_EQ(menu->RowIndex(), 3);
    EXPECT_EQ(menu->Row(3)->Text(), "Options");
    Keys({Qt::Key_Right});
    TMenuPopup* sub = TopMenu();
    ASSERT_NE(sub, menu);
    EXPECT_EQ(sub->ParentMenu(), menu);
    EXPECT_EQ(sub->RowCount(), 2);
    EXPECT_EQ(sub->RowIndex(), 0);
    Keys({Qt::Key_Left});
    EXPECT_EQ(TopMenu(), menu);

    // Right on "Options" opens its sub-menu again; from "Paste" it moves to View, which shows
    // its checked item. The disabled Help menu is skipped: Right wraps to File.
    Keys({Qt::Key_Up, Qt::Key_Right});
    menu = TopMenu();
    EXPECT_EQ(&menu->Owner(), Menu(2));
    EXPECT_TRUE(menu->Row(0)->State().IsChecked);
    EXPECT_FALSE(menu->Row(1)->State().IsChecked);
    Keys({Qt::Key_Right});
    menu = TopMenu();
    EXPECT_EQ(&menu->Owner(), file);
    Keys({Qt::Key_Left});
    EXPECT_EQ(&TopMenu()->Owner(), Menu(2));

    Keys({Qt::Key_Escape});
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_FALSE(Menu(2)->State().IsSelected);

    // Enter chooses the highlighted row: the item's click, every menu closed.
    ClickThrough(Form, Centre(*file));
    Keys({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(newClicks, 1);
    EXPECT_EQ(TPopupForm::Top(), nullptr);

    // With a menu open, the mouse over another menu of the bar opens that one; not the
    // disabled one.
    ClickThrough(Form, Centre(*file));
    auto overBar = [&](TMenuItem* target) {
        // A popup has the mouse while it is open: it gets the moves outside it too.
        TPopupForm* top = TPopupForm::Top();
        const QPointF global = Form.mapToGlobal(target->AbsoluteRect().center() * Form.FormScale());
        QMouseEvent move(QEvent::MouseMove, top->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(top, &move);
        Settle();
    };
    overBar(Menu(1));
    ASSERT_NE(TopMenu(), nullptr);
    EXPECT_EQ(&TopMenu()->Owner(), Menu(1));
    EXPECT_EQ(TopMenu()->RowIndex(), -1);
    overBar(Menu(3));
    EXPECT_EQ(&TopMenu()->Owner(), Menu(1));
    Keys({Qt::Key_Escape});
    EXPECT_EQ(TPopupForm::Top(), nullptr);

    // The disabled menu does not open, by mouse or otherwise.
    Click(Form, *Menu(3));
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(OpenMenuBarMenu(*Menu(3)), nullptr);
}

TEST_F(BrannocPopups, ListItemChosenByMouse)
{
    Form.TabControl1->SetTabIndex(1);
    auto* combo = Find<TChoiceBox>("TComboBox");
    ASSERT_NE(combo, nullptr);
    Click(Form, *combo);
    auto* list = dynamic_cast<TListPopup*>(TPopupForm::Top());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 6);
    EXPECT_EQ(list->RowIndex(), 0);
    EXPECT_TRUE(combo->State().IsDropDown);

    const QPoint third = (list->Row(2)->AbsoluteRect().center() * list->FormScale()).toPoint();
    QTest::mouseMove(list, third);
    EXPECT_EQ(list->RowIndex(), 2); // hover highlights
    EXPECT_TRUE(list->Row(2)->State().IsSelected);
    QTest::mouseClick(list, Qt::LeftButton, {}, third);
    Settle();
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "ListBoxItem3");
    EXPECT_FALSE(combo->State().IsDropDown);

    // The popup box's list is a menu with the chosen item checked.
    auto* box = Find<TChoiceBox>("TPopupBox");
    ASSERT_NE(box, nullptr);
    Click(Form, *box);
    auto* menu = TopMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->RowCount(), 5);
    EXPECT_TRUE(menu->Row(0)->State().IsChecked);
    const QPoint last = (menu->Row(4)->AbsoluteRect().center() * menu->FormScale()).toPoint();
    QTest::mouseMove(menu, last);
    QTest::mouseClick(menu, Qt::LeftButton, {}, last);
    Settle();
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(box->Text(), "item5");
}

// Keys on each drop-down: Esc leaves the value, Enter takes the highlighted one.
TEST_F(BrannocPopups, KeysChooseAndEscLeavesTheValue)
{
    Form.TabControl1->SetTabIndex(1);
    struct Case {
        const char* ClassName;
        std::initializer_list<int> Keys;
        const char* Text; // after the keys
    };
    const Case cases[] = {
        {"TPopupBox", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, "item1"},
        {"TPopupBox", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "item3"},
        {"TPopupBox", {Qt::Key_Up, Qt::Key_Enter}, "item5"},
        {"TComboBox", {Qt::Key_Down, Qt::Key_Escape}, "ListBoxItem1"},
        {"TComboBox", {Qt::Key_End, Qt::Key_Return}, "ListBoxItem6"},
        {"TComboEdit", {Qt::Key_Down, Qt::Key_Escape}, "item1"},
        {"TComboEdit", {Qt::Key_End, Qt::Key_Up, Qt::Key_Return}, "item6"},
        {"TDateEdit", {Qt::Key_Down, Qt::Key_Escape}, "2026-01-01"},
        {"TDateEdit", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "2026-01-03"},
        {"TDateEdit", {Qt::Key_Up, Qt::Key_Return}, "2026-01-31"},
        {"TTimeEdit", {Qt::Key_Up, Qt::Key_Escape}, "12:00:00"},
        {"TTimeEdit", {Qt::Key_Up, Qt::Key_Return}, "11:30:00"},
        {"TTimeEdit", {Qt::Key_Home, Qt::Key_Return}, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TBrannocFrm form;
        form.FormCreate(1);
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        form.TabControl1->SetTabIndex(1);
        TTextControl* box = nullptr;
        TDropDownEdit* edit = nullptr;
        ForEachControl(form, [&](TFmxControl& control) {
            if (auto* b = dynamic_cast<TChoiceBox*>(&control); b && b->ClassName() == c.ClassName)
                box = b;
            if (auto* e = dynamic_cast<TDropDownEdit*>(&control); e && e->ClassName() == c.ClassName)
                edit = e;
        });
        ASSERT_TRUE(box || edit);
        if (box) {
            Click(form, *box);
        } else {
            // F4 opens the list of the focused edit.
            form.ControlHost().SetFocused(edit);
            QTest::keyClick(&form, Qt::Key_F4);
        }
        ASSERT_NE(TPopupForm::Top(), nullptr);
        Keys(c.Keys);
        EXPECT_EQ(TPopupForm::Top(), nullptr);
        EXPECT_EQ(box ? box->Text() : edit->Text(), c.Text);
    }
}

// A sub-menu opens once the mouse rests on its row and closes once it rests on another row of
// the menu, also when the mouse comes back to the menu from the sub-menu.
TEST_F(BrannocPopups, SubMenusOpenAndCloseByHover)
{
    Form.TabControl1->SetTabIndex(6);
    ClickThrough(Form, Centre(*Menu(1))); // Edit: Cut, Copy, Paste, Options (Option A, Option B)
    TMenuPopup* menu = TopMenu();
    ASSERT_NE(menu, nullptr);
    auto rowPoint = [](TPopupForm* popup, int row) { return popup->ToWidget(popup->Row(row)->AbsoluteRect().center()).toPoint(); };
    // The mouse through the popups' windows, as the platform delivers it (a real pointer moved on an
    // X display arrives only later).
    QTest::mouseMove(menu->windowHandle(), rowPoint(menu, 0)); // Cut: nothing to open
    QTest::qWait(2 * TMenuPopup::HoverMilliseconds);
    EXPECT_EQ(TopMenu(), menu);
    QTest::mouseMove(menu->windowHandle(), rowPoint(menu, 3));
    EXPECT_EQ(TopMenu(), menu); // not at once
    QTRY_VERIFY(TopMenu() != menu);
    TMenuPopup* sub = TopMenu();
    EXPECT_EQ(sub->ParentMenu(), menu);
    EXPECT_EQ(sub->Row(0)->Text(), "Option A");
    EXPECT_GT(sub->x(), menu->x() + menu->width() / 2); // at the menu's right
    QTest::mouseMove(sub->windowHandle(), rowPoint(sub, 1));
    EXPECT_EQ(sub->RowIndex(), 1);
    EXPECT_EQ(menu->RowIndex(), 3);

    // The sub-menu has the mouse: a move over Copy reaches the menu, which closes it.
    const QPoint global = menu->mapToGlobal(rowPoint(menu, 1));
    QMouseEvent move(QEvent::MouseMove, sub->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &move);
    EXPECT_EQ(menu->RowIndex(), 1);
    QTRY_COMPARE(TopMenu(), menu);
    QTest::mouseMove(menu->windowHandle(), rowPoint(menu, 3));
    QTRY_VERIFY(TopMenu() != menu);
    EXPECT_EQ(TopMenu()->ParentMenu(), menu);
}

// At the screen's edge popups open where there is room: a list above its combo box, a
// sub-menu at its menu's left.
TEST_F(BrannocPopups, PopupsStayOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Form.TabControl1->SetTabIndex(1);
    auto* combo = Find<TChoiceBox>("TComboBox");
    ASSERT_NE(combo, nullptr);
    auto globalRect = [&](TFmxControl& c) {
        const QRectF r = c.AbsoluteRect();
        return QRectF(Form.mapToGlobal(Form.ToWidget(r.topLeft())), Form.mapToGlobal(Form.ToWidget(r.bottomRight())));
    };
    Form.move(Form.pos() + QPoint(0, int(area.bottom() - 10 - globalRect(*combo).bottom())));
    Click(Form, *combo);
    TPopupForm* list = TPopupForm::Top();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(area.contains(list->geometry()));
    EXPECT_LE(list->geometry().bottom(), globalRect(*combo).top()); // above it
    list->close();
    Settle();

    Form.TabControl1->SetTabIndex(6);
    Form.move(area.right() - Form.width() + 1, area.top());
    Click(Form, *Menu(1));
    TMenuPopup* menu = TopMenu();
    ASSERT_NE(menu, nullptr);
    menu->move(area.right() - menu->width() + 1, menu->y()); // the menu at the screen's right edge
    TMenuPopup* sub = menu->OpenSubMenu(3);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(area.contains(sub->geometry()));
    EXPECT_LE(sub->geometry().right(), menu->geometry().left() + 8);
}

namespace {

// Where a press opens a drop-down edit's list: its style's arrow or its own drop-down button, else
// the edit itself (which a touch look's date or time edit opens on).
QPoint DropDownPoint(TDropDownEdit& edit)
{
    const QRectF r = edit.BoundsRect();
    for (double x = r.width() - 1; x > 0; x -= 1)
        if (const QString part = edit.PartAt(QPointF(x, r.height() / 2)); part == "arrow" || part == "dropdowneditbutton")
            return edit.Form()->ToWidget(edit.LocalToAbsolute(QPointF(x, r.height() / 2))).toPoint();
    return Centre(edit);
}

} // namespace

// Every kind of drop-down closes on one press outside it: beyond the window, on the window, and
// on what opened it (which does not open it again). Nothing is chosen by closing, and the window
// takes the next click at once.
TEST_F(BrannocPopups, APressOutsideClosesEveryDropDown)
{
    int menuClicks = 0;
    for (int i = 0; i < Form.MenuBar1->ControlCount(); ++i)
        if (auto* menu = dynamic_cast<TMenuItem*>(Form.MenuBar1->Control(i)))
            for (TMenuItem* item : menu->Items())
                item->OnClick = [&] { ++menuClicks; };
    auto* box = Find<TChoiceBox>("TPopupBox");
    auto* combo = Find<TChoiceBox>("TComboBox");
    auto* comboEdit = Find<TDropDownEdit>("TComboEdit");
    auto* date = Find<TDropDownEdit>("TDateEdit");
    auto* time = Find<TDropDownEdit>("TTimeEdit");
    ASSERT_TRUE(box && combo && comboEdit && date && time);
    TGrid* grid = Form.Grid1;
    QWidget elsewhere; // another window on the screen
    elsewhere.setGeometry(Form.geometry().translated(0, Form.height() + 40));
    elsewhere.setAttribute(Qt::WA_DontShowOnScreen);
    elsewhere.show();
    struct Case {
        const char* What;
        int Page;
        std::function<QPoint()> Opener; // where a press opens it (a look without: F4 on the edit pressed)
        std::function<QString()> Value;  // what it shows
    };
    const Case cases[] = {
        {"popup box", 1, [&] { return Centre(*box); }, [&] { return box->Text(); }},
        {"combo box", 1, [&] { return Centre(*combo); }, [&] { return combo->Text(); }},
        {"combo edit", 1, [&] { return DropDownPoint(*comboEdit); }, [&] { return comboEdit->Text(); }},
        {"date edit", 1, [&] { return DropDownPoint(*date); }, [&] { return date->Text(); }},
        {"time edit", 1, [&] { return DropDownPoint(*time); }, [&] { return time->Text(); }},
        {"grid popup cell", 4, [&] { return Form.ToWidget(grid->LocalToAbsolute(grid->CellRect(3, 2).center())).toPoint(); },
         [&] { return grid->CellValue(3, 2).toString(); }},
        {"menu bar menu", 6, [&] { return Centre(*Menu(0)); }, [&] { return QString::number(menuClicks); }},
    };
    const struct {
        const char* Where;
        QWidget& Window;
        std::function<QPoint(const Case&)> At;
    } presses[] = {
        {"on another window", elsewhere, [&](const Case&) { return QPoint(20, 20); }},
        {"on the window", Form, [&](const Case&) { return Centre(*Form.TabControl1->TabButton(2)); }},
        {"on its opener", Form, [&](const Case& c) { return c.Opener(); }},
    };
    for (const Case& c : cases)
        for (const auto& press : presses) {
            SCOPED_TRACE(std::string(c.What) + ", a press " + press.Where);
            Form.TabControl1->SetTabIndex(c.Page);
            grid->SelectCell(3, 2); // a press on the selected popup cell drops its list down
            const QString value = c.Value();
            ClickThrough(Form, c.Opener());
            if (!TPopupForm::Top())
                QTest::keyClick(Form.windowHandle(), Qt::Key_F4);
            ASSERT_NE(TPopupForm::Top(), nullptr);
            QTest::keyClick(TPopupForm::Top(), Qt::Key_Down); // another row highlighted
            ClickThrough(press.Window, press.At(c));
            EXPECT_EQ(TPopupForm::Top(), nullptr);
            EXPECT_EQ(c.Value(), value);
            // The popup had the mouse: nothing of the window stays hot or held from before.
            EXPECT_EQ(Form.ControlHost().Hovered(), nullptr);
            // The window takes the mouse at once: the control under it is hovered, none held.
            QTest::mouseMove(Form.windowHandle(), Centre(*Form.TabControl1->TabButton(5)));
            EXPECT_EQ(Form.ControlHost().Hovered(), Form.TabControl1->TabButton(5));
            EXPECT_EQ(Form.ControlHost().Captured(), nullptr);
            // And the next click.
            ClickThrough(Form, Centre(*Form.TabControl1->TabButton(3)));
            EXPECT_EQ(Form.TabControl1->TabIndex(), 3);
            EXPECT_EQ(TPopupForm::Top(), nullptr);
        }
    EXPECT_FALSE(Menu(0)->State().IsSelected);
    EXPECT_FALSE(combo->State().IsDropDown);
}

// One press outside a menu closes it with its open sub-menu; a press on the menu a sub-menu was
// opened from goes to that menu.
TEST_F(BrannocPopups, APressOutsideClosesAMenuWithItsSubMenus)
{
    Form.TabControl1->SetTabIndex(6);
    int cuts = 0;
    Menu(1)->Items()[0]->OnClick = [&] { ++cuts; };
    // Edit: Cut, Copy, Paste, Options (Option A, Option B), with the sub-menu of Options open.
    auto openEditAndOptions = [&] {
        ClickThrough(Form, Centre(*Menu(1)));
        TMenuPopup* menu = TopMenu();
        EXPECT_NE(menu ? menu->OpenSubMenu(3) : nullptr, nullptr);
        EXPECT_EQ(TopMenu()->ParentMenu(), menu);
        return menu;
    };
    openEditAndOptions();
    ClickThrough(Form, Centre(*Form.TabControl1->TabButton(0)));
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_FALSE(Menu(1)->State().IsSelected);
    EXPECT_EQ(cuts, 0);
    ClickThrough(Form, Centre(*Form.TabControl1->TabButton(0)));
    EXPECT_EQ(Form.TabControl1->TabIndex(), 0);

    Form.TabControl1->SetTabIndex(6);
    TMenuPopup* menu = openEditAndOptions();
    ASSERT_NE(menu, nullptr);
    const QPoint cut = menu->mapToGlobal(menu->ToWidget(menu->Row(0)->AbsoluteRect().center()).toPoint());
    ClickThrough(Form, Form.mapFromGlobal(cut));
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(TPopupForm::Top(), nullptr);
}

TEST(PopupPlacement, BelowOrBesideTheOwnerWithinTheArea)
{
    const QRectF area(0, 0, 800, 600);
    const QRectF owner(100, 500, 200, 30); // a combo box near the bottom
    struct Case {
        QPointF At;
        QSizeF Size;
        QPointF Expected;
    } cases[] = {
        {{100, 530}, {200, 60}, {100, 530}},  // room below
        {{100, 530}, {200, 100}, {100, 400}}, // none: above the owner
        {{300, 500}, {200, 60}, {300, 500}},  // beside it, room at the right
        {{300, 500}, {200, 120}, {300, 480}}, // beside it, moved up to the bottom
        {{100, 530}, {200, 700}, {100, 0}},   // taller than the area: from its top
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePopup(owner, c.At, c.Size, area), c.Expected) << c.At.x() << "," << c.At.y();
    // Below an owner at the right edge: moved back in.
    EXPECT_EQ(PlacePopup(QRectF(650, 100, 100, 30), QPointF(650, 130), QSizeF(200, 60), area), QPointF(600, 130));
    // A sub-menu at the right of a row at the area's right edge opens at its left.
    EXPECT_EQ(PlacePopup(QRectF(650, 100, 140, 24), QPointF(790, 100), QSizeF(120, 80), area), QPointF(530, 100));
}
