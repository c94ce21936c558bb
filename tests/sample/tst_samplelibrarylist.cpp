// The library combo of the Sample and Match page: which tables it lists, which
// one it chooses and loads, and what a table that fails to load leaves behind.
#include "sample/CColourImageWindow.h"
#include "sample/SamplePageFixture.h"
#include "support/FifoWatchdog.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/CLibColourTable.h"

#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>

#include <unistd.h>

class TestSampleLibraryList : public QObject
{
    Q_OBJECT

private:
    // Three tables, a text file and a folder that looks like a table.
    static void writeFolder(PageSettings& settings)
    {
        settings.writeTable(QStringLiteral("b.clrtable"), {QStringLiteral("0, 0, 1, Blue")});
        settings.writeTable(QStringLiteral("my.colours.clrtable"),
                            {QStringLiteral("1, 0, 0, Red"), QStringLiteral("0, 1, 0, Green")});
        settings.writeTable(QStringLiteral("Apple.clrtable"),
                            {QStringLiteral("#apples"), QStringLiteral("0.5, 0.8, 0.2, Apple green"),
                             QStringLiteral("0.8, 0.1, 0.1, Apple red"), QStringLiteral("0.9, 0.8, 0.3, Apple gold")});
        settings.writeTable(QStringLiteral("notes.txt"), {QStringLiteral("1, 1, 1, White")});
        QDir(settings->text(CAppSettings::LibraryDirectory)).mkdir(QStringLiteral("folder.clrtable"));
    }

    static QComboBox* combo(CColourImageWindow* page)
    {
        return page->findChild<QComboBox*>(QStringLiteral("libraryCombo"));
    }

private slots:
    void listsTableFilesSortedIgnoringCase()
    {
        PageSettings settings;
        writeFolder(settings);
        auto page = makePage(settings);
        QComboBox* box = combo(page.get());
        QVERIFY(box);

        QStringList texts;
        QStringList paths;
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
            paths << box->itemData(i).toString();
        }
        QCOMPARE(texts, (QStringList{"Apple", "b", "my.colours"}));
        QCOMPARE(paths, (QStringList{QFileInfo(settings.libraryPath("Apple.clrtable")).canonicalFilePath(),
                                     QFileInfo(settings.libraryPath("b.clrtable")).canonicalFilePath(),
                                     QFileInfo(settings.libraryPath("my.colours.clrtable")).canonicalFilePath()}));
    }

    void saysWhyTheFolderHasNoTables_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("explained");
        QTest::addRow("a file") << QStringLiteral("file") << QStringLiteral("The library folder is a file")
                                << QStringLiteral("is a file, not a folder, so no library table can be read from it.");
        QTest::addRow("missing") << QStringLiteral("missing") << QStringLiteral("The library folder does not exist")
                                 << QStringLiteral("does not exist, so there are no library tables.");
        QTest::addRow("unreadable") << QStringLiteral("unreadable") << QStringLiteral("The library folder cannot be read")
                                    << QStringLiteral("cannot be read (no permission to list it)");
    }

    void saysWhyTheFolderHasNoTables()
    {
        // The box stayed empty and nothing said why.
        QFETCH(QString, what);
        QFETCH(QString, placeholder);
        QFETCH(QString, explained);
        PageSettings settings;
        const QString path = settings.libraryPath(QStringLiteral("library"));
        if (what == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0, 0, 1, Blue\n");
        } else if (what == QLatin1String("unreadable")) {
            if (geteuid() == 0)
                QSKIP("every folder is readable to root");
            QVERIFY(QDir().mkpath(path));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        settings->set(CAppSettings::LibraryDirectory, path);
        auto page = makePage(settings);
        QComboBox* box = combo(page.get());
        QSignalSpy said(page.get(), &CColourImageWindow::statusMessage);
        page->reloadLibraryList();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->placeholderText(), placeholder);
        QVERIFY2(box->toolTip().contains(explained), qPrintable(box->toolTip()));
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.first().first().toString(), box->toolTip());
    }

    void listsOnlyRegularFiles()
    {
        PageSettings settings;
        writeFolder(settings);
        const QDir library(settings->text(CAppSettings::LibraryDirectory));
        FifoWatchdog fifo(library.filePath(QStringLiteral("fifo.clrtable")));
        QVERIFY(fifo.made());
        QVERIFY(QFile::link(library.filePath(QStringLiteral("fifo.clrtable")),
                            library.filePath(QStringLiteral("fifo link.clrtable"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), library.filePath(QStringLiteral("device.clrtable"))));
        QVERIFY(QFile::link(library.filePath(QStringLiteral("nowhere")),
                            library.filePath(QStringLiteral("dangling.clrtable"))));
        QVERIFY(QFile::link(library.filePath(QStringLiteral("b.clrtable")),
                            library.filePath(QStringLiteral("c link.clrtable"))));
        // The link to the FIFO, listed first, was loaded: the page hung.
        settings->set(CAppSettings::SelectedLibrary, library.filePath(QStringLiteral("fifo link.clrtable")));

        // Listed, a FIFO refused on loading would show a message.
        ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok), 1000);
        auto page = makePage(settings);
        QComboBox* box = combo(page.get());
        QVERIFY(box);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QCOMPARE(texts, (QStringList{"Apple", "b", "c link", "my.colours"}));
        QVERIFY(!fifo.fired());
        QVERIFY(!answer.answered());
    }

    void choosesSelectedTableOrFirst_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<int>("expectedEntries");

        QTest::addRow("selected table listed") << "my.colours.clrtable" << 2 << 2;
        QTest::addRow("selected table gone: first in name order") << "gone.clrtable" << 0 << 3;
        QTest::addRow("nothing selected: first in name order") << "" << 0 << 3;
    }

    void choosesSelectedTableOrFirst()
    {
        QFETCH(QString, selected);
        QFETCH(int, expectedIndex);
        QFETCH(int, expectedEntries);

        PageSettings settings;
        writeFolder(settings);
        if (!selected.isEmpty()) {
            const QString path = settings.libraryPath(selected);
            settings->set(CAppSettings::SelectedLibrary,
                          QFileInfo::exists(path) ? QFileInfo(path).canonicalFilePath() : path);
        }
        auto page = makePage(settings);
        QComboBox* box = combo(page.get());

        QCOMPARE(box->currentIndex(), expectedIndex);
        QCOMPARE(page->libraryTable()->count(), expectedEntries);
        QCOMPARE(settings->text(CAppSettings::SelectedLibrary), box->itemData(expectedIndex).toString());
        QCOMPARE(page->libraryTable()->fileName(), box->itemData(expectedIndex).toString());
    }

    // The chosen table is read again even when the combo keeps its position.
    void reloadReadsChosenTableAgain()
    {
        PageSettings settings;
        writeFolder(settings);
        auto page = makePage(settings);
        QCOMPARE(page->libraryTable()->count(), 3);

        settings.writeTable(QStringLiteral("Apple.clrtable"), {QStringLiteral("0.5, 0.8, 0.2, Apple green")});
        page->reloadLibraryList();
        QCOMPARE(combo(page.get())->currentIndex(), 0);
        QCOMPARE(page->libraryTable()->count(), 1);
    }

    // A table that fails to load is reported; the combo goes back to the table
    // still in use, which stays loaded, and the setting keeps naming it.
    void failedTableKeepsTableInUse()
    {
        PageSettings settings;
        writeFolder(settings);
        settings.writeTable(QStringLiteral("broken.clrtable"),
                            {QStringLiteral("#header"), QStringLiteral("1, 0, 0, Red"), QStringLiteral("red, Bad")});
        auto page = makePage(settings);
        QComboBox* box = combo(page.get());
        const QString inUse = settings->text(CAppSettings::SelectedLibrary);
        QCOMPARE(box->currentText(), QStringLiteral("Apple"));

        ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
        box->setCurrentIndex(box->findText(QStringLiteral("broken")));
        QVERIFY(answer.answered());
        QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
        QCOMPARE(answer.text(), QStringLiteral("Unable to load colour table:\nbroken\n\nError in line 3: the red value "
                                                "\"red\" is not a number."));

        QCOMPARE(box->currentText(), QStringLiteral("Apple"));
        QCOMPARE(page->libraryTable()->count(), 3);
        QCOMPARE(page->libraryTable()->fileName(), inUse);
        QCOMPARE(settings->text(CAppSettings::SelectedLibrary), inUse);
    }

    // A table in use that can no longer be read leaves nothing in use: no
    // stale entries to match against, no file name to write a colour to.
    void tableInUseTurnedBrokenIsDropped()
    {
        PageSettings settings;
        writeFolder(settings);
        auto page = makePage(settings);
        QCOMPARE(page->libraryTable()->count(), 3);
        const QString inUse = settings->text(CAppSettings::SelectedLibrary);

        settings.writeTable(QStringLiteral("Apple.clrtable"),
                            {QStringLiteral("0.5, 0.8, 0.2, Apple green"), QStringLiteral("green, Bad")});
        ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
        page->reloadLibraryList();
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(), QStringLiteral("Unable to load colour table:\nApple\n\nError in line 2: the red value "
                                                "\"green\" is not a number."));

        QCOMPARE(combo(page.get())->currentText(), QStringLiteral("Apple"));
        QCOMPARE(page->libraryTable()->count(), 0);
        QVERIFY(page->libraryTable()->fileName().isEmpty());
        QCOMPARE(settings->text(CAppSettings::SelectedLibrary), inUse);
    }

    // With no table listed nothing is matched against a table of another folder.
    void emptyFolderLeavesNoTableInUse()
    {
        PageSettings settings;
        writeFolder(settings);
        auto page = makePage(settings);
        QCOMPARE(page->libraryTable()->count(), 3);

        QTemporaryDir empty;
        settings->set(CAppSettings::LibraryDirectory, empty.path());
        page->reloadLibraryList();
        QCOMPARE(combo(page.get())->count(), 0);
        QCOMPARE(page->libraryTable()->count(), 0);
    }
};

TINTWISE_TEST_MAIN(TestSampleLibraryList)
#include "tst_samplelibrarylist.moc"
