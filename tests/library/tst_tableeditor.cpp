// The table editor: its notes, renaming and deleting entries through the
// rows' buttons, OK and Cancel, and a save that fails.
#include "library/CDlgEditTable.h"
#include "library/CEditTableModel.h"
#include "colour/ColourConversions.h"
#include "widgets/CColourEntryModel.h"
#include "tables/CLibColourTable.h"

#include "LibraryFixture.h"
#include "ModalSequence.h"
#include "support/HelpPages.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTextCursor>

#include <optional>
#include <QUndoStack>

namespace {

// Out of name order, with CR LF line ends: a rewritten file is sorted and has
// LF line ends, so any write shows.
const QByteArray unsortedTable = "#Imported from sibling.config\r\n#2025-01-31 09:15:00\r\n\r\n"
                                 "0.9000, 0.8000, 0.7000, Sand\r\n0.1000, 0.2000, 0.3000, apple\r\n"
                                 "0.5000, 0.5000, 0.5000, Grey\r\n";

// The editor over a table loaded (and sorted) from a file, as Edit opens it,
// with the Sample page's pick if one is given.
struct EditorFixture
{
    explicit EditorFixture(const QByteArray& content = unsortedTable, const QString& savePath = QString(),
                           const CurrentPick& pick = CurrentPick())
    {
        path = library.write(QStringLiteral("Edited.clrtable"), content);
        table.load(path, nullptr);
        table.sort();
        editor.reset(new CDlgEditTable(nullptr, QStringLiteral("Edited"), savePath.isEmpty() ? path : savePath, &table,
                                       help.route(), pick));
        view = editor->findChild<QTableView*>(QStringLiteral("entryView"));
        notes = editor->findChild<QPlainTextEdit*>(QStringLiteral("notesEdit"));
    }

    // Shown, not run by exec(): the window-modal editor is then the active
    // modal window until a question opens over it, and an answer armed
    // meanwhile must not take it for that question.
    void show()
    {
        shownNotRun.emplace("CDlgEditTable");
        editor->show();
    }

    QStringList names() const
    {
        QStringList result;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            result << view->model()->index(row, CEditTableModel::NameColumn).data().toString();
        return result;
    }
    QByteArray file() const { return library.read(QStringLiteral("Edited.clrtable")); }
    void press(const char* button) { editor->findChild<QPushButton*>(QLatin1String(button))->click(); }
    // Clicks the button of row in column, as the mouse does.
    void clickCell(int row, int column)
    {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Replaces the notes as typing does, so the document counts as modified.
    void typeNotes(const QString& text)
    {
        QTextCursor cursor(notes->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
    }

    // Gives widget the keys again once a dialog it opened has closed.
    bool focusOn(QWidget* widget)
    {
        editor->activateWindow();
        widget->setFocus();
        return QTest::qWaitFor([&] { return editor->isActiveWindow() && widget->hasFocus(); }, 5000);
    }

    LibraryFolder library;
    HelpPages help;
    QString path;
    CLibColourTable table;
    std::optional<ModalAnswer::PassOver> shownNotRun;
    std::unique_ptr<CDlgEditTable> editor;
    QTableView* view = nullptr;
    QPlainTextEdit* notes = nullptr;
};

} // namespace

class TestTableEditor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void showsTable()
    {
        EditorFixture f;
        QCOMPARE(f.editor->windowTitle(), QStringLiteral("Tintwise - Edit Colour Table"));
        QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("headingLabel"))->text(),
                 QStringLiteral("Editing:Edited"));
        // The import's two comment lines, without their '#'.
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Imported from sibling.config\n2025-01-31 09:15:00"));
        QVERIFY(!f.notes->document()->isModified());
        QCOMPARE(f.names(), (QStringList{"apple", "Grey", "Sand"}));
        QCOMPARE(f.view->model()->index(0, CEditTableModel::SwatchColumn).data(CEditTableModel::SwatchColourRole),
                 QVariant(QStringLiteral("#1a334d")));
        QCOMPARE(f.view->model()->index(0, CEditTableModel::RenameColumn).data(Qt::ToolTipRole),
                 QVariant(QStringLiteral("Rename entry")));
        QCOMPARE(f.view->model()->index(0, CEditTableModel::DeleteColumn).data(Qt::ToolTipRole),
                 QVariant(QStringLiteral("Delete entry")));
        QAbstractItemModelTester tester(f.view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // A long table asks for more rows than a small screen has room for: the
    // editor opens no taller than the screen, its buttons on it.
    void fitsTheScreen()
    {
        QByteArray content;
        for (int i = 0; i < 500; ++i)
            content += "0.1000, 0.2000, 0.3000, Entry " + QByteArray::number(i) + "\n";
        EditorFixture f(content);
        const QRect available = f.editor->screen()->availableGeometry();
        QVERIFY(f.editor->height() <= available.height());
        QVERIFY(f.editor->width() <= available.width());
        f.show();
        auto* ok = f.editor->findChild<QPushButton*>(QStringLiteral("okButton"));
        QVERIFY(f.editor->rect().contains(QRect(ok->mapTo(f.editor.get(), QPoint()), ok->size())));
        f.editor->close();
    }

    void okWithoutChangeWritesNothing()
    {
        EditorFixture f;
        f.press("okButton");
        QCOMPARE(f.editor->result(), int(QDialog::Accepted));
        QVERIFY(!f.editor->tableChanged());
        QCOMPARE(f.file(), unsortedTable);
    }

    // The notes are stored back as comment lines: a blank line as "#",
    // markup as typed, emptied notes as one "#".
    void notesSavedAsCommentLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("header");
        QTest::addRow("blank line inside") << "first\n\n  third  " << QByteArray("#first\n#\n#third\n");
        QTest::addRow("emptied") << "" << QByteArray("#\n");
        QTest::addRow("markup kept as typed") << "<b>bold</b> &amp; <img src=\"x.png\">"
                                              << QByteArray("#<b>bold</b> &amp; <img src=\"x.png\">\n");
    }

    void notesSavedAsCommentLines()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, header);
        EditorFixture f;
        f.typeNotes(typed);
        f.press("okButton");
        QVERIFY(f.editor->tableChanged());
        QCOMPARE(f.file(), header + "\n0.1000, 0.2000, 0.3000, apple\n0.5000, 0.5000, 0.5000, Grey\n"
                                    "0.9000, 0.8000, 0.7000, Sand\n");
        CLibColourTable reloaded;
        QCOMPARE(reloaded.load(f.path, nullptr), 0);
        QCOMPARE(reloaded.header() + '\n', QString::fromUtf8(header));
    }

    // Typing and deleting the typing again is still a change.
    void typingUndoneByHandIsAChange()
    {
        EditorFixture f;
        f.notes->setFocus();
        QTest::keyClick(f.notes, Qt::Key_X);
        QTest::keyClick(f.notes, Qt::Key_Backspace);
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Imported from sibling.config\n2025-01-31 09:15:00"));
        f.press("okButton");
        QVERIFY(f.editor->tableChanged());
        QVERIFY(f.file().startsWith("#Imported from sibling.config\n#2025-01-31 09:15:00\n\n0.1000"));
    }

    // The rows' buttons rename and delete; only the row concerned changes,
    // and OK sorts the new names into place.
    void renameAndDeleteThroughButtons()
    {
        EditorFixture f;
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        QAbstractItemModelTester tester(f.view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(f.view->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(f.view->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(f.view->model(), &QAbstractItemModel::modelReset);

        QString preset;
        {
            ModalSequence sequence({[&preset](QWidget* box) {
                preset = box->findChild<QLineEdit*>(QStringLiteral("textInputEdit"))->text();
                enterText(QStringLiteral("Zinc, light"))(box);
            }});
            f.clickCell(0, CEditTableModel::RenameColumn);
            QCOMPARE(sequence.titles(), QStringList{"Tintwise - Rename Item"});
        }
        QCOMPARE(preset, QStringLiteral("apple"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 0);
        // Not re-sorted until OK; the comma made a semicolon.
        QCOMPARE(f.names(), (QStringList{"Zinc; light", "Grey", "Sand"}));

        f.clickCell(1, CEditTableModel::DeleteColumn);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(f.names(), (QStringList{"Zinc; light", "Sand"}));

        // A right click, or a press that ends elsewhere, is no click.
        const QRect cell = f.view->visualRect(f.view->model()->index(0, CEditTableModel::DeleteColumn));
        QTest::mouseClick(f.view->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                            f.view->visualRect(f.view->model()->index(1, CEditTableModel::DeleteColumn)).center());
        QCOMPARE(f.names(), (QStringList{"Zinc; light", "Sand"}));

        f.press("okButton");
        QVERIFY(f.editor->tableChanged());
        QCOMPARE(f.file(), QByteArray("#Imported from sibling.config\n#2025-01-31 09:15:00\n"
                                      "0.9000, 0.8000, 0.7000, Sand\n0.1000, 0.2000, 0.3000, Zinc; light\n"));
    }

    // The focus starts on the entry list, which the arrow keys move
    // through; Enter there opens the current entry's value, and Cancel
    // there changes nothing. With the focus in the notes, Enter added a
    // line break and marked the table changed.
    void keyboardStartsOnTheList()
    {
        EditorFixture f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.view));
        QCOMPARE(f.view->currentIndex().row(), 0);
        QTest::keyClick(f.view, Qt::Key_Down);
        QCOMPARE(f.view->currentIndex().row(), 1);
        QTest::keyClick(f.view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.view->currentIndex().row(), 2);
        const QByteArray before = f.file();
        {
            ModalSequence sequence({ModalAnswer::dismiss()});
            QTest::keyClick(f.view, Qt::Key_Return);
            QCOMPARE(sequence.titles(), QStringList{"Tintwise - Colour of Sand"});
        }
        QVERIFY(f.editor->isVisible());
        f.press("okButton");
        QVERIFY(!f.editor->isVisible());
        QCOMPARE(f.editor->result(), int(QDialog::Accepted));
        QVERIFY(!f.editor->tableChanged());
        QVERIFY(!f.notes->document()->isModified());
        QCOMPARE(f.file(), before);
    }

    // Any run of edits undone again, one Ctrl+Z each, leaves the table as it
    // was read: OK writes nothing. Redone, they come back and are written.
    void undoThenRedoEveryEdit()
    {
        // As the program writes a table, so that a rewrite would show only
        // through a change.
        const QByteArray written = "#Notes\n\n0.1000, 0.2000, 0.3000, apple\n0.5000, 0.5000, 0.5000, Grey\n"
                                   "0.2000, 0.6000, 0.2000, Moss\n0.9000, 0.8000, 0.7000, Sand\n";
        EditorFixture f(written);
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        QAbstractItemModelTester tester(f.view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* stack = f.editor->model()->undoStack();

        QVERIFY(f.editor->renameEntry(0, QStringLiteral("Zinc")));
        f.editor->itemDelete(2);
        // Two rows selected, one step and one question.
        f.view->selectionModel()->select(QItemSelection(f.view->model()->index(1, 0), f.view->model()->index(2, 0)),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        {
            ModalSequence sequence({ModalAnswer::pressButton(QMessageBox::Yes)});
            f.editor->deleteSelected();
            QCOMPARE(sequence.texts(), QStringList{"Delete the 2 selected entries?"});
        }
        QCOMPARE(f.names(), QStringList{"Zinc"});
        QVERIFY(f.focusOn(f.notes));
        f.notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.notes, QStringLiteral(" more"));
        QCOMPARE(stack->count(), 4);
        QVERIFY(f.editor->tableChanged());

        // Ctrl+Z in the notes is the editor's: each press one step back.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.notes, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stack->isClean());
        QVERIFY(!f.editor->tableChanged());
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Notes"));
        QCOMPARE(f.names(), (QStringList{"apple", "Grey", "Moss", "Sand"}));
        QCOMPARE(f.table.entry(2).colour.g, 0.6);

        QVERIFY(f.focusOn(f.view));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.names(), QStringList{"Zinc"});
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Notes more"));
        f.press("okButton");
        QCOMPARE(f.file(), QByteArray("#Notes more\n\n0.1000, 0.2000, 0.3000, Zinc\n"));

        EditorFixture again(written);
        QVERIFY(again.editor->renameEntry(1, QStringLiteral("Ash")));
        again.editor->itemDelete(0);
        again.editor->model()->undoStack()->undo();
        again.editor->model()->undoStack()->undo();
        again.press("okButton");
        QCOMPARE(again.editor->result(), int(QDialog::Accepted));
        QVERIFY(!again.editor->tableChanged());
        QCOMPARE(again.file(), written);
    }

    // Delete removes the selected entries, F2 renames the current one, and
    // typing a name's first letters goes to it.
    void listKeys()
    {
        EditorFixture f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.view));
        f.view->setCurrentIndex(f.view->model()->index(0, CEditTableModel::SwatchColumn));
        QTest::keyClicks(f.view, QStringLiteral("sa"));
        QCOMPARE(f.view->currentIndex().row(), 2);
        {
            ModalSequence sequence({enterText(QStringLiteral("Dune"))});
            QTest::keyClick(f.view, Qt::Key_F2);
            QCOMPARE(sequence.titles(), QStringList{"Tintwise - Rename Item"});
        }
        QCOMPARE(f.names(), (QStringList{"apple", "Grey", "Dune"}));
        QVERIFY(f.focusOn(f.view));
        // One entry goes without a question.
        QTest::keyClick(f.view, Qt::Key_PageUp);
        QTest::keyClick(f.view, Qt::Key_Delete);
        QCOMPARE(f.names(), (QStringList{"Grey", "Dune"}));
        QCOMPARE(f.view->currentIndex().row(), 0);
        // Shift+Down selects both; No keeps them.
        QTest::keyClick(f.view, Qt::Key_Down, Qt::ShiftModifier);
        {
            ModalSequence sequence({ModalAnswer::pressButton(QMessageBox::No)});
            QTest::keyClick(f.view, Qt::Key_Delete);
        }
        QVERIFY(f.focusOn(f.view));
        QCOMPARE(f.names(), (QStringList{"Grey", "Dune"}));
        {
            ModalSequence sequence({ModalAnswer::pressButton(QMessageBox::Yes)});
            QTest::keyClick(f.view, Qt::Key_Delete);
        }
        QCOMPARE(f.names(), QStringList{});
        QCOMPARE(f.editor->model()->undoStack()->count(), 3);
        // Delete in the filter box is the box's own.
        auto* box = f.editor->findChild<QLineEdit*>(QStringLiteral("filterBox"));
        f.editor->model()->undoStack()->undo();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("g"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.table.count(), 2);
        f.editor->hide();
    }

    // Add asks for a name and a value and puts the entry at its place by
    // name; a name the table holds is refused in the dialog. Enter on a row
    // changes its value. Each is one step.
    void addAndRecolourByValue()
    {
        CurrentPick pick;
        pick.none = false;
        pick.srgb = RgbColour{0.2, 0.4, 0.6};
        EditorFixture f(unsortedTable, QString(), pick);
        f.editor->show();
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        auto typeValue = [](const QString& name, const QString& hex) {
            return [name, hex](QWidget* dialog) {
                auto* hexEdit = dialog->findChild<QLineEdit*>(QStringLiteral("hexEdit"));
                hexEdit->clear();
                QTest::keyClicks(hexEdit, hex);
                if (auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit")))
                    nameEdit->setText(name);
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            };
        };
        {
            ModalSequence sequence({typeValue(QStringLiteral("Grey"), QStringLiteral("#6b8e23")), pressOk(),
                                    typeValue(QStringLiteral(" Olive  drab "), QStringLiteral("#6b8e23"))});
            f.editor->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
            QCOMPARE(sequence.titles(), (QStringList{"Tintwise - Add Colour", "Tintwise", "Tintwise - Add Colour"}));
        }
        QCOMPARE(f.table.count(), 4);
        QCOMPARE(f.table.entry(2).name, QStringLiteral("Olive drab"));
        QCOMPARE(f.table.entry(2).colour.r, 0.4196);
        QTableView* view = f.view;
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Olive drab"));

        // The value dialog offers the pick.
        f.editor->activateWindow();
        view->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return view->hasFocus(); }, 5000));
        {
            ModalSequence sequence({[](QWidget* dialog) {
                dialog->findChild<QPushButton*>(QStringLiteral("usePickButton"))->click();
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            }});
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(sequence.titles(), QStringList{"Tintwise - Colour of Olive drab"});
        }
        QCOMPARE(f.table.entry(2).colour.b, 0.6);
        QCOMPARE(f.editor->model()->undoStack()->count(), 2);
        f.editor->model()->undoStack()->undo();
        QCOMPARE(f.table.entry(2).colour.b, 0.1373);
        f.editor->model()->undoStack()->undo();
        QCOMPARE(f.table.count(), 3);
        QVERIFY(!f.editor->tableChanged());
        f.editor->hide();
    }

    // The values beside the swatch, and the distance to the Sample page's
    // pick, which its header sorts by, closest first.
    void valueColumnsAndDistance()
    {
        CurrentPick pick;
        pick.none = false;
        pick.srgb = RgbColour{0.5, 0.5, 0.5};
        pick.lab = rgbToLab(pick.srgb);
        EditorFixture f(unsortedTable, QString(), pick);
        QTableView* view = f.view;
        const QAbstractItemModel* rows = view->model();
        QCOMPARE(rows->index(0, CEditTableModel::HexColumn).data().toString(), QStringLiteral("#1a334d"));
        QCOMPARE(rows->index(0, CEditTableModel::RedColumn).data().toString(), QStringLiteral("25"));
        QCOMPARE(rows->index(0, CEditTableModel::LColumn).data().toString(), QStringLiteral("20.48"));
        QCOMPARE(rows->index(1, CEditTableModel::DistanceColumn).data().toString(), QStringLiteral("0.00"));
        view->sortByColumn(CEditTableModel::DistanceColumn, Qt::AscendingOrder);
        QStringList order;
        for (int row = 0; row < rows->rowCount(); ++row)
            order << rows->index(row, CEditTableModel::NameColumn).data().toString();
        QCOMPARE(order.first(), QStringLiteral("Grey"));
        view->sortByColumn(CEditTableModel::ChromaColumn, Qt::DescendingOrder);
        QVERIFY(rows->index(0, CEditTableModel::ChromaColumn).data().toDouble()
                >= rows->index(1, CEditTableModel::ChromaColumn).data().toDouble());
        QCOMPARE(rows->index(2, CEditTableModel::NameColumn).data().toString(), QStringLiteral("Grey"));
    }

    // The editor opens large on a screen with room, and at the size it had
    // when it last closed.
    void opensLargeAndRemembersItsSize()
    {
        StartedSettings settings;
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Edited.clrtable"), unsortedTable);
        CLibColourTable table;
        table.load(path, nullptr);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QSize chosen;
        {
            CDlgEditTable editor(nullptr, QStringLiteral("Edited"), path, &table, HelpRoute(), CurrentPick(), &settings);
            QVERIFY(editor.width() >= qMin(800, available.width()));
            QVERIFY(editor.height() >= qMin(600, available.height() - 60));
            editor.show();
            // Smaller than it opened, though no smaller than its layout allows
            // (which differs between Qt versions' styles).
            chosen = QSize(700, 500).expandedTo(editor.minimumSizeHint());
            editor.resize(chosen);
            editor.done(QDialog::Accepted);
        }
        QCOMPARE(settings.rect(CAppSettings::TableEditorSize).size(), chosen);
        CDlgEditTable again(nullptr, QStringLiteral("Edited"), path, &table, HelpRoute(), CurrentPick(), &settings);
        QCOMPARE(again.size(), chosen);
    }

    // Duplicates lists the entries that repeat another; Remove takes the
    // checked ones as one step.
    void duplicatesRemovedAsOneStep()
    {
        EditorFixture f("0.1000, 0.2000, 0.3000, apple\n0.5000, 0.5000, 0.5000, Grey\n"
                        "0.5010, 0.5000, 0.5000, Grey 2\n0.9000, 0.8000, 0.7000, GREY\n");
        QStringList listed;
        {
            ModalSequence sequence({[&listed](QWidget* dialog) {
                auto* view = dialog->findChild<QTableView*>(QStringLiteral("duplicateView"));
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    listed << view->model()->index(row, 0).data().toString() + QLatin1Char('/')
                                  + view->model()->index(row, 3).data().toString();
                dialog->findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
            }});
            f.editor->findChild<QPushButton*>(QStringLiteral("duplicatesButton"))->click();
            QCOMPARE(sequence.titles(), QStringList{"Tintwise - Duplicates"});
        }
        QCOMPARE(listed, (QStringList{"GREY/same name", "Grey 2/ΔE00 0.15"}));
        QCOMPARE(f.names(), (QStringList{"apple", "Grey"}));
        QCOMPARE(f.editor->model()->undoStack()->count(), 1);
        f.editor->model()->undoStack()->undo();
        QCOMPARE(f.table.count(), 4);
        // With none left to find it says so and only closes.
        f.editor->model()->undoStack()->redo();
        {
            ModalSequence sequence({[](QWidget* dialog) {
                QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("removeButton"))->isVisibleTo(dialog));
                static_cast<QDialog*>(dialog)->reject();
            }});
            f.editor->removeDuplicates();
        }
        QCOMPARE(f.editor->model()->undoStack()->count(), 1);
    }

    // Press, release, double click, release: one press, one entry gone.
    void doubleClickOnDeleteRemovesOne()
    {
        EditorFixture f;
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        const QPoint remove = f.view->visualRect(f.view->model()->index(0, CEditTableModel::DeleteColumn)).center();
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, remove);
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, remove);
        QTest::mouseDClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, remove);
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, remove);
        QCOMPARE(f.names(), (QStringList{"Grey", "Sand"}));
        f.clickCell(0, CEditTableModel::DeleteColumn);
        QCOMPARE(f.names(), QStringList{"Sand"});
        f.editor->hide();
    }

    void renameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::addRow("same name") << "apple" << "apple" << false << "";
        QTest::addRow("letter case only") << "Apple" << "Apple" << true << "";
        QTest::addRow("another entry's name") << "Grey" << "Grey" << true << "";
        QTest::addRow("blanks folded as a reload does") << "Warm \t Grey" << "Warm Grey" << true << "";
        QTest::addRow("own name after folding") << "apple  " << "apple" << false << "";
        QTest::addRow("'#' refused") << "No #1" << "apple" << false
                                     << "A colour name cannot contain \"#\": the table file would keep only the part "
                                        "before it.\nPlease choose another name.";
    }

    void renameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        EditorFixture f;
        ModalSequence sequence({enterText(typed), pressOk()});
        f.editor->itemRename(0);
        QCOMPARE(sequence.text(1), message);
        QCOMPARE(f.names().first(), name);
        QCOMPARE(f.editor->tableChanged(), changed);
    }

    // The filter box narrows the rows; a delete or a rename clicked in the
    // narrowed list acts on that entry of the table.
    void filteredRowsActOnTheirEntries_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("afterDelete");
        QTest::addRow("name, any case") << "SAN" << QStringList{"Sand"} << QStringList{"apple", "Grey"};
        QTest::addRow("name, several") << "e" << QStringList{"apple", "Grey"} << QStringList{"Grey", "Sand"};
        QTest::addRow("hex prefix") << "#80" << QStringList{"Grey"} << QStringList{"apple", "Sand"};
        QTest::addRow("near a colour") << "~#1a334d 1" << QStringList{"apple"} << QStringList{"Grey", "Sand"};
        QTest::addRow("near, closest first") << "~#e0c8b0 100" << QStringList{"Sand", "Grey", "apple"}
                                             << QStringList{"apple", "Grey"};
        QTest::addRow("unreadable") << "~nothing" << QStringList{} << QStringList{"apple", "Grey", "Sand"};
    }
    void filteredRowsActOnTheirEntries()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, afterDelete);
        EditorFixture f;
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        auto* box = f.editor->findChild<QLineEdit*>(QStringLiteral("filterBox"));
        QVERIFY(box);
        QTest::keyClicks(box, filter);
        QCOMPARE(f.names(), shown);
        QAbstractItemModelTester tester(f.view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (!shown.isEmpty())
            f.clickCell(0, CEditTableModel::DeleteColumn);
        QStringList table;
        for (int row = 0; row < f.table.count(); ++row)
            table << f.table.entry(row).name;
        QCOMPARE(table, afterDelete);
        QCOMPARE(f.editor->tableChanged(), !shown.isEmpty());
        f.editor->hide();
    }

    // A rename through a filtered list renames the entry shown, and the row
    // leaves the list when its new name no longer matches.
    void renameThroughFilter()
    {
        EditorFixture f;
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        auto* box = f.editor->findChild<QLineEdit*>(QStringLiteral("filterBox"));
        QTest::keyClicks(box, QStringLiteral("gr"));
        QCOMPARE(f.names(), QStringList{"Grey"});
        {
            ModalSequence sequence({enterText(QStringLiteral("Slate")), pressOk()});
            f.clickCell(0, CEditTableModel::RenameColumn);
        }
        QCOMPARE(f.table.entry(1).name, QStringLiteral("Slate"));
        QCOMPARE(f.names(), QStringList{});
        box->clear();
        QCOMPARE(f.names(), (QStringList{"apple", "Slate", "Sand"}));
        f.editor->hide();
    }

    // Ctrl+F goes to the box; Enter there goes on to the list, not to OK,
    // and Escape empties the box before it would close the editor.
    void filterBoxKeys()
    {
        EditorFixture f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        f.editor->activateWindow();
        auto* box = f.editor->findChild<QLineEdit*>(QStringLiteral("filterBox"));
        f.view->setFocus();
        QTest::keyClick(f.view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("sand"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(f.editor->isVisible());
        QVERIFY(f.view->hasFocus());
        QCOMPARE(f.view->currentIndex().data().toString(), QStringLiteral("Sand"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(f.editor->isVisible());
        QVERIFY(box->text().isEmpty());
        QCOMPARE(f.names().size(), 3);
        f.editor->hide();
    }

    // The header sorts the rows shown; a delete there removes the entry
    // shown, and OK still writes the table sorted by name.
    void headerSortsTheRowsShown()
    {
        EditorFixture f;
        f.editor->resize(500, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
        QHeaderView* header = f.view->horizontalHeader();
        QVERIFY(header->isVisible());
        f.view->sortByColumn(CEditTableModel::NameColumn, Qt::DescendingOrder);
        QCOMPARE(f.names(), (QStringList{"Sand", "Grey", "apple"}));
        // Hue angles: Sand (orange) about 70°, apple (blue) about 265°.
        f.view->sortByColumn(CEditTableModel::SwatchColumn, Qt::AscendingOrder);
        const int sand = int(f.names().indexOf(QStringLiteral("Sand")));
        QVERIFY(sand < f.names().indexOf(QStringLiteral("apple")));
        f.clickCell(sand, CEditTableModel::DeleteColumn);
        QCOMPARE(f.names().size(), 2);
        QVERIFY(!f.names().contains(QStringLiteral("Sand")));
        QCOMPARE(f.table.entry(0).name, QStringLiteral("apple"));
        QCOMPARE(f.table.entry(1).name, QStringLiteral("Grey"));
        f.press("okButton");
        QCOMPARE(f.file(), QByteArray("#Imported from sibling.config\n#2025-01-31 09:15:00\n"
                                      "0.1000, 0.2000, 0.3000, apple\n0.5000, 0.5000, 0.5000, Grey\n"));
    }

    void deletingLastEntryLeavesEmptyTable()
    {
        EditorFixture f("#only\n0.1000, 0.2000, 0.3000, Lone\n");
        f.editor->itemDelete(0);
        f.editor->itemDelete(0); // nothing left: removes nothing
        QCOMPARE(f.view->model()->rowCount(), 0);
        f.press("okButton");
        QCOMPARE(f.file(), QByteArray("#only\n"));
    }

    // Cancel asks before it drops a change: No stays with the change, Yes
    // leaves the file as it was.
    void cancelAsksAfterChange()
    {
        EditorFixture f;
        f.editor->itemDelete(0);
        ModalSequence sequence({[&f](QWidget* editor) {
                                    f.press("cancelButton");
                                    QVERIFY(editor->isVisible());
                                    QCOMPARE(f.names(), (QStringList{"Grey", "Sand"}));
                                    QTest::keyClick(editor, Qt::Key_Escape);
                                },
                                ModalAnswer::pressButton(QMessageBox::No), ModalAnswer::pressButton(QMessageBox::Yes)});
        QCOMPARE(f.editor->exec(), int(QDialog::Rejected));
        QCOMPARE(sequence.answered(), 3);
        QCOMPARE(sequence.text(1), QStringLiteral("You have made changes to the colour table.\nAre you sure that you "
                                                  "want to  exit without saving?"));
        QVERIFY(!f.editor->tableChanged());
        QCOMPARE(f.file(), unsortedTable);
    }

    void cancelWithNotesTypedAsks()
    {
        EditorFixture f;
        f.typeNotes(QStringLiteral("new"));
        ModalSequence sequence({ModalAnswer::dismiss(), ModalAnswer::pressButton(QMessageBox::Yes)});
        QCOMPARE(f.editor->exec(), int(QDialog::Rejected));
        QCOMPARE(sequence.answered(), 2);
        QCOMPARE(f.file(), unsortedTable);
    }

    // A write that fails has said why; the editor stays open with the
    // edits, and closes only when the user gives them up.
    // Another program changed the file while it was edited: OK asks, and
    // only Overwrite writes over that change.
    void okOverAFileChangedOnDiskAsks_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addRow("overwrite") << true;
        QTest::addRow("cancel") << false;
    }

    void okOverAFileChangedOnDiskAsks()
    {
        QFETCH(bool, overwrite);
        EditorFixture f;
        const QByteArray changed = unsortedTable + "0.0000, 0.0000, 1.0000, BlueFromB\n";
        f.library.write(QStringLiteral("Edited.clrtable"), changed);
        f.editor->itemDelete(0);
        ModalSequence sequence({[&](QWidget*) { f.press("okButton"); },
                                [overwrite](QWidget* box) {
                                    if (overwrite)
                                        box->findChild<QPushButton*>(QStringLiteral("overwriteButton"))->click();
                                    else
                                        ModalAnswer::pressButton(QMessageBox::Cancel)(box);
                                },
                                [&](QWidget* editor) {
                                    if (editor->isVisible())
                                        f.editor->done(QDialog::Rejected);
                                }});
        f.editor->exec();
        QVERIFY2(sequence.text(1).contains(QStringLiteral("has been changed by another program")),
                 qPrintable(sequence.text(1)));
        if (overwrite) {
            QVERIFY(!f.file().contains("BlueFromB"));
        } else {
            QCOMPARE(f.file(), changed);
        }
    }

    // Reload drops the edits and shows the file as it is now; the editor
    // stays open with nothing to undo, and OK then writes nothing.
    void okOverAFileChangedOnDiskReloads()
    {
        EditorFixture f;
        const QByteArray changed = unsortedTable + "0.0000, 0.0000, 1.0000, BlueFromB\n";
        f.library.write(QStringLiteral("Edited.clrtable"), changed);
        f.editor->itemDelete(0);
        {
            ModalSequence sequence({[](QWidget* box) {
                box->findChild<QPushButton*>(QStringLiteral("reloadButton"))->click();
            }});
            f.press("okButton");
        }
        QVERIFY(f.editor->result() != int(QDialog::Accepted));
        QCOMPARE(f.names(), (QStringList{"apple", "BlueFromB", "Grey", "Sand"}));
        QCOMPARE(f.editor->model()->undoStack()->count(), 0);
        QVERIFY(!f.editor->tableChanged());
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Imported from sibling.config\n2025-01-31 09:15:00"));
        f.press("okButton");
        QCOMPARE(f.editor->result(), int(QDialog::Accepted));
        QCOMPARE(f.file(), changed);
    }

    void failedSaveKeepsEditorOpen()
    {
        LibraryFolder elsewhere;
        QDir(elsewhere.directory()).mkdir(QStringLiteral("folder.clrtable"));
        EditorFixture f(unsortedTable, elsewhere.path(QStringLiteral("folder.clrtable")));
        f.editor->itemDelete(0);
        bool stayedOpen = false;
        ModalSequence sequence({[&](QWidget* editor) {
                                    f.press("okButton");
                                    stayedOpen = editor->isVisible();
                                    QCOMPARE(f.names(), (QStringList{"Grey", "Sand"}));
                                    f.press("cancelButton");
                                },
                                pressOk(), ModalAnswer::pressButton(QMessageBox::Yes)});
        QCOMPARE(f.editor->exec(), int(QDialog::Rejected));
        QVERIFY(stayedOpen);
        QCOMPARE(sequence.answered(), 3);
        QVERIFY(sequence.text(1).startsWith(QStringLiteral("Error, writing to file:")));
        QVERIFY(QFileInfo(elsewhere.path(QStringLiteral("folder.clrtable"))).isDir());
        QCOMPARE(f.file(), unsortedTable);
    }

    void helpPage()
    {
        EditorFixture f;
        const HelpPages& help = f.help;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        f.press("helpButton");
        QTest::keyClick(f.editor.get(), Qt::Key_F1);
        QCOMPARE(help.count(), 2);
        QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("library.html#libEditColourTable"));
        QCOMPARE(help.at(1).at(0).toString(), QStringLiteral("library.html#libEditColourTable"));
    }
};

TINTWISE_TEST_MAIN(TestTableEditor)
#include "tst_tableeditor.moc"
