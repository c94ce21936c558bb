// Opening, zooming, repainting and sampling a 24-megapixel photo in the image
// view of the Sample and Match page. Each benchmark reports the process's
// peak resident memory so far, against the image's pixel bytes. The pool is
// sized to the cores the process may run on, as the program sizes it.
#include "app/ProcessCores.h"
#include "colour/ColourTypes.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageSource.h"
#include "sample/CImageWidget.h"
#include "sampling/ImageSampling.h"
#include "sample/CLibraryTableChoice.h"
#include "sample/CMatchResultsTable.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QColorSpace>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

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

// The same photo with an embedded Display P3 profile.
QString displayP3PhotoPath()
{
    return QDir::temp().filePath(QStringLiteral("tintwise-bench-24mp-displayp3.jpg"));
}

// A photo-like JPEG: smooth gradients with noise, so that it neither
// compresses to nothing nor decodes faster than a real photo; tagged
// Display P3 when displayP3.
int generatePhoto(const QString& path, bool displayP3)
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
    if (displayP3)
        image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image) ? 0 : 1;
}

// The library table the page matches against: as large as the largest
// public colour-name lists.
constexpr int TableEntries = 31881;

bool writeTable(const QString& path)
{
    CLibColourTable table;
    QRandomGenerator random(3);
    for (int i = 0; i < TableEntries; ++i) {
        const RgbColour colour{random.bounded(256) / 255.0, random.bounded(256) / 255.0, random.bounded(256) / 255.0};
        table.addEntry(QStringLiteral("Colour number %1").arg(i), colour);
    }
    return saveColourTableFile(path, table);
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

// The page, its settings, its library table and the image source, set up
// once.
struct Session
{
    Session()
    {
        settings.reset(new CAppSettings);
        settings->set(CAppSettings::LibraryDirectory, library.path());
        const QString table = library.filePath(QStringLiteral("Random.clrtable"));
        if (writeTable(table))
            settings->set(CAppSettings::SelectedLibrary, table);
        page.reset(new CColourImageWindow(*settings, new CLibraryTableChoice(*settings), HelpRoute()));
        // Wide enough for a 1600 x 1000 viewport beside the left panel.
        page->resize(2400, 1040);
        page->show();
        QCoreApplication::processEvents();
        source.reset(new CImageSource(nullptr, *settings));
    }

    bool open(const QString& path = photoPath())
    {
        if (!source->open(1, path))
            return false;
        page->view()->setImage(source->image());
        openPath = path;
        QCoreApplication::processEvents();
        return true;
    }

    CColourImageWindowView* view() const { return page->view(); }

    QTemporaryDir library;
    QString openPath;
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

// Waits until the page shows the spread of its current pick (measured after
// its average, on other threads) and paints it; false after 20 s.
bool waitForSpread(const CColourImageWindow& page)
{
    if (page.currentPick().spread.count == 0) {
        QEventLoop loop;
        QObject::connect(page.view()->imageWidget(), &CImageWidget::spreadMeasured, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
    return page.currentPick().spread.count > 0;
}

// A rubber band from corner to corner at zoom 0.2, through the mouse events,
// to the page painted with the colour, its values and its matches (events
// processed until none is left); with withSpread, until it also shows the
// uniformity line. Args (RGB averaging, the photo with an embedded
// Display P3 profile): 0 averages in L*a*b*, and reads the photo as sRGB.
void rubberBandWholeImage(benchmark::State& state, bool withSpread)
{
    Session& s = session();
    const bool rgb = state.range(0) != 0;
    const bool displayP3 = state.range(1) != 0;
    const QString path = displayP3 ? displayP3PhotoPath() : photoPath();
    if ((s.source->image()->isNull() || s.openPath != path) && !s.open(path)) {
        state.SkipWithError("the photo did not open");
        return;
    }
    // As the main window names the file it opened: the page then reads it
    // through its profile.
    s.page->setImageFileName(path);
    s.settings->set(CAppSettings::AverageInRgb, rgb);
    s.page->actions().rubberBandSelect->trigger();
    s.view()->zoom(8);
    while (s.view()->zoomIndex() > 0)
        s.view()->zoom(6);
    CImageWidget* widget = s.view()->imageWidget();
    const QPoint end(widget->width() + 5, widget->height() + 5);
    auto band = [&]() {
        sendMouse(widget, QEvent::MouseButtonPress, QPoint(0, 0));
        sendMouse(widget, QEvent::MouseMove, end);
        sendMouse(widget, QEvent::MouseButtonRelease, end);
        QCoreApplication::processEvents();
    };
    // Once, with a match asked for: later picks are matched as they come.
    band();
    s.page->match(CColourImageWindow::MatchRun::Asked);
    if (!waitForSpread(*s.page)) {
        state.SkipWithError("the spread was not shown");
        return;
    }
    for (auto _ : state) {
        band();
        if (!withSpread)
            state.PauseTiming();
        if (!waitForSpread(*s.page)) {
            state.SkipWithError("the spread was not shown");
            break;
        }
        if (!withSpread)
            state.ResumeTiming();
    }
    state.counters["colour_selected"] = s.page->colourSelected() ? 1 : 0;
    state.counters["rows"] = s.page->resultsTable()->rowCount();
    s.page->actions().clickSelect->trigger();
    s.settings->set(CAppSettings::AverageInRgb, true);
    state.SetLabel(std::string(rgb ? "RGB" : "L*a*b*") + (displayP3 ? " through Display P3" : " as sRGB"));
    reportMemory(state);
}

// To the first frame: the colour, its values and its matches.
void BM_RubberBandWholeImage(benchmark::State& state)
{
    rubberBandWholeImage(state, false);
}
BENCHMARK(BM_RubberBandWholeImage)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// To the frame that also shows how alike the pixels are.
void BM_RubberBandWithSpread(benchmark::State& state)
{
    rubberBandWholeImage(state, true);
}
BENCHMARK(BM_RubberBandWithSpread)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--generate")
        return generatePhoto(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "displayp3");

    // The settings object and the pages write to HOME: a temporary one.
    BenchHome home;

    // The photos are made by a child process, so that their making does not
    // count in this process's peak memory.
    const QString self = QString::fromLocal8Bit(argv[0]);
    if (!QFileInfo::exists(photoPath())
        && QProcess::execute(self, {QStringLiteral("--generate"), photoPath(), QStringLiteral("srgb")}) != 0)
        return 1;
    if (!QFileInfo::exists(displayP3PhotoPath())
        && QProcess::execute(self, {QStringLiteral("--generate"), displayP3PhotoPath(), QStringLiteral("displayp3")})
               != 0)
        return 1;

    QApplication app(argc, argv);
    // As the program sizes its pool: Qt counts every core of the machine.
    fitThreadPoolToTheCores();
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
