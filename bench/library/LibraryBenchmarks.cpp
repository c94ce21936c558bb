// The table editor on a table the size of the largest public colour-name
// lists (31,881 entries): opening it as Edit does (load, sort, build, show
// and paint), renaming one entry, deleting one entry, and OK (sort and
// save). Each step includes the repaint it causes.
#include "library/CDlgEditTable.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"
#include "support/ShownEditor.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int EntryCount = 31881;

QTemporaryDir* theFolder = nullptr;

QString tablePath()
{
    return theFolder->filePath(QStringLiteral("Largest.clrtable"));
}

// Names in no order, so that the sort has work to do, and random colours.
bool writeTable()
{
    CLibColourTable table;
    table.setHeader(QStringLiteral("#Benchmark table\n#31,881 named colours"));
    QRandomGenerator random(11);
    for (int i = 0; i < EntryCount; ++i) {
        const quint32 key = random.generate();
        table.addEntry(QStringLiteral("Colour %1 %2").arg(key, 8, 16, QLatin1Char('0')).arg(i),
                       RgbColour{random.generateDouble(), random.generateDouble(),
                                 random.generateDouble()});
    }
    return saveColourTableFile(tablePath(), table);
}

// The editor as Edit opens it, shown and painted.
struct OpenEditor : ShownEditor
{
    OpenEditor()
    {
        table.load(tablePath(), nullptr);
        table.sort();
        show(new CDlgEditTable(nullptr, QStringLiteral("Largest"), tablePath(), &table));
    }
};

void BM_EditorOpen(benchmark::State& state)
{
    for (auto _ : state) {
        OpenEditor open;
        benchmark::DoNotOptimize(open.view);
        state.PauseTiming();
        open.editor.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = EntryCount;
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

void BM_EditorRenameOne(benchmark::State& state)
{
    OpenEditor open;
    int i = 0;
    for (auto _ : state) {
        // A visible row and one far below, in turn.
        const int row = (i % 2) ? EntryCount / 2 : 3;
        open.editor->renameEntry(row, QStringLiteral("Renamed %1").arg(i++));
        open.settle();
    }
    state.counters["entries"] = EntryCount;
}
BENCHMARK(BM_EditorRenameOne)->Unit(benchmark::kMicrosecond);

// A fixed number of deletes, so that the table stays near its size.
void BM_EditorDeleteOne(benchmark::State& state)
{
    OpenEditor open;
    int i = 0;
    for (auto _ : state) {
        const int rows = open.table.count();
        open.editor->itemDelete((i++ % 2) ? rows / 2 : 3);
        open.settle();
    }
    state.counters["entries_at_end"] = open.table.count();
}
BENCHMARK(BM_EditorDeleteOne)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// OK after one rename: sort and write the whole table. The file is put back
// afterwards, so every run starts from the same table.
void BM_EditorOkSaves(benchmark::State& state)
{
    QFile::remove(tablePath() + QStringLiteral(".orig"));
    QFile::copy(tablePath(), tablePath() + QStringLiteral(".orig"));
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenEditor>();
        open->editor->renameEntry(0, QStringLiteral("zzz last"));
        state.ResumeTiming();
        open->editor->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        state.PauseTiming();
        open.reset();
        QFile::remove(tablePath());
        QFile::copy(tablePath() + QStringLiteral(".orig"), tablePath());
        state.ResumeTiming();
    }
    state.counters["entries"] = EntryCount;
}
BENCHMARK(BM_EditorOkSaves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The settings object and the pages write to HOME: a temporary one.
    BenchHome home;

    QApplication app(argc, argv);
    QTemporaryDir folder;
    theFolder = &folder;
    if (!writeTable())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theFolder = nullptr;
    return 0;
}
