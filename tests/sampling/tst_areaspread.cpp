// How far a pick's pixels lie from their average: flat patches, two-colour
// patterns whose spread is known, every way of reading pixels, and the same
// figures on any number of threads.
#include "colour/ColourConversions.h"
#include "colour/ColourProfile.h"
#include "colour/DeltaE2000.h"
#include "sampling/ImageSamplingColours.h"
#include "sampling/ImageSamplingSpread.h"
#include "sampling/PendingSpread.h"
#include "sampling/PickedColour.h"
#include "support/PoolThreads.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <map>

Q_DECLARE_METATYPE(ColourAveragingMode)

namespace {

// Ways of reading an image's pixels: as sRGB, through a profile, at 16 bits,
// as a CMYK file's inks.
enum class Reading { Srgb, SrgbRgb888, Grey, DisplayP3, SixteenBits, SixteenBitsDisplayP3, Inks };

PixelReading readingFor(Reading kind)
{
    PixelReading reading;
    if (kind == Reading::DisplayP3 || kind == Reading::SixteenBitsDisplayP3)
        reading.profile = ColourProfile::fromIcc(TestProfiles::displayP3());
    if (kind == Reading::Inks)
        reading.profile = ColourProfile::approximateCmyk();
    reading.fullDepth = kind == Reading::SixteenBits || kind == Reading::SixteenBitsDisplayP3;
    return reading;
}

// An image of the reading's kind with the colour pattern(x, y) gives (0..255
// a channel; for inks the channels are cyan, magenta, yellow and black).
template <typename Pattern>
QImage imageFor(Reading kind, int width, int height, Pattern pattern)
{
    QImage image(width, height, kind == Reading::Inks ? QImage::Format_RGBA8888 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = pattern(x, y);
            if (kind == Reading::Inks) {
                uchar* p = image.scanLine(y) + 4 * x;
                p[0] = uchar(qRed(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qBlue(c));
                p[3] = 40;
            } else {
                image.setPixel(x, y, c);
            }
        }
    switch (kind) {
    case Reading::SrgbRgb888:
        return image.convertToFormat(QImage::Format_RGB888);
    case Reading::Grey:
        return image.convertToFormat(QImage::Format_Grayscale8);
    case Reading::SixteenBits:
    case Reading::SixteenBitsDisplayP3:
        return image.convertToFormat(QImage::Format_RGBA64);
    default:
        return image;
    }
}

// The L*a*b* a pick of the one colour c alone gives.
LabColour labOfFlat(Reading kind, QRgb c)
{
    const QImage one = imageFor(kind, 1, 1, [c](int, int) { return c; });
    return pickImageArea(one, one.rect(), ColourAveragingMode::Rgb, readingFor(kind)).lab;
}

double twoDecimals(double d)
{
    return std::round(d * 100.0) / 100.0;
}

} // namespace

Q_DECLARE_METATYPE(Reading)

class TestAreaSpread : public QObject
{
    Q_OBJECT

private slots:
    void flatPatchHasNoSpread_data();
    void flatPatchHasNoSpread();
    void twoColoursGiveTheirDifferences_data();
    void twoColoursGiveTheirDifferences();
    void aFewFarPixelsShowInThePercentile();
    void sameFiguresOnAnyNumberOfThreads_data();
    void sameFiguresOnAnyNumberOfThreads();
    void countedColoursGiveThePixelsFigures_data();
    void countedColoursGiveThePixelsFigures();
    void figuresOfOtherColoursAreEmpty();
    void pickInTwoStepsIsTheWholePick_data();
    void pickInTwoStepsIsTheWholePick();
    void cancelledSpreadIsEmpty();
    void areaColoursCountEveryPixel_data();
    void areaColoursCountEveryPixel();
    void areaColoursFollowAChangedImage();
    void keptColoursFollowTheReading();
};

void TestAreaSpread::flatPatchHasNoSpread_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addColumn<QSize>("size");
    const struct {
        const char* name;
        Reading reading;
    } readings[] = {{"sRGB", Reading::Srgb},          {"RGB888", Reading::SrgbRgb888},
                    {"grey", Reading::Grey},          {"Display P3", Reading::DisplayP3},
                    {"16 bits", Reading::SixteenBits}, {"CMYK inks", Reading::Inks}};
    for (const auto& r : readings) {
        QTest::addRow("%s, click, RGB", r.name) << r.reading << ColourAveragingMode::Rgb << QSize(5, 5);
        QTest::addRow("%s, click, L*a*b*", r.name) << r.reading << ColourAveragingMode::Lab << QSize(5, 5);
    }
    // Large enough to be measured in bands on every core.
    QTest::addRow("sRGB, band, L*a*b*") << Reading::Srgb << ColourAveragingMode::Lab << QSize(1500, 800);
    QTest::addRow("Display P3, band, RGB") << Reading::DisplayP3 << ColourAveragingMode::Rgb << QSize(1500, 800);
}

// A patch of one colour lies exactly on its average: in L*a*b* averaging the
// mean is the colour's own L*a*b*, and in RGB the root mean square of one
// value is that value.
void TestAreaSpread::flatPatchHasNoSpread()
{
    QFETCH(Reading, reading);
    QFETCH(ColourAveragingMode, mode);
    QFETCH(QSize, size);
    const QImage image = imageFor(reading, size.width(), size.height(), [](int, int) { return qRgb(181, 92, 37); });
    const PickedColour pick = pickImageArea(image, image.rect(), mode, readingFor(reading));
    QCOMPARE(pick.spread.count, qint64(size.width()) * size.height());
    QCOMPARE(pick.spread.median, 0.0);
    QCOMPARE(pick.spread.percentile95, 0.0);
    QCOMPARE(uniformityWord(uniformityOf(pick.spread)), QStringLiteral("uniform"));
}

void TestAreaSpread::twoColoursGiveTheirDifferences_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addRow("sRGB, L*a*b*") << Reading::Srgb << ColourAveragingMode::Lab;
    QTest::addRow("sRGB, RGB") << Reading::Srgb << ColourAveragingMode::Rgb;
    QTest::addRow("grey, L*a*b*") << Reading::Grey << ColourAveragingMode::Lab;
    QTest::addRow("Display P3, L*a*b*") << Reading::DisplayP3 << ColourAveragingMode::Lab;
    QTest::addRow("16 bits, RGB") << Reading::SixteenBits << ColourAveragingMode::Rgb;
    QTest::addRow("CMYK inks, L*a*b*") << Reading::Inks << ColourAveragingMode::Lab;
}

// A checkerboard of two colours, half and half: the median is the nearer
// colour's difference from the mean, the 95th percentile the farther's, each
// through the same reading of the pixels as the average; a black and white
// board is as mixed as an area can be.
void TestAreaSpread::twoColoursGiveTheirDifferences()
{
    QFETCH(Reading, reading);
    QFETCH(ColourAveragingMode, mode);
    const QRgb dark = qRgb(10, 10, 10);
    const QRgb light = qRgb(245, 245, 245);
    const QImage board = imageFor(reading, 8, 8, [&](int x, int y) { return (x + y) % 2 ? dark : light; });
    const PickedColour pick = pickImageArea(board, board.rect(), mode, readingFor(reading));

    const double toDark = twoDecimals(deltaE2000(labOfFlat(reading, dark), pick.lab));
    const double toLight = twoDecimals(deltaE2000(labOfFlat(reading, light), pick.lab));
    QCOMPARE(pick.spread.count, qint64(64));
    QVERIFY2(std::abs(pick.spread.median - std::min(toDark, toLight)) < 0.015,
             qPrintable(QStringLiteral("median %1, differences %2 and %3").arg(pick.spread.median).arg(toDark).arg(toLight)));
    QVERIFY2(std::abs(pick.spread.percentile95 - std::max(toDark, toLight)) < 0.015,
             qPrintable(QStringLiteral("95th percentile %1").arg(pick.spread.percentile95)));
    QVERIFY(pick.spread.median > 10.0);
    QCOMPARE(uniformityWord(uniformityOf(pick.spread)), QStringLiteral("mixed"));
}

// Seven pixels in a hundred of another colour: the median stays near the
// mean, the 95th percentile sees the stray pixels, and the word follows the
// percentile.
void TestAreaSpread::aFewFarPixelsShowInThePercentile()
{
    const QImage image = imageFor(Reading::Srgb, 10, 10, [](int x, int y) {
        return x == 0 && y < 7 ? qRgb(20, 20, 200) : qRgb(200, 200, 200);
    });
    const PickedColour pick = pickImageArea(image, image.rect(), ColourAveragingMode::Lab, PixelReading());
    QVERIFY2(pick.spread.median < 10.0 && pick.spread.percentile95 > 30.0,
             qPrintable(QStringLiteral("%1, %2").arg(pick.spread.median).arg(pick.spread.percentile95)));
    QCOMPARE(uniformityWord(uniformityOf(pick.spread)), QStringLiteral("mixed"));
}

void TestAreaSpread::sameFiguresOnAnyNumberOfThreads_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addRow("sRGB") << Reading::Srgb;
    QTest::addRow("RGB888") << Reading::SrgbRgb888;
    QTest::addRow("Display P3") << Reading::DisplayP3;
    QTest::addRow("16 bits") << Reading::SixteenBits;
    // Large enough for the profile's 16-bit tables.
    QTest::addRow("16 bits through Display P3") << Reading::SixteenBitsDisplayP3;
}

// A band over a noisy pattern, measured in bands on one, two, three and eight
// threads: every count of the spread is the same, and so are its figures;
// they agree with the pixels measured one by one by the pair formula.
void TestAreaSpread::sameFiguresOnAnyNumberOfThreads()
{
    QFETCH(Reading, reading);
    const QImage image = imageFor(reading, 1301, 1003, [](int x, int y) {
        return qRgb((x * 37 + y) % 256, (y * 11 + x / 7) % 256, ((x ^ y) * 3) % 256);
    });
    const QRect area(2, 3, 1297, 999);
    const PixelReading pixels = readingFor(reading);
    const LabColour mean = pickImageArea(image, area, ColourAveragingMode::Lab, pixels).lab;

    QVector<SpreadFigures> figures;
    ColourSpread first;
    for (int threads : {1, 2, 3, 8}) {
        PoolThreads pool(threads);
        const ColourSpread spread = spreadOfImageArea(image, area, mean, pixels);
        if (threads == 1)
            first = spread;
        for (double fraction : {0.01, 0.25, 0.5, 0.75, 0.95, 0.999})
            QCOMPARE(spread.quantile(fraction), first.quantile(fraction));
        figures.append(spread.figures());
    }
    for (const SpreadFigures& f : qAsConst(figures)) {
        QCOMPARE(f.count, qint64(area.width()) * area.height());
        QCOMPARE(f.median, figures.first().median);
        QCOMPARE(f.percentile95, figures.first().percentile95);
    }
    QVERIFY(figures.first().median > 10.0);

    if (reading == Reading::Srgb) {
        ColourSpread oneByOne(mean);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                oneByOne.add(rgbToLab(RgbColour{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0}));
            }
        QVERIFY(std::abs(oneByOne.median() - figures.first().median) <= 0.01);
        QVERIFY(std::abs(oneByOne.percentile95() - figures.first().percentile95) <= 0.01);
    }
}

void TestAreaSpread::countedColoursGiveThePixelsFigures_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addColumn<bool>("manyColours");
    QTest::addRow("sRGB, L*a*b*") << Reading::Srgb << ColourAveragingMode::Lab << false;
    QTest::addRow("sRGB, RGB") << Reading::Srgb << ColourAveragingMode::Rgb << false;
    QTest::addRow("grey, L*a*b*") << Reading::Grey << ColourAveragingMode::Lab << false;
    QTest::addRow("Display P3, L*a*b*") << Reading::DisplayP3 << ColourAveragingMode::Lab << false;
    QTest::addRow("Display P3, RGB") << Reading::DisplayP3 << ColourAveragingMode::Rgb << false;
    // More distinct colours than are counted: measured pixel by pixel.
    QTest::addRow("sRGB, every pixel its own colour") << Reading::Srgb << ColourAveragingMode::Lab << true;
}

// A large 8-bit area is averaged and measured from the counts of its
// colours: the same average (to rounding) and the same spread as the pixels
// measured one by one give.
void TestAreaSpread::countedColoursGiveThePixelsFigures()
{
    QFETCH(Reading, reading);
    QFETCH(ColourAveragingMode, mode);
    QFETCH(bool, manyColours);
    const int width = manyColours ? 1500 : 1100;
    const int height = manyColours ? 1500 : 1000;
    const QImage image = imageFor(reading, width, height, [&](int x, int y) {
        if (manyColours)
            return QRgb(0xff000000u | ((quint32(y * width + x) * 2654435761u) >> 8));
        return qRgb(100 + (x / 10) % 50, (y * 3) % 256, 40 + (x ^ y) % 100);
    });
    const QRect area(0, 1, width, height - 1);
    const PixelReading pixels = readingFor(reading);
    const PickedColour pick = pickImageArea(image, area, mode, pixels);

    // The mean pixel by pixel.
    LabColour sum;
    RgbColour squares;
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            const RgbColour c{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
            const LabColour lab = pixels.profile.isValid() ? pixels.profile.toLab(c) : rgbToLab(c);
            sum.L += lab.L;
            sum.a += lab.a;
            sum.b += lab.b;
            squares.r += c.r * c.r;
            squares.g += c.g * c.g;
            squares.b += c.b * c.b;
        }
    const double n = double(area.width()) * area.height();
    const LabColour mean{sum.L / n, sum.a / n, sum.b / n};
    const RgbColour rms{std::sqrt(squares.r / n), std::sqrt(squares.g / n), std::sqrt(squares.b / n)};
    const LabColour reference = mode == ColourAveragingMode::Lab
                                    ? mean
                                    : (pixels.profile.isValid() ? pixels.profile.toLab(rms) : rgbToLab(rms));
    QVERIFY2(deltaE2000(reference, pick.lab) < (mode == ColourAveragingMode::Lab ? 0.05 : 1e-6),
             qPrintable(QStringLiteral("%1 %2 %3 against %4 %5 %6")
                            .arg(pick.lab.L).arg(pick.lab.a).arg(pick.lab.b)
                            .arg(reference.L).arg(reference.a).arg(reference.b)));

    const ColourSpread oneByOne = spreadOfImageArea(image, area, reference, pixels);
    QCOMPARE(pick.spread.count, qint64(n));
    QVERIFY2(std::abs(pick.spread.median - oneByOne.median()) <= 0.011
                 && std::abs(pick.spread.percentile95 - oneByOne.percentile95()) <= 0.011,
             qPrintable(QStringLiteral("%1, %2 against %3, %4")
                            .arg(pick.spread.median).arg(pick.spread.percentile95)
                            .arg(oneByOne.median()).arg(oneByOne.percentile95())));
    QVERIFY(pick.spread.median > 1.0);

    // The average alone is the same.
    const PickedColour alone = pickImageAreaAverage(image, area, mode, pixels);
    QCOMPARE(alone.spread.count, qint64(0));
    QVERIFY(deltaE2000(alone.lab, pick.lab) < 1e-6);
}

// Only an image area's average has a spread: a colour given by value and the
// average of several picks carry none.
void TestAreaSpread::figuresOfOtherColoursAreEmpty()
{
    const PickedColour given = pickedColour(RgbColour{0.3, 0.4, 0.5}, ColourProfile());
    QCOMPARE(given.spread.count, qint64(0));
    const QImage image = imageFor(Reading::Srgb, 3, 3, [](int x, int) { return qRgb(x * 100, 0, 0); });
    const PickedColour pick = pickImageArea(image, image.rect(), ColourAveragingMode::Lab, PixelReading());
    const PickedColour average
        = averagePickedColours(QVector<PickedColour>{pick, pick}, ColourAveragingMode::Lab, ColourProfile());
    QCOMPARE(average.spread.count, qint64(0));
    QCOMPARE(pickImageArea(image, QRect(50, 50, 3, 3), ColourAveragingMode::Lab, PixelReading()).spread.count,
             qint64(0));
}

void TestAreaSpread::pickInTwoStepsIsTheWholePick_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<ColourAveragingMode>("mode");
    QTest::addColumn<bool>("manyColours");
    const struct {
        const char* name;
        Reading reading;
    } readings[] = {{"sRGB", Reading::Srgb},           {"grey", Reading::Grey},
                    {"Display P3", Reading::DisplayP3}, {"16 bits", Reading::SixteenBits},
                    {"CMYK inks", Reading::Inks}};
    for (const auto& r : readings) {
        QTest::addRow("%s, RGB", r.name) << r.reading << ColourAveragingMode::Rgb << false;
        QTest::addRow("%s, L*a*b*", r.name) << r.reading << ColourAveragingMode::Lab << false;
    }
    // More distinct colours than are counted: measured pixel by pixel.
    QTest::addRow("sRGB, too many colours to count, RGB") << Reading::Srgb << ColourAveragingMode::Rgb << true;
    QTest::addRow("sRGB, too many colours to count, L*a*b*") << Reading::Srgb << ColourAveragingMode::Lab << true;
}

// A large band picked in two steps, the average first and its spread after,
// gives the very bits of the pick made at once, on one, two, three and eight
// threads; a click is picked whole in the first step.
void TestAreaSpread::pickInTwoStepsIsTheWholePick()
{
    QFETCH(Reading, reading);
    QFETCH(ColourAveragingMode, mode);
    QFETCH(bool, manyColours);
    const QImage image = manyColours ? imageFor(reading, 1100, 1000,
                                                [](int x, int y) {
                                                    const int i = y * 1100 + x;
                                                    return qRgb(i & 255, (i >> 8) & 255, (i >> 16) & 255);
                                                })
                                     : imageFor(reading, 1301, 1003, [](int x, int y) {
                                           return qRgb((x * 37 + y) % 256, (y * 11 + x / 7) % 256, ((x ^ y) * 3) % 256);
                                       });
    const QRect area = manyColours ? image.rect() : QRect(2, 3, 1297, 999);
    const PixelReading pixels = readingFor(reading);
    const PickedColour whole = pickImageArea(image, area, mode, pixels);
    QCOMPARE(whole.spread.count, qint64(area.width()) * area.height());
    for (int threads : {1, 2, 3, 8}) {
        PoolThreads pool(threads);
        PendingSpread rest;
        const PickedColour first = pickImageAreaFirst(image, area, mode, pixels, &rest);
        QVERIFY(rest.isPending());
        QCOMPARE(first.spread.count, qint64(0));
        QCOMPARE(first.rgb.r, whole.rgb.r);
        QCOMPARE(first.rgb.g, whole.rgb.g);
        QCOMPARE(first.rgb.b, whole.rgb.b);
        QCOMPARE(first.lab.L, whole.lab.L);
        QCOMPARE(first.lab.a, whole.lab.a);
        QCOMPARE(first.lab.b, whole.lab.b);
        QCOMPARE(first.display.r, whole.display.r);
        QCOMPARE(first.inks.k, whole.inks.k);
        const SpreadFigures spread = rest.measure();
        QCOMPARE(spread.count, whole.spread.count);
        QCOMPARE(spread.median, whole.spread.median);
        QCOMPARE(spread.percentile95, whole.spread.percentile95);
    }

    PendingSpread none;
    const PickedColour click = pickImageAreaFirst(image, QRect(10, 10, 5, 5), mode, pixels, &none);
    QVERIFY(!none.isPending());
    QCOMPARE(click.spread.count, qint64(25));
    QCOMPARE(none.measure().count, qint64(0));
}

// A spread cancelled before it is measured gives nothing.
void TestAreaSpread::cancelledSpreadIsEmpty()
{
    const QImage image = imageFor(Reading::Srgb, 1200, 1000, [](int x, int y) { return qRgb(x % 256, y % 256, 9); });
    PendingSpread rest;
    pickImageAreaFirst(image, image.rect(), ColourAveragingMode::Rgb, PixelReading(), &rest);
    const std::atomic<bool> cancelled{true};
    QCOMPARE(rest.measure(&cancelled).count, qint64(0));
    const std::atomic<bool> running{false};
    QCOMPARE(rest.measure(&running).count, qint64(1200) * 1000);
}

namespace {

// The colours of area and how many pixels hold each, counted one by one.
std::map<std::uint32_t, std::uint64_t> countedOneByOne(const QImage& image, const QRect& area)
{
    std::map<std::uint32_t, std::uint64_t> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & 0xffffffu];
    return counts;
}

void compareCounts(const AreaColours& colours, const std::map<std::uint32_t, std::uint64_t>& expected)
{
    QCOMPARE(colours.colours().size(), expected.size());
    QCOMPARE(colours.counts().size(), expected.size());
    std::size_t i = 0;
    for (const auto& entry : expected) {
        QCOMPARE(colours.colours()[i], entry.first);
        QCOMPARE(colours.counts()[i], entry.second);
        ++i;
    }
}

} // namespace

void TestAreaSpread::areaColoursCountEveryPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("uniqueFromRow");
    QTest::addRow("the whole image") << QSize(1200, 900) << QRect(0, 0, 1200, 900) << -1;
    QTest::addRow("most of it, colours of the rest left out") << QSize(1200, 900) << QRect(0, 0, 1200, 600) << 700;
    QTest::addRow("a quarter, counted on its own") << QSize(1200, 900) << QRect(600, 450, 600, 450) << 100;
    QTest::addRow("half of an image of too many colours") << QSize(2200, 1000) << QRect(0, 0, 2200, 500) << 500;
}

// The counts of an area's colours, whether they are found against the whole
// image's colours (found once for the image) or the area's own: every colour
// of the area once, ascending, with its pixels, and no colour beside them;
// from uniqueFromRow on, every pixel has a colour of its own.
void TestAreaSpread::areaColoursCountEveryPixel()
{
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(int, uniqueFromRow);
    const QImage image = imageFor(Reading::Srgb, size.width(), size.height(), [&](int x, int y) {
        if (uniqueFromRow >= 0 && y >= uniqueFromRow) {
            const int i = (y - uniqueFromRow) * size.width() + x + 1;
            return qRgb(i & 255, (i >> 8) & 255, 128 + ((i >> 16) & 127));
        }
        return qRgb((x * 37 + y) % 256, (y * 11 + x / 7) % 128, ((x ^ y) * 3) % 128);
    });
    const auto expected = countedOneByOne(image, area);
    for (int threads : {1, 3}) {
        PoolThreads pool(threads);
        AreaColours colours;
        QVERIFY(colours.count(image, area));
        QCOMPARE(colours.pixels(), qint64(area.width()) * area.height());
        compareCounts(colours, expected);
        // Counted again, as the next pick of the same image counts it.
        QVERIFY(colours.count(image, area));
        compareCounts(colours, expected);
    }
}

// An image whose pixels changed since its colours were found is counted
// afresh.
void TestAreaSpread::areaColoursFollowAChangedImage()
{
    QImage image = imageFor(Reading::Srgb, 1200, 900, [](int x, int y) { return qRgb(x % 200, y % 200, 7); });
    AreaColours colours;
    QVERIFY(colours.count(image, image.rect()));
    compareCounts(colours, countedOneByOne(image, image.rect()));
    image.setPixel(5, 5, qRgb(250, 250, 250));
    QVERIFY(colours.count(image, image.rect()));
    compareCounts(colours, countedOneByOne(image, image.rect()));
    QCOMPARE(colours.colours().back(), 0xfafafau);
}

// The same photo picked through one profile, again, as sRGB, again and
// through the profile once more (its colours found, and their L*a*b* kept,
// once for each reading) gives each time the bits of a copy of it picked
// once through the same reading.
void TestAreaSpread::keptColoursFollowTheReading()
{
    const QImage image = imageFor(Reading::Srgb, 1301, 1003, [](int x, int y) {
        return qRgb((x * 37 + y) % 256, (y * 11 + x / 7) % 256, ((x ^ y) * 3) % 256);
    });
    const QRect area(2, 3, 1297, 999);
    const PixelReading p3 = readingFor(Reading::DisplayP3);
    const PixelReading srgb = readingFor(Reading::Srgb);
    const PickedColour onceP3 = pickImageArea(image.copy(), area, ColourAveragingMode::Lab, p3);
    const PickedColour onceSrgb = pickImageArea(image.copy(), area, ColourAveragingMode::Lab, srgb);
    QVERIFY(std::abs(onceP3.lab.a - onceSrgb.lab.a) > 0.5);
    for (const PixelReading* reading : {&p3, &p3, &srgb, &srgb, &p3}) {
        const PickedColour& once = reading == &p3 ? onceP3 : onceSrgb;
        const PickedColour pick = pickImageArea(image, area, ColourAveragingMode::Lab, *reading);
        QCOMPARE(pick.lab.L, once.lab.L);
        QCOMPARE(pick.lab.a, once.lab.a);
        QCOMPARE(pick.lab.b, once.lab.b);
        QCOMPARE(pick.rgb.r, once.rgb.r);
        QCOMPARE(pick.spread.median, once.spread.median);
        QCOMPARE(pick.spread.percentile95, once.spread.percentile95);
    }
}

TINTWISE_TEST_MAIN(TestAreaSpread)
#include "tst_areaspread.moc"
