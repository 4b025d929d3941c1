// The FireMonkey style parser beside the run-time library's ObjectTextToBinary on the same
// object-heavy text: the button styles of the exported Windows Modern style, repeated to
// about 20 MB, in MB of text per second.
#include "fmx/StyleText.h"
#include "rtl/Streaming.h"

#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString& ButtonStylesText()
{
    static const QString text = [] {
        QFile file(QStringLiteral(FMX_EXPORTED_STYLES "/DefaultFMXWinModernStyle.style"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the exported styles are missing\n");
            std::abort();
        }
        const auto root = ParseStyleText(DecodeStyleText(file.readAll()));
        // Every style but the description and the images, written out once.
        QString block;
        for (int i = 0; i < root->ChildCount(); ++i) {
            const TFmxObject& child = root->Child(i);
            if (child.ClassName() != "TImage" && child.ClassName() != "TStyleDescription") {
                QString lines = WriteStyleText(child);
                lines.replace(QRegularExpression("(?m)^"), "  ");
                block += lines;
            }
        }
        QString t = "object TStyleContainer\r\n";
        for (int n = 0; t.size() < 20 * 1000 * 1000; ++n)
            t += block;
        return t + "end\r\n";
    }();
    return text;
}

void BM_ParseStyleText_ButtonStyles(benchmark::State& state)
{
    const QString& text = ButtonStylesText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStyleText(text, TStyleReadMode::Lenient));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ParseStyleText_ButtonStyles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ObjectTextToBinary_ButtonStyles(benchmark::State& state)
{
    const QString& text = ButtonStylesText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectTextToBinary(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ObjectTextToBinary_ButtonStyles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
