// Component streaming of 10,000 components with 30 published properties each: binary write
// and read, and the conversions between the binary and the text form.
#include "rtl/Streaming.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Each benchmark reports items processed as iterations times this count, and Data builds and
// streams this many components.
constexpr int ItemCount = 10000;

// The enumeration type is built once, on the first call, and the static owner keeps it alive for
// the rest of the program, so every class info that stores the returned pointer can keep using it.
PTypeInfo ShadeType()
{
    static const auto t = MakeEnumType("TShade", {"shLight", "shMedium", "shDark", "shBlack"});
    return t.get();
}

// 12 integers, 6 strings, 6 enumerations, 3 Booleans, 3 floats.
class TBenchItem : public TComponent {
    RTL_CLASS_INFO
public:
    using TComponent::TComponent;
    std::array<int32_t, 12> Ints{};
    std::array<QString, 6> Strs;
    // Each entry holds an ordinal from 0 to 3, one of the four names registered in ShadeType.
    std::array<int, 6> Enums{};
    std::array<bool, 3> Bools{};
    std::array<double, 3> Floats{};
};

// Registers 30 properties on the first call: Int0 to Int11, Text0 to Text5, Shade0 to Shade5,
// Flag0 to Flag2 and Scale0 to Scale2. Each getter and setter captures its array index by value,
// so the property "Int3" reads and writes Ints[3].
const TClassInfo* TBenchItem::StaticClassInfo()
{
    static const TClassInfo* info = [] {
        TClassInfoBuilder<TBenchItem> b("TBenchItem", TComponent::StaticClassInfo());
        for (int i = 0; i < 12; ++i)
            b.PropFn<int32_t>(QString("Int%1").arg(i), TypeInfoInteger(), [i](const TBenchItem* o) { return o->Ints[i]; },
                              [i](TBenchItem* o, int32_t v) { o->Ints[i] = v; });
        for (int i = 0; i < 6; ++i)
            b.PropFn<QString>(QString("Text%1").arg(i), TypeInfoString(), [i](const TBenchItem* o) { return o->Strs[i]; },
                              [i](TBenchItem* o, QString v) { o->Strs[i] = std::move(v); });
        for (int i = 0; i < 6; ++i)
            b.PropFn<int>(QString("Shade%1").arg(i), ShadeType(), [i](const TBenchItem* o) { return o->Enums[i]; },
                          [i](TBenchItem* o, int v) { o->Enums[i] = v; });
        for (int i = 0; i < 3; ++i)
            b.PropFn<bool>(QString("Flag%1").arg(i), TypeInfoBoolean(), [i](const TBenchItem* o) { return o->Bools[i]; },
                           [i](TBenchItem* o, bool v) { o->Bools[i] = v; });
        for (int i = 0; i < 3; ++i)
            b.PropFn<double>(QString("Scale%1").arg(i), TypeInfoDouble(), [i](const TBenchItem* o) { return o->Floats[i]; },
                             [i](TBenchItem* o, double v) { o->Floats[i] = v; });
        return b.Build();
    }();
    return info;
}

// Items keeps the source components, and Texts holds one text form per component as the input of
// BM_TextToBinary. TextBytes sums those texts' byte sizes for that benchmark's bytes processed.
struct TData {
    std::vector<std::unique_ptr<TBenchItem>> Items;
    QByteArray Binary; // the 10,000 component streams one after another
    std::vector<QString> Texts;
    int64_t TextBytes = 0;
};

// The data is built on the first call, which each benchmark makes before its timed loop, so the
// setup cost is never timed and all four benchmarks share one set of data.
const TData& Data()
{
    static const TData data = [] {
        TData d;
        TMemoryStream s;
        for (int n = 0; n < ItemCount; ++n) {
            auto item = std::make_unique<TBenchItem>(nullptr);
            item->SetName(QString("Item%1").arg(n));
            for (int i = 0; i < 12; ++i)
                item->Ints[i] = (n * 7919 + i * 104729) % (i < 4 ? 100 : i < 8 ? 30000 : 2000000000) + 1;
            for (int i = 0; i < 6; ++i)
                item->Strs[i] = QString("Value %1 of property %2").arg(n).arg(i);
            for (int i = 0; i < 6; ++i)
                item->Enums[i] = (n + i) % 4;
            for (int i = 0; i < 3; ++i)
                item->Bools[i] = (n + i) % 2 == 0;
            for (int i = 0; i < 3; ++i)
                item->Floats[i] = 1.0 + n * 0.001 + i;
            // Each component gets its own writer, but all of them write to the one stream s, so
            // the components lie one after another in Binary.
            TWriter w(s);
            w.WriteComponent(*item);
            d.Items.push_back(std::move(item));
        }
        d.Binary = s.Data();
        TMemoryStream in(d.Binary);
        // The loop relies on each ObjectBinaryToText call consuming exactly one component stream
        // from in, which gives one text per component.
        while (in.Remaining() > 0) {
            TMemoryStream text;
            ObjectBinaryToText(in, text);
            d.TextBytes += text.Size();
            d.Texts.push_back(QString::fromUtf8(text.Data()));
        }
        return d;
    }();
    return data;
}

// Each iteration writes all components into a fresh stream. Bytes processed counts the size of the
// binary that Data produced with the same writes.
void BM_Write(benchmark::State& state)
{
    const TData& d = Data();
    for (auto _ : state) {
        TMemoryStream s;
        for (const auto& item : d.Items) {
            TWriter w(s);
            w.WriteComponent(*item);
        }
        // Keeps the written buffer observable, so the writes cannot be optimized away.
        benchmark::DoNotOptimize(s.Data().data());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
    state.SetBytesProcessed(state.iterations() * d.Binary.size());
}

void BM_Read(benchmark::State& state)
{
    const TData& d = Data();
    // The 10,000 target components are allocated before timing. Each iteration reads into the same
    // objects and overwrites their properties.
    std::vector<std::unique_ptr<TBenchItem>> pool;
    for (int n = 0; n < ItemCount; ++n)
        pool.push_back(std::make_unique<TBenchItem>(nullptr));
    for (auto _ : state) {
        TMemoryStream s(d.Binary);
        for (auto& item : pool) {
            TReader r(s);
            r.ReadComponent(*item);
        }
    }
    // After timing, the last component's last string is checked against its source. A mismatch
    // marks the run as failed.
    if (pool.back()->Strs[5] != d.Items.back()->Strs[5])
        state.SkipWithError("read back differs");
    state.SetItemsProcessed(state.iterations() * ItemCount);
    state.SetBytesProcessed(state.iterations() * d.Binary.size());
}

void BM_BinaryToText(benchmark::State& state)
{
    const TData& d = Data();
    for (auto _ : state) {
        TMemoryStream in(d.Binary);
        TMemoryStream out;
        while (in.Remaining() > 0)
            ObjectBinaryToText(in, out);
        benchmark::DoNotOptimize(out.Data().data());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
    state.SetBytesProcessed(state.iterations() * d.Binary.size());
}

void BM_TextToBinary(benchmark::State& state)
{
    const TData& d = Data();
    for (auto _ : state) {
        for (const QString& text : d.Texts)
            benchmark::DoNotOptimize(ObjectTextToBinary(text).size());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
    // Bytes processed counts the text form's bytes in TextBytes, not the binary size.
    state.SetBytesProcessed(state.iterations() * d.TextBytes);
}

} // namespace

BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextToBinary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
