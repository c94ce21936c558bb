#include "colour/ColourMetaTypes.h"
#include "colour/ColourConversions.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

#include "support/TestMain.h"


namespace {

// True when v carries at most four decimals (v * 10000 is a whole number).
bool hasAtMostFourDecimals(double v)
{
    const double scaled = v * 10000.0;
    return std::fabs(scaled - std::round(scaled)) < 1e-7;
}

// xyzToLab by the letter of CIE 15:2004 with the C library's cube root.
LabColour referenceLab(const RgbColour& rgb)
{
    const XyzColour xyz = rgbToXyz(rgb);
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double fx = f(xyz.X / 95.047);
    const double fy = f(xyz.Y / 100.0);
    const double fz = f(xyz.Z / 108.883);
    return LabColour{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

} // namespace

class TestColourConversions : public QObject
{
    Q_OBJECT

private slots:
    void rgbToXyzFixedPoints_data();
    void rgbToXyzFixedPoints();
    void rgbToLabFixedPoints_data();
    void rgbToLabFixedPoints();
    void labToRgbFixedPoints_data();
    void labToRgbFixedPoints();
    void labToRgbStaysInGamut_data();
    void labToRgbStaysInGamut();
    void darkColoursSurviveRoundTrip();
    void averageColours_data();
    void averageColours();
    void rgbToLabAgreesWithTheLibraryCubeRoot_data();
    void rgbToLabAgreesWithTheLibraryCubeRoot();
};

void TestColourConversions::rgbToXyzFixedPoints_data()
{
    QTest::addColumn<RgbColour>("rgb");
    QTest::addColumn<double>("X");
    QTest::addColumn<double>("Y");
    QTest::addColumn<double>("Z");

    // The rows and the sums of the columns of the four-decimal matrix.
    QTest::addRow("white: row sums") << RgbColour{1, 1, 1} << 95.05 << 100.0 << 108.9;
    QTest::addRow("red: first column") << RgbColour{1, 0, 0} << 41.24 << 21.26 << 1.93;
    QTest::addRow("green: second column") << RgbColour{0, 1, 0} << 35.76 << 71.52 << 11.92;
    QTest::addRow("blue: third column") << RgbColour{0, 0, 1} << 18.05 << 7.22 << 95.05;
    QTest::addRow("black") << RgbColour{0, 0, 0} << 0.0 << 0.0 << 0.0;
    // 0.5 lies on the power segment: ((0.5 + 0.055) / 1.055)^2.4 = 0.21404114...
    QTest::addRow("mid grey: power segment")
        << RgbColour{0.5, 0.5, 0.5} << 20.3446104028 << 21.4041140482 << 23.3090801985;
    // 0.04 lies on the linear segment: 0.04 / 12.92.
    QTest::addRow("dark grey: linear segment")
        << RgbColour{0.04, 0.04, 0.04} << 0.2942724458 << 0.3095975232 << 0.3371517028;
}

void TestColourConversions::rgbToXyzFixedPoints()
{
    QFETCH(RgbColour, rgb);
    QFETCH(double, X);
    QFETCH(double, Y);
    QFETCH(double, Z);

    const XyzColour xyz = rgbToXyz(rgb);
    const double tolerance = 1e-9;
    QVERIFY2(std::fabs(xyz.X - X) < tolerance, qPrintable(QString::number(xyz.X, 'g', 17)));
    QVERIFY2(std::fabs(xyz.Y - Y) < tolerance, qPrintable(QString::number(xyz.Y, 'g', 17)));
    QVERIFY2(std::fabs(xyz.Z - Z) < tolerance, qPrintable(QString::number(xyz.Z, 'g', 17)));
}

void TestColourConversions::rgbToLabFixedPoints_data()
{
    QTest::addColumn<RgbColour>("rgb");
    QTest::addColumn<LabColour>("lab");
    QTest::addColumn<double>("tolerance");

    // The four-decimal matrix does not map white exactly onto the D65 white.
    QTest::addRow("white: L*=100, a*=0.0053, b*=-0.0104")
        << RgbColour{1, 1, 1} << LabColour{100.0, 0.0053, -0.0104} << 5e-5;
    QTest::addRow("black") << RgbColour{0, 0, 0} << LabColour{0, 0, 0} << 1e-12;
    QTest::addRow("red") << RgbColour{1, 0, 0} << LabColour{53.2329, 80.1093, 67.2201} << 5e-5;
    QTest::addRow("green") << RgbColour{0, 1, 0} << LabColour{87.7370, -86.1846, 83.1812} << 5e-5;
    QTest::addRow("blue") << RgbColour{0, 0, 1} << LabColour{32.3026, 79.1967, -107.8637} << 5e-5;
    QTest::addRow("mid grey") << RgbColour{0.5, 0.5, 0.5} << LabColour{53.3890, 0.0031, -0.0062}
                              << 5e-5;
    // Y/Yn = 0.000774 is below 0.008856, so L* = 116 * 7.787 * Y/Yn; the exact
    // CIE slope 24389/27 would give 0.6991456.
    QTest::addRow("very dark grey: 7.787 slope")
        << RgbColour{0.01, 0.01, 0.01} << LabColour{0.69914241486, 0.0000951175, -0.000188203}
        << 1e-9;
    QTest::addRow("200/100/50")
        << RgbColour{200 / 255.0, 100 / 255.0, 50 / 255.0}
        << LabColour{53.6258, 36.3114, 45.3784} << 5e-5;
}

void TestColourConversions::rgbToLabFixedPoints()
{
    QFETCH(RgbColour, rgb);
    QFETCH(LabColour, lab);
    QFETCH(double, tolerance);

    const LabColour got = rgbToLab(rgb);
    const QString text = QStringLiteral("got %1, %2, %3")
                             .arg(got.L, 0, 'f', 10)
                             .arg(got.a, 0, 'f', 10)
                             .arg(got.b, 0, 'f', 10);
    QVERIFY2(std::fabs(got.L - lab.L) < tolerance, qPrintable(text));
    QVERIFY2(std::fabs(got.a - lab.a) < tolerance, qPrintable(text));
    QVERIFY2(std::fabs(got.b - lab.b) < tolerance, qPrintable(text));
}

void TestColourConversions::labToRgbFixedPoints_data()
{
    QTest::addColumn<LabColour>("lab");
    QTest::addColumn<RgbColour>("rgb");

    // Results are rounded to four decimals, so they compare exactly.
    QTest::addRow("black") << LabColour{0, 0, 0} << RgbColour{0, 0, 0};
    QTest::addRow("L*=100: red and green clamped, blue rounded to 0.9999")
        << LabColour{100, 0, 0} << RgbColour{1.0, 1.0, 0.9999};
    QTest::addRow("L*=50 grey") << LabColour{50, 0, 0} << RgbColour{0.4663, 0.4663, 0.4663};
    QTest::addRow("L*=5 grey: linear segments") << LabColour{5, 0, 0} << RgbColour{0.066, 0.066, 0.066};
    QTest::addRow("out of gamut: green clamped to 0, blue to 1")
        << LabColour{50, 100, -100} << RgbColour{0.7044, 0.0, 1.0};
    QTest::addRow("beyond white: all clamped to 1") << LabColour{120, 0, 0} << RgbColour{1, 1, 1};
    QTest::addRow("negative L*: all clamped to 0") << LabColour{-20, 0, 0} << RgbColour{0, 0, 0};
}

void TestColourConversions::labToRgbFixedPoints()
{
    QFETCH(LabColour, lab);
    QFETCH(RgbColour, rgb);

    const RgbColour got = labToRgb(lab);
    QCOMPARE(got.r, rgb.r);
    QCOMPARE(got.g, rgb.g);
    QCOMPARE(got.b, rgb.b);
}

void TestColourConversions::labToRgbStaysInGamut_data()
{
    QTest::addColumn<LabColour>("lab");

    QTest::addRow("50, 100, -100") << LabColour{50, 100, -100};
    QTest::addRow("50, -128, 127") << LabColour{50, -128, 127};
    QTest::addRow("90, 80, 80") << LabColour{90, 80, 80};
    QTest::addRow("10, -60, -60") << LabColour{10, -60, -60};
    QTest::addRow("100, 127, -128") << LabColour{100, 127, -128};
    QTest::addRow("0, 100, 100") << LabColour{0, 100, 100};
    QTest::addRow("NaN") << LabColour{std::nan(""), 0, 0};
}

void TestColourConversions::labToRgbStaysInGamut()
{
    QFETCH(LabColour, lab);

    const RgbColour got = labToRgb(lab);
    for (double c : {got.r, got.g, got.b}) {
        QVERIFY2(c >= 0.0 && c <= 1.0, qPrintable(QString::number(c, 'g', 17)));
        QVERIFY2(hasAtMostFourDecimals(c), qPrintable(QString::number(c, 'g', 17)));
    }
}

void TestColourConversions::darkColoursSurviveRoundTrip()
{
    // Below L* = 8 both directions use the linear segments; their constants
    // must agree, or dark colours drift by a unit in the last decimal.
    for (int v = 0; v <= 1000; ++v) {
        const double c = v / 10000.0;
        const RgbColour back = labToRgb(rgbToLab(RgbColour{c, c, c}));
        QCOMPARE(back.r, c);
        QCOMPARE(back.g, c);
        QCOMPARE(back.b, c);
    }
    const RgbColour back = labToRgb(rgbToLab(RgbColour{0.01, 0.02, 0.005}));
    QCOMPARE(back.r, 0.01);
    QCOMPARE(back.g, 0.02);
    QCOMPARE(back.b, 0.005);
}

void TestColourConversions::averageColours_data()
{
    QTest::addColumn<QList<RgbColour>>("colours");
    QTest::addColumn<bool>("rgbMode");
    QTest::addColumn<RgbColour>("average");
    QTest::addColumn<double>("tolerance");

    const RgbColour black{0, 0, 0};
    const RgbColour white{1, 1, 1};
    const RgbColour rust{200 / 255.0, 100 / 255.0, 50 / 255.0};

    QTest::addRow("rgb: empty list is black") << QList<RgbColour>() << true << black << 0.0;
    QTest::addRow("lab: empty list is black") << QList<RgbColour>() << false << black << 0.0;
    QTest::addRow("rgb: one colour unchanged, not rounded")
        << QList<RgbColour>{rust} << true << rust << 1e-14;
    QTest::addRow("lab: one colour rounded to four decimals")
        << QList<RgbColour>{rust} << false << RgbColour{0.7843, 0.3922, 0.1961} << 0.0;
    QTest::addRow("rgb: black and white give the root mean square")
        << QList<RgbColour>{black, white} << true
        << RgbColour{std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)} << 1e-14;
    QTest::addRow("lab: black and white give L*=50 grey")
        << QList<RgbColour>{black, white} << false << RgbColour{0.4663, 0.4663, 0.4663} << 0.0;
    // sqrt((0.1^2 + 0.2^2 + 0.5^2) / 3) and so on, per channel.
    QTest::addRow("rgb: channels averaged separately")
        << QList<RgbColour>{{0.1, 0.9, 0.0}, {0.2, 0.6, 0.0}, {0.5, 0.3, 0.3}} << true
        << RgbColour{std::sqrt(0.1), std::sqrt(0.42), std::sqrt(0.03)} << 1e-14;
    QTest::addRow("rgb: out-of-range values are not clamped")
        << QList<RgbColour>{{2.0, 0, 0}, {2.0, 0, 0}} << true << RgbColour{2.0, 0, 0} << 1e-14;
}

void TestColourConversions::averageColours()
{
    QFETCH(QList<RgbColour>, colours);
    QFETCH(bool, rgbMode);
    QFETCH(RgbColour, average);
    QFETCH(double, tolerance);

    const RgbColour got = ::averageColours(colours, averagingModeFromSetting(rgbMode));
    const QString text = QStringLiteral("got %1, %2, %3")
                             .arg(got.r, 0, 'g', 17)
                             .arg(got.g, 0, 'g', 17)
                             .arg(got.b, 0, 'g', 17);
    QVERIFY2(std::fabs(got.r - average.r) <= tolerance, qPrintable(text));
    QVERIFY2(std::fabs(got.g - average.g) <= tolerance, qPrintable(text));
    QVERIFY2(std::fabs(got.b - average.b) <= tolerance, qPrintable(text));
}

void TestColourConversions::rgbToLabAgreesWithTheLibraryCubeRoot_data()
{
    QTest::addColumn<bool>("eightBit");
    QTest::addRow("8-bit colours") << true;
    QTest::addRow("components of a hand-edited table, up to 1e6") << false;
}

// The cube root of the conversion is the program's own (shared with the
// vector conversion of pixels): within an ulp or two of the C library's, so
// L*a*b* agrees to 1e-12 across the whole range it meets.
void TestColourConversions::rgbToLabAgreesWithTheLibraryCubeRoot()
{
    QFETCH(bool, eightBit);

    QRandomGenerator random(eightBit ? 21 : 22);
    const auto component = [&random, eightBit]() {
        if (eightBit)
            return random.bounded(256) / 255.0;
        return std::pow(10.0, random.bounded(8.0) - 2.0) * (random.bounded(4) == 0 ? -1.0 : 1.0);
    };
    for (int i = 0; i < 200000; ++i) {
        const RgbColour rgb{component(), component(), component()};
        const LabColour got = rgbToLab(rgb);
        const LabColour expected = referenceLab(rgb);
        const double scale = std::max({1.0, std::fabs(expected.L), std::fabs(expected.a), std::fabs(expected.b)});
        if (std::fabs(got.L - expected.L) > 1e-12 * scale || std::fabs(got.a - expected.a) > 1e-12 * scale
            || std::fabs(got.b - expected.b) > 1e-12 * scale)
            QFAIL(qPrintable(QStringLiteral("(%1, %2, %3): L*a*b* %4 %5 %6, expected %7 %8 %9")
                                 .arg(rgb.r, 0, 'g', 17).arg(rgb.g, 0, 'g', 17).arg(rgb.b, 0, 'g', 17)
                                 .arg(got.L, 0, 'g', 17).arg(got.a, 0, 'g', 17).arg(got.b, 0, 'g', 17)
                                 .arg(expected.L, 0, 'g', 17).arg(expected.a, 0, 'g', 17).arg(expected.b, 0, 'g', 17)));
    }
    // Near the top of the cube root's own range (X / Xn about 1e288) and past
    // it (1e302, the library's cube root); NaN stays NaN.
    for (double c : {1e120, 1e126}) {
        const double L = rgbToLab(RgbColour{c, c, c}).L;
        const double expected = referenceLab(RgbColour{c, c, c}).L;
        QVERIFY2(std::fabs(L - expected) <= 1e-15 * expected, qPrintable(QString::number(L, 'g', 17)));
    }
    QVERIFY(std::isnan(rgbToLab(RgbColour{std::numeric_limits<double>::quiet_NaN(), 0, 0}).L));
}

TINTWISE_TEST_MAIN(TestColourConversions)
#include "tst_colourconversions.moc"
