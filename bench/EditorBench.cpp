// The runtime's line editor: the caret placed by a press in a line of 1,000, 100,000 and
// 1,048,576 characters (the most an editor holds), near the line's start, and at its end with
// the line scrolled there; the first press after the text is set; a new edit's first press at
// the end of its text; End after a letter near the start is typed over; and End right after a
// character is inserted or deleted near the start, in prose, in a line without spaces and in a
// right-to-left line (the pieces the edit left kept), in one of mixed scripts and in one of embeddings and isolates
// of thousands of characters each; a line seen for the first time; a character typed in the middle of a
// line of 4,096 characters of mixed scripts (laid out whole again).
// Pressed on a host without a window, as a form's window hands its presses on.
#include "fmx/runtime/ControlHost.h"
#include "fmx/runtime/Controls.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <iterator>

namespace {

// Words of a paragraph in an order that does not repeat, so no two runs of the line are alike.
QString Line(int length)
{
    static const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet,", "consectetur", "adipiscing",
                                        "elit", "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore",
                                        "et", "dolore", "magna", "aliqua."};
    QString text;
    text.reserve(length + 32);
    quint32 seed = 1;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += QLatin1String(words[(seed >> 16) % std::size(words)]);
        text += ' ';
    }
    text.truncate(length);
    return text;
}

// Characters of base64 in an order that does not repeat: a line without spaces.
QString Base64Line(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString text;
    text.reserve(length);
    quint32 seed = 1;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += QLatin1Char(alphabet[(seed >> 16) % 64]);
    }
    return text;
}

// Words drawn from Words in an order that does not repeat, a space after each, cut to Length.
template <size_t N>
QString WordsLine(const char16_t* const (&words)[N], int length)
{
    QString text;
    text.reserve(length + 32);
    quint32 seed = 1;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += QString::fromUtf16(words[(seed >> 16) % N]);
        text += ' ';
    }
    text.truncate(length);
    return text;
}

// Hebrew words: a line right to left.
QString HebrewLine(int length)
{
    static const char16_t* const words[] = {u"שלום", u"עולם", u"מה",  u"שלומך", u"היום",    u"ספר",
                                            u"טוב",  u"מאוד", u"בית", u"ילד",   u"ירושלים", u"אהבה"};
    return WordsLine(words, length);
}

// Words of Latin, Hebrew, Arabic, CJK, kana and Hangul, numbers and punctuation.
QString MixedLine(int length)
{
    static const char16_t* const words[] = {u"lorem", u"שלום", u"مرحبا", u"中文", u"12,5", u"(x)", u"かな",
                                            u"한국어", u"עולם", u"بالعالم", u"ipsum", u"٣٤٥"};
    return WordsLine(words, length);
}

// Mixed words in embeddings and isolates of either direction, 2,500 characters each.
QString EmbeddedLine(int length)
{
    static const char16_t opens[] = {0x202B, 0x202A, 0x2067, 0x2066}, closes[] = {0x202C, 0x202C, 0x2069, 0x2069};
    const QString words = MixedLine(3000);
    QString text;
    for (int k = 0; text.size() < length; ++k)
        text += QChar(opens[k % 4]) + words.mid(k % 500, 2500) + QChar(closes[k % 4]) + QLatin1Char(' ');
    text.truncate(length);
    return text;
}

// An edit 400 wide holding a line of Length characters, its caret at the start or the end.
struct TEditOnHost {
    explicit TEditOnHost(int length, bool atEnd) : host(root)
    {
        host.SetClientSize(QSizeF(420, 40));
        edit = new TEdit(&root);
        edit->SetPosition(10, 5);
        edit->SetSize(400, 28);
        SetText(length, atEnd);
    }
    void SetText(int length, bool atEnd)
    {
        edit->SetText(Line(length));
        if (!atEnd)
            edit->SetCaretPosition(0);
        host.UpdateLayout();
    }
    void Press(double x)
    {
        const QPointF at(10 + x, 19);
        host.MouseDown(Qt::LeftButton, {}, at);
        host.MouseUp(Qt::LeftButton, {}, at);
    }
    TLayout root;
    TControlHost host;
    TEdit* edit = nullptr;
};

const int Lengths[] = {1000, 100000, 1 << 20};

void Lengthen(benchmark::internal::Benchmark* b)
{
    for (const int length : Lengths)
        b->Arg(length);
}

// Presses at two places near the line's start in turn.
void BM_PressNearTheStart(benchmark::State& state)
{
    TEditOnHost e(int(state.range(0)), false);
    int i = 0;
    for (auto _ : state)
        e.Press(++i % 2 ? 150 : 250);
    if (e.edit->CaretPosition() == 0)
        state.SkipWithError("the press placed no caret");
}
BENCHMARK(BM_PressNearTheStart)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// Presses near the line's end, the line scrolled there (measured whole once, before timing).
void BM_PressNearTheEnd(benchmark::State& state)
{
    TEditOnHost e(int(state.range(0)), true);
    int i = 0;
    for (auto _ : state)
        e.Press(++i % 2 ? 150 : 250);
    if (e.edit->CaretPosition() < state.range(0) - 100)
        state.SkipWithError("the press landed away from the end");
}
BENCHMARK(BM_PressNearTheEnd)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// The text set (its caret at the start) and the first press in it.
void BM_FirstPressAfterTheTextIsSet(benchmark::State& state)
{
    TEditOnHost e(1, false);
    for (auto _ : state) {
        e.SetText(int(state.range(0)), false);
        e.Press(150);
    }
}
BENCHMARK(BM_FirstPressAfterTheTextIsSet)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// A new edit given the text with its caret at the end, as a paste leaves it, and a press there:
// the whole line measured for the first time.
void BM_FirstPressAtTheEndOfANewEdit(benchmark::State& state)
{
    for (auto _ : state) {
        TEditOnHost e(int(state.range(0)), true);
        e.Press(250);
    }
}
BENCHMARK(BM_FirstPressAtTheEndOfANewEdit)->Apply(Lengthen)->Unit(benchmark::kMillisecond);

// A letter near the line's start typed over, then End: the line measured to its end again,
// the runs the typing left as they were by their kept widths.
void BM_EndAfterTypingNearTheStart(benchmark::State& state)
{
    TEditOnHost e(int(state.range(0)), true);
    e.host.SetFocused(e.edit);
    bool x = false;
    for (auto _ : state) {
        // The letter at 10 typed over by another one, so the text keeps its length.
        e.edit->SetCaretPosition(10);
        e.host.KeyDown(Qt::Key_Delete, {}, {});
        x = !x;
        e.host.KeyDown(x ? Qt::Key_X : Qt::Key_Y, x ? QStringLiteral("x") : QStringLiteral("y"), {});
        e.host.KeyDown(Qt::Key_End, {}, {});
        e.host.UpdateLayout();
    }
    if (e.edit->CaretPosition() != e.edit->Text().size())
        state.SkipWithError("End left the caret before the end");
}
BENCHMARK(BM_EndAfterTypingNearTheStart)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// A character inserted near the line's start (each time another, the line growing), then End:
// every later character of the line moves along by one.
void EndAfterInsertingNearTheStart(benchmark::State& state, QString (*line)(int))
{
    // The longest line leaves room to type in: an editor holds at most 1,048,576 characters.
    const int length = int(state.range(0));
    const QString text = line(length == 1 << 20 ? length - 256 : length);
    TEditOnHost e(1, true);
    e.edit->SetText(text);
    e.host.UpdateLayout();
    e.host.SetFocused(e.edit);
    int typed = 0;
    for (auto _ : state) {
        if (e.edit->Text().size() >= 1 << 20) {
            state.PauseTiming();
            e.edit->SetText(text);
            e.host.UpdateLayout();
            state.ResumeTiming();
        }
        e.edit->SetCaretPosition(10);
        const char c = char('a' + typed++ % 26);
        e.host.KeyDown(Qt::Key_A + c - 'a', QString(QLatin1Char(c)), {});
        e.host.KeyDown(Qt::Key_End, {}, {});
        e.host.UpdateLayout();
    }
    if (e.edit->CaretPosition() != e.edit->Text().size() || e.edit->Text().size() == text.size())
        state.SkipWithError("nothing typed, or End left the caret before the end");
}
void BM_EndAfterInsertingNearTheStart_Prose(benchmark::State& state) { EndAfterInsertingNearTheStart(state, Line); }
void BM_EndAfterInsertingNearTheStart_NoSpaces(benchmark::State& state) { EndAfterInsertingNearTheStart(state, Base64Line); }
void BM_EndAfterInsertingNearTheStart_RightToLeft(benchmark::State& state) { EndAfterInsertingNearTheStart(state, HebrewLine); }
BENCHMARK(BM_EndAfterInsertingNearTheStart_Prose)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndAfterInsertingNearTheStart_NoSpaces)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);
void BM_EndAfterInsertingNearTheStart_Mixed(benchmark::State& state) { EndAfterInsertingNearTheStart(state, MixedLine); }
BENCHMARK(BM_EndAfterInsertingNearTheStart_RightToLeft)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndAfterInsertingNearTheStart_Mixed)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);
void BM_EndAfterInsertingNearTheStart_Embedded(benchmark::State& state) { EndAfterInsertingNearTheStart(state, EmbeddedLine); }
BENCHMARK(BM_EndAfterInsertingNearTheStart_Embedded)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// A character near the line's start deleted by Backspace (each time another), then End.
void EndAfterDeletingNearTheStart(benchmark::State& state, QString (*line)(int))
{
    TEditOnHost e(1, true);
    const QString text = line(int(state.range(0)));
    e.edit->SetText(text);
    e.host.UpdateLayout();
    e.host.SetFocused(e.edit);
    for (auto _ : state) {
        if (e.edit->Text().size() < text.size() - 100) {
            // A hundred characters gone: the line as it was, untimed.
            state.PauseTiming();
            e.edit->SetText(text);
            e.host.UpdateLayout();
            state.ResumeTiming();
        }
        e.edit->SetCaretPosition(20);
        e.host.KeyDown(Qt::Key_Backspace, {}, {});
        e.host.KeyDown(Qt::Key_End, {}, {});
        e.host.UpdateLayout();
    }
    if (e.edit->CaretPosition() != e.edit->Text().size())
        state.SkipWithError("End left the caret before the end");
}
void BM_EndAfterDeletingNearTheStart_NoSpaces(benchmark::State& state) { EndAfterDeletingNearTheStart(state, Base64Line); }
void BM_EndAfterDeletingNearTheStart_RightToLeft(benchmark::State& state) { EndAfterDeletingNearTheStart(state, HebrewLine); }
BENCHMARK(BM_EndAfterDeletingNearTheStart_NoSpaces)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndAfterDeletingNearTheStart_RightToLeft)->Apply(Lengthen)->Unit(benchmark::kMicrosecond);

// A character typed in the middle of a 4,096-character line of mixed scripts, and the line laid
// out again (the text set back, untimed, every 256 characters).
void BM_TypeInAMixedLine(benchmark::State& state)
{
    const QString text = MixedLine(4096);
    TEditOnHost e(1, true);
    e.edit->SetText(text);
    e.host.UpdateLayout();
    e.host.SetFocused(e.edit);
    e.edit->SetCaretPosition(2048);
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 256 == 0) {
            state.PauseTiming();
            e.edit->SetText(text);
            e.edit->SetCaretPosition(2048);
            e.host.UpdateLayout();
            state.ResumeTiming();
        }
        e.host.KeyDown(Qt::Key_X, QStringLiteral("x"), {});
        e.host.UpdateLayout();
    }
    if (e.edit->Text().size() == text.size())
        state.SkipWithError("nothing typed");
}
BENCHMARK(BM_TypeInAMixedLine)->Unit(benchmark::kMicrosecond);

// A new edit given a line without spaces, or right to left, with the caret at its end, as a
// paste leaves it, and laid out: the line seen for the first time.
void FirstLayoutAtTheEnd(benchmark::State& state, QString (*line)(int))
{
    const QString text = line(int(state.range(0)));
    for (auto _ : state) {
        TEditOnHost e(1, true);
        e.edit->SetText(text);
        e.host.UpdateLayout();
    }
}
void BM_FirstLayoutAtTheEnd_NoSpaces(benchmark::State& state) { FirstLayoutAtTheEnd(state, Base64Line); }
void BM_FirstLayoutAtTheEnd_RightToLeft(benchmark::State& state) { FirstLayoutAtTheEnd(state, HebrewLine); }
void BM_FirstLayoutAtTheEnd_Embedded(benchmark::State& state) { FirstLayoutAtTheEnd(state, EmbeddedLine); }
BENCHMARK(BM_FirstLayoutAtTheEnd_NoSpaces)->Apply(Lengthen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLayoutAtTheEnd_RightToLeft)->Apply(Lengthen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLayoutAtTheEnd_Embedded)->Apply(Lengthen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
