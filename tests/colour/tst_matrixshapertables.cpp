/*
 * Checks the table lookup from RGB to XYZ against the Little CMS transform it stands in for.
 * Profiles come as bytes from TestProfiles, are opened in memory and, for the numeric tests,
 * turned into a transform from which the tables are built. One test settles which profiles
 * qualify, one compares results over many colours at 8 and 16 bits, and one makes sure that values
 * between or beyond the table steps are refused. The transform has to exist before the tables,
 * which take its raw handle.
 */
#include "colour/LittleCmsHandles.h"
#include "colour/MatrixShaperTables.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

// Little CMS returns null for bytes it can't read as a profile, so the handle has to be tested
// before use.
ProfileHandle open(const QByteArray& icc)
{
    return ProfileHandle(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
}

// The transform the program reads colours to XYZ with.
TransformHandle toXyz(cmsHPROFILE profile)
{
    // This handle closes on return. The transform stays usable, as Little CMS doesn't need the
    // profiles once it has been created.
    ProfileHandle xyz(cmsCreateXYZProfile());
    return TransformHandle(cmsCreateTransform(profile, TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
}

// Every grey, every ramp of one channel alone, and random colours, of
// levels + 1 values a channel.
QVector<RgbColour> coloursOf(int levels, int randomCount)
{
    QVector<RgbColour> colours;
    const double top = levels;
    // 65535 is 255 * 257, so 16 bits are walked in 256 even steps that still end exactly on 1.0.
    // With 255 levels the step is 1 and no value is skipped.
    const int step = levels > 255 ? 257 : 1;
    for (int i = 0; i <= levels; i += step) {
        const double v = i / top;
        // Five colours a step. The last one crosses red against green at full blue: at 255 levels
        // it runs from (0, 1, 1) to (1, 0, 1).
        colours << RgbColour{v, v, v} << RgbColour{v, 0.0, 0.0} << RgbColour{0.0, v, 0.0} << RgbColour{0.0, 0.0, v}
                << RgbColour{v, (levels - i) / top, 1.0};
    }
    // The fixed seed repeats the same colours on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> value(0, levels);
    for (int i = 0; i < randomCount; ++i)
        colours << RgbColour{value(random) / top, value(random) / top, value(random) / top};
    return colours;
}

} // namespace

class TestMatrixShaperTables : public QObject
{
    Q_OBJECT

private slots:
    void appliesOnlyToMatrixShapers_data();
    void appliesOnlyToMatrixShapers();
    void sumsAgreeWithTheTransform_data();
    void sumsAgreeWithTheTransform();
    void valuesOffTheTablesAreNotLookedUp();
};

void TestMatrixShaperTables::appliesOnlyToMatrixShapers_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("applies");
    QTest::addRow("Display P3") << TestProfiles::displayP3() << true;
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb() << true;
    QTest::addRow("curves with an offset") << TestProfiles::offsetCurve() << true;
    QTest::addRow("table only") << TestProfiles::displayP3Lut() << false;
    // The table takes precedence over the colorants and curves.
    QTest::addRow("table over a matrix") << TestProfiles::tableOverMatrix() << false;
    QTest::addRow("matrix to L*a*b*") << TestProfiles::matrixToLab() << false;
    QTest::addRow("grey") << TestProfiles::grey() << false;
}

void TestMatrixShaperTables::appliesOnlyToMatrixShapers()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, applies);
    const ProfileHandle profile = open(icc);
    // Without this check, a profile that failed to open could pass as one the tables don't apply
    // to.
    QVERIFY(profile);
    QCOMPARE(MatrixShaperTables::appliesTo(profile.get()), applies);
}

void TestMatrixShaperTables::sumsAgreeWithTheTransform_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("randomCount");
    const QVector<QPair<const char*, QByteArray>> profiles{{"Display P3", TestProfiles::displayP3()},
                                                           {"Adobe RGB", TestProfiles::adobeRgb()},
                                                           {"curves with an offset", TestProfiles::offsetCurve()}};
    for (const auto& profile : profiles) {
        // With the 1280 regular colours, this row compares 301280 colours and the 16-bit row
        // 51280.
        QTest::addRow("%s, 8 bits", profile.first) << profile.second << 255 << 300000;
        QTest::addRow("%s, 16 bits", profile.first) << profile.second << 65535 << 50000;
    }
}

void TestMatrixShaperTables::sumsAgreeWithTheTransform()
{
    QFETCH(QByteArray, icc);
    QFETCH(int, levels);
    QFETCH(int, randomCount);
    const ProfileHandle profile = open(icc);
    const TransformHandle transform = toXyz(profile.get());
    QVERIFY(transform);
    const MatrixShaperTables tables(transform.get(), levels);

    const QVector<RgbColour> colours = coloursOf(levels, randomCount);
    QVector<cmsCIEXYZ> expected(colours.size());
    // Both arrays are handed over as packed doubles, three a colour, so RgbColour has to keep that
    // layout. The output array is sized beforehand because Little CMS writes straight into it.
    cmsDoTransform(transform.get(), colours.constData(), expected.data(), cmsUInt32Number(colours.size()));
    double largest = 0.0;
    int worst = 0;
    for (int i = 0; i < colours.size(); ++i) {
        cmsCIEXYZ xyz{};
        // A refusal fails the test too: these values are whole steps divided by levels, which the
        // tables have to accept.
        QVERIFY(tables.lookUp(colours.at(i), &xyz));
        const double d = std::fmax(std::fabs(xyz.X - expected.at(i).X),
                                   std::fmax(std::fabs(xyz.Y - expected.at(i).Y), std::fabs(xyz.Z - expected.at(i).Z)));
        if (d > largest) {
            largest = d;
            worst = i;
        }
    }
    const RgbColour& c = colours.at(worst);
    // Checked after the loop, so that the message names the worst colour and not just the first
    // one beyond the tolerance.
    QVERIFY2(largest <= 1e-6, qPrintable(QStringLiteral("%1 at %2 %3 %4").arg(largest).arg(c.r).arg(c.g).arg(c.b)));
}

void TestMatrixShaperTables::valuesOffTheTablesAreNotLookedUp()
{
    const ProfileHandle profile = open(TestProfiles::displayP3());
    const TransformHandle transform = toXyz(profile.get());
    const MatrixShaperTables tables(transform.get(), 255);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With 255 levels, 0.5 falls at 127.5, between two entries, while -step and 1.0 + step fall
    // one entry outside either end. The nextafter values miss an entry by the smallest possible
    // amount, so near matches are refused as well.
    const double step = 1.0 / 255.0;
    // One odd channel is enough to send the colour to Little CMS.
    for (double odd : {0.5, std::nextafter(step, 1.0), std::nextafter(1.0, 0.0), -step, 1.0 + step, 2.0, nan,
                       std::numeric_limits<double>::infinity()}) {
        cmsCIEXYZ xyz;
        // Seventeen digits tell neighbouring doubles apart in the message.
        QVERIFY2(!tables.lookUp(RgbColour{odd, step, 1.0}, &xyz), qPrintable(QString::number(odd, 'g', 17)));
        QVERIFY(!tables.lookUp(RgbColour{0.0, 0.0, odd}, &xyz));
    }
    cmsCIEXYZ xyz;
    // A colour made of exact steps is still found, so the refusals above don't come from tables
    // that refuse everything.
    QVERIFY(tables.lookUp(RgbColour{1.0, 128 / 255.0, 0.0}, &xyz));
}

TINTWISE_TEST_MAIN(TestMatrixShaperTables)
#include "tst_matrixshapertables.moc"
