// The table editor's list sorted by name after renames, adds and deletes:
// the ranks the proxy keeps across edits must list the rows exactly as a
// sort of all of them by the collator does (numbers by value, an accented
// letter beside its base letter, rows of one name in the model's order).
#include "library/CEditTableModel.h"
#include "tables/CColourTable.h"
#include "tables/CLibColourTable.h"
#include "widgets/CColourFilterProxy.h"
#include "widgets/ColourEntryCommands.h"

#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QStringList startNames{"Red 10", "Red 2", "Red 1", "Éclair", "Eclair", "Ecru", "Zinc", "apple", "Apple",
                             "Ébène",  "Ebony", "Lime 9", "Lime 10", "b",    "c",    "Fern", "Émeraude"};

struct ListFixture
{
    explicit ListFixture(bool sorted = true)
    {
        for (int i = 0; i < startNames.size(); ++i)
            table.addEntry(startNames.at(i), RgbColour{double(i % 5) / 5.0, 0.5, 0.25});
        if (sorted)
            table.sort();
        model.reset(new CEditTableModel(&table, nullptr));
        proxy.reset(new CColourFilterProxy([this]() -> const CColourTable* { return &table; }, nullptr));
        proxy->setSortKey(CEditTableModel::NameColumn, CColourFilterProxy::SortKey::Name);
        proxy->setSortKey(CEditTableModel::LColumn, CColourFilterProxy::SortKey::Lightness);
        proxy->setSourceModel(model.get());
        tester.reset(new QAbstractItemModelTester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    int rowNamed(const QString& name) const
    {
        for (int row = 0; row < table.count(); ++row) {
            if (table.name(row) == name)
                return row;
        }
        return -1;
    }
    void rename(const QString& from, const QString& to)
    {
        const int row = rowNamed(from);
        QVERIFY2(row >= 0, qPrintable(from));
        model->undoStack()->push(new CRenameEntryCommand(model.get(), row, from, to));
    }
    void add(int row, const QString& name)
    {
        model->undoStack()->push(new CInsertEntryCommand(model.get(), row, ColourEntry(name, RgbColour{0.3, 0.6, 0.9})));
    }
    void remove(const QVector<int>& rows) { model->undoStack()->push(new CRemoveEntriesCommand(model.get(), rows)); }

    // The model's rows as the proxy lists them.
    QVector<int> listed() const
    {
        QVector<int> rows;
        for (int row = 0; row < proxy->rowCount(); ++row)
            rows << proxy->sourceRow(row);
        return rows;
    }
    // The model's rows sorted by name from scratch, one name's rows in
    // their order.
    QVector<int> fullySorted() const
    {
        const QCollator collator = CColourTable::nameCollator();
        QVector<int> rows;
        for (int row = 0; row < table.count(); ++row)
            rows << row;
        std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
            return collator.compare(table.name(x), table.name(y)) < 0;
        });
        return rows;
    }
    QStringList names(const QVector<int>& rows) const
    {
        QStringList result;
        for (int row : rows)
            result << table.name(row);
        return result;
    }

    CLibColourTable table;
    std::unique_ptr<CEditTableModel> model;
    std::unique_ptr<CColourFilterProxy> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

using Edits = std::function<void(ListFixture&)>;

} // namespace

Q_DECLARE_METATYPE(Edits)

class TestEditorNameOrder : public QObject
{
    Q_OBJECT

private slots:
    // The order a sort of the whole table gives: the reference the edits
    // below are held to.
    void sortsByTheCollator()
    {
        ListFixture f;
        f.proxy->sort(CEditTableModel::NameColumn, Qt::AscendingOrder);
        QCOMPARE(f.listed(), f.fullySorted());
        const QStringList names = f.names(f.listed());
        QCOMPARE(names.mid(0, 4), (QStringList{"apple", "Apple", "b", "c"}));
        // The accented names among the plain ones, before F.
        QCOMPARE(names.mid(4, 6), (QStringList{"Ébène", "Ebony", "Eclair", "Éclair", "Ecru", "Émeraude"}));
        QCOMPARE(names.mid(10), (QStringList{"Fern", "Lime 9", "Lime 10", "Red 1", "Red 2", "Red 10", "Zinc"}));
        // A table out of order: the same names in the same order.
        ListFixture unsorted(false);
        unsorted.proxy->sort(CEditTableModel::NameColumn, Qt::AscendingOrder);
        QCOMPARE(unsorted.listed(), unsorted.fullySorted());
        QCOMPARE(unsorted.names(unsorted.listed()), names);
    }

    void editsKeepTheFullSortsOrder_data()
    {
        QTest::addColumn<Edits>("edits");
        QTest::addRow("rename out of order") << Edits([](ListFixture& f) { f.rename("apple", "Zz top"); });
        QTest::addRow("rename to a number between others") << Edits([](ListFixture& f) {
            f.rename("Red 1", "Red 5");
            f.rename("Lime 10", "Lime 8");
        });
        QTest::addRow("rename to an accented name") << Edits([](ListFixture& f) {
            f.rename("Zinc", "Éclat");
            f.rename("b", "Ècru");
        });
        QTest::addRow("rename to a name already there, before and after it") << Edits([](ListFixture& f) {
            f.rename("Zinc", "ecru");
            f.rename("b", "RED 2");
        });
        QTest::addRow("renamed and renamed back") << Edits([](ListFixture& f) {
            f.rename("Fern", "Aaa");
            f.rename("Aaa", "Fern");
        });
        QTest::addRow("add at the start, middle and end") << Edits([](ListFixture& f) {
            f.add(0, QStringLiteral("Zebra"));
            f.add(5, QStringLiteral("Red 3"));
            f.add(f.table.count(), QStringLiteral("Écorce"));
            f.add(f.table.count(), QStringLiteral("apple"));
        });
        QTest::addRow("delete the first, last and a run") << Edits([](ListFixture& f) {
            f.remove({0});
            f.remove({f.table.count() - 1});
            f.remove({3, 4, 5});
        });
        QTest::addRow("a run of three put back, then edits among them") << Edits([](ListFixture& f) {
            f.remove({3, 4, 5});
            f.model->undoStack()->undo();
            for (const QString& name : f.names({3, 4, 5}))
                f.add(f.table.count(), name + QStringLiteral(" 2"));
            f.rename(f.table.name(4), QStringLiteral("Lime 1"));
        });
        QTest::addRow("rename, add, delete, then undo them all") << Edits([](ListFixture& f) {
            f.rename("Ecru", "0 first");
            f.add(2, QStringLiteral("Lime 11"));
            f.remove({1, 7});
            f.rename("Red 10", "Ebony");
            while (f.model->undoStack()->canUndo())
                f.model->undoStack()->undo();
        });
        QTest::addRow("a run of thirty deleted, and put back by an undo") << Edits([](ListFixture& f) {
            for (int i = 0; i < 30; ++i)
                f.add(f.table.count(), QStringLiteral("%1 m").arg(QChar(u'a' + i % 26)));
            QVector<int> run;
            for (int row = 5; row < 35; ++row)
                run << row;
            f.remove(run);
            f.model->undoStack()->undo();
            // Placed among the rows put back: their order must be kept too.
            for (int i = 0; i < 26; i += 3)
                f.add(f.table.count(), QStringLiteral("%1 n").arg(QChar(u'a' + i)));
            f.rename("q m", "b mm");
        });
        // Each name goes between "b" and the one added before it: the gap
        // between two ranks is halved until no number is left in it.
        QTest::addRow("sixty adds into one gap") << Edits([](ListFixture& f) {
            for (int i = 0; i < 60; ++i)
                f.add(f.table.count(), QStringLiteral("b %1").arg(100 - i));
        });
        QTest::addRow("sixty renames into one gap, some undone") << Edits([](ListFixture& f) {
            for (int i = 0; i < 60; ++i)
                f.add(f.table.count(), QStringLiteral("x %1").arg(i));
            for (int i = 0; i < 60; ++i)
                f.rename(QStringLiteral("x %1").arg(i), QStringLiteral("c %1").arg(1000 - i));
            for (int i = 0; i < 20; ++i)
                f.model->undoStack()->undo();
        });
    }

    // Edits made while the list shows another order, then a sort by name;
    // and edits made while it shows name order, placed as they come.
    void editsKeepTheFullSortsOrder()
    {
        QFETCH(Edits, edits);
        for (const bool sortedByName : {false, true}) {
            ListFixture f;
            // The ranks are made, and kept through the sort by L*.
            f.proxy->sort(CEditTableModel::NameColumn, Qt::AscendingOrder);
            if (!sortedByName)
                f.proxy->sort(CEditTableModel::LColumn, Qt::AscendingOrder);
            edits(f);
            if (QTest::currentTestFailed())
                return;
            if (!sortedByName)
                f.proxy->sort(CEditTableModel::NameColumn, Qt::AscendingOrder);
            QVector<int> expected = f.fullySorted();
            QCOMPARE(f.names(f.listed()), f.names(expected));
            QCOMPARE(f.listed(), expected);
            f.proxy->sort(CEditTableModel::NameColumn, Qt::DescendingOrder);
            std::reverse(expected.begin(), expected.end());
            QCOMPARE(f.listed(), expected);
        }
    }
};

TINTWISE_TEST_MAIN(TestEditorNameOrder)
#include "tst_editornameorder.moc"
