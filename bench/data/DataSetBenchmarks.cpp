// The Data page over large colour data sets: opening a file into the shown
// grid, scrolling it from top to bottom, renaming a record and deleting one
// with a click on its Delete button. Opening reports the heap the set and
// its grid hold per record, to show that memory grows linearly.
#include "widgets/HelpRoute.h"
#include "data/CChartDataTabContainer.h"
#include "data/CChartDataWindow.h"
#include "data/CDataGrid.h"
#include "data/CDataModel.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>

namespace {

// Bytes the heap has handed out and not taken back.
double heapInUse()
{
    return double(mallinfo2().uordblks);
}

// A data file of count records with names of realistic length.
QString writeDataSet(const QString& folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("set-%1.txt").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray chunk;
    chunk += "#Benchmark data set\n";
    for (int i = 0; i < count; ++i) {
        chunk += QByteArray::number((i % 256) / 255.0, 'f', 4) + ", " +
                 QByteArray::number((i / 256 % 256) / 255.0, 'f', 4) + ", " +
                 QByteArray::number((i * 7 % 256) / 255.0, 'f', 4) + ", Garden sample " + QByteArray::number(i) +
                 "\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

// The page shown at a desktop size, with data files of several sizes.
struct Session
{
    Session()
    {
        settings.set(CAppSettings::DataDirectory, folder.path());
        page.reset(new CChartDataWindow(settings, HelpRoute()));
        page->resize(1600, 1000);
        page->show();
        QCoreApplication::processEvents();
        for (int count : {25000, 50000, 100000, 200000})
            files[count] = writeDataSet(folder.path(), count);
    }

    QTableView* view() const { return page->tabContainer()->grid()->view(); }
    CDataModel* model() const { return page->model(); }

    // Opens the file of count records unless it is open already.
    void open(int count)
    {
        if (page->dataSet().fileName() != files[count]) {
            page->loadDataFile(files[count]);
            page->model()->setModified(false);
        }
    }

    // Paints what the grid shows now.
    void paint() const
    {
        view()->viewport()->repaint();
        QCoreApplication::processEvents();
    }

    CAppSettings settings;
    QTemporaryDir folder;
    std::unique_ptr<CChartDataWindow> page;
    QHash<int, QString> files;
};

Session* theSession = nullptr;

// A left click, as the view receives it from the window system.
void click(QWidget* widget, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Open a file in place of the set that was there, and show its first rows.
void BM_Open(benchmark::State& state)
{
    Session& s = *theSession;
    const int count = int(state.range(0));
    double perRecord = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.model()->clearDataSet(CDataModel::ClearedSet::NoSet);
        const double before = heapInUse();
        state.ResumeTiming();

        s.page->loadDataFile(s.files[count]);
        s.model()->setModified(false);
        s.paint();

        state.PauseTiming();
        perRecord = (heapInUse() - before) / count;
        state.ResumeTiming();
    }
    state.counters["rows"] = s.model()->rowCount();
    state.counters["heap_B_per_record"] = perRecord;
    state.SetComplexityN(count);
}
BENCHMARK(BM_Open)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

// Scroll from the top to the bottom in one step (Ctrl+End, or the scroll
// bar's thumb dropped at the bottom), painted.
void BM_ScrollToBottom(benchmark::State& state)
{
    Session& s = *theSession;
    s.open(int(state.range(0)));
    QScrollBar* bar = s.view()->verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        s.paint();
        state.ResumeTiming();
        bar->setValue(bar->maximum());
        s.paint();
    }
}
BENCHMARK(BM_ScrollToBottom)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Scroll from the top to the bottom as a dragged scroll bar does: 100
// positions, each painted. The cost of a frame does not depend on the size
// of the set.
void BM_ScrollDrag(benchmark::State& state)
{
    Session& s = *theSession;
    s.open(int(state.range(0)));
    QScrollBar* bar = s.view()->verticalScrollBar();
    for (auto _ : state) {
        for (int step = 0; step <= 100; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 100));
            s.paint();
        }
    }
    state.counters["at_bottom"] = bar->value() == bar->maximum() ? 1 : 0;
}
BENCHMARK(BM_ScrollDrag)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Scroll from the top to the bottom a page at a time, each page painted.
void BM_ScrollPageByPage(benchmark::State& state)
{
    Session& s = *theSession;
    s.open(100000);
    QScrollBar* bar = s.view()->verticalScrollBar();
    int pages = 0;
    for (auto _ : state) {
        bar->setValue(0);
        pages = 0;
        while (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            s.paint();
            ++pages;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ScrollPageByPage)->Unit(benchmark::kMillisecond)->Iterations(2);

// Rename a record in the middle of the set (what OK in the rename dialog
// does), with the repaint.
void BM_RenameOneRow(benchmark::State& state)
{
    Session& s = *theSession;
    s.open(100000);
    const int row = 50000;
    s.view()->scrollTo(s.model()->index(row, CDataModel::NameColumn));
    int n = 0;
    for (auto _ : state) {
        s.model()->renameRecord(row, QStringLiteral("Renamed %1").arg(++n));
        s.model()->setModified(true);
        s.paint();
    }
}
BENCHMARK(BM_RenameOneRow)->Unit(benchmark::kMillisecond);

// Delete a record in the middle of the set by clicking its Delete button.
void BM_DeleteOneRow(benchmark::State& state)
{
    Session& s = *theSession;
    s.open(100000);
    const int row = 50000;
    s.view()->scrollTo(s.model()->index(row, CDataModel::DeleteColumn), QAbstractItemView::PositionAtCenter);
    s.paint();
    QWidget* viewport = s.view()->viewport();
    for (auto _ : state) {
        const QPoint at = s.view()->visualRect(s.model()->index(row, CDataModel::DeleteColumn)).center();
        click(viewport, at);
        s.paint();
    }
    state.counters["rows_left"] = s.model()->rowCount();
}
BENCHMARK(BM_DeleteOneRow)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // The settings object and the pages write to HOME: a temporary one.
    BenchHome home;

    QApplication app(argc, argv);
    {
        Session s;
        theSession = &s;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        theSession = nullptr;
    }
    return 0;
}
