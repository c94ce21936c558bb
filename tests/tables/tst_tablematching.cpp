#include "tables/CLibColourTable.h"
#include "colour/DeltaE2000.h"
#include "tables/TableMatching.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "MatchFixtures.h"
#include "support/TestMain.h"

namespace {

// One query of tests/fixtures/match-rankings.txt: its colour and its first 40
// ranked entries as the per-entry scorer ranked them.
struct RecordedQuery
{
    RgbColour colour;
    QStringList names;
    QVector<double> differences;
};

// The recorded queries of one table, in order.
QVector<RecordedQuery> recordedQueries(const QString& tableId)
{
    QVector<RecordedQuery> queries;
    QFile file(QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/match-rankings.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return queries;
    bool inTable = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.first() == QLatin1String("query")) {
            inTable = fields.at(1) == tableId;
            if (inTable) {
                const QStringList c = fields.at(3).split(QLatin1Char(','));
                queries.append(RecordedQuery{{c.at(0).toDouble(), c.at(1).toDouble(), c.at(2).toDouble()}, {}, {}});
            }
        } else if (inTable) {
            queries.last().names.append(fields.at(1));
            queries.last().differences.append(fields.at(2).toDouble());
        }
    }
    return queries;
}

std::unique_ptr<CLibColourTable> fixtureTable(const QString& tableId)
{
    std::unique_ptr<CLibColourTable> table(new CLibColourTable);
    if (tableId == QLatin1String("sample"))
        loadSampleTable(*table);
    else if (tableId == QLatin1String("named31881"))
        fillGeneratedTable(*table, 31881, 31881);
    else
        fillGeneratedTable(*table, 100000, 100000);
    return table;
}

// The plain way to rank a table: every entry's deltaE2000 one pair at a time
// (NaN as +infinity), then a stable sort, so equal differences keep table
// order. The first count rows, as entry indexes.
QVector<int> plainFullSort(const CColourTable& table, const LabColour& sample, int count)
{
    QVector<int> order(table.count());
    QVector<float> differences(table.count());
    for (int i = 0; i < table.count(); ++i) {
        order[i] = i;
        const float d = deltaE2000(table.entry(i).lab, sample);
        differences[i] = std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
    }
    std::stable_sort(order.begin(), order.end(), [&differences](int x, int y) { return differences[x] < differences[y]; });
    order.resize(std::min(count, int(order.size())));
    return order;
}

quint32 querySeed(const QString& tableId)
{
    if (tableId == QLatin1String("sample"))
        return 7;
    return (tableId == QLatin1String("named31881") ? 31881u : 100000u) + 7;
}

} // namespace

class TestTableMatching : public QObject
{
    Q_OBJECT

private slots:
    void ranksByDifference();
    void colourWithoutLabRanksLast();
    void sameRankingAsRecorded_data();
    void sameRankingAsRecorded();
    void preparedRankingOfEveryEntry();
    void resultsOutliveTheirTable();
};

void TestTableMatching::ranksByDifference()
{
    CLibColourTable table;
    table.addEntry(QStringLiteral("far"), RgbColour{0, 0, 1});
    table.addEntry(QStringLiteral("same"), RgbColour{1, 0, 0});
    table.addEntry(QStringLiteral("near"), RgbColour{0.9, 0.05, 0});

    const QList<MatchResult> results =
        CPreparedMatchTable(table).matchListed(rgbToLab(RgbColour{1, 0, 0}), ListedRows::all()).toList();
    QCOMPARE(results.size(), 3);
    QCOMPARE(results.at(0).name, QStringLiteral("same"));
    QCOMPARE(results.at(0).deltaE, 0.0f);
    QCOMPARE(results.at(1).name, QStringLiteral("near"));
    QCOMPARE(results.at(2).name, QStringLiteral("far"));
    QVERIFY(results.at(1).deltaE < results.at(2).deltaE);
}

void TestTableMatching::colourWithoutLabRanksLast()
{
    // 1e300 loads (no range check) but has no L*a*b* value: its difference
    // would be NaN, which no sort by difference can order.
    CLibColourTable table;
    for (int i = 0; i < 40; ++i) {
        table.addEntry(QStringLiteral("huge %1").arg(i), RgbColour{1e300, 0, 0});
        table.addEntry(QStringLiteral("grey %1").arg(i), RgbColour{i / 40.0, i / 40.0, i / 40.0});
    }

    const QList<MatchResult> results =
        CPreparedMatchTable(table).matchListed(rgbToLab(RgbColour{0.5, 0.5, 0.5}), ListedRows::all()).toList();
    QCOMPARE(results.size(), 80);
    for (int i = 0; i < 40; ++i) {
        QVERIFY2(results.at(i).name.startsWith(QLatin1String("grey")), qPrintable(results.at(i).name));
        QVERIFY(!std::isnan(results.at(i).deltaE));
        QVERIFY(results.at(40 + i).name.startsWith(QLatin1String("huge")));
        QVERIFY(std::isinf(results.at(40 + i).deltaE));
    }
    // The huge ones in table order, after every scored entry.
    for (int i = 1; i < 40; ++i) {
        QVERIFY(results.at(i - 1).deltaE <= results.at(i).deltaE);
        QCOMPARE(results.at(40 + i).name, QStringLiteral("huge %1").arg(i));
    }
}

void TestTableMatching::sameRankingAsRecorded_data()
{
    QTest::addColumn<QString>("tableId");
    QTest::addRow("sample web colours") << QStringLiteral("sample");
    QTest::addRow("31,881 names") << QStringLiteral("named31881");
    QTest::addRow("100,000 seeded entries") << QStringLiteral("seeded100000");
}

// The listings of the prepared table equal the rankings recorded before the
// scoring kernel and the search by lightness replaced the sort of a record per
// entry, and a plain full sort made here: the same names in the same order
// (equal differences in table order), differences within 1e-4.
void TestTableMatching::sameRankingAsRecorded()
{
    QFETCH(QString, tableId);

    const std::unique_ptr<CLibColourTable> table = fixtureTable(tableId);
    const QVector<RecordedQuery> recorded = recordedQueries(tableId);
    const QVector<RgbColour> queries = matchQueries(*table, 12, querySeed(tableId));
    QCOMPARE(recorded.size(), queries.size());
    const CPreparedMatchTable prepared(*table);
    QCOMPARE(prepared.count(), table->count());

    for (int q = 0; q < queries.size(); ++q) {
        const RecordedQuery& expected = recorded.at(q);
        QCOMPARE(expected.colour.r, queries.at(q).r);
        QCOMPARE(expected.colour.g, queries.at(q).g);
        QCOMPARE(expected.colour.b, queries.at(q).b);
        const QString where = QStringLiteral("query %1").arg(q);

        const LabColour sample = rgbToLab(queries.at(q));
        const CMatchResults first = prepared.matchListed(sample, ListedRows::first(40));
        QCOMPARE(first.count(), expected.names.size());
        for (int row = 0; row < first.count(); ++row) {
            QVERIFY2(first.name(row) == expected.names.at(row),
                     qPrintable(where + QStringLiteral(", row %1: %2, recorded %3")
                                            .arg(row).arg(first.name(row), expected.names.at(row))));
            QVERIFY2(std::fabs(first.deltaE(row) - expected.differences.at(row)) < 1e-4,
                     qPrintable(where + QStringLiteral(", row %1").arg(row)));
            const MatchResult result = first.at(row);
            const ColourEntry entry = table->entry(first.entryIndex(row));
            QCOMPARE(result.name, entry.name);
            QCOMPARE(result.colour.r, entry.colour.r);
            QCOMPARE(result.lab.L, entry.lab.L);
            QCOMPARE(result.lab.b, entry.lab.b);
            QCOMPARE(result.deltaE, first.deltaE(row));
        }
        const QVector<int> plain = plainFullSort(*table, sample, 40);
        QCOMPARE(plain.size(), first.count());
        for (int row = 0; row < first.count(); ++row)
            QCOMPARE(first.entryIndex(row), plain.at(row));

        // The listing rule lists a prefix of the same ranking, on one core
        // or spread over several.
        for (int minimumCount : {1, 4, 8}) {
            int expectedRows = 0;
            while (expectedRows < expected.names.size()
                   && isResultListed(expectedRows, float(expected.differences.at(expectedRows)), minimumCount))
                ++expectedRows;
            for (ScoringThreads threads : {ScoringThreads::Spread, ScoringThreads::One}) {
                const CMatchResults listed =
                    prepared.matchListed(sample, ListedRows::listingRule(minimumCount), threads);
                QCOMPARE(listed.count(), expectedRows);
                for (int row = 0; row < listed.count(); ++row) {
                    QCOMPARE(listed.name(row), expected.names.at(row));
                    QCOMPARE(listed.deltaE(row), first.deltaE(row));
                }
            }
        }
    }
}

// Every entry ranked: the order of a stable sort of the differences that
// deltaE2000 gives one pair at a time.
void TestTableMatching::preparedRankingOfEveryEntry()
{
    const std::unique_ptr<CLibColourTable> table = fixtureTable(QStringLiteral("seeded100000"));
    const RgbColour sample{0.3, 0.55, 0.8};
    const LabColour sampleLab = rgbToLab(sample);
    QVector<int> expected(table->count());
    QVector<float> differences(table->count());
    for (int i = 0; i < table->count(); ++i) {
        expected[i] = i;
        differences[i] = deltaE2000(table->entry(i).lab, sampleLab);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [&differences](int x, int y) { return differences[x] < differences[y]; });

    const CMatchResults all = CPreparedMatchTable(*table).matchListed(sampleLab, ListedRows::all());
    QCOMPARE(all.count(), table->count());
    for (int row = 0; row < all.count(); ++row) {
        if (all.entryIndex(row) != expected.at(row))
            QFAIL(qPrintable(QStringLiteral("row %1: entry %2, expected %3").arg(row).arg(all.entryIndex(row)).arg(expected.at(row))));
    }
}

// The results keep their own copy of the names and colours they list.
void TestTableMatching::resultsOutliveTheirTable()
{
    CMatchResults results;
    QVERIFY(results.isEmpty());
    {
        CLibColourTable table;
        table.addEntry(QStringLiteral("far"), RgbColour{0, 0, 1});
        table.addEntry(QStringLiteral("same"), RgbColour{1, 0, 0});
        results = CPreparedMatchTable(table).matchListed(rgbToLab(RgbColour{1, 0, 0}), ListedRows::listingRule(4));
        table.clear();
        table.addEntry(QStringLiteral("other"), RgbColour{0, 1, 0});
    }
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.name(0), QStringLiteral("same"));
    QCOMPARE(results.deltaE(0), 0.0f);
    QCOMPARE(results.at(1).name, QStringLiteral("far"));
    QCOMPARE(results.at(1).colour.b, 1.0);
    QCOMPARE(results.toList().size(), 2);

    const CMatchResults none =
        CPreparedMatchTable().matchListed(rgbToLab(RgbColour{1, 0, 0}), ListedRows::listingRule(4));
    QVERIFY(none.isEmpty());
}

TINTWISE_TEST_MAIN(TestTableMatching)
#include "tst_tablematching.moc"
