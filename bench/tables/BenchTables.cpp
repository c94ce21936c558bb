// Loading and saving colour tables: a file of n lines through
// CColourTable::load and save, and the reader alone on a table held in memory.
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// n entries with varied components and names of a usual length.
void fillTable(CColourTable& table, int n)
{
    table.setHeader(QStringLiteral("#Benchmark table\n#Generated for timing"));
    for (int i = 0; i < n; ++i) {
        const RgbColour colour{(i % 256) / 255.0, ((i / 256) % 256) / 255.0, ((i * 7) % 256) / 255.0};
        table.addEntry(new ColourEntry(QStringLiteral("Benchmark colour number %1").arg(i), colour));
    }
}

QByteArray tableBytes(int n)
{
    CLibColourTable table;
    fillTable(table, n);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeColourTable(buffer, table);
    return bytes;
}

void BM_LoadTableFile(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.clrtable"));
    {
        CLibColourTable table;
        fillTable(table, n);
        if (!table.save(nullptr, path, true)) {
            state.SkipWithError("cannot write the table file");
            return;
        }
    }
    CLibColourTable table;
    for (auto _ : state) {
        int line = 0;
        if (table.load(path, &line) != 0) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(table.count());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SaveTableFile(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.clrtable"));
    CLibColourTable table;
    fillTable(table, n);
    for (auto _ : state) {
        if (!table.save(nullptr, path, true)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadTableFromMemory(benchmark::State& state)
{
    const int n = int(state.range(0));
    QByteArray bytes = tableBytes(n);
    CLibColourTable table;
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        table.clear();
        int line = 0;
        if (readColourTable(buffer, table, &line) != 0) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(table.count());
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_LoadTableFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveTableFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadTableFromMemory)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
