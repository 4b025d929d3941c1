// Nine-slice drawing of a 64 x 64 image link with margins 8 onto a 1920 x 1080 bitmap: corners
// unscaled, edges and centre stretched or tiled, copied or alpha-blended.
#include "style-engine/StyleBitmap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 64;
constexpr int Margin = 8;
constexpr int TargetWidth = 1920;
constexpr int TargetHeight = 1080;

void MakeSource(TseBitmap& image)
{
    image.SetSize(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const uint32_t a = (x + y) % 3 ? 255 : 128; // some pixels need blending
            image.SetPixel(x, y, (a << 24) | ((x * 4 * a / 255) << 16) | ((y * 4 * a / 255) << 8) | (a / 2));
        }
}

void DrawPiece(const TseBitmap& image, TCanvas& canvas, const TRect& src, const TRect& dst, bool tile)
{
    if (tile)
        image.Tile(canvas, dst, src);
    else
        image.Draw(canvas, dst, src);
}

// One nine-slice picture of the link (L, T, R, B) with margins m over the whole target.
void NineSlice(const TseBitmap& image, TCanvas& canvas, bool tile)
{
    const int L = 0, T = 0, R = Side, B = Side, m = Margin;
    const int W = TargetWidth, H = TargetHeight;
    DrawPiece(image, canvas, TRect(L + m, T + m, R - m, B - m), TRect(m, m, W - m, H - m), tile);
    DrawPiece(image, canvas, TRect(L + m, T, R - m, T + m), TRect(m, 0, W - m, m), tile);
    DrawPiece(image, canvas, TRect(L + m, B - m, R - m, B), TRect(m, H - m, W - m, H), tile);
    DrawPiece(image, canvas, TRect(L, T + m, L + m, B - m), TRect(0, m, m, H - m), tile);
    DrawPiece(image, canvas, TRect(R - m, T + m, R, B - m), TRect(W - m, m, W, H - m), tile);
    image.Draw(canvas, 0, 0, TRect(L, T, L + m, T + m));
    image.Draw(canvas, W - m, 0, TRect(R - m, T, R, T + m));
    image.Draw(canvas, 0, H - m, TRect(L, B - m, L + m, B));
    image.Draw(canvas, W - m, H - m, TRect(R - m, B - m, R, B));
}

void BM_NineSlice(benchmark::State& state)
{
    const bool tile = state.range(0) != 0;
    const bool blend = state.range(1) != 0;
    TseBitmap image;
    MakeSource(image);
    image.SetAlphaBlend(blend);
    TBitmap target(TargetWidth, TargetHeight);
    TCanvas& canvas = *target.Canvas();
    for (auto _ : state) {
        NineSlice(image, canvas, tile);
        benchmark::DoNotOptimize(target.Bits());
    }
    // Pixels of the target covered per second.
    state.SetItemsProcessed(state.iterations() * int64_t(TargetWidth) * TargetHeight);
}

} // namespace

BENCHMARK(BM_NineSlice)
    ->ArgNames({"tile", "blend"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

BENCHMARK_MAIN();
