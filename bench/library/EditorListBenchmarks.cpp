// The table editor's list on 500,000 entries, in a shown editor: a key typed
// into the filter box (the rows narrowed and the view laid out again), a
// click on a column header (every row sorted by its key), and the undo of a
// delete. The baseline, measured in the same run, is std::sort of 500,000
// doubles: the least any sort of the rows can cost.
#include "library/CDlgEditTable.h"
#include "library/CEditTableModel.h"
#include "colour/ColourConversions.h"
#include "support/BenchHome.h"
#include "support/ShownEditor.h"
#include "tables/CLibColourTable.h"
#include "widgets/CColourEntryModel.h"
#include "widgets/ColourEntryCommands.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int EntryCount = 500000;

const char* const words[] = {"Olive", "Drab", "Sea", "Green", "Rose", "Ash", "Slate", "Moss", "Fern", "Sand",
                             "Dune", "Clay", "Plum", "Azure", "Coral", "Ivory", "Jade", "Lilac", "Ochre", "Rust"};

struct LargeEditor : ShownEditor
{
    LargeEditor()
    {
        QRandomGenerator random(23);
        for (int i = 0; i < EntryCount; ++i) {
            const QString name = QStringLiteral("%1 %2 %3")
                                     .arg(QLatin1String(words[random.bounded(20)]),
                                          QLatin1String(words[random.bounded(20)]))
                                     .arg(i);
            table.addEntry(name, RgbColour{random.generateDouble(), random.generateDouble(), random.generateDouble()});
        }
        table.sort();
        CurrentPick pick;
        pick.none = false;
        pick.srgb = RgbColour{0.42, 0.56, 0.14};
        pick.lab = rgbToLab(pick.srgb);
        auto* made = new CDlgEditTable(nullptr, QStringLiteral("Large"), QString(), &table, HelpRoute(), pick);
        made->resize(1000, 700);
        box = made->findChild<QLineEdit*>(QStringLiteral("filterBox"));
        show(made);
    }

    QLineEdit* box = nullptr;
};

LargeEditor* theEditor = nullptr;

LargeEditor& editor()
{
    if (!theEditor)
        theEditor = new LargeEditor;
    return *theEditor;
}

// Puts each text into the filter box in turn, one per iteration, the rows
// shown again each time; the box is left empty.
void typeInTurn(benchmark::State& state, LargeEditor& e, const QStringList& texts)
{
    int i = 0;
    for (auto _ : state) {
        e.box->setText(texts.at(i++ % texts.size()));
        e.settle();
    }
    e.box->clear();
    e.settle();
}

void BM_BaselineSortDoubles(benchmark::State& state)
{
    QRandomGenerator random(5);
    std::vector<double> values(EntryCount);
    for (double& v : values)
        v = random.generateDouble();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> copy = values;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BaselineSortDoubles)->Unit(benchmark::kMillisecond);

// Typing "oliv" and taking it back again, one key per iteration: a name
// filter over every row, then fewer and more rows shown.
void BM_FilterKey(benchmark::State& state)
{
    LargeEditor& e = editor();
    e.view->sortByColumn(-1, Qt::AscendingOrder);
    typeInTurn(state, e, {"o", "ol", "oli", "oliv", "oli", "ol", "o", ""});
}
BENCHMARK(BM_FilterKey)->Unit(benchmark::kMillisecond)->Iterations(16);

// A filter by closeness: a CIEDE2000 per row, the rows in reach sorted.
void BM_FilterNear(benchmark::State& state)
{
    typeInTurn(state, editor(), {"~#6b8e23 10", "~#6b8e23 20", ""});
}
BENCHMARK(BM_FilterNear)->Unit(benchmark::kMillisecond)->Iterations(6);

// A header click: all rows sorted by the column, ascending then descending.
void BM_SortColumn(benchmark::State& state)
{
    LargeEditor& e = editor();
    const int column = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        e.view->sortByColumn(column, (i++ % 2) ? Qt::DescendingOrder : Qt::AscendingOrder);
        e.settle();
    }
    e.view->sortByColumn(-1, Qt::AscendingOrder);
    e.settle();
}
BENCHMARK(BM_SortColumn)
    ->Arg(CEditTableModel::NameColumn)
    ->Arg(CEditTableModel::SwatchColumn)
    ->Arg(CEditTableModel::ChromaColumn)
    ->Arg(CEditTableModel::LColumn)
    ->Arg(CEditTableModel::DistanceColumn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Sort by name once a rename has put a name out of order: the names are
// ranked by collation keys first, not found in order in one pass.
void BM_SortNameOutOfOrder(benchmark::State& state)
{
    LargeEditor& e = editor();
    e.editor->renameEntry(0, QStringLiteral("zzz out of order"));
    int i = 0;
    for (auto _ : state) {
        e.view->sortByColumn(CEditTableModel::NameColumn, (i++ % 2) ? Qt::DescendingOrder : Qt::AscendingOrder);
        e.settle();
        state.PauseTiming();
        e.view->sortByColumn(CEditTableModel::LColumn, Qt::AscendingOrder);
        e.settle();
        state.ResumeTiming();
    }
    e.editor->model()->undoStack()->undo();
    e.view->sortByColumn(-1, Qt::AscendingOrder);
    e.settle();
}
BENCHMARK(BM_SortNameOutOfOrder)->Unit(benchmark::kMillisecond)->Iterations(4);

// The first sort by name after an edit (0 a rename that puts a name out of
// order, 1 an add, 2 a delete; 3 no edit, the same sort to hold them to),
// the list sorted by L* before it and the edit undone after it, out of the
// timing.
void BM_SortNameAfterEdit(benchmark::State& state)
{
    LargeEditor& e = editor();
    CEditTableModel* model = e.editor->model();
    QUndoStack* stack = model->undoStack();
    e.view->sortByColumn(CEditTableModel::NameColumn, Qt::AscendingOrder);
    e.settle();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.view->sortByColumn(CEditTableModel::LColumn, Qt::AscendingOrder);
        e.settle();
        const int row = (i++ % 2) ? EntryCount / 2 : 7;
        switch (state.range(0)) {
        case 0:
            e.editor->renameEntry(row, QStringLiteral("zzz out of order"));
            break;
        case 1:
            stack->push(new CInsertEntryCommand(model, row, ColourEntry(QStringLiteral("Moss Sand added"),
                                                                            RgbColour{0.2, 0.4, 0.6})));
            break;
        case 2:
            e.editor->itemDelete(row);
            break;
        default:
            break;
        }
        e.settle();
        state.ResumeTiming();
        e.view->sortByColumn(CEditTableModel::NameColumn, Qt::AscendingOrder);
        e.settle();
        state.PauseTiming();
        if (state.range(0) < 3)
            stack->undo();
        e.settle();
        state.ResumeTiming();
    }
    e.view->sortByColumn(-1, Qt::AscendingOrder);
    e.settle();
}
BENCHMARK(BM_SortNameAfterEdit)->Arg(3)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(6);

// The undo of a delete of one row, the list in name order and in hue order.
void BM_UndoDelete(benchmark::State& state)
{
    LargeEditor& e = editor();
    e.view->sortByColumn(int(state.range(0)), Qt::AscendingOrder);
    e.settle();
    QUndoStack* stack = e.editor->model()->undoStack();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.editor->itemDelete((i++ % 2) ? EntryCount / 2 : 3);
        e.settle();
        state.ResumeTiming();
        stack->undo();
        e.settle();
    }
    e.view->sortByColumn(-1, Qt::AscendingOrder);
    e.settle();
}
BENCHMARK(BM_UndoDelete)
    ->Arg(-1)
    ->Arg(CEditTableModel::NameColumn)
    ->Arg(CEditTableModel::SwatchColumn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    BenchHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete theEditor;
    return 0;
}
