// Benchmarks of the colour core: CIEDE2000 throughput, one pair at a time and
// through the vector kernels; a whole match of a prepared table (scoring and
// search by lightness) on one thread and on the cores the process may use,
// and its memory; averaging a whole photo's pixels. Run in a Release build by scripts/bench.sh.

#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/DeltaE2000Kernels.h"
#include "colour/MatchRanking.h"
#include "colour/MatchScoring.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThreadPool>

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

// Every operator new of the process is counted, so that a benchmark can report
// the most memory a match held at once (Qt's containers allocate with malloc
// and are measured with mallinfo2 instead).
namespace {

std::atomic<long long> newBytesInUse{0};
std::atomic<long long> newBytesPeak{0};

void countAllocation(void* p)
{
    const long long now = newBytesInUse += static_cast<long long>(malloc_usable_size(p));
    long long peak = newBytesPeak.load();
    while (now > peak && !newBytesPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    countAllocation(p);
    return p;
}

void operator delete(void* p) noexcept
{
    if (p) {
        newBytesInUse -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

// Bytes the heap holds for the program, small blocks and mapped ones.
long long heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

double megabytes(long long bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// The size of the largest public colour-name lists.
constexpr int NamedTableSize = 31881;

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
            table->addEntry(QStringLiteral("Colour %1").arg(i), randomColour(random));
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

// The same pairs through each vector kernel this processor runs (0 the best,
// the last the SSE2 baseline; avx512, avx2, sse2 where all three run), on one
// thread. DeltaE2000Pairs above is the baseline of the same run.
void DeltaE2000Kernel(benchmark::State& state)
{
    const auto& kernels = deltae2000kernels::available();
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    if (which >= kernels.size()) {
        state.SkipWithError("no such kernel on this processor");
        return;
    }
    QRandomGenerator random(1);
    std::vector<float> L, a, b;
    for (int i = 0; i < 4096; ++i) {
        const LabColour lab = rgbToLab(randomColour(random));
        L.push_back(static_cast<float>(lab.L));
        a.push_back(static_cast<float>(lab.a));
        b.push_back(static_cast<float>(lab.b));
    }
    std::vector<float> out(L.size());
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    for (auto _ : state) {
        kernels[which].kernel(L.data(), a.data(), b.data(), L.size(), sample, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(L.size()));
    state.SetLabel(kernels[which].name);
}
BENCHMARK(DeltaE2000Kernel)->DenseRange(0, 2);

// A whole match of a prepared table, as the page and the command line run
// it: the entries near the sample in lightness scored, the listed rows kept
// (listing rule, minimum 4) and made into results; on one thread, or spread
// over two or four threads (the global pool's size; the calling thread takes
// part).
void MatchPrepared(benchmark::State& state)
{
    const CLibColourTable& table = randomTable(static_cast<int>(state.range(0)));
    const int threadCount = static_cast<int>(state.range(1));
    const ScoringThreads threads = threadCount > 1 ? ScoringThreads::Spread : ScoringThreads::One;
    QThreadPool::globalInstance()->setMaxThreadCount(threadCount);
    const CPreparedMatchTable prepared(table);
    QRandomGenerator random(3);
    int rows = 0;
    for (auto _ : state) {
        const CMatchResults results =
            prepared.matchListed(rgbToLab(randomColour(random)), ListedRows::listingRule(4), threads);
        for (int row = 0; row < results.count(); ++row)
            benchmark::DoNotOptimize(results.at(row));
        rows += results.count();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MatchPrepared)
    ->ArgNames({"n", "threads"})
    ->ArgsProduct({{1000, NamedTableSize, 1000000}, {1, 2, 4}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What a 1,000,000-entry match holds against what the table holds: the table
// (entries and names), the prepared table (names shared, colours, the L*a*b*
// arrays in lightness order and their table indexes), and a match (the listed
// rows, and at its peak the kept rows of its threads).
void MatchMemory(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const long long beforeTable = heapBytesInUse();
    CLibColourTable table;
    QRandomGenerator random(static_cast<quint32>(n));
    for (int i = 0; i < n; ++i)
        table.addEntry(QStringLiteral("Colour %1").arg(i), randomColour(random));
    const long long tableBytes = heapBytesInUse() - beforeTable;
    const long long beforePrepared = heapBytesInUse();
    const CPreparedMatchTable prepared(table);
    const long long preparedBytes = heapBytesInUse() - beforePrepared;

    long long matchPeak = 0;
    long long matchHeld = 0;
    for (auto _ : state) {
        const long long beforeMatch = heapBytesInUse();
        const long long newBefore = newBytesInUse.load();
        newBytesPeak = newBefore;
        const CMatchResults results =
            prepared.matchListed(rgbToLab(RgbColour{0.6, 0.3, 0.2}), ListedRows::listingRule(4));
        matchPeak = std::max(matchPeak, newBytesPeak.load() - newBefore);
        matchHeld = heapBytesInUse() - beforeMatch;
        benchmark::DoNotOptimize(results.count());
    }

    state.counters["table_MB"] = megabytes(tableBytes);
    state.counters["prepared_MB"] = megabytes(preparedBytes);
    state.counters["match_held_MB"] = megabytes(matchHeld);
    state.counters["match_peak_MB"] = megabytes(matchPeak);
    state.counters["prepared_and_peak_x_table"] = double(preparedBytes + matchPeak) / double(tableBytes);
}
BENCHMARK(MatchMemory)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The cores this process may run on (taskset), which Qt's thread count does
// not look at.
int allowedCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return QThreadPool::globalInstance()->maxThreadCount();
    return std::max(1, CPU_COUNT(&set));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(allowedCores());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
