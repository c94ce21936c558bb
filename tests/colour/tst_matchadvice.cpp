// The weighted terms of CIEDE2000 and the words that say how a match differs.
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/MatchAdvice.h"
#include "tables/MatchFixtures.h"

#include <QColor>
#include <QtTest>

#include <cmath>

#include "support/TestMain.h"

namespace {

LabColour hexLab(const char* hex)
{
    const QColor c{QLatin1String(hex)};
    return rgbToLab(RgbColour{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0});
}

} // namespace

class TestMatchAdvice : public QObject
{
    Q_OBJECT

private slots:
    void termsAddUpToTheDifference_data();
    void termsAddUpToTheDifference();
    void termsAreSignedLibraryMinusSample();
    void degrees_data();
    void degrees();
    void hueTurns_data();
    void hueTurns();
    void sentences_data();
    void sentences();
};

void TestMatchAdvice::termsAddUpToTheDifference_data()
{
    QTest::addColumn<QString>("tableId");
    QTest::addRow("web colours") << QStringLiteral("sample");
    QTest::addRow("31,881 names") << QStringLiteral("named31881");
    QTest::addRow("100,000 seeded entries") << QStringLiteral("seeded100000");
}

// For every entry of the tables and queries whose rankings are recorded, the
// three terms squared, summed with the rotation term, give the row's score.
void TestMatchAdvice::termsAddUpToTheDifference()
{
    QFETCH(QString, tableId);
    CLibColourTable table;
    quint32 seed = 7;
    if (tableId == QLatin1String("sample")) {
        QVERIFY(loadSampleTable(table));
    } else {
        const int count = tableId == QLatin1String("named31881") ? 31881 : 100000;
        fillGeneratedTable(table, count, quint32(count));
        seed = quint32(count) + 7;
    }
    const QVector<RgbColour> queries = matchQueries(table, 12, seed);
    double worst = 0.0;
    for (const RgbColour& query : queries) {
        const LabColour sample = rgbToLab(query);
        for (int i = 0; i < table.count(); ++i) {
            const LabColour& library = table.entry(i).lab;
            const double total = deltaE2000Terms(library, sample).total();
            const double score = deltaE2000(library, sample);
            worst = std::max(worst, std::fabs(total - score) / std::max(1.0, score));
        }
    }
    // float rounding of the score, relative above 1
    QVERIFY2(worst < 2e-6, qPrintable(QString::number(worst, 'g', 6)));
}

void TestMatchAdvice::termsAreSignedLibraryMinusSample()
{
    const LabColour sample{50.0, 20.0, 10.0};
    const DeltaE2000Terms lighterMoreSaturated = deltaE2000Terms(LabColour{55.0, 30.0, 15.0}, sample);
    QVERIFY(lighterMoreSaturated.lightness > 0);
    QVERIFY(lighterMoreSaturated.chroma > 0);
    QVERIFY(std::fabs(lighterMoreSaturated.hue) < 1e-6);
    const DeltaE2000Terms reversed = deltaE2000Terms(sample, LabColour{55.0, 30.0, 15.0});
    QVERIFY(reversed.lightness < 0);
    QVERIFY(reversed.chroma < 0);
    // The published pair 17 of Sharma, Wu and Dalal (2005), dE00 27.1492, in both orders.
    const LabColour first{50.0, 2.5, 0.0}, second{73.0, 25.0, -18.0};
    QCOMPARE(qRound(deltaE2000Terms(first, second).total() * 1e4), 271492);
    QCOMPARE(qRound(deltaE2000Terms(second, first).total() * 1e4), 271492);
}

void TestMatchAdvice::degrees_data()
{
    QTest::addColumn<double>("term");
    QTest::addColumn<int>("degree");
    QTest::addRow("0.49: not mentioned") << 0.49 << int(DifferenceDegree::None);
    QTest::addRow("-0.5: slightly") << -0.5 << int(DifferenceDegree::Slight);
    QTest::addRow("1.49: slightly") << 1.49 << int(DifferenceDegree::Slight);
    QTest::addRow("1.5: a little") << 1.5 << int(DifferenceDegree::Little);
    QTest::addRow("-2.99: a little") << -2.99 << int(DifferenceDegree::Little);
    QTest::addRow("3: clearly") << 3.0 << int(DifferenceDegree::Clear);
    QTest::addRow("NaN: not mentioned") << std::nan("") << int(DifferenceDegree::None);
}

void TestMatchAdvice::degrees()
{
    QFETCH(double, term);
    QFETCH(int, degree);
    QCOMPARE(int(differenceDegree(term)), degree);
}

void TestMatchAdvice::hueTurns_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("turn");
    QTest::addColumn<int>("towards");
    QTest::addRow("orange-red turning up: yellower") << 30.0 << 5.0 << int(HueNeighbour::Yellow);
    QTest::addRow("orange-red turning down: redder") << 30.0 << -5.0 << int(HueNeighbour::Red);
    QTest::addRow("on the yellow axis turning up: greener") << 90.0 << 3.0 << int(HueNeighbour::Green);
    QTest::addRow("on the yellow axis turning down: redder") << 90.0 << -3.0 << int(HueNeighbour::Red);
    QTest::addRow("teal turning up: bluer") << 200.0 << 4.0 << int(HueNeighbour::Blue);
    QTest::addRow("violet turning up past 360: redder") << 350.0 << 15.0 << int(HueNeighbour::Red);
    QTest::addRow("crimson below 0 turning down: bluer") << 5.0 << -10.0 << int(HueNeighbour::Blue);
}

void TestMatchAdvice::hueTurns()
{
    QFETCH(double, from);
    QFETCH(double, turn);
    QFETCH(int, towards);
    QCOMPARE(int(hueTurnTowards(from, turn)), towards);
}

// Sample and library colours (sRGB hex) chosen by hand, each sentence read
// against the two swatches: paints, threads and neutrals.
void TestMatchAdvice::sentences_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("advice");
    struct Row
    {
        const char* sample;
        const char* library;
        const char* advice;
    };
    const Row rows[] = {
        {"#6b8e23", "#808000", "a little darker, clearly more yellow"},
        {"#808080", "#8c8c8c", "clearly lighter"},
        {"#808080", "#767676", "clearly darker"},
        {"#c8102e", "#d2232a", "a little lighter, slightly more saturated, clearly more yellow"},
        {"#c8102e", "#b0102e", "clearly darker, a little less saturated, a little redder"},
        {"#0033a0", "#003da5", "a little lighter, slightly less saturated, a little bluer"},
        {"#0033a0", "#1f4fb0", "clearly lighter, a little less saturated, clearly bluer"},
        {"#ffd100", "#ffc72c", "a little darker, a little less saturated, clearly redder"},
        {"#ffd100", "#f0e040", "a little lighter, a little less saturated, clearly greener"},
        {"#00843d", "#009a44", "clearly lighter, a little more saturated, slightly more yellow"},
        {"#00843d", "#2e7d5b", "slightly darker, clearly less saturated, clearly greener"},
        {"#8b4513", "#a0522d", "clearly lighter, slightly less saturated, clearly redder"},
        {"#8b4513", "#7b3f00", "clearly darker, clearly more yellow"},
        {"#f5f5dc", "#fffdd0", "slightly lighter, clearly more saturated, slightly more yellow"},
        {"#f5f5dc", "#f0e6c8", "a little darker, a little more saturated, clearly more yellow"},
        {"#800080", "#8b008b", "a little lighter, slightly more saturated"},
        {"#800080", "#6a0dad", "clearly more saturated, clearly bluer"},
        {"#ffc0cb", "#ffb6c1", "a little darker, a little more saturated, slightly more yellow"},
        {"#40e0d0", "#48d1cc", "clearly darker, a little less saturated, clearly bluer"},
        {"#2f4f4f", "#36454f", "a little darker, clearly less saturated, clearly bluer"},
    };
    for (const Row& r : rows)
        QTest::addRow("%s to %s", r.sample, r.library)
            << QString::fromLatin1(r.sample) << QString::fromLatin1(r.library) << QString::fromLatin1(r.advice);
    QTest::addRow("the same colour") << QStringLiteral("#6b8e23") << QStringLiteral("#6b8e23")
                                     << QStringLiteral("no visible difference");
}

void TestMatchAdvice::sentences()
{
    QFETCH(QString, sample);
    QFETCH(QString, library);
    QFETCH(QString, advice);
    const DeltaE2000Terms terms
        = deltaE2000Terms(hexLab(qPrintable(library)), hexLab(qPrintable(sample)));
    QCOMPARE(matchAdvice(terms), advice);
}

TINTWISE_TEST_MAIN(TestMatchAdvice)
#include "tst_matchadvice.moc"
