// The editing commands in the viewers' windows, in a light and a dark look, by real keys and
// mouse: the clipboard between Brannoc's edits and memo, the context menu drawn by the look,
// the memo's sideways scrolling, words selected by a double click; Pellith's edit alike.
#include "ViewerTestSupport.h"
#include "RuntimeTestStyles.h"
#include "fmx/runtime/EditClipboard.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <map>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Typed through the window, key by key.
void Type(QWindow* window, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

const char* const LightAndDark[] = {"DefaultFMXWinModernStyle", "DefaultFMXWinModernDarkStyle"};

QPoint At(TFmxControl& c, const QPointF& local) { return c.Form()->ToWidget(c.LocalToAbsolute(local)).toPoint(); }
QPoint Centre(TFmxControl& c) { return At(c, QRectF(QPointF(), c.BoundsRect().size()).center()); }
// A few pixels into an editor's text.
QPoint IntoText(TEditorControl& e) { return At(e, QPointF(e.Look().Place.left() + 4, e.BoundsRect().height() / 2)); }

void Click(TFmxControl& c, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(c.Form()->windowHandle(), button, {}, Centre(c));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
void Key(TFmxForm& form, int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(form.windowHandle(), Qt::Key(key), mods); }

TMenuPopup* OpenMenu() { return dynamic_cast<TMenuPopup*>(TPopupForm::Top()); }

void CloseMenus()
{
    while (TPopupForm* p = TPopupForm::Top())
        p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The context menu of an editor, opened by the right button: six rows in the look's menu item
// style, each drawn (its caption's pixels differ from its row's corner), closed by Escape.
void CheckContextMenu(TEditorControl& edit)
{
    Click(edit, Qt::RightButton);
    TMenuPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->RowCount(), 6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage shown = menu->grab().toImage();
    for (int i = 0; i < menu->RowCount(); ++i) {
        TTextControl* row = menu->Row(i);
        EXPECT_EQ(row->AppliedStyle().Object->StyleName().toLower(), "menuitemstyle");
        const QRect r = QRectF(menu->ToWidget(row->AbsoluteRect().topLeft()), menu->ToWidget(row->AbsoluteRect().bottomRight()))
                            .toAlignedRect()
                            .intersected(shown.rect());
        ASSERT_FALSE(r.isEmpty());
        const QImage picture = shown.copy(r);
        const QRgb corner = picture.pixel(1, 1);
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += picture.pixel(x, y) != corner;
        EXPECT_GT(differing, 10) << row->Text().toStdString();
    }
    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    CloseMenus();
    EXPECT_EQ(OpenMenu(), nullptr);
}

} // namespace

// Brannoc's Edits page: text copied from the first edit pastes into the empty one, the combo
// edit and the memo; the number box takes text from outside; the memo follows its caret
// sideways; a double click selects a word; each editor's context menu shows its rows.
TEST(ViewerEditCommands, BrannocEditsPageInALightAndADarkLook)
{
    StyleScope scope;
    for (const char* look : LightAndDark) {
        SCOPED_TRACE(look);
        Use(look);
        TBrannocFrm form;
        form.FormCreate(1);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.TabControl1->SetTabIndex(1);
        std::vector<TEditorControl*> edits;
        ForEachControl(*form.TabControl1->Tab(1), [&](TFmxControl& c) {
            if (auto* e = dynamic_cast<TEditorControl*>(&c))
                edits.push_back(e);
        });
        const auto find = [&](const char* className) {
            for (TEditorControl* e : edits)
                if (e->ClassName() == QLatin1String(className))
                    return e;
            return static_cast<TEditorControl*>(nullptr);
        };
        TEditorControl* first = edits.at(0);
        TEditorControl* empty = edits.at(1);
        TEditorControl* memo = find("TMemo");
        TEditorControl* comboEdit = find("TComboEdit");
        TEditorControl* number = find("TNumberBox");
        ASSERT_TRUE(memo && comboEdit && number);
        ASSERT_EQ(first->Text(), "Text");

        Click(*first);
        Key(form, Qt::Key_A, Qt::ControlModifier);
        Key(form, Qt::Key_C, Qt::ControlModifier);
        Click(*empty);
        Key(form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(empty->Text(), "Text");
        Click(*comboEdit);
        Key(form, Qt::Key_End);
        Key(form, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(comboEdit->Text(), "item1Text");
        Click(*memo);
        Key(form, Qt::Key_End, Qt::ControlModifier);
        Key(form, Qt::Key_Return);
        Key(form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->Text(), "Memo1\nText");
        QGuiApplication::clipboard()->setText("42");
        Click(*number);
        Key(form, Qt::Key_A, Qt::ControlModifier);
        Key(form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(static_cast<TSteppedEdit*>(number)->Value(), 42);

        // Typed past the memo's right edge, the line's end stays in sight.
        Click(*memo);
        Key(form, Qt::Key_End, Qt::ControlModifier);
        Type(form.windowHandle(), QString(60, 'w'));
        const QRectF place = memo->Look().Place;
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, At(*memo, QPointF(place.right() - 1, place.top() + 30)));
        EXPECT_EQ(memo->CaretPosition(), memo->Text().size());

        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, IntoText(*comboEdit));
        EXPECT_EQ(comboEdit->SelText(), "item1Text");

        for (TEditorControl* e : {first, memo, number}) {
            SCOPED_TRACE(e->ClassName().toStdString());
            CheckContextMenu(*e);
        }
    }
}

// Over the buttons of the edits' styles (the combo edit's and the date edit's arrows, the time
// edit's and the spin box's stepping buttons, the search box's clear button) the pointer is the
// arrow, over the edits' text the I-beam, as the mouse moves through the window.
TEST(ViewerEditCommands, ThePointerIsTheArrowOverTheButtonsOfTheEditsStylesInALightAndADarkLook)
{
    StyleScope scope;
    for (const char* look : LightAndDark) {
        SCOPED_TRACE(look);
        Use(look);
        TBrannocFrm form;
        form.FormCreate(1);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QStringList buttons;
        for (const int page : {1, 2}) { // the Edits page, the ListBox page's search box
            form.TabControl1->SetTabIndex(page);
            std::vector<TEdit*> edits;
            ForEachControl(*form.TabControl1->Tab(page), [&](TFmxControl& c) {
                if (auto* e = dynamic_cast<TEdit*>(&c); e && e->ClassName() != "TEdit")
                    edits.push_back(e);
            });
            for (TEdit* e : edits) {
                SCOPED_TRACE(e->ClassName().toStdString());
                if (e->ClassName() == "TSearchBox")
                    e->SetText("word"); // its clear button shows
                form.ControlHost().UpdateLayout();
                for (const char* part : {"arrow", "upbutton", "downbutton", "plusbutton", "minusbutton", "clearbutton"}) {
                    const TSceneNode* node = e->PrepareScene()->FindStyleResource(QLatin1String(part));
                    if (!PartShows(node))
                        continue;
                    QTest::mouseMove(form.windowHandle(), At(*e, SceneRect(*node).center()));
                    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor) << part;
                    buttons << e->ClassName() + " " + part;
                }
                QTest::mouseMove(form.windowHandle(), IntoText(*e));
                EXPECT_EQ(form.cursor().shape(), Qt::IBeamCursor);
            }
        }
        EXPECT_TRUE(buttons.contains("TComboEdit arrow")) << buttons.join(", ").toStdString();
        EXPECT_TRUE(buttons.contains("TSearchBox clearbutton")) << buttons.join(", ").toStdString();
        EXPECT_GE(buttons.size(), 6) << buttons.join(", ").toStdString();
    }
}

// Pellith's edit page: a double click selects its word, Cut from the context menu empties it,
// Shift+Insert puts it back.
TEST(ViewerEditCommands, PellithEditInALightAndADarkLook)
{
    StyleScope scope;
    for (const char* look : LightAndDark) {
        SCOPED_TRACE(look);
        Use(look);
        TPellithFrm form;
        PellithOptions options;
        options.TabIndexText = "6";
        form.FormCreate(options);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TEdit& edit = *form.Edit1;
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, IntoText(edit));
        EXPECT_EQ(edit.SelText(), "Text");
        CheckContextMenu(edit);
        Click(edit, Qt::RightButton);
        TMenuPopup* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->Row(1)->Enabled());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->ToWidget(menu->Row(1)->AbsoluteRect().center()).toPoint());
        CloseMenus();
        EXPECT_EQ(edit.Text(), "");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Text");
        Key(form, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit.Text(), "Text");
    }
}

namespace {

// The editors' clipboard and X selection while it lives, the system's left alone (a test beside
// this one on the same display keeps its own).
class TOwnClipboard : public IEditClipboard {
public:
    TOwnClipboard() : FBefore(SetEditClipboard(this)) {}
    ~TOwnClipboard() override { SetEditClipboard(FBefore); }
    TOwnClipboard(const TOwnClipboard&) = delete;
    TOwnClipboard& operator=(const TOwnClipboard&) = delete;
    bool HasText(QClipboard::Mode mode) override { return !Texts[mode].isEmpty(); }
    QString Text(QClipboard::Mode mode) override { return Texts[mode]; }
    void SetText(const QString& text, QClipboard::Mode mode) override { Texts[mode] = text; }
    bool SupportsSelection() override { return true; }
    std::map<QClipboard::Mode, QString> Texts;

private:
    IEditClipboard* FBefore;
};

// The editor as the window shows it.
QImage Shown(TFmxForm& form, TFmxControl& c)
{
    const QRectF r = c.AbsoluteRect();
    return form.grab(QRectF(form.ToWidget(r.topLeft()), form.ToWidget(r.bottomRight())).toAlignedRect()).toImage();
}

// An editor shows as much of its line as fits, as a QLineEdit does: after an edit, select all
// and typing, a paste or a text set, it shows what the same text typed afresh from an empty
// editor shows (the view moved only as far as the caret asked). Focus: gives the editor the
// keys; Editor: the editor then.
void ExpectShowsWhatFits(TFmxForm& form, const std::function<void()>& focus, const std::function<TEditorControl*()>& editor)
{
    TOwnClipboard clipboard;
    focus();
    TEditorControl* e = editor();
    ASSERT_NE(e, nullptr);
    QWindow* window = form.windowHandle();
    auto retype = [&](const QString& text) {
        Key(form, Qt::Key_A, Qt::ControlModifier);
        Key(form, Qt::Key_Delete);
        ASSERT_EQ(e->Text(), "");
        Type(window, text);
        ASSERT_EQ(e->Text(), text);
    };
    // 25 Backspaces from the end of a 43-character line: the 18 left show as if typed so.
    const QString fox = "The quick brown fox jumps over the lazy dog";
    retype(fox);
    for (int i = 0; i < 25; ++i)
        Key(form, Qt::Key_Backspace);
    ASSERT_EQ(e->Text(), fox.left(18));
    const QImage afterBackspaces = Shown(form, *e);
    retype(fox.left(18));
    EXPECT_TRUE(Shown(form, *e) == afterBackspaces) << "after Backspaces";
    // A line twice the view's width, then one character in place of all of it.
    const double view = e->Look().Place.width();
    QString line;
    while (QFontMetricsF(e->Look().Font).horizontalAdvance(line) < 2 * view)
        line += "The quick brown fox ";
    retype("H");
    const QImage one = Shown(form, *e);
    retype(line);
    Key(form, Qt::Key_End);
    Key(form, Qt::Key_A, Qt::ControlModifier);
    Type(window, "H");
    ASSERT_EQ(e->Text(), "H");
    EXPECT_TRUE(Shown(form, *e) == one) << "typed over all";
    retype(line);
    clipboard.Texts[QClipboard::Clipboard] = "H";
    Key(form, Qt::Key_A, Qt::ControlModifier);
    Key(form, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(e->Text(), "H");
    EXPECT_TRUE(Shown(form, *e) == one) << "pasted over all";
    retype(line);
    e->SetText("H");
    EXPECT_TRUE(Shown(form, *e) == one) << "set";
}

} // namespace

// Every kind of edit of Brannoc (the Edits page's, the memo, the list box's search box, the
// grid's cell editor) and Pellith's edit, in a light look at 1x and a dark one at the "@@20"
// scale: after Backspaces, select all and typing, a paste or a text set, the editor shows as
// much of its line as fits.
TEST(ViewerEditCommands, EveryEditShowsAsMuchOfItsLineAsFits)
{
    StyleScope scope;
    testing_styles::TestClock clock; // state animations rest where they start
    for (const auto& [look, scale] : {std::pair{LightAndDark[0], 1.0}, {LightAndDark[1], 2.0}}) {
        SCOPED_TRACE(testing::Message() << look << " at " << scale);
        Use(look);
        {
            TBrannocFrm form;
            form.FormCreate(scale);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            auto focused = [&](TFmxControl* c) { return [&form, c] { form.ControlHost().SetFocused(c); }; };
            auto same = [](TEditorControl* e) { return [e] { return e; }; };
            form.TabControl1->SetTabIndex(1);
            std::vector<TEditorControl*> edits;
            ForEachControl(*form.TabControl1->Tab(1), [&](TFmxControl& c) {
                if (auto* e = dynamic_cast<TEditorControl*>(&c))
                    edits.push_back(e);
            });
            ASSERT_GE(edits.size(), 12u);
            for (TEditorControl* e : edits) {
                SCOPED_TRACE(e->ClassName().toStdString() + " " + e->Text().toStdString());
                ExpectShowsWhatFits(form, focused(e), same(e));
            }
            form.TabControl1->SetTabIndex(2);
            TEditorControl* search = nullptr;
            ForEachControl(*form.TabControl1->Tab(2), [&](TFmxControl& c) {
                if (auto* e = dynamic_cast<TEditorControl*>(&c))
                    search = e;
            });
            ASSERT_NE(search, nullptr);
            {
                SCOPED_TRACE("search box");
                ExpectShowsWhatFits(form, focused(search), same(search));
            }
            form.TabControl1->SetTabIndex(4);
            TGrid* grid = form.Grid1;
            SCOPED_TRACE("grid");
            ExpectShowsWhatFits(
                form,
                [&] {
                    form.ControlHost().SetFocused(grid);
                    grid->SelectCell(0, 1);
                    Type(form.windowHandle(), "x");
                },
                [grid]() -> TEditorControl* { return grid->Editor(); });
            Key(form, Qt::Key_Escape);
        }
        TPellithFrm form;
        PellithOptions options;
        options.TabIndexText = "6";
        options.ViewerScale = scale;
        form.FormCreate(options);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        SCOPED_TRACE("Pellith");
        ExpectShowsWhatFits(form, [&] { form.ControlHost().SetFocused(form.Edit1); }, [&]() -> TEditorControl* { return form.Edit1; });
    }
}

// Brannoc's memo, eighty lines pasted into it, in a light and a dark look at 1x and 2x, by keys
// and mouse through the window: from Ctrl+Home, PageDown, PageDown, PageUp and Shift+PageDown
// move its lines by a page (the view's height less at most a line) with the caret's line whole in
// sight where it was in the view, the window changing only within the memo; a drag held still
// below it keeps scrolling to its last line. Pellith's edit and Brannoc's first edit take no page
// keys: nothing typed, the caret where it was.
TEST(ViewerEditCommands, BrannocsMemoPagesAndScrollsOnAHeldDrag)
{
    testing_styles::PointerAside aside;
    StyleScope scope;
    TOwnClipboard clipboard;
    testing_styles::TestClock clock; // state animations rest where they start
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QString("Line %1 of the memo").arg(i);
    for (const char* look : LightAndDark)
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << look << " at " << scale);
            Use(look);
            TBrannocFrm form;
            form.FormCreate(scale);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            form.TabControl1->SetTabIndex(1);
            TEditorControl* memo = nullptr;
            std::vector<TEditorControl*> edits;
            ForEachControl(*form.TabControl1->Tab(1), [&](TFmxControl& c) {
                if (auto* e = dynamic_cast<TEditorControl*>(&c))
                    (e->ClassName() == "TMemo" ? memo : edits.emplace_back()) = e;
            });
            ASSERT_TRUE(memo && !edits.empty());
            clipboard.Texts[QClipboard::Clipboard] = lines.join('\n');
            Click(*memo);
            Key(form, Qt::Key_A, Qt::ControlModifier);
            Key(form, Qt::Key_V, Qt::ControlModifier);
            Key(form, Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(memo->Text(), lines.join('\n'));
            const QRectF place = memo->Look().Place;
            const double h = memo->LinePitch();
            const QRect inMemo = QRectF(form.ToWidget(memo->AbsoluteRect().topLeft()), form.ToWidget(memo->AbsoluteRect().bottomRight()))
                                     .toAlignedRect()
                                     .adjusted(-4, -4, 4, 4);
            QImage before = form.grab().toImage();
            int line = 0;
            for (const auto& [key, mods] : {std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers{}}, {Qt::Key_PageDown, {}},
                                            {Qt::Key_PageUp, {}}, {Qt::Key_PageDown, Qt::ShiftModifier}}) {
                SCOPED_TRACE(testing::Message() << key << " " << mods);
                const double position = memo->ViewportPosition();
                Key(form, key, mods);
                memo->Look();
                const double moved = memo->ViewportPosition() - position;
                EXPECT_GE(std::abs(moved), place.height() - 2 * h);
                EXPECT_LE(std::abs(moved), place.height());
                const int now = int(memo->Text().left(memo->CaretPosition()).count('\n'));
                EXPECT_NEAR(now - line, moved / h, 1);
                line = now;
                const double top = 1 + line * h - memo->ViewportPosition();
                EXPECT_TRUE(top >= 0 && top + h <= place.height()) << top;
                EXPECT_EQ(memo->SelLength() > 0, mods == Qt::ShiftModifier);
                // Only the memo shows anything new.
                const QImage after = form.grab().toImage();
                ASSERT_EQ(after.size(), before.size());
                int changedInside = 0, changedOutside = 0;
                for (int y = 0; y < after.height(); ++y)
                    for (int x = 0; x < after.width(); ++x)
                        if (after.pixel(x, y) != before.pixel(x, y))
                            ++(inMemo.contains(QPoint(x, y) / after.devicePixelRatio()) ? changedInside : changedOutside);
                EXPECT_GT(changedInside, 0);
                EXPECT_EQ(changedOutside, 0);
                before = after;
            }
            // Held still below the memo, a drag scrolls on to the last line.
            const QPointF press(place.center().x(), place.top() + 1 + 2.5 * h);
            QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, At(*memo, press));
            QTest::mouseMove(form.windowHandle(), At(*memo, QPointF(press.x(), place.bottom() + 30)));
            EXPECT_TRUE(QTest::qWaitFor([&] { return memo->CaretPosition() == memo->Text().size(); }, 20000));
            QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, At(*memo, QPointF(press.x(), place.bottom() + 30)));
            EXPECT_EQ(memo->DragScrollInterval(), -1);
            memo->Look();
            // The last view: the last line whole, with no room for another below it.
            const double lastBottom = 1 + 80 * h - memo->ViewportPosition();
            EXPECT_LE(lastBottom, place.height());
            EXPECT_GT(lastBottom + h, place.height() - 1);
            // An edit takes no page keys.
            TEditorControl* edit = edits.front();
            Click(*edit);
            const QString text = edit->Text();
            const int caret = edit->CaretPosition();
            for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown})
                for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}})
                    Key(form, key, mods);
            EXPECT_EQ(edit->Text(), text);
            EXPECT_EQ(edit->CaretPosition(), caret);
        }
    TPellithFrm pellith;
    PellithOptions options;
    options.TabIndexText = "6";
    pellith.FormCreate(options);
    pellith.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pellith));
    Click(*pellith.Edit1);
    const int caret = pellith.Edit1->CaretPosition();
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown})
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}})
            Key(pellith, key, mods);
    EXPECT_EQ(pellith.Edit1->Text(), "Text");
    EXPECT_EQ(pellith.Edit1->CaretPosition(), caret);
}
