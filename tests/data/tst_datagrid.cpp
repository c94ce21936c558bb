/*
 * Drives the Data page's grid with simulated mouse and key events and checks what becomes of the
 * records behind it. The view shows a proxy that filters and sorts, the proxy reads the model, and
 * the model changes the colour table that the fixture owns. Row numbers therefore come in two
 * kinds: rows of the view, which a filter or a sort rearranges, and rows of the set, which the
 * model and the table use. A dialog blocks the event that opens it, so its answer is set up before
 * the click or key.
 */
#include "DataSetFixture.h"

#include "data/CDataGrid.h"
#include "colour/ColourConversions.h"
#include "data/CDataGridDelegate.h"
#include "data/CDataModel.h"
#include "data/GridButtonState.h"
#include "widgets/CColourFilterProxy.h"
#include "widgets/CFilterBox.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/CDataColourTable.h"
#include "widgets/CTextInputDlg.h"

#include <QDoubleSpinBox>
#include <QAction>
#include <cmath>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QUndoStack>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A shown grid over three records, as the Data page holds it.
struct GridFixture
{
    GridFixture()
    {
        page.resize(900, 400);
        model = new CDataModel(&table, &page);
        tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        // Without regard to case these names are already in order, so apple, Banana and cherry are
        // set rows 0, 1 and 2. Their red values 0.5, 0.9 and 0.8 are not, which tells a sort by
        // red from the set's own order.
        model->addColour(QStringLiteral("apple"), RgbColour{0.5, 0.9, 0.2});
        model->addColour(QStringLiteral("Banana"), RgbColour{0.9, 0.9, 0.2});
        model->addColour(QStringLiteral("cherry"), RgbColour{0.8, 0.1, 0.2});
        // As a set read from its file: nothing to save.
        model->setModified(false);
        grid = new CDataGrid(model, &page);
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(grid);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    QTableView* view() const { return grid->view(); }
    QWidget* viewport() const { return grid->view()->viewport(); }
    // The centre of a cell, in viewport coordinates, scrolled into view
    // first as a user would (the columns need not all fit: Qt 5's style
    // makes them wider).
    QPoint centre(int row, int column) const
    {
        // The row is one of the view, not of the set. Take the point again after a sort, a delete
        // or another call that may scroll, since the cell can have moved.
        const QModelIndex cell = view()->model()->index(row, column);
        view()->scrollTo(cell);
        return view()->visualRect(cell).center();
    }
    QString name(int row) const { return model->index(row, CDataModel::NameColumn).data().toString(); }
    int editState(int row) const { return table.editStates().at(row); }

    void move(const QPoint& at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    // Press and release fall on the same point, because a press on a button counts only if its
    // release comes over the same cell.
    void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(viewport(), button, Qt::NoModifier, at);
        QTest::mouseRelease(viewport(), button, Qt::NoModifier, at);
    }

    // Declared before the page, whose children (the model and the grid)
    // read it until the page is gone.
    CDataColourTable table;
    QWidget page;
    CDataModel* model = nullptr;
    CDataGrid* grid = nullptr;
    QScopedPointer<QAbstractItemModelTester> tester;
};

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void viewSetUp();
    void columnWidths();
    void deleteOnLeftClick();
    void doubleClickOnDeleteRemovesOne();
    void editOpensOnReleaseOverTheSameCell();
    void otherButtonsChangeNothing_data();
    void otherButtonsChangeNothing();
    void releaseElsewhereChangesNothing();
    void hoverFollowsTheMouse();
    void pressedLookWhileHeld();
    void emptySetShowsOnlyTheHeader();
    void filteredDeleteRemovesItsRecord_data();
    void filteredDeleteRemovesItsRecord();
    void filteredEditRenamesItsRecord();
    void headerSortsTheRowsShown();
    void nameSortPutsNumbersInOrder();
    void keysThroughASortedView();
    void nameColumnAtWindowSizes();
    void swatchesSortByChromaAndDistance();
    void sortedRowsFollowEdits_data();
    void sortedRowsFollowEdits();
};

void TestDataGrid::cleanup()
{
    // Qt Test calls this after each test function and each data row. The fixtures live on the
    // stack and are gone by then, so a widget still found here is a window or dialog that a test
    // left behind.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestDataGrid::viewSetUp()
{
    GridFixture f;
    QCOMPARE(f.grid->proxy()->sourceModel(), static_cast<QAbstractItemModel*>(f.model));
    QCOMPARE(f.view()->model(), static_cast<QAbstractItemModel*>(f.grid->proxy()));
    QVERIFY(qobject_cast<CDataGridDelegate*>(f.view()->itemDelegate()));
    // Without mouse tracking Qt drops moves made with no button held, and the buttons' hover look
    // could not follow the mouse.
    QVERIFY(f.viewport()->hasMouseTracking());
    QCOMPARE(f.view()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(f.view()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(f.grid->frameShape(), QFrame::NoFrame);
    // Double-clicking a name edits nothing in place.
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(0, CDataModel::NameColumn));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!f.view()->indexWidget(f.view()->model()->index(0, CDataModel::NameColumn)));
    QCOMPARE(f.name(0), QStringLiteral("apple"));
}

void TestDataGrid::columnWidths()
{
    GridFixture f;
    const QFontMetrics metrics = f.view()->fontMetrics();
    // The width of this sample text in the view's own font is the yardstick for the value columns,
    // so they grow with the font.
    const int w = metrics.horizontalAdvance(QStringLiteral("-000.0000  "));
    const int h = metrics.height();
    QHeaderView* header = f.view()->horizontalHeader();
    QCOMPARE(f.view()->columnWidth(CDataModel::SwatchColumn), 4 * h);
    for (int column = CDataModel::RedColumn; column <= CDataModel::BColumn; ++column)
        QCOMPARE(f.view()->columnWidth(column), w);
    QCOMPARE(f.view()->columnWidth(CDataModel::EditColumn), 4 * h);
    QCOMPARE(f.view()->columnWidth(CDataModel::DeleteColumn), 4 * h);
    // The name column takes the spare width and can still be dragged.
    QCOMPARE(header->sectionResizeMode(CDataModel::NameColumn), QHeaderView::Interactive);
    QVERIFY(f.view()->isColumnHidden(CDataModel::FillerColumn));
    QCOMPARE(header->sectionResizeMode(CDataModel::RedColumn), QHeaderView::Interactive);
}

// On a small screen's window the names keep room for a long name and the
// grid scrolls sideways; on a wide one they take what the values leave; a
// width the user dragged stays.
void TestDataGrid::nameColumnAtWindowSizes()
{
    GridFixture f;
    const QFontMetrics metrics = f.view()->fontMetrics();
    const int minimum = 2 * metrics.horizontalAdvance(QStringLiteral("-000.0000  "));
    QHeaderView* header = f.view()->horizontalHeader();
    // Adds up what the shown columns other than the name take, so that the page can be sized to
    // leave the name too little room or plenty.
    int others = 0;
    for (int column = 0; column < CDataModel::ColumnCount; ++column) {
        if (column != CDataModel::NameColumn && !f.view()->isColumnHidden(column))
            others += header->sectionSize(column);
    }
    // About what the Data page leaves the grid of a 1024 x 600 screen.
    f.page.resize(others + minimum / 2, 450);
    // A resize may reach the viewport only after events have run, so the check is retried. The
    // viewport is then too narrow for others + minimum: the name stops shrinking at the minimum
    // and the scroll bar gets a range.
    QTRY_VERIFY(f.view()->viewport()->width() < others + minimum);
    QCOMPARE(f.view()->columnWidth(CDataModel::NameColumn), minimum);
    QVERIFY(f.view()->horizontalScrollBar()->maximum() > 0);
    f.page.resize(others + 3 * minimum, 450);
    QTRY_COMPARE(f.view()->columnWidth(CDataModel::NameColumn), f.view()->viewport()->width() - others);
    QCOMPARE(f.view()->horizontalScrollBar()->maximum(), 0);
    // Stands in for the user's drag. The extra 17 makes a width that differs from the minimum, so
    // the last check can tell that the next resize has not set the column back to it.
    header->resizeSection(CDataModel::NameColumn, minimum + 17);
    f.page.resize(others + 2 * minimum, 450);
    QTRY_VERIFY(f.view()->viewport()->width() < others + 2 * minimum);
    QCOMPARE(f.view()->columnWidth(CDataModel::NameColumn), minimum + 17);
}

void TestDataGrid::deleteOnLeftClick()
{
    GridFixture f;
    QSignalSpy deleted(f.grid->delegate(), &CDataGridDelegate::deleteClicked);
    // No question: one would block the click until the time-out.
    f.click(f.centre(1, CDataModel::DeleteColumn));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(f.model->rowCount(), 2);
    QCOMPARE(f.name(0), QStringLiteral("apple"));
    QCOMPARE(f.name(1), QStringLiteral("cherry"));
    QVERIFY(f.model->isModified());
    // The last row, then the only one.
    f.click(f.centre(1, CDataModel::DeleteColumn));
    // centre() is worked out anew for each click because the rows have moved up: with cherry gone,
    // apple at row 0 is all that is left.
    f.click(f.centre(0, CDataModel::DeleteColumn));
    QCOMPARE(f.model->rowCount(), 0);
}

void TestDataGrid::editOpensOnReleaseOverTheSameCell()
{
    GridFixture f;
    bool released = false;
    bool openedAfterRelease = false;
    // The handler runs while the dialog is open, inside the mouse release sent below, and notes
    // what released holds at that moment. It uses both flags by reference, so they are declared
    // before the answer and outlive it.
    ModalAnswer answer([&](QWidget* modal) {
        openedAfterRelease = released;
        auto* dialog = qobject_cast<CTextInputDlg*>(modal);
        // A dialog of another kind is dismissed, since a modal one left open would hold up the
        // test; the checks on title and name then fail.
        if (!dialog) {
            ModalAnswer::dismiss()(modal);
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("textInputEdit"))->setText(QStringLiteral("Bananas"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    const QPoint edit = f.centre(1, CDataModel::EditColumn);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, edit);
    QVERIFY(!answer.answered());
    released = true;
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edit);
    QVERIFY(answer.answered());
    QVERIFY(openedAfterRelease);
    QCOMPARE(answer.title(), QStringLiteral("Tintwise - Edit Record"));
    QCOMPARE(f.name(1), QStringLiteral("Bananas"));
    QVERIFY(f.model->isModified());
}

void TestDataGrid::otherButtonsChangeNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("button");
    QTest::addRow("right click on Delete") << int(CDataModel::DeleteColumn) << int(Qt::RightButton);
    QTest::addRow("middle click on Delete") << int(CDataModel::DeleteColumn) << int(Qt::MiddleButton);
    QTest::addRow("right click on Edit") << int(CDataModel::EditColumn) << int(Qt::RightButton);
}

void TestDataGrid::otherButtonsChangeNothing()
{
    QFETCH(int, column);
    QFETCH(int, button);
    GridFixture f;
    f.view()->clearSelection();
    QSignalSpy edited(f.grid->delegate(), &CDataGridDelegate::editClicked);
    QSignalSpy deleted(f.grid->delegate(), &CDataGridDelegate::deleteClicked);
    DialogSequence none({});
    f.click(f.centre(1, column), Qt::MouseButton(button));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(deleted.count(), 0);
    QVERIFY(none.allAnswered());
    QCOMPARE(f.model->rowCount(), 3);
    QVERIFY(!f.model->isModified());
    QVERIFY(!f.view()->selectionModel()->hasSelection());
}

// A double click arrives as press, release, double click, release: one
// press of the button, so one record goes, not also the one that moved up
// under the pointer.
void TestDataGrid::doubleClickOnDeleteRemovesOne()
{
    GridFixture f;
    // One fixed point serves all the events. After the first release apple is gone and Banana lies
    // under it, so a second press that counted would take Banana too.
    const QPoint remove = f.centre(0, CDataModel::DeleteColumn);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    QCOMPARE(f.model->rowCount(), 2);
    QCOMPARE(f.name(0), QStringLiteral("Banana"));
    // The next single click is a press again.
    f.click(remove);
    // The ignored second press must not make the grid ignore the next one as well: 3 records, 2
    // after the double click, 1 after this click.
    QCOMPARE(f.model->rowCount(), 1);
}

void TestDataGrid::releaseElsewhereChangesNothing()
{
    GridFixture f;
    QSignalSpy deleted(f.grid->delegate(), &CDataGridDelegate::deleteClicked);
    // Pressed on Delete, moved off, released over another cell: no click.
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(1, CDataModel::DeleteColumn));
    f.move(f.centre(1, CDataModel::NameColumn), Qt::LeftButton);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(1, CDataModel::NameColumn));
    // A right click on the same Delete button afterwards is still nothing.
    f.click(f.centre(1, CDataModel::DeleteColumn), Qt::RightButton);
    // Had the press been kept after its release elsewhere, the right click on the same cell could
    // have completed it.
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.table.deleteStates(), (QList<int>{0, 0, 0}));
}

void TestDataGrid::hoverFollowsTheMouse()
{
    GridFixture f;
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
    f.move(f.centre(0, CDataModel::EditColumn));
    QCOMPARE(f.editState(0), int(Hover));
    QCOMPARE(f.grid->delegate()->lastMousePos(), f.centre(0, CDataModel::EditColumn));
    // Onto the next row's Edit button: the first is drawn normally again.
    f.move(f.centre(1, CDataModel::EditColumn));
    QCOMPARE(f.editState(0), int(Normal));
    QCOMPARE(f.editState(1), int(Hover));
    // Off the buttons, then out of the grid.
    f.move(f.centre(1, CDataModel::NameColumn));
    QCOMPARE(f.editState(1), int(Normal));
    f.move(f.centre(2, CDataModel::DeleteColumn));
    QCOMPARE(f.table.deleteStates().at(2), int(Hover));
    // Once the mouse is outside no more moves arrive, so it takes the leave event to bring the
    // last button back to normal.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.viewport(), &leave);
    QCOMPARE(f.table.deleteStates().at(2), int(Normal));
    // Every change of look repainted only its own cell.
    for (const QList<QVariant>& signal : qAsConst(changed))
        QCOMPARE(signal.at(0).toModelIndex(), signal.at(1).toModelIndex());
    // The looks go through the model as data changes, yet they must not count as edits that need
    // saving.
    QVERIFY(!f.model->isModified());
}

void TestDataGrid::pressedLookWhileHeld()
{
    GridFixture f;
    const QPoint remove = f.centre(0, CDataModel::DeleteColumn);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    // The look changes at the press, but the record goes only at the release; until then the press
    // can still be called off.
    QCOMPARE(f.table.deleteStates().at(0), int(Pressed));
    // Leaving the cell with the button held shows Normal, yet the press is remembered: coming back
    // gives Pressed again, not Hover, and the release then deletes.
    f.move(f.centre(0, CDataModel::BColumn), Qt::LeftButton);
    QCOMPARE(f.table.deleteStates().at(0), int(Normal));
    // Back over the button with the mouse button still down.
    f.move(remove, Qt::LeftButton);
    QCOMPARE(f.table.deleteStates().at(0), int(Pressed));
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, remove);
    QCOMPARE(f.model->rowCount(), 2);
}

void TestDataGrid::emptySetShowsOnlyTheHeader()
{
    GridFixture f;
    f.model->clearDataSet(CDataModel::ClearedSet::NoSet);
    QCOMPARE(f.view()->model()->rowCount(), 0);
    QVERIFY(f.view()->horizontalHeader()->isVisible());
    QVERIFY(!f.view()->indexAt(QPoint(5, 5)).isValid());
    // Nothing under the mouse, nothing to click.
    f.click(QPoint(5, 5));
    QVERIFY(!f.model->isModified());
}

// The filter box narrows the rows; Delete on a row shown removes that
// record of the set.
void TestDataGrid::filteredDeleteRemovesItsRecord_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("left");
    QTest::addRow("name") << "CHER" << QStringList{"cherry"} << QStringList{"apple", "Banana"};
    // Values are scaled to 255 and rounded: Banana's 0.9, 0.9 and 0.2 become e6, e6 and 33, while
    // apple begins with 80 and cherry with cc, so only Banana fits the prefix.
    QTest::addRow("hex prefix") << "#e6e6" << QStringList{"Banana"} << QStringList{"apple", "cherry"};
    // The colour given is Banana's own, so Banana comes first and apple after it, the reverse of
    // the set's order; cherry is too far off to be shown.
    QTest::addRow("closest first") << "~#e6e633 40" << QStringList{"Banana", "apple"}
                                   << QStringList{"apple", "cherry"};
}

void TestDataGrid::filteredDeleteRemovesItsRecord()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, left);
    GridFixture f;
    QTest::keyClicks(f.grid->filterBox(), filter);
    QStringList names;
    for (int row = 0; row < f.view()->model()->rowCount(); ++row)
        names << f.view()->model()->index(row, CDataModel::NameColumn).data().toString();
    QCOMPARE(names, shown);
    // View row 0 is set row 2, 1 and 1 in the three cases, so a delete that took the view's row
    // for the set's would remove apple each time.
    f.click(f.centre(0, CDataModel::DeleteColumn));
    QCOMPARE((QStringList{f.name(0), f.name(1)}), left);
    QCOMPARE(f.model->rowCount(), 2);
    QVERIFY(f.model->isModified());
}

void TestDataGrid::filteredEditRenamesItsRecord()
{
    GridFixture f;
    QTest::keyClicks(f.grid->filterBox(), QStringLiteral("rry"));
    QCOMPARE(f.view()->model()->rowCount(), 1);
    ModalAnswer answer([](QWidget* modal) {
        auto* dialog = qobject_cast<CTextInputDlg*>(modal);
        if (!dialog) {
            ModalAnswer::dismiss()(modal);
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("textInputEdit"))->setText(QStringLiteral("Crimson"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    f.click(f.centre(0, CDataModel::EditColumn));
    QVERIFY(answer.answered());
    QCOMPARE(f.name(2), QStringLiteral("Crimson"));
    QCOMPARE(f.name(0), QStringLiteral("apple"));
    // Crimson does not contain the text typed, so the filter, still in force, drops the row as
    // soon as it is renamed.
    QCOMPARE(f.view()->model()->rowCount(), 0);
}

// A click on a header sorts the rows shown, not the set: a delete in the
// sorted view removes the record shown, and the set keeps its order.
void TestDataGrid::headerSortsTheRowsShown()
{
    GridFixture f;
    auto shown = [&f] {
        QStringList names;
        for (int row = 0; row < f.view()->model()->rowCount(); ++row)
            names << f.view()->model()->index(row, CDataModel::NameColumn).data().toString();
        return names;
    };
    QHeaderView* header = f.view()->horizontalHeader();
    QCOMPARE(shown(), (QStringList{"apple", "Banana", "cherry"}));
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    clickHeader(CDataModel::LColumn);
    QCOMPARE(shown(), (QStringList{"cherry", "apple", "Banana"}));
    clickHeader(CDataModel::LColumn);
    QCOMPARE(shown(), (QStringList{"Banana", "apple", "cherry"}));
    clickHeader(CDataModel::RedColumn);
    // A newly clicked column starts upwards again and does not take over the last direction: red
    // is 0.5, 0.8 and 0.9.
    QCOMPARE(shown(), (QStringList{"apple", "cherry", "Banana"}));
    // View row 1 is cherry while set row 1 is Banana, so mixing up the two would leave the wrong
    // pair.
    f.click(f.centre(1, CDataModel::DeleteColumn));
    QCOMPARE(shown(), (QStringList{"apple", "Banana"}));
    QCOMPARE((QStringList{f.name(0), f.name(1)}), (QStringList{"apple", "Banana"}));
    // The filler column sorts by nothing: the set's own order.
    clickHeader(CDataModel::FillerColumn);
    QCOMPARE(shown(), (QStringList{"apple", "Banana"}));
}

void TestDataGrid::nameSortPutsNumbersInOrder()
{
    GridFixture f;
    CDataColourTable loaded;
    const QStringList names{"Red 10", "red 9", "Red 2", "Blue 1"};
    // Each entry goes in at its own index, so the set keeps the listed order and not that of the
    // names; the last check relies on this.
    for (int i = 0; i < names.size(); ++i)
        loaded.insertEntry(i, ColourEntry(names.at(i), RgbColour{0.1 * i, 0.2, 0.3}));
    f.model->replaceDataSet(loaded);
    f.view()->sortByColumn(CDataModel::NameColumn, Qt::AscendingOrder);
    QStringList shown;
    for (int row = 0; row < f.view()->model()->rowCount(); ++row)
        shown << f.view()->model()->index(row, CDataModel::NameColumn).data().toString();
    // Numbers are compared by value and case is ignored; letter by letter, Red 10 would come
    // before Red 2.
    QCOMPARE(shown, (QStringList{"Blue 1", "Red 2", "red 9", "Red 10"}));
    QCOMPARE(f.name(0), QStringLiteral("Red 10"));
}

TINTWISE_TEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"

// Through a view sorted by descending name: Enter changes the value of the
// record shown, Delete removes the selected ones (one step, one question),
// and Ctrl+Z and Ctrl+Shift+Z take the steps back and again.
void TestDataGrid::keysThroughASortedView()
{
    GridFixture f;
    // Downwards the view reads cherry, Banana, apple, so view row 0 is set row 2 and the other way
    // round.
    f.view()->sortByColumn(CDataModel::NameColumn, Qt::DescendingOrder);
    f.page.activateWindow();
    f.view()->setFocus();
    // Focus comes only once the window system has made the window active, so it is waited for, up
    // to 5 seconds. The shortcuts used further down depend on it.
    QVERIFY(QTest::qWaitFor([&] { return f.view()->hasFocus(); }, 5000));
    f.view()->setCurrentIndex(f.view()->model()->index(0, CDataModel::NameColumn));
    QCOMPARE(f.view()->currentIndex().data().toString(), QStringLiteral("cherry"));
    {
        ModalAnswer answer([](QWidget* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("red255"))->setValue(0);
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        QTest::keyClick(f.view(), Qt::Key_Return);
        QCOMPARE(answer.title(), QStringLiteral("Tintwise - Colour of cherry"));
    }
    QCOMPARE(f.table.entry(2).colour.r, 0.0);
    // The dialog changed red alone, so green must still be 0.1. Taken back from a whole number out
    // of 255 it would be 26 / 255 = 0.10196 and fail here.
    QCOMPARE(f.table.entry(2).colour.g, 0.1);
    QVERIFY(f.model->isModified());

    f.page.activateWindow();
    f.view()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return f.view()->hasFocus(); }, 5000));
    // The range spans only column 0 of the first two view rows; the Rows flag widens it to whole
    // rows. They are cherry and Banana, set rows 2 and 1.
    f.view()->selectionModel()->select(QItemSelection(f.view()->model()->index(0, 0), f.view()->model()->index(1, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Yes));
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(answer.text(), QStringLiteral("Delete the 2 selected records?"));
    }
    QCOMPARE(f.table.count(), 1);
    QCOMPARE(f.name(0), QStringLiteral("apple"));
    // After the three adds of the set as read.
    QCOMPARE(f.model->undoStack()->count(), 5);

    f.page.activateWindow();
    f.view()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return f.view()->hasFocus(); }, 5000));
    QTest::keyClick(f.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.table.count(), 3);
    QTest::keyClick(f.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.table.entry(2).colour.r, 0.8);
    // One undo brought both records back, the second the old red. That is the state the fixture
    // marked as unmodified after its adds, so nothing is left to save.
    QVERIFY(!f.model->isModified());
    QTest::keyClick(f.view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.table.entry(2).colour.r, 0.0);
    QVERIFY(f.model->isModified());
}

void TestDataGrid::sortedRowsFollowEdits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("inNameOrder");
    QTest::addRow("name") << int(CDataModel::NameColumn) << false;
    // Ranked from the order the set is in, with the renamed rows placed.
    QTest::addRow("name, a set nearly in name order") << int(CDataModel::NameColumn) << true;
    QTest::addRow("hue") << int(CDataModel::SwatchColumn) << false;
    QTest::addRow("L*") << int(CDataModel::LColumn) << false;
    QTest::addRow("blue") << int(CDataModel::BlueColumn) << false;
}

// The keys a sort made for every row follow the rows through a delete of
// one and of many, an undo, a new colour and a rename: the rows shown stay
// in order of the column, each record once.
void TestDataGrid::sortedRowsFollowEdits()
{
    QFETCH(int, column);
    QFETCH(bool, inNameOrder);
    GridFixture f;
    CDataColourTable loaded;
    // A fixed seed gives the same records on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    // There are 200 records but only 100 possible names, Colour 0 to Colour 99, so some names are
    // bound to be equal and the sort has ties to settle.
    for (int i = 0; i < 200; ++i)
        loaded.addEntry(QStringLiteral("Colour %1").arg(random.bounded(100)),
                        RgbColour{random.generateDouble(), random.generateDouble(), random.generateDouble()});
    if (inNameOrder)
        loaded.sort();
    f.model->replaceDataSet(loaded);
    if (inNameOrder) {
        // Renamed records keep their rows, so four are now out of place: Colour 77 stands at the
        // very front, two called Colour 3 stand side by side far down, and Aardvark, which belongs
        // first, is last.
        QVERIFY(f.model->renameRecord(0, QStringLiteral("Colour 77")));
        QVERIFY(f.model->renameRecord(120, QStringLiteral("Colour 3")));
        QVERIFY(f.model->renameRecord(121, QStringLiteral("Colour 3")));
        QVERIFY(f.model->renameRecord(199, QStringLiteral("Aardvark")));
    }
    f.view()->sortByColumn(column, Qt::AscendingOrder);
    const QAbstractItemModel* shown = f.view()->model();
    // A check that fails in here returns only from the lambda: the edits after it still run, with
    // the failure recorded.
    auto checkOrder = [&]() {
        QSet<int> seen;
        for (int row = 0; row < shown->rowCount(); ++row)
            seen.insert(f.grid->proxy()->sourceRow(row));
        // As many different set rows as there are records means that the view has lost none of
        // them.
        QCOMPARE(seen.size(), f.table.count());
        for (int row = 1; row < shown->rowCount(); ++row) {
            const QModelIndex before = f.grid->proxy()->mapToSource(shown->index(row - 1, column));
            const QModelIndex after = f.grid->proxy()->mapToSource(shown->index(row, column));
            if (column == CDataModel::NameColumn) {
                QVERIFY2(CColourTable::nameCollator().compare(before.data().toString(), after.data().toString()) <= 0,
                         qPrintable(QStringLiteral("row %1").arg(row)));
            } else if (column != CDataModel::SwatchColumn) {
                // The swatch column is left out of this check; for it, the comparison with a fresh
                // sort further down does the work. Equal values may stand next to each other.
                QVERIFY2(before.data().toDouble() <= after.data().toDouble(),
                         qPrintable(QStringLiteral("row %1").arg(row)));
            }
        }
        // Sorted afresh, the rows come in the same order.
        QStringList kept;
        // Name and swatch text together can tell records of the same name apart, which a list of
        // names could not.
        for (int row = 0; row < shown->rowCount(); ++row)
            kept << shown->index(row, CDataModel::NameColumn).data().toString()
                        + shown->index(row, CDataModel::SwatchColumn).data().toString();
        // Column -1 drops the sort first, so the next line has to sort anew instead of finding the
        // order already there. Equal lists then mean that rows with equal keys, too, lie as a
        // fresh sort puts them.
        f.view()->sortByColumn(-1, Qt::AscendingOrder);
        f.view()->sortByColumn(column, Qt::AscendingOrder);
        QStringList fresh;
        for (int row = 0; row < shown->rowCount(); ++row)
            fresh << shown->index(row, CDataModel::NameColumn).data().toString()
                         + shown->index(row, CDataModel::SwatchColumn).data().toString();
        QCOMPARE(kept, fresh);
        if (column == CDataModel::NameColumn) {
            QStringList names;
            // The table ranks the names without help from the proxy, which gives a second witness
            // to the view's order.
            for (int row : f.table.sortedOrder())
                names << f.table.name(row);
            QStringList shownNames;
            for (int row = 0; row < shown->rowCount(); ++row)
                shownNames << shown->index(row, CDataModel::NameColumn).data().toString();
            QCOMPARE(shownNames, names);
        }
    };
    checkOrder();
    QVERIFY(f.model->removeRecord(10));
    checkOrder();
    QVector<int> many;
    // Rows 0, 4, 8 and so on up to 156 of the 199 left. They are scattered, so the rows between
    // them move up by different amounts; 159 remain.
    for (int i = 0; i < 40; ++i)
        many << i * 4;
    QVERIFY(f.model->removeRecords(many));
    checkOrder();
    // One undo puts the 40 back at their old rows among the others; the next one brings back the
    // single record and the count to 200.
    f.model->undoStack()->undo();
    checkOrder();
    f.model->undoStack()->undo();
    checkOrder();
    QVERIFY(f.model->recolourRecord(5, RgbColour{0.99, 0.01, 0.5}));
    checkOrder();
    // In the sort by name this row has to travel to the very front; in the other sorts it must
    // stay where it is.
    QVERIFY(f.model->renameRecord(6, QStringLiteral("Aaa first")));
    checkOrder();
    // The 201st record needs a key of its own, while the keys of the others must stay with their
    // records.
    f.model->addColour(QStringLiteral("Middle"), RgbColour{0.5, 0.5, 0.5});
    checkOrder();
}

// The header's menu sorts the swatches by chroma, or by CIEDE2000 to the
// Sample page's pick once there is one.
void TestDataGrid::swatchesSortByChromaAndDistance()
{
    GridFixture f;
    auto* header = f.view()->horizontalHeader();
    auto* byDistance = header->findChild<QAction*>(QStringLiteral("sortByDistanceAction"));
    // A distance needs a colour to measure from, so the action stays disabled until a pick has
    // been set.
    QVERIFY(byDistance && !byDistance->isEnabled());
    header->findChild<QAction*>(QStringLiteral("sortByChromaAction"))->trigger();
    for (int row = 1; row < 3; ++row) {
        const LabColour x = f.table.entry(f.grid->proxy()->sourceRow(row - 1)).lab;
        const LabColour y = f.table.entry(f.grid->proxy()->sourceRow(row)).lab;
        // Chroma is the distance from the grey axis, the root of a squared plus b squared, and may
        // not fall from one view row to the next. The table is asked by set row, hence
        // sourceRow().
        QVERIFY(std::hypot(x.a, x.b) <= std::hypot(y.a, y.b));
    }
    CurrentPick pick;
    pick.none = false;
    // This is cherry's own colour, so its distance is 0 and cherry must come first.
    pick.srgb = RgbColour{0.8, 0.1, 0.2};
    pick.lab = rgbToLab(pick.srgb);
    f.grid->setCurrentPick(pick);
    QVERIFY(byDistance->isEnabled());
    byDistance->trigger();
    QCOMPARE(f.view()->model()->index(0, CDataModel::NameColumn).data().toString(), QStringLiteral("cherry"));
}
