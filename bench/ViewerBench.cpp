// The FireMonkey viewers with the largest exported built-in style: from start (loading the
// style file and the default look) to the first painted frame of Pellith's button page and of
// each page of Brannoc, beside the parse of the same file alone; Brannoc's page switch (show
// the next page and paint it); and the styled painting of each whole page once its scenes are
// built (the form's one canvas painted again). Qt's offscreen platform.
#include "fmx/StyleStreaming.h"
#include "fmx/runtime/StyleBook.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

const QString StylesDir = QStringLiteral(FMX_EXPORTED_STYLES);

QString LargestStyle()
{
    const QFileInfoList files = QDir(StylesDir).entryInfoList({"*.style"}, QDir::Files, QDir::Size);
    if (files.isEmpty())
        std::abort();
    return files.front().absoluteFilePath();
}

void BM_ParseLargestStyle(benchmark::State& state)
{
    QFile file(LargestStyle());
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = file.readAll();
    InitViewerStyles();
    for (auto _ : state) {
        TMemoryStream stream(bytes);
        benchmark::DoNotOptimize(TStyleStreaming::LoadFromStream(stream));
    }
    state.SetLabel(QFileInfo(file).fileName().toStdString());
}
BENCHMARK(BM_ParseLargestStyle)->Unit(benchmark::kMillisecond);

void BM_PellithFirstFrame(benchmark::State& state)
{
    const QString style = LargestStyle();
    for (auto _ : state) {
        InitViewerStyles(); // the default look is read again on first use
        if (!LoadViewerStyle(style).isEmpty())
            std::abort();
        TPellithFrm form;
        form.FormCreate(ParsePellithCommandLine({style, "@@10", "0", "buttonstyle", "@@platform"}));
        benchmark::DoNotOptimize(form.grab());
    }
    TStyleManager::SetStyle(nullptr);
}
BENCHMARK(BM_PellithFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BrannocFirstFrame(benchmark::State& state)
{
    const QString style = LargestStyle();
    const int page = int(state.range(0));
    for (auto _ : state) {
        InitViewerStyles();
        if (!LoadViewerStyle(style).isEmpty())
            std::abort();
        TBrannocFrm form;
        form.FormCreate(1);
        form.TabControl1->SetTabIndex(page);
        benchmark::DoNotOptimize(form.grab());
    }
    TStyleManager::SetStyle(nullptr);
}
BENCHMARK(BM_BrannocFirstFrame)->DenseRange(0, BrannocPageCount - 1)->Unit(benchmark::kMillisecond);

void BM_BrannocPageSwitch(benchmark::State& state)
{
    InitViewerStyles();
    if (!LoadViewerStyle(LargestStyle()).isEmpty())
        std::abort();
    TBrannocFrm form;
    form.FormCreate(1);
    form.grab();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % BrannocPageCount;
        form.TabControl1->SetTabIndex(page);
        benchmark::DoNotOptimize(form.grab());
    }
    TStyleManager::SetStyle(nullptr);
}
BENCHMARK(BM_BrannocPageSwitch)->Unit(benchmark::kMillisecond);

void BM_BrannocPagePaint(benchmark::State& state)
{
    InitViewerStyles();
    if (!LoadViewerStyle(LargestStyle()).isEmpty())
        std::abort();
    TBrannocFrm form;
    form.FormCreate(1);
    form.TabControl1->SetTabIndex(int(state.range(0)));
    QImage canvas(form.size(), QImage::Format_ARGB32_Premultiplied);
    form.render(&canvas);
    for (auto _ : state) {
        form.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    TStyleManager::SetStyle(nullptr);
}
BENCHMARK(BM_BrannocPagePaint)->DenseRange(0, BrannocPageCount - 1)->Unit(benchmark::kMillisecond);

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
