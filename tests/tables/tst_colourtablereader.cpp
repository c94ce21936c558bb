#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include "support/TestMain.h"

namespace {

// "r g b |name|" for every entry, so a failing comparison shows the table.
QStringList describe(const CColourTable& table)
{
    QStringList result;
    for (const ColourEntry* e : table.entries()) {
        result << QStringLiteral("%1 %2 %3 |%4|")
                      .arg(e->colour.r)
                      .arg(e->colour.g)
                      .arg(e->colour.b)
                      .arg(e->name);
    }
    return result;
}

// A literal with its NUL bytes, all but the terminating one.
template <size_t N>
QByteArray bytesOf(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

int read(QByteArray bytes, CColourTable& table, int* line)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return -1;
    return readColourTable(buffer, table, line);
}

QByteArray written(const CColourTable& table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeColourTable(buffer, table))
        return QByteArrayLiteral("<write failed>");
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
    void binaryNeverCrashes();
    void writer_data();
    void writer();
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
    const QByteArray atLimit = limitPrefix + QByteArray(colourTableMaxLineLength - limitPrefix.size(), 'y');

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
    QTest::addRow("line at the length limit")
        << QByteArray("#c\n") + atLimit + "\n" << 0 << 2 << "#c"
        << QStringList{"0.1 0.2 0.3 |" + QString::fromLatin1(atLimit.mid(limitPrefix.size())) + "|"};

    QTest::addRow("line over the length limit") << QByteArray("#c\n") + atLimit + "y\n0.1,0.2,0.3,A" << 2 << 2
                                                << none << empty;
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
    int lineNumber = -1;
    QCOMPARE(read(text, table, &lineNumber), result);
    QCOMPARE(lineNumber, line);
    QCOMPARE(table.header(), header);
    QCOMPARE(describe(table), entries);
}

void TestColourTableReader::badLineClearsTable()
{
    CLibColourTable table;
    table.setFileName(QStringLiteral("/lib/old.clrtable"));
    int line = 0;
    QCOMPARE(read("#kept?\n0.1,0.2,0.3,A\n0.4,0.5,oops,B\n", table, &line), 2);
    QCOMPARE(line, 3);
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.header(), QString());
    QCOMPARE(table.fileName(), QString());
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
        int line = 0;
        const int result = read(bytes, table, &line);
        QVERIFY2(result == 0 || result == 2, qPrintable(QString::number(result)));
        QVERIFY(line >= 0 && line <= bytes.count('\n') + 1);
        if (result == 2)
            QCOMPARE(table.count(), 0);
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
}

void TestColourTableReader::writer()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    QFETCH(double, red);
    QFETCH(QByteArray, bytes);

    CLibColourTable table;
    table.setHeader(header);
    table.addEntry(new ColourEntry(name, RgbColour{red, 1.0, 0.0}));
    QCOMPARE(written(table), bytes);
}

void TestColourTableReader::writerReportsFailedWrites()
{
    CLibColourTable table;
    table.setHeader(QStringLiteral("#header"));
    for (int i = 0; i < 10000; ++i)
        table.addEntry(new ColourEntry(QStringLiteral("Colour %1").arg(i), RgbColour{0.5, 0.5, 0.5}));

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
    table.addEntry(new ColourEntry(QStringLiteral("before"), RgbColour{0.123449, 1, 0}));
    table.addEntry(new ColourEntry(name, RgbColour{1.5, -0.25, 0.78431372}));
    table.addEntry(new ColourEntry(QStringLiteral("after"), RgbColour{0, 0, 0}));

    CLibColourTable copy;
    int line = 0;
    QCOMPARE(read(written(table), copy, &line), 0);
    QCOMPARE(copy.header(), QStringLiteral("#first\n#second"));
    QCOMPARE(describe(copy),
             QStringList({"0.1234 1 0 |before|", "1.5 -0.25 0.7843 |" + readBack + "|", "0 0 0 |after|"}));
}

TINTWISE_TEST_MAIN(TestColourTableReader)
#include "tst_colourtablereader.moc"
