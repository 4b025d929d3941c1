// One frame of Veskel's Standard page (check boxes, edits, buttons, memos, list boxes, combo
// boxes, scroll bars, panels) painted in a built-in VCL style and unstyled (Fusion) in the same
// run; "ratio" is the styled time per frame over the unstyled one (goal: at most 2).
#include "VeskelFrames.h"
#include "VeskelMain.h"

#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "styles/StyleManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr QSize PageSize(677, 582);

// Gives Widget and every widget below it a style of its own, so that a later change of the
// application's style leaves them alone.
void KeepStyle(QWidget* widget, QStyle* style)
{
    widget->setStyle(style);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->setStyle(style);
}

struct Pages {
    std::unique_ptr<QStyle> fusion{QStyleFactory::create("Fusion")};
    std::unique_ptr<TBaseFrame> unstyled;
    std::unique_ptr<TBaseFrame> styled;

    explicit Pages(const char* styleName)
    {
        InitVeskel();
        InitBuiltinResources();
        unstyled.reset(CreateStandardControlsFrame());
        unstyled->resize(PageSize);
        KeepStyle(unstyled.get(), fusion.get());
        QTemporaryDir dir;
        const QString file = dir.filePath("style.vsf");
        TResourceStream stream("styles", styleName);
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(stream.Memory(), stream.Size());
        out.close();
        TStyleManager::SetStyle(TStyleManager::LoadFromFile(file, true));
        styled.reset(CreateStandardControlsFrame());
        styled->resize(PageSize);
    }
    ~Pages() { TStyleManager::ResetForTesting(); }
};

void Paint(QWidget& page, QImage& image)
{
    QPainter painter(&image);
    page.render(&painter);
}

void BM_StandardPage(benchmark::State& state, const char* styleName, bool animate)
{
    Pages pages(styleName);
    // As Veskel runs: styled controls fade between their states.
    TStyleManager::SetAnimationOnControls(animate);
    QImage image(PageSize, QImage::Format_ARGB32_Premultiplied);
    // The first frames fill the caches of both.
    Paint(*pages.unstyled, image);
    Paint(*pages.styled, image);
    double fusionSeconds = 0, styledSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Paint(*pages.unstyled, image);
        const auto t1 = Clock::now();
        Paint(*pages.styled, image);
        const auto t2 = Clock::now();
        fusionSeconds += std::chrono::duration<double>(t1 - t0).count();
        styledSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(image.constBits());
    }
    const double frames = double(state.iterations());
    state.counters["fusion_ms"] = fusionSeconds / frames * 1000;
    state.counters["styled_ms"] = styledSeconds / frames * 1000;
    state.counters["ratio"] = fusionSeconds > 0 ? styledSeconds / fusionSeconds : 0;
}

BENCHMARK_CAPTURE(BM_StandardPage, Classic, "DefaultStyle", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandardPage, Flat, "DefaultModernStyle", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandardPage, FlatDark, "DefaultModernDarkStyle", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandardPage, FlatDarkAnimated, "DefaultModernDarkStyle", true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
