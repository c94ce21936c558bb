// A rubber band over a whole 24-megapixel photo (6000 x 4000): the averaging
// in RGB and in L*a*b*, read as sRGB and through a Display P3 profile, the
// pass that measures how far the pixels lie from their average, and the whole
// pick (both). The baseline, measured in the same run, is one read of the
// pixels on one thread: every 32-bit word of the area added up. The first
// step of a pick made in two (the average the page shows at once) is timed
// too, and a pick of an image never picked before. The global pool is
// sized to the cores the process may run on, as the program sizes it:
// scripts/bench.sh runs this once on one core and once on four.
#include "colour/ColourProfile.h"
#include "sampling/ImageSamplingSpread.h"
#include "sampling/PendingSpread.h"
#include "sampling/PickedColour.h"
#include "support/TestProfiles.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QThreadPool>

#include <sched.h>

#include <cstdint>
#include <random>

namespace {

// A photo-like image: smooth gradients with a little noise.
const QImage& photo()
{
    static QImage image;
    if (image.isNull()) {
        image = QImage(6000, 4000, QImage::Format_RGB32);
        std::mt19937 random(24);
        std::uniform_int_distribution<int> noise(-3, 3);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int r = qBound(0, 40 + x / 30 + noise(random), 255);
                const int g = qBound(0, 60 + y / 20 + noise(random), 255);
                const int b = qBound(0, 120 + (x + y) / 80 + noise(random), 255);
                line[x] = qRgb(r, g, b);
            }
        }
    }
    return image;
}

const PixelReading& readingFor(bool profiled)
{
    static PixelReading srgb;
    static PixelReading p3 = [] {
        PixelReading reading;
        reading.fullDepth = true;
        reading.profile = ColourProfile::fromIcc(TestProfiles::displayP3());
        return reading;
    }();
    return profiled ? p3 : srgb;
}

// The cores the process may run on.
int processCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return CPU_COUNT(&cores);
    return 1;
}

void countCores(benchmark::State& state)
{
    state.counters["cores"] = processCores();
}

std::string label(bool lab, bool profiled)
{
    return std::string(lab ? "L*a*b*" : "RGB") + (profiled ? " through Display P3" : " as sRGB");
}

// The baseline: one read of every pixel of the area, on one thread.
void BM_ReadPixels(benchmark::State& state)
{
    const QImage& image = photo();
    const int width = image.width();
    const int height = image.height();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                sum += line[x];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("baseline");
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// One pick over the whole photo, timed: args (L*a*b*, profiled).
void pickWholePhoto(benchmark::State& state,
                    PickedColour (*pick)(const QImage&, const QRect&, ColourAveragingMode, const PixelReading&))
{
    const bool lab = state.range(0) != 0;
    const bool profiled = state.range(1) != 0;
    countCores(state);
    const QImage& image = photo();
    const ColourAveragingMode mode = lab ? ColourAveragingMode::Lab : ColourAveragingMode::Rgb;
    for (auto _ : state)
        benchmark::DoNotOptimize(pick(image, image.rect(), mode, readingFor(profiled)));
    state.SetLabel(label(lab, profiled));
}

// Both averaging modes, each read as sRGB and through the profile.
void overModesAndReadings(benchmark::internal::Benchmark* run)
{
    run->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}

// The average alone, as the page takes it without the spread.
void BM_Average(benchmark::State& state)
{
    pickWholePhoto(state, pickImageAreaAverage);
}
BENCHMARK(BM_Average)->Apply(overModesAndReadings);

// The spread around the mean alone, pixel by pixel, as it is measured when
// an area holds too many colours to count them: arg profiled.
void BM_Spread(benchmark::State& state)
{
    const bool profiled = state.range(0) != 0;
    countCores(state);
    const QImage& image = photo();
    const LabColour mean
        = pickImageAreaAverage(image, image.rect(), ColourAveragingMode::Lab, readingFor(profiled)).lab;
    for (auto _ : state)
        benchmark::DoNotOptimize(spreadOfImageArea(image, image.rect(), mean, readingFor(profiled)).median());
    state.SetLabel(profiled ? "through Display P3" : "as sRGB");
}
BENCHMARK(BM_Spread)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The whole pick, its average and its spread.
void BM_Pick(benchmark::State& state)
{
    pickWholePhoto(state, pickImageArea);
}
BENCHMARK(BM_Pick)->Apply(overModesAndReadings);

// The first step of a pick in two, what the page shows at once: the average,
// with what it counted kept for the spread measured after.
PickedColour pickFirstStep(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           const PixelReading& reading)
{
    PendingSpread rest;
    return pickImageAreaFirst(image, area, mode, reading, &rest);
}

void BM_PickFirstStep(benchmark::State& state)
{
    pickWholePhoto(state, pickFirstStep);
}
BENCHMARK(BM_PickFirstStep)->Apply(overModesAndReadings);

// The whole pick of an image picked for the first time: a copy of the photo
// made for each (untimed), whose colours and their L*a*b*, which a pick keeps
// for the next of the same image, are found anew.
void BM_PickNewImage(benchmark::State& state)
{
    const bool lab = state.range(0) != 0;
    const bool profiled = state.range(1) != 0;
    countCores(state);
    const ColourAveragingMode mode = lab ? ColourAveragingMode::Lab : ColourAveragingMode::Rgb;
    QImage image;
    for (auto _ : state) {
        // The last copy is freed here too, untimed.
        state.PauseTiming();
        image = QImage();
        image = photo().copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pickImageArea(image, image.rect(), mode, readingFor(profiled)));
    }
    state.SetLabel(label(lab, profiled));
}
BENCHMARK(BM_PickNewImage)->Apply(overModesAndReadings);

// What a conversion through the profile costs a colour, 65,536 at a time.
void BM_ProfileToLab(benchmark::State& state)
{
    const PixelReading& reading = readingFor(true);
    std::vector<RgbColour> colours(65536);
    std::mt19937 random(7);
    for (RgbColour& c : colours)
        c = RgbColour{(random() % 256) / 255.0, (random() % 256) / 255.0, (random() % 256) / 255.0};
    std::vector<LabColour> lab(colours.size());
    for (auto _ : state)
        reading.profile.toLab(colours.data(), lab.data(), int(colours.size()));
    state.SetItemsProcessed(state.iterations() * qint64(colours.size()));
}
BENCHMARK(BM_ProfileToLab)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(processCores());
    photo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
