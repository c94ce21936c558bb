#include "tables/CDataColourTable.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/TableEntries.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include "support/TestMain.h"

namespace {

QStringList names(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry& e : tableEntries(table))
        result << e.name;
    return result;
}

void addNames(CColourTable& table, const QStringList& names)
{
    for (const QString& name : names)
        table.addEntry(name, RgbColour{0.1, 0.2, 0.3});
}

} // namespace

class TestColourTableModel : public QObject
{
    Q_OBJECT

private slots:
    void removeEntryOutOfRangeChangesNothing_data();
    void removeEntryOutOfRangeChangesNothing();
    void removeEntryKeepsOrderAndStates();
    void addColourSortsIgnoringCase();
    void sortsAsTheLanguageOrdersNames_data();
    void sortsAsTheLanguageOrdersNames();
    void addColourComputesLab();
    void duplicatesAreKept();
    void containsIsExact_data();
    void containsIsExact();
    void clearKeepsUntitled();
    void sortResetsButtonStates();
    void loadedDataSetHasOneStatePerEntry();
    void editsKeepEveryNameAndColour();
    void setOrderTakesOnlyAPermutation_data();
    void setOrderTakesOnlyAPermutation();
};

void TestColourTableModel::removeEntryOutOfRangeChangesNothing_data()
{
    QTest::addColumn<bool>("dataTable");
    QTest::addColumn<int>("index");

    QTest::addRow("library table, -1") << false << -1;
    QTest::addRow("library table, count") << false << 3;
    QTest::addRow("data set, -1") << true << -1;
    QTest::addRow("data set, count") << true << 3;
    QTest::addRow("data set, far beyond") << true << 1000;
}

void TestColourTableModel::removeEntryOutOfRangeChangesNothing()
{
    QFETCH(bool, dataTable);
    QFETCH(int, index);

    CLibColourTable library;
    CDataColourTable data;
    CColourTable& table = dataTable ? static_cast<CColourTable&>(data) : library;
    addNames(table, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    if (dataTable) {
        data.setEditState(1, 2);
        data.setDeleteState(2, 1);
    }
    const QList<int> editStates = data.editStates();
    const QList<int> deleteStates = data.deleteStates();

    QCOMPARE(table.removeEntry(index), false);
    QCOMPARE(names(table), QStringList({"A", "B", "C"}));
    QCOMPARE(data.editStates(), editStates);
    QCOMPARE(data.deleteStates(), deleteStates);
}

void TestColourTableModel::removeEntryKeepsOrderAndStates()
{
    CDataColourTable table;
    addNames(table, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
    table.setEditState(0, 1);
    table.setEditState(2, 3);
    table.setDeleteState(1, 2);

    QCOMPARE(table.removeEntry(1), true);
    // The rest keeps its order (no re-sort) and its own states.
    QCOMPARE(names(table), QStringList({"c", "b"}));
    QCOMPARE(table.editStates(), QList<int>({1, 3}));
    QCOMPARE(table.deleteStates(), QList<int>({0, 0}));
}

void TestColourTableModel::addColourSortsIgnoringCase()
{
    CLibColourTable table;
    addNames(table, {QStringLiteral("cherry"), QStringLiteral("Banana")});
    table.addColour(QStringLiteral("apple"), RgbColour{1, 0, 0});
    QCOMPARE(names(table), QStringList({"apple", "Banana", "cherry"}));

    // addColour stores the name as given: no trimming, commas kept.
    table.addColour(QStringLiteral(" b, c "), RgbColour{0, 0, 1});
    QCOMPARE(names(table), QStringList({" b, c ", "apple", "Banana", "cherry"}));
}

void TestColourTableModel::sortsAsTheLanguageOrdersNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    // Compared by code point, the accented names came after "Zydeco Blue".
    QTest::addRow("accents beside their letter")
        << QStringList{"Zydeco Blue", QStringLiteral("\u00c0 l'Orange"), "Azure", QStringLiteral("\u00e9cru"), "Ebony"}
        << QStringList{QStringLiteral("\u00c0 l'Orange"), "Azure", "Ebony", QStringLiteral("\u00e9cru"), "Zydeco Blue"};
    QTest::addRow("numbers by value") << QStringList{"Red 10", "Red 2", "Red 1"}
                                      << QStringList{"Red 1", "Red 2", "Red 10"};
    QTest::addRow("letter case aside, one name keeps its order")
        << QStringList{"grey", "Grey", "apple", "GREY"} << QStringList{"apple", "grey", "Grey", "GREY"};
}

void TestColourTableModel::sortsAsTheLanguageOrdersNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CDataColourTable table;
    addNames(table, names);
    table.sort();
    QLocale::setDefault(before);
    QCOMPARE(::names(table), sorted);
}

void TestColourTableModel::addColourComputesLab()
{
    CLibColourTable table;
    const RgbColour colour{0.2, 0.4, 0.6};
    table.addColour(QStringLiteral("x"), colour);
    const LabColour expected = rgbToLab(colour);
    QCOMPARE(table.entry(0).lab.L, expected.L);
    QCOMPARE(table.entry(0).lab.a, expected.a);
    QCOMPARE(table.entry(0).lab.b, expected.b);
}

void TestColourTableModel::duplicatesAreKept()
{
    CDataColourTable table;
    table.addColour(QStringLiteral("Black"), RgbColour{0, 0, 0});
    table.addColour(QStringLiteral("Black"), RgbColour{0.1, 0.1, 0.1});
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.editStates().size(), 2);
}

void TestColourTableModel::containsIsExact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::addRow("same name") << QStringLiteral("Black") << true;
    QTest::addRow("other case") << QStringLiteral("black") << false;
    QTest::addRow("trailing blank") << QStringLiteral("Black ") << false;
    QTest::addRow("empty") << QString() << false;
}

void TestColourTableModel::containsIsExact()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    CLibColourTable table;
    addNames(table, {QStringLiteral("Black")});
    QCOMPARE(table.contains(name), found);
}

void TestColourTableModel::clearKeepsUntitled()
{
    CDataColourTable table;
    table.setUntitled(true);
    table.setFileName(QStringLiteral("/tmp/data.txt"));
    table.setHeader(QStringLiteral("#notes"));
    addNames(table, {QStringLiteral("A"), QStringLiteral("B")});

    table.clear();
    QCOMPARE(table.untitled(), true);
    QCOMPARE(table.fileName(), QString());
    QCOMPARE(table.header(), QString());
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.editStates().size(), 0);
    QCOMPARE(table.deleteStates().size(), 0);
}

void TestColourTableModel::sortResetsButtonStates()
{
    CDataColourTable table;
    addNames(table, {QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    table.setEditState(0, 2);
    table.setDeleteState(2, 1);

    table.sort();
    QCOMPARE(names(table), QStringList({"a", "b", "C"}));
    QCOMPARE(table.editStates(), QList<int>({0, 0, 0}));
    QCOMPARE(table.deleteStates(), QList<int>({0, 0, 0}));
}

void TestColourTableModel::loadedDataSetHasOneStatePerEntry()
{
    QByteArray text("#data\n0.1, 0.2, 0.3, One\n\n0.4, 0.5, 0.6, Two\n0.7, 0.8, 0.9, Three\n");
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly));

    CDataColourTable table;
    qint64 line = -1;
    QCOMPARE(readColourTable(buffer, table, &line), 0);
    QCOMPARE(table.count(), 3);
    QCOMPARE(table.editStates(), QList<int>({0, 0, 0}));
    QCOMPARE(table.deleteStates(), QList<int>({0, 0, 0}));
}

// Renames, removals, takes and puts back in a random mix, against a plain
// list doing the same: the names' buffer gets holes and is compacted many
// times over, and every entry must still read back as it was written.
void TestColourTableModel::editsKeepEveryNameAndColour()
{
    CColourTable table;
    QList<ColourEntry> expected;
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        const ColourEntry entry(QStringLiteral("Colour %1").arg(i), RgbColour{i / 200.0, 0.5, 1.0 - i / 200.0});
        table.addEntry(entry.name, entry.colour);
        expected.append(entry);
    }
    for (int step = 0; step < 3000; ++step) {
        const int row = int(random.bounded(quint32(expected.size())));
        switch (random.bounded(4)) {
        case 0: {
            // Names of every length, the empty one and one past a thousand too.
            const QString name(int(random.bounded(quint32(step % 50 == 0 ? 1200 : 20))),
                               QChar(u'a' + int(random.bounded(26))));
            table.setEntryName(row, name);
            expected[row].name = name;
            break;
        }
        case 1:
            QVERIFY(table.removeEntry(row));
            expected.removeAt(row);
            break;
        case 2: {
            const QVector<int> rows{row / 2, row};
            const QVector<int> distinct = rows.at(0) == rows.at(1) ? QVector<int>{row} : rows;
            const QList<ColourEntry> taken = table.takeEntries(distinct);
            QCOMPARE(taken.size(), distinct.size());
            for (int i = 0; i < distinct.size(); ++i)
                QCOMPARE(taken.at(i).name, expected.at(distinct.at(i)).name);
            table.insertEntries(distinct, taken);
            break;
        }
        default: {
            const ColourEntry entry(QStringLiteral("Added %1").arg(step), RgbColour{0.25, 0.5, 0.75});
            table.addEntry(entry.name, entry.colour);
            expected.append(entry);
            break;
        }
        }
        if (expected.size() < 50) {
            table.addEntry(QStringLiteral("Filler"), RgbColour{});
            expected.append(ColourEntry(QStringLiteral("Filler"), RgbColour{}));
        }
    }
    QCOMPARE(table.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(table.name(i), expected.at(i).name);
        QCOMPARE(table.colour(i).r, expected.at(i).colour.r);
        QCOMPARE(table.colour(i).b, expected.at(i).colour.b);
        QCOMPARE(table.lab(i).L, expected.at(i).lab.L);
    }
}

void TestColourTableModel::setOrderTakesOnlyAPermutation_data()
{
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<QStringList>("expected");

    const QStringList unchanged{"a", "b", "c", "d"};
    QTest::newRow("reversed") << QVector<int>{3, 2, 1, 0} << QStringList{"d", "c", "b", "a"};
    QTest::newRow("rotated") << QVector<int>{1, 2, 3, 0} << QStringList{"b", "c", "d", "a"};
    QTest::newRow("too short") << QVector<int>{1, 0} << unchanged;
    QTest::newRow("too long") << QVector<int>{0, 1, 2, 3, 0} << unchanged;
    QTest::newRow("a row twice") << QVector<int>{0, 1, 1, 3} << unchanged;
    QTest::newRow("out of range") << QVector<int>{0, 1, 2, 4} << unchanged;
    QTest::newRow("negative") << QVector<int>{0, 1, -1, 3} << unchanged;
}

void TestColourTableModel::setOrderTakesOnlyAPermutation()
{
    QFETCH(QVector<int>, order);
    QFETCH(QStringList, expected);

    CColourTable table;
    addNames(table, {"a", "b", "c", "d"});
    table.setOrder(order);
    QCOMPARE(names(table), expected);
    if (expected != QStringList{"a", "b", "c", "d"}) {
        table.setOrder(CColourTable::inverseOrder(order));
        QCOMPARE(names(table), QStringList({"a", "b", "c", "d"}));
    }
}

TINTWISE_TEST_MAIN(TestColourTableModel)
#include "tst_colourtablemodel.moc"
