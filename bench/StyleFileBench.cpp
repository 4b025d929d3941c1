// Loading and saving a style that holds 16 MB of pixels, next to zlib alone inflating and
// deflating the same body in the same run: the file code should add little to zlib's own time.
#include "rtl/Classes.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

// Four 1024 x 1024 images of the kind styles hold: gradients, flat cells, frames with alpha and
// a little noise.
void BuildDocument(TSeStyleSource& doc)
{
    std::mt19937 random(1);
    for (int n = 0; n < 4; ++n) {
        auto image = std::make_unique<TseBitmap>();
        image->SetName(QString("style%1.png").arg(n));
        image->SetSize(1024, 1024);
        for (int y = 0; y < 1024; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image->ScanLine(y));
            for (int x = 0; x < 1024; ++x) {
                const uint32_t cell = uint32_t((x / 64 + y / 64 + n) % 5);
                const uint32_t noise = random() % 4;
                const uint32_t b = (x * 255 / 1024 + cell * 30 + noise) & 0xFF;
                const uint32_t g = (y * 255 / 1024 + noise) & 0xFF;
                const uint32_t r = (cell * 50) & 0xFF;
                const uint32_t a = (x % 64 < 2 || y % 64 < 2) ? 128 : 255;
                row[x] = a << 24 | r << 16 | g << 8 | b;
            }
        }
        doc.Bitmaps()->Add(std::move(image));
    }
    for (int i = 0; i < 50; ++i) {
        auto* o = new TSeButtonObject(nullptr);
        o->SetName(QString("Button%1").arg(i));
        o->Bitmap()->SetName("style0.png");
        o->Bitmap()->SetRect(TRect(i, i, i + 40, i + 20));
        for (int c = 0; c < 5; ++c)
            (new TSeTextObject(o))->SetName(QString("Text%1").arg(c));
        doc.Add(o);
        o->SetBitmaps(doc.Bitmaps());
        o->AfterLoad();
    }
}

struct TData {
    QByteArray File; // the .vsf file
    QByteArray Body; // its decompressed body
};

const TData& Data()
{
    static const TData data = [] {
        // Large blocks from the heap and kept there, for the loader's images and zlib's output
        // alike: the allocator's adaptive thresholds would otherwise keep zlib's one block mapped
        // between iterations but hand the loader's four back to the system, and the comparison
        // would be of page faults.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        InitStyleEngine();
        TSeStyleSource doc;
        BuildDocument(doc);
        TMemoryStream s;
        doc.SaveToStream(s);
        TData d;
        d.File = s.Data();
        const QByteArray compressed = d.File.mid(13);
        z_stream z{};
        inflateInit(&z);
        d.Body.resize(64 << 20);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
        z.avail_in = uInt(compressed.size());
        z.next_out = reinterpret_cast<Bytef*>(d.Body.data());
        z.avail_out = uInt(d.Body.size());
        inflate(&z, Z_FINISH);
        d.Body.resize(qsizetype(z.total_out));
        inflateEnd(&z);
        return d;
    }();
    return data;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Times A and B in each iteration, in alternating order, and reports both and their ratio.
template <class A, class B>
void Paired(benchmark::State& state, const char* nameA, const char* nameB, A&& a, B&& b)
{
    double ta = 0, tb = 0;
    int n = 0;
    for (auto _ : state) {
        const bool aFirst = n % 2 == 0;
        const Clock::time_point t0 = Clock::now();
        aFirst ? a() : b();
        const Clock::time_point t1 = Clock::now();
        aFirst ? b() : a();
        const Clock::time_point t2 = Clock::now();
        ta += aFirst ? Ms(t0, t1) : Ms(t1, t2);
        tb += aFirst ? Ms(t1, t2) : Ms(t0, t1);
        ++n;
    }
    state.counters[nameA] = ta / n;
    state.counters[nameB] = tb / n;
    state.counters["ratio"] = ta / tb;
}

void BM_LoadAgainstZlibInflate(benchmark::State& state)
{
    const TData& d = Data();
    const QByteArray compressed = d.File.mid(13);
    Paired(
        state, "load_ms", "inflate_ms",
        [&] {
            TSeStyleSource doc;
            TMemoryStream s(d.File);
            benchmark::DoNotOptimize(doc.LoadFromStream(s));
        },
        [&] {
            std::vector<Bytef> out(size_t(d.Body.size()));
            uLongf n = uLongf(out.size());
            uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(compressed.constData()),
                       uLong(compressed.size()));
            benchmark::DoNotOptimize(out.data());
        });
}

void BM_SaveAgainstZlibDeflate(benchmark::State& state)
{
    const TData& d = Data();
    TSeStyleSource doc;
    TMemoryStream in(d.File);
    doc.LoadFromStream(in);
    Paired(
        state, "save_ms", "deflate_ms",
        [&] {
            TMemoryStream s;
            doc.SaveToStream(s);
            benchmark::DoNotOptimize(s.Data().constData());
        },
        [&] {
            uLongf n = compressBound(uLong(d.Body.size()));
            std::vector<Bytef> out(n);
            compress2(out.data(), &n, reinterpret_cast<const Bytef*>(d.Body.constData()), uLong(d.Body.size()),
                      Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(out.data());
        });
}

} // namespace

BENCHMARK(BM_LoadAgainstZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SaveAgainstZlibDeflate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
