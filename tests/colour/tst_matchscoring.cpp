#include "colour/MatchRanking.h"
#include "colour/MatchScoring.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "support/TestMain.h"

Q_DECLARE_METATYPE(MatchBand)
Q_DECLARE_METATYPE(MatchUnits)

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

class TestMatchScoring : public QObject
{
    Q_OBJECT

private slots:
    void percent_data();
    void percent();
    void band_data();
    void band();
    void resultText_data();
    void resultText();
    void longBandTexts();
    void listedCount_data();
    void listedCount();
};

void TestMatchScoring::percent_data()
{
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("percent");

    QTest::addRow("identical") << 0.0f << 100.0f;
    QTest::addRow("0.5") << 0.5f << 99.5f;
    QTest::addRow("exactly 1") << 1.0f << 99.0f;
    QTest::addRow("1.5") << 1.5f << 97.0f;
    QTest::addRow("exactly 2") << 2.0f << 95.0f;
    QTest::addRow("reference pair 2.3669") << 2.3669f << 93.1655f;
    QTest::addRow("exactly 3") << 3.0f << 90.0f;
    // The slope 3.33 (not 10/3) leaves a step of 0.01 at 6 and 0.02 at 12.
    QTest::addRow("just below 6") << std::nextafter(6.0f, 0.0f) << 80.01f;
    QTest::addRow("exactly 6") << 6.0f << 80.0f;
    QTest::addRow("exactly 10") << 10.0f << 66.68f;
    QTest::addRow("just below 12") << std::nextafter(12.0f, 0.0f) << 60.02f;
    QTest::addRow("exactly 12") << 12.0f << 60.0f;
    QTest::addRow("50") << 50.0f << 34.16f;
    QTest::addRow("exactly 100") << 100.0f << 0.16f;
    QTest::addRow("150 clamped to 100") << 150.0f << 0.16f;
    QTest::addRow("infinity clamped to 100") << std::numeric_limits<float>::infinity() << 0.16f;
    QTest::addRow("negative clamped to 0") << -3.0f << 100.0f;
    QTest::addRow("NaN scores as no match") << NaN << 0.16f;
}

void TestMatchScoring::percent()
{
    QFETCH(float, d);
    QFETCH(float, percent);

    const float got = matchPercent(d);
    QVERIFY2(std::fabs(got - percent) < 1e-4f, qPrintable(QString::number(got, 'f', 6)));
}

void TestMatchScoring::band_data()
{
    QTest::addColumn<float>("d");
    QTest::addColumn<MatchBand>("band");

    QTest::addRow("0") << 0.0f << MatchBand::Identical;
    QTest::addRow("just below 1") << std::nextafter(1.0f, 0.0f) << MatchBand::Identical;
    QTest::addRow("exactly 1") << 1.0f << MatchBand::Similar;
    QTest::addRow("just below 2") << std::nextafter(2.0f, 0.0f) << MatchBand::Similar;
    QTest::addRow("exactly 2") << 2.0f << MatchBand::Noticeable;
    QTest::addRow("just below 10") << std::nextafter(10.0f, 0.0f) << MatchBand::Noticeable;
    QTest::addRow("exactly 10") << 10.0f << MatchBand::Significant;
    QTest::addRow("150") << 150.0f << MatchBand::Significant;
    QTest::addRow("negative") << -5.0f << MatchBand::Identical;
    QTest::addRow("NaN") << NaN << MatchBand::Significant;
}

void TestMatchScoring::band()
{
    QFETCH(float, d);
    QFETCH(MatchBand, band);

    QCOMPARE(matchBand(d), band);
}

void TestMatchScoring::resultText_data()
{
    QTest::addColumn<float>("d");
    QTest::addColumn<MatchUnits>("units");
    QTest::addColumn<QString>("text");

    const MatchUnits percent = matchUnitsFromSetting(true);
    const MatchUnits deltaE = matchUnitsFromSetting(false);

    QTest::addRow("identical, percent") << 0.0f << percent << "Visually identical\n100% match";
    QTest::addRow("identical, delta E") << 0.0f << deltaE << QStringLiteral("Visually identical\n\u0394E:0.0");
    QTest::addRow("exactly 1, percent") << 1.0f << percent << "Visually similar\n99% match";
    QTest::addRow("exactly 2, percent") << 2.0f << percent << "Noticeably different\n95% match";
    QTest::addRow("reference pair, percent") << 2.3669f << percent << "Noticeably different\n93% match";
    QTest::addRow("reference pair, delta E")
        << 2.3669f << deltaE << QStringLiteral("Noticeably different\n\u0394E:2.4");
    QTest::addRow("exactly 10: 66.68 shows 67") << 10.0f << percent << "Significantly Different\n67% match";
    QTest::addRow("exactly 12, percent") << 12.0f << percent << "Significantly Different\n60% match";
    QTest::addRow("exactly 12, delta E")
        << 12.0f << deltaE << QStringLiteral("Significantly Different\n\u0394E:12.0");
    QTest::addRow("150: 0.16 shows 0") << 150.0f << percent << "Significantly Different\n0% match";
    QTest::addRow("150: clamped delta E")
        << 150.0f << deltaE << QStringLiteral("Significantly Different\n\u0394E:100.0");
    QTest::addRow("negative, percent") << -1.0f << percent << "Visually identical\n100% match";
    QTest::addRow("negative, delta E") << -1.0f << deltaE << QStringLiteral("Visually identical\n\u0394E:0.0");
}

void TestMatchScoring::resultText()
{
    QFETCH(float, d);
    QFETCH(MatchUnits, units);
    QFETCH(QString, text);

    QCOMPARE(matchResultText(d, units), text);
}

void TestMatchScoring::longBandTexts()
{
    QCOMPARE(matchBandLongText(MatchBand::Identical),
             QStringLiteral("Visually identical - colours appear identical to the human eye"));
    QCOMPARE(matchBandLongText(MatchBand::Similar),
             QStringLiteral(
                 "Visually similar - colour differences only perceptible through close observation"));
    QCOMPARE(matchBandLongText(MatchBand::Noticeable),
             QStringLiteral("Noticeably different - colour differences are apparent at a glance"));
    QCOMPARE(matchBandLongText(MatchBand::Significant),
             QStringLiteral("Significantly Different - colours are clearly different"));
}

void TestMatchScoring::listedCount_data()
{
    QTest::addColumn<QVector<float>>("differences");
    QTest::addColumn<int>("minimumCount");
    QTest::addColumn<int>("listed");

    QTest::addRow("minimum 4 reaches past 2.5")
        << QVector<float>{5.0f, 2.6f, 0.5f, 3.0f, 2.4f, 1.0f} << 4 << 4;
    QTest::addRow("close matches extend the minimum")
        << QVector<float>{2.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f} << 4 << 5;
    QTest::addRow("close matches stop at 32 rows") << QVector<float>(40, 0.1f) << 1 << 32;
    QTest::addRow("minimum 8 of all-distant entries") << QVector<float>(10, 20.0f) << 8 << 8;
    QTest::addRow("fewer entries than the minimum") << QVector<float>{7.0f, 3.0f} << 4 << 2;
    QTest::addRow("empty table") << QVector<float>() << 4 << 0;
    QTest::addRow("2.5 itself is not close") << QVector<float>{2.5f, 2.5f, 2.5f} << 1 << 1;
    QTest::addRow("minimum 1, nothing close") << QVector<float>{3.0f, 4.0f} << 1 << 1;
    QTest::addRow("unscorable entries only by the minimum")
        << QVector<float>{NaN, 0.3f, NaN, 0.2f} << 1 << 2;
}

void TestMatchScoring::listedCount()
{
    QFETCH(QVector<float>, differences);
    QFETCH(int, minimumCount);
    QFETCH(int, listed);

    // Ranked as a match ranks them: NaN last, ties in order.
    std::vector<RankedEntry> ranked;
    for (int i = 0; i < differences.size(); ++i)
        ranked.push_back(RankedEntry{i, std::isnan(differences.at(i)) ? std::numeric_limits<float>::infinity()
                                                                       : differences.at(i)});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedEntry& x, const RankedEntry& y) { return x.deltaE < y.deltaE; });
    QCOMPARE(ListedRows::listingRule(minimumCount).listedCount(ranked), listed);
}

TINTWISE_TEST_MAIN(TestMatchScoring)
#include "tst_matchscoring.moc"
