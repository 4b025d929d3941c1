// Brannoc's controls by real key and mouse sequences on the offscreen platform, in an exported
// style: tree rows, list selection, the expander, the grid's popup and check columns and the grid
// in a narrow window.
#include "ViewerTestSupport.h"
#include "fmx/runtime/PopupForm.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

class BrannocInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitViewerStyles();
        ASSERT_EQ(LoadViewerStyle(ExportedStyles + "/DefaultFMXWinModernDarkStyle.style"), "");
        Form = std::make_unique<TBrannocFrm>();
        Form->FormCreate(1);
        Form->show();
    }
    void TearDown() override
    {
        while (TPopupForm* p = TPopupForm::Top())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> found;
        ForEachControl(*Form, [&](TFmxControl& c) {
            if (auto* t = dynamic_cast<T*>(&c))
                found.push_back(t);
        });
        return found;
    }
    QPoint At(TFmxControl& control, const QPointF& local) { return Form->ToWidget(control.LocalToAbsolute(local)).toPoint(); }
    void Click(TFmxControl& control, const QPointF& local) { QTest::mouseClick(Form.get(), Qt::LeftButton, {}, At(control, local)); }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Form.get(), Qt::Key(key), mods); }
    // A part of a control's look, in the control's coordinates.
    static QRectF PartRect(TStyledControl& control, const char* part)
    {
        const TSceneNode* node = control.PrepareScene()->FindStyleResource(part);
        return node ? SceneRect(*node) : QRectF();
    }

    StyleScope Scope;
    std::unique_ptr<TBrannocFrm> Form;
};

} // namespace

// The first tree's check boxes tick without folding the row, and show the style's checked look;
// its expander folds; the keys select and fold.
TEST_F(BrannocInput, TreeCheckBoxesTickWithoutFolding)
{
    Form->TabControl1->SetTabIndex(3);
    TTreeView* tree = All<TTreeView>().at(0);
    TTextControl& row = *tree->Item(0); // "Item 1", with children
    const QRectF check = PartRect(row, "check");
    ASSERT_FALSE(check.isEmpty());
    const QImage before = Form->grab().toImage();
    Click(row, check.center());
    EXPECT_TRUE(tree->IsChecked(0));
    EXPECT_TRUE(tree->IsExpanded(0));
    EXPECT_EQ(tree->Selected(), -1);
    EXPECT_TRUE(row.PrepareScene()->FindStyleResource("check")->OwnState()->IsChecked);
    // The box looks checked now.
    const QImage after = Form->grab().toImage();
    const QRect box = QRectF(Form->ToWidget(row.LocalToAbsolute(check.topLeft())), check.size()).toAlignedRect();
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 10);

    Click(row, PartRect(row, "button").center());
    EXPECT_FALSE(tree->IsExpanded(0));
    EXPECT_TRUE(tree->IsChecked(0));
    Click(row, QPointF(200, 15));
    EXPECT_EQ(tree->Selected(), 0);
    Key(Qt::Key_Right);
    EXPECT_TRUE(tree->IsExpanded(0));
    Key(Qt::Key_Down);
    EXPECT_EQ(tree->Item(tree->Selected())->Text(), "Item 1.1");
    Key(Qt::Key_Space);
    EXPECT_TRUE(tree->IsChecked(tree->Selected()));
    Key(Qt::Key_End);
    EXPECT_EQ(tree->Item(tree->Selected())->Text(), "Item 2.2.2");
    EXPECT_LE(tree->Item(tree->Selected())->AbsoluteRect().bottom(), tree->AbsoluteRect().bottom());
}

TEST_F(BrannocInput, ListBoxSelectionMovesByKeys)
{
    Form->TabControl1->SetTabIndex(2);
    TListBox* list = All<TListBox>().at(0);
    list->SetSize(list->BoundsRect().width(), 150); // its items overflow it
    TListBoxItem* first = nullptr;
    for (int i = 0; i < list->ControlCount() && !first; ++i)
        if (auto* item = dynamic_cast<TListBoxItem*>(list->Control(i)); item && item->ClassName() == "TListBoxItem")
            first = item;
    ASSERT_NE(first, nullptr);
    Click(*first, QPointF(60, 10));
    EXPECT_EQ(list->Selected(), first);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->Selected()->Text(), "Bottom detail");
    Key(Qt::Key_End);
    EXPECT_EQ(list->Selected()->Text(), "Checked");
    EXPECT_GT(list->ViewportPosition(), 0); // scrolled to it
    EXPECT_LE(list->Selected()->AbsoluteRect().bottom(), list->AbsoluteRect().bottom());
    Key(Qt::Key_Home);
    EXPECT_EQ(list->Selected(), first);
}

// The expander collapses to its header's 25 with the style's collapsed button.
TEST_F(BrannocInput, ExpanderCollapsesToItsHeader)
{
    Form->TabControl1->SetTabIndex(5);
    TExpander* expander = All<TExpander>().at(0);
    EXPECT_EQ(expander->BoundsRect().height(), 90);
    Click(*expander, QPointF(60, 12));
    EXPECT_FALSE(expander->IsExpanded());
    EXPECT_EQ(expander->BoundsRect().height(), 25);
    EXPECT_FALSE(Form->AniIndicator1->IsShowing());
    // The button's two pictures: the collapsed one shows (its fade takes a tenth of a millisecond).
    QTest::qWait(5);
    const TSceneNode* button = expander->PrepareScene()->FindStyleResource("button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->OwnState()->IsExpanded);
    const TSceneNode* collapsed = button->FindStyleResource("background", true);
    ASSERT_NE(collapsed, nullptr);
    EXPECT_EQ(collapsed->Float("Opacity"), 1);
    Click(*expander, QPointF(60, 12));
    EXPECT_EQ(expander->BoundsRect().height(), 90);
    QTest::qWait(5);
    expander->PrepareScene();
    EXPECT_EQ(collapsed->Float("Opacity"), 0);
}

// The popup column chooses from its list and refuses typed text; the check column toggles by
// click and Space.
TEST_F(BrannocInput, GridPopupAndCheckColumns)
{
    Form->TabControl1->SetTabIndex(4);
    TGrid* grid = Form->Grid1;
    Click(*grid, grid->CellRect(3, 2).center());
    EXPECT_EQ(grid->SelectedColumn(), 3);
    QTest::keyClicks(Form.get(), "zzz");
    EXPECT_EQ(grid->Editor(), nullptr);
    EXPECT_EQ(grid->CellValue(3, 2), "item 3");
    Click(*grid, grid->CellRect(3, 2).center());
    auto* list = dynamic_cast<TListPopup*>(TPopupForm::Top());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->RowIndex(), 2);
    const QPoint last = list->ToWidget(list->Row(3)->AbsoluteRect().center()).toPoint();
    QTest::mouseMove(list, last);
    QTest::mouseClick(list, Qt::LeftButton, {}, last);
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_EQ(grid->CellValue(3, 2), "item 4");

    Click(*grid, grid->CellRect(1, 2).center());
    EXPECT_EQ(grid->CellValue(1, 2), true);
    Key(Qt::Key_Space);
    EXPECT_EQ(grid->CellValue(1, 2), false);
}

// In a window of 400 x 300 the grid's columns scroll along under its horizontal bar, to the
// last one by the keys.
TEST_F(BrannocInput, GridIsReachableInANarrowWindow)
{
    Form->SetClientSize(400, 300);
    Form->TabControl1->SetTabIndex(4);
    TGrid* grid = Form->Grid1;
    const TGrid::TGridLook look = grid->Look();
    const TSceneNode* bar = ShownScrollBar(*grid->PrepareScene(), true);
    ASSERT_NE(bar, nullptr);
    Click(*grid, grid->CellRect(0, 1).center());
    Key(Qt::Key_End);
    EXPECT_EQ(grid->SelectedColumn(), 3);
    const QRectF cell = grid->CellRect(3, 1);
    EXPECT_GT(grid->ColumnsPosition(), 0);
    EXPECT_LE(cell.right(), look.Rows.right() + 0.5);
    EXPECT_GE(cell.left(), look.Rows.left());
    Key(Qt::Key_Home);
    EXPECT_EQ(grid->ColumnsPosition(), 0);
    // A click on the bar's track at its right end pages along.
    const QRectF track = SceneRect(*bar);
    Click(*grid, QPointF(track.right() - 20, track.center().y()));
    EXPECT_GT(grid->ColumnsPosition(), 0);
}

namespace {

// The button of a class among an edit's own.
TButton* OwnButton(TEdit& edit, const char* className)
{
    for (int i = 0; i < edit.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(edit.Control(i)); b && b->ClassName() == QLatin1String(className))
            return b;
    return nullptr;
}

// A shown Brannoc window (off screen) in the default look and in every export; what fails
// names the look.
void WithBrannocInEveryLook(const std::function<void(TBrannocFrm&)>& check)
{
    StyleScope scope;
    for (const QString& look : Looks()) {
        SCOPED_TRACE(look.toStdString());
        Use(look);
        TBrannocFrm form;
        form.FormCreate(1);
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        check(form);
    }
}

// The device pixels of an edit's text place as the window shows them.
QImage TextPicture(TFmxForm& form, TEdit& edit)
{
    const QRectF place = edit.Look().Place;
    const QRectF shown(form.ToWidget(edit.LocalToAbsolute(place.topLeft())), place.size() * form.FormScale());
    return form.grab().toImage().copy(shown.toAlignedRect());
}

} // namespace

// Every clear button of the Edits page (the edit holding "Text", the empty edit after typing,
// the search edit box) and the search box's own clear button, a part of its style, empty their
// edit with one change notification; the password button shows the text while it is held. In
// the default look and every export, by mouse.
TEST(BrannocEdits, ClearAndPasswordButtonsActByMouseInEveryLook)
{
    int ownClearButtons = 0;
    WithBrannocInEveryLook([&](TBrannocFrm& form) {
        form.TabControl1->SetTabIndex(1);
        auto at = [&](TFmxControl& c, const QPointF& local) { return form.ToWidget(c.LocalToAbsolute(local)).toPoint(); };
        auto centre = [&](TFmxControl& c) { return at(c, QRectF(QPointF(), c.BoundsRect().size()).center()); };
        std::vector<TEdit*> edits; // the page's rows of plain edits, top to bottom
        ForEachControl(*form.TabControl1->Tab(1), [&](TFmxControl& c) {
            if (auto* e = dynamic_cast<TEdit*>(&c); e && e->ClassName() == "TEdit")
                edits.push_back(e);
        });
        ASSERT_EQ(edits.size(), 7u);

        struct Case {
            int Row;
            const char* Typed; // typed into the edit first (nothing: its own text)
        };
        for (const Case c : {Case{0, ""}, Case{1, "abc"}, Case{5, "find"}}) {
            SCOPED_TRACE(c.Row);
            TEdit& edit = *edits[size_t(c.Row)];
            TButton* clear = OwnButton(edit, "TClearEditButton");
            ASSERT_NE(clear, nullptr);
            ASSERT_TRUE(clear->IsShowing());
            QTest::mouseClick(&form, Qt::LeftButton, {}, centre(edit));
            QTest::keyClicks(&form, QLatin1String(c.Typed));
            const QString before = edit.Text();
            ASSERT_FALSE(before.isEmpty());
            int changes = 0;
            edit.OnChange = [&] { ++changes; };
            QTest::mouseClick(&form, Qt::LeftButton, {}, centre(*clear));
            EXPECT_EQ(edit.Text(), "");
            EXPECT_EQ(changes, 1);
            EXPECT_EQ(form.ControlHost().Focused(), &edit);
            edit.OnChange = nullptr;
        }

        // The password shows from the press to the release, and its text stays.
        TEdit& password = *edits[2];
        TButton* eye = OwnButton(password, "TPasswordEditButton");
        ASSERT_NE(eye, nullptr);
        QTest::mouseClick(&form, Qt::LeftButton, {}, at(password, QPointF(4, password.BoundsRect().height() / 2)));
        const QImage hidden = TextPicture(form, password);
        QTest::mousePress(&form, Qt::LeftButton, {}, centre(*eye));
        EXPECT_TRUE(password.PasswordShown());
        EXPECT_NE(TextPicture(form, password), hidden);
        QTest::mouseMove(&form, at(password, QPointF(-20, -20))); // held outside: still shown
        EXPECT_TRUE(password.PasswordShown());
        QTest::mouseRelease(&form, Qt::LeftButton, {}, at(password, QPointF(-20, -20)));
        EXPECT_FALSE(password.PasswordShown());
        EXPECT_EQ(TextPicture(form, password), hidden);
        EXPECT_EQ(password.Text(), "Password");

        // The search box of the ListBox page: its style's own clear button.
        form.TabControl1->SetTabIndex(2);
        TEdit* search = nullptr;
        ForEachControl(*form.TabControl1->Tab(2), [&](TFmxControl& c) {
            if (auto* e = dynamic_cast<TEdit*>(&c); e && e->ClassName() == "TSearchBox")
                search = e;
        });
        ASSERT_NE(search, nullptr);
        const TSceneNode* own = search->PrepareScene()->FindStyleResource("clearbutton");
        if (!own || !PartShows(own))
            return; // a look without one
        ++ownClearButtons;
        QTest::mouseClick(&form, Qt::LeftButton, {}, at(*search, QPointF(10, search->BoundsRect().height() / 2)));
        QTest::keyClicks(&form, "word");
        ASSERT_EQ(search->Text(), "word");
        // Typing filtered the list box: the box may be laid out anew (its scroll bar gone).
        const QPointF part = SceneRect(*search->PrepareScene()->FindStyleResource("clearbutton")).center();
        EXPECT_EQ(search->StyleButtonAt(part), TEditButtonRole::Clear);
        int changes = 0;
        search->OnChange = [&] { ++changes; };
        QTest::mouseClick(&form, Qt::LeftButton, {}, at(*search, part));
        EXPECT_EQ(search->Text(), "");
        EXPECT_EQ(changes, 1);
        search->OnChange = nullptr;
    });
    EXPECT_EQ(ownClearButtons, Looks().size());
}

// Every speed button of Brannoc's pages outside a control that takes the focus (the tool bars',
// the stepper, segment and multiview buttons), in every look: once clicked and the mouse gone,
// it looks as it did before the click (no focused look, which their styles do not name), and the
// focus stays where it was. A grouped button is pressed first, as its click leaves it; one with
// an action of its own (the multiview's master button) is clicked twice, undoing it.
TEST(BrannocClicks, ButtonsThatTakeNoFocusLookAsBeforeOnceTheMouseLeft)
{
    size_t checked = 0;
    WithBrannocInEveryLook([&](TBrannocFrm& form) {
        TControlHost& host = form.ControlHost();
        for (int page = 0; page < BrannocPageCount; ++page) {
            form.TabControl1->SetTabIndex(page);
            std::vector<TButton*> buttons;
            ForEachControl(*form.TabControl1->Tab(page), [&](TFmxControl& c) {
                auto* b = dynamic_cast<TButton*>(&c);
                if (!b || b->ClassName() != "TSpeedButton" || host.ObjectAtPoint(b->AbsoluteRect().center()) != b)
                    return;
                for (TFmxControl* a = b->Parent(); a; a = a->Parent())
                    if (a->CanFocus())
                        return;
                buttons.push_back(b);
            });
            host.SetFocused(form.TabControl1->Tab(1)->Control(0)); // an edit of the Edits page
            TFmxControl* focused = host.Focused();
            for (TButton* b : buttons) {
                SCOPED_TRACE(QString("page %1, %2 '%3'").arg(page).arg(b->StyleLookup(), b->Text()).toStdString());
                if (b->StaysPressed() && !b->GroupName().isEmpty())
                    b->SetIsPressed(true);
                const QRect place = QRectF(form.ToWidget(b->LocalToAbsolute(b->PaintRect().topLeft())),
                                           b->PaintRect().size() * form.FormScale())
                                        .toAlignedRect()
                                        .intersected(form.rect());
                const QImage before = form.grab(place).toImage();
                for (int clicks = b->OnClick ? 2 : 1; clicks > 0; --clicks)
                    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.ToWidget(b->AbsoluteRect().center()).toPoint());
                QTest::mouseMove(form.windowHandle(), QPoint(-5, -5));
                EXPECT_EQ(host.Focused(), focused);
                EXPECT_TRUE(form.grab(place).toImage() == before);
                ++checked;
            }
        }
    });
    EXPECT_GE(checked, 45 * size_t(Looks().size()));
}
