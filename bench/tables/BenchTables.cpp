// Loading and saving colour tables: a file of n lines through
// CColourTable::load and saveColourTableFile, and the reader alone on a table
// held in memory; and files of 1, 6 and 10 million short lines, with the
// memory each loaded entry takes.
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// n entries with varied components and names of a usual length.
void fillTable(CColourTable& table, int n)
{
    table.setHeader(QStringLiteral("#Benchmark table\n#Generated for timing"));
    for (int i = 0; i < n; ++i) {
        const RgbColour colour{(i % 256) / 255.0, ((i / 256) % 256) / 255.0, ((i * 7) % 256) / 255.0};
        table.addEntry(QStringLiteral("Benchmark colour number %1").arg(i), colour);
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
        if (!saveColourTableFile(path, table)) {
            state.SkipWithError("cannot write the table file");
            return;
        }
    }
    CLibColourTable table;
    for (auto _ : state) {
        qint64 line = 0;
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
        if (!saveColourTableFile(path, table)) {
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
        qint64 line = 0;
        if (readColourTable(buffer, table, &line) != 0) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(table.count());
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Resident memory from /proc/self/status ("VmRSS:" now, "VmHWM:" the peak),
// in bytes; 0 where it cannot be read.
double statusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    const size_t fieldLength = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, fieldLength) == 0) {
            kib = std::atof(line + fieldLength);
            break;
        }
    }
    std::fclose(status);
    return kib * 1024;
}

// Starts the peak ("VmHWM") again from the current resident size, so that the
// peak of one load is not hidden by an earlier, larger one. False where the
// kernel does not offer it.
bool resetPeakMemory()
{
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool ok = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && ok;
}

// n short lines written straight to the file, without a table in memory that
// would raise the peak before the load is measured.
bool writeShortLines(const QString& path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    char line[64];
    for (int i = 0; i < n; ++i) {
        const int length = std::snprintf(line, sizeof line, "%d.%04d, 0.%04d, 0.%04d, Colour %d\n", i % 2,
                                         i % 10000, (i / 7) % 10000, (i / 13) % 10000, i);
        chunk.append(line, length);
        if (chunk.size() >= (1 << 20) || i + 1 == n) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.resize(0);
        }
    }
    return file.flush();
}

// Load time of a file of n short lines, and what the loaded table holds in
// memory: resident growth per entry once loaded ("held") and at the peak of
// the load ("peak"), measured on the first load (later loads reuse the memory
// the first one freed).
void BM_LoadShortLines(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short-lines.clrtable"));
    if (!writeShortLines(path, n)) {
        state.SkipWithError("cannot write the table file");
        return;
    }
    double held = 0;
    double peak = 0;
    bool first = true;
    for (auto _ : state) {
        CLibColourTable table;
        const double before = statusBytes("VmRSS:");
        const bool peakReset = resetPeakMemory();
        qint64 line = 0;
        if (table.load(path, &line) != 0) {
            state.SkipWithError("load failed");
            return;
        }
        state.PauseTiming();
        if (first) {
            held = statusBytes("VmRSS:") - before;
            peak = peakReset ? statusBytes("VmHWM:") - before : held;
            first = false;
        }
        benchmark::DoNotOptimize(table.count());
        table.clear();
        state.ResumeTiming();
    }
    state.counters["held_bytes_per_entry"] = held / n;
    state.counters["peak_bytes_per_entry"] = peak / n;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_LoadShortLines)->Arg(1000000)->Arg(6000000)->Arg(10000000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveTableFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadTableFromMemory)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
