#include "widgets/CColourRowsActions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "support/TestMain.h"

// The copy commands of a list of colours: the selected rows a line each.
class TestColourRows : public QObject
{
    Q_OBJECT

private slots:
    void selectedRowsCopyALineEach()
    {
        QTableView view;
        QStandardItemModel model(3, 1);
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        const QVector<ClipboardColour> colours{{"Red", {1, 0, 0}, {}}, {"Green", {0, 0.5020, 0}, {}},
                                               {"", {0, 0, 1}, {}}};
        new CColourRowsActions(&view, [&](int row, ClipboardColour* colour) {
            *colour = colours.at(row);
            return true;
        });
        view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QAction* copy = view.findChild<QAction*>(QStringLiteral("copyColour"));
        QVERIFY(copy);
        QAction* nameWithHex = view.findChild<QAction*>(QStringLiteral("copyAsNameWithHex"));
        QVERIFY(nameWithHex);
        nameWithHex->trigger();
        // In row order, and the first as colour data.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Red #ff0000\n#0000ff"));
        QCOMPARE(qvariant_cast<QColor>(QGuiApplication::clipboard()->mimeData()->colorData()), QColor(255, 0, 0));
        view.findChild<QAction*>(QStringLiteral("copyAsHex"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#ff0000\n#0000ff"));
    }
};

TINTWISE_TEST_MAIN(TestColourRows)

#include "tst_colourrows.moc"
