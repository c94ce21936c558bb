// One match against every table of a library at once: the 31,881-name table,
// the web colours and ten synthetic 100,000-entry tables (1,031,881 entries
// in twelve tables), each prepared once; and, as the baseline of the same
// run, one match against the largest table alone.
#include "colour/ColourConversions.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/LibraryMatching.h"
#include "tables/SampleTable.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void fillRandom(CColourTable& table, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i)
        table.addEntry(QStringLiteral("Colour %1 of %2").arg(i).arg(seed),
                       RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                                 random.bounded(256) / 255.0});
}

struct Library
{
    QTemporaryDir dir;
    CLibraryTables tables;

    Library()
    {
        writeSampleTable(dir.filePath(sampleTableFileName()));
        CLibColourTable named;
        fillRandom(named, 31881, 31881);
        saveColourTableFile(dir.filePath(QStringLiteral("Named.clrtable")), named);
        for (int t = 0; t < 10; ++t) {
            CLibColourTable synthetic;
            fillRandom(synthetic, 100000, quint32(t + 1));
            saveColourTableFile(dir.filePath(QStringLiteral("Synthetic %1.clrtable").arg(t)), synthetic);
        }
        tables.refresh(dir.path());
    }
};

Library& library()
{
    static Library instance;
    return instance;
}

void BM_MatchAllTables(benchmark::State& state)
{
    QThreadPool::globalInstance()->setMaxThreadCount(int(state.range(0)));
    Library& lib = library();
    if (lib.tables.count() != 12) {
        state.SkipWithError("the library was not written");
        return;
    }
    QRandomGenerator random(5);
    const ListedRows listed = ListedRows::listingRule(4);
    for (auto _ : state) {
        const LabColour sample = rgbToLab(
            RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0, random.bounded(256) / 255.0});
        benchmark::DoNotOptimize(lib.tables.match(sample, listed));
    }
    state.counters["tables"] = lib.tables.count();
}
// Threads: the global pool's size (the calling thread takes part too).
BENCHMARK(BM_MatchAllTables)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A refresh that finds every file unchanged prepares nothing.
void BM_RefreshUnchanged(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state)
        lib.tables.refresh(lib.dir.path());
    state.counters["read"] = lib.tables.readByLastRefresh();
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
