// Picking through an embedded colour profile: a rubber band over a
// 24-megapixel photo, 8 and 16 bits, in RGB and in L*a*b*, against the same
// band read as sRGB.
#include "colour/ColourProfile.h"
#include "sampling/PickedColour.h"
#include "support/TestProfiles.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <random>

namespace {

// A photo-like image: smooth gradients with a little noise.
const QImage& photo(bool sixteenBits)
{
    static QImage images[2];
    QImage& image = images[sixteenBits ? 1 : 0];
    if (image.isNull()) {
        image = QImage(6000, 4000, sixteenBits ? QImage::Format_RGBA64 : QImage::Format_RGB32);
        std::mt19937 random(24);
        std::uniform_int_distribution<int> noise(-3, 3);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int r = qBound(0, 40 + x / 30 + noise(random), 255);
                const int g = qBound(0, 60 + y / 20 + noise(random), 255);
                const int b = qBound(0, 120 + (x + y) / 80 + noise(random), 255);
                if (sixteenBits)
                    image.setPixelColor(x, y, QColor(QRgba64::fromRgba64(quint16(r * 257 + x % 200), quint16(g * 257),
                                                                         quint16(b * 257), 65535)));
                else
                    image.setPixel(x, y, qRgb(r, g, b));
            }
        }
    }
    return image;
}

void BM_BandThroughProfile(benchmark::State& state)
{
    const bool sixteenBits = state.range(0) != 0;
    const ColourAveragingMode mode = state.range(1) ? ColourAveragingMode::Lab : ColourAveragingMode::Rgb;
    const bool profiled = state.range(2) != 0;
    const QImage& image = photo(sixteenBits);
    PixelReading reading;
    reading.fullDepth = true;
    if (profiled)
        reading.profile = ColourProfile::fromIcc(TestProfiles::displayP3());
    for (auto _ : state)
        benchmark::DoNotOptimize(pickImageArea(image, image.rect(), mode, reading));
    state.SetLabel(std::string(sixteenBits ? "16-bit" : "8-bit") + (mode == ColourAveragingMode::Lab ? " Lab" : " RGB")
                   + (profiled ? " through Display P3" : " as sRGB"));
}
BENCHMARK(BM_BandThroughProfile)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What the view does once for a profiled photo: the display copy converted to sRGB.
void BM_ShowThroughProfile(benchmark::State& state)
{
    const ColourProfile p3 = ColourProfile::fromIcc(TestProfiles::displayP3());
    for (auto _ : state) {
        state.PauseTiming();
        QImage display = photo(false).copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(p3.convertForDisplay(display));
    }
}
BENCHMARK(BM_ShowThroughProfile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
