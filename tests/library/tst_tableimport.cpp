// Importing a Kettleby table: the table written into the library with its
// header and date line, sorted; each failure's message; the maintenance list
// showing the new table at once.
#include "library/CLibColourTableDlg.h"
#include "library/CLibColourTableTabImport.h"
#include "library/TableImport.h"
#include "tables/CLibColourTable.h"
#include "tables/TableEntries.h"

#include "LibraryFixture.h"
#include "ModalSequence.h"
#include "support/HelpPages.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

const QByteArray exampleLines = "# sibling table\n"
                                "50.5/10/-20/Light Blue=\n"
                                "60/5/5/Warm   Grey # from a swatch book\n"
                                "32.1/ -4.5 / 12/Path\\/Trail\n"
                                "70/0/0/A=B\n";

// A Kettleby file outside the library.
class ImportFile
{
public:
    explicit ImportFile(const QByteArray& content, const QString& name = QStringLiteral("kettleby.config"))
        : m_path(m_dir.filePath(name))
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QStringList names(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry& entry : tableEntries(table))
        result << entry.name;
    return result;
}

} // namespace

class TestTableImport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    // The written file reloads with the entries sorted by name, a first
    // comment line naming the file without its folder and a second with the
    // import's date and time.
    void writesSortedTableWithHeader_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addRow("LF") << exampleLines;
        QByteArray cr = exampleLines;
        QTest::addRow("regression: CR line ends of older Mac tools") << cr.replace('\n', '\r');
    }

    void writesSortedTableWithHeader()
    {
        QFETCH(QByteArray, lines);
        LibraryFolder library;
        ImportFile source(lines);
        CLibColourTable table;
        QString shownPath;
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ModalSequence sequence({[&shownPath](QWidget* box) {
            shownPath = box->findChild<QLabel*>(QStringLiteral("currentTextLabel"))->text();
            enterText(QStringLiteral("Sibling"))(box);
        }});
        QVERIFY(importTable(&table, nullptr, source.path(), library.directory(), HelpRoute()));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(sequence.titles(), QStringList{"Tintwise - Import Colour Table"});
        QCOMPARE(shownPath, QDir::toNativeSeparators(source.path()));

        CLibColourTable reloaded;
        QCOMPARE(reloaded.load(library.path(QStringLiteral("Sibling.clrtable")), nullptr), 0);
        QCOMPARE(names(reloaded), (QStringList{"A=B", "Light Blue", "Path/Trail", "Warm Grey"}));
        const QStringList header = reloaded.header().split(QLatin1Char('\n'));
        QCOMPARE(header.size(), 2);
        QCOMPARE(header.at(0), QStringLiteral("#Imported from kettleby.config"));
        const QDateTime stamp = QDateTime::fromString(header.at(1).mid(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(stamp.isValid() && stamp >= before && stamp <= after, qPrintable(header.at(1)));

        // The colours are the records' L*a*b* in RGB: read back, within
        // what four decimals of RGB keep.
        const ColourEntry lightBlue = reloaded.entry(1);
        QVERIFY(qAbs(lightBlue.lab.L - 50.5) < 0.05);
        QVERIFY(qAbs(lightBlue.lab.a - 10.0) < 0.05);
        QVERIFY(qAbs(lightBlue.lab.b + 20.0) < 0.05);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addRow("bad line, counted with comments and blanks")
            << QByteArray(exampleLines + "\n# more\n60/5/5\n70/0/0/After")
            << "Error in line 8: there is no name after the b* value (a record is \"L*/a*/b*/name\")\n"
               "while processing:\n%1.";
        QTest::addRow("nan") << QByteArray("# n\nnan/0/0/Nothing\n")
                             << "Error in line 2: the L* value \"nan\" is not a finite number\nwhile processing:\n%1.";
        QTest::addRow("comments only") << QByteArray("# one\n\n# two\n")
                                       << "Error while processing:\n%1\nNo records found";
        QTest::addRow("empty file") << QByteArray() << "Error while processing:\n%1\nNo records found";
    }

    void failures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        LibraryFolder library;
        ImportFile source(content);
        CLibColourTable table;
        ModalSequence sequence({pressOk()});
        QVERIFY(!importTable(&table, nullptr, source.path(), library.directory(), HelpRoute()));
        QCOMPARE(sequence.text(0), message.arg(source.path()));
        QCOMPARE(library.files(), QStringList());
    }

    // A folder, a FIFO or a missing file is no file to import.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addRow("missing") << "missing";
        QTest::addRow("folder") << "folder";
        QTest::addRow("fifo") << "fifo";
    }

    void unreadableFile()
    {
        QFETCH(QString, kind);
        LibraryFolder library;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("source.config"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("source.config")));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        CLibColourTable table;
        ModalSequence sequence({pressOk()});
        QVERIFY(!importTable(&table, nullptr, path, library.directory(), HelpRoute()));
        QCOMPARE(sequence.text(0), QStringLiteral("Error, opening file: %1.").arg(path));
        QCOMPARE(library.files(), QStringList());
    }

    // An existing table is replaced only when the user says so.
    void existingNameAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addRow("no") << int(QMessageBox::No);
        QTest::addRow("yes") << int(QMessageBox::Yes);
    }

    void existingNameAsksFirst()
    {
        QFETCH(int, answer);
        LibraryFolder library;
        const QByteArray old = "0.5000, 0.5000, 0.5000, Grey\n";
        library.write(QStringLiteral("Sibling.clrtable"), old);
        ImportFile source(exampleLines);
        CLibColourTable table;
        // No keeps the name box open with the name typed.
        QString kept;
        QList<ModalAnswer::Answer> answers{enterText(QStringLiteral("Sibling")), ModalAnswer::pressButton(answer)};
        if (answer == QMessageBox::No)
            answers << noteTextAndCancel(&kept);
        ModalSequence sequence(answers);
        QCOMPARE(importTable(&table, nullptr, source.path(), library.directory(), HelpRoute()),
                 answer == QMessageBox::Yes);
        QVERIFY(sequence.text(1).contains(QStringLiteral("already exists")));
        QCOMPARE(sequence.answered(), answers.size());
        if (answer == QMessageBox::No)
            QCOMPARE(kept, QStringLiteral("Sibling"));
        if (answer == QMessageBox::No)
            QCOMPARE(library.read(QStringLiteral("Sibling.clrtable")), old);
        else
            QVERIFY(library.read(QStringLiteral("Sibling.clrtable")).startsWith("#Imported from kettleby.config\n"));
    }

    // A table holds sRGB: a record outside it is clipped, and the import
    // says how many were and by how much at most. In gamut, nothing is said.
    void clippedRecordsAreCounted()
    {
        LibraryFolder library;
        ImportFile source("50/100/-100/Violet\n150/0/0/Brighter than white\n50/0/0/Grey\n");
        CLibColourTable table;
        ModalSequence sequence({enterText(QStringLiteral("Clipped")), pressOk()});
        QVERIFY(importTable(&table, nullptr, source.path(), library.directory(), HelpRoute()));
        QCOMPARE(sequence.answered(), 2);
        const QString text = sequence.text(1);
        const QRegularExpression report(QStringLiteral("^2 of the 3 colours lie outside .* at most (\\d+\\.\\d\\d) "));
        const QRegularExpressionMatch match = report.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // L* 150 held to white: CIEDE2000's lightness term alone gives 23.5.
        const double largest = match.captured(1).toDouble();
        QVERIFY2(largest > 23.4 && largest < 23.7, qPrintable(text));

        ImportFile inGamut("50/0/0/Grey\n60/10/10/Warm\n");
        ModalSequence quiet({enterText(QStringLiteral("InGamut"))});
        QVERIFY(importTable(&table, nullptr, inGamut.path(), library.directory(), HelpRoute()));
        QCOMPARE(quiet.answered(), 1);
    }

    void cancelWritesNothing()
    {
        LibraryFolder library;
        ImportFile source(exampleLines);
        CLibColourTable table;
        ModalSequence sequence({ModalAnswer::dismiss()});
        QVERIFY(!importTable(&table, nullptr, source.path(), library.directory(), HelpRoute()));
        QCOMPARE(library.files(), QStringList());
    }

    // The Maintenance tab lists the imported table at once; the dialog
    // reports the change; the name box's help goes to the import page.
    void maintenanceListShowsImportAtOnce()
    {
        LibraryFolder library;
        library.write(QStringLiteral("Other.clrtable"), "0.5000, 0.5000, 0.5000, Grey\n");
        ImportFile source(exampleLines);
        HelpPages help;
        CLibColourTableDlg dialog(nullptr, library.settings(), help.route());
        ModalSequence sequence({[](QWidget* box) {
            box->findChild<QPushButton*>(QStringLiteral("helpButton"))->click();
            enterText(QStringLiteral("Imported"))(box);
        }});
        QVERIFY(dialog.findChild<CLibColourTableTabImport*>()->importFile(source.path()));

        auto* chooser = dialog.findChild<QComboBox*>(QStringLiteral("tableChooser"));
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(chooser->itemText(0), QStringLiteral("Imported"));
        QVERIFY(dialog.libraryChanged());
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("library.html#libMaintTabB"));
    }
};

TINTWISE_TEST_MAIN(TestTableImport)
#include "tst_tableimport.moc"
