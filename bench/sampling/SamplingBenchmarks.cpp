// A rubber band over a whole 24-megapixel photo (6000 x 4000): the averaging
// in RGB and in L*a*b*, read as sRGB and through a Display P3 profile, the
// pass that measures how far the pixels lie from their average, and the whole
// pick (both), on one thread and on four. The baseline, measured in the same
// run, is one read of the pixels on one thread: every 32-bit word of the
// area added up. Run on four cores (taskset -c 0-3); the thread count is the
// global pool's.
#include "colour/ColourProfile.h"
#include "sampling/ImageSampling.h"
#include "sampling/ImageSamplingSpread.h"
#include "sampling/PickedColour.h"
#include "support/TestProfiles.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QThreadPool>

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

void setThreads(benchmark::State& state, int argument)
{
    const int threads = int(state.range(argument));
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    state.counters["threads"] = threads;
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

// The average alone: args (L*a*b*, profiled, threads).
void BM_Average(benchmark::State& state)
{
    const bool lab = state.range(0) != 0;
    const bool profiled = state.range(1) != 0;
    setThreads(state, 2);
    const QImage& image = photo();
    const ColourAveragingMode mode = lab ? ColourAveragingMode::Lab : ColourAveragingMode::Rgb;
    for (auto _ : state) {
        if (profiled)
            benchmark::DoNotOptimize(pickImageAreaAverage(image, image.rect(), mode, readingFor(true)));
        else
            benchmark::DoNotOptimize(averageImageArea(image, image.rect(), mode));
    }
    state.SetLabel(label(lab, profiled));
}
BENCHMARK(BM_Average)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

// The spread around the mean alone: args (profiled, threads).
void BM_Spread(benchmark::State& state)
{
    const bool profiled = state.range(0) != 0;
    setThreads(state, 1);
    const QImage& image = photo();
    const LabColour mean
        = pickImageAreaAverage(image, image.rect(), ColourAveragingMode::Lab, readingFor(profiled)).lab;
    for (auto _ : state)
        benchmark::DoNotOptimize(spreadOfImageArea(image, image.rect(), mean, readingFor(profiled)).median());
    state.SetLabel(profiled ? "through Display P3" : "as sRGB");
}
BENCHMARK(BM_Spread)->ArgsProduct({{0, 1}, {1, 4}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The whole pick, its average and its spread: args (L*a*b*, profiled, threads).
void BM_Pick(benchmark::State& state)
{
    const bool lab = state.range(0) != 0;
    const bool profiled = state.range(1) != 0;
    setThreads(state, 2);
    const QImage& image = photo();
    const ColourAveragingMode mode = lab ? ColourAveragingMode::Lab : ColourAveragingMode::Rgb;
    for (auto _ : state)
        benchmark::DoNotOptimize(pickImageArea(image, image.rect(), mode, readingFor(profiled)));
    state.SetLabel(label(lab, profiled));
}
BENCHMARK(BM_Pick)
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    photo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
