#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "colour/LabPixels.h"
#include "colour/ProcessorFeatures.h"

#include <QColor>
#include <QRandomGenerator>
#include <QtTest>

#include <array>

#include "support/TestMain.h"

using Pixel = std::array<int, 3>;
Q_DECLARE_METATYPE(QVector<Pixel>)

namespace {

// Compares to the last bit; QCOMPARE on doubles is fuzzy.
QString bits(double v)
{
    return QString::number(v, 'g', 17);
}

RgbColour pixelColour(const Pixel& p)
{
    return RgbColour{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

QVector<Pixel> randomPixels(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<Pixel> pixels;
    for (int i = 0; i < count; ++i)
        pixels.append({random.bounded(256), random.bounded(256), random.bounded(256)});
    return pixels;
}

} // namespace

class TestColourAccumulator : public QObject
{
    Q_OBJECT

private slots:
    void equalsAverageColours_data();
    void equalsAverageColours();
    void vectorConversionEqualsRgbToLab();
    void tableConversionsEqualRgbToLab();
};

void TestColourAccumulator::equalsAverageColours_data()
{
    QTest::addColumn<QVector<Pixel>>("pixels");
    QTest::addColumn<bool>("rgbMode");

    const QVector<Pixel> blackAndWhite{{0, 0, 0}, {255, 255, 255}};
    const QVector<Pixel> extremes{{0, 255, 1}, {254, 0, 128}, {10, 11, 12}};
    const QVector<Pixel> random = randomPixels(5000, 3);
    // Past the first thousand pixels Lab conversions are remembered: a few
    // colours repeated many times are mostly answered from memory.
    QVector<Pixel> repeated;
    const QVector<Pixel> few = randomPixels(7, 9);
    for (int i = 0; i < 3000; ++i)
        repeated.append(few.at(i % few.size()));
    for (bool rgbMode : {true, false}) {
        const char* mode = rgbMode ? "rgb" : "lab";
        QTest::addRow("%s: empty", mode) << QVector<Pixel>() << rgbMode;
        QTest::addRow("%s: one colour", mode) << QVector<Pixel>{{200, 100, 50}} << rgbMode;
        QTest::addRow("%s: black and white", mode) << blackAndWhite << rgbMode;
        QTest::addRow("%s: channel extremes", mode) << extremes << rgbMode;
        QTest::addRow("%s: 5000 random pixels", mode) << random << rgbMode;
        QTest::addRow("%s: 3000 pixels of 7 colours", mode) << repeated << rgbMode;
    }
}

void TestColourAccumulator::equalsAverageColours()
{
    QFETCH(QVector<Pixel>, pixels);
    QFETCH(bool, rgbMode);

    const ColourAveragingMode mode = averagingModeFromSetting(rgbMode);
    QList<RgbColour> colours;
    ColourAccumulator byColour(mode);
    ColourAccumulator byPixel(mode);
    ColourAccumulator byScanLine(mode);
    QVector<quint32> scanLine;
    for (const Pixel& p : pixels) {
        colours.append(pixelColour(p));
        byColour.add(pixelColour(p));
        byPixel.addPixel(static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                         static_cast<std::uint8_t>(p[2]));
        // An arbitrary alpha, which must be ignored.
        scanLine.append(qRgba(p[0], p[1], p[2], (p[0] * 7) & 0xff));
    }
    byScanLine.addPixels(scanLine.constData(), scanLine.size());
    for (const ColourAccumulator* accumulator : {&byColour, &byPixel, &byScanLine})
        QCOMPARE(accumulator->count(), static_cast<long long>(pixels.size()));

    // The same sums in the same order: equal to the last bit, which keeps the
    // four-decimal rounding of Lab mode from ever differing.
    const RgbColour expected = averageColours(colours, mode);
    for (const ColourAccumulator* accumulator : {&byColour, &byPixel, &byScanLine}) {
        const RgbColour got = accumulator->average();
        QCOMPARE(bits(got.r), bits(expected.r));
        QCOMPARE(bits(got.g), bits(expected.g));
        QCOMPARE(bits(got.b), bits(expected.b));
    }
    if (pixels.isEmpty()) {
        QCOMPARE(byPixel.average().r, 0.0);
        QCOMPARE(byPixel.average().g, 0.0);
        QCOMPARE(byPixel.average().b, 0.0);
    }
}

// The four-at-a-time conversion of a Lab rubber band gives each pixel exactly
// rgbToLab of its colour: every grey and every seventh 24-bit colour, in runs
// whose lengths are not all whole vectors.
void TestColourAccumulator::vectorConversionEqualsRgbToLab()
{
#if defined(__x86_64__)
    if (!hasAvx2AndFma())
        QSKIP("no AVX2 on this processor");
    double linear[256];
    for (int v = 0; v < 256; ++v)
        linear[v] = srgbComponentToLinear(v / 255.0) * 100.0;
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t v = 0; v < 256; ++v)
        pixels.push_back(0xff000000u | (v << 16) | (v << 8) | v);
    for (std::uint32_t rgb = 0; rgb < (1u << 24); rgb += 7)
        pixels.push_back(rgb | 0x80000000u);
    while (pixels.size() % 4 != 0)
        pixels.push_back(0xff123456u);
    std::vector<double> L(pixels.size()), a(pixels.size()), b(pixels.size());
    for (std::size_t begin = 0, run = 0; begin < pixels.size(); begin += run) {
        run = std::min<std::size_t>(pixels.size() - begin, begin % 3 == 0 ? 4096 : 4092);
        labOfPixelsAvx2(pixels.data() + begin, run, linear, L.data() + begin, a.data() + begin, b.data() + begin);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const LabColour expected = rgbToLab(pixelColour({int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)}));
        if (bits(L[i]) != bits(expected.L) || bits(a[i]) != bits(expected.a) || bits(b[i]) != bits(expected.b))
            QFAIL(qPrintable(QStringLiteral("pixel %1: %2 %3 %4, rgbToLab %5 %6 %7")
                                 .arg(p & 0xffffff, 6, 16, QLatin1Char('0'))
                                 .arg(bits(L[i]), bits(a[i]), bits(b[i]))
                                 .arg(bits(expected.L), bits(expected.a), bits(expected.b))));
    }
#else
    QSKIP("the vector conversion is built for x86-64 only");
#endif
}

// The conversions a rubber band's colours and 16-bit pixels take give
// rgbToLab's bits: every 16-bit grey and a sweep of 16-bit colours, and
// 8-bit pixels on any processor.
void TestColourAccumulator::tableConversionsEqualRgbToLab()
{
    std::vector<std::uint16_t> deep;
    for (int v = 0; v < 65536; ++v)
        deep.insert(deep.end(), {std::uint16_t(v), std::uint16_t(v), std::uint16_t(v)});
    for (int v = 0; v < 65536; v += 3)
        deep.insert(deep.end(), {std::uint16_t(v), std::uint16_t((v * 7) & 0xffff), std::uint16_t(65535 - v)});
    const std::size_t count = deep.size() / 3;
    std::vector<LabColour> lab(count);
    labOfDeepColours(deep.data(), count, 3, lab.data());
    for (std::size_t i = 0; i < count; ++i) {
        const LabColour expected
            = rgbToLab(RgbColour{deep[3 * i] / 65535.0, deep[3 * i + 1] / 65535.0, deep[3 * i + 2] / 65535.0});
        if (bits(lab[i].L) != bits(expected.L) || bits(lab[i].a) != bits(expected.a)
            || bits(lab[i].b) != bits(expected.b))
            QFAIL(qPrintable(QStringLiteral("16-bit colour %1, %2, %3").arg(deep[3 * i]).arg(deep[3 * i + 1]).arg(deep[3 * i + 2])));
    }

    std::vector<std::uint32_t> pixels;
    for (std::uint32_t rgb = 0; rgb < (1u << 24); rgb += 4099)
        pixels.push_back(rgb);
    std::vector<LabColour> eight(pixels.size());
    labOfPixels(pixels.data(), pixels.size(), eight.data());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const LabColour expected = rgbToLab(pixelColour({int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)}));
        QCOMPARE(bits(eight[i].L), bits(expected.L));
        QCOMPARE(bits(eight[i].a), bits(expected.a));
        QCOMPARE(bits(eight[i].b), bits(expected.b));
    }
}

TINTWISE_TEST_MAIN(TestColourAccumulator)
#include "tst_colouraccumulator.moc"
