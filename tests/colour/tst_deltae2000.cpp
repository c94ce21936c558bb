#include "colour/DeltaE2000.h"

#include <QtTest>

#include <cmath>

#include "support/TestMain.h"

Q_DECLARE_METATYPE(LabColour)

class TestDeltaE2000 : public QObject
{
    Q_OBJECT

private slots:
    void publishedPairs_data();
    void publishedPairs();
    void specialCases_data();
    void specialCases();
};

// The 34 test pairs of G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data, and
// mathematical observations", Color Research & Application 30(1), 2005, table 1.
// Pairs 9-15 put the two hue angles at, or just either side of, pi apart.
void TestDeltaE2000::publishedPairs_data()
{
    QTest::addColumn<LabColour>("first");
    QTest::addColumn<LabColour>("second");
    QTest::addColumn<double>("expected");

    struct Pair
    {
        LabColour first;
        LabColour second;
        double expected;
        const char* note;
    };
    const Pair pairs[] = {
        {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425, ""},
        {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615, ""},
        {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412, ""},
        {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000, ""},
        {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000, ""},
        {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000, ""},
        {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669, ": one grey"},
        {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669, ": one grey"},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792, ": hues just under pi apart"},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792, ": hues exactly pi apart"},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195, ": hues just over pi apart"},
        {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195, ": hues over pi apart"},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045, ": hues just under pi apart"},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045, ": hues exactly pi apart"},
        {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461, ": hues just over pi apart"},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065, ""},
        {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492, ""},
        {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977, ""},
        {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030, ""},
        {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535, ""},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000, ""},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000, ""},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000, ""},
        {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000, ""},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644, ""},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630, ""},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731, ""},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645, ""},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373, ""},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146, ""},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441, ""},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381, ""},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377, ""},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082, ""},
    };
    int number = 0;
    for (const Pair& p : pairs) {
        ++number;
        QTest::addRow("pair %d%s", number, p.note) << p.first << p.second << p.expected;
    }
}

void TestDeltaE2000::publishedPairs()
{
    QFETCH(LabColour, first);
    QFETCH(LabColour, second);
    QFETCH(double, expected);

    const float forward = deltaE2000(first, second);
    const float backward = deltaE2000(second, first);
    // Published to four decimals.
    QVERIFY2(std::fabs(forward - expected) < 5e-5, qPrintable(QString::number(forward, 'f', 6)));
    // Swapping the colours changes nothing, to the last bit (compared as double
    // so that no fuzzy float comparison hides a difference).
    QCOMPARE(static_cast<double>(backward), static_cast<double>(forward));
}

void TestDeltaE2000::specialCases_data()
{
    QTest::addColumn<LabColour>("first");
    QTest::addColumn<LabColour>("second");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    QTest::addRow("grey against itself: both hues atan2(0, 0)")
        << LabColour{50, 0, 0} << LabColour{50, 0, 0} << 0.0 << 0.0;
    QTest::addRow("black against itself") << LabColour{0, 0, 0} << LabColour{0, 0, 0} << 0.0 << 0.0;
    QTest::addRow("colour against itself")
        << LabColour{53.23, 80.11, 67.22} << LabColour{53.23, 80.11, 67.22} << 0.0 << 0.0;
    // The inputs are single precision: differences beyond float resolution vanish.
    QTest::addRow("difference below float resolution")
        << LabColour{50, 10, 10} << LabColour{50 + 1e-7, 10 - 1e-7, 10} << 0.0 << 0.0;
    QTest::addRow("lightness only, L* 50 and 60") << LabColour{50, 0, 0} << LabColour{60, 0, 0}
                                                  << 9.4706 << 5e-5;
    // Exactly opposite hues (the second a multiple of minus the first, so the
    // float inputs stay exactly opposite): |dh| = pi takes no turn, and the
    // decision must not depend on the rounding of the two hue angles.
    QTest::addRow("opposite hues, small chroma")
        << LabColour{50, 2, -1} << LabColour{60, -4, 2} << 12.7798 << 5e-5;
    QTest::addRow("opposite hues at 45 degrees")
        << LabColour{50, 20, 20} << LabColour{50, -10, -10} << 32.2182 << 5e-5;
    // Mean hue near 270 degrees, where the rotation term is strongest: the sign
    // of dH' meets dC' there, so a turn that flipped with the argument order
    // would break symmetry.
    QTest::addRow("opposite hues, mean near 270 degrees")
        << LabColour{50, -32, 0.5} << LabColour{60, 64, -1} << 51.6477 << 5e-5;
    QTest::addRow("opposite hues, mean near 270 degrees, same L*")
        << LabColour{50, -32, 0.5} << LabColour{50, 64, -1} << 50.7720 << 5e-5;
}

void TestDeltaE2000::specialCases()
{
    QFETCH(LabColour, first);
    QFETCH(LabColour, second);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    const float forward = deltaE2000(first, second);
    const float backward = deltaE2000(second, first);
    QVERIFY2(std::fabs(forward - expected) <= tolerance, qPrintable(QString::number(forward, 'f', 6)));
    QCOMPARE(static_cast<double>(backward), static_cast<double>(forward));
}

TINTWISE_TEST_MAIN(TestDeltaE2000)
#include "tst_deltae2000.moc"
