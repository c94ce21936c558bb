// The library maintenance dialog: New, Copy, Rename, Delete and Edit with
// their messages, the table-name checks, the changed flag however the dialog
// closes, and where help goes.
#include "LibraryFixture.h"
#include "ModalSequence.h"
#include "library/CLibColourTableDlg.h"
#include "library/CLibColourTableTabGeneral.h"
#include "library/CLibColourTableTabImport.h"
#include "library/LibraryCommands.h"
#include "library/LibraryTableName.h"
#include "support/FocusChain.h"
#include "support/MnemonicClashes.h"
#include "support/HelpPages.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray sourceTable = "#source notes\n0.1000, 0.2000, 0.3000, Slate\n0.9000, 0.8000, 0.7000, Sand\n";
const QByteArray otherTable = "0.5000, 0.5000, 0.5000, Grey\n";

QStringList listed(CLibColourTableDlg& dialog)
{
    auto* chooser = dialog.findChild<QComboBox*>(QStringLiteral("tableChooser"));
    QStringList names;
    for (int i = 0; chooser && i < chooser->count(); ++i)
        names << chooser->itemText(i);
    return names;
}

void choose(CLibColourTableDlg& dialog, const QString& name)
{
    auto* chooser = dialog.findChild<QComboBox*>(QStringLiteral("tableChooser"));
    chooser->setCurrentIndex(chooser->findText(name));
}

void click(CLibColourTableDlg& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QLatin1String(button))->click();
}

QString alreadyExists(const QString& name, const char* end)
{
    return QStringLiteral("The \"%1\" colour table already exists. Please %2").arg(name, QLatin1String(end));
}

} // namespace

class TestLibraryMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void tableNameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("plain") << "Autumn Shades" << true;
        QTest::addRow("inner dot") << "my.colours" << true;
        QTest::addRow("final dot") << "x." << true;
        QTest::addRow("markup-like") << "<b>Reds &amp;" << true;
        QTest::addRow("parent folder") << "../x" << false;
        QTest::addRow("sub folder") << "sub/x" << false;
        QTest::addRow("backslash") << "a\\b" << false;
        QTest::addRow("hidden") << ".x" << false;
        QTest::addRow("dot dot") << ".." << false;
        QTest::addRow("blank") << "   " << false;
        QTest::addRow("tab") << "a\tb" << false;
        QTest::addRow("line break") << "a\nb" << false;
        QTest::addRow("DEL") << "a\x7f" "b" << false;
    }

    void tableNameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(tableNameRefusal(name).isEmpty(), accepted);
    }

    // Every operation that takes a table name refuses the same names with a
    // message: nothing lands outside the library folder, nothing hidden is
    // made, and the existing table is still there and listed.
    void everyOperationRefusesBadNames_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        const char* operations[] = {"New", "Copy", "Rename", "Import"};
        const char* names[] = {"../x", "sub/x", ".x", "a\\b", "   "};
        for (const char* operation : operations) {
            for (const char* name : names)
                QTest::addRow("%s %s", operation, name) << operation << name;
        }
    }

    void everyOperationRefusesBadNames()
    {
        QFETCH(QString, operation);
        QFETCH(QString, name);

        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        QDir(library.directory()).mkdir(QStringLiteral("sub"));
        QTemporaryDir elsewhere;
        const QString importFile = elsewhere.filePath(QStringLiteral("kettleby.config"));
        {
            QFile file(importFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("50/0/0/Grey\n");
        }

        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        // Refused in the name box, which stays open with the name typed.
        QString kept;
        ModalSequence sequence({enterText(name), pressOk(), noteTextAndCancel(&kept)});
        if (operation == QLatin1String("New"))
            click(dialog, "newTableButton");
        else if (operation == QLatin1String("Copy"))
            click(dialog, "copyTableButton");
        else if (operation == QLatin1String("Rename"))
            click(dialog, "renameTableButton");
        else
            QVERIFY(!dialog.findChild<CLibColourTableTabImport*>()->importFile(importFile));

        QCOMPARE(sequence.answered(), 3);
        // A blank name gets the name box's own message.
        if (!name.trimmed().isEmpty())
            QCOMPARE(sequence.text(1), tableNameRefusal(name));
        QCOMPARE(kept, name);
        QVERIFY(!dialog.libraryChanged());
        QCOMPARE(library.outside(), QStringList{"Library"});
        QCOMPARE(library.files(), (QStringList{"Source.clrtable", "sub"}));
        QVERIFY(QDir(library.path(QStringLiteral("sub"))).isEmpty());
        QCOMPARE(library.read(QStringLiteral("Source.clrtable")), sourceTable);
        QCOMPARE(listed(dialog), QStringList{"Source"});
    }

    // Regular files only: no folder, FIFO behind a link, or dangling link.
    void listsTablesByNameIgnoringCase()
    {
        LibraryFolder library;
        library.write(QStringLiteral("b.clrtable"), otherTable);
        library.write(QStringLiteral("Apple.clrtable"), otherTable);
        library.write(QStringLiteral("my.colours.clrtable"), otherTable);
        library.write(QStringLiteral("notes.txt"), otherTable);
        QDir(library.directory()).mkdir(QStringLiteral("folder.clrtable"));
        const QString fifo = library.rootPath() + QStringLiteral("/fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, library.path(QStringLiteral("pipe.clrtable"))));
        QVERIFY(QFile::link(library.rootPath() + QStringLiteral("/nowhere"),
                            library.path(QStringLiteral("dangling.clrtable"))));
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        QCOMPARE(listed(dialog), (QStringList{"Apple", "b", "my.colours"}));
    }

    // "&Copy" and "&Close" shared Alt+C, on either tab.
    void everyAltKeyOnce()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Apple.clrtable"), otherTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        auto* tabs = dialog.findChild<QTabWidget*>();
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCOMPARE(mnemonicClashes(&dialog).join(QStringLiteral("; ")), QString());
        }
    }

    void newTable()
    {
        LibraryFolder library;
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        ModalSequence sequence({enterText(QStringLiteral("  <b>Autumn &amp; ")), pressOk()});
        click(dialog, "newTableButton");

        QCOMPARE(sequence.titles(), (QStringList{"Tintwise - New Colour Table", "Tintwise"}));
        QCOMPARE(sequence.text(1), QStringLiteral("Added new colour table:\"<b>Autumn &amp;\"."));
        // No header and no entries.
        QCOMPARE(library.read(QStringLiteral("<b>Autumn &amp;.clrtable")), QByteArray());
        QCOMPARE(listed(dialog), QStringList{"<b>Autumn &amp;"});
        QVERIFY(dialog.libraryChanged());
    }

    // Never an empty table over a full one.
    // Another letter case is taken too: a case-insensitive file system (a
    // USB stick, a shared folder) takes "source" for "Source".
    void newTableRefusesExistingName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("same name") << "Source";
        QTest::addRow("other letter case") << "source";
    }

    void newTableRefusesExistingName()
    {
        QFETCH(QString, name);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        QString kept;
        ModalSequence sequence({enterText(name), pressOk(), noteTextAndCancel(&kept)});
        click(dialog, "newTableButton");

        QCOMPARE(sequence.text(1), alreadyExists(name, "choose a different name for the new table."));
        QCOMPARE(kept, name);
        QCOMPARE(library.files(), QStringList{"Source.clrtable"});
        QCOMPARE(library.read(QStringLiteral("Source.clrtable")), sourceTable);
        QVERIFY(!dialog.libraryChanged());
    }

    void copyTable()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        ModalSequence sequence({enterText(QStringLiteral("Copy of source"))});
        click(dialog, "copyTableButton");

        QCOMPARE(sequence.titles(), QStringList{"Tintwise - Copy Colour Table"});
        QCOMPARE(library.read(QStringLiteral("Copy of source.clrtable")), sourceTable);
        QCOMPARE(library.read(QStringLiteral("Source.clrtable")), sourceTable);
        QCOMPARE(listed(dialog), (QStringList{"Copy of source", "Source"}));
        QVERIFY(dialog.libraryChanged());
    }

    void copyRefusesExistingName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("its own name") << "Source";
        QTest::addRow("another table") << "Other";
        QTest::addRow("another table in other letter case") << "OTHER";
        QTest::addRow("its own name in other letter case") << "source";
    }

    void copyRefusesExistingName()
    {
        QFETCH(QString, name);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        library.write(QStringLiteral("Other.clrtable"), otherTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        choose(dialog, QStringLiteral("Source"));
        QString kept;
        ModalSequence sequence({enterText(name), pressOk(), noteTextAndCancel(&kept)});
        click(dialog, "copyTableButton");

        QCOMPARE(sequence.text(1), alreadyExists(name, "choose a different name to copy to."));
        QCOMPARE(kept, name);
        QCOMPARE(library.files(), (QStringList{"Other.clrtable", "Source.clrtable"}));
        QCOMPARE(library.read(QStringLiteral("Source.clrtable")), sourceTable);
        QCOMPARE(library.read(QStringLiteral("Other.clrtable")), otherTable);
        QVERIFY(!dialog.libraryChanged());
    }

    void renameTable_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addRow("the selected table") << "Source" << "Renamed";
        QTest::addRow("another table") << "Other" << "Other";
    }

    void renameTable()
    {
        QFETCH(QString, selected);
        QFETCH(QString, selectedAfter);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        library.write(QStringLiteral("Other.clrtable"), otherTable);
        library.settings().set(CAppSettings::SelectedLibrary,
                               QFileInfo(library.path(selected + ".clrtable")).canonicalFilePath());

        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        choose(dialog, QStringLiteral("Source"));
        QString preset;
        ModalSequence sequence({[&preset](QWidget* box) {
            preset = box->findChild<QLineEdit*>(QStringLiteral("textInputEdit"))->text();
            enterText(QStringLiteral("Renamed"))(box);
        }});
        click(dialog, "renameTableButton");

        QCOMPARE(sequence.titles(), QStringList{"Tintwise - Rename Colour Table"});
        QCOMPARE(preset, QStringLiteral("Source"));
        QCOMPARE(library.files(), (QStringList{"Other.clrtable", "Renamed.clrtable"}));
        QCOMPARE(library.read(QStringLiteral("Renamed.clrtable")), sourceTable);
        QCOMPARE(listed(dialog), (QStringList{"Other", "Renamed"}));
        QCOMPARE(library.settings().text(CAppSettings::SelectedLibrary),
                 QFileInfo(library.path(selectedAfter + ".clrtable")).canonicalFilePath());
        QVERIFY(dialog.libraryChanged());
    }

    // Both files stay byte for byte as they were.
    void renameRefusesExistingName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("another table") << "Other";
        QTest::addRow("another table in other letter case") << "other";
        QTest::addRow("its own name") << "Source";
    }

    void renameRefusesExistingName()
    {
        QFETCH(QString, name);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        library.write(QStringLiteral("Other.clrtable"), otherTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        choose(dialog, QStringLiteral("Source"));
        QString kept;
        ModalSequence sequence({enterText(name), pressOk(), noteTextAndCancel(&kept)});
        click(dialog, "renameTableButton");

        QCOMPARE(sequence.text(1), alreadyExists(name, "choose a different name to rename to."));
        QCOMPARE(kept, name);
        QCOMPARE(library.files(), (QStringList{"Other.clrtable", "Source.clrtable"}));
        QCOMPARE(library.read(QStringLiteral("Source.clrtable")), sourceTable);
        QCOMPARE(library.read(QStringLiteral("Other.clrtable")), otherTable);
        QVERIFY(!dialog.libraryChanged());
    }

    // Where the file system tells letter cases apart (as here), "source" is
    // a name of its own.
    void renameChangingLetterCase()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        ModalSequence sequence({enterText(QStringLiteral("SOURCE"))});
        click(dialog, "renameTableButton");
        QCOMPARE(library.files(), QStringList{"SOURCE.clrtable"});
        QCOMPARE(library.read(QStringLiteral("SOURCE.clrtable")), sourceTable);
    }

    void deleteTable_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("remaining");
        QTest::addRow("yes") << int(QMessageBox::Yes) << QStringList{"Other.clrtable"};
        QTest::addRow("no") << int(QMessageBox::No) << QStringList{"Other.clrtable", "Source.clrtable"};
    }

    void deleteTable()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, remaining);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        library.write(QStringLiteral("Other.clrtable"), otherTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        choose(dialog, QStringLiteral("Source"));
        ModalSequence sequence({ModalAnswer::pressButton(answer)});
        click(dialog, "deleteTableButton");

        QCOMPARE(sequence.text(0),
                 QStringLiteral("Are you sure that you want to permanently delete the \"Source\" colour table?"));
        QCOMPARE(library.files(), remaining);
        QCOMPARE(dialog.libraryChanged(), answer == QMessageBox::Yes);
    }

    // A table that is a link is deleted and renamed as the link: the file it
    // leads to, outside the library, stays where and as it is.
    void linkedTableIsTheLink()
    {
        LibraryFolder library;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("Shared.clrtable"));
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(sourceTable);
        }
        QVERIFY(QFile::link(target, library.path(QStringLiteral("Shared.clrtable"))));

        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        {
            ModalSequence sequence({enterText(QStringLiteral("Linked"))});
            click(dialog, "renameTableButton");
        }
        QCOMPARE(library.files(), QStringList{"Linked.clrtable"});
        QVERIFY(QFileInfo(library.path(QStringLiteral("Linked.clrtable"))).isSymLink());
        {
            ModalSequence sequence({ModalAnswer::pressButton(QMessageBox::Yes)});
            click(dialog, "deleteTableButton");
        }
        QCOMPARE(library.files(), QStringList());
        QVERIFY(QFileInfo::exists(target));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"Shared.clrtable"});
    }

    // With no table at all there is nothing to edit, copy, rename or
    // delete: those are disabled (they ran, with messages naming ""), and
    // enabled again once a table is made.
    void emptyLibraryDisablesTableButtons()
    {
        LibraryFolder library;
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        QCOMPARE(listed(dialog), QStringList());
        const char* buttons[] = {"editTableButton", "copyTableButton", "renameTableButton", "deleteTableButton"};
        for (const char* button : buttons)
            QVERIFY2(!dialog.findChild<QPushButton*>(QLatin1String(button))->isEnabled(), button);
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("newTableButton"))->isEnabled());

        ModalSequence sequence({enterText(QStringLiteral("First")), pressOk()});
        click(dialog, "newTableButton");
        QCOMPARE(listed(dialog), QStringList{"First"});
        for (const char* button : buttons)
            QVERIFY2(dialog.findChild<QPushButton*>(QLatin1String(button))->isEnabled(), button);
    }

    // A table that vanished after the list was made is reported, not acted on.
    void vanishedTable()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Gone.clrtable"), otherTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        QVERIFY(QFile::remove(library.path(QStringLiteral("Gone.clrtable"))));
        ModalSequence sequence({pressOk()});
        click(dialog, "copyTableButton");
        QCOMPARE(sequence.text(0), QStringLiteral("The \"Gone\" colour table cannot be accessed."));
        QCOMPARE(library.files(), QStringList());
    }

    // The failures only a write-protected folder brings: not for root,
    // whom no permission stops.
    void writeProtectedFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addRow("copy") << "copyTableButton"
                              << "Error copying colour table \"Source\" to \"Target\". This may be due to the "
                                 "destination folder being write-protected.";
        QTest::addRow("rename") << "renameTableButton"
                                << "Error renaming colour table \"Source\" to \"Target\". This may be due to the file "
                                   "or folder being write-protected.";
        QTest::addRow("delete") << "deleteTableButton"
                                << "Error deleting colour table \"Source\". This may be due to the file or folder "
                                   "being write-protected.";
    }

    void writeProtectedFolder()
    {
        if (geteuid() == 0)
            QSKIP("permissions do not stop root");
        QFETCH(QString, button);
        QFETCH(QString, message);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        QFile folder(library.directory());
        const QFile::Permissions permissions = folder.permissions();
        QVERIFY(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner));

        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        const bool asksName = button != QLatin1String("deleteTableButton");
        ModalSequence sequence({asksName ? enterText(QStringLiteral("Target"))
                                         : ModalAnswer::pressButton(QMessageBox::Yes),
                                pressOk()});
        click(dialog, button.toLatin1().constData());
        folder.setPermissions(permissions);

        QCOMPARE(sequence.text(1), message);
        QCOMPARE(library.files(), QStringList{"Source.clrtable"});
        QVERIFY(!dialog.libraryChanged());
    }

    // However the dialog closes, a change is reported; without one, none.
    void reportsChangeHoweverClosed_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("close");
        for (bool change : {true, false}) {
            QTest::addRow("%s, Close", change ? "changed" : "unchanged") << change << 0;
            QTest::addRow("%s, Escape", change ? "changed" : "unchanged") << change << 1;
            QTest::addRow("%s, window closed", change ? "changed" : "unchanged") << change << 2;
        }
    }

    void reportsChangeHoweverClosed()
    {
        QFETCH(bool, change);
        QFETCH(int, close);
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);

        QList<ModalAnswer::Answer> answers{[change, close](QWidget* dialog) {
            if (change)
                dialog->findChild<QPushButton*>(QStringLiteral("deleteTableButton"))->click();
            if (close == 0)
                dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            else if (close == 1)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        }};
        if (change)
            answers << ModalAnswer::pressButton(QMessageBox::Yes);
        ModalSequence sequence(answers);
        QCOMPARE(runLibraryMaintenance(nullptr, library.settings(), HelpRoute()), change);
        QCOMPARE(sequence.titles().value(0), QStringLiteral("Tintwise - Library Maintenance"));
        QCOMPARE(sequence.answered(), answers.size());
    }

    // Tab goes down each page as it reads: the table is chosen before the
    // buttons that act on it.
    void tabOrder()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        CLibColourTableDlg dialog(nullptr, library.settings(), HelpRoute());
        dialog.show();
        QCOMPARE(tabFocusOrder(&dialog),
                 (QStringList{"maintenanceTabs", "newTableButton", "tableChooser", "editTableButton", "copyTableButton",
                              "renameTableButton", "deleteTableButton", "exportTableButton", "helpButton",
                              "closeButton"}));
        dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
        QCOMPARE(tabFocusOrder(&dialog),
                 (QStringList{"maintenanceTabs", "kettlebyImportButton", "paletteImportButton", "helpButton", "closeButton"}));
    }

    // Help of each tab, and of the dialogs they open, reaches the route the
    // opener gave.
    void routesHelp()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Source.clrtable"), sourceTable);
        QStringList pages;
        const HelpRoute route = [&pages](const QString& page) { pages << page; };

        ModalSequence sequence({[](QWidget* dialog) {
                                    dialog->findChild<QPushButton*>(QStringLiteral("helpButton"))->click();
                                    dialog->findChild<QTabWidget*>()->setCurrentIndex(1);
                                    QTest::keyClick(dialog, Qt::Key_F1);
                                    dialog->findChild<QTabWidget*>()->setCurrentIndex(0);
                                    QTest::keyClick(dialog, Qt::Key_F1);
                                    dialog->findChild<QPushButton*>(QStringLiteral("editTableButton"))->click();
                                    QTest::keyClick(dialog, Qt::Key_Escape);
                                },
                                [](QWidget* editor) {
                                    editor->findChild<QPushButton*>(QStringLiteral("helpButton"))->click();
                                    QTest::keyClick(editor, Qt::Key_F1);
                                    QTest::keyClick(editor, Qt::Key_Escape);
                                }});
        runLibraryMaintenance(nullptr, library.settings(), route);
        QCOMPARE(sequence.answered(), 2);
        QCOMPARE(pages, (QStringList{"library.html#libMaintTabA", "library.html#libMaintTabB",
                                     "library.html#libMaintTabA", "library.html#libEditColourTable",
                                     "library.html#libEditColourTable"}));
    }
};

TINTWISE_TEST_MAIN(TestLibraryMaintenance)
#include "tst_librarymaintenance.moc"
