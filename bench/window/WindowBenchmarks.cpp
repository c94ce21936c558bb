// The real main window on a real X server (run under Xvfb by
// scripts/bench.sh): opening a 24-megapixel Display P3 JPEG from the file
// dialog, timed from the Enter that accepts the dialog to the frame the X
// server holds; and the program's start, from the start of its process to
// its first frame on the server. Each has its baseline in the same run: the
// bare decode of the same file by QImageReader, and the start of the barest
// Qt Widgets window.
#include "XServerPixels.h"

#include "app/CMainWindow.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sampling/DisplayImage.h"
#include "settings/CAppSettings.h"
#include "support/BenchHome.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <memory>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
constexpr double PixelMegabytes = PhotoWidth * PhotoHeight * 4 / (1024.0 * 1024.0);

QString photoPath(int which)
{
    return QDir::temp().filePath(QStringLiteral("tintwise-bench-24mp-p3-%1.jpg").arg(which));
}

// Photo-like noise over gradients, tagged Display P3; the second photo runs
// its gradients the other way, so that each open changes what is shown.
int generatePhotos()
{
    for (int which = 0; which < 2; ++which) {
        QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
        QRandomGenerator random(7 + which);
        for (int y = 0; y < PhotoHeight; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < PhotoWidth; ++x) {
                const int noise = static_cast<int>(random.bounded(24));
                const int gx = which == 0 ? x : PhotoWidth - 1 - x;
                line[x] = qRgb((gx / 24 + noise) % 256, (y / 16 + noise) % 256, ((gx + y) / 40 + noise) % 256);
            }
        }
        image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        QImageWriter writer(photoPath(which), "jpeg");
        writer.setQuality(90);
        if (!writer.write(image))
            return 1;
    }
    return 0;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The peak resident memory of this process's own memory since its exec
// (getrusage's maximum also counts the parent's pages a child was forked
// with).
double highWaterMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096.0 / (1024 * 1024) : 0;
}

double msSince(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processes events until the server holds colour at p; false after 20 s.
bool waitForPixel(const XServerPixels& server, const QPoint& p, QRgb colour)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (server.pixel(p) == colour)
            return true;
    }
    return false;
}

struct Window
{
    Window()
    {
        settings.reset(new CAppSettings);
        settings->set(CAppSettings::LibraryDirectory, library.path());
        window.reset(new CMainWindow(*settings, QStringLiteral("Tintwise"), nullptr));
        window->setGeometry(0, 0, 1600, 1000);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
    }

    CColourImageWindowView* view() const { return window->findChild<CColourImageWindow*>()->view(); }

    // Opens path from the file dialog; the time from its Enter to the frame
    // on the server, or a negative time: -2 when the image lies elsewhere on
    // the screen than the last one (as the first open finds it).
    double openFromDialog(const XServerPixels& server, const QString& path)
    {
        auto* open = window->findChild<QAction*>(QStringLiteral("actionOpenImage"));
        if (!open) {
            fprintf(stderr, "no Open Image action\n");
            return -1;
        }
        std::chrono::steady_clock::time_point enter;
        const QPoint lastProbe = m_lastProbe;
        const QRgb before = server.pixel(lastProbe);
        QTimer::singleShot(0, window.get(), [&]() {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            name->setText(path);
            enter = std::chrono::steady_clock::now();
            QTest::keyClick(name, Qt::Key_Return);
        });
        open->trigger();
        if (enter == std::chrono::steady_clock::time_point()) {
            fprintf(stderr, "the file dialog was not answered\n");
            return -1;
        }
        // A point inside the image, wherever the view placed it: the frame
        // has come when the server shows there what this photo shows, not
        // the last one. The view's own picture of what it shows, taken
        // afterwards, proves that it was the whole frame.
        CImageWidget* widget = view()->imageWidget();
        const QRect visible = widget->visibleRegion().boundingRect();
        QWidget* viewport = view()->viewport();
        const QPoint onServer = viewport->mapToGlobal(viewport->rect().center());
        const QPoint probe = widget->mapFromGlobal(onServer);
        const bool moved = onServer != lastProbe;
        m_lastProbe = onServer;
        double ms = moved ? -2 : -1;
        QElapsedTimer timer;
        timer.start();
        while (!moved && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (server.pixel(onServer) != before) {
                ms = msSince(enter);
                break;
            }
        }
        const QImage shown = widget->grab(visible).toImage();
        const QRgb colour = shown.pixel(probe - visible.topLeft()) | 0xff000000u;
        if (ms == -1 || !waitForPixel(server, onServer, colour)) {
            fprintf(stderr, "waited for %08x at %d,%d; the server holds %08x\n", colour, onServer.x(), onServer.y(),
                    server.pixel(onServer));
            return -1;
        }
        return ms;
    }

    QTemporaryDir library;
    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CMainWindow> window;
    // Where the last open looked, in screen coordinates.
    QPoint m_lastProbe;
};

Window* theWindow = nullptr;
XServerPixels* theServer = nullptr;

void BM_BareDecode(benchmark::State& state)
{
    int which = 0;
    for (auto _ : state) {
        QImageReader reader(photoPath(which));
        QImage image;
        if (!reader.read(&image)) {
            state.SkipWithError("the photo was not read");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
        which = 1 - which;
    }
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->Iterations(8);

// Argument 1: through the file's Display P3 profile; 0: profiles turned off,
// the file's numbers shown as they are (no display copy).
void BM_OpenFromDialogToFrame(benchmark::State& state)
{
    theWindow->settings->set(CAppSettings::UseEmbeddedProfiles, state.range(0) == 1);
    // The first open finds where the image lies on the screen.
    theWindow->openFromDialog(*theServer, photoPath(1));
    theWindow->openFromDialog(*theServer, photoPath(1));
    const double before = residentMegabytes();
    int which = 0;
    for (auto _ : state) {
        const double ms = theWindow->openFromDialog(*theServer, photoPath(which));
        if (ms < 0) {
            fprintf(stderr, "open gave %g\n", ms);
            state.SkipWithError("the photo's frame did not reach the server");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        which = 1 - which;
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["peak_x_pixels"] = peakMegabytes() / PixelMegabytes;
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["resident_before_MB"] = before;
    state.counters["zoom_index"] = theWindow->view()->zoomIndex();
}
BENCHMARK(BM_OpenFromDialogToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// Peak memory of one open in a fresh process, which holds no earlier photo:
// the window's (Enter to the frame, through the profile), and a bare decode's
// in a process with the same libraries. Each child prints its peak in MB.
double childPeak(const QString& mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble();
}

void BM_PeakMemoryOfOneOpen(benchmark::State& state)
{
    double window = -1;
    double bare = -1;
    for (auto _ : state) {
        window = childPeak(QStringLiteral("--one-open"));
        bare = childPeak(QStringLiteral("--one-decode"));
    }
    if (window < 0 || bare < 0) {
        state.SkipWithError("a child process failed");
        return;
    }
    state.counters["window_peak_MB"] = window;
    state.counters["window_peak_x_pixels"] = window / PixelMegabytes;
    state.counters["bare_decode_peak_MB"] = bare;
    state.counters["bare_decode_peak_x_pixels"] = bare / PixelMegabytes;
    state.counters["pixels_MB"] = PixelMegabytes;
}
BENCHMARK(BM_PeakMemoryOfOneOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The time from starting program to its first frame on the server: the
// largest window's centre leaves the black root. The process is then ended.
double startToFirstFrame(const XServerPixels& server, const QString& program, const QString& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    process.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, QStringList());
    double ms = -1;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        const QRect window = server.largestWindow();
        if (window.width() > 100 && server.pixel(window.center()) != qRgb(0, 0, 0)) {
            ms = msSince(start);
            break;
        }
    }
    process.kill();
    process.waitForFinished();
    return ms;
}

void startUp(benchmark::State& state, const QString& program)
{
    BenchHome home;
    // Only the started program's window is on the server.
    theWindow->window->hide();
    QCoreApplication::processEvents();
    // The first start (folders, the sample table) is not what is measured.
    startToFirstFrame(*theServer, program, home.path());
    for (auto _ : state) {
        const double ms = startToFirstFrame(*theServer, program, home.path());
        if (ms < 0) {
            state.SkipWithError("no frame reached the server");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    theWindow->window->show();
    if (!QTest::qWaitForWindowExposed(theWindow->window.get()))
        qWarning("the window was not exposed");
}

void BM_StartBareQtWindow(benchmark::State& state)
{
    startUp(state, QStringLiteral(TINTWISE_BARE_WINDOW));
}
BENCHMARK(BM_StartBareQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartTintwise(benchmark::State& state)
{
    startUp(state, QStringLiteral(TINTWISE_EXECUTABLE));
}
BENCHMARK(BM_StartTintwise)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The window's icons, as the program links them in.
    Q_INIT_RESOURCE(resources);
    if (argc == 2 && QByteArray(argv[1]) == "--generate")
        return generatePhotos();

    BenchHome home;
    if (argc == 2 && QByteArray(argv[1]) == "--one-decode") {
        QApplication app(argc, argv);
        QImageReader reader(photoPath(0));
        const QImage image = reader.read();
        printf("%.1f\n", image.isNull() ? -1.0 : highWaterMegabytes());
        return image.isNull() ? 1 : 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--one-open") {
        QApplication app(argc, argv);
        XServerPixels server;
        Window window;
        window.settings->set(CAppSettings::UseEmbeddedProfiles, true);
        const double ms = window.openFromDialog(server, photoPath(0));
        printf("%.1f\n", ms < 0 && ms != -2 ? -1.0 : highWaterMegabytes());
        return ms < 0 && ms != -2 ? 1 : 0;
    }
    if ((!QFileInfo::exists(photoPath(0)) || !QFileInfo::exists(photoPath(1)))
        && QProcess::execute(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--generate")}) != 0)
        return 1;

    QApplication app(argc, argv);
    XServerPixels server;
    if (!server.isValid() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        fprintf(stderr, "bench_window needs an X server: run it under xvfb-run with QT_QPA_PLATFORM=xcb\n");
        return 1;
    }
    theServer = &server;
    {
        Window window;
        theWindow = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        theWindow = nullptr;
    }
    return 0;
}
