// The editors' commands by real keys and mouse through the window: the clipboard keys on every
// kind of edit and the memo, the X selection, undo, the context menu, the memo's sideways
// scrolling, selecting words and lines by double and triple clicks, and the mouse in long lines.
#include "RuntimeTestStyles.h"
#include "EditTestText.h"
#include "fmx/runtime/EditClipboard.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Typed through the window, key by key.
void Type(QWindow* window, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

using TAction = TEditorControl::TEditAction;

QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

struct EditForm : testing_styles::FormFixture {
    EditForm() : testing_styles::FormFixture(1, 420, 200) { EXPECT_TRUE(QTest::qWaitForWindowExposed(&form)); }
    ~EditForm()
    {
        while (TPopupForm* p = TPopupForm::Top())
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWindow* Window() { return form.windowHandle(); }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Window(), Qt::Key(key), mods); }
    void Press(TFmxControl& c, Qt::MouseButton button, QPointF local = {-1, -1})
    {
        QTest::mouseClick(Window(), button, {}, testing_styles::FormPoint(c, local));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The whole text selected by the keys, with the focus in the editor (given, not clicked: a
    // press on a date edit of this look opens its picker).
    void SelectAllOf(TEditorControl& e)
    {
        form.ControlHost().SetFocused(&e);
        Key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(e.SelLength(), e.Text().size());
    }
};

// The middle of the character at Index of an editor's text (on its line in a memo).
QPointF CharPoint(TEditorControl& e, int index)
{
    const TEditorControl::TEditLook look = e.Look();
    const QFontMetricsF metrics(look.Font);
    const QString text = e.Text();
    const int lineStart = index > 0 ? int(text.lastIndexOf('\n', index - 1)) + 1 : 0;
    const int line = int(text.left(lineStart).count('\n'));
    const QString before = text.mid(lineStart, index - lineStart);
    const double x = look.Place.left() + metrics.horizontalAdvance(before) + metrics.horizontalAdvance(text.mid(index, 1)) / 2;
    const double y = e.ClassName() == "TMemo" ? look.Place.top() + 1 + (line + 0.5) * metrics.height() : look.Place.center().y();
    return {x, y};
}

// The boundary before the character at Index (a press there puts the caret at Index).
QPointF BoundaryPoint(TEditorControl& e, int index)
{
    return CharPoint(e, index) - QPointF(QFontMetricsF(e.Look().Font).horizontalAdvance(e.Text().mid(index, 1)) / 2, 0);
}

// The clipboard and the X selection of the editors while it lives: the text on each, and how
// often a text was fetched from it.
class TCountingClipboard : public IEditClipboard {
public:
    TCountingClipboard() : FBefore(SetEditClipboard(this)) {}
    ~TCountingClipboard() override { SetEditClipboard(FBefore); }
    TCountingClipboard(const TCountingClipboard&) = delete;
    TCountingClipboard& operator=(const TCountingClipboard&) = delete;
    bool HasText(QClipboard::Mode mode) override { return !Texts[mode].isEmpty(); }
    QString Text(QClipboard::Mode mode) override
    {
        ++Fetches;
        return Texts[mode];
    }
    void SetText(const QString& text, QClipboard::Mode mode) override { Texts[mode] = text; }
    bool SupportsSelection() override { return true; }
    std::map<QClipboard::Mode, QString> Texts;
    int Fetches = 0;

private:
    IEditClipboard* FBefore;
};

// A double click through the window, and a triple click: the third press soon after it, as
// the window system stamps them.
void DoubleClick(QWindow* window, const QPoint& at) { QTest::mouseDClick(window, Qt::LeftButton, {}, at); }
void TripleClick(QWindow* window, const QPoint& at)
{
    DoubleClick(window, at);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval; // QTest leaves a pause after a release
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

TMenuPopup* OpenMenu() { return dynamic_cast<TMenuPopup*>(TPopupForm::Top()); }

// The enabled rows of the open context menu as a word of six letters: U(ndo), X (cut), C(opy),
// V (paste), D(elete), A (select all), '-' where disabled.
std::string MenuState()
{
    TMenuPopup* menu = OpenMenu();
    if (!menu)
        return "no menu";
    std::string state;
    for (int i = 0; i < menu->RowCount(); ++i)
        state += menu->Row(i)->Enabled() ? "UXCVDA"[std::min(i, 5)] : '-';
    return state;
}

} // namespace

// Every kind of one-line edit and the memo: the clipboard keys of both sets, between two edits
// and with text put on the clipboard from outside; a password copies and cuts nothing out, a
// read-only edit copies only; pasted line breaks become spaces in one line.
TEST(EditCommands, ClipboardKeysOnEveryKindOfEdit)
{
    struct Case {
        const char* Kind;
        std::function<TEditorControl*(TFmxControl*)> Make;
        bool CopiesOut, Changes;
    };
    const auto edit = [](std::function<void(TEdit&)> setUp) {
        return [setUp](TFmxControl* parent) {
            auto* e = new TEdit(parent);
            e->SetText("Some text");
            setUp(*e);
            return e;
        };
    };
    const auto stepped = [](const char* className, TStepKind kind) {
        return [className, kind](TFmxControl* parent) { return new TSteppedEdit(parent, className, kind); };
    };
    const Case cases[] = {
        {"plain", edit([](TEdit&) {}), true, true},
        {"password", edit([](TEdit& e) { e.SetPassword(true); }), false, true},
        {"read-only", edit([](TEdit& e) { e.SetReadOnly(true); }), true, false},
        {"number", stepped("TNumberBox", TStepKind::Number), true, true},
        {"spin", stepped("TSpinBox", TStepKind::Number), true, true},
        {"date", stepped("TDateEdit", TStepKind::Date), true, true},
        {"time", stepped("TTimeEdit", TStepKind::Time), true, true},
        {"combo edit",
         [](TFmxControl* parent) {
             auto* e = new TComboEdit(parent);
             e->SetItems({"one", "two"});
             e->SetText("two");
             return e;
         },
         true, true},
        {"memo",
         [](TFmxControl* parent) {
             auto* m = new TMemo(parent);
             m->SetText("first\nsecond");
             return m;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        EditForm f;
        TEditorControl* e = testing_styles::Placed(c.Make(&f.form), 10, 10, 200, 60);
        TEdit* other = testing_styles::Placed(new TEdit(&f.form), 10, 100, 200, 28);
        const bool memo = e->ClassName() == "TMemo";
        const QString text = e->Text();
        ASSERT_FALSE(text.isEmpty());

        struct Keys {
            int Cut, Copy, Paste;
            Qt::KeyboardModifiers CutMods, CopyMods, PasteMods;
        };
        const Keys sets[] = {{Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::ControlModifier, Qt::ControlModifier, Qt::ControlModifier},
                             {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Insert, Qt::ShiftModifier, Qt::ControlModifier,
                              Qt::ShiftModifier}};
        for (const Keys& k : sets) {
            SCOPED_TRACE(k.Cut);
            e->SetText(text);
            // Copy, then paste into the other edit.
            Clipboard().setText("before");
            f.SelectAllOf(*e);
            f.Key(k.Copy, k.CopyMods);
            EXPECT_EQ(Clipboard().text(), c.CopiesOut ? text : "before");
            EXPECT_EQ(e->Text(), text);
            other->SetText({});
            f.Press(*other, Qt::LeftButton);
            f.Key(k.Paste, k.PasteMods);
            EXPECT_EQ(other->Text(), c.CopiesOut ? QString(text).replace('\n', ' ') : "before");
            // Cut.
            Clipboard().setText("before");
            f.SelectAllOf(*e);
            f.Key(k.Cut, k.CutMods);
            EXPECT_EQ(Clipboard().text(), c.CopiesOut && c.Changes ? text : "before");
            EXPECT_EQ(e->Text(), c.CopiesOut && c.Changes ? "" : text);
            // Text another program put on the clipboard, with line breaks of every system.
            e->SetText(text);
            f.SelectAllOf(*e);
            Clipboard().setText("a\r\nb\nc\rd");
            f.Key(k.Paste, k.PasteMods);
            EXPECT_EQ(e->Text(), !c.Changes ? text : memo ? "a\nb\nc\nd" : "a b c d");
        }
        // Typing and deleting change only an editor that is not read-only.
        e->SetText("12");
        f.SelectAllOf(*e);
        Type(f.Window(), "3");
        f.Key(Qt::Key_Backspace);
        f.Key(Qt::Key_Delete);
        EXPECT_EQ(e->Text(), c.Changes ? "" : "12");
    }
}

// Pasting keeps to the editor's maximum length and its filter, and undo takes it back; typing
// in one run is undone at once.
TEST(EditCommands, PasteKeepsToLengthAndFilterAndUndoes)
{
    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
    e->SetText("ab");
    e->SetMaxLength(5);
    f.Press(*e, Qt::LeftButton);
    f.Key(Qt::Key_End);
    Clipboard().setText("cdefgh");
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "abcde");
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "ab");

    e->SetMaxLength(0);
    e->SetFilterChar("0123456789");
    Clipboard().setText("1a2b3");
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "ab123");
    e->SetFilterChar({});
    Type(f.Window(), "xyz");
    EXPECT_EQ(e->Text(), "ab123xyz");
    f.Key(Qt::Key_Z, Qt::ControlModifier); // the typing, at once
    EXPECT_EQ(e->Text(), "ab123");
    EXPECT_EQ(e->CaretPosition(), 5);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "ab");
    EXPECT_FALSE(e->CanDo(TAction::Undo));
}

// The right button, the menu key and Shift+F10 open the context menu, its rows enabled as they
// apply; a chosen row acts, Escape and a press outside close it with nothing done.
TEST(EditCommands, ContextMenuOffersWhatApplies)
{
    struct Case {
        const char* Name;
        std::function<void(TEdit&)> SetUp;
        const char* Clip; // on the clipboard when the menu opens
        std::string State;
    };
    const Case cases[] = {
        {"caret only", [](TEdit&) {}, "x", "---V-A"},
        {"empty clipboard", [](TEdit&) {}, "", "-----A"},
        {"all selected", [](TEdit& e) { e.SelectAll(); }, "x", "-XCVD-"},
        {"typed, part selected",
         [](TEdit& e) {
             Type(e.Form()->windowHandle(), "!");
             QTest::keyClick(e.Form()->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
         },
         "x", "UXCVDA"},
        {"password", [](TEdit& e) { e.SetPassword(true), e.SelectAll(); }, "x", "---VD-"},
        {"read-only", [](TEdit& e) { e.SetReadOnly(true), e.SelectAll(); }, "x", "--C---"},
        {"empty text", [](TEdit& e) { e.SetText({}); }, "x", "---V--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EditForm f;
        auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
        e->SetText("Text");
        f.Press(*e, Qt::LeftButton);
        c.SetUp(*e);
        Clipboard().setText(QLatin1String(c.Clip));
        f.Press(*e, Qt::RightButton, QPointF(20, 10));
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_EQ(MenuState(), c.State);
        QStringList rows;
        for (int i = 0; i < OpenMenu()->RowCount(); ++i)
            rows << OpenMenu()->Row(i)->Text();
        EXPECT_EQ(rows, QStringList({"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    }

    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
    e->SetText("Text");
    f.Press(*e, Qt::LeftButton);
    f.Key(Qt::Key_A, Qt::ControlModifier);
    Clipboard().setText("x");
    // Escape closes it, nothing done; so does a press outside.
    f.Key(Qt::Key_Menu);
    ASSERT_NE(OpenMenu(), nullptr);
    QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    f.Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    QTest::mouseClick(OpenMenu()->windowHandle(), Qt::LeftButton, {}, QPoint(-30, -30));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(e->Text(), "Text");
    // Cut by the mouse, then Paste and Undo by the keys in the menu.
    f.Press(*e, Qt::RightButton, QPointF(20, 10));
    TMenuPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->ToWidget(menu->Row(1)->AbsoluteRect().center()).toPoint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(Clipboard().text(), "Text");
    for (int downs : {2, 1}) { // over the enabled rows: Paste, then Undo
        f.Key(Qt::Key_Menu);
        ASSERT_NE(OpenMenu(), nullptr);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Down);
        QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(e->Text(), "");
    EXPECT_TRUE(e->CanDo(TAction::Undo)); // the cut is left to undo
}

// A memo's line longer than the memo scrolls along with the caret, as an edit's does: a click
// at the right end of the text's place lands at the typed line's end.
TEST(EditCommands, MemoKeepsTheCaretInSightSideways)
{
    EditForm f;
    auto* memo = testing_styles::Placed(new TMemo(&f.form), 10, 10, 120, 80);
    memo->SetText("short");
    f.Press(*memo, Qt::LeftButton);
    f.Key(Qt::Key_End, Qt::ControlModifier);
    f.Key(Qt::Key_Return);
    Type(f.Window(), QString(40, 'w'));
    const QRectF place = memo->Look().Place;
    const double line2 = CharPoint(*memo, 7).y();
    f.Press(*memo, Qt::LeftButton, QPointF(place.right() - 0.5, line2));
    EXPECT_EQ(memo->CaretPosition(), memo->Text().size());
    // Back on the short line the text moves back with the caret: all of that line shows.
    f.Key(Qt::Key_Up);
    f.Press(*memo, Qt::LeftButton, CharPoint(*memo, 4));
    EXPECT_EQ(memo->CaretPosition(), 4);
}

// A memo shows the caret, and the start of the caret's line where the caret's x fits in the
// view from there, as a QPlainTextEdit given the same keys shows them: a line wider than the
// view above short ones, End and then Down, Up, Ctrl+End, Return or typing; also a click
// right of a short line whose end is scrolled out at the left.
TEST(EditCommands, MemoShowsTheCaretsLineFromItsStartAsAPlainTextEditDoes)
{
    struct Case {
        const char* Keys; // End, Home, Down, Up, C: Ctrl+End, T: Ctrl+Home, R: Return, k: a click
                          // right of line 1; other letters typed
    };
    const Case cases[] = {{"ED"}, {"EDD"}, {"EC"}, {"ECz"}, {"EDDD"}, {"EDDDD"}, {"EDDDU"}, {"EDDDDD"},
                          {"Ez"}, {"ER"}, {"EDDDR"}, {"TEk"}, {"EHEDT"}};
    EditForm f;
    auto* memo = testing_styles::Placed(new TMemo(&f.form), 10, 10, 160, 100);
    const QFont font = memo->Look().Font;
    const double view = memo->Look().Place.width();
    QPlainTextEdit plain;
    plain.setFont(font);
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.resize(int(view) + 40, 120);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    plain.setFocus();
    const int plainView = plain.viewport()->width();
    // Lines three views wide over short ones.
    QString wide;
    while (QFontMetricsF(font).horizontalAdvance(wide) < 3 * std::max(view, double(plainView)))
        wide += "wide text ";
    const QString text = QStringList{wide + wide, "short", "xy", wide, "", "last"}.join('\n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys);
        memo->SetText(text);
        memo->SetCaretPosition(0);
        f.form.ControlHost().SetFocused(memo);
        plain.setPlainText(text);
        for (const char* k = c.Keys; *k; ++k) {
            SCOPED_TRACE(testing::Message() << "after " << std::string(c.Keys, size_t(k - c.Keys + 1)));
            static const std::map<char, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {'E', {Qt::Key_End, {}}},   {'H', {Qt::Key_Home, {}}},
                {'D', {Qt::Key_Down, {}}},  {'U', {Qt::Key_Up, {}}},
                {'C', {Qt::Key_End, Qt::ControlModifier}}, {'T', {Qt::Key_Home, Qt::ControlModifier}},
                {'R', {Qt::Key_Return, {}}}};
            if (const auto key = keys.find(*k); key != keys.end()) {
                f.Key(key->second.first, key->second.second);
                QTest::keyClick(plain.windowHandle(), key->second.first, key->second.second);
            } else if (*k == 'k') { // at the right end of each view, on the second line
                f.Press(*memo, Qt::LeftButton, QPointF(memo->Look().Place.right() - 1, CharPoint(*memo, 0).y() + QFontMetricsF(font).height()));
                QTextCursor second(plain.document()->findBlockByNumber(1));
                QTest::mouseClick(plain.viewport(), Qt::LeftButton, {},
                                  QPoint(plainView - 2, plain.cursorRect(second).center().y()));
            } else {
                Type(f.Window(), QString(QLatin1Char(*k)));
                QTest::keyClick(plain.windowHandle(), *k);
            }
            QCoreApplication::processEvents();
            ASSERT_EQ(memo->Text(), plain.toPlainText());
            ASSERT_EQ(memo->CaretPosition(), plain.textCursor().position());
            // The caret's line and its x in it, as a whole-line layout puts it.
            const QTextBlock block = plain.textCursor().block();
            const double x = WholeLine(block.text(), font)->lineAt(0).cursorToX(plain.textCursor().positionInBlock());
            const bool fits = x + 1 <= std::min(view, double(plainView));
            memo->Look(); // laid out
            const double scrolled = memo->SidewaysPosition();
            EXPECT_TRUE(x - scrolled >= 0 && x - scrolled <= view - 1) << "memo's caret at " << x - scrolled;
            EXPECT_TRUE(plain.viewport()->rect().contains(plain.cursorRect())) << "plain text edit's caret";
            if (fits) {
                EXPECT_EQ(scrolled, 0) << "memo's line start";
                EXPECT_GE(plain.cursorRect(QTextCursor(block)).left(), 0) << "plain text edit's line start";
            }
        }
    }
}

// A memo's Up and Down keep the caret's x from line to line, as QPlainTextEdit's do (the x it
// had before the first of them, over a shorter line): in lines right to left, where a
// character's column is on the other side.
TEST(EditCommands, MemoUpAndDownKeepTheCaretsX)
{
    const QStringList lines = {QStringLiteral(u"שלום עולם טוב"), QStringLiteral(u"אב גד"),
                               QStringLiteral(u"ספר טוב מאוד מאוד מאוד"), QStringLiteral(u"abc שלום def")};
    EditForm f;
    auto* memo = testing_styles::Placed(new TMemo(&f.form), 10, 10, 300, 120);
    memo->SetText(lines.join('\n'));
    f.form.ControlHost().SetFocused(memo);
    const QFont font = memo->Look().Font;
    std::vector<int> starts{0};
    for (const QString& line : lines)
        starts.push_back(starts.back() + int(line.size()) + 1);
    for (const int column : {1, 3, 7, 11}) {
        SCOPED_TRACE(column);
        memo->SetCaretPosition(column);
        const double x = WholeLine(lines[0], font)->lineAt(0).cursorToX(column);
        for (const int line : {1, 2, 3, 2, 1, 0}) {
            f.Key(line > 0 && memo->CaretPosition() < starts[size_t(line)] ? Qt::Key_Down : Qt::Key_Up);
            const int expected = starts[size_t(line)] + WholeLine(lines[line], font)->lineAt(0).xToCursor(x);
            ASSERT_EQ(memo->CaretPosition(), expected) << line;
        }
    }
}

// A double click selects the word under the mouse (a run of spaces or of other characters
// alike; a password's whole text), a triple click the line (an edit's whole text); dragging on
// after a double click selects by words.
TEST(EditCommands, DoubleAndTripleClicksSelectWordsAndLines)
{
    struct Case {
        const char* Text;
        bool Memo, Password;
        int At;
        int Clicks;
        const char* Selected;
    };
    const Case cases[] = {
        {"hello brave world", false, false, 8, 2, "brave"},
        {"hello brave world", false, false, 0, 2, "hello"},
        {"hello brave world", false, false, 16, 2, "world"},
        {"a   b", false, false, 2, 2, "   "},
        {"x, y", false, false, 1, 2, ","},
        {"hello brave world", false, false, 8, 3, "hello brave world"},
        {"secret word", false, true, 8, 2, "secret word"},
        {"one two\nthree four\nfive", true, false, 15, 2, "four"},
        {"one two\nthree four\nfive", true, false, 9, 3, "three four"},
        {"one two\nthree four\nfive", true, false, 20, 3, "five"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + std::string(" at ") + std::to_string(c.At) + " x" + std::to_string(c.Clicks));
        EditForm f;
        TEditorControl* e = c.Memo ? static_cast<TEditorControl*>(new TMemo(&f.form)) : new TEdit(&f.form);
        testing_styles::Placed(e, 10, 10, 300, c.Memo ? 80 : 28);
        e->SetText(QLatin1String(c.Text));
        e->SetPassword(c.Password);
        const QPoint at = testing_styles::FormPoint(*e, CharPoint(*e, c.At));
        if (c.Clicks == 2)
            DoubleClick(f.Window(), at);
        else
            TripleClick(f.Window(), at);
        EXPECT_EQ(e->SelText(), QLatin1String(c.Selected));
    }

    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 300, 28);
    e->SetText("hello brave new world");
    const QPoint brave = testing_styles::FormPoint(*e, CharPoint(*e, 8));
    // A double click whose second press is held drags on to the middle of "new".
    QTest::mouseClick(f.Window(), Qt::LeftButton, {}, brave);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mousePress(f.Window(), Qt::LeftButton, {}, brave);
    EXPECT_EQ(e->SelText(), "brave");
    QTest::mouseMove(f.Window(), testing_styles::FormPoint(*e, CharPoint(*e, 13)));
    EXPECT_EQ(e->SelText(), "brave new");
    QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, testing_styles::FormPoint(*e, CharPoint(*e, 13)));
    // Two clicks apart in time are no triple click: the caret goes where the second one is.
    QTest::mouseClick(f.Window(), Qt::LeftButton, {}, brave);
    EXPECT_EQ(e->SelLength(), 0);
}

// Where the platform has an X selection: a selection by keys or the mouse becomes it (never a
// password's), and the middle button pastes it where it is pressed (not into a read-only edit).
TEST(EditCommands, MiddleButtonPastesTheXSelection)
{
    if (!Clipboard().supportsSelection())
        GTEST_SKIP() << "the platform has no X selection";
    EditForm f;
    auto* from = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
    auto* to = testing_styles::Placed(new TEdit(&f.form), 10, 50, 200, 28);
    from->SetText("alpha beta");
    to->SetText("[]");
    f.Press(*from, Qt::LeftButton, CharPoint(*from, 0));
    f.Key(Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        f.Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Clipboard().text(QClipboard::Selection), "alpha");
    f.Press(*to, Qt::MiddleButton, CharPoint(*to, 1) - QPointF(2, 0));
    EXPECT_EQ(to->Text(), "[alpha]");
    DoubleClick(f.Window(), testing_styles::FormPoint(*from, CharPoint(*from, 7)));
    EXPECT_EQ(Clipboard().text(QClipboard::Selection), "beta");

    from->SetPassword(true);
    f.SelectAllOf(*from);
    EXPECT_EQ(Clipboard().text(QClipboard::Selection), "beta");
    to->SetReadOnly(true);
    f.Press(*to, Qt::MiddleButton);
    EXPECT_EQ(to->Text(), "[alpha]");
}

// In a line of a hundred thousand and of a million characters, an edit's and a memo's, a press,
// a drag, a double click and a middle-button paste land where they do in a short line, and at
// once: the place at a point is found by measuring the line up to it, not every prefix of it.
TEST(EditCommands, LongLinesTakeTheMouseAsShortOnes)
{
    const QString words = QStringLiteral("hello brave new world");
    for (const bool memo : {false, true})
        for (const int length : {0, 100000, 1 << 20}) {
            SCOPED_TRACE((memo ? "memo, " : "edit, ") + std::to_string(length));
            TCountingClipboard clipboard;
            EditForm f;
            TEditorControl* e = memo ? static_cast<TEditorControl*>(new TMemo(&f.form)) : new TEdit(&f.form);
            testing_styles::Placed(e, 10, 10, 300, memo ? 80 : 28);
            // A memo's words start its second line.
            QString text = memo ? "top\n" + words : words;
            const int at = memo ? 4 : 0;
            while (text.size() < length)
                text += " lorem ipsum dolor sit amet";
            if (length)
                text.truncate(length);
            e->SetText(text);
            e->SetCaretPosition(0);
            const auto point = [&](int index, bool boundary = true) {
                return testing_styles::FormPoint(*e, boundary ? BoundaryPoint(*e, at + index) : CharPoint(*e, at + index));
            };
            // A press.
            QTest::mouseClick(f.Window(), Qt::LeftButton, {}, point(8));
            EXPECT_EQ(e->CaretPosition(), at + 8);
            EXPECT_EQ(e->SelLength(), 0);
            // A drag from "brave" into "new".
            QTest::mousePress(f.Window(), Qt::LeftButton, {}, point(6));
            QTest::mouseMove(f.Window(), point(14));
            QTest::mouseRelease(f.Window(), Qt::LeftButton, {}, point(14));
            EXPECT_EQ(e->SelText(), "brave ne");
            EXPECT_EQ(e->CaretPosition(), at + 14);
            // A double click on "new", deleted by the key.
            DoubleClick(f.Window(), point(13, false));
            EXPECT_EQ(e->SelText(), "new");
            EXPECT_EQ(clipboard.Texts[QClipboard::Selection], "new");
            f.Key(Qt::Key_Delete);
            // The X selection (another program's) pasted where "new" was.
            clipboard.Texts[QClipboard::Selection] = "XY";
            f.Press(*e, Qt::MiddleButton, BoundaryPoint(*e, at + 12));
            EXPECT_EQ(e->Text().mid(at, words.size() - 1), "hello brave XY world");
            EXPECT_EQ(e->CaretPosition(), at + 14);
            EXPECT_EQ(e->Text().size(), text.size() - 1);
        }
}

// The context menu tells whether Paste applies from what the clipboard offers, without
// fetching its text, however large; a paste by the keys or the menu fetches it once.
TEST(EditCommands, PasteFetchesTheClipboardOnlyToPaste)
{
    TCountingClipboard clipboard;
    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
    e->SetText("Text");
    f.Press(*e, Qt::LeftButton);
    clipboard.Texts[QClipboard::Clipboard] = {};
    f.Press(*e, Qt::RightButton, QPointF(20, 10));
    EXPECT_EQ(MenuState(), "-----A");
    QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Escape);
    const QString large(5'000'000, 'x');
    clipboard.Texts[QClipboard::Clipboard] = large;
    for (const int key : {int(Qt::Key_Menu), int(Qt::Key_F10)}) {
        f.Key(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(MenuState(), "---V-A");
        QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Escape);
    }
    f.Press(*e, Qt::RightButton, QPointF(20, 10));
    EXPECT_EQ(MenuState(), "---V-A");
    EXPECT_EQ(clipboard.Fetches, 0);
    // Paste chosen in the open menu.
    QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Down);
    QTest::keyClick(OpenMenu()->windowHandle(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(clipboard.Fetches, 1);
    EXPECT_EQ(e->Text().size(), 1 << 20); // as much as an editor holds
    // Pasted by the keys over all of it.
    clipboard.Texts[QClipboard::Clipboard] = "short";
    f.Key(Qt::Key_A, Qt::ControlModifier);
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Fetches, 2);
    EXPECT_EQ(e->Text(), "short");
}

namespace {

// Whether no surrogate of Text stands without its other half.
bool WholeSurrogates(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// The pixels of an editor's text place (its first line) as the window shows them.
QImage TextPlaceImage(EditForm& f, TEditorControl& e)
{
    const TEditorControl::TEditLook look = e.Look();
    const QRect place(testing_styles::FormPoint(e, look.Place.topLeft()), testing_styles::FormPoint(e, look.Place.bottomRight()));
    return f.form.grab().toImage().copy(place);
}

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

} // namespace

// The keys over a character of two UTF-16 units, a letter with a combining mark and a flag:
// the arrows (with Shift selecting), Backspace, Delete and typing step over the whole
// character, and never leave half of a surrogate pair.
TEST(EditCommands, KeysStepOverWholeCharacters)
{
    using TKeys = std::vector<std::pair<int, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    struct Case {
        const char16_t* Text;
        TKeys Keys;
        const char16_t* Typed; // after the keys, if any
        const char16_t* Result;
        int Caret;
        const char16_t* Selected;
    };
    const Case cases[] = {
        {u"a😀b", {{Qt::Key_Home, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}, u"z", u"a😀zb", 4, u""},
        {u"a😀b", {{Qt::Key_End, none}, {Qt::Key_Left, none}, {Qt::Key_Backspace, none}}, nullptr, u"ab", 1, u""},
        {u"a😀b", {{Qt::Key_Home, none}, {Qt::Key_Right, none}, {Qt::Key_Delete, none}}, nullptr, u"ab", 1, u""},
        {u"a😀b", {{Qt::Key_Home, none}, {Qt::Key_Right, none}, {Qt::Key_Right, shift}}, nullptr, u"a😀b", 3, u"😀"},
        {u"a😀b", {{Qt::Key_End, none}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}, nullptr, u"a😀b", 1, u"😀b"},
        {u"e\u0301x", {{Qt::Key_Home, none}, {Qt::Key_Right, none}}, u"z", u"e\u0301zx", 3, u""},
        {u"e\u0301x", {{Qt::Key_Home, none}, {Qt::Key_Delete, none}}, nullptr, u"x", 0, u""},
        {u"xe\u0301", {{Qt::Key_End, none}, {Qt::Key_Backspace, none}}, nullptr, u"x", 1, u""},
        {u"🇩🇪🇫🇷", {{Qt::Key_Home, none}, {Qt::Key_Right, none}, {Qt::Key_Right, shift}}, nullptr, u"🇩🇪🇫🇷", 8, u"🇫🇷"},
        {u"🇩🇪🇫🇷", {{Qt::Key_End, none}, {Qt::Key_Backspace, none}}, nullptr, u"🇩🇪", 4, u""},
        {u"🇩🇪🇫🇷", {{Qt::Key_Home, none}, {Qt::Key_Delete, none}}, u"z", u"z🇫🇷", 1, u""},
    };
    for (const bool memo : {false, true})
        for (const Case& c : cases) {
            const QString text = QString::fromUtf16(c.Text);
            SCOPED_TRACE((memo ? "memo, " : "edit, ") + text.toStdString() + " " + std::to_string(c.Keys.size()));
            TCountingClipboard clipboard;
            EditForm f;
            TEditorControl* e = memo ? static_cast<TEditorControl*>(new TMemo(&f.form)) : new TEdit(&f.form);
            testing_styles::Placed(e, 10, 10, 200, memo ? 60 : 28);
            e->SetText(text);
            f.form.ControlHost().SetFocused(e);
            for (const auto& [key, mods] : c.Keys) {
                f.Key(key, mods);
                ASSERT_TRUE(WholeSurrogates(e->Text()));
                ASSERT_TRUE(WholeSurrogates(e->SelText()));
                ASSERT_TRUE(WholeSurrogates(e->Text().left(e->CaretPosition())));
            }
            if (c.Typed)
                Type(f.Window(), QString::fromUtf16(c.Typed));
            EXPECT_EQ(e->Text(), QString::fromUtf16(c.Result));
            EXPECT_EQ(e->CaretPosition(), c.Caret);
            EXPECT_EQ(e->SelText(), QString::fromUtf16(c.Selected));
            f.Key(Qt::Key_C, Qt::ControlModifier);
            EXPECT_TRUE(WholeSurrogates(clipboard.Texts[QClipboard::Clipboard]));
        }
    // A caret set inside a character stands at its start; a text cut to the most an editor
    // holds, or pasted to its most characters, ends between characters.
    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 200, 28);
    e->SetText(QStringLiteral(u"a😀b"));
    e->SetCaretPosition(2);
    EXPECT_EQ(e->CaretPosition(), 1);
    e->SetText(QString((1 << 20) - 1, 'x') + QStringLiteral(u"😀"));
    EXPECT_EQ(e->Text().size(), (1 << 20) - 1);
    TCountingClipboard clipboard;
    clipboard.Texts[QClipboard::Clipboard] = QStringLiteral(u"😀😀");
    e->SetText({});
    e->SetMaxLength(3);
    f.form.ControlHost().SetFocused(e);
    f.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), QStringLiteral(u"😀"));
}

// Every character a key brings is kept, also those that draw nothing (the zero-width joiner
// and non-joiner, the direction marks and isolates, private-use characters), as a QLineEdit
// given the same key events keeps them; control characters are not, Ctrl alone types only a
// format character (as Windows enters a joiner), Ctrl with Alt is AltGr. Half a surrogate pair
// becomes a replacement character, as when pasted (a QLineEdit drops it).
TEST(EditCommands, TypedCharactersAreKeptAsByALineEdit)
{
    struct TKey {
        Qt::Key Code;
        const char16_t* Text;
        Qt::KeyboardModifiers Mods = Qt::NoModifier;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    struct Case {
        const char* What;
        std::vector<TKey> Keys;
        const char16_t* Kept;
        bool AsLineEdit = true; // a QLineEdit given the keys holds the same
    };
    const Case cases[] = {
        {"a zero-width non-joiner between Persian words",
         {{Qt::Key_unknown, u"\u0645"}, {Qt::Key_unknown, u"\u06CC"}, {Qt::Key_unknown, u"\u200C"}, {Qt::Key_unknown, u"\u062E"},
          {Qt::Key_unknown, u"\u0648"}},
         u"\u0645\u06CC\u200C\u062E\u0648"},
        {"an emoji sequence a character a key",
         {{Qt::Key_unknown, u"\U0001F468"}, {Qt::Key_unknown, u"\u200D"}, {Qt::Key_unknown, u"\U0001F469"},
          {Qt::Key_unknown, u"\u200D"}, {Qt::Key_unknown, u"\U0001F467"}},
         u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"an emoji sequence in one key", {{Qt::Key_unknown, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"}},
         u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"direction marks", {{Qt::Key_A, u"a"}, {Qt::Key_unknown, u"\u200E"}, {Qt::Key_B, u"b"}, {Qt::Key_unknown, u"\u200F"}},
         u"a\u200Eb\u200F"},
        {"isolates",
         {{Qt::Key_unknown, u"\u2066"}, {Qt::Key_X, u"x"}, {Qt::Key_unknown, u"\u2069"}, {Qt::Key_unknown, u"\u2067"},
          {Qt::Key_unknown, u"\u05D0"}, {Qt::Key_unknown, u"\u2069"}, {Qt::Key_unknown, u"\u2068"}, {Qt::Key_unknown, u"\u2069"}},
         u"\u2066x\u2069\u2067\u05D0\u2069\u2068\u2069"},
        {"private use", {{Qt::Key_unknown, u"\uE000"}, {Qt::Key_unknown, u"\U000F0000"}}, u"\uE000\U000F0000"},
        {"a joiner with Ctrl and Shift", {{Qt::Key_unknown, u"\u200C", ctrl | shift}, {Qt::Key_unknown, u"\u200D", ctrl}},
         u"\u200C\u200D"},
        {"AltGr", {{Qt::Key_At, u"@", ctrl | alt}}, u"@"},
        {"Ctrl with a letter", {{Qt::Key_Q, u"q", ctrl}, {Qt::Key_Q, u"\u0011", ctrl}}, u""},
        {"control characters",
         {{Qt::Key_unknown, u"\u0001"}, {Qt::Key_unknown, u"\u001F"}, {Qt::Key_unknown, u"\u007F"}, {Qt::Key_unknown, u"\u0085"},
          {Qt::Key_unknown, u"\u009F"}},
         u""},
        {"half a surrogate pair", {{Qt::Key_unknown, u"\xD83D"}, {Qt::Key_unknown, u"\xDE00"}}, u"\xFFFD\xFFFD", false},
    };
    for (const bool memo : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(memo ? "memo, " : "edit, ") + c.What);
            EditForm f;
            TEditorControl* e = memo ? static_cast<TEditorControl*>(new TMemo(&f.form)) : new TEdit(&f.form);
            testing_styles::Placed(e, 10, 10, 200, memo ? 60 : 28);
            f.form.ControlHost().SetFocused(e);
            QLineEdit line;
            line.show();
            for (const TKey& k : c.Keys) {
                const QString text = QString::fromUtf16(k.Text);
                QTest::sendKeyEvent(QTest::Click, f.Window(), k.Code, text, k.Mods);
                QTest::sendKeyEvent(QTest::Click, &line, k.Code, text, k.Mods);
            }
            EXPECT_EQ(e->Text(), QString::fromUtf16(c.Kept));
            if (c.AsLineEdit) {
                EXPECT_EQ(e->Text(), line.text());
            }
        }
}

// Ctrl+Left and Ctrl+Right stop where QLineEdit's do (at the starts of words and of runs of
// punctuation, past the spaces after them), with Shift selecting; Ctrl+Backspace and
// Ctrl+Delete take the word before and after the caret; a password goes to its ends.
TEST(EditCommands, CtrlArrowsStopAtWordBoundaries)
{
    const QString text = QStringLiteral(u"hello, brave  new-world... (x) 😀y");
    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 300, 28);
    e->SetText(text);
    f.form.ControlHost().SetFocused(e);
    const auto layout = WholeLine(text, e->Look().Font);
    f.Key(Qt::Key_Home);
    std::vector<int> stops{0};
    for (int p = 0; p < text.size();) {
        p = layout->nextCursorPosition(p, QTextLayout::SkipWords);
        stops.push_back(p);
    }
    ASSERT_GT(stops.size(), 10u);
    for (size_t i = 1; i < stops.size(); ++i) {
        f.Key(Qt::Key_Right, Qt::ControlModifier);
        ASSERT_EQ(e->CaretPosition(), stops[i]) << i;
    }
    for (int p = int(text.size()); p > 0;) {
        p = layout->previousCursorPosition(p, QTextLayout::SkipWords);
        f.Key(Qt::Key_Left, Qt::ControlModifier);
        ASSERT_EQ(e->CaretPosition(), p);
    }
    f.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    f.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->SelText(), "hello, ");
    f.Key(Qt::Key_End);
    f.Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->SelText(), QStringLiteral(u"😀y"));
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "hello, brave  new-world... (x) ");
    f.Key(Qt::Key_Home);
    f.Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), ", brave  new-world... (x) ");
    // In a memo the words go on across lines.
    auto* memo = testing_styles::Placed(new TMemo(&f.form), 10, 50, 300, 60);
    memo->SetText("one\ntwo three");
    f.form.ControlHost().SetFocused(memo);
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    f.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(memo->CaretPosition(), 4);
    // A password's words would tell what it holds.
    e->SetText("secret word");
    e->SetPassword(true);
    f.form.ControlHost().SetFocused(e);
    f.Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(e->CaretPosition(), 0);
    f.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(e->CaretPosition(), 11);
}

// Hebrew pasted into an empty edit and memo shows, and a long right-to-left line shows with the
// caret at its end; in "שלום abc" a click just inside the Hebrew word's right end puts the
// caret before its first letter (where the line starts logically), and the first two letters
// selected by the keys are highlighted at the word's right, where they are drawn.
TEST(EditCommands, RightToLeftTextShowsAndSelectsWhereItsLettersAre)
{
    for (const bool memo : {false, true})
        for (const QString& pasted : {QStringLiteral(u"שלום עולם"), Repeated(QStringLiteral(u"שלום עולם "), 299)}) {
            SCOPED_TRACE((memo ? "memo, " : "edit, ") + std::to_string(pasted.size()));
            TCountingClipboard clipboard;
            clipboard.Texts[QClipboard::Clipboard] = pasted;
            EditForm f;
            TEditorControl* e = memo ? static_cast<TEditorControl*>(new TMemo(&f.form)) : new TEdit(&f.form);
            testing_styles::Placed(e, 10, 10, 300, memo ? 60 : 28);
            f.Press(*e, Qt::LeftButton);
            const int caret = DarkPixels(TextPlaceImage(f, *e));
            f.Key(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(e->Text(), pasted);
            EXPECT_GT(DarkPixels(TextPlaceImage(f, *e)), caret + 40);
        }

    const QString text = QStringLiteral(u"שלום abc");
    EditForm f;
    auto* e = testing_styles::Placed(new TEdit(&f.form), 10, 10, 300, 28);
    e->SetText(text);
    const TEditorControl::TEditLook look = e->Look();
    const auto layout = WholeLine(text, look.Font);
    const double start = layout->lineAt(0).cursorToX(0), second = layout->lineAt(0).cursorToX(2);
    ASSERT_GT(start, second + 4); // right to left: the first letter at the right
    f.Press(*e, Qt::LeftButton, QPointF(look.Place.left() + start - 1, look.Place.center().y()));
    EXPECT_EQ(e->CaretPosition(), 0);
    // The first two letters selected, and the caret where they end without a selection.
    // The line's top row, over the letters: there the highlight shows whole.
    const int lineTop = int(std::ceil((look.Place.height() - QFontMetricsF(look.Font).height()) / 2));
    const auto topRow = [&] {
        const QImage image = TextPlaceImage(f, *e);
        std::vector<QRgb> row;
        for (int x = 0; x < image.width(); ++x)
            row.push_back(image.pixel(x, lineTop + 1));
        return row;
    };
    f.Key(Qt::Key_Home);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    const std::vector<QRgb> plain = topRow();
    f.Key(Qt::Key_Home);
    f.Key(Qt::Key_Right, Qt::ShiftModifier);
    f.Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(e->SelText(), text.left(2));
    const std::vector<QRgb> selected = topRow();
    ASSERT_EQ(plain.size(), selected.size());
    int inside = 0, outside = 0;
    for (size_t x = 0; x < plain.size(); ++x)
        if (plain[x] != selected[x])
            ++(double(x) >= second - 1 && double(x) <= start + 1 ? inside : outside);
    EXPECT_GE(inside, int(start - second) - 2);
    EXPECT_EQ(outside, 0);
}
