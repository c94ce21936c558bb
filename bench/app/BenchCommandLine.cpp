// The command line's batch match: many queries against one large table, the
// queries spread over the cores the process is given (scripts/bench.sh pins
// it to one; run it under "taskset -c 0-3" for four).
#include "app/CommandLineMatching.h"
#include "colour/ColourConversions.h"
#include "tables/CLibColourTable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <random>

namespace {

// The size of the largest public colour-name lists.
constexpr int TableSize = 31881;

const CLibColourTable& largeTable()
{
    static CLibColourTable* table = [] {
        auto* t = new CLibColourTable;
        std::mt19937 random(31881);
        std::uniform_int_distribution<int> channel(0, 255);
        for (int i = 0; i < TableSize; ++i)
            t->addEntry(QStringLiteral("Colour %1").arg(i),
                        RgbColour{channel(random) / 255.0, channel(random) / 255.0,
                                  channel(random) / 255.0});
        return t;
    }();
    return *table;
}

QVector<MatchReport> queries(int count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    QVector<MatchReport> reports(count);
    for (MatchReport& r : reports) {
        const RgbColour rgb{channel(random) / 255.0, channel(random) / 255.0, channel(random) / 255.0};
        r.query = QueryColour{rgb, rgbToLab(rgb)};
    }
    return reports;
}

void BM_BatchMatch(benchmark::State& state)
{
    const PreparedMatchTable table(largeTable());
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QVector<MatchReport> reports = queries(count);
        state.ResumeTiming();
        table.answer(reports, ListedRows::listingRule(4));
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["queries/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
}
BENCHMARK(BM_BatchMatch)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneQuery(benchmark::State& state)
{
    const PreparedMatchTable table(largeTable());
    MatchReport report = queries(1).first();
    for (auto _ : state) {
        table.fill(report, ListedRows::listingRule(4));
        benchmark::DoNotOptimize(report.rows);
    }
}
BENCHMARK(BM_OneQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
