#include "tables/CDataColourTable.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/SampleTable.h"
#include "tables/TableEntries.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "FileSizeLimit.h"
#include "TableRoundTrip.h"
#include "support/FifoWatchdog.h"
#include "support/TestMain.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/") + name;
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
    for (const ColourEntry& e : tableEntries(table))
        result << e.name;
    return result;
}

// Records the cursor in force while each entry is added during a load.
class CursorWatchingTable : public CLibColourTable
{
public:
    using CLibColourTable::addEntry;
    void addEntry(const ColourEntry& entry) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
        CLibColourTable::addEntry(entry);
    }
    QList<int> shapes;
};

// Something other than a regular file at dir/name.clrtable, made for the
// test: "fifo", "link to a fifo", "link to a device", "dangling link",
// "folder", "missing" or "NUL in the path" (a path that, cut at its NUL,
// names the file "cut", which holds a table). A FIFO comes with its watchdog.
QString makeNonRegular(const QDir& dir, const QString& kind, std::unique_ptr<FifoWatchdog>* fifo)
{
    const QString path = dir.filePath(QStringLiteral("special.clrtable"));
    if (kind == QLatin1String("fifo") || kind == QLatin1String("link to a fifo")) {
        const QString fifoPath = dir.filePath(QStringLiteral("fifo"));
        fifo->reset(new FifoWatchdog(fifoPath));
        if (!(*fifo)->made())
            return QString();
        if (kind == QLatin1String("fifo"))
            return fifoPath;
        return QFile::link(fifoPath, path) ? path : QString();
    }
    if (kind == QLatin1String("link to a device"))
        return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
    if (kind == QLatin1String("dangling link"))
        return QFile::link(dir.filePath(QStringLiteral("nowhere")), path) ? path : QString();
    if (kind == QLatin1String("folder"))
        return dir.mkdir(QStringLiteral("special.clrtable")) ? path : QString();
    if (kind == QLatin1String("NUL in the path")) {
        QFile cut(dir.filePath(QStringLiteral("cut")));
        if (!cut.open(QIODevice::WriteOnly) || cut.write("#cut\n0.1, 0.2, 0.3, Cut\n") < 0)
            return QString();
        return dir.filePath(QStringLiteral("cut")) + QChar(0) + QStringLiteral(".clrtable");
    }
    return path; // missing
}

void addNonRegularRows()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"fifo", "link to a fifo", "link to a device", "dangling link", "folder",
                             "NUL in the path"})
        QTest::addRow("%s", kind) << QString::fromLatin1(kind);
}

CLibColourTable* bigTable(int count)
{
    auto* table = new CLibColourTable;
    for (int i = 0; i < count; ++i)
        table->addEntry(QStringLiteral("Colour %1").arg(i), RgbColour{0.25, 0.5, 0.75});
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
    void lineEndsLoadAlike_data();
    void lineEndsLoadAlike();
    void goldenFileSavesByteForByte_data();
    void goldenFileSavesByteForByte();
    void fixturesLoadBackTheSame_data();
    void fixturesLoadBackTheSame();
    void saveOverNonRegularFileIsRefused_data();
    void saveOverNonRegularFileIsRefused();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void tableThatCannotBeReadBackKeepsOldFile();
    void libraryTablePath_data();
    void libraryTablePath();
    void typedNameIsTheNameReadBack_data();
    void typedNameIsTheNameReadBack();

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
    addNonRegularRows();
    QTest::addRow("missing file") << "missing";
}

void TestColourTableFile::cannotOpenLeavesTableUntouched()
{
    QFETCH(QString, kind);
    std::unique_ptr<FifoWatchdog> fifo;
    const QString path = makeNonRegular(QDir(m_dir->path()), kind, &fifo);
    QVERIFY(!path.isEmpty());

    CDataColourTable table;
    table.setFileName(QStringLiteral("old.txt"));
    table.setHeader(QStringLiteral("#old"));
    table.addColour(QStringLiteral("Kept"), RgbColour{0.1, 0.2, 0.3});
    qint64 line = -7;
    // A FIFO was opened and waited for a writer: the program hung.
    QCOMPARE(table.load(path, &line), 1);
    QVERIFY(!fifo || !fifo->fired());
    QCOMPARE(line, qint64(-7));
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
    qint64 line = -1;
    QCOMPARE(table.load(path, &line), 0);
    QCOMPARE(line, qint64(3));
    QCOMPARE(table.fileName(), path);
    QCOMPARE(table.header(), QString());
    QCOMPARE(names(table), QStringList({"zeta", "Alpha", "beta"}));
}

void TestColourTableFile::loadShowsWaitCursorWhileReading()
{
    CursorWatchingTable table;
    qint64 line = 0;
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
    qint64 line = 0;
    QCOMPARE(table.load(fixture(QStringLiteral("bad-line.clrtable")), &line), 2);
    QCOMPARE(line, qint64(4));
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.header(), QString());
    QCOMPARE(table.fileName(), QString());
}

void TestColourTableFile::lineEndsLoadAlike_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addRow("CR LF") << QByteArray("\r\n");
    QTest::addRow("CR (older Mac tools)") << QByteArray("\r");
}

void TestColourTableFile::lineEndsLoadAlike()
{
    QFETCH(QByteArray, lineEnd);

    const QByteArray lf("#c\n0.1, 0.2, 0.3, A\n\n0.4, 0.5, 0.6, B b\n");
    QByteArray other = lf;
    other.replace("\n", lineEnd);
    const QString lfPath = m_dir->filePath(QStringLiteral("lf.txt"));
    const QString otherPath = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(writeBytes(lfPath, lf));
    QVERIFY(writeBytes(otherPath, other));

    CDataColourTable fromLf;
    CDataColourTable fromOther;
    qint64 lfLines = 0;
    qint64 otherLines = 0;
    QCOMPARE(fromLf.load(lfPath, &lfLines), 0);
    QCOMPARE(fromOther.load(otherPath, &otherLines), 0);
    QCOMPARE(otherLines, lfLines);
    QCOMPARE(fromOther.header(), fromLf.header());
    QCOMPARE(names(fromOther), names(fromLf));
    QCOMPARE(names(fromLf), QStringList({"A", "B b"}));

    // A bad line has the same number whatever ends the lines.
    QVERIFY(writeBytes(otherPath, other + "bad" + lineEnd));
    QCOMPARE(fromOther.load(otherPath, &otherLines), 2);
    QCOMPARE(otherLines, qint64(5));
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
    qint64 line = 0;
    QCOMPARE(table.load(fixture(input), &line), 0);
    QCOMPARE(table.count(), count);
    const QString saved = m_dir->filePath(QStringLiteral("saved.clrtable"));
    QVERIFY(saveColourTableFile(saved, table));
    QCOMPARE(contents(saved), contents(fixture(expected)));
}

void TestColourTableFile::fixturesLoadBackTheSame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addRow("golden file") << fixture(QStringLiteral("golden.clrtable"));
    QTest::addRow("hand-written file") << fixture(QStringLiteral("messy.clrtable"));
    QTest::addRow("its saved form") << fixture(QStringLiteral("messy-saved.clrtable"));
    QTest::addRow("sample table") << QString();
}

void TestColourTableFile::fixturesLoadBackTheSame()
{
    QFETCH(QString, file);
    if (file.isEmpty()) {
        file = m_dir->filePath(sampleTableFileName());
        QVERIFY(writeSampleTable(file));
    }
    const QByteArray bytes = contents(file);
    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(readTableBytes(bytes, table, &line), 0);
    QVERIFY(table.count() > 0);
    QCOMPARE(roundTripFault(bytes), QString());
}

void TestColourTableFile::saveOverNonRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    // No device: should the refusal fail, a test running as root would put
    // a file in place of the device.
    for (const char* kind : {"fifo", "link to a fifo", "folder", "NUL in the path"})
        QTest::addRow("%s", kind) << QString::fromLatin1(kind);
}

void TestColourTableFile::saveOverNonRegularFileIsRefused()
{
    QFETCH(QString, kind);
    const QDir dir(m_dir->path());
    std::unique_ptr<FifoWatchdog> fifo;
    const QString path = makeNonRegular(dir, kind, &fifo);
    QVERIFY(!path.isEmpty());
    const bool nul = kind == QLatin1String("NUL in the path");
    const bool link = kind.startsWith(QLatin1String("link"));

    CLibColourTable table;
    table.addColour(QStringLiteral("New"), RgbColour{1, 1, 1});
    QVERIFY(!saveColourTableFile(path, table));
    QVERIFY(!fifo || !fifo->fired());
    // Nothing was put in its place, and the file that a NUL would have led
    // to is untouched.
    if (!nul) {
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), link);
        QVERIFY(after.exists() && !after.isFile());
    }
    QCOMPARE(contents(dir.filePath(QStringLiteral("cut"))),
             nul ? QByteArray("#cut\n0.1, 0.2, 0.3, Cut\n") : QByteArray("<cannot be read>"));
    const QStringList expected = {QStringLiteral("cut"), QStringLiteral("fifo"), QStringLiteral("special.clrtable")};
    const QStringList left = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left)
        QVERIFY2(expected.contains(name), qPrintable(name));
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
    {
        FileSizeLimit limit{rlim_t(sizeLimit)};
        QVERIFY(limit.active());
        saved = saveColourTableFile(path, *table);
    }
    QVERIFY(!saved);
    QCOMPARE(contents(path), old);
    // No half-written file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"precious.clrtable"});

    // Without the limit the same save goes through.
    QVERIFY(saveColourTableFile(path, *table));
    CLibColourTable reread;
    qint64 line = 0;
    QCOMPARE(reread.load(path, &line), 0);
    QCOMPARE(reread.count(), entries);
}

void TestColourTableFile::tableThatCannotBeReadBackKeepsOldFile()
{
    const QString path = m_dir->filePath(QStringLiteral("precious.clrtable"));
    const QByteArray old("#precious\n0.1000, 0.2000, 0.3000, Only copy\n");
    QVERIFY(writeBytes(path, old));
    QScopedPointer<CLibColourTable> table(bigTable(100));
    // Written, this line would be too long to be read: the table was lost.
    table->addEntry(QString(colourTableMaxTextLength + 1, QLatin1Char('x')), RgbColour{});

    QString problem;
    QVERIFY(!saveColourTableFile(path, *table, &problem));
    QVERIFY(problem.startsWith(QLatin1String("The name of entry 101 is longer than a table file can hold")));
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"precious.clrtable"});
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
    // Cut at the NUL, the path named the file "a" beside the tables.
    QTest::addRow("NUL in the name") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "/lib"
                                     << "/lib/a_b.clrtable";
    // Without a library folder the table went to the root of the file system.
    QTest::addRow("no library folder") << "Autumn Shades" << "" << "";
}

void TestColourTableFile::libraryTablePath()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);

    const QString result = ::libraryTablePath(name, folder);
    QCOMPARE(result, path);
    if (path.isEmpty())
        return;
    const QFileInfo info(result);
    QCOMPARE(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(QFileInfo(folder + "/x").absolutePath()));
    QVERIFY(info.fileName().endsWith(QLatin1String(".clrtable")));
    QVERIFY(info.fileName() != QLatin1String(".clrtable"));
}

void TestColourTableFile::typedNameIsTheNameReadBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::addRow("plain") << "Warm Grey" << "Warm Grey";
    // Kept as typed, two names of one reloaded name stood side by side.
    QTest::addRow("two blanks") << "Warm  Grey" << "Warm Grey";
    QTest::addRow("a tab") << "Warm\tGrey" << "Warm Grey";
    QTest::addRow("blanks and tabs") << "Warm \t \tGrey" << "Warm Grey";
    QTest::addRow("leading and trailing blanks") << " \tWarm Grey \t" << "Warm Grey";
    QTest::addRow("comma") << "Grey, warm" << "Grey; warm";
    QTest::addRow("line break") << "Warm\nGrey" << "Warm Grey";
    QTest::addRow("blank, line break, blank") << "Warm \r\n Grey" << "Warm Grey";
    QTest::addRow("no-break space kept") << QStringLiteral("Warm\u00a0Grey") << QStringLiteral("Warm\u00a0Grey");
    QTest::addRow("only blanks") << " \t " << "";
}

// What a dialog makes of a typed name is what the file gives back after a
// save and a reload, so a name checked for uniqueness stays the name checked.
void TestColourTableFile::typedNameIsTheNameReadBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);

    QCOMPARE(typedColourName(typed), name);
    if (name.isEmpty())
        return;
    CLibColourTable table;
    table.addEntry(typed, RgbColour{0.5, 0.25, 1.0});
    QByteArray bytes;
    QString problem;
    QVERIFY(writeTableBytes(table, &bytes, &problem));
    CLibColourTable read;
    qint64 line = 0;
    QCOMPARE(readTableBytes(bytes, read, &line), 0);
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.entry(0).name, name);
}

TINTWISE_TEST_MAIN(TestColourTableFile)
#include "tst_colourtablefile.moc"
