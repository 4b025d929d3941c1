// The designer: start to the first painted frame with the default built-in style, and one
// repaint of the object viewer showing the Form of the largest built-in VCL style at 800 %.
// Targets: under 300 ms and under 16 ms.
#include "designer/MainWindow.h"
#include "designer/Startup.h"
#include "rtl/Classes.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleSource.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

void BM_StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmMain window;
        window.resize(992, 654);
        window.show();
        QImage frame = window.grab().toImage();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// The VCL style whose Form covers the most pixels.
int LargestVCLStyleEntry()
{
    int best = 0;
    int64_t bestArea = -1;
    for (int i = 0; i < 3; ++i) {
        TSeStyleSource doc;
        TResourceStream stream("styles", QString::fromUtf8(NewStyleEntries[size_t(i)].Resource));
        doc.LoadFromStream(stream);
        const TSeStyleObject* form = doc.GetObjectByName("Form");
        const int64_t area = form ? int64_t(form->Width()) * form->Height() : 0;
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

void BM_ViewerRepaintAt800(benchmark::State& state)
{
    TfrmMain window;
    window.resize(992, 654);
    window.show();
    window.NewFromEntry(LargestVCLStyleEntry());
    TSeStyleObject* form = window.StyleSource()->GetObjectByName("Form");
    window.SelectTreeNodeOf(form);
    window.SetZoomIndex(3);
    QApplication::processEvents();
    // What a repaint covers: the visible part of the work area.
    const QRect visible = window.WorkScroll->viewport()->rect();
    QImage target(visible.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        window.WorkAreaPaint(painter, visible);
    }
    state.counters["form_w"] = form->Width();
    state.counters["form_h"] = form->Height();
    state.counters["view_w"] = visible.width();
    state.counters["view_h"] = visible.height();
}
BENCHMARK(BM_ViewerRepaintAt800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeQuorlin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
