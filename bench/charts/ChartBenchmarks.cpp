// The Data page's charts over large data sets: one frame of the 3D plot while
// it turns (a new view each frame: projection, depth sort, discs, labels),
// drawn by the painter alone and by the shown widget (its repaint included),
// one frame of the ternary chart, and the SVG drawing of a whole set. Sets
// of 20, 31,881 and 100,000 random sRGB colours; frames of 1600 x 900, the
// chart's size on a 1920 x 1080 screen.
#include "charts/LabPlotPainter.h"
#include "charts/TernaryChartPainter.h"
#include "data/CChartDataTabContainer.h"
#include "data/CDataModel.h"
#include "data/charts/CChart3dPlot.h"
#include "support/BenchHome.h"
#include "tables/CDataColourTable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QSize frameSize(1600, 900);

QVector<ChartPoint> randomPoints(int count)
{
    QRandomGenerator random(5);
    QVector<ChartPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const RgbColour rgb{random.generateDouble(), random.generateDouble(), random.generateDouble()};
        points.append(chartPointFor(QStringLiteral("Colour %1").arg(i), rgb, rgbToLab(rgb)));
    }
    return points;
}

const QVector<ChartPoint>& pointsOf(int count)
{
    static QHash<int, QVector<ChartPoint>> sets;
    if (!sets.contains(count))
        sets.insert(count, randomPoints(count));
    return sets[count];
}

// A frame of the turning plot, as the screen gets it: half a degree further
// round each frame, two records selected, the current pick marked.
void BM_PlotFrameWhileTurning(benchmark::State& state)
{
    const QVector<ChartPoint>& points = pointsOf(int(state.range(0)));
    ChartScene scene;
    scene.points = &points;
    scene.selectedRows = {1, 2};
    scene.hasPick = true;
    scene.pickRgb = RgbColour{0.5, 0.4, 0.3};
    scene.pickLab = rgbToLab(scene.pickRgb);
    LabPlotPainter painter;
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    LabView view = labViewPreset(LabViewPreset::Reset);
    for (auto _ : state) {
        view.yaw += 0.5;
        painter.renderRaster(&image, view, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = points.size();
    state.counters["radius_px"] = painter.pointRadius();
}
BENCHMARK(BM_PlotFrameWhileTurning)->Arg(20)->Arg(31881)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TernaryFrame(benchmark::State& state)
{
    const QVector<ChartPoint>& points = pointsOf(int(state.range(0)));
    ChartScene scene;
    scene.points = &points;
    TernaryChartPainter painter;
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        painter.renderRaster(&image, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["radius_px"] = painter.pointRadius();
}
BENCHMARK(BM_TernaryFrame)->Arg(20)->Arg(31881)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole set as an SVG drawing: an ellipse a record.
void BM_PlotSvgExport(benchmark::State& state)
{
    const QVector<ChartPoint>& points = pointsOf(int(state.range(0)));
    ChartScene scene;
    scene.points = &points;
    LabPlotPainter painter;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(frameSize);
        {
            QPainter p(&generator);
            painter.paintVector(&p, QSizeF(frameSize), labViewPreset(LabViewPreset::Reset), scene);
        }
        bytes = buffer.size();
    }
    state.counters["svg_MB"] = bytes / 1e6;
}
BENCHMARK(BM_PlotSvgExport)->Arg(31881)->Arg(100000)->Unit(benchmark::kMillisecond);

// The Data page's plot tab, shown, over a set in its model: a drag's step
// (a new view) and the widget's repaint, as the user turning it sees it.
struct PlotSession
{
    explicit PlotSession(int count)
    {
        QRandomGenerator random(5);
        for (int i = 0; i < count; ++i)
            table.addEntry(QStringLiteral("Colour %1").arg(i),
                           RgbColour{random.generateDouble(), random.generateDouble(),
                                     random.generateDouble()});
        model = new CDataModel(&table, &window);
        container = new CChartDataTabContainer(model, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(container);
        container->tabs()->setCurrentIndex(container->plotTab());
        window.resize(frameSize + QSize(20, 90));
        window.show();
        QCoreApplication::processEvents();
    }

    QWidget window;
    CDataColourTable table;
    CDataModel* model = nullptr;
    CChartDataTabContainer* container = nullptr;
};

void BM_PlotWidgetWhileTurning(benchmark::State& state)
{
    PlotSession session(int(state.range(0)));
    CChart3dPlot* plot = session.container->plot();
    for (auto _ : state) {
        LabView view = plot->view();
        view.yaw += 0.5;
        plot->setView(view);
        plot->repaint();
    }
    state.counters["width"] = plot->width();
    state.counters["height"] = plot->height();
}
BENCHMARK(BM_PlotWidgetWhileTurning)->Arg(31881)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
