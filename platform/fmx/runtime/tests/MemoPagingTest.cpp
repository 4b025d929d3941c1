// A memo's PageUp and PageDown and its drag held outside its text, by real keys and mouse
// through the window, against a QPlainTextEdit given the same keys and the same held drag: the
// caret's line, the selection and the first line in sight after every step.
#include "RuntimeTestStyles.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#ifdef QUORLIN_HAVE_XTEST
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#endif

namespace {

// Where an editor stands: the caret's line, the caret and the anchor, the first line in sight.
struct TStand {
    int Line = 0, Caret = 0, Anchor = 0, First = 0;
};
std::ostream& operator<<(std::ostream& out, const TStand& s)
{
    return out << "line " << s.Line << ", caret " << s.Caret << ", anchor " << s.Anchor << ", first " << s.First;
}

class TPlain : public QPlainTextEdit {
public:
    using QPlainTextEdit::firstVisibleBlock;
    TStand Stand() const
    {
        const QTextCursor c = textCursor();
        return {c.blockNumber(), c.position(), c.anchor(), firstVisibleBlock().blockNumber()};
    }
    // The distance between its lines (each of one line).
    double LineHeight() const { return blockBoundingRect(document()->firstBlock()).height(); }
    // The timer of a held drag (its only one): its id and interval; no id while none runs.
    std::pair<int, int> DragTimer()
    {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(this);
        return timers.isEmpty() ? std::pair{0, -1} : std::pair{timers.first().timerId, timers.first().interval};
    }
};

// A memo's look whose text is in Font: the fallback edit's frame and margins, the font given.
struct MemoFont {
    explicit MemoFont(const QFont& font)
    {
        TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(QString(R"(  object TLayout
    StyleName = 'memostyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFFFFFFF
      Stroke.Color = xFF7A7A7A
    end
    object TLayout
      StyleName = 'content'
      Align = Client
      Margins.Rect = '(3,2,3,2)'
      HitTest = False
    end
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFF1B1B1B
    end
    object TFontObject
      StyleName = 'font'
      Font.Family = '%1'
      Font.Size = %2
    end
  end
)")
                                                                                   .arg(font.family())
                                                                                   .arg(font.pixelSize()))));
    }
    ~MemoFont() { TStyleManager::SetStyle(nullptr); }
    MemoFont(const MemoFont&) = delete;
    MemoFont& operator=(const MemoFont&) = delete;
};

QFont Font(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// A memo Height high on a form at a scale, and a QPlainTextEdit in the memo's font (without
// wrapping or margins, in a window of its own at scale 1) showing the same lines: the memo's
// lines start a pixel into its text place, so the plain text edit's view is as high as the place
// less that pixel.
struct MemoAndPlain {
    explicit MemoAndPlain(const QString& text, double height = 160, double scale = 1) : fixture(scale, 360, height + 40)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fixture.form));
        memo = testing_styles::Placed(new TMemo(&fixture.form), 20, 20, 220, height);
        memo->SetText(text);
        font = memo->Look().Font;
        place = memo->Look().Place;
        plain.setFont(font);
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain.document()->setDocumentMargin(0);
        plain.setPlainText(text);
        // Its own window (the mouse held outside it lies outside every window of the test, where
        // a window system sends no moves of its own), away from the form.
        plain.move(420, 200);
        plain.resize(int(place.width()) + 40, 200);
        plain.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&plain));
        const int frame = plain.height() - plain.viewport()->height();
        plain.resize(plain.width(), int(std::lround(place.height() - 1)) + frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(plain.viewport()->height(), int(std::lround(place.height() - 1)));
        Focus();
    }
    void Focus()
    {
        fixture.form.ControlHost().SetFocused(memo);
        plain.activateWindow();
        plain.setFocus();
    }
    // The distance between the plain text edit's lines.
    double LineHeight() const { return plain.LineHeight(); }
    // The memo's first line in sight is the first it shows whole (it scrolls by pixels).
    TStand MemoStand()
    {
        memo->Look(); // laid out
        const QString before = memo->Text().left(memo->CaretPosition());
        const int first = int(std::ceil((memo->ViewportPosition() - 1) / memo->LinePitch() - 1e-6));
        return {int(before.count('\n')), memo->CaretPosition(), memo->SelStart() == memo->CaretPosition()
                                                                     ? memo->SelStart() + memo->SelLength()
                                                                     : memo->SelStart(),
                first};
    }
    // Whether the memo's caret line shows whole.
    bool CaretLineShows()
    {
        const TStand s = MemoStand();
        const double top = 1 + s.Line * memo->LinePitch() - memo->ViewportPosition();
        return top >= -0.01 && top + memo->LinePitch() <= place.height() + 0.01;
    }
    testing_styles::FormFixture fixture;
    TMemo* memo = nullptr;
    QFont font;
    QRectF place; // the memo's text place
    TPlain plain;
};

// Lines of differing lengths (every third one short).
QString Lines(int count = 80)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (i % 3 == 0 ? QString::number(i) : QString("line %1 with a few more words").arg(i));
    return lines.join('\n');
}

void ExpectSameStand(const TStand& memo, const TStand& plain)
{
    EXPECT_EQ(memo.Line, plain.Line) << "memo: " << memo << "; plain text edit: " << plain;
    EXPECT_EQ(memo.Caret, plain.Caret) << "memo: " << memo << "; plain text edit: " << plain;
    EXPECT_EQ(memo.Anchor, plain.Anchor) << "memo: " << memo << "; plain text edit: " << plain;
    EXPECT_EQ(memo.First, plain.First) << "memo: " << memo << "; plain text edit: " << plain;
}

void KeyBoth(MemoAndPlain& m, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(m.fixture.form.windowHandle(), key, mods);
    QTest::keyClick(m.plain.windowHandle(), key, mods);
}

// Keys by letter: D, U: PageDown, PageUp; d, u: with Shift; v, ^: Down, Up; V: Shift+Down; E: End;
// C: Ctrl+End; T: Ctrl+Home.
std::pair<Qt::Key, Qt::KeyboardModifiers> KeyOf(char k)
{
    static const std::map<char, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {'D', {Qt::Key_PageDown, {}}}, {'U', {Qt::Key_PageUp, {}}}, {'d', {Qt::Key_PageDown, Qt::ShiftModifier}},
        {'u', {Qt::Key_PageUp, Qt::ShiftModifier}}, {'v', {Qt::Key_Down, {}}}, {'^', {Qt::Key_Up, {}}},
        {'V', {Qt::Key_Down, Qt::ShiftModifier}}, {'E', {Qt::Key_End, {}}}, {'C', {Qt::Key_End, Qt::ControlModifier}},
        {'T', {Qt::Key_Home, Qt::ControlModifier}}};
    return keys.at(k);
}

// Keys to the memo and the plain text edit from Ctrl+Home, comparing them after every one: the
// caret's line, the caret, the anchor and the first line in sight the same, the memo's caret line
// whole in sight. Answers whether they stayed alike.
bool PagesAlike(MemoAndPlain& m, const std::string& keys)
{
    KeyBoth(m, Qt::Key_Home, Qt::ControlModifier);
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "after " << keys.substr(0, i + 1));
        const auto [key, mods] = KeyOf(keys[i]);
        KeyBoth(m, key, mods);
        const TStand memo = m.MemoStand(), plain = m.plain.Stand();
        ExpectSameStand(memo, plain);
        EXPECT_TRUE(m.CaretLineShows()) << memo;
        if (memo.Line != plain.Line || memo.Caret != plain.Caret || memo.Anchor != plain.Anchor || memo.First != plain.First ||
            !m.CaretLineShows())
            return false;
    }
    return true;
}

} // namespace

// PageUp and PageDown, with and without Shift, move a memo's caret and lines by a page as a
// QPlainTextEdit's do, at memo heights whose views hold a whole number of lines and a few pixels
// more or less, in three fonts, at scales 1 and 2, in texts of one line, fewer lines than a page
// and many pages: from the top to the end and back, selecting, from a long line's end over short
// ones (the caret keeps its x), after the arrows, from the end. The memo draws its lines a plain
// text edit's line apart; its caret's line always shows whole.
TEST(MemoPaging, PagesAsAPlainTextEditDoes)
{
    struct Sequence {
        const char* Name;
        const char* Keys;
    };
    const Sequence sequences[] = {
        {"to the end and back", "DDUDDDDDDDDDDDDUUUUUUUUUUUUUU"},
        {"selecting", "dddudDUuuuuu"},
        {"from a long line's end", "vEDDDDUUvDUdu"},
        {"after the arrows", "vvvvvvvvvvvvvvvvvvvvvvvvvDDUUU^^^^^^^^^^^^UUVVdu"},
        {"from the end", "CUUUUUUUUDDuuDdDDDDD"},
    };
    const QFont fonts[] = {Font("Segoe UI", 12), Font("DejaVu Sans Mono", 15), Font("DejaVu Serif", 19)};
    std::map<double, int> pitches;
    for (const QFont& font : fonts) {
        MemoFont look(font);
        for (const double scale : {1.0, 2.0})
            for (const double height : {100.0, 160.0, 265.0, 270.0, 400.0})
                for (const int count : {1, 5, 31, 80, 500}) {
                    SCOPED_TRACE(testing::Message() << font.family().toStdString() << " " << font.pixelSize() << " px at " << scale
                                                    << ", " << height << " high, " << count << " lines");
                    MemoAndPlain m(Lines(count), height, scale);
                    EXPECT_EQ(m.memo->LinePitch(), m.LineHeight());
                    ++pitches[m.LineHeight()];
                    for (const Sequence& s : sequences) {
                        SCOPED_TRACE(s.Name);
                        PagesAlike(m, s.Keys);
                    }
                }
    }
    EXPECT_EQ(pitches.size(), 3u) << "three line pitches";
}

// Random runs of page and arrow keys, with and without Shift, in memos of random heights, fonts,
// scales and lengths: the memo and a QPlainTextEdit alike after every key.
TEST(MemoPaging, PagesRandomKeysAsAPlainTextEditDoes)
{
    const char* families[] = {"Segoe UI", "DejaVu Sans Mono", "DejaVu Serif", "Noto Sans Mono"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const QFont font = Font(families[between(0, 3)], between(8, 30));
        const double height = between(50, 420), scale = between(1, 2);
        const int count = between(1, 300);
        std::string keys;
        for (int i = 0; i < 60; ++i)
            keys += "DDDUUUdduuvv^^VECT"[between(0, 17)];
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << font.family().toStdString() << " " << font.pixelSize()
                                        << " px at " << scale << ", " << height << " high, " << count << " lines, keys " << keys);
        MemoFont look(font);
        MemoAndPlain m(Lines(count), height, scale);
        EXPECT_EQ(m.memo->LinePitch(), m.LineHeight());
        PagesAlike(m, keys);
    }
}

// A one-line edit leaves PageUp and PageDown, with and without Shift, to others, as QLineEdit
// does: nothing typed, the caret and the selection where they were.
TEST(MemoPaging, OneLineEditTakesNoPageKeys)
{
    testing_styles::FormFixture fixture(1, 300, 100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.form));
    auto* edit = testing_styles::Placed(new TEdit(&fixture.form), 10, 10, 200, 28);
    edit->SetText("some text");
    fixture.form.ControlHost().SetFocused(edit);
    edit->SetCaretPosition(4);
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}})
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(fixture.form.windowHandle(), key, mods);
            EXPECT_EQ(edit->Text(), "some text");
            EXPECT_EQ(edit->CaretPosition(), 4);
            EXPECT_EQ(edit->SelLength(), 0);
        }
}

namespace {

// While it lives a memo's held drag steps only when a test steps it.
struct StepsByHand {
    StepsByHand() : Before(SetDragScrollTimers(false)) {}
    ~StepsByHand() { SetDragScrollTimers(Before); }
    StepsByHand(const StepsByHand&) = delete;
    StepsByHand& operator=(const StepsByHand&) = delete;
    bool Before;
};

// A drag held still Beyond pixels below (or above) the text of a memo and of a QPlainTextEdit,
// from the middle of the third column of Line (in sight).
struct HeldDrag {
    bool Below;
    int Beyond;
    int Line;
};

// The points of a held drag in the memo (local) and in the plain text edit's view.
struct DragPoints {
    QPointF MemoPress, MemoHeld;
    QPoint PlainPress, PlainHeld;
};

DragPoints PointsOf(MemoAndPlain& m, const HeldDrag& d)
{
    const double h = m.LineHeight();
    const QString line = m.memo->Text().split('\n')[d.Line];
    const QFontMetricsF metrics(m.font);
    const double x = metrics.horizontalAdvance(line.left(2)) + metrics.horizontalAdvance(line.mid(2, 1)) / 2;
    DragPoints p;
    p.MemoPress = QPointF(m.place.left() + x, m.place.top() + 1 + (d.Line + 0.5) * h - m.memo->ViewportPosition());
    p.MemoHeld = QPointF(p.MemoPress.x(), d.Below ? std::ceil(m.place.bottom()) + d.Beyond : std::floor(m.place.top()) - d.Beyond - 1);
    QTextCursor at(m.plain.document()->findBlockByNumber(d.Line));
    const int plainX = int(std::lround(x));
    p.PlainPress = QPoint(plainX, m.plain.cursorRect(at).center().y());
    p.PlainHeld = QPoint(plainX, d.Below ? m.plain.viewport()->height() + d.Beyond : -d.Beyond - 1);
    return p;
}

QPoint InPlainWindow(TPlain& plain, const QPoint& inView) { return plain.viewport()->mapTo(&plain, inView); }

void PressAndHold(TPlain& plain, const DragPoints& p)
{
    // The plain text edit's steps find the mouse where the pointer is: there first (outside
    // every window, so the window system sends the test no moves without the button).
    QCursor::setPos(plain.viewport()->mapToGlobal(p.PlainHeld));
    QCoreApplication::processEvents();
    QTest::mousePress(plain.windowHandle(), Qt::LeftButton, {}, InPlainWindow(plain, p.PlainPress));
    QTest::mouseMove(plain.windowHandle(), InPlainWindow(plain, p.PlainHeld));
}

void PressAndHold(TMemo& memo, const DragPoints& p)
{
    QTest::mousePress(memo.Form()->windowHandle(), Qt::LeftButton, {}, testing_styles::FormPoint(memo, p.MemoPress));
    QTest::mouseMove(memo.Form()->windowHandle(), testing_styles::FormPoint(memo, p.MemoHeld));
}

} // namespace

// A drag held still below or above the text, near and farther away, steps as a QPlainTextEdit's
// held alike for two seconds of its steps: the same time to every step (the first a tenth of a
// second away, the later ones sooner the farther the mouse is), and after every step the caret's
// line, the selection and the first line in sight, on to the text's end (the end of its last
// line, the start of its first) and no further. A release stops it and shows the caret's line
// (also one the drag left below the lines in sight).
TEST(MemoPaging, HeldDragStepsAsAPlainTextEditDoes)
{
    testing_styles::PointerAside aside;
    struct Case {
        HeldDrag Drag;
        int Milliseconds; // of steps
        int EndLine;      // the caret's line after them
    };
    const Case cases[] = {{{true, 10, 5}, 2000, 50}, {{true, 30, 5}, 2000, 79}, {{false, 10, 74}, 2000, 29},
                          {{false, 30, 74}, 2000, 0},  {{true, 70, 5}, 2000, 79},  {{true, 60, 5}, 0, 15}};
    for (const Case& c : cases) {
        const HeldDrag& d = c.Drag;
        SCOPED_TRACE(testing::Message() << (d.Below ? "below " : "above ") << d.Beyond << " from line " << d.Line);
        StepsByHand byHand;
        MemoAndPlain m(Lines());
        if (d.Line > 10)
            KeyBoth(m, Qt::Key_End, Qt::ControlModifier);
        const DragPoints p = PointsOf(m, d);
        // The plain text edit's drag (the window system gives the mouse to one window at a
        // time), then the memo's: the time to each step and where each stands after it.
        std::vector<std::pair<int, TStand>> plainSteps, memoSteps;
        PressAndHold(m.plain, p);
        plainSteps.push_back({0, m.plain.Stand()});
        for (int elapsed = 0; elapsed < c.Milliseconds;) {
            const auto [timer, interval] = m.plain.DragTimer();
            ASSERT_NE(timer, 0);
            elapsed += interval;
            QTimerEvent tick(timer);
            QCoreApplication::sendEvent(&m.plain, &tick);
            plainSteps.push_back({interval, m.plain.Stand()});
        }
        QTest::mouseRelease(m.plain.windowHandle(), Qt::LeftButton, {}, InPlainWindow(m.plain, p.PlainHeld));
        EXPECT_EQ(m.plain.DragTimer().first, 0);
        const TStand plainReleased = m.plain.Stand();

        PressAndHold(*m.memo, p);
        memoSteps.push_back({0, m.MemoStand()});
        for (size_t i = 1; i < plainSteps.size(); ++i) {
            const int interval = m.memo->DragScrollInterval();
            m.memo->DragScrollStep();
            memoSteps.push_back({interval, m.MemoStand()});
        }
        for (size_t i = 0; i < plainSteps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            EXPECT_EQ(memoSteps[i].first, plainSteps[i].first) << "the time to it";
            ExpectSameStand(memoSteps[i].second, plainSteps[i].second);
        }
        EXPECT_EQ(memoSteps.back().second.Line, c.EndLine);
        QTest::mouseRelease(m.fixture.form.windowHandle(), Qt::LeftButton, {}, testing_styles::FormPoint(*m.memo, p.MemoHeld));
        EXPECT_EQ(m.memo->DragScrollInterval(), -1);
        m.memo->DragScrollStep(); // nothing more
        ExpectSameStand(m.MemoStand(), plainReleased);
        EXPECT_TRUE(m.CaretLineShows());
    }
}

// The drag's steps stop, the lines staying where they are, when the mouse comes back over the
// text, when the memo loses the mouse (a popup takes it), when the memo or its form hides, when
// the release goes to another window (the pointer then passing over the text selects nothing);
// and a memo deleted while its timer runs is never stepped.
TEST(MemoPaging, HeldDragStopsWhenTheMouseGoes)
{
    testing_styles::PointerAside aside;
    struct Case {
        const char* Name;
        std::function<void(MemoAndPlain&, const DragPoints&)> End;
    };
    const Case cases[] = {
        {"back over the text",
         [](MemoAndPlain& m, const DragPoints& p) {
             QTest::mouseMove(m.fixture.form.windowHandle(), testing_styles::FormPoint(*m.memo, p.MemoPress));
         }},
        {"the mouse lost", [](MemoAndPlain& m, const DragPoints&) { m.fixture.form.ControlHost().LoseMouse(); }},
        {"the memo hidden", [](MemoAndPlain& m, const DragPoints&) { m.memo->SetVisible(false); }},
        {"the form hidden", [](MemoAndPlain& m, const DragPoints&) { m.fixture.form.hide(); }},
        {"released in a popup",
         [](MemoAndPlain&, const DragPoints&) {
             // A popup has the mouse: its release never reaches the form.
             auto* popup = new QWidget(nullptr, Qt::Popup);
             popup->setAttribute(Qt::WA_DeleteOnClose);
             popup->resize(40, 40);
             popup->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
             QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
             popup->close();
         }},
        {"released in a popup, the pointer then over the text",
         [](MemoAndPlain& m, const DragPoints& p) {
             auto* popup = new QWidget(nullptr, Qt::Popup);
             popup->setAttribute(Qt::WA_DeleteOnClose);
             popup->resize(40, 40);
             popup->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
             QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
             popup->close();
             // The button up, the pointer passing over the text selects nothing.
             const int caret = m.memo->CaretPosition(), length = m.memo->SelLength();
             QTest::mouseMove(m.fixture.form.windowHandle(), testing_styles::FormPoint(*m.memo, p.MemoPress));
             EXPECT_EQ(m.memo->CaretPosition(), caret);
             EXPECT_EQ(m.memo->SelLength(), length);
             EXPECT_EQ(m.fixture.form.ControlHost().Captured(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StepsByHand byHand;
        MemoAndPlain m(Lines());
        const DragPoints p = PointsOf(m, {true, 20, 5});
        PressAndHold(*m.memo, p);
        m.memo->DragScrollStep();
        ASSERT_GT(m.memo->DragScrollInterval(), 0);
        c.End(m, p);
        const TStand before = m.MemoStand();
        const double position = m.memo->ViewportPosition();
        m.memo->DragScrollStep();
        EXPECT_EQ(m.memo->DragScrollInterval(), -1);
        m.memo->DragScrollStep();
        EXPECT_EQ(m.memo->ViewportPosition(), position);
        EXPECT_EQ(m.MemoStand().Caret, before.Caret);
        QTest::mouseRelease(m.fixture.form.windowHandle(), Qt::LeftButton, {}, testing_styles::FormPoint(*m.memo, p.MemoHeld));
    }

    // Deleted on its own timer's watch.
    MemoAndPlain m(Lines());
    const DragPoints p = PointsOf(m, {true, 20, 5});
    PressAndHold(*m.memo, p);
    ASSERT_EQ(m.memo->DragScrollInterval(), 100);
    delete m.memo;
    m.memo = nullptr;
    EXPECT_EQ(m.fixture.form.ControlHost().Captured(), nullptr);
    bool later = false;
    QTimer::singleShot(300, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
    QTest::mouseRelease(m.fixture.form.windowHandle(), Qt::LeftButton, {}, QPoint(100, 250));
}

namespace {

// The pointer and the window system as a user meets them. On an X display (QT_QPA_PLATFORM=xcb)
// the server's own pointer, moved and pressed through its XTEST extension, and another client
// that unmaps the form's window (as a minimise or a desktop switch does) and takes the focus to a
// window of its own; the mouse grab goes to another window of this program (the server gives a
// held button's grab to no other client). Elsewhere input goes through the form's window, and the
// platform's reports come as an X display's would: an unmap is an exposure of nothing, a window
// that takes the grab makes the form see the mouse leave.
class TDesktop {
public:
    explicit TDesktop(TFmxForm& form) : FForm(form)
    {
#ifdef QUORLIN_HAVE_XTEST
        if (QGuiApplication::platformName() == "xcb") {
            FX = xcb_connect(nullptr, nullptr);
            const xcb_query_extension_reply_t* test = FX && !xcb_connection_has_error(FX) ? xcb_get_extension_data(FX, &xcb_test_id) : nullptr;
            if (!test || !test->present) {
                if (FX)
                    xcb_disconnect(FX);
                FX = nullptr;
            } else {
                FRoot = xcb_setup_roots_iterator(xcb_get_setup(FX)).data->root;
            }
        }
#endif
    }
    ~TDesktop()
    {
        if (FHeld)
            Release();
        FOther.reset();
#ifdef QUORLIN_HAVE_XTEST
        if (FX) {
            if (FOtherWindow)
                xcb_destroy_window(FX, FOtherWindow);
            xcb_disconnect(FX);
        }
#endif
    }
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;
    // Whether the pointer and the other client are an X server's.
    bool RealX() const { return FX != nullptr; }

    void Press(const QPoint& global)
    {
        MoveTo(global);
        FHeld = true;
#ifdef QUORLIN_HAVE_XTEST
        if (FX)
            return Fake(XCB_BUTTON_PRESS, 1);
#endif
        QTest::mousePress(FForm.windowHandle(), Qt::LeftButton, {}, FForm.mapFromGlobal(global));
    }
    void MoveTo(const QPoint& global)
    {
        FAt = global;
#ifdef QUORLIN_HAVE_XTEST
        if (FX)
            return Fake(XCB_MOTION_NOTIFY, 0, global);
#endif
        if (QWindow* to = Receiver())
            QTest::mouseMove(to, to->mapFromGlobal(global));
    }
    void Release()
    {
        FHeld = false;
#ifdef QUORLIN_HAVE_XTEST
        if (FX)
            return Fake(XCB_BUTTON_RELEASE, 1);
#endif
        // Nothing hears a release over no window of the program's.
        if (QWindow* to = Receiver())
            QTest::mouseRelease(to, Qt::LeftButton, {}, to->mapFromGlobal(FAt));
    }
    // The form's window hidden behind Qt's back (its widget stays visible): on X unmapped, as a
    // minimise or a desktop switch does; elsewhere reported minimised. Then shown again.
    void Hide()
    {
        FHidden = true;
#ifdef QUORLIN_HAVE_XTEST
        if (FX) {
            xcb_unmap_window(FX, xcb_window_t(FForm.winId()));
            xcb_flush(FX);
            return;
        }
#endif
        QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(FForm.windowHandle(),
                                                                                                     Qt::WindowMinimized);
    }
    bool Hidden() const { return !FForm.windowHandle()->isExposed() || FForm.isMinimized(); }
    void Show()
    {
        FHidden = false;
#ifdef QUORLIN_HAVE_XTEST
        if (FX) {
            xcb_map_window(FX, xcb_window_t(FForm.winId()));
            xcb_flush(FX);
            return;
        }
#endif
        QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(FForm.windowHandle(),
                                                                                                     Qt::WindowNoState);
    }
    // Another window, away from the form and the pointer, takes the focus.
    void FocusElsewhere()
    {
#ifdef QUORLIN_HAVE_XTEST
        if (FX) {
            FOtherWindow = xcb_generate_id(FX);
            const uint32_t overrideRedirect = 1;
            xcb_create_window(FX, XCB_COPY_FROM_PARENT, FOtherWindow, FRoot, 900, 700, 60, 60, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
            xcb_map_window(FX, FOtherWindow);
            xcb_set_input_focus(FX, XCB_INPUT_FOCUS_POINTER_ROOT, FOtherWindow, XCB_CURRENT_TIME);
            xcb_flush(FX);
            return;
        }
#endif
        OtherWindow().activateWindow();
    }
    // Another window of the program takes the mouse grab (the release goes to it then).
    void GrabElsewhere()
    {
        OtherWindow().grabMouse();
        FGrabbed = true;
        if (!RealX())
            QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(FForm.windowHandle());
    }
    void Ungrab()
    {
        if (FOther)
            FOther->releaseMouse();
        FGrabbed = false;
    }

private:
    // Where Qt's input goes without an X server: the form's window, the grabbing window, or none.
    QWindow* Receiver() { return FGrabbed ? FOther->windowHandle() : FHidden ? nullptr : FForm.windowHandle(); }
    QWidget& OtherWindow()
    {
        if (!FOther) {
            FOther = std::make_unique<QWidget>();
            FOther->setGeometry(900, 700, 60, 60);
            FOther->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(FOther.get()));
        }
        return *FOther;
    }
#ifdef QUORLIN_HAVE_XTEST
    void Fake(uint8_t type, uint8_t detail, const QPoint& at = {})
    {
        xcb_test_fake_input(FX, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? FRoot : XCB_NONE, int16_t(at.x()),
                            int16_t(at.y()), 0);
        xcb_flush(FX);
    }
    xcb_window_t FRoot = 0, FOtherWindow = 0;
#endif
    TFmxForm& FForm;
#ifdef QUORLIN_HAVE_XTEST
    xcb_connection_t* FX = nullptr;
#else
    std::nullptr_t FX = nullptr;
#endif
    std::unique_ptr<QWidget> FOther;
    QPoint FAt;
    bool FHeld = false, FHidden = false, FGrabbed = false;
};

// The process's processor time so far (seconds, all its threads).
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What a user sees of a memo: the selection and the view.
struct TSeen {
    int Caret = 0, Anchor = 0;
    double Down = 0, Sideways = 0;
    bool operator==(const TSeen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TSeen& s)
{
    return out << "caret " << s.Caret << ", anchor " << s.Anchor << ", view at " << s.Down << " down, " << s.Sideways << " sideways";
}
TSeen SeenOf(TMemo& memo)
{
    memo.Look(); // laid out
    const int anchor = memo.SelStart() == memo.CaretPosition() ? memo.SelStart() + memo.SelLength() : memo.SelStart();
    return {memo.CaretPosition(), anchor, memo.ViewportPosition(), memo.SidewaysPosition()};
}

} // namespace

// A drag pressed on a memo's line and held 270 pixels below it, outside the window, scrolls until
// its window goes: unmapped (the button then released while it is hidden, the window mapped
// again), another window taking the focus (then the button released), another window taking the
// mouse grab (the release going there). From then on the memo's selection and view stay as they
// are for two seconds, its drag's timer stopped and the program idle, and the pointer passing over
// the text (the button up, though Qt may still think it held) selects nothing. On an X display by
// the server's own input and another client's requests.
TEST(MemoPaging, HeldDragEndsWhenItsWindowGoes)
{
    struct Case {
        const char* Name;
        std::function<void(TDesktop&, TFmxForm&)> Go;
        std::function<bool(TDesktop&, TFmxForm&)> Gone;
        std::function<void(TDesktop&, TFmxForm&)> After;
    };
    const Case cases[] = {
        {"hidden, released while hidden, shown again", [](TDesktop& d, TFmxForm&) { d.Hide(); },
         [](TDesktop& d, TFmxForm&) { return d.Hidden(); },
         [](TDesktop& d, TFmxForm& form) {
             d.Release();
             d.Show();
             EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Hidden() && form.windowHandle()->isExposed(); }));
         }},
        {"the focus taken by another window", [](TDesktop& d, TFmxForm&) { d.FocusElsewhere(); },
         [](TDesktop&, TFmxForm& form) { return !form.isActiveWindow(); }, [](TDesktop& d, TFmxForm&) { d.Release(); }},
        {"the grab taken by another window", [](TDesktop& d, TFmxForm&) { d.GrabElsewhere(); },
         [](TDesktop&, TFmxForm& form) { return !form.underMouse(); },
         [](TDesktop& d, TFmxForm&) {
             d.Release();
             d.Ungrab();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFmxForm form;
        form.SetClientSize(300, 220);
        form.move(40, 40);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* memo = testing_styles::Placed(new TMemo(&form), 20, 20, 220, 160);
        memo->SetText(Lines(400));
        form.ControlHost().SetFocused(memo);
        TDesktop desktop(form);
        SCOPED_TRACE(desktop.RealX() ? "on X" : "through Qt");
        const QRectF place = memo->Look().Place;
        const QPointF line2(place.left() + 20, place.top() + 1 + 2.5 * memo->LinePitch());
        const QPoint press = form.mapToGlobal(form.ToWidget(memo->LocalToAbsolute(line2)).toPoint());
        const QPoint held = press + QPoint(0, 270);
        ASSERT_FALSE(form.frameGeometry().contains(held)) << "held outside the window";
        desktop.Press(press);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.ControlHost().Captured() == memo; }));
        desktop.MoveTo(held);
        // Scrolling on its timer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return SeenOf(*memo).Down > 0 && memo->DragScrollTimerActive(); }));
        c.Go(desktop, form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.Gone(desktop, form); }));
        const TSeen gone = SeenOf(*memo);
        EXPECT_FALSE(memo->DragScrollTimerActive());
        c.After(desktop, form);
        QCoreApplication::processEvents();
        EXPECT_EQ(SeenOf(*memo), gone) << "when it went: " << gone;
        // Two seconds without a change, the timer stopped, next to no processor time.
        const double before = ProcessorSeconds();
        QTest::qWait(2000);
        EXPECT_LT(ProcessorSeconds() - before, 0.2);
        EXPECT_EQ(SeenOf(*memo), gone) << "when it went: " << gone;
        EXPECT_FALSE(memo->DragScrollTimerActive());
        EXPECT_EQ(memo->DragScrollInterval(), -1);
        // The pointer passing over the text and out again selects nothing.
        desktop.MoveTo(form.mapToGlobal(form.ToWidget(memo->LocalToAbsolute(line2 + QPointF(0, 40))).toPoint()));
        desktop.MoveTo(held);
        QTest::qWait(300);
        EXPECT_EQ(SeenOf(*memo), gone) << "when it went: " << gone;
        EXPECT_FALSE(memo->DragScrollTimerActive());
        EXPECT_EQ(form.ControlHost().Captured(), nullptr);
    }
}

// On its own timer a drag held still below, then above, keeps scrolling to the text's end and
// to its start, as a QPlainTextEdit's does held alike, and the two end where each other ends.
TEST(MemoPaging, HeldDragKeepsScrollingOnItsTimer)
{
    testing_styles::PointerAside aside;
    MemoAndPlain m(Lines());
    for (const HeldDrag& d : {HeldDrag{true, 30, 5}, HeldDrag{false, 30, 74}}) {
        SCOPED_TRACE(d.Below ? "below" : "above");
        const int end = d.Below ? 79 : 0;
        // (No press inside the selection, where the plain text edit would drag the text away.)
        KeyBoth(m, d.Below ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        const DragPoints p = PointsOf(m, d);
        PressAndHold(m.plain, p);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.plain.Stand().Line == end && m.plain.Stand().First == (d.Below ? 69 : 0); }, 20000))
            << m.plain.Stand();
        QTest::mouseRelease(m.plain.windowHandle(), Qt::LeftButton, {}, InPlainWindow(m.plain, p.PlainHeld));
        PressAndHold(*m.memo, p);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.MemoStand().Line == end && m.MemoStand().First == (d.Below ? 69 : 0); }, 20000))
            << m.MemoStand();
        QTest::mouseRelease(m.fixture.form.windowHandle(), Qt::LeftButton, {}, testing_styles::FormPoint(*m.memo, p.MemoHeld));
        EXPECT_EQ(m.memo->DragScrollInterval(), -1);
        ExpectSameStand(m.MemoStand(), m.plain.Stand());
    }
}

// In a memo whose second line holds a million characters a drag held right of the text scrolls
// along the line step by step, held left scrolls back to its start, held below scrolls down the
// lines; each step laid out as a paint lays it out, two seconds of steps each way taking less
// than those six seconds.
TEST(MemoPaging, HeldDragInAMillionCharacterLineKeepsUp)
{
    testing_styles::PointerAside aside;
    StepsByHand byHand;
    QString line;
    while (line.size() < 1000000)
        line += "lorem ipsum dolor sit amet ";
    line.truncate(1000000);
    QStringList lines{"top", line};
    for (int i = 0; i < 40; ++i)
        lines << QString("line %1").arg(i);
    testing_styles::FormFixture fixture(1, 360, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.form));
    auto* memo = testing_styles::Placed(new TMemo(&fixture.form), 20, 20, 220, 160);
    memo->SetText(lines.join('\n'));
    const QRectF place = memo->Look().Place;
    const double h = QFontMetricsF(memo->Look().Font).height();
    QWindow* window = fixture.form.windowHandle();
    const QPointF press(place.center().x(), place.top() + 1 + 1.5 * h);
    QTest::mousePress(window, Qt::LeftButton, {}, testing_styles::FormPoint(*memo, press));
    const int pressed = memo->CaretPosition();
    QElapsedTimer clock;
    clock.start();
    enum class TSide { Right, Left, Below };
    for (const TSide side : {TSide::Right, TSide::Left, TSide::Below}) {
        SCOPED_TRACE(int(side));
        const QPointF held = side == TSide::Right  ? QPointF(place.right() + 30, press.y())
                             : side == TSide::Left ? QPointF(place.left() - 31, press.y())
                                                   : QPointF(press.x(), place.bottom() + 30);
        QTest::mouseMove(window, testing_styles::FormPoint(*memo, held));
        fixture.form.ControlHost().UpdateLayout();
        double sideways = memo->SidewaysPosition(), down = memo->ViewportPosition();
        for (int elapsed = 0; elapsed < 2000;) {
            ASSERT_GT(memo->DragScrollInterval(), 0);
            elapsed += memo->DragScrollInterval();
            memo->DragScrollStep();
            fixture.form.ControlHost().UpdateLayout();
            if (side == TSide::Right) {
                EXPECT_GT(memo->SidewaysPosition(), sideways);
            } else if (side == TSide::Left) {
                EXPECT_TRUE(memo->SidewaysPosition() < sideways || memo->SidewaysPosition() == 0);
            } else {
                EXPECT_TRUE(memo->ViewportPosition() > down || memo->CaretPosition() == memo->Text().size());
            }
            sideways = memo->SidewaysPosition();
            down = memo->ViewportPosition();
        }
        if (side == TSide::Right) {
            EXPECT_GT(memo->CaretPosition(), pressed + 1000); // thousands of pixels on
        }
        if (side == TSide::Left) {
            EXPECT_EQ(memo->SidewaysPosition(), 0);
        }
    }
    // From the press to the text's end.
    EXPECT_EQ(memo->SelStart(), pressed);
    EXPECT_EQ(memo->SelStart() + memo->SelLength(), memo->Text().size());
    // The steps keep up with their timer.
    EXPECT_LT(clock.elapsed(), 6000) << "six seconds of steps";
    QTest::mouseRelease(window, Qt::LeftButton, {}, testing_styles::FormPoint(*memo, QPointF(press.x(), place.bottom() + 30)));
}
