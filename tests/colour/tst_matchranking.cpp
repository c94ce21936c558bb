// The listed rows of the lightness-pruned search against a full sort of every
// difference.
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/LightnessIndex.h"
#include "colour/RankKey.h"

#include <QRandomGenerator>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "support/TestMain.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// Random colours, one in three repeating an earlier one (equal differences);
// with unusual, also colours that have no difference (NaN) or an infinite one.
LabArrays randomLabs(int count, quint32 seed, bool unusual)
{
    QRandomGenerator random(seed);
    std::vector<LabColour> labs;
    for (int i = 0; i < count; ++i) {
        LabColour lab = rgbToLab(RgbColour{random.bounded(256) / 255.0, random.bounded(256) / 255.0,
                                           random.bounded(256) / 255.0});
        if (i > 0 && random.bounded(3) == 0)
            lab = labs[random.bounded(static_cast<quint32>(i))];
        if (unusual && random.bounded(7) == 0) {
            const LabColour specials[] = {{NaN, 0, 0}, {50, Infinity, 0}, {50, 0, -Infinity}, {Infinity, 0, 0}};
            lab = specials[random.bounded(4)];
        }
        labs.push_back(lab);
    }
    LabArrays arrays;
    for (const LabColour& lab : labs)
        arrays.append(lab);
    return arrays;
}

// The plain way: every pair through deltaE2000, NaN taken as +infinity, then
// a stable sort by difference.
std::vector<RankedEntry> fullSort(const LabArrays& labs, const LabColour& sample)
{
    std::vector<RankedEntry> ranked;
    for (std::size_t i = 0; i < labs.size(); ++i) {
        float d = deltaE2000(labs.at(i), sample);
        if (std::isnan(d))
            d = std::numeric_limits<float>::infinity();
        ranked.push_back(RankedEntry{static_cast<int>(i), d});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedEntry& x, const RankedEntry& y) { return rankKey(x.deltaE) < rankKey(y.deltaE); });
    return ranked;
}

QString rowText(const std::vector<RankedEntry>& rows, std::size_t i)
{
    return QStringLiteral("row %1: entry %2, %3").arg(i).arg(rows[i].index).arg(double(rows[i].deltaE), 0, 'g', 9);
}

} // namespace

class TestMatchRanking : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsAFullSort_data();
    void sameRowsAsAFullSort();
    void listingRule_data();
    void listingRule();
    void spreadSearchListsTheSame();
};

void TestMatchRanking::sameRowsAsAFullSort_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unusual");
    QTest::addColumn<int>("rows");

    // Sizes on both sides of the selection's buffer and of the radix sort,
    // and row counts from none to more than the table.
    for (int count : {0, 1, 7, 100, 2000, 70000}) {
        for (bool unusual : {false, true}) {
            for (int rows : {0, 1, 4, 32, 1500, 100000}) {
                QTest::addRow("%d entries%s, first %d rows", count, unusual ? " with NaN and infinity" : "", rows)
                    << count << unusual << rows;
            }
            QTest::addRow("%d entries%s, all rows", count, unusual ? " with NaN and infinity" : "")
                << count << unusual << -1;
        }
    }
}

void TestMatchRanking::sameRowsAsAFullSort()
{
    QFETCH(int, count);
    QFETCH(bool, unusual);
    QFETCH(int, rows);

    const LabArrays labs = randomLabs(count, static_cast<quint32>(count + rows), unusual);
    // A sample that equals a table colour gives a tie at zero too.
    const LabColour sample = count > 0 && !unusual ? labs.at(static_cast<std::size_t>(count / 2))
                                                   : rgbToLab(RgbColour{0.6, 0.3, 0.2});
    const std::vector<RankedEntry> expected = fullSort(labs, sample);

    const ListedRows listed = rows < 0 ? ListedRows::all() : ListedRows::first(rows);
    const LightnessIndex index(labs);
    const MatchRanking ranking = rankNearestEntries(index, sample, listed);

    const std::size_t wanted = rows < 0 ? expected.size() : std::min(expected.size(), std::size_t(rows));
    QCOMPARE(ranking.rows().size(), wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        const RankedEntry& row = ranking.rows()[i];
        if (row.index != expected[i].index || std::isinf(row.deltaE) != std::isinf(expected[i].deltaE)
            || std::fabs(row.deltaE - expected[i].deltaE) > 1e-4f)
            QFAIL(qPrintable(rowText(ranking.rows(), i) + QStringLiteral(", expected ") + rowText(expected, i)));
    }

    // A large table is searched in parts on several threads: the same rows,
    // to the bit, as on one.
    const MatchRanking oneThread = rankNearestEntries(index, sample, listed, ScoringThreads::One);
    QCOMPARE(oneThread.rows().size(), ranking.rows().size());
    for (std::size_t i = 0; i < wanted; ++i) {
        QCOMPARE(oneThread.rows()[i].index, ranking.rows()[i].index);
        QCOMPARE(oneThread.rows()[i].deltaE, ranking.rows()[i].deltaE);
    }
}

void TestMatchRanking::listingRule_data()
{
    QTest::addColumn<QVector<double>>("lightness");
    QTest::addColumn<int>("minimumCount");
    QTest::addColumn<int>("listed");

    // Greys against mid grey: the difference grows with the distance in L*,
    // about 1 per unit near L* = 50.
    QTest::addRow("minimum only") << QVector<double>{20, 30, 40, 60, 70, 80} << 4 << 4;
    QTest::addRow("close entries beyond the minimum") << QVector<double>{50, 50.5, 51, 51.5, 52, 90} << 4 << 5;
    QTest::addRow("table smaller than the minimum") << QVector<double>{10, 90} << 4 << 2;
    QVector<double> forty(40, 50.0);
    QTest::addRow("forty close entries stop at 32") << forty << 1 << 32;
    QTest::addRow("minimum above 32 lists it all") << forty << 36 << 36;
    QTest::addRow("empty table") << QVector<double>() << 4 << 0;
}

void TestMatchRanking::listingRule()
{
    QFETCH(QVector<double>, lightness);
    QFETCH(int, minimumCount);
    QFETCH(int, listed);

    LabArrays labs;
    for (double L : lightness)
        labs.append(LabColour{L, 0, 0});
    const MatchRanking ranking =
        rankNearestEntries(LightnessIndex(labs), LabColour{50, 0, 0}, ListedRows::listingRule(minimumCount));
    QCOMPARE(int(ranking.rows().size()), listed);
    for (std::size_t i = 1; i < ranking.rows().size(); ++i)
        QVERIFY(ranking.rows()[i - 1].deltaE <= ranking.rows()[i].deltaE);
}

// A table large enough to be searched by several threads at once, which
// share out the blocks as they come (a long list leaves them much to do): the
// same rows, to the bit, as one thread and a full sort list, whoever scored
// which block.
void TestMatchRanking::spreadSearchListsTheSame()
{
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    const LabArrays labs = randomLabs(300000, 5, true);
    const LightnessIndex index(labs);
    QRandomGenerator random(6);
    for (int q = 0; q < 24; ++q) {
        const LabColour sample = q % 4 == 0 ? labs.at(random.bounded(quint32(labs.size())))
                                            : rgbToLab(RgbColour{random.bounded(1.0), random.bounded(1.0),
                                                                 random.bounded(1.0)});
        if (!std::isfinite(sample.L) || !std::isfinite(sample.a) || !std::isfinite(sample.b))
            continue;
        const ListedRows listed = q % 3 == 0   ? ListedRows::first(100000)
                                  : q % 3 == 1 ? ListedRows::first(500)
                                               : ListedRows::listingRule(1 + q % 8);
        const MatchRanking spread = rankNearestEntries(index, sample, listed, ScoringThreads::Spread);
        const MatchRanking one = rankNearestEntries(index, sample, listed, ScoringThreads::One);
        QCOMPARE(spread.rows().size(), one.rows().size());
        for (std::size_t i = 0; i < one.rows().size(); ++i) {
            QCOMPARE(spread.rows()[i].index, one.rows()[i].index);
            QCOMPARE(spread.rows()[i].deltaE, one.rows()[i].deltaE);
        }
        if (q < 3) {
            const std::vector<RankedEntry> expected = fullSort(labs, sample);
            for (std::size_t i = 0; i < one.rows().size(); ++i)
                QCOMPARE(one.rows()[i].index, expected[i].index);
        }
    }
}

TINTWISE_TEST_MAIN(TestMatchRanking)
#include "tst_matchranking.moc"
