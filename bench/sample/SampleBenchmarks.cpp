// Opening, zooming, repainting and sampling a 24-megapixel photo in the image
// view of the Sample and Match page. Each benchmark reports the process's
// peak resident memory so far, against the image's pixel bytes.
#include "colour/ColourTypes.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageSource.h"
#include "sample/CImageWidget.h"
#include "sampling/ImageSampling.h"
#include "sample/CLibraryTableChoice.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
constexpr double PixelMegabytes = PhotoWidth * PhotoHeight * 4 / (1024.0 * 1024.0);

QString photoPath()
{
    return QDir::temp().filePath(QStringLiteral("tintwise-bench-24mp.jpg"));
}

// A photo-like JPEG: smooth gradients with noise, so that it neither
// compresses to nothing nor decodes faster than a real photo.
int generatePhoto(const QString& path)
{
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < PhotoHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < PhotoWidth; ++x) {
            const int noise = static_cast<int>(random.bounded(24));
            line[x] = qRgb((x / 24 + noise) % 256, (y / 16 + noise) % 256, ((x + y) / 40 + noise) % 256);
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image) ? 0 : 1;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void reportMemory(benchmark::State& state)
{
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["peak_x_pixels"] = peakMegabytes() / PixelMegabytes;
}

// The page, its settings and the image source, set up once.
struct Session
{
    Session()
    {
        settings.reset(new CAppSettings);
        settings->set(CAppSettings::LibraryDirectory, library.path());
        page.reset(new CColourImageWindow(*settings, new CLibraryTableChoice(*settings), HelpRoute()));
        // Wide enough for a 1600 x 1000 viewport beside the left panel.
        page->resize(2400, 1040);
        page->show();
        QCoreApplication::processEvents();
        source.reset(new CImageSource(nullptr, *settings));
    }

    bool open()
    {
        if (!source->open(1, photoPath()))
            return false;
        page->view()->setImage(source->image());
        QCoreApplication::processEvents();
        return true;
    }

    CColourImageWindowView* view() const { return page->view(); }

    QTemporaryDir library;
    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CColourImageWindow> page;
    std::unique_ptr<CImageSource> source;
};

Session* theSession = nullptr;

Session& session()
{
    return *theSession;
}

double baselineMegabytes = 0.0;

// Counts the paint events of a widget, to show that a repaint painted.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void BM_OpenAndShow(benchmark::State& state)
{
    Session& s = session();
    PaintCounter paints(s.view()->imageWidget());
    for (auto _ : state) {
        if (!s.open()) {
            state.SkipWithError("the photo did not open");
            return;
        }
    }
    state.counters["paints"] = benchmark::Counter(paints.count, benchmark::Counter::kAvgIterations);
    reportMemory(state);
    state.counters["baseline_MB"] = baselineMegabytes;
}
BENCHMARK(BM_OpenAndShow)->Unit(benchmark::kMillisecond)->Iterations(5);

// One zoom step to the index given, from its neighbour nearer actual size,
// with the repaint it causes (processing events paints what the step exposed).
void BM_ZoomStep(benchmark::State& state)
{
    Session& s = session();
    if (s.source->image()->isNull() && !s.open()) {
        state.SkipWithError("the photo did not open");
        return;
    }
    const int target = static_cast<int>(state.range(0));
    const int command = target > 7 ? 7 : 6;
    const int back = target > 7 ? 6 : 7;
    s.view()->zoom(8);
    while (s.view()->zoomIndex() != target - (target > 7 ? 1 : -1))
        s.view()->zoom(command);
    PaintCounter paints(s.view()->imageWidget());
    for (auto _ : state) {
        s.view()->zoom(command);
        QCoreApplication::processEvents();
        state.PauseTiming();
        s.view()->zoom(back);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(paints.count / 2.0, benchmark::Counter::kAvgIterations);
    s.view()->zoom(command);
    reportMemory(state);
}
BENCHMARK(BM_ZoomStep)->DenseRange(0, 6)->DenseRange(8, 15)->Unit(benchmark::kMillisecond);

// The image widget repainting the part the viewport shows at zoom 6.0, where
// the widget is 36000 x 24000 pixels.
void BM_RepaintAtZoom6(benchmark::State& state)
{
    Session& s = session();
    if (s.source->image()->isNull() && !s.open()) {
        state.SkipWithError("the photo did not open");
        return;
    }
    s.view()->zoom(8);
    while (s.view()->zoomIndex() < 15)
        s.view()->zoom(7);
    s.view()->horizontalScrollBar()->setValue(s.view()->horizontalScrollBar()->maximum() / 2);
    s.view()->verticalScrollBar()->setValue(s.view()->verticalScrollBar()->maximum() / 2);
    PaintCounter paints(s.view()->imageWidget());
    for (auto _ : state)
        s.view()->imageWidget()->repaint();
    state.counters["paints"] = benchmark::Counter(paints.count, benchmark::Counter::kAvgIterations);
    state.counters["viewport_w"] = s.view()->viewport()->width();
    state.counters["viewport_h"] = s.view()->viewport()->height();
    reportMemory(state);
}
BENCHMARK(BM_RepaintAtZoom6)->Unit(benchmark::kMillisecond);

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A rubber band from corner to corner at zoom 0.2, through the mouse events;
// range 1 averages in RGB, 0 in L*a*b*.
void BM_RubberBandWholeImage(benchmark::State& state)
{
    Session& s = session();
    if (s.source->image()->isNull() && !s.open()) {
        state.SkipWithError("the photo did not open");
        return;
    }
    s.settings->set(CAppSettings::AverageInRgb, state.range(0) != 0);
    s.page->actions().rubberBandSelect->trigger();
    s.view()->zoom(8);
    while (s.view()->zoomIndex() > 0)
        s.view()->zoom(6);
    CImageWidget* widget = s.view()->imageWidget();
    for (auto _ : state) {
        sendMouse(widget, QEvent::MouseButtonPress, QPoint(0, 0));
        sendMouse(widget, QEvent::MouseMove, QPoint(widget->width() + 5, widget->height() + 5));
        sendMouse(widget, QEvent::MouseButtonRelease, QPoint(widget->width() + 5, widget->height() + 5));
    }
    s.page->actions().clickSelect->trigger();
    s.settings->set(CAppSettings::AverageInRgb, true);
    state.counters["colour_selected"] = s.page->colourSelected() ? 1 : 0;
    reportMemory(state);
}
BENCHMARK(BM_RubberBandWholeImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--generate")
        return generatePhoto(QString::fromLocal8Bit(argv[2]));

    // The settings object and the pages write to HOME: a temporary one.
    BenchHome home;

    // The photo is made by a child process, so that its making does not count
    // in this process's peak memory.
    if (!QFileInfo::exists(photoPath()) &&
        QProcess::execute(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--generate"), photoPath()}) != 0)
        return 1;

    QApplication app(argc, argv);
    {
        Session s;
        theSession = &s;
        baselineMegabytes = peakMegabytes();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        theSession = nullptr;
        s.page.reset();
    }
    return 0;
}
