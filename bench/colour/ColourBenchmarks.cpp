// Benchmarks of the colour core: CIEDE2000 throughput, scoring and ranking a
// library table, and averaging a whole photo's pixels. Run on one core in a
// Release build (scripts/bench.sh).

#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/MatchScoring.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

RgbColour randomColour(QRandomGenerator& random)
{
    return RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                     random.bounded(256) / 255.0};
}

// Tables are built once per size and kept for the whole run.
const CLibColourTable& randomTable(int size)
{
    static std::map<int, std::unique_ptr<CLibColourTable>> tables;
    std::unique_ptr<CLibColourTable>& table = tables[size];
    if (!table) {
        table.reset(new CLibColourTable);
        QRandomGenerator random(static_cast<quint32>(size));
        for (int i = 0; i < size; ++i)
            table->addEntry(new ColourEntry(QStringLiteral("Colour %1").arg(i), randomColour(random)));
    }
    return *table;
}

void DeltaE2000Pairs(benchmark::State& state)
{
    QRandomGenerator random(1);
    std::vector<LabColour> labs;
    for (int i = 0; i < 4096; ++i)
        labs.push_back(rgbToLab(randomColour(random)));
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    for (auto _ : state) {
        for (const LabColour& lab : labs)
            benchmark::DoNotOptimize(deltaE2000(lab, sample));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labs.size()));
}
BENCHMARK(DeltaE2000Pairs);

// The match command's work: score every entry, sort, apply the listing rule,
// then the results are replaced: deleted in rank order (qDeleteAll) or in
// address order (deleteMatchResults, as the page does).
void ScoreAndRankTable(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    const bool byAddress = state.range(1) != 0;
    const RgbColour sample{0.6, 0.3, 0.2};
    for (auto _ : state) {
        QList<MatchResult*> results = scoreTable(table, sample);
        benchmark::DoNotOptimize(listedResultCount(results, 4));
        if (byAddress)
            deleteMatchResults(results);
        else
            qDeleteAll(results);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScoreAndRankTable)
    ->ArgNames({"n", "byAddress"})
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The parts of ScoreAndRankTable, to show where its time goes.
void ScorePartDeltaE(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    for (auto _ : state) {
        for (const ColourEntry* e : table.entries())
            benchmark::DoNotOptimize(deltaE2000(e->lab, sample));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScorePartDeltaE)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ScorePartNewAndDeleteInTableOrder(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QList<MatchResult*> results;
        results.reserve(table.count());
        for (const ColourEntry* e : table.entries())
            results.append(new MatchResult{e->name, e->colour, e->lab, 0.0f});
        benchmark::DoNotOptimize(results.size());
        qDeleteAll(results);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScorePartNewAndDeleteInTableOrder)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ScorePartSort(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    std::vector<MatchResult> storage;
    storage.reserve(table.count());
    for (const ColourEntry* e : table.entries())
        storage.push_back(MatchResult{e->name, e->colour, e->lab, deltaE2000(e->lab, sample)});
    QList<MatchResult*> unsorted;
    for (MatchResult& r : storage)
        unsorted.append(&r);
    for (auto _ : state) {
        state.PauseTiming();
        QList<MatchResult*> results = unsorted;
        results.detach();
        state.ResumeTiming();
        sortMatchResults(results);
        benchmark::DoNotOptimize(results.first());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScorePartSort)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Deleting the records once sorted visits the heap in random order.
void ScorePartDeleteInRankOrder(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    const RgbColour sample{0.6, 0.3, 0.2};
    for (auto _ : state) {
        state.PauseTiming();
        QList<MatchResult*> results = scoreTable(table, sample);
        state.ResumeTiming();
        if (state.range(1))
            deleteMatchResults(results);
        else
            qDeleteAll(results);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) ? "deleteMatchResults" : "qDeleteAll");
}
BENCHMARK(ScorePartDeleteInRankOrder)
    ->ArgNames({"n", "byAddress"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

// A 6000 x 4000 photo (24 megapixels) as QRgb scan lines, of three kinds:
// 0 random colours (the worst case, no colour repeats nearby), 1 a smooth
// gradient (long runs of one colour), 2 the gradient with sensor-like noise of
// up to +-4 per channel (many colours, repeating locally, as in a real photo).
const std::vector<std::uint32_t>& photoPixels(int kind)
{
    static std::vector<std::uint32_t> pixels[3];
    std::vector<std::uint32_t>& p = pixels[kind];
    if (p.empty()) {
        const int width = 6000;
        const int height = 4000;
        p.resize(static_cast<size_t>(width) * height);
        QRandomGenerator random(5);
        const auto noisy = [&random](int v) {
            return static_cast<std::uint32_t>(std::clamp(v + random.bounded(9) - 4, 0, 255));
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int r = x * 255 / width;
                const int g = y * 255 / height;
                const int b = (x + y) * 255 / (width + height);
                std::uint32_t value = 0xff000000u;
                if (kind == 0)
                    value |= random.generate() & 0xffffffu;
                else if (kind == 1)
                    value |= (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
                else
                    value |= (noisy(r) << 16) | (noisy(g) << 8) | noisy(b);
                p[static_cast<size_t>(y) * width + x] = value;
            }
        }
    }
    return p;
}

void AccumulatePhoto(benchmark::State& state)
{
    const ColourAveragingMode mode = state.range(0) ? ColourAveragingMode::Rgb : ColourAveragingMode::Lab;
    const int kind = static_cast<int>(state.range(1));
    const std::vector<std::uint32_t>& pixels = photoPixels(kind);
    for (auto _ : state) {
        ColourAccumulator accumulator(mode);
        accumulator.addPixels(pixels.data(), static_cast<int>(pixels.size()));
        benchmark::DoNotOptimize(accumulator.average());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
    const char* kinds[] = {"random", "smooth", "noisy"};
    state.SetLabel(std::string(state.range(0) ? "rgb, " : "lab, ") + kinds[kind]);
}
BENCHMARK(AccumulatePhoto)
    ->ArgNames({"rgb", "photo"})
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
