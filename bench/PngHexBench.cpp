// Image resources of the FireMonkey export: a set of 32-bit images with alpha (four 256 x 256
// and two 512 x 512, drawn like style sheets: rounded gradient shapes on transparency, with a
// little noise) encoded as PNG in hexadecimal text, beside Qt's own PNG encoding of the same
// images. Bytes processed are the images' pixel bytes.
#include "fmx-export/ImageResources.h"
#include "graphics/Bitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Fills a square image with a 4 x 4 grid of cells of side/4 pixels, each holding a rounded
// rectangle inset 4 pixels with corners of radius 6. Pixels within squared distance 36 of the
// inner rectangle are opaque, those within 49 get alpha 96, and the rest are written as 0. Example
// with cell 64 and dy 0: cx 3 gives dx 7, so 49 and alpha 96; cx 2 gives dx 8 and alpha 0.
void Draw(TBitmap& image, int side, uint32_t seed)
{
    image.SetSize(side, side);
    const int cell = side / 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The generator advances for every pixel, transparent ones included, so each image's
            // noise follows only from its seed and its scan position.
            seed = seed * 1664525u + 1013904223u;
            const int cx = x % cell, cy = y % cell;
            const int inset = 4, radius = 6;
            const int dx = std::max({inset + radius - cx, cx - (cell - 1 - inset - radius), 0});
            const int dy = std::max({inset + radius - cy, cy - (cell - 1 - inset - radius), 0});
            const bool inside = dx * dx + dy * dy <= radius * radius;
            const uint32_t a = inside ? 255u : (dx * dx + dy * dy <= (radius + 1) * (radius + 1) ? 96u : 0u);
            const uint32_t noise = (seed >> 28) & 3u;
            // Red rises down each cell: with cell 64 it spans 0 to 251, plus noise 0 to 3.
            const uint32_t r = (uint32_t(cy * 255 / cell) + noise) & 0xFF;
            const uint32_t g = (uint32_t((x / cell) * 60 + cx) + noise) & 0xFF;
            // Blue falls down each cell, from 200 to 102 with cell 64.
            const uint32_t b = 200u - uint32_t(cy * 100 / cell);
            image.SetPixel(x, y, a ? (a << 24) | (r << 16) | (g << 8) | b : 0u);
        }
}

struct ImageSet {
    std::vector<std::unique_ptr<TBitmap>> Images;
    std::vector<QImage> QtImages;
    int64_t PixelBytes = 0;

    ImageSet()
    {
        const int sides[] = {256, 256, 256, 256, 512, 512};
        uint32_t seed = 1;
        for (int side : sides) {
            auto image = std::make_unique<TBitmap>();
            Draw(*image, side, seed++);
            PixelBytes += image->ByteCount();
            // Each row's BytesPerLine bytes are copied unchanged into the ARGB32 scan line, so
            // both encoders start from the same 32-bit values.
            QImage q(side, side, QImage::Format_ARGB32);
            for (int y = 0; y < side; ++y)
                std::memcpy(q.scanLine(y), image->ScanLine(y), size_t(image->BytesPerLine()));
            QtImages.push_back(q);
            Images.push_back(std::move(image));
        }
    }
};

const ImageSet& Set()
{
    // Built once on first call, which both benchmarks make before their timed loops, so drawing is
    // never timed.
    static const ImageSet set;
    return set;
}

void BM_PngHex(benchmark::State& state)
{
    const ImageSet& set = Set();
    int64_t textChars = 0;
    for (auto _ : state) {
        // Reset on each pass so the counter holds the text length of one pass over the six images,
        // not a running total.
        textChars = 0;
        for (const auto& image : set.Images) {
            const QString text = BitmapToPngHex(QStringLiteral("      "), *image);
            textChars += text.size();
            benchmark::DoNotOptimize(text.constData());
        }
    }
    // Both benchmarks report the same pixel bytes per iteration, so their throughputs compare
    // directly.
    state.SetBytesProcessed(state.iterations() * set.PixelBytes);
    state.counters["text_chars"] = double(textChars);
}
BENCHMARK(BM_PngHex)->Unit(benchmark::kMillisecond);

void BM_QtPng(benchmark::State& state)
{
    const ImageSet& set = Set();
    int64_t pngBytes = 0;
    for (auto _ : state) {
        pngBytes = 0;
        for (const QImage& image : set.QtImages) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "png").write(image);
            pngBytes += bytes.size();
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * set.PixelBytes);
    state.counters["png_bytes"] = double(pngBytes);
}
BENCHMARK(BM_QtPng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
