// Scoring right after Qt has painted a widget, against scoring alone. Qt's
// AVX2 painting code can leave the upper halves of the vector registers in
// use; on processors that charge for it, legacy SSE code that follows then
// runs several times slower until a vzeroupper. The kernels are built to
// never pay it (VEX-encoded AVX2, and vzeroupper before the baseline), and
// this benchmark keeps it that way: each case runs with paint 0 (no painting)
// and paint 1 (a widget rendered with QPainter before every iteration, not
// timed); the two times must match. The pair formula one pair at a time and
// the baseline kernel called directly have no such guard: on a processor with
// the penalty they show it, which shows that the benchmark can see it.
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/DeltaE2000Kernels.h"
#include "colour/MatchRanking.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// A panel that paints the way the image view does: a photo scaled smoothly,
// a translucent overlay, a gradient and text.
class PaintedPanel : public QWidget
{
public:
    PaintedPanel()
        : m_photo(1600, 1200, QImage::Format_ARGB32_Premultiplied)
    {
        QRandomGenerator random(5);
        for (int y = 0; y < m_photo.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(m_photo.scanLine(y));
            for (int x = 0; x < m_photo.width(); ++x)
                line[x] = qRgb((x / 7 + random.bounded(16)) % 256, (y / 5) % 256, (x + y) / 13 % 256);
        }
        resize(1280, 900);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, width(), height()), m_photo);
        painter.fillRect(QRect(40, 40, 600, 400), QColor(20, 40, 200, 120));
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(255, 255, 255, 60));
        gradient.setColorAt(1, QColor(0, 0, 0, 160));
        painter.fillRect(rect(), gradient);
        painter.drawText(QRect(60, 60, 500, 40), Qt::AlignLeft, QStringLiteral("Visually similar - 97% match"));
    }

private:
    QImage m_photo;
};

struct Fixture
{
    Fixture()
        : canvas(panel.size(), QImage::Format_ARGB32_Premultiplied)
    {
        QRandomGenerator random(31881);
        for (int i = 0; i < 31881; ++i)
            table.addEntry(QStringLiteral("Colour %1").arg(i),
                           RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                                     random.bounded(256) / 255.0});
        prepared.reset(new CPreparedMatchTable(table));
        for (int i = 0; i < table.count(); ++i) {
            const LabColour& lab = table.lab(i);
            labs.push_back(lab);
            L.push_back(static_cast<float>(lab.L));
            a.push_back(static_cast<float>(lab.a));
            b.push_back(static_cast<float>(lab.b));
        }
        while (L.size() % deltae2000kernels::KernelStep != 0) {
            L.push_back(0.0f);
            a.push_back(0.0f);
            b.push_back(0.0f);
        }
        out.resize(L.size());
    }

    void paint() { panel.render(&canvas); }

    PaintedPanel panel;
    QImage canvas;
    CLibColourTable table;
    std::unique_ptr<CPreparedMatchTable> prepared;
    std::vector<LabColour> labs;
    std::vector<float> L, a, b, out;
};

Fixture* fixture = nullptr;

// Paints before the iteration when asked, outside the timing.
void paintIfAsked(benchmark::State& state)
{
    if (state.range(0)) {
        state.PauseTiming();
        fixture->paint();
        state.ResumeTiming();
    }
}

// The whole match of the 31,881-name table, on the thread that painted.
void MatchAfterPaint(benchmark::State& state)
{
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    for (auto _ : state) {
        paintIfAsked(state);
        const CMatchResults results =
            fixture->prepared->matchListed(sample, ListedRows::listingRule(4), ScoringThreads::One);
        benchmark::DoNotOptimize(results.count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fixture->labs.size()));
}
BENCHMARK(MatchAfterPaint)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each kernel called directly (0 the best, the last the SSE2 baseline).
void KernelAfterPaint(benchmark::State& state)
{
    const auto& kernels = deltae2000kernels::available();
    const std::size_t which = static_cast<std::size_t>(state.range(1));
    if (which >= kernels.size()) {
        state.SkipWithError("no such kernel on this processor");
        return;
    }
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    Fixture& f = *fixture;
    for (auto _ : state) {
        paintIfAsked(state);
        kernels[which].kernel(f.L.data(), f.a.data(), f.b.data(), f.L.size(), sample, f.out.data());
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.L.size()));
    state.SetLabel(kernels[which].name);
}
BENCHMARK(KernelAfterPaint)->ArgNames({"paint", "kernel"})->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The pair formula, built for the baseline, one pair at a time.
void PairFormulaAfterPaint(benchmark::State& state)
{
    const LabColour sample = rgbToLab(RgbColour{0.6, 0.3, 0.2});
    for (auto _ : state) {
        paintIfAsked(state);
        for (const LabColour& lab : fixture->labs)
            benchmark::DoNotOptimize(deltaE2000(lab, sample));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fixture->labs.size()));
}
BENCHMARK(PairFormulaAfterPaint)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        Fixture f;
        fixture = &f;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        fixture = nullptr;
    }
    return 0;
}
