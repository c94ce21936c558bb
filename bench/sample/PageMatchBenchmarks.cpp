// Matching on the Sample and Match page as the user sees it: the Match
// command on a shown page after it has painted, the result rows included and
// painted, against tables of 1,000 to 100,000 entries (31,881 is the size of
// the largest public colour-name lists); and the result rows alone, so that
// their cost can be set against the scoring.
#include "sample/CColourImageWindow.h"
#include "sample/CMatchResultsTable.h"
#include "sample/CLibraryTableChoice.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

namespace {

QTemporaryDir* theHome = nullptr;

QString tablePath(int entries)
{
    return theHome->filePath(QStringLiteral("library/Random%1.clrtable").arg(entries));
}

bool writeTable(int entries)
{
    CLibColourTable table;
    QRandomGenerator random(static_cast<quint32>(entries));
    for (int i = 0; i < entries; ++i) {
        const RgbColour colour{random.bounded(256) / 255.0, random.bounded(256) / 255.0, random.bounded(256) / 255.0};
        table.addEntry(QStringLiteral("Colour number %1").arg(i), colour);
    }
    return saveColourTableFile(tablePath(entries), table);
}

// A shown page with the table of entries chosen and loaded.
struct Page
{
    explicit Page(int entries)
    {
        settings.reset(new CAppSettings);
        settings->set(CAppSettings::LibraryDirectory, theHome->filePath(QStringLiteral("library")));
        settings->set(CAppSettings::SelectedLibrary, tablePath(entries));
        page.reset(new CColourImageWindow(*settings, new CLibraryTableChoice(*settings), HelpRoute()));
        page->resize(1280, 720);
        page->show();
        QCoreApplication::processEvents();
    }
    ~Page()
    {
        page.reset();
    }

    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CColourImageWindow> page;
};

RgbColour sampleColour(QRandomGenerator& random)
{
    return RgbColour{random.bounded(1.0), random.bounded(1.0), random.bounded(1.0)};
}

// The Match command and the repaint of its rows, after a repaint of the
// whole page (Qt's painting may leave the processor in a slower state for
// the arithmetic that follows).
void BM_MatchOnShownPage(benchmark::State& state)
{
    Page p(static_cast<int>(state.range(0)));
    if (p.page->libraryTable()->count() != state.range(0)) {
        state.SkipWithError("the table did not load");
        return;
    }
    CMatchResultsTable* rows = p.page->resultsTable();
    QRandomGenerator random(5);
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const RgbColour colour = sampleColour(random);
        p.page->showColour(colour.r, colour.g, colour.b, CColourImageWindow::ColourShown::Colour);
        p.page->repaint();
        state.ResumeTiming();
        p.page->match(CColourImageWindow::MatchRun::Asked);
        rows->viewport()->repaint();
        listed += rows->rowCount();
    }
    // The rows a match listed, on average over the random colours.
    state.counters["rows"] = benchmark::Counter(listed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchOnShownPage)->Arg(1000)->Arg(31881)->Arg(100000)->Unit(benchmark::kMillisecond);

// Only the rows: 4 (the default) or 32 (the most the listing rule lists)
// given to the results table and, when the second argument is 1, painted.
void BM_ResultRows(benchmark::State& state)
{
    const bool paint = state.range(1) != 0;
    Page p(1000);
    CMatchResultsTable* rows = p.page->resultsTable();
    QVector<MatchResult> listed;
    for (int i = 0; i < state.range(0); ++i) {
        MatchResult result;
        result.name = QStringLiteral("Colour number %1").arg(i);
        result.colour = RgbColour{i / 40.0, 0.5, 1.0 - i / 40.0};
        result.deltaE = 0.1f * static_cast<float>(i);
        listed.append(result);
    }
    for (auto _ : state) {
        rows->showResults(listed, LabColour{50.0, 0.0, 0.0}, 0, MatchUnits::Percent);
        if (paint)
            rows->viewport()->repaint();
    }
    state.counters["rows"] = rows->rowCount();
}
BENCHMARK(BM_ResultRows)->ArgsProduct({{0, 4, 32}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The settings object and the pages write to HOME: a temporary one.
    BenchHome home;

    QApplication app(argc, argv);
    theHome = home.directory();
    if (!QDir(home.path()).mkdir(QStringLiteral("library")))
        return 1;
    for (int entries : {1000, 31881, 100000})
        if (!writeTable(entries))
            return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theHome = nullptr;
    return 0;
}
