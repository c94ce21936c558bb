// The entries that repeat an earlier one: by name, letter case aside, and by
// colour within CIEDE2000 0.5, against every pair compared one by one.
#include "colour/DeltaE2000.h"
#include "support/TestMain.h"
#include "tables/CColourTable.h"
#include "tables/TableDuplicates.h"

#include <QRandomGenerator>
#include <QTest>

class TestTableDuplicates : public QObject
{
    Q_OBJECT

private slots:
    void namesAndColours()
    {
        CColourTable entries;
        entries.addEntry(QStringLiteral("Olive"), RgbColour{0.42, 0.56, 0.14});
        entries.addEntry(QStringLiteral("Sky"), RgbColour{0.5, 0.7, 0.9});
        // The first olive again under another name, a shade apart.
        entries.addEntry(QStringLiteral("Olive drab"), RgbColour{0.4196, 0.5569, 0.1373});
        entries.addEntry(QStringLiteral("OLIVE"), RgbColour{0.9, 0.1, 0.1});
        // Close to Sky, but not within 0.5.
        entries.addEntry(QStringLiteral("Sky 2"), RgbColour{0.5, 0.7, 0.95});
        const QVector<DuplicateEntry> found = findDuplicateEntries(entries);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).row, 2);
        QCOMPARE(found.at(0).of, 0);
        QVERIFY(!found.at(0).sameName);
        QVERIFY(found.at(0).distance < 0.5);
        QCOMPARE(found.at(1).row, 3);
        QCOMPARE(found.at(1).of, 0);
        QVERIFY(found.at(1).sameName);
    }

    // The sweep over L* skips no pair the full comparison would find: dense
    // random colours, many of them close, saturated ones included.
    void agreesWithEveryPair()
    {
        QRandomGenerator random(41);
        CColourTable entries;
        for (int i = 0; i < 1500; ++i) {
            const RgbColour base{random.bounded(4) / 3.0, random.bounded(4) / 3.0, random.bounded(4) / 3.0};
            const auto jitter = [&random](double c) { return qBound(0.0, c + (random.generateDouble() - 0.5) * 0.02, 1.0); };
            entries.addEntry(QStringLiteral("C%1").arg(i), RgbColour{jitter(base.r), jitter(base.g), jitter(base.b)});
        }
        const QVector<DuplicateEntry> found = findDuplicateEntries(entries);
        QVector<int> expected;
        for (int later = 0; later < entries.count(); ++later) {
            for (int earlier = 0; earlier < later; ++earlier) {
                if (deltaE2000(entries.lab(earlier), entries.lab(later)) < 0.5) {
                    expected.append(later);
                    break;
                }
            }
        }
        QVector<int> rows;
        for (const DuplicateEntry& entry : found)
            rows.append(entry.row);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rows, expected);
    }
};

TINTWISE_TEST_MAIN(TestTableDuplicates)
#include "tst_tableduplicates.moc"
