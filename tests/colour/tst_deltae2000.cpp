#include "colour/ColourMetaTypes.h"
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/DeltaE2000Batch.h"
#include "colour/DeltaE2000Kernels.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/TestMain.h"


namespace {

// One pair through a vector kernel: the entry in every lane.
float kernelDeltaE(deltae2000kernels::Kernel kernel, const LabColour& entry, const LabColour& sample)
{
    const std::size_t n = deltae2000kernels::KernelStep;
    float L[n], a[n], b[n], out[n];
    for (std::size_t i = 0; i < n; ++i) {
        L[i] = static_cast<float>(entry.L);
        a[i] = static_cast<float>(entry.a);
        b[i] = static_cast<float>(entry.b);
    }
    kernel(L, a, b, n, sample, out);
    return out[n - 1];
}

bool sameBits(float x, float y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Every kernel gives the pair formula's value, in both orders, to the last
// bit: the kernels' rankings then equal the pair formula's.
void compareKernels(const LabColour& first, const LabColour& second)
{
    for (const deltae2000kernels::NamedKernel& k : deltae2000kernels::available()) {
        for (bool swapped : {false, true}) {
            const LabColour& entry = swapped ? second : first;
            const LabColour& sample = swapped ? first : second;
            const float expected = deltaE2000(entry, sample);
            const float got = kernelDeltaE(k.kernel, entry, sample);
            QVERIFY2(sameBits(got, expected), qPrintable(QStringLiteral("%1%2: %3, pair formula %4")
                                                             .arg(QLatin1String(k.name), swapped ? " swapped" : "")
                                                             .arg(double(got), 0, 'g', 9)
                                                             .arg(double(expected), 0, 'g', 9)));
        }
    }
}

} // namespace

class TestDeltaE2000 : public QObject
{
    Q_OBJECT

private slots:
    void publishedPairs_data();
    void publishedPairs();
    void specialCases_data();
    void specialCases();
    void kernelsAgreeOnRandomPairs_data();
    void kernelsAgreeOnRandomPairs();
    void kernelsGiveNoDifferenceWithoutAValue();
    void batchCoversEveryRange();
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
    compareKernels(first, second);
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
    compareKernels(first, second);
}

void TestDeltaE2000::kernelsAgreeOnRandomPairs_data()
{
    QTest::addColumn<bool>("fromRgb");
    QTest::addRow("L*a*b* values of 8-bit colours") << true;
    QTest::addRow("anywhere in L* 0..100, a* and b* -128..128") << false;
}

// Within 1e-4 always, and to the last bit for all but a rare pair whose exact
// value lies next to the middle between two floats.
void TestDeltaE2000::kernelsAgreeOnRandomPairs()
{
    QFETCH(bool, fromRgb);

    QRandomGenerator random(fromRgb ? 11 : 12);
    const auto randomLab = [&random, fromRgb]() {
        if (fromRgb)
            return rgbToLab(RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                                      random.bounded(256) / 255.0});
        return LabColour{random.bounded(100.0), random.bounded(256.0) - 128.0, random.bounded(256.0) - 128.0};
    };
    const std::size_t n = 1 << 16;
    std::vector<float> L(n), a(n), b(n), out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const LabColour lab = randomLab();
        L[i] = static_cast<float>(lab.L);
        a[i] = static_cast<float>(lab.a);
        b[i] = static_cast<float>(lab.b);
    }
    for (const deltae2000kernels::NamedKernel& k : deltae2000kernels::available()) {
        int differing = 0;
        for (int s = 0; s < 8; ++s) {
            const LabColour sample = randomLab();
            k.kernel(L.data(), a.data(), b.data(), n, sample, out.data());
            for (std::size_t i = 0; i < n; ++i) {
                const float expected = deltaE2000(LabColour{L[i], a[i], b[i]}, sample);
                if (!(std::fabs(out[i] - expected) <= 1e-4f))
                    QFAIL(qPrintable(QStringLiteral("%1: %2, pair formula %3").arg(QLatin1String(k.name)).arg(double(out[i])).arg(double(expected))));
                differing += sameBits(out[i], expected) ? 0 : 1;
            }
        }
        QVERIFY2(differing <= 8 * int(n) / 10000, qPrintable(QStringLiteral("%1: %2 differ").arg(QLatin1String(k.name)).arg(differing)));
    }
}

// A component that is not finite (a hand-edited 1e300 has no L*a*b* value)
// gives NaN, as the pair formula does; the largest finite floats still give
// the pair formula's value.
void TestDeltaE2000::kernelsGiveNoDifferenceWithoutAValue()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LabColour ordinary{50, 10, -20};
    const LabColour unusable[] = {{nan, 0, 0}, {50, nan, 0}, {50, 0, nan}, {inf, 0, 0}, {50, -inf, 0}, {50, 0, inf}};
    for (const deltae2000kernels::NamedKernel& k : deltae2000kernels::available()) {
        for (const LabColour& lab : unusable) {
            QVERIFY(std::isnan(deltaE2000(lab, ordinary)));
            QVERIFY2(std::isnan(kernelDeltaE(k.kernel, lab, ordinary)), k.name);
            QVERIFY2(std::isnan(kernelDeltaE(k.kernel, ordinary, lab)), k.name);
        }
        const LabColour huge{3e38, -3e38, 1e38};
        const float expected = deltaE2000(huge, ordinary);
        QVERIFY(std::isfinite(expected));
        QVERIFY2(sameBits(kernelDeltaE(k.kernel, huge, ordinary), expected), k.name);
    }
}

// Any range of a table, whatever its start and length: every entry's value.
void TestDeltaE2000::batchCoversEveryRange()
{
    QRandomGenerator random(13);
    LabArrays labs;
    for (int i = 0; i < 37; ++i)
        labs.append(rgbToLab(RgbColour{random.bounded(1.0), random.bounded(1.0), random.bounded(1.0)}));
    const LabColour sample{40, -5, 30};
    for (std::size_t begin = 0; begin <= labs.size(); ++begin) {
        for (std::size_t end = begin; end <= labs.size(); ++end) {
            std::vector<float> out(end - begin + 1, -1.0f);
            deltaE2000Batch(labs, begin, end, sample, out.data());
            for (std::size_t i = begin; i < end; ++i)
                QVERIFY(sameBits(out[i - begin], deltaE2000(labs.at(i), sample)));
            // Nothing written past the range.
            QCOMPARE(out.back(), -1.0f);
        }
    }
}

TINTWISE_TEST_MAIN(TestDeltaE2000)
#include "tst_deltae2000.moc"
