// Reading FireMonkey style text from the file's bytes to the object tree, beside the run-time
// library's ObjectTextToBinary on the same bytes, on about 20 MB of object-heavy text (the
// styles of the exported Windows Modern style but its pictures, repeated) and of hex-heavy text
// (its picture objects, whose PNG data dominate real style files, repeated), in MB of the file
// per second. The parts: decoding the bytes in each encoding a style file comes in, and
// parsing text already decoded.
#include "fmx/StyleStreaming.h"
#include "fmx/StyleText.h"
#include "rtl/Classes.h"
#include "rtl/Streaming.h"

#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Page faults so far: fresh memory costs a fault per page, which on a virtual machine can
// outweigh the reading itself; each benchmark reports its faults per iteration.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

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

// The file's bytes: 8-bit text, as the style streaming writes it.
const QByteArray& ButtonStylesFile()
{
    static const QByteArray bytes = ButtonStylesText().toLatin1();
    return bytes;
}

const QByteArray& PicturesFile()
{
    static const QByteArray bytes = PicturesText().toLatin1();
    return bytes;
}

// Bytes to tree: the style streaming's reading, as the viewers load a file.
void BM_LoadStyleFromBytes(benchmark::State& state, const QByteArray& (*file)())
{
    const QByteArray& bytes = file();
    const long faults = PageFaults();
    for (auto _ : state) {
        TMemoryStream stream(bytes);
        benchmark::DoNotOptimize(TStyleStreaming::LoadFromStream(stream, TStyleReadMode::Lenient));
    }
    state.counters["faults"] = double(PageFaults() - faults) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_ObjectTextToBinary(benchmark::State& state, const QByteArray& (*file)())
{
    const QByteArray& bytes = file();
    const long faults = PageFaults();
    for (auto _ : state) {
        TMemoryStream input(bytes);
        TMemoryStream output;
        ObjectTextToBinary(input, output);
        benchmark::DoNotOptimize(output.Size());
    }
    state.counters["faults"] = double(PageFaults() - faults) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// The parser alone, on text already decoded.
void BM_ParseDecodedText(benchmark::State& state, const QString& (*text)())
{
    const QString& t = text();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStyleText(t, TStyleReadMode::Lenient));
    state.SetBytesProcessed(int64_t(state.iterations()) * t.size());
}

// Decoding alone, the hex-heavy text in each encoding of a style file.
enum class Encoding { Ansi, Utf8WithMark, Utf16WithMark };

void BM_DecodeStyleText(benchmark::State& state, Encoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Ansi: bytes = PicturesFile(); break;
    case Encoding::Utf8WithMark: bytes = "\xEF\xBB\xBF" + PicturesText().toUtf8(); break;
    case Encoding::Utf16WithMark:
        bytes = QByteArray("\xFF\xFE", 2)
            + QByteArray(reinterpret_cast<const char*>(PicturesText().utf16()), PicturesText().size() * 2);
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeStyleText(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

BENCHMARK_CAPTURE(BM_LoadStyleFromBytes, ButtonStyles, &ButtonStylesFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ObjectTextToBinary, ButtonStyles, &ButtonStylesFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadStyleFromBytes, Pictures, &PicturesFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ObjectTextToBinary, Pictures, &PicturesFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ParseDecodedText, ButtonStyles, &ButtonStylesText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ParseDecodedText, Pictures, &PicturesText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_DecodeStyleText, Ansi, Encoding::Ansi)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_DecodeStyleText, Utf8WithMark, Encoding::Utf8WithMark)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_DecodeStyleText, Utf16WithMark, Encoding::Utf16WithMark)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
