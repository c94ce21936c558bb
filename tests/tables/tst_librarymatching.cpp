// Matching against every table of the library at once.
#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "tables/ColourTableFile.h"
#include "tables/LibraryMatching.h"
#include "tables/MatchFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "support/TestMain.h"

class TestLibraryMatching : public QObject
{
    Q_OBJECT

private slots:
    void mergedListingEqualsOneSortOfEveryTable_data();
    void mergedListingEqualsOneSortOfEveryTable();
    void keepsUnchangedTablesPrepared();
};

void TestLibraryMatching::mergedListingEqualsOneSortOfEveryTable_data()
{
    QTest::addColumn<int>("minimumCount");
    QTest::addColumn<int>("exactly");
    QTest::addRow("the listing rule, 4 rows") << 4 << 0;
    QTest::addRow("the listing rule, 8 rows") << 8 << 0;
    QTest::addRow("exactly 40 rows") << 0 << 40;
}

// The merged listing has exactly the rows, in the order, that sorting the
// entries of all tables together by difference gives (ties: earlier table,
// then earlier row), and the listing rule cut at the same place.
void TestLibraryMatching::mergedListingEqualsOneSortOfEveryTable()
{
    QFETCH(int, minimumCount);
    QFETCH(int, exactly);
    const ListedRows listed = exactly > 0 ? ListedRows::first(exactly) : ListedRows::listingRule(minimumCount);

    QTemporaryDir dir;
    QStringList names;
    std::vector<std::unique_ptr<CLibColourTable>> tables;
    for (int t = 0; t < 4; ++t) {
        tables.emplace_back(new CLibColourTable);
        if (t == 0)
            QVERIFY(loadSampleTable(*tables.back()));
        else
            fillGeneratedTable(*tables.back(), 3000 * t, quint32(90 + t));
        names << QStringLiteral("Table %1").arg(t);
        QVERIFY(saveColourTableFile(dir.filePath(names.last() + QStringLiteral(".clrtable")), *tables.back()));
    }
    CLibraryTables library;
    library.refresh(dir.path());
    QCOMPARE(library.names(), names);

    const QVector<RgbColour> queries = matchQueries(*tables[1], 10, 5);
    for (const RgbColour& query : queries) {
        const LabColour sample = rgbToLab(query);
        struct Row
        {
            float d;
            int table;
            int entry;
        };
        std::vector<Row> all;
        for (int t = 0; t < 4; ++t) {
            // The table as its file gives it back, in file order.
            CLibColourTable read;
            qint64 line = 0;
            QCOMPARE(read.load(dir.filePath(names.at(t) + QStringLiteral(".clrtable")), &line), 0);
            for (int i = 0; i < read.count(); ++i)
                all.push_back(Row{deltaE2000(read.entry(i).lab, sample), t, i});
        }
        std::stable_sort(all.begin(), all.end(), [](const Row& x, const Row& y) { return x.d < y.d; });
        std::vector<RankedEntry> ranked;
        for (std::size_t i = 0; i < all.size() && i < listed.capacity(); ++i)
            ranked.push_back(RankedEntry{int(i), all[i].d});
        const int expectedCount = listed.listedCount(ranked);

        const QList<LibraryMatchRow> rows = library.match(sample, listed);
        QCOMPARE(rows.size(), expectedCount);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).tableName, names.at(all[std::size_t(i)].table));
            QCOMPARE(rows.at(i).result.deltaE, all[std::size_t(i)].d);
        }
    }
}

void TestLibraryMatching::keepsUnchangedTablesPrepared()
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name + QStringLiteral(".clrtable")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("Reds"), "1, 0, 0, Red\n0.5, 0, 0, Maroon\n");
    write(QStringLiteral("Blues"), "0, 0, 1, Blue\n");
    CLibraryTables library;
    library.refresh(dir.path());
    QCOMPARE(library.count(), 2);
    QCOMPARE(library.readByLastRefresh(), 2);
    library.refresh(dir.path());
    QCOMPARE(library.readByLastRefresh(), 0);

    // A changed table is read again, a removed one dropped, a bad one said.
    write(QStringLiteral("Blues"), "0, 0, 1, Blue\n0, 0, 0.5, Navy\n");
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Reds.clrtable"))));
    write(QStringLiteral("Broken"), "not a colour line\n");
    library.refresh(dir.path());
    QCOMPARE(library.names(), QStringList{QStringLiteral("Blues")});
    QCOMPARE(library.readByLastRefresh(), 2);
    QCOMPARE(library.problems().size(), 1);
    QCOMPARE(library.problems().at(0).tableName, QStringLiteral("Broken"));
    const QList<LibraryMatchRow> rows = library.match(rgbToLab(RgbColour{0, 0, 0.5}), ListedRows::first(1));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).result.name, QStringLiteral("Navy"));
    QCOMPARE(rows.at(0).tableName, QStringLiteral("Blues"));
}

TINTWISE_TEST_MAIN(TestLibraryMatching)
#include "tst_librarymatching.moc"
