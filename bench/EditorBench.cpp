// The runtime's line editor: the caret placed by a press in a line of 1,000, 100,000 and
// 1,048,576 characters (the most an editor holds), near the line's start, and at its end with
// the line scrolled there; the first press after the text is set, which measures the line up
// to the press; a new edit's first press at the end of its text, which measures it all; and
// End after a letter near the start is typed over (the runs the typing left kept).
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
