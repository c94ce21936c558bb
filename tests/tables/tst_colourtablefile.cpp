#include "tables/CDataColourTable.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "FileSizeLimit.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_DATA_DIR "/") + name;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList names(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry* e : table.entries())
        result << e->name;
    return result;
}

// Records the cursor in force while each entry is added during a load.
class CursorWatchingTable : public CLibColourTable
{
public:
    void addEntry(ColourEntry* entry) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
        CLibColourTable::addEntry(entry);
    }
    QList<int> shapes;
};

CLibColourTable* bigTable(int count)
{
    auto* table = new CLibColourTable;
    for (int i = 0; i < count; ++i)
        table->addEntry(new ColourEntry(QStringLiteral("Colour %1").arg(i), RgbColour{0.25, 0.5, 0.75}));
    return table;
}

} // namespace

class TestColourTableFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cannotOpenLeavesTableUntouched_data();
    void cannotOpenLeavesTableUntouched();
    void loadKeepsFileOrderAndName();
    void loadShowsWaitCursorWhileReading();
    void badLineFixtureClearsTable();
    void crLfFileLoadsLikeLf();
    void goldenFileSavesByteForByte_data();
    void goldenFileSavesByteForByte();
    void saveDoesNotChangeFileName();
    void saveCreatesMissingFolders();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void noPromptOverwritesWithoutAsking();
    void saveReportsFileThatCannotBeCreated_data();
    void saveReportsFileThatCannotBeCreated();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void loadTableWithMessages_data();
    void loadTableWithMessages();
    void libraryTablePath_data();
    void libraryTablePath();

private:
    QTemporaryDir* m_dir = nullptr;
};

void TestColourTableFile::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestColourTableFile::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestColourTableFile::cannotOpenLeavesTableUntouched_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addRow("missing file") << "missing.clrtable";
    QTest::addRow("a folder") << "folder.clrtable";
}

void TestColourTableFile::cannotOpenLeavesTableUntouched()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.clrtable")));

    CDataColourTable table;
    table.setFileName(QStringLiteral("old.txt"));
    table.setHeader(QStringLiteral("#old"));
    table.addColour(QStringLiteral("Kept"), RgbColour{0.1, 0.2, 0.3});
    int line = -7;
    QCOMPARE(table.load(m_dir->filePath(relativePath), &line), 1);
    QCOMPARE(line, -7);
    QCOMPARE(table.fileName(), QStringLiteral("old.txt"));
    QCOMPARE(table.header(), QStringLiteral("#old"));
    QCOMPARE(names(table), QStringList{"Kept"});
    QCOMPARE(table.editStates().size(), 1);
}

void TestColourTableFile::loadKeepsFileOrderAndName()
{
    const QString path = m_dir->filePath(QStringLiteral("order.clrtable"));
    QVERIFY(writeBytes(path, "0.1, 0.1, 0.1, zeta\n0.2, 0.2, 0.2, Alpha\n0.3, 0.3, 0.3, beta\n"));

    CLibColourTable table;
    table.setHeader(QStringLiteral("#from before"));
    table.addColour(QStringLiteral("stale"), RgbColour{});
    int line = -1;
    QCOMPARE(table.load(path, &line), 0);
    QCOMPARE(line, 3);
    QCOMPARE(table.fileName(), path);
    QCOMPARE(table.header(), QString());
    QCOMPARE(names(table), QStringList({"zeta", "Alpha", "beta"}));
}

void TestColourTableFile::loadShowsWaitCursorWhileReading()
{
    CursorWatchingTable table;
    int line = 0;
    QCOMPARE(table.load(fixture(QStringLiteral("golden.clrtable")), &line), 0);
    QCOMPARE(table.shapes.size(), 8);
    for (int shape : table.shapes)
        QCOMPARE(shape, int(Qt::WaitCursor));
    // cleanup() checks that the cursor is restored, after good and bad loads.
    QCOMPARE(table.load(fixture(QStringLiteral("bad-line.clrtable")), &line), 2);
}

void TestColourTableFile::badLineFixtureClearsTable()
{
    CLibColourTable table;
    int line = 0;
    QCOMPARE(table.load(fixture(QStringLiteral("bad-line.clrtable")), &line), 2);
    QCOMPARE(line, 4);
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.header(), QString());
    QCOMPARE(table.fileName(), QString());
}

void TestColourTableFile::crLfFileLoadsLikeLf()
{
    const QByteArray lf("#c\n0.1, 0.2, 0.3, A\n\n0.4, 0.5, 0.6, B b\n");
    QByteArray crLf = lf;
    crLf.replace("\n", "\r\n");
    const QString lfPath = m_dir->filePath(QStringLiteral("lf.txt"));
    const QString crLfPath = m_dir->filePath(QStringLiteral("crlf.txt"));
    QVERIFY(writeBytes(lfPath, lf));
    QVERIFY(writeBytes(crLfPath, crLf));

    CDataColourTable fromLf;
    CDataColourTable fromCrLf;
    int line = 0;
    QCOMPARE(fromLf.load(lfPath, &line), 0);
    QCOMPARE(fromCrLf.load(crLfPath, &line), 0);
    QCOMPARE(fromCrLf.header(), fromLf.header());
    QCOMPARE(names(fromCrLf), names(fromLf));
    QCOMPARE(names(fromLf), QStringList({"A", "B b"}));
}

void TestColourTableFile::goldenFileSavesByteForByte_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::addRow("golden file") << "golden.clrtable" << "golden.clrtable" << 8;
    // Byte-order mark, CR LF, tabs, inline and late comments, blank lines.
    QTest::addRow("hand-written file") << "messy.clrtable" << "messy-saved.clrtable" << 3;
}

void TestColourTableFile::goldenFileSavesByteForByte()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, count);

    CLibColourTable table;
    int line = 0;
    QCOMPARE(table.load(fixture(input), &line), 0);
    QCOMPARE(table.count(), count);
    const QString saved = m_dir->filePath(QStringLiteral("saved.clrtable"));
    QVERIFY(table.save(nullptr, saved, false));
    QCOMPARE(contents(saved), contents(fixture(expected)));
}

void TestColourTableFile::saveDoesNotChangeFileName()
{
    CLibColourTable table;
    int line = 0;
    QCOMPARE(table.load(fixture(QStringLiteral("golden.clrtable")), &line), 0);
    QVERIFY(table.save(nullptr, m_dir->filePath(QStringLiteral("copy.clrtable")), true));
    QCOMPARE(table.fileName(), fixture(QStringLiteral("golden.clrtable")));
}

void TestColourTableFile::saveCreatesMissingFolders()
{
    const QString path = m_dir->filePath(QStringLiteral("new/deeper/table.clrtable"));
    CLibColourTable table;
    table.addColour(QStringLiteral("One"), RgbColour{1, 0, 0});
    QVERIFY(table.save(nullptr, path, false));
    QCOMPARE(contents(path), QByteArray("1.0000, 0.0000, 0.0000, One\n"));
}

void TestColourTableFile::overwriteQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("written");

    QTest::addRow("No keeps the file") << int(QMessageBox::No) << false;
    QTest::addRow("Yes replaces it") << int(QMessageBox::Yes) << true;
}

void TestColourTableFile::overwriteQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, written);

    const QString path = m_dir->filePath(QStringLiteral("existing.clrtable"));
    const QByteArray old("#old\n0.0000, 0.0000, 0.0000, Old\n");
    QVERIFY(writeBytes(path, old));
    CLibColourTable table;
    table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});

    bool hasDefaultButton = true;
    int buttons = 0;
    const ModalAnswer::Answer press = ModalAnswer::pressButton(button);
    ModalAnswer answer([&hasDefaultButton, &buttons, press](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            hasDefaultButton = box->defaultButton() != nullptr;
            buttons = int(box->standardButtons());
        }
        press(dialog);
    });
    QCOMPARE(table.save(nullptr, path, false), written);
    QVERIFY(!hasDefaultButton);
    QCOMPARE(buttons, int(QMessageBox::Yes | QMessageBox::No));
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), QStringLiteral("The file:\n%1\nalready exists.\nWould you like to overwrite it?").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Question));
    QCOMPARE(contents(path), written ? QByteArray("1.0000, 1.0000, 1.0000, New\n") : old);
}

void TestColourTableFile::noPromptOverwritesWithoutAsking()
{
    const QString path = m_dir->filePath(QStringLiteral("existing.clrtable"));
    QVERIFY(writeBytes(path, "#old\n"));
    CLibColourTable table;
    table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});

    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::No));
    QVERIFY(table.save(nullptr, path, true));
    QVERIFY(!answer.answered());
    QCOMPARE(contents(path), QByteArray("1.0000, 1.0000, 1.0000, New\n"));
}

void TestColourTableFile::saveReportsFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addRow("plain name") << "table.clrtable";
    // Shown as markup, the name lost its "<b>" and the rest turned bold.
    QTest::addRow("name that looks like markup") << "a<b>c.clrtable";
}

void TestColourTableFile::saveReportsFileThatCannotBeCreated()
{
    QFETCH(QString, fileName);

    // A file where the folder should be: neither the folder nor the file can
    // be made, whatever the user's rights.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("plain")), "x"));
    const QString path = m_dir->filePath(QStringLiteral("plain/sub/") + fileName);
    CLibColourTable table;
    table.addColour(QStringLiteral("One"), RgbColour{1, 0, 0});

    bool shownAsMarkup = true;
    const ModalAnswer::Answer press = ModalAnswer::pressButton(QMessageBox::Ok);
    ModalAnswer answer([&shownAsMarkup, press](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            shownAsMarkup = box->textFormat() == Qt::RichText
                            || (box->textFormat() == Qt::AutoText && Qt::mightBeRichText(box->text()));
        }
        press(dialog);
    });
    QVERIFY(!table.save(nullptr, path, false));
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), QStringLiteral("Error, writing to file: %1.").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QVERIFY(!shownAsMarkup);
}

void TestColourTableFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("sizeLimit");

    // About 300 KB in 64 KB pieces, written straight through.
    QTest::addRow("large table, failing write") << 10000 << 64 * 1024;
    // About 3 KB, held in the file's buffer until the save is committed.
    QTest::addRow("small table, failing last flush") << 100 << 1024;
}

void TestColourTableFile::failedWriteKeepsOldFile()
{
    QFETCH(int, entries);
    QFETCH(int, sizeLimit);

    const QString path = m_dir->filePath(QStringLiteral("precious.clrtable"));
    const QByteArray old("#precious\n0.1000, 0.2000, 0.3000, Only copy\n");
    QVERIFY(writeBytes(path, old));
    QScopedPointer<CLibColourTable> table(bigTable(entries));

    bool saved = true;
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    {
        FileSizeLimit limit{rlim_t(sizeLimit)};
        QVERIFY(limit.active());
        saved = table->save(nullptr, path, true);
    }
    QVERIFY(!saved);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("Error, writing to file: %1.").arg(path));
    QCOMPARE(contents(path), old);
    // No half-written file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"precious.clrtable"});

    // Without the limit the same save goes through.
    QVERIFY(table->save(nullptr, path, true));
    CLibColourTable reread;
    int line = 0;
    QCOMPARE(reread.load(path, &line), 0);
    QCOMPARE(reread.count(), entries);
}

void TestColourTableFile::loadTableWithMessages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral(TINTWISE_TEST_DATA_DIR "/no such table.clrtable");
    QTest::addRow("loaded, no message") << fixture(QStringLiteral("golden.clrtable")) << true << QString();
    QTest::addRow("cannot open") << missing << false
                                 << "Error while attempting to open colour table file:\n" + missing;
    QTest::addRow("bad line")
        << fixture(QStringLiteral("bad-line.clrtable")) << false
        << QStringLiteral("Unable to load colour table:\n50%2 Shades\n\nError in line 4");
}

void TestColourTableFile::loadTableWithMessages()
{
    QFETCH(QString, file);
    QFETCH(bool, loaded);
    QFETCH(QString, message);

    CLibColourTable table;
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    // A display name holding "%2" is shown as it is.
    QCOMPARE(::loadTableWithMessages(&table, nullptr, QStringLiteral("50%2 Shades"), file), loaded);
    QCOMPARE(answer.answered(), !loaded);
    if (!loaded) {
        QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
        QCOMPARE(answer.text(), message);
        QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    }
}

void TestColourTableFile::libraryTablePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");

    QTest::addRow("plain name") << "Autumn Shades" << "C:/Lib" << "C:/Lib/Autumn Shades.clrtable";
    QTest::addRow("name with a dot") << "my.colours" << "/lib" << "/lib/my.colours.clrtable";
    QTest::addRow("name ending in the extension") << "a.clrtable" << "/lib" << "/lib/a.clrtable.clrtable";
    QTest::addRow("parent folder") << "../x" << "/lib" << "/lib/.._x.clrtable";
    QTest::addRow("only dots") << ".." << "/lib" << "/lib/...clrtable";
    QTest::addRow("slash") << "a/b" << "/lib" << "/lib/a_b.clrtable";
    QTest::addRow("backslash") << "..\\..\\x" << "/lib" << "/lib/.._.._x.clrtable";
    QTest::addRow("folder ending in a slash") << "x" << "/lib/" << "/lib/x.clrtable";
}

void TestColourTableFile::libraryTablePath()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);

    const QString result = ::libraryTablePath(name, folder);
    QCOMPARE(result, path);
    const QFileInfo info(result);
    QCOMPARE(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(QFileInfo(folder + "/x").absolutePath()));
    QVERIFY(info.fileName().endsWith(QLatin1String(".clrtable")));
    QVERIFY(info.fileName() != QLatin1String(".clrtable"));
}

TINTWISE_TEST_MAIN(TestColourTableFile)
#include "tst_colourtablefile.moc"
