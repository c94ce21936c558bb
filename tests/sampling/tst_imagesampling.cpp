#include "colour/ColourConversions.h"
#include "sampling/ImageSampling.h"
#include "support/TestMain.h"

#include <QImage>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(QImage::Format)
Q_DECLARE_METATYPE(ColourAveragingMode)

namespace {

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
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QList<RgbColour> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            colours.append(RgbColour{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0});
        }
    return averageColours(colours, mode);
}

} // namespace

class TestImageSampling : public QObject
{
    Q_OBJECT

private slots:
    void averagesEqualTheListAverage_data();
    void averagesEqualTheListAverage();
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
    QCOMPARE(image.format(), format);

    const RgbColour expected = listAverage(image, area, mode);
    const RgbColour actual = averageImageArea(image, area, mode);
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

TINTWISE_TEST_MAIN(TestImageSampling)
#include "tst_imagesampling.moc"
