// The FireMonkey style parser beside the run-time library's ObjectTextToBinary on the same
// text of about 20 MB, in MB of text per second: object-heavy text (the styles of the exported
// Windows Modern style but its pictures, repeated) and hex-heavy text (its picture objects,
// whose PNG data dominate real style files, repeated).
#include "fmx/StyleText.h"
#include "rtl/Streaming.h"

#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The children of the exported Windows Modern style that Pick takes, written out once and
// repeated under one container to about 20 MB.
QString RepeatedStyles(bool (*pick)(const TFmxObject&))
{
    QFile file(QStringLiteral(FMX_EXPORTED_STYLES "/DefaultFMXWinModernStyle.style"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the exported styles are missing\n");
        std::abort();
    }
    const auto root = ParseStyleText(DecodeStyleText(file.readAll()));
    QString block;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const TFmxObject& child = root->Child(i);
        if (pick(child)) {
            QString lines = WriteStyleText(child);
            lines.replace(QRegularExpression("(?m)^"), "  ");
            block += lines;
        }
    }
    QString t = "object TStyleContainer\r\n";
    while (t.size() < 20 * 1000 * 1000)
        t += block;
    return t + "end\r\n";
}

// Every style but the description and the images.
const QString& ButtonStylesText()
{
    static const QString text = RepeatedStyles([](const TFmxObject& child) {
        return child.ClassName() != "TImage" && child.ClassName() != "TStyleDescription";
    });
    return text;
}

// The images (their PNG data in hexadecimal).
const QString& PicturesText()
{
    static const QString text = RepeatedStyles([](const TFmxObject& child) { return child.ClassName() == "TImage"; });
    return text;
}

// Each reader on each text, in MB of text per second.
void BM_ParseStyleText(benchmark::State& state, const QString& (*text)())
{
    const QString& t = text();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStyleText(t, TStyleReadMode::Lenient));
    state.SetBytesProcessed(int64_t(state.iterations()) * t.size());
}

void BM_ObjectTextToBinary(benchmark::State& state, const QString& (*text)())
{
    const QString& t = text();
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectTextToBinary(t));
    state.SetBytesProcessed(int64_t(state.iterations()) * t.size());
}

BENCHMARK_CAPTURE(BM_ParseStyleText, ButtonStyles, &ButtonStylesText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ObjectTextToBinary, ButtonStyles, &ButtonStylesText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ParseStyleText, Pictures, &PicturesText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ObjectTextToBinary, Pictures, &PicturesText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
