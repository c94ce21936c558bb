/*
 * Checks how a colour set behaves when it is shown and edited through CDataModel. The tests build
 * their own ModelFixture, which joins a table, a model and a tester that aborts on a broken model
 * contract. They then edit through the model and read the result back from its indexes, from the
 * table itself and from signal spies. Tests of the rename dialog set up a ModalAnswer before they
 * call editRecord, because they look at the outcome as soon as that call returns. The undo tests
 * compare sets by the bytes they write, so order, names and values are checked together.
 */
#include "DataSetFixture.h"
#include "colour/ColourFormat.h"
#include "data/CDataModel.h"
#include "data/GridButtonState.h"
#include "settings/CAppSettings.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/CDataColourTable.h"
#include "tables/ColourTableFile.h"
#include "widgets/CTextInputDlg.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QRandomGenerator>
#include <QUndoStack>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

namespace {

// A page stand-in: the model's parent and the rename dialog's parent.
struct ModelFixture
{
    // The model works on the fixture's own table, so a test can change the set through the model
    // and inspect it directly through f.table.
    ModelFixture()
    {
        model = new CDataModel(&table, &page);
        // In Fatal mode a wrong or missing begin/end signal ends the process, so the tests need no
        // asserts of their own for it. The tester has no parent; the scoped pointer owns it and,
        // being the last member, it goes before the model it watches.
        tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    // Added as a set read from its file: nothing to save.
    void add(const QString& name, double r, double g, double b)
    {
        model->addColour(name, RgbColour{r, g, b});
        // This call emits modifiedChanged itself. Spies that count that signal must therefore be
        // created after the last add, or be cleared.
        model->setModified(false);
    }

    QWidget page;
    CDataColourTable table;
    CDataModel* model = nullptr;
    QScopedPointer<QAbstractItemModelTester> tester;
};

// Answers the rename dialog: replaces the text with typed and presses OK, or
// Cancel when typed is null. Records what the dialog showed at first.
ModalAnswer::Answer rename(const QString& typed, QString* shown = nullptr)
{
    // The typed text is copied into the closure, but shown is kept as a bare pointer, so the
    // caller's string must live until the dialog has been answered.
    return [typed, shown](QWidget* modal) {
        auto* dialog = qobject_cast<CTextInputDlg*>(modal);
        // Some other modal widget is handed to the plain dismissal, and shown then stays as the
        // caller set it.
        if (!dialog) {
            ModalAnswer::dismiss()(modal);
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("textInputEdit"));
        // Read before setText below replaces it, so this is the text the dialog opened with.
        if (shown)
            *shown = edit->text();
        // The test is for null, not for empty: QString() presses Cancel, while an empty but
        // non-null string would be typed in and confirmed with OK.
        if (typed.isNull()) {
            dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            return;
        }
        edit->setText(typed);
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the rows for the
// function of the same name, which then runs once per row, and cleanup() runs after each of these
// runs.
class TestDataModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void columnsAndHeaders();
    void displayValues_data();
    void displayValues();
    void rgbAlwaysFourDecimals_data();
    void rgbAlwaysFourDecimals();
    void noChildrenAndNoDataOutside();
    void changesKeepTheModelContract();
    void buttonStatesStoredAndRepainted();
    void setModifiedAnnouncesEveryCall();
    void renameChangesNameAndMarksModified();
    void renameWithoutChangeChangesNothing_data();
    void renameWithoutChangeChangesNothing();
    void renameKeepsALongName();
    void renameMakesTheNameTheFileGivesBack_data();
    void renameMakesTheNameTheFileGivesBack();
    void renameRefusesHash();
    void renameToAnotherRecordsNameIsAccepted();
    void deleteRemovesAtOnce();
    void undoneEditsWriteTheFileAsRead();
    void undoFollowsTheSavedState();
};

void TestDataModel::cleanup()
{
    // The fixtures are locals of the test functions, so their page, a top-level widget, is already
    // gone here. A widget that still counts was left behind by the test that just ran, and the
    // failure is reported against that test.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestDataModel::columnsAndHeaders()
{
    ModelFixture f;
    QCOMPARE(f.model->columnCount(), 11);
    QCOMPARE(f.model->rowCount(), 0);
    // The position in the list is the section number. The first and last headers are a single
    // blank, not an empty text.
    const QStringList expected{" ", "Colour Name", "Red", "Green", "Blue", "L*", "a*", "b*", "Edit", "Delete", " "};
    for (int section = 0; section < 11; ++section)
        QCOMPARE(f.model->headerData(section, Qt::Horizontal).toString(), expected.at(section));
    // With 11 columns the valid sections are 0 to 10, so 11 and -1 are the nearest numbers outside
    // on either side.
    QVERIFY(!f.model->headerData(11, Qt::Horizontal).isValid());
    QVERIFY(!f.model->headerData(-1, Qt::Horizontal).isValid());
    // Row headers carry no numbers.
    f.add(QStringLiteral("Red"), 1, 0, 0);
    // The row added above makes vertical section 0 a real row, so the invalid result is not just
    // that of an empty model.
    QVERIFY(!f.model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!f.model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void TestDataModel::displayValues_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    // Full red gives ff, 128/255 gives 128, which is 80 in hex, and zero blue gives 00.
    QTest::addRow("swatch: colour name") << 0 << QVariant(QStringLiteral("#ff8000"));
    QTest::addRow("name") << 1 << QVariant(QStringLiteral("Orange"));
    QTest::addRow("red") << 2 << QVariant(QStringLiteral("1.0000"));
    // 128/255 is 0.50196..., which rounds to 0.5020 at four decimals.
    QTest::addRow("green") << 3 << QVariant(QStringLiteral("0.5020"));
    QTest::addRow("blue") << 4 << QVariant(QStringLiteral("0.0000"));
    // The L*a*b* texts are those of the colour core, at four decimals.
    const ColourComponentTexts lab = formatLabComponents(RgbColour{1.0, 128 / 255.0, 0.0}, 4);
    // The expected texts come from the same formatter at run time. These rows check that the model
    // passes on its result in the right column, not that the conversion is correct.
    QTest::addRow("L*") << 5 << QVariant(lab.first);
    QTest::addRow("a*") << 6 << QVariant(lab.second);
    QTest::addRow("b*") << 7 << QVariant(lab.third);
    QTest::addRow("edit state") << 8 << QVariant(0);
    QTest::addRow("delete state") << 9 << QVariant(0);
    // An invalid QVariant stands for a cell that has no display data at all.
    QTest::addRow("filler") << 10 << QVariant();
}

void TestDataModel::displayValues()
{
    QFETCH(int, column);
    QFETCH(QVariant, value);
    ModelFixture f;
    f.add(QStringLiteral("Orange"), 1.0, 128 / 255.0, 0.0);
    const QVariant shown = f.model->index(0, column).data();
    // Validity is compared first because an invalid QVariant also converts to an empty string, so
    // the texts alone could not tell "no data" from "empty text". Comparing as strings also lets
    // the integer state 0 match as "0".
    QCOMPARE(shown.isValid(), value.isValid());
    if (value.isValid())
        QCOMPARE(shown.toString(), value.toString());
}

void TestDataModel::rgbAlwaysFourDecimals_data()
{
    QTest::addColumn<int>("rgbFormat");
    QTest::addRow("integer setting") << 0;
    QTest::addRow("decimal setting") << 1;
    QTest::addRow("hex setting") << 2;
}

void TestDataModel::rgbAlwaysFourDecimals()
{
    // The model reads no setting: whatever the RGB format, four decimals.
    QFETCH(int, rgbFormat);
    Q_UNUSED(rgbFormat)
    ModelFixture f;
    // These three values are exact in binary, so the expected texts test the padding to four
    // decimals and not the rounding.
    f.add(QStringLiteral("Half"), 0.5, 0.25, 1.0);
    QCOMPARE(f.model->index(0, CDataModel::RedColumn).data().toString(), QStringLiteral("0.5000"));
    QCOMPARE(f.model->index(0, CDataModel::GreenColumn).data().toString(), QStringLiteral("0.2500"));
    QCOMPARE(f.model->index(0, CDataModel::BlueColumn).data().toString(), QStringLiteral("1.0000"));
}

void TestDataModel::noChildrenAndNoDataOutside()
{
    ModelFixture f;
    f.add(QStringLiteral("Red"), 1, 0, 0);
    const QModelIndex cell = f.model->index(0, 1);
    // A cell must report no rows or columns beneath it, or a view would take the table for a tree.
    QCOMPARE(f.model->rowCount(cell), 0);
    QCOMPARE(f.model->columnCount(cell), 0);
    QVERIFY(!f.model->index(1, 1).isValid());
    QVERIFY(!f.model->data(QModelIndex()).isValid());
    // Nothing is editable in place.
    QVERIFY(!(f.model->flags(cell) & Qt::ItemIsEditable));
    // Called without a role, setData uses the edit role, so this is the call an in-place editor
    // would make. Names change through renameRecord or the dialog instead.
    QVERIFY(!f.model->setData(cell, QStringLiteral("Blue")));
    QCOMPARE(cell.data().toString(), QStringLiteral("Red"));
}

void TestDataModel::changesKeepTheModelContract()
{
    // The fatal tester checks every signal of every change below; the spies
    // check that each change was announced as what it is.
    ModelFixture f;
    // The spies count whole kinds of change: a reset that hid an insert or a removal would satisfy
    // the tester but not these counts.
    QSignalSpy reset(f.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(f.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(f.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);

    // A set in order takes each colour at its place, one row at a time.
    f.add(QStringLiteral("cherry"), 0.8, 0.1, 0.2);
    f.add(QStringLiteral("Banana"), 0.9, 0.9, 0.2);
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 3);
    // Argument 1 of rowsInserted is the first new row. "Banana" goes before "cherry" and "apple"
    // before "Banana", so both land in row 0. Comparing by character code would have put the
    // capital B ahead of "apple".
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QCOMPARE(inserted.at(2).at(1).toInt(), 0);
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("apple"));
    QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("cherry"));
    changed.clear();

    QVERIFY(f.model->renameRecord(1, QStringLiteral("Bananas")));
    QCOMPARE(changed.count(), 1);
    // Only the name cell of row 1 is announced, and the record keeps its row.
    QCOMPARE(changed.first().at(0).toModelIndex(), f.model->index(1, 1));
    // Three records occupy rows 0 to 2, so row 3 is the first that does not exist.
    QVERIFY(!f.model->renameRecord(3, QStringLiteral("none")));

    // The last record, then a middle one, then the only one left.
    QVERIFY(f.model->removeRecord(2));
    QVERIFY(f.model->removeRecord(0));
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("Bananas"));
    QVERIFY(f.model->removeRecord(0));
    // Removing row 2 and then row 0 left "Bananas" alone in row 0, and the call above took it out.
    // This one finds no record, returns false and announces nothing, which keeps the count at
    // three.
    QVERIFY(!f.model->removeRecord(0));
    QCOMPARE(removed.count(), 3);
    QCOMPARE(f.model->rowCount(), 0);

    // Marking an empty set modified sends no change of a cell that is not there.
    changed.clear();
    f.model->setModified(true);
    QCOMPARE(changed.count(), 0);

    f.add(QStringLiteral("Red"), 1, 0, 0);
    f.model->clearDataSet(CDataModel::ClearedSet::Untitled);
    QCOMPARE(f.model->rowCount(), 0);
    QVERIFY(f.table.untitled());

    CDataColourTable loaded;
    loaded.addColour(QStringLiteral("Green"), RgbColour{0, 1, 0});
    loaded.setFileName(QStringLiteral("/tmp/green.txt"));
    // The set is handed over, not copied: afterwards loaded is empty and untitled, as the checks
    // below show. A caller that needs the set again must read or build it anew.
    f.model->replaceDataSet(loaded);
    QCOMPARE(f.model->rowCount(), 1);
    QCOMPARE(f.table.fileName(), QStringLiteral("/tmp/green.txt"));
    // The button states are kept one per row, so their list must have the size of the new set.
    QCOMPARE(f.table.editStates().size(), 1);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(loaded.untitled());

    // The place is the one a sort gives: an accented letter beside its own,
    // numbers by value.
    f.model->clearDataSet(CDataModel::ClearedSet::Untitled);
    inserted.clear();
    f.add(QStringLiteral("Fern"), 0.3, 0.5, 0.2);
    f.add(QStringLiteral("Ebony"), 0.2, 0.2, 0.2);
    f.add(QStringLiteral("Red 10"), 0.9, 0.1, 0.1);
    f.add(QStringLiteral("\u00c9meraude"), 0.1, 0.6, 0.4);
    f.add(QStringLiteral("Red 2"), 0.8, 0.1, 0.1);
    // Five insert signals for five adds show that each colour was put straight into its place.
    QCOMPARE(inserted.count(), 5);
    QStringList order;
    for (int row = 0; row < f.model->rowCount(); ++row)
        order << f.model->index(row, 1).data().toString();
    // By character code the accented E would come after "Red", and "Red 10" before "Red 2" since 1
    // is less than 2. Here it sorts as an E, with b before m, and 2 comes before 10 as a number.
    QCOMPARE(order, (QStringList{"Ebony", QStringLiteral("\u00c9meraude"), "Fern", "Red 2", "Red 10"}));
    // A renamed record may stand out of order: the next add sorts it all.
    reset.clear();
    QVERIFY(f.model->renameRecord(0, QStringLiteral("Zinc")));
    f.add(QStringLiteral("Moss"), 0.3, 0.4, 0.2);
    QCOMPARE(reset.count(), 1);
    // "Zinc" stood in row 0 after the rename. The full sort moves it behind the other five, to row
    // 5.
    QCOMPARE(f.model->index(5, 1).data().toString(), QStringLiteral("Zinc"));

    // A set read in file order is sorted by the next colour added: a reset.
    CDataColourTable unsorted;
    // addEntry appends in the order of the calls, which is how this set comes to be out of order.
    unsorted.addEntry(QStringLiteral("Plum"), RgbColour{0.5, 0.2, 0.4});
    unsorted.addEntry(QStringLiteral("Ash"), RgbColour{0.7, 0.7, 0.7});
    f.model->replaceDataSet(unsorted);
    reset.clear();
    inserted.clear();
    f.add(QStringLiteral("Moss"), 0.3, 0.4, 0.2);
    QCOMPARE(reset.count(), 1);
    // The reset already covers the new row, so an insert signal on top of it would announce the
    // row twice.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("Ash"));
    QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("Moss"));
    QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("Plum"));
}

void TestDataModel::buttonStatesStoredAndRepainted()
{
    ModelFixture f;
    f.add(QStringLiteral("Red"), 1, 0, 0);
    f.add(QStringLiteral("Blue"), 0, 0, 1);
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
    // "Blue" sorts before "Red", so row 0 is Blue and row 1 is Red. These are plain indexes, good
    // only until the rows change, and they are not used after the add further down.
    const QModelIndex edit = f.model->index(1, CDataModel::EditColumn);
    const QModelIndex remove = f.model->index(0, CDataModel::DeleteColumn);
    QVERIFY(f.model->setData(edit, int(Hover), Qt::EditRole));
    QVERIFY(f.model->setData(remove, int(Pressed), Qt::EditRole));
    // The lists run by row: hovering Edit in row 1 gives {0, Hover}, and pressing Delete in row 0
    // gives {Pressed, 0}.
    QCOMPARE(f.table.editStates(), (QList<int>{0, Hover}));
    QCOMPARE(f.table.deleteStates(), (QList<int>{Pressed, 0}));
    QCOMPARE(edit.data().toInt(), int(Hover));
    // Each change repaints its one cell; storing the same state again does not.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), edit);
    QCOMPARE(changed.at(0).at(1).toModelIndex(), edit);
    // Storing the state the cell already has still returns true; only the signal is left out.
    QVERIFY(f.model->setData(edit, int(Hover), Qt::EditRole));
    QCOMPARE(changed.count(), 2);
    // Only the two button columns, and only through the edit role.
    QVERIFY(!f.model->setData(f.model->index(0, CDataModel::NameColumn), 1, Qt::EditRole));
    QVERIFY(!f.model->setData(edit, int(Normal), Qt::DisplayRole));
    QCOMPARE(edit.data().toInt(), int(Hover));
    // Adding sorts, which sets every state back to normal.
    f.add(QStringLiteral("Green"), 0, 1, 0);
    QCOMPARE(f.table.editStates(), (QList<int>{0, 0, 0}));
    QCOMPARE(f.table.deleteStates(), (QList<int>{0, 0, 0}));
}

void TestDataModel::setModifiedAnnouncesEveryCall()
{
    ModelFixture f;
    QVERIFY(!f.model->isModified());
    QSignalSpy spy(f.model, &CDataModel::modifiedChanged);
    f.model->setModified(true);
    f.model->setModified(true);
    f.model->setModified(false);
    QCOMPARE(spy.count(), 3);
    // The second call repeated the value true and was announced all the same, so a receiver must
    // cope with hearing the same state twice.
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
    QVERIFY(!f.model->isModified());
}

void TestDataModel::renameChangesNameAndMarksModified()
{
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    f.add(QStringLiteral("cherry"), 0.8, 0.1, 0.2);
    QSignalSpy modified(f.model, &CDataModel::modifiedChanged);
    QString shown;
    ModalAnswer answer(rename(QStringLiteral("  zucchini  "), &shown));
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    // Proves that the dialog really came up; without this check the tests that expect no change
    // could pass with no dialog shown.
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise - Edit Record"));
    QCOMPARE(shown, QStringLiteral("apple"));
    // Trimmed, and not re-sorted.
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("zucchini"));
    QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("cherry"));
    QVERIFY(f.model->isModified());
    // One rename gives one announcement, although both the name and the modified state changed.
    QCOMPARE(modified.count(), 1);
}

void TestDataModel::renameWithoutChangeChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addRow("OK without a change") << QStringLiteral("apple");
    // The blanks are trimmed before the comparison, so " apple " equals the present name and
    // counts as no change.
    QTest::addRow("same name with blanks around") << QStringLiteral(" apple ");
    // The null string makes rename() press Cancel.
    QTest::addRow("cancel") << QString();
}

void TestDataModel::renameWithoutChangeChangesNothing()
{
    QFETCH(QString, typed);
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    QSignalSpy modified(f.model, &CDataModel::modifiedChanged);
    QSignalSpy changed(f.model, &QAbstractItemModel::dataChanged);
    ModalAnswer answer(rename(typed));
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    QVERIFY(answer.answered());
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("apple"));
    QVERIFY(!f.model->isModified());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestDataModel::renameMakesTheNameTheFileGivesBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // Kept as typed, the grid showed a comma that the saved file turned into
    // a semicolon, and blanks a reload folded.
    QTest::addRow("comma made a semicolon at once") << "Red, light" << "Red; light";
    QTest::addRow("two blanks made one") << "Warm  Grey" << "Warm Grey";
    QTest::addRow("tab made a blank") << "Warm\tGrey" << "Warm Grey";
}

void TestDataModel::renameMakesTheNameTheFileGivesBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    ModalAnswer answer(rename(typed));
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    QVERIFY(answer.answered());
    // Read straight from the grid, with nothing saved or reloaded, so the name must have been
    // adjusted by the rename itself.
    QCOMPARE(f.model->index(0, 1).data().toString(), name);
}

void TestDataModel::renameKeepsALongName()
{
    // Names read from a file may be longer than the dialog's limit.
    const QString longName =
        QStringLiteral("A very long colour name read from a hand-written file and longer than any typed one");
    // Guards the premise: if the limit were raised above this length, the rest of the test would
    // prove nothing.
    QVERIFY(longName.size() > CTextInputDlg::maximumLength);
    ModelFixture f;
    f.add(longName, 0.5, 0.5, 0.5);
    QString shown;
    // rename() is not used here because it would set the text anew. The dialog has to be confirmed
    // with the text it opened with.
    ModalAnswer answer([&shown](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("textInputEdit"));
        // A missing edit yields an empty string, which fails the comparison below.
        shown = edit ? edit->text() : QString();
        modal->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    QVERIFY(answer.answered());
    QCOMPARE(shown, longName);
    QCOMPARE(f.model->index(0, 1).data().toString(), longName);
    QVERIFY(!f.model->isModified());
}

void TestDataModel::renameRefusesHash()
{
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    // OK on "Red #2" brings the refusal; the dialog stays open and is
    // cancelled then.
    std::unique_ptr<ModalAnswer> refusal, cancel;
    // This flag and the two pointers are declared outside the callbacks, because each answer is
    // created inside one callback and still inspected after editRecord has returned.
    bool openAfterRefusal = false;
    ModalAnswer answer([&](QWidget* dialog) {
        // Must be in place before OK is pressed further down, since the refusal appears in the
        // course of that click.
        refusal.reset(new ModalAnswer([&, dialog](QWidget* box) {
            ModalAnswer::pressButton(QMessageBox::Ok)(box);
            // Looked at after the refusal's button was pressed, to see that the refusal did not
            // take the rename dialog down with it.
            openAfterRefusal = dialog->isVisible();
            cancel.reset(new ModalAnswer(rename(QString())));
        }));
        // Calls the callback directly on the open dialog: it types the refused name and presses
        // OK.
        rename(QStringLiteral("Red #2"))(dialog);
    });
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    // The inner answers are created only if their callbacks ran, so both being set shows that the
    // dialog was answered and then the refusal.
    QVERIFY(refusal && cancel);
    QVERIFY(openAfterRefusal);
    QCOMPARE(refusal->title(), QStringLiteral("Tintwise"));
    QCOMPARE(refusal->icon(), int(QMessageBox::Critical));
    QVERIFY(refusal->text().contains(QLatin1String("cannot contain \"#\"")));
    QVERIFY(cancel->answered());
    // The joined text is empty only if none of the three answers recorded a failure.
    QCOMPARE(answer.failures() + refusal->failures() + cancel->failures(), QString());
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("apple"));
    QVERIFY(!f.model->isModified());
}

void TestDataModel::renameToAnotherRecordsNameIsAccepted()
{
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    f.add(QStringLiteral("cherry"), 0.8, 0.1, 0.2);
    ModalAnswer answer(rename(QStringLiteral("cherry")));
    f.model->editRecord(f.model->index(0, CDataModel::EditColumn));
    QVERIFY(answer.answered());
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("cherry"));
    // Names are no keys: both records now read "cherry" and are told apart by their row alone.
    QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("cherry"));
    QVERIFY(f.model->isModified());
}

void TestDataModel::deleteRemovesAtOnce()
{
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    f.add(QStringLiteral("cherry"), 0.8, 0.1, 0.2);
    QSignalSpy modified(f.model, &CDataModel::modifiedChanged);
    // No question is asked (one would block here until the time-out).
    f.model->deleteRecord(f.model->index(0, CDataModel::DeleteColumn));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.model->rowCount(), 1);
    QCOMPARE(f.model->index(0, 1).data().toString(), QStringLiteral("cherry"));
    QVERIFY(f.model->isModified());
    QCOMPARE(modified.count(), 1);
    // An index of no record changes nothing.
    f.model->setModified(false);
    // The modified mark was cleared just before, so a delete that wrongly went through would show
    // in the mark as well as in the row count.
    f.model->deleteRecord(QModelIndex());
    QCOMPARE(f.model->rowCount(), 1);
    QVERIFY(!f.model->isModified());
}

namespace {

QByteArray written(const CColourTable& table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeColourTable(buffer, table);
    return buffer.data();
}

} // namespace

// Any run of edits (adds into a sorted and an unsorted set, renames, new
// colours, deletes of one and of many rows) undone again writes the file
// byte for byte as it was read; redone, the edited set again.
void TestDataModel::undoneEditsWriteTheFileAsRead()
{
    CDataColourTable source;
    source.setHeader(QStringLiteral("#A set in its own order\n"));
    // The fixed seed repeats the same sequence in every run of the test, so a failure can be
    // reproduced. With 60 names drawn from 1000 numbers, some may be equal, which the set has to
    // bear.
    QRandomGenerator random(20270103);
    for (int i = 0; i < 60; ++i)
        source.addEntry(QStringLiteral("Colour %1").arg(random.bounded(1000)),
                        RgbColour{random.bounded(1.0), random.bounded(1.0), random.bounded(1.0)});
    // The file as the program writes it: a set read from it writes it again.
    QBuffer reader;
    reader.setData(written(source));
    reader.open(QIODevice::ReadOnly);
    CDataColourTable loaded;
    QCOMPARE(readColourTable(reader, loaded, nullptr), 0);
    // The reference is what the set writes after one trip through the reader, not what source
    // wrote. Any digits the text form drops from the random values are then gone already and
    // cannot show up as a difference.
    const QByteArray file = written(loaded);

    // The generator is not seeded again, so each run goes on in the sequence and draws other
    // edits.
    for (int run = 0; run < 20; ++run) {
        ModelFixture f;
        CDataColourTable copy;
        QBuffer again;
        again.setData(file);
        again.open(QIODevice::ReadOnly);
        QCOMPARE(readColourTable(again, copy, nullptr), 0);
        // This empties copy, which is why the file is read again for each run.
        f.model->replaceDataSet(copy);
        QByteArray edited;
        int steps = 0;
        for (; steps < 12; ++steps) {
            const int rows = f.model->rowCount();
            // Below 25 rows the step always adds. That keeps the range for the random row above
            // zero, and a removal of up to 20 rows still leaves at least 5. The other steps draw 0
            // to 4, with 4 going to the default case.
            switch (rows < 25 ? 0 : random.bounded(5)) {
            case 0:
                f.model->addColour(QStringLiteral("Added %1").arg(steps), RgbColour{0.1, 0.2, 0.3});
                break;
            case 1:
                // The step number makes each new name differ from the present one, so the rename
                // is a real change and gives something to undo.
                QVERIFY(f.model->renameRecord(random.bounded(rows), QStringLiteral("Renamed %1").arg(steps)));
                break;
            case 2:
                QVERIFY(f.model->recolourRecord(random.bounded(rows), RgbColour{0.5, random.bounded(1.0), 0.25}));
                break;
            case 3:
                QVERIFY(f.model->removeRecord(random.bounded(rows)));
                break;
            default: {
                // Scattered rows, more runs than are announced one by one.
                QVector<int> picked;
                // The rows come unsorted and may repeat, so fewer than 20 records can go in one
                // call.
                for (int i = 0; i < 20; ++i)
                    picked << random.bounded(rows);
                QVERIFY(f.model->removeRecords(picked));
                break;
            }
            }
        }
        edited = written(f.table);
        QVERIFY(f.model->isModified());
        // Each edit must count as exactly one undo step, the removal of many rows included. If one
        // took two steps, twelve undos would stop short of the file.
        for (int i = 0; i < steps; ++i)
            f.model->undoStack()->undo();
        // Back at the state that replaceDataSet left, the set counts as unmodified without a call
        // of setModified.
        QVERIFY(!f.model->isModified());
        QCOMPARE(written(f.table), file);
        for (int i = 0; i < steps; ++i)
            f.model->undoStack()->redo();
        QCOMPARE(written(f.table), edited);
    }
}

// Saved, the set is clean where it stands; undo and redo around that point
// mark it modified and back; a set opened or made anew starts a new stack.
void TestDataModel::undoFollowsTheSavedState()
{
    ModelFixture f;
    f.add(QStringLiteral("apple"), 0.5, 0.9, 0.2);
    QSignalSpy modified(f.model, &CDataModel::modifiedChanged);
    QVERIFY(f.model->renameRecord(0, QStringLiteral("pear")));
    QVERIFY(f.model->isModified());
    // Stands for a save: it moves the clean mark to the present place in the undo stack, behind
    // the rename.
    f.model->setModified(false);
    QVERIFY(f.model->undoStack()->isClean());
    f.model->undoStack()->undo();
    // The undo steps back past the clean mark, so the set now differs from what was saved,
    // although it has fewer edits than before.
    QVERIFY(f.model->isModified());
    QCOMPARE(f.model->index(0, CDataModel::NameColumn).data().toString(), QStringLiteral("apple"));
    f.model->undoStack()->redo();
    QVERIFY(!f.model->isModified());
    // The change back to clean on redo is also announced, so a receiver of the signal need not ask
    // the model.
    QCOMPARE(modified.last().first().toBool(), false);
    f.model->clearDataSet(CDataModel::ClearedSet::Untitled);
    // The old steps refer to records of the set that was cleared, so none may remain to be undone
    // into the new one.
    QCOMPARE(f.model->undoStack()->count(), 0);
}

// The test class carries Q_OBJECT inside a source file, so the moc output is included below it;
// without that the class would have no meta-object to find the slots by.
TINTWISE_TEST_MAIN(TestDataModel)
#include "tst_datamodel.moc"
