// The FireMonkey export of the largest built-in style (the one with the most image pixels), end
// to end: conversion into style text, then the save step that parses it and writes the .style
// file. Beside it the conversion alone and the PNG encoding of the style's images alone, which
// the conversion contains. Bytes processed are the images' pixel bytes.
#include "fmx-export/ImageResources.h"
#include "fmx-export/StyleSaveStep.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Sums the byte count of every bitmap in the style. This total picks the largest style and is also
// the bytes-processed figure, so throughput reads as image bytes per second.
int64_t PixelBytes(const TSeStyleSource& style)
{
    int64_t bytes = 0;
    for (int i = 0; i < style.Bitmaps()->Count(); ++i)
        bytes += style.Bitmaps()->GetImage(i)->ByteCount();
    return bytes;
}

// Style is replaced only when a style has strictly more pixel bytes than the current best. On a
// tie the earlier style stays, and if no style passes the filter, Style stays null.
struct LargestStyle {
    std::unique_ptr<TSeStyleSource> Style;
    int64_t Bytes = 0;

    LargestStyle()
    {
        // The engine and the built-in resources are set up before any resource stream is opened.
        InitStyleEngine();
        InitBuiltinResources();
        for (const builtin::BuiltinStyle& b : builtin::BuiltinStyles()) {
            // VCL-kind styles are skipped, so only the other built-in styles compete.
            if (b.kind == builtin::tkVCL)
                continue;
            TResourceStream resource(builtin::ResourcePrefix, b.resourceName);
            auto style = std::make_unique<TSeStyleSource>();
            style->LoadFromStream(resource);
            const int64_t bytes = PixelBytes(*style);
            if (bytes > Bytes) {
                Bytes = bytes;
                Style = std::move(style);
            }
        }
    }
};

// The function-local static loads and compares all styles once, on the first call made before a
// timed loop, and all three benchmarks share the chosen style.
LargestStyle& Largest()
{
    static LargestStyle largest;
    return largest;
}

void BM_ExportLargestBuiltinStyle(benchmark::State& state)
{
    LargestStyle& s = Largest();
    int64_t fileBytes = 0;
    for (auto _ : state) {
        TMemoryStream file;
        const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(*s.Style, file);
        // A failed export flags the run with an error, but the loop keeps going.
        if (!result.Ok())
            state.SkipWithError("export failed");
        // Only the last iteration's file size is kept, and it is reported in KiB.
        fileBytes = file.Size();
        benchmark::DoNotOptimize(file.Data().data());
    }
    state.SetBytesProcessed(state.iterations() * s.Bytes);
    state.SetLabel(s.Style->Name().toStdString());
    state.counters["file_KiB"] = double(fileBytes) / 1024.0;
}
BENCHMARK(BM_ExportLargestBuiltinStyle)->Unit(benchmark::kMillisecond);

void BM_ConvertLargestBuiltinStyle(benchmark::State& state)
{
    LargestStyle& s = Largest();
    for (auto _ : state) {
        TStringList lines;
        // The third argument is computed inside the timed loop, so its cost is measured too.
        ConvertStyleToFireMonkey(*s.Style, lines, HasNoFormObject(*s.Style));
        benchmark::DoNotOptimize(lines.Count());
    }
    state.SetBytesProcessed(state.iterations() * s.Bytes);
}
BENCHMARK(BM_ConvertLargestBuiltinStyle)->Unit(benchmark::kMillisecond);

void BM_PngEncodingOfLargestBuiltinStyle(benchmark::State& state)
{
    LargestStyle& s = Largest();
    const TseBitmapList& images = *s.Style->Bitmaps();
    for (auto _ : state)
        for (int i = 0; i < images.Count(); ++i)
            benchmark::DoNotOptimize(BitmapToPng(*images.GetImage(i)).size());
    state.SetBytesProcessed(state.iterations() * s.Bytes);
    state.counters["images"] = images.Count();
}
BENCHMARK(BM_PngEncodingOfLargestBuiltinStyle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when none is given, and before the application object
    // exists, because the application object reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
