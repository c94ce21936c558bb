#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <QtTest>

#include <cmath>

#include "support/TestMain.h"

class TestTableMatching : public QObject
{
    Q_OBJECT

private slots:
    void ranksByDifference();
    void colourWithoutLabRanksLast();
};

void TestTableMatching::ranksByDifference()
{
    CLibColourTable table;
    table.addEntry(new ColourEntry(QStringLiteral("far"), RgbColour{0, 0, 1}));
    table.addEntry(new ColourEntry(QStringLiteral("same"), RgbColour{1, 0, 0}));
    table.addEntry(new ColourEntry(QStringLiteral("near"), RgbColour{0.9, 0.05, 0}));

    const QList<MatchResult*> results = scoreTable(table, RgbColour{1, 0, 0});
    QCOMPARE(results.size(), 3);
    QCOMPARE(results.at(0)->name, QStringLiteral("same"));
    QCOMPARE(results.at(0)->deltaE, 0.0f);
    QCOMPARE(results.at(1)->name, QStringLiteral("near"));
    QCOMPARE(results.at(2)->name, QStringLiteral("far"));
    QVERIFY(results.at(1)->deltaE < results.at(2)->deltaE);
    qDeleteAll(results);
}

void TestTableMatching::colourWithoutLabRanksLast()
{
    // 1e300 loads (no range check) but has no L*a*b* value: its difference
    // would be NaN, which no sort by difference can order.
    CLibColourTable table;
    for (int i = 0; i < 40; ++i) {
        table.addEntry(new ColourEntry(QStringLiteral("huge %1").arg(i), RgbColour{1e300, 0, 0}));
        table.addEntry(new ColourEntry(QStringLiteral("grey %1").arg(i), RgbColour{i / 40.0, i / 40.0, i / 40.0}));
    }

    const QList<MatchResult*> results = scoreTable(table, RgbColour{0.5, 0.5, 0.5});
    QCOMPARE(results.size(), 80);
    for (int i = 0; i < 40; ++i) {
        QVERIFY2(results.at(i)->name.startsWith(QLatin1String("grey")), qPrintable(results.at(i)->name));
        QVERIFY(!std::isnan(results.at(i)->deltaE));
        QVERIFY(results.at(40 + i)->name.startsWith(QLatin1String("huge")));
        QVERIFY(std::isinf(results.at(40 + i)->deltaE));
    }
    for (int i = 1; i < 40; ++i)
        QVERIFY(results.at(i - 1)->deltaE <= results.at(i)->deltaE);
    qDeleteAll(results);
}

TINTWISE_TEST_MAIN(TestTableMatching)
#include "tst_tablematching.moc"
