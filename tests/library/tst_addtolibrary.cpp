// Adding a sampled colour to a library table: the name rules of the add
// dialog, the file read afresh and written at once, and the page that keeps
// what was written, after maintenance changed its tables too.
#include "LibraryFixture.h"
#include "ModalSequence.h"
#include "colour/ColourConversions.h"
#include "library/CDlgLibColourTableAdd.h"
#include "library/LibraryCommands.h"
#include "sample/CColourImageWindow.h"
#include "sample/CLibraryTableChoice.h"
#include "support/HelpPages.h"
#include "support/TestMain.h"
#include "tables/CLibColourTable.h"
#include "tables/TableEntries.h"
#include "tables/TableFileLock.h"

#include <QAction>
#include <QLockFile>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

namespace {

const RgbColour picked{0.2, 0.4, 0.6};
const QByteArray twoEntries = "#notes\n0.1000, 0.2000, 0.3000, Red\n0.9000, 0.8000, 0.7000, x;y\n";

QStringList names(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry& entry : tableEntries(table))
        result << entry.name;
    return result;
}

QStringList fileNames(const QString& path)
{
    CLibColourTable table;
    return table.load(path, nullptr) == 0 ? names(table) : QStringList{"<unreadable>"};
}

} // namespace

class TestAddToLibrary : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void dialogShowsColourAndTable()
    {
        LibraryFolder library;
        CLibColourTable table;
        table.setFileName(library.path(QStringLiteral("<b>Mine &amp;.clrtable")));
        HelpPages help;
        CDlgLibColourTableAdd dialog(nullptr, &table, RgbColour{1.0, 0.5, 0.0},
                                     library.settings().number(CAppSettings::RgbFormat), help.route());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tintwise - Table Add Colour"));
        const QLabel* heading = dialog.findChild<QLabel*>(QStringLiteral("headingLabel"));
        QCOMPARE(heading->text(), QStringLiteral("Table: <b>Mine &amp;"));
        QCOMPARE(heading->textFormat(), Qt::PlainText);
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("R:255, G:127, B:0")));
        QVERIFY(texts.contains(QStringLiteral("Name:")));

        dialog.findChild<QPushButton*>(QStringLiteral("helpButton"))->click();
        QCOMPARE(help.value(0).value(0).toString(), QStringLiteral("library.html#libAddColour"));
    }

    void nameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("message");
        const QString hash = QStringLiteral("A colour name cannot contain \"#\": the table file would keep only the "
                                            "part before it.\nPlease choose another name.");
        QTest::addRow("trimmed") << "  Deep Sea  " << "Deep Sea" << "";
        QTest::addRow("other letter case") << "red" << "red" << "";
        QTest::addRow("comma made a semicolon") << "a,b" << "a;b" << "";
        QTest::addRow("blank") << "   " << ""
                               << "Please enter a colour name to use for this library entry.";
        QTest::addRow("duplicate") << "Red" << ""
                                   << "The library already contains a colour called:<br />\"Red\"<br />Please enter "
                                      "a unique name for this entry.";
        QTest::addRow("duplicate after the comma change") << "x,y" << ""
                                                          << "The library already contains a colour called:<br />"
                                                             "\"x;y\"<br />Please enter a unique name for this entry.";
        QTest::addRow("duplicate after folding blanks") << " Red\t" << ""
                                                        << "The library already contains a colour called:<br />"
                                                           "\"Red\"<br />Please enter a unique name for this entry.";
        QTest::addRow("two blanks made one") << "Deep  Sea" << "Deep Sea" << "";
        QTest::addRow("'#'") << "Red #2" << "" << hash;
        QTest::addRow("markup escaped") << "<b>Red</b>" << "<b>Red</b>" << "";
    }

    void nameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, accepted);
        QFETCH(QString, message);
        LibraryFolder library;
        CLibColourTable table;
        table.setFileName(library.write(QStringLiteral("Mine.clrtable"), twoEntries));
        table.load(table.fileName(), nullptr);

        CDlgLibColourTableAdd dialog(nullptr, &table, picked, library.settings().number(CAppSettings::RgbFormat));
        QList<ModalAnswer::Answer> answers{enterText(typed)};
        if (!message.isEmpty())
            answers << pressOk() << ModalAnswer::dismiss();
        ModalSequence sequence(answers);
        const int result = dialog.exec();
        QCOMPARE(sequence.text(1), message);
        QCOMPARE(result, int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.entryName(), accepted);
        QCOMPARE(names(table), (QStringList{"Red", "x;y"}));
    }

    // A duplicate that looks like markup is named as typed.
    void duplicateMessageShowsNameAsTyped()
    {
        LibraryFolder library;
        CLibColourTable table;
        table.addColour(QStringLiteral("<i>Red</i> &amp;"), picked);
        CDlgLibColourTableAdd dialog(nullptr, &table, picked, library.settings().number(CAppSettings::RgbFormat));
        ModalSequence sequence({enterText(QStringLiteral("<i>Red</i> &amp;")), [](QWidget* box) {
                                    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                                    QVERIFY(label);
                                    QVERIFY(label->text().contains(QStringLiteral("&lt;i&gt;Red&lt;/i&gt; &amp;amp;")));
                                    pressOk()(box);
                                },
                                ModalAnswer::dismiss()});
        dialog.exec();
        QCOMPARE(sequence.answered(), 3);
    }

    // The file is read afresh: what was written since the caller loaded it
    // stays, the colour joins it in name order with L*a*b* from its RGB.
    void addsToTheFileAsItIsNow()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        library.write(QStringLiteral("Mine.clrtable"), "#changed since\n0.5000, 0.5000, 0.5000, Grey\n");

        ModalSequence sequence({enterText(QStringLiteral("Azure"))});
        std::unique_ptr<CLibColourTable> table = addColourToLibrary(path, nullptr, HelpRoute(), picked,
                                                                    library.settings().number(CAppSettings::RgbFormat));
        QVERIFY(table);
        QCOMPARE(names(*table), (QStringList{"Azure", "Grey"}));
        QCOMPARE(library.read(QStringLiteral("Mine.clrtable")),
                 QByteArray("#changed since\n0.2000, 0.4000, 0.6000, Azure\n0.5000, 0.5000, 0.5000, Grey\n"));
        const LabColour lab = rgbToLab(picked);
        QCOMPARE(table->entry(0).lab.L, lab.L);
        QCOMPARE(table->entry(0).lab.a, lab.a);
        QCOMPARE(table->entry(0).lab.b, lab.b);
    }

    // Two instances: B adds a colour and saves while A asks for a name; A's
    // colour then joins the file as B left it, and B's colour stays.
    void anotherInstancesColourStays()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        ModalSequence sequence({[&library](QWidget* dialog) {
            library.write(QStringLiteral("Mine.clrtable"), twoEntries + "0.0000, 0.0000, 1.0000, BlueFromB\n");
            enterText(QStringLiteral("RedFromA"))(dialog);
        }});
        std::unique_ptr<CLibColourTable> table = addColourToLibrary(path, nullptr, HelpRoute(), picked, library.settings().number(CAppSettings::RgbFormat));
        QVERIFY(table);
        QCOMPARE(fileNames(path), (QStringList{"BlueFromB", "Red", "RedFromA", "x;y"}));
        QCOMPARE(names(*table), fileNames(path));
        QVERIFY(!QFileInfo::exists(TableFileLock::lockPath(path)));
    }

    // The same name, added by the other instance meanwhile, is not added twice.
    void nameTakenMeanwhileIsNotAddedTwice()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        const QByteArray changed = twoEntries + "0.0000, 0.0000, 1.0000, Azure\n";
        ModalSequence sequence({[&library, &changed](QWidget* dialog) {
                                    library.write(QStringLiteral("Mine.clrtable"), changed);
                                    enterText(QStringLiteral("Azure"))(dialog);
                                },
                                pressOk()});
        QVERIFY(!addColourToLibrary(path, nullptr, HelpRoute(), picked, library.settings().number(CAppSettings::RgbFormat)));
        QCOMPARE(sequence.answered(), 2);
        QVERIFY2(sequence.text(1).startsWith(QStringLiteral("The colour table Mine now holds a colour named Azure")),
                 qPrintable(sequence.text(1)));
        QCOMPARE(library.read(QStringLiteral("Mine.clrtable")), changed);
    }

    // A table file that is a link out of the library folder was written
    // through, wherever it pointed; one inside the folder still is.
    void linksOutOfTheFolderAreNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::addRow("a link out of the folder") << true;
        QTest::addRow("a link within the folder") << false;
    }

    void linksOutOfTheFolderAreNotWrittenThrough()
    {
        QFETCH(bool, outside);
        LibraryFolder library;
        LibraryFolder elsewhere;
        const QString target = outside ? elsewhere.write(QStringLiteral("Theirs.clrtable"), twoEntries)
                                       : library.write(QStringLiteral("Real.clrtable"), twoEntries);
        const QString link = library.path(QStringLiteral("Mine.clrtable"));
        QVERIFY(QFile::link(target, link));
        ModalSequence sequence(outside ? QList<ModalAnswer::Answer>{enterText(QStringLiteral("Azure")), pressOk()}
                                       : QList<ModalAnswer::Answer>{enterText(QStringLiteral("Azure"))});
        std::unique_ptr<CLibColourTable> table = addColourToLibrary(link, nullptr, HelpRoute(), picked, library.settings().number(CAppSettings::RgbFormat));
        QCOMPARE(bool(table), !outside);
        if (outside) {
            QVERIFY2(sequence.text(1).contains(QStringLiteral("is a link to a file outside the library folder")),
                     qPrintable(sequence.text(1)));
            QCOMPARE(fileNames(target), (QStringList{"Red", "x;y"}));
        } else {
            QCOMPARE(fileNames(target), (QStringList{"Azure", "Red", "x;y"}));
        }
    }

    // While another instance holds the table's lock, nothing is written.
    void lockedTableIsLeftAlone()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        QLockFile other(TableFileLock::lockPath(path));
        QVERIFY(other.tryLock(0));
        ModalSequence sequence({enterText(QStringLiteral("Azure")), pressOk()});
        QVERIFY(!addColourToLibrary(path, nullptr, HelpRoute(), picked, library.settings().number(CAppSettings::RgbFormat)));
        QCOMPARE(sequence.answered(), 2);
        QVERIFY2(sequence.text(1).startsWith(QStringLiteral("The colour table Mine is being changed by another")),
                 qPrintable(sequence.text(1)));
        QCOMPARE(library.read(QStringLiteral("Mine.clrtable")), twoEntries);
    }

    // Nothing is written, and there is no new table for the caller.
    void writesNothingWhen_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::addRow("no table chosen") << "" << QByteArray() << false
                                         << "No colour match library table is chosen, so the colour cannot be "
                                            "added.\nPlease choose a table first, or create one with Maintain "
                                            "Colour Library.";
        QTest::addRow("the table no longer reads") << "Mine.clrtable" << QByteArray("0.1, 0.2\n") << false
                                                   << "Unable to load colour table:\nMine\n\nError in line 1: the line ends after the green "
                                                      "value (a colour line is \"red, green, blue, name\").";
        QTest::addRow("cancelled") << "Mine.clrtable" << twoEntries << true << "";
    }

    void writesNothingWhen()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        LibraryFolder library;
        const QString path = fileName.isEmpty() ? QString() : library.write(fileName, content);
        ModalSequence sequence({cancel ? ModalAnswer::dismiss() : pressOk()});
        QVERIFY(!addColourToLibrary(path, nullptr, HelpRoute(), picked,
                                    library.settings().number(CAppSettings::RgbFormat)));
        QCOMPARE(sequence.answered(), 1);
        QCOMPARE(sequence.text(0), message);
        if (!fileName.isEmpty())
            QCOMPARE(library.read(fileName), content);
        QCOMPARE(library.files(), fileName.isEmpty() ? QStringList() : QStringList{fileName});
    }

    // An add that fails leaves the page with the table it had: the caller
    // gets no table, so what is matched against is what the file held.
    void failedAddHandsBackNothing()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        CColourImageWindow page(library.settings(), new CLibraryTableChoice(library.settings()), HelpRoute());
        page.showColour(picked.r, picked.g, picked.b, CColourImageWindow::ColourShown::Colour);
        {
            // While the name is asked for, the file becomes a folder, which
            // is neither read again nor written over.
            ModalSequence sequence({[&path](QWidget* dialog) {
                                        QFile::remove(path);
                                        QDir().mkdir(path);
                                        enterText(QStringLiteral("Azure"))(dialog);
                                    },
                                    pressOk()});
            page.actions().addToLibrary->trigger();
            QCOMPARE(sequence.answered(), 2);
            QVERIFY2(sequence.text(1).startsWith(QStringLiteral("Error while attempting to open colour table file")),
                     qPrintable(sequence.text(1)));
        }
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(names(*page.libraryTable()), (QStringList{"Red", "x;y"}));
    }

    // A colour just added is matched from the next match on: the page does
    // not keep matching against the table as it was before.
    void addedColourIsMatchedAtOnce()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        CColourImageWindow page(library.settings(), new CLibraryTableChoice(library.settings()), HelpRoute());
        page.showColour(picked.r, picked.g, picked.b, CColourImageWindow::ColourShown::Colour);
        page.match(CColourImageWindow::MatchRun::Asked);
        QVERIFY(page.results().count() > 0);
        QVERIFY(page.results().name(0) != QStringLiteral("Azure"));
        {
            ModalSequence sequence({enterText(QStringLiteral("Azure"))});
            page.actions().addToLibrary->trigger();
            QCOMPARE(sequence.answered(), 1);
        }
        page.match(CColourImageWindow::MatchRun::Asked);
        QCOMPARE(page.results().name(0), QStringLiteral("Azure"));
        QCOMPARE(page.results().deltaE(0), 0.0f);
    }

    // Edit, OK, then Escape out of maintenance, then Add to Library: the file
    // holds the editor's changes and the new colour, and so does the page.
    void addAfterEditKeepsTheEdits()
    {
        LibraryFolder library;
        const QString path = library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        CColourImageWindow page(library.settings(), new CLibraryTableChoice(library.settings()), HelpRoute());
        QCOMPARE(names(*page.libraryTable()), (QStringList{"Red", "x;y"}));

        {
            ModalSequence sequence({[](QWidget* dialog) {
                                        dialog->findChild<QPushButton*>(QStringLiteral("editTableButton"))->click();
                                        QTest::keyClick(dialog, Qt::Key_Escape);
                                    },
                                    [](QWidget* editor) {
                                        QMetaObject::invokeMethod(editor, "itemDelete", Q_ARG(int, 1));
                                        editor->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                                    }});
            page.actions().maintainLibrary->trigger();
            QCOMPARE(sequence.answered(), 2);
        }
        QCOMPARE(fileNames(path), QStringList{"Red"});
        QCOMPARE(names(*page.libraryTable()), QStringList{"Red"});

        page.showColour(picked.r, picked.g, picked.b, CColourImageWindow::ColourShown::Colour);
        {
            ModalSequence sequence({enterText(QStringLiteral("Azure"))});
            page.actions().addToLibrary->trigger();
            QCOMPARE(sequence.answered(), 1);
        }
        QCOMPARE(fileNames(path), (QStringList{"Azure", "Red"}));
        QCOMPARE(names(*page.libraryTable()), (QStringList{"Azure", "Red"}));
        QCOMPARE(library.read(QStringLiteral("Mine.clrtable")).left(7), QByteArray("#notes\n"));
    }

    // After a rename of the table in use and Escape, the page stays on it
    // under its new name; adding then writes the renamed file, never the
    // old name again.
    void addAfterRenameWritesRenamedTable()
    {
        LibraryFolder library;
        library.write(QStringLiteral("A first.clrtable"), "0.5000, 0.5000, 0.5000, Grey\n");
        library.write(QStringLiteral("Mine.clrtable"), twoEntries);
        library.settings().set(CAppSettings::SelectedLibrary,
                               QFileInfo(library.path(QStringLiteral("Mine.clrtable"))).canonicalFilePath());
        CColourImageWindow page(library.settings(), new CLibraryTableChoice(library.settings()), HelpRoute());
        auto* combo = page.findChild<QComboBox*>(QStringLiteral("libraryCombo"));
        QCOMPARE(combo->currentText(), QStringLiteral("Mine"));

        {
            ModalSequence sequence({[](QWidget* dialog) {
                                        auto* chooser = dialog->findChild<QComboBox*>(QStringLiteral("tableChooser"));
                                        chooser->setCurrentIndex(chooser->findText(QStringLiteral("Mine")));
                                        dialog->findChild<QPushButton*>(QStringLiteral("renameTableButton"))->click();
                                        dialog->close();
                                    },
                                    enterText(QStringLiteral("Renamed"))});
            page.actions().maintainLibrary->trigger();
            QCOMPARE(sequence.answered(), 2);
        }
        QCOMPARE(combo->currentText(), QStringLiteral("Renamed"));

        page.showColour(picked.r, picked.g, picked.b, CColourImageWindow::ColourShown::Colour);
        {
            ModalSequence sequence({enterText(QStringLiteral("Azure"))});
            page.actions().addToLibrary->trigger();
        }
        QCOMPARE(library.files(), (QStringList{"A first.clrtable", "Renamed.clrtable"}));
        QCOMPARE(fileNames(library.path(QStringLiteral("Renamed.clrtable"))), (QStringList{"Azure", "Red", "x;y"}));
    }
};

TINTWISE_TEST_MAIN(TestAddToLibrary)
#include "tst_addtolibrary.moc"
