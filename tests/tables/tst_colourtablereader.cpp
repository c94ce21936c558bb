#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/TableEntries.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "TableRoundTrip.h"
#include "support/TestMain.h"

namespace {

// "r g b |name|" for every entry, so a failing comparison shows the table.
QStringList describe(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry& e : tableEntries(table)) {
        result << QStringLiteral("%1 %2 %3 |%4|")
                      .arg(e.colour.r)
                      .arg(e.colour.g)
                      .arg(e.colour.b)
                      .arg(e.name);
    }
    return result;
}

// A literal with its NUL bytes, all but the terminating one.
template <size_t N>
QByteArray bytesOf(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

int read(const QByteArray& bytes, CColourTable& table, qint64* line)
{
    return readTableBytes(bytes, table, line);
}

QByteArray written(const CColourTable& table)
{
    QByteArray bytes;
    QString problem;
    if (!writeTableBytes(table, &bytes, &problem))
        return "<write failed: " + problem.toUtf8() + ">";
    return bytes;
}

// Every component and name exactly, the components to the last bit.
QStringList exactly(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry& e : tableEntries(table)) {
        result << QStringLiteral("%1 %2 %3 |%4|")
                      .arg(e.colour.r, 0, 'g', 17)
                      .arg(e.colour.g, 0, 'g', 17)
                      .arg(e.colour.b, 0, 'g', 17)
                      .arg(e.name);
    }
    return result;
}

// Hands out `lines` empty lines, in large blocks, then one bad line: a file
// of more lines than an int can count, without a file of gigabytes.
class ManyBlankLines : public QIODevice
{
public:
    explicit ManyBlankLines(qint64 lines) : m_left(lines) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_left == 0) {
            if (m_badLineGiven)
                return 0;
            m_badLineGiven = true;
            const qint64 size = qMin<qint64>(maxSize, 3);
            std::memcpy(data, "bad", size_t(size));
            return size;
        }
        const qint64 size = qMin(maxSize, m_left);
        std::memset(data, '\n', size_t(size));
        m_left -= size;
        return size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_left;
    bool m_badLineGiven = false;
};

// Text-like table files from fragments: numbers in many forms, names with
// commas, blanks, UTF-8 and broken UTF-8, comments and the three line ends.
QByteArray fuzzTable(QRandomGenerator& random)
{
    static const char* const numbers[] = {
        "0",    "1",   "0.5", "-0.25", " 0.7843 ", "1e-3",         "3E2",              "1e300",
        "-0",   ".5",  "5.",  "+0.5",  "007",      "0.123456789012345678", "1e400", "nan",
        "0x10", "",    "1,5", "\t2\t", "12345678901.5", "9999999999.99996", "4.9e-324", "1e-400"};
    static const char* const names[] = {"Red",   "  Deep \t Sea  ", "a, b,c", "Gr\xC3\xBCn",
                                        "Caf\xE9", "# note",         "x # y",  "",
                                        "50%1",  "\xEF\xBB\xBF" "bom", "tab\tend\t", "\xC2\xA0nbsp"};
    static const char* const ends[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
    QByteArray bytes;
    const int lines = int(random.bounded(1, 12));
    for (int i = 0; i < lines; ++i) {
        switch (random.bounded(6)) {
        case 0:
            bytes += "#comment ";
            bytes += names[random.bounded(int(std::size(names)))];
            break;
        case 1:
            bytes += "  ";
            break;
        default:
            for (int c = 0; c < 3; ++c) {
                // Mostly good numbers, so that most files are tables.
                bytes += numbers[random.bounded(4) ? random.bounded(8) : random.bounded(int(std::size(numbers)))];
                bytes += ",";
            }
            bytes += names[random.bounded(int(std::size(names)))];
        }
        bytes += ends[random.bounded(int(std::size(ends)))];
    }
    return bytes;
}

// Accepts the first `room` bytes, then fails every write.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (size > m_room)
            return -1;
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

} // namespace

class TestColourTableReader : public QObject
{
    Q_OBJECT

private slots:
    void grammar_data();
    void grammar();
    void badLineClearsTable();
    void badLinesSayWhatIsWrong_data();
    void badLinesSayWhatIsWrong();
    void binaryNeverCrashes();
    void savedTablesLoadBackTheSame();
    void lineEndsAcrossBlocks();
    void commentsAreBounded_data();
    void commentsAreBounded();
    void lineCounterCountsPastTheIntLimit();
    void entriesAreBounded_data();
    void entriesAreBounded();
    void plainAndGeneralReadingAgree();
    void writer_data();
    void writer();
    void writerRefusesWhatCannotBeReadBack_data();
    void writerRefusesWhatCannotBeReadBack();
    void writerReportsFailedWrites();
    void roundTrip_data();
    void roundTrip();
};

void TestColourTableReader::grammar_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("entries");

    const QString none;
    const QStringList empty;
    const QByteArray longName(100000, 'x');
    const QByteArray limitPrefix("0.1,0.2,0.3,");
    const QByteArray longestName(colourTableMaxTextLength, 'y');
    // A line of the longest length the reader takes, most of it blanks.
    const QByteArray atLimit = limitPrefix + "y" + QByteArray(colourTableMaxLineLength - limitPrefix.size() - 1, ' ');

    QTest::addRow("empty file") << QByteArray() << 0 << 0 << none << empty;
    QTest::addRow("comments and blank lines only")
        << QByteArray("#One\n\n   \n\t#Two  \n") << 0 << 4 << "#One\n#Two" << empty;
    QTest::addRow("comment after colour lines")
        << QByteArray("0.1, 0.2, 0.3, A\n#Late\n") << 0 << 2 << "#Late" << QStringList{"0.1 0.2 0.3 |A|"};
    QTest::addRow("no blanks") << QByteArray("0.1,0.2,0.3,Name") << 0 << 1 << none
                               << QStringList{"0.1 0.2 0.3 |Name|"};
    QTest::addRow("blanks around commas") << QByteArray("0.1 , 0.2 , 0.3 , Name") << 0 << 1 << none
                                          << QStringList{"0.1 0.2 0.3 |Name|"};
    QTest::addRow("sign, exponent, outside 0..1") << QByteArray("1.5, -2, 3e-1, Odd") << 0 << 1 << none
                                                  << QStringList{"1.5 -2 0.3 |Odd|"};
    QTest::addRow("inline comment") << QByteArray("0.1, 0.2, 0.3, Red #1") << 0 << 1 << none
                                    << QStringList{"0.1 0.2 0.3 |Red|"};
    QTest::addRow("name only a comment") << QByteArray("0.1, 0.2, 0.3, # only a comment") << 0 << 1 << none
                                         << QStringList{"0.1 0.2 0.3 ||"};
    QTest::addRow("no name") << QByteArray("0.1, 0.2, 0.3,") << 0 << 1 << none
                             << QStringList{"0.1 0.2 0.3 ||"};
    QTest::addRow("several blanks and tabs in the name")
        << QByteArray("0.1,\t0.2, 0.3,   Deep  \t Sea\tBlue  ") << 0 << 1 << none
        << QStringList{"0.1 0.2 0.3 |Deep Sea Blue|"};
    QTest::addRow("commas in the name") << QByteArray("0.1, 0.2, 0.3, a, b,c") << 0 << 1 << none
                                        << QStringList{"0.1 0.2 0.3 |a, b,c|"};
    QTest::addRow("CR LF line ends")
        << QByteArray("#H\r\n\r\n0.1, 0.2, 0.3, A\r\n0.4, 0.5, 0.6, B\r\n") << 0 << 4 << "#H"
        << QStringList{"0.1 0.2 0.3 |A|", "0.4 0.5 0.6 |B|"};
    // Older Mac tools: the file read as one line, a comment, and no colours.
    QTest::addRow("CR line ends") << QByteArray("#H\r\r0.1, 0.2, 0.3, A\r0.4, 0.5, 0.6, B\r") << 0 << 4 << "#H"
                                  << QStringList{"0.1 0.2 0.3 |A|", "0.4 0.5 0.6 |B|"};
    QTest::addRow("mixed line ends")
        << QByteArray("#H\n\r0.1,0.2,0.3,A\r\n\r\r\n0.4,0.5,0.6,B") << 0 << 6 << "#H"
        << QStringList{"0.1 0.2 0.3 |A|", "0.4 0.5 0.6 |B|"};
    QTest::addRow("CR line ends: the line number of a bad line")
        << QByteArray("#a\r\r0.1,0.2,0.3,A\r\nbad\r0.1,0.2,0.3,C") << 2 << 4 << none << empty;
    QTest::addRow("number in exponent form") << QByteArray("1e+300, 2.5E-3, -0, X") << 0 << 1 << none
                                             << QStringList{"1e+300 0.0025 0 |X|"};
    QTest::addRow("byte-order mark before a colour line")
        << QByteArray("\xEF\xBB\xBF" "0.1,0.2,0.3,A\n") << 0 << 1 << none << QStringList{"0.1 0.2 0.3 |A|"};
    QTest::addRow("byte-order mark before a comment")
        << QByteArray("\xEF\xBB\xBF#H\n") << 0 << 1 << "#H" << empty;
    QTest::addRow("NUL ends the line")
        << bytesOf("0.1, 0.2, 0.3, Na\0me # x\n0.4,0.5,0.6,B") << 0 << 2 << none
        << QStringList{"0.1 0.2 0.3 |Na|", "0.4 0.5 0.6 |B|"};
    QTest::addRow("NUL-only line is blank")
        << bytesOf("\0\0\n0.1,0.2,0.3,A") << 0 << 2 << none << QStringList{"0.1 0.2 0.3 |A|"};
    QTest::addRow("invalid UTF-8 in the name")
        << QByteArray("0.1, 0.2, 0.3, Caf\xE9\n") << 0 << 1 << none
        << QStringList{QStringLiteral("0.1 0.2 0.3 |Caf") + QChar(0xFFFD) + QLatin1Char('|')};
    QTest::addRow("UTF-8 name") << QByteArray("0.1, 0.2, 0.3, Gr\xC3\xBCn \xE8\x89\xB2") << 0 << 1 << none
                                << QStringList{QStringLiteral("0.1 0.2 0.3 |Gr\u00FCn \u8272|")};
    QTest::addRow("long line") << limitPrefix + longName << 0 << 1 << none
                               << QStringList{"0.1 0.2 0.3 |" + QString::fromLatin1(longName) + "|"};
    QTest::addRow("name at the length limit")
        << QByteArray("#c\n") + limitPrefix + longestName + "\n" << 0 << 2 << "#c"
        << QStringList{"0.1 0.2 0.3 |" + QString::fromLatin1(longestName) + "|"};
    QTest::addRow("line at the length limit") << QByteArray("#c\n") + atLimit + "\n" << 0 << 2 << "#c"
                                              << QStringList{"0.1 0.2 0.3 |y|"};
    QTest::addRow("comment line at the length limit")
        << "#" + QByteArray(colourTableMaxTextLength - 1, 'c') << 0 << 1
        << "#" + QString(colourTableMaxTextLength - 1, QLatin1Char('c')) << empty;

    QTest::addRow("line over the length limit") << QByteArray("#c\n") + atLimit + " \n0.1,0.2,0.3,A" << 2 << 2
                                                << none << empty;
    // Written out, a longer name could take more than a line may hold.
    QTest::addRow("name over the length limit") << limitPrefix + longestName + "y" << 2 << 1 << none << empty;
    QTest::addRow("comment line over the length limit")
        << "#" + QByteArray(colourTableMaxTextLength, 'c') << 2 << 1 << none << empty;
    QTest::addRow("no fourth field") << QByteArray("#c\n\n0.1, 0.2, 0.3\n") << 2 << 3 << none << empty;
    QTest::addRow("two fields") << QByteArray("0.1, 0.2") << 2 << 1 << none << empty;
    QTest::addRow("word for a number") << QByteArray("red, 0.2, 0.3, X") << 2 << 1 << none << empty;
    QTest::addRow("empty number") << QByteArray("0.1, , 0.3, X") << 2 << 1 << none << empty;
    QTest::addRow("hexadecimal number") << QByteArray("0x10, 0, 0, X") << 2 << 1 << none << empty;
    QTest::addRow("number out of range of double") << QByteArray("1e400, 0, 0, X") << 2 << 1 << none << empty;
    QTest::addRow("nan: no difference to rank by") << QByteArray("nan, 0, 0, X") << 2 << 1 << none << empty;
    QTest::addRow("inf: no difference to rank by") << QByteArray("0, -inf, 0, X") << 2 << 1 << none << empty;
    QTest::addRow("NUL before the third comma")
        << bytesOf("0.1, 0.2\0, 0.3, X") << 2 << 1 << none << empty;
    QTest::addRow("invalid UTF-8 in a number") << QByteArray("0.\xFF" "1, 0.2, 0.3, A") << 2 << 1 << none << empty;
    QTest::addRow("bad fifth line counts comments and blanks")
        << QByteArray("#a\n\n0.1,0.2,0.3,A\n#b\nbad\n0.1,0.2,0.3,C\n") << 2 << 5 << none << empty;
    QTest::addRow("binary file") << bytesOf("\x89PNG\r\n\x1A\n\0\0\0\rIHDR") << 2 << 1 << none << empty;
}

void TestColourTableReader::grammar()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(int, line);
    QFETCH(QString, header);
    QFETCH(QStringList, entries);

    CLibColourTable table;
    qint64 lineNumber = -1;
    QCOMPARE(read(text, table, &lineNumber), result);
    QCOMPARE(lineNumber, qint64(line));
    QCOMPARE(table.header(), header);
    QCOMPARE(describe(table), entries);
    // Whatever was read, saved, reads back the same.
    QCOMPARE(roundTripFault(text), QString());
}

void TestColourTableReader::badLineClearsTable()
{
    CLibColourTable table;
    table.setFileName(QStringLiteral("/lib/old.clrtable"));
    qint64 line = 0;
    QCOMPARE(read("#kept?\n0.1,0.2,0.3,A\n0.4,0.5,oops,B\n", table, &line), 2);
    QCOMPARE(line, 3);
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.header(), QString());
    QCOMPARE(table.fileName(), QString());
}

void TestColourTableReader::badLinesSayWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");

    const QString format = QStringLiteral("(a colour line is \"red, green, blue, name\")");
    // A PNG's first bytes.
    QTest::addRow("binary file") << bytesOf("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10") << 1
                                 << "the line holds binary data (bytes that are not UTF-8 text), not text";
    QTest::addRow("NUL bytes") << bytesOf("0.1, 0.2, 0.3, A\n0.5, 0.5\0\0\x01\x02, x\n") << 2
                               << "the line holds binary data (a NUL byte), not text";
    QTest::addRow("control character") << QByteArray("0.1, 0.2, 0.3, Fine\n\x1b[31m0.5, 0.5\n") << 2
                                       << "the line holds binary data (the control character 0x1b), not text";
    QTest::addRow("not UTF-8") << QByteArray("0.1, 0.2, \xff\xfe\xfd, Odd\n") << 1
                               << "the line holds binary data (bytes that are not UTF-8 text), not text";
    QTest::addRow("a line of 2 MB") << QByteArray("0.1, 0.2, 0.3, A\n") + QByteArray(2 << 20, 'x') << 2
                                    << "the line is longer than 1,048,576 bytes, the most a line may hold";
    QTest::addRow("NaN") << QByteArray("#h\nnan, 0.5, 0.5, Nothing\n") << 2
                         << "the red value \"nan\" is not a finite number";
    QTest::addRow("infinity") << QByteArray("0.5, -inf, 0.5, Cold\n") << 1
                              << "the green value \"-inf\" is not a finite number";
    QTest::addRow("out of range") << QByteArray("0.5, 0.5, 1e999, Far\n") << 1
                                  << "the blue value \"1e999\" is out of range";
    QTest::addRow("a word") << QByteArray("0.5, half, 0.5, Mid\n") << 1
                            << "the green value \"half\" is not a number";
    QTest::addRow("an empty value") << QByteArray("\n\n, 0.5, 0.5, Mid\n") << 3
                                    << "the red value is missing " + format;
    QTest::addRow("no name") << QByteArray("0.1, 0.2, 0.3\n") << 1
                             << "there is no name after the blue value " + format;
    QTest::addRow("two numbers") << QByteArray("0.1, 0.2\n") << 1 << "the line ends after the green value " + format;
    QTest::addRow("name too long") << QByteArray("0.1, 0.2, 0.3, ") + QByteArray(colourTableMaxTextLength + 1, 'n')
                                   << 1
                                   << QStringLiteral("the name is longer than %1 characters").arg(colourTableMaxTextLength);
    QTest::addRow("comment too long") << QByteArray("#") + QByteArray(colourTableMaxTextLength + 1, 'c') << 1
                                      << QStringLiteral("the comment line is longer than %1 characters")
                                             .arg(colourTableMaxTextLength);
}

void TestColourTableReader::badLinesSayWhatIsWrong()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, problem);
    QBuffer device(&text);
    QVERIFY(device.open(QIODevice::ReadOnly));
    CLibColourTable table;
    qint64 lineNumber = 0;
    QString why;
    QCOMPARE(readColourTable(device, table, &lineNumber, colourTableMaxEntries, &why), 2);
    QCOMPARE(lineNumber, qint64(line));
    QCOMPARE(why, problem);
}

void TestColourTableReader::binaryNeverCrashes()
{
    QRandomGenerator random(20261218);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(random.bounded(1, 4096)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        // Some rounds mostly text-like, so that lines get past the first field.
        if (round % 2)
            bytes.replace('\x01', "0.5,");
        CLibColourTable table;
        qint64 line = 0;
        const int result = read(bytes, table, &line);
        QVERIFY2(result == 0 || result == 2, qPrintable(QString::number(result)));
        QVERIFY(line >= 0 && line <= bytes.count('\n') + bytes.count('\r') + 1);
        if (result == 2)
            QCOMPARE(table.count(), 0);
        QCOMPARE(roundTripFault(bytes), QString());
    }
}

void TestColourTableReader::savedTablesLoadBackTheSame()
{
    QRandomGenerator random(20261219);
    int tables = 0;
    for (int round = 0; round < 2000; ++round) {
        const QByteArray bytes = fuzzTable(random);
        CLibColourTable table;
        qint64 line = 0;
        if (read(bytes, table, &line) == 0)
            ++tables;
        const QString fault = roundTripFault(bytes);
        if (!fault.isEmpty())
            QFAIL(qPrintable(fault + QLatin1String(" in: ") + QString::fromLatin1(bytes.toPercentEncoding(" ,#"))));
    }
    // Most rounds must be tables, or the property was hardly tried.
    QVERIFY2(tables > 500, qPrintable(QString::number(tables)));
}

void TestColourTableReader::lineEndsAcrossBlocks()
{
    // The reader takes its device in blocks of 64 KiB: a CR LF whose two
    // bytes come in different blocks is one line end, a CR alone still one.
    constexpr int block = 64 * 1024;
    for (int shift = -3; shift <= 3; ++shift) {
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
            QByteArray bytes = "#" + QByteArray(block + shift - 1, 'c') + end;
            bytes += "0.1,0.2,0.3,A" + end + "0.4,0.5,0.6,B" + end + "oops";
            CLibColourTable table;
            qint64 line = 0;
            QCOMPARE(read(bytes, table, &line), 2);
            QCOMPARE(line, qint64(4));
            bytes.chop(4);
            QCOMPARE(read(bytes, table, &line), 0);
            QCOMPARE(line, qint64(3));
            QCOMPARE(describe(table), QStringList({"0.1 0.2 0.3 |A|", "0.4 0.5 0.6 |B|"}));
        }
    }
}

void TestColourTableReader::commentsAreBounded_data()
{
    QTest::addColumn<int>("firstLineExtra");
    QTest::addColumn<int>("result");

    // 4,096 comment lines of 1,023 characters and the "\n" between them
    // fill the limit but for one character, which the first line may add.
    QTest::addRow("notes at the limit") << 1 << 0;
    QTest::addRow("notes a character over the limit") << 2 << 2;
}

void TestColourTableReader::commentsAreBounded()
{
    QFETCH(int, firstLineExtra);
    QFETCH(int, result);

    const QByteArray comment = "#" + QByteArray(1022, 'n') + "\n";
    QByteArray bytes = "#" + QByteArray(firstLineExtra, '+') + comment.mid(1);
    for (int i = 1; i < 4096; ++i)
        bytes += comment;
    bytes += "0.1,0.2,0.3,A\n";
    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(read(bytes, table, &line), result);
    if (result == 0) {
        QCOMPARE(table.header().size(), colourTableMaxHeaderLength);
        QCOMPARE(table.count(), 1);
        QCOMPARE(roundTripFault(bytes), QString());
    } else {
        QCOMPARE(line, qint64(4096));
        QCOMPARE(table.header(), QString());
    }
}

void TestColourTableReader::lineCounterCountsPastTheIntLimit()
{
    // Past 2^31 lines an int counter showed "Error in line -2147483642".
    const qint64 blank = qint64(std::numeric_limits<int>::max()) + 5;
    ManyBlankLines device(blank);
    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(readColourTable(device, table, &line), 2);
    QCOMPARE(line, blank + 1);
}

void TestColourTableReader::entriesAreBounded_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("line");
    // Three may be held here; the reader stops at the colour past them.
    QTest::addRow("at the bound") << QByteArray("0,0,0,a\n# note\n0,0,0,b\n0,0,0,c\n") << 0 << qint64(4);
    QTest::addRow("one past, plain lines") << QByteArray("0,0,0,a\n0,0,0,b\n\n0,0,0,c\n0,0,0,d\n0,0,0,e\n") << 3
                                           << qint64(5);
    QTest::addRow("one past, general lines") << QByteArray("0,0,0,a\n0,0,0,b\n0,0,0,c\n 0 , 0 , 0 , d # x\n") << 3
                                             << qint64(4);
}

void TestColourTableReader::entriesAreBounded()
{
    // A file of millions of short lines took a gigabyte; the entries a table
    // may hold are bounded, and a longer file is refused as one.
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(qint64, line);
    QBuffer device(&text);
    QVERIFY(device.open(QIODevice::ReadOnly));
    CLibColourTable table;
    qint64 read = 0;
    QCOMPARE(readColourTable(device, table, &read, 3), result);
    QCOMPARE(read, line);
    QCOMPARE(table.count(), result == 0 ? 3 : 0);
    QVERIFY(colourTableMaxEntries >= 6000000);
}

void TestColourTableReader::plainAndGeneralReadingAgree()
{
    // The usual lines are read straight from their bytes; a no-break space
    // before a line (trimmed like a blank) sends it the general way, which
    // must give the same numbers to the last bit and the same name.
    QRandomGenerator random(42);
    QByteArrayList lines = {"0.1, 0.2, 0.3, Plain",        "-0.0, 007, 1.0, Zeros",
                            "0.30000000000000004,1,2,x",    "123456789012345678901234567890,0,0,big",
                            "0.1,0.2,0.3,\tTabs\t and  blanks ", "0.1,0.2,0.3,\x01control\x7F",
                            "0.1,0.2,0.3,Gr\xC3\xBCn  \t Blau",  "0.1,0.2,0.3,Caf\xE9 \xFF",
                            "1,2,3,a,b  ,c # note",          "1,2,3,",
                            "1,2,3,\xEF\xBB\xBF" "byte-order mark"};
    for (int i = 0; i < 500; ++i) {
        QByteArray line;
        for (int c = 0; c < 3; ++c) {
            const double value = (random.generateDouble() - 0.3) * std::pow(10.0, random.bounded(-6, 12));
            line += QByteArray::number(value, 'f', random.bounded(0, 19));
            line += ',';
        }
        line += "Name " + QByteArray::number(i);
        lines << line;
    }
    for (const QByteArray& line : lines) {
        CLibColourTable plain;
        CLibColourTable general;
        qint64 number = 0;
        QCOMPARE(read(line, plain, &number), 0);
        QCOMPARE(read("\xC2\xA0" + line, general, &number), 0);
        QCOMPARE(exactly(plain), exactly(general));
    }
}

void TestColourTableReader::writer_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("red");
    QTest::addColumn<QByteArray>("bytes");

    const QString none;
    QTest::addRow("four decimals") << none << "Plain" << 200.0 / 255 << QByteArray("0.7843, 1.0000, 0.0000, Plain\n");
    QTest::addRow("rounding up") << none << "Up" << 0.99996 << QByteArray("1.0000, 1.0000, 0.0000, Up\n");
    QTest::addRow("outside 0..1") << none << "Odd" << -2.5 << QByteArray("-2.5000, 1.0000, 0.0000, Odd\n");
    QTest::addRow("commas become semicolons")
        << none << "a, b,c" << 0.0 << QByteArray("0.0000, 1.0000, 0.0000, a; b;c\n");
    QTest::addRow("percent and digit kept") << none << "50%1 Red %2" << 0.0
                                            << QByteArray("0.0000, 1.0000, 0.0000, 50%1 Red %2\n");
    QTest::addRow("'#' written unchanged") << none << "Red #1" << 0.0
                                           << QByteArray("0.0000, 1.0000, 0.0000, Red #1\n");
    QTest::addRow("line break in a name becomes a blank")
        << none << "two\nlines\r" << 0.0 << QByteArray("0.0000, 1.0000, 0.0000, two lines \n");
    QTest::addRow("UTF-8") << none << QStringLiteral("Gr\u00FCn") << 0.0
                           << QByteArray("0.0000, 1.0000, 0.0000, Gr\xC3\xBCn\n");
    QTest::addRow("header then a line end") << "#one\n#two" << "X" << 0.0
                                            << QByteArray("#one\n#two\n0.0000, 1.0000, 0.0000, X\n");
    QTest::addRow("header with its own line end") << "#one\n\n" << "X" << 0.0
                                                  << QByteArray("#one\n\n\n0.0000, 1.0000, 0.0000, X\n");
    QTest::addRow("header line without '#' is made a comment")
        << "#Imported from a\nb.config\n  \n" << "X" << 0.0
        << QByteArray("#Imported from a\n#b.config\n  \n\n0.0000, 1.0000, 0.0000, X\n");
    QTest::addRow("CR in the header ends a line") << "#one\rtwo\r\n#three" << "X" << 0.0
                                                  << QByteArray("#one\n#two\n#three\n0.0000, 1.0000, 0.0000, X\n");
    QTest::addRow("NUL in a name becomes a blank")
        << none << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << 0.0
        << QByteArray("0.0000, 1.0000, 0.0000, a b\n");
    // Four decimals wrote 1e300 as a number of 306 characters.
    QTest::addRow("huge value in its shortest form") << none << "Huge" << 1e300
                                                     << QByteArray("1e+300, 1.0000, 0.0000, Huge\n");
    QTest::addRow("ten integer digits keep four decimals")
        << none << "Ten" << -9999999999.25 << QByteArray("-9999999999.2500, 1.0000, 0.0000, Ten\n");
    QTest::addRow("eleven integer digits in the shortest form")
        << none << "Eleven" << 12345678901.25 << QByteArray("12345678901.25, 1.0000, 0.0000, Eleven\n");
    QTest::addRow("rounding up to eleven digits in the shortest form")
        << none << "Up" << 9999999999.99996 << QByteArray("9999999999.99996, 1.0000, 0.0000, Up\n");
    QTest::addRow("tiny value") << none << "Tiny" << 4.9e-324 << QByteArray("0.0000, 1.0000, 0.0000, Tiny\n");
}

void TestColourTableReader::writer()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    QFETCH(double, red);
    QFETCH(QByteArray, bytes);

    CLibColourTable table;
    table.setHeader(header);
    table.addEntry(name, RgbColour{red, 1.0, 0.0});
    QCOMPARE(written(table), bytes);
}

void TestColourTableReader::writerRefusesWhatCannotBeReadBack_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("red");
    QTest::addColumn<QString>("problem");

    const QString none;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString longName(colourTableMaxTextLength + 1, QLatin1Char('n'));
    const QString longLine = "#" + QString(colourTableMaxTextLength, QLatin1Char('c'));
    QString longNotes;
    for (int i = 0; i < 64; ++i)
        longNotes += "#" + QString(64 * 1024, QLatin1Char('c')) + "\n";

    QTest::addRow("not a number") << none << "Odd" << nan
                                  << "The colour \"Odd\" (entry 2) has a component that is not a number.";
    QTest::addRow("infinite") << none << "50%1" << -inf
                              << "The colour \"50%1\" (entry 2) has a component that is not a number.";
    QTest::addRow("name too long")
        << none << longName << 0.5
        << "The name of entry 2 is longer than a table file can hold (262144 characters at most): \""
               + longName.left(40) + QChar(0x2026) + "\".";
    QTest::addRow("comment line too long")
        << longLine << "X" << 0.5
        << "A comment line is longer than a table file can hold (262144 characters at most): \""
               + longLine.left(40) + QChar(0x2026) + "\".";
    QTest::addRow("comments too long")
        << longNotes << "X" << 0.5
        << "The comment lines of the table are longer than a table file can hold (4194304 characters at most).";
}

void TestColourTableReader::writerRefusesWhatCannotBeReadBack()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    QFETCH(double, red);
    QFETCH(QString, problem);

    CLibColourTable table;
    table.setHeader(header);
    table.addEntry(QStringLiteral("Fine"), RgbColour{0.5, 0.5, 0.5});
    table.addEntry(name, RgbColour{red, 1.0, 0.0});
    QCOMPARE(colourTableWriteProblem(table), problem);
    QByteArray bytes;
    QString reason;
    QVERIFY(!writeTableBytes(table, &bytes, &reason));
    QCOMPARE(reason, problem);
    QCOMPARE(bytes, QByteArray()); // refused before anything is written
}

void TestColourTableReader::writerReportsFailedWrites()
{
    CLibColourTable table;
    table.setHeader(QStringLiteral("#header"));
    for (int i = 0; i < 10000; ++i)
        table.addEntry(QStringLiteral("Colour %1").arg(i), RgbColour{0.5, 0.5, 0.5});

    for (const qint64 room : {qint64(0), qint64(100), qint64(200000)}) {
        FullDevice device(room);
        QVERIFY2(!writeColourTable(device, table), qPrintable(QString::number(room)));
    }
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!writeColourTable(readOnly, table));

    CLibColourTable emptyTable;
    FullDevice noRoom(0);
    QVERIFY(writeColourTable(noRoom, emptyTable)); // nothing to write, nothing fails
}

void TestColourTableReader::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");

    QTest::addRow("plain") << "Autumn Leaf" << "Autumn Leaf";
    QTest::addRow("commas") << "a,b, c" << "a;b; c";
    QTest::addRow("several blanks") << "Deep \t  Sea" << "Deep Sea";
    QTest::addRow("padded") << "  padded  " << "padded";
    QTest::addRow("'#' cuts the name") << "Red #1" << "Red";
    QTest::addRow("percent") << "50%1 Red" << "50%1 Red";
    QTest::addRow("empty") << "" << "";
    QTest::addRow("unicode") << QStringLiteral("\u00C9t\u00E9 \u8272") << QStringLiteral("\u00C9t\u00E9 \u8272");
}

void TestColourTableReader::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, readBack);

    CLibColourTable table;
    table.setHeader(QStringLiteral("#first\n#second"));
    table.addEntry(QStringLiteral("before"), RgbColour{0.123449, 1, 0});
    table.addEntry(name, RgbColour{1.5, -0.25, 0.78431372});
    table.addEntry(QStringLiteral("after"), RgbColour{0, 0, 0});

    CLibColourTable copy;
    qint64 line = 0;
    QCOMPARE(read(written(table), copy, &line), 0);
    QCOMPARE(copy.header(), QStringLiteral("#first\n#second"));
    QCOMPARE(describe(copy),
             QStringList({"0.1234 1 0 |before|", "1.5 -0.25 0.7843 |" + readBack + "|", "0 0 0 |after|"}));
}

TINTWISE_TEST_MAIN(TestColourTableReader)
#include "tst_colourtablereader.moc"
