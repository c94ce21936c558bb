/*
 * Checks that averaging an area of an image gives the colour that averaging its pixels one at a
 * time would, and that the number of threads does not change the result. A synthetic pattern is
 * converted to the pixel format under test; one helper builds a reference from a list of colours,
 * another from a single accumulator, and the tests set these against averageImageArea. The last
 * test compares picks through a colour profile with each other. Qt Test runs each test once for
 * every row its _data function adds.
 */
#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "sampling/ImageSampling.h"
#include "sampling/PickedColour.h"
#include "support/TestProfiles.h"
#include "support/PoolThreads.h"
#include "support/TestMain.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <cstring>

// Test data columns hold their values by metatype, so both enums are declared to Qt's type system
// here, at global scope, ahead of the addColumn and QFETCH calls that name them.
Q_DECLARE_METATYPE(QImage::Format)
Q_DECLARE_METATYPE(ColourAveragingMode)

namespace {

// Red, green and blue follow different rules over x and y, so an average over a shifted area comes
// out different. Pixel (4, 2) has red 4 * 37 + 2 = 150, green 22, blue 4 ^ 2 = 6 and alpha 255 -
// 60 = 195. Alpha takes 255, 195 and 135 by column and never reaches 0, where a premultiplied
// format would lose the colour.
QImage patternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37 + y) % 256, (y * 11) % 256, (x ^ y) % 256, 255 - (x % 3) * 60));
    return image;
}

// The colours of area as a list, read pixel by pixel from the image in
// plain ARGB32, and averaged the way a list of picked colours is.
RgbColour listAverage(const QImage& image, const QRect& area, ColourAveragingMode mode)
{
    // The image arrives already in the format under test, so what that format lost (a palette's
    // colours, rounding under premultiplied alpha) is in the reference too and does not count as a
    // difference. Alpha is dropped: the average is not weighted by it.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QList<RgbColour> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            colours.append(RgbColour{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0});
        }
    return averageColours(colours, mode);
}

// The average of area (in an ARGB32 image) summed on the calling thread in
// one accumulator, row by row, as a small area is.
RgbColour oneThreadAverage(const QImage& image, const QRect& area, ColourAveragingMode mode)
{
    ColourAccumulator sum(mode);
    // The cast holds only for 32-bit pixels in QRgb layout, which is why the caller converts
    // first; left() then counts whole pixels and not bytes.
    for (int y = area.top(); y <= area.bottom(); ++y)
        sum.addPixels(reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left(), area.width());
    return sum.average();
}

} // namespace

class TestImageSampling : public QObject
{
    Q_OBJECT

private slots:
    void averagesEqualTheListAverage_data();
    void averagesEqualTheListAverage();
    void largeAreasGiveTheSameBitsOnAnyNumberOfThreads_data();
    void largeAreasGiveTheSameBitsOnAnyNumberOfThreads();
    void picksThroughAProfileGiveTheSameBitsOnAnyNumberOfThreads_data();
    void picksThroughAProfileGiveTheSameBitsOnAnyNumberOfThreads();
};

void TestImageSampling::averagesEqualTheListAverage_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<ColourAveragingMode>("mode");

    const struct {
        const char* name;
        QImage::Format format;
    } formats[] = {
        {"RGB32", QImage::Format_RGB32},
        {"ARGB32", QImage::Format_ARGB32},
        {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"RGB888", QImage::Format_RGB888},
        {"Grayscale8", QImage::Format_Grayscale8},
        {"Indexed8", QImage::Format_Indexed8},
        {"RGBA64", QImage::Format_RGBA64},
    };
    for (const auto& f : formats) {
        QTest::addRow("%s, RGB", f.name) << f.format << QSize(40, 30) << QRect(3, 4, 21, 17) << ColourAveragingMode::Rgb;
        QTest::addRow("%s, L*a*b*", f.name) << f.format << QSize(40, 30) << QRect(0, 0, 40, 30)
                                            << ColourAveragingMode::Lab;
    }
    // Wide enough to be read in several strips.
    QTest::addRow("RGB888 in strips") << QImage::Format_RGB888 << QSize(2100, 700) << QRect(0, 1, 2100, 699)
                                      << ColourAveragingMode::Rgb;
    QTest::addRow("a single pixel") << QImage::Format_RGB32 << QSize(5, 5) << QRect(4, 4, 1, 1)
                                    << ColourAveragingMode::Lab;
}

void TestImageSampling::averagesEqualTheListAverage()
{
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(ColourAveragingMode, mode);
    const QImage image = patternImage(size.width(), size.height()).convertToFormat(format);
    // Fails the row if the conversion gave another format, since the test would then pass without
    // covering the one it names.
    QCOMPARE(image.format(), format);

    const RgbColour expected = listAverage(image, area, mode);
    const RgbColour actual = averageImageArea(image, area, mode);
    // Summing in another order moves the last bits, so the match need not be exact, yet the limit
    // is finer than a single pixel's step: red off by 1/255 in one of the 2100 * 699 = 1,467,900
    // pixels of the strip row shifts its mean by 2.7e-9.
    const double tolerance = 1e-9;
    QVERIFY2(std::abs(actual.r - expected.r) < tolerance && std::abs(actual.g - expected.g) < tolerance &&
                 std::abs(actual.b - expected.b) < tolerance,
             qPrintable(QStringLiteral("(%1, %2, %3) != (%4, %5, %6)")
                            .arg(actual.r)
                            .arg(actual.g)
                            .arg(actual.b)
                            .arg(expected.r)
                            .arg(expected.g)
                            .arg(expected.b)));
}

void TestImageSampling::largeAreasGiveTheSameBitsOnAnyNumberOfThreads_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addRow("RGB32, RGB") << QImage::Format_RGB32 << ColourAveragingMode::Rgb;
    QTest::addRow("RGB32, L*a*b*") << QImage::Format_RGB32 << ColourAveragingMode::Lab;
    QTest::addRow("RGB888, RGB") << QImage::Format_RGB888 << ColourAveragingMode::Rgb;
    QTest::addRow("RGB888, L*a*b*") << QImage::Format_RGB888 << ColourAveragingMode::Lab;
    QTest::addRow("Grayscale8, RGB") << QImage::Format_Grayscale8 << ColourAveragingMode::Rgb;
}

// An area large enough to be summed in several bands averages to the same
// doubles on one thread as on two, three or eight, and agrees with one
// accumulator over all rows in all but the last bits: within 1e-12 (about
// 4,500 units in the last place of 1.0; 1e-13 is what these rows differ by),
// as the bands sum apart (RGB in whole numbers, L*a*b* in vector lanes).
void TestImageSampling::largeAreasGiveTheSameBitsOnAnyNumberOfThreads()
{
    QFETCH(QImage::Format, format);
    QFETCH(ColourAveragingMode, mode);
    const QImage image = patternImage(1601, 1203).convertToFormat(format);
    // The area leaves a margin on every side of the image, and its 1199 rows cannot be shared out
    // evenly among 2, 3 or 8 threads.
    const QRect area(3, 2, 1597, 1199);

    RgbColour one;
    {
        PoolThreads threads(1);
        one = averageImageArea(image, area, mode);
    }
    for (int count : {2, 3, 8}) {
        PoolThreads threads(count);
        const RgbColour many = averageImageArea(image, area, mode);
        // memcmp compares the doubles bit for bit; QCOMPARE on doubles is approximate and would
        // pass a difference that this test has to catch.
        QVERIFY2(std::memcmp(&one, &many, sizeof one) == 0, qPrintable(QStringLiteral("%1 threads").arg(count)));
    }

    const RgbColour single = oneThreadAverage(image.convertToFormat(QImage::Format_ARGB32), area, mode);
    const double tolerance = 1e-12;
    QVERIFY2(std::abs(one.r - single.r) < tolerance && std::abs(one.g - single.g) < tolerance
                 && std::abs(one.b - single.b) < tolerance,
             qPrintable(QStringLiteral("(%1, %2, %3) != (%4, %5, %6)")
                            .arg(one.r, 0, 'g', 17)
                            .arg(one.g, 0, 'g', 17)
                            .arg(one.b, 0, 'g', 17)
                            .arg(single.r, 0, 'g', 17)
                            .arg(single.g, 0, 'g', 17)
                            .arg(single.b, 0, 'g', 17)));
}

void TestImageSampling::picksThroughAProfileGiveTheSameBitsOnAnyNumberOfThreads_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addColumn<bool>("inks");
    QTest::addRow("8 bits, RGB") << QImage::Format_RGB32 << ColourAveragingMode::Rgb << false;
    QTest::addRow("8 bits, L*a*b*") << QImage::Format_RGB32 << ColourAveragingMode::Lab << false;
    QTest::addRow("RGB888, L*a*b*") << QImage::Format_RGB888 << ColourAveragingMode::Lab << false;
    QTest::addRow("16 bits, L*a*b*") << QImage::Format_RGBA64 << ColourAveragingMode::Lab << false;
    // The inks row needs four 8-bit channels; the pattern's alpha of 255, 195 or 135 fills the
    // fourth with values that vary.
    QTest::addRow("CMYK inks, L*a*b*") << QImage::Format_RGBA8888 << ColourAveragingMode::Lab << true;
}

// Through a profile (or as inks), where each thread keeps the conversions it
// has made from band to band: the pick and its spread are the same bits on
// one, two, three and eight threads.
void TestImageSampling::picksThroughAProfileGiveTheSameBitsOnAnyNumberOfThreads()
{
    QFETCH(QImage::Format, format);
    QFETCH(ColourAveragingMode, mode);
    QFETCH(bool, inks);
    const QImage image = patternImage(1301, 1003).convertToFormat(format);
    const QRect area(1, 2, 1299, 1000);
    PixelReading reading;
    reading.fullDepth = true;
    reading.profile = inks ? ColourProfile::approximateCmyk() : ColourProfile::fromIcc(TestProfiles::displayP3());

    PickedColour one;
    {
        PoolThreads threads(1);
        one = pickImageArea(image, area, mode, reading);
    }
    // The pick must have counted every pixel of the area, 1299 * 1000 = 1,299,000, or equal
    // results might come from equally incomplete reads.
    QCOMPARE(one.spread.count, qint64(area.width()) * area.height());
    for (int count : {2, 3, 8}) {
        PoolThreads threads(count);
        const PickedColour many = pickImageArea(image, area, mode, reading);
        const QString where = QStringLiteral("%1 threads").arg(count);
        QVERIFY2(std::memcmp(&one.rgb, &many.rgb, sizeof one.rgb) == 0, qPrintable(where));
        QVERIFY2(std::memcmp(&one.lab, &many.lab, sizeof one.lab) == 0, qPrintable(where));
        QVERIFY2(std::memcmp(&one.inks, &many.inks, sizeof one.inks) == 0, qPrintable(where));
        QCOMPARE(many.spread.median, one.spread.median);
        QCOMPARE(many.spread.percentile95, one.spread.percentile95);
    }
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the definition.
TINTWISE_TEST_MAIN(TestImageSampling)
#include "tst_imagesampling.moc"
