// Reading the sibling program's table files: records, names, comments, bad
// lines and their numbers. No widgets.
#include "colour/ColourConversions.h"
#include "library/KettlebyFile.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/TableEntries.h"

#include <QBuffer>
#include <QtTest>

#include "support/TestMain.h"

namespace {

qint64 readBytes(QByteArray bytes, CLibColourTable& table, QString* problem = nullptr)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return -1;
    return readImportFile(&table, &buffer, problem);
}

} // namespace

class TestKettlebyFile : public QObject
{
    Q_OBJECT

private slots:
    void readsRecord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");

        QTest::addRow("final '=' dropped") << "50.5/10/-20/Light Blue=" << "Light Blue" << 50.5 << 10.0 << -20.0;
        QTest::addRow("comment cut, blanks collapsed") << "60/5/5/Warm   Grey # from a swatch book" << "Warm Grey"
                                                       << 60.0 << 5.0 << 5.0;
        QTest::addRow("blanks round numbers, escaped '/'") << "32.1/ -4.5 / 12/Path\\/Trail" << "Path/Trail" << 32.1
                                                           << -4.5 << 12.0;
        QTest::addRow("inner '=' kept") << "70/0/0/A=B" << "A=B" << 70.0 << 0.0 << 0.0;
        QTest::addRow("escaped final '=' kept") << "70/0/0/Sum\\=" << "Sum=" << 70.0 << 0.0 << 0.0;
        QTest::addRow("escaped backslash") << "70/0/0/a\\\\b" << "a\\b" << 70.0 << 0.0 << 0.0;
        QTest::addRow("lone final backslash dropped") << "70/0/0/end\\" << "end" << 70.0 << 0.0 << 0.0;
        // The name as the table file gives it back: a leading blank kept
        // here was gone after a reload.
        QTest::addRow("leading blank of the name trimmed") << "70/0/0/ Spaced" << "Spaced" << 70.0 << 0.0 << 0.0;
        QTest::addRow("escaped blanks folded") << "70/0/0/a\\ \\ b" << "a b" << 70.0 << 0.0 << 0.0;
        QTest::addRow("comma made a semicolon") << "70/0/0/a,b" << "a;b" << 70.0 << 0.0 << 0.0;
        QTest::addRow("further '/' belong to the name") << "70/0/0/a/b/c" << "a/b/c" << 70.0 << 0.0 << 0.0;
        QTest::addRow("empty name") << "70/0/0/" << "" << 70.0 << 0.0 << 0.0;
        QTest::addRow("exponent") << "5e1/-1e0/2.5E+1/Exp" << "Exp" << 50.0 << -1.0 << 25.0;
    }

    void readsRecord()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(double, l);
        QFETCH(double, a);
        QFETCH(double, b);

        CLibColourTable table;
        QString cleaned = cleanImportLine(line);
        QVERIFY(readImportRecord(&table, cleaned));
        QCOMPARE(table.count(), 1);
        const ColourEntry entry = table.entry(0);
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.lab.L, l);
        QCOMPARE(entry.lab.a, a);
        QCOMPARE(entry.lab.b, b);
        // The colour is the record's L*a*b* converted to RGB.
        const RgbColour expected = labToRgb(LabColour{l, a, b});
        QCOMPARE(entry.colour.r, expected.r);
        QCOMPARE(entry.colour.g, expected.g);
        QCOMPARE(entry.colour.b, expected.b);
    }

    // Each bad record with what the message says is wrong with it.
    void refusesBadRecord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("problem");
        QTest::addRow("no fourth part") << "60/5/5" << "there is no name after the b* value%F";
        QTest::addRow("two slashes") << "60/5/Name" << "the b* value \"Name\" is not a number";
        QTest::addRow("ends after L*") << "60" << "the line ends after the L* value%F";
        QTest::addRow("ends after a*") << "60/5" << "the line ends after the a* value%F";
        QTest::addRow("not a number") << "60/x/5/Name" << "the a* value \"x\" is not a number";
        QTest::addRow("empty field") << "60//5/Name" << "the a* value is missing%F";
        QTest::addRow("empty line end") << "60/5/" << "the b* value is missing%F";
        QTest::addRow("comma as decimal point") << "60,5/5/5/Name" << "the L* value \"60,5\" is not a number";
        QTest::addRow("nan") << "nan/0/0/Name" << "the L* value \"nan\" is not a finite number";
        QTest::addRow("inf") << "50/inf/0/Name" << "the a* value \"inf\" is not a finite number";
        QTest::addRow("-inf") << "50/0/-inf/Name" << "the b* value \"-inf\" is not a finite number";
        QTest::addRow("overflowing number") << "1e400/0/0/Name" << "the L* value \"1e400\" is out of range";
        QTest::addRow("plain text") << "Light Blue" << "the L* value \"Light Blue\" is not a number";
        QTest::addRow("long value shortened")
            << QString(60, QLatin1Char('7')) + QStringLiteral("x/0/0/N")
            << QStringLiteral("the L* value \"%1\u2026\" is not a number").arg(QString(40, QLatin1Char('7')));
    }

    void refusesBadRecord()
    {
        QFETCH(QString, line);
        QFETCH(QString, problem);
        problem.replace(QLatin1String("%F"), QLatin1String(" (a record is \"L*/a*/b*/name\")"));
        CLibColourTable table;
        QString cleaned = cleanImportLine(line);
        QString why;
        QVERIFY(!readImportRecord(&table, cleaned, &why));
        QCOMPARE(table.count(), 0);
        QCOMPARE(why, problem);
        // The whole file's reader gives the same reason for its bad line.
        CLibColourTable whole;
        QCOMPARE(readBytes("# first\n" + line.toUtf8() + "\n", whole, &why), qint64(2));
        QCOMPARE(why, problem);
    }

    // Lines that are no records for what they are, not for what they say.
    void badLinesOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("problem");
        QTest::addRow("control character") << QByteArray("50/0/0/A\n\x01\x02garbage\n") << qint64(2)
                                           << "the line holds binary data (the control character 0x01), not text";
        QTest::addRow("NUL in a bad line") << QByteArray("50/0/0/A\nxx\0/0/0/B\n", 19) << qint64(2)
                                           << "the line holds binary data (a NUL byte), not text";
        QTest::addRow("not UTF-8") << QByteArray("\xFF\xFEgarbage\n") << qint64(1)
                                   << "the line holds binary data (bytes that are not UTF-8 text), not text";
        QTest::addRow("byte-order mark is no binary data") << QByteArray("\xEF\xBB\xBF" "60/5\n") << qint64(1)
                                                           << "the line ends after the a* value%F";
        QTest::addRow("too long") << QByteArray(colourTableMaxLineLength + 1, 'x') << qint64(1)
                                  << QStringLiteral("the line is longer than %1 bytes, the most a line may hold")
                                         .arg(QLocale().toString(colourTableMaxLineLength));
    }

    void badLinesOfTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, line);
        QFETCH(QString, problem);
        problem.replace(QLatin1String("%F"), QLatin1String(" (a record is \"L*/a*/b*/name\")"));
        CLibColourTable table;
        QString why;
        QCOMPARE(readBytes(file, table, &why), line);
        QCOMPARE(why, problem);
    }

    // The example file: the bad line is the sixth, counting the comment and
    // the blank line before it; the records before it have been read.
    void reportsFirstBadLineCountingEveryLine()
    {
        CLibColourTable table;
        const QByteArray file = "# sibling table\n"
                                "50.5/10/-20/Light Blue=\n"
                                "\n"
                                "60/5/5/Warm   Grey # from a swatch book\n"
                                "32.1/ -4.5 / 12/Path\\/Trail\n"
                                "60/5/5\n"
                                "70/0/0/A=B\n";
        QCOMPARE(readBytes(file, table), qint64(6));
        QCOMPARE(table.count(), 3);
    }

    void readsWholeFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");

        QTest::addRow("the example lines") << QByteArray("# sibling table\n50.5/10/-20/Light Blue=\n"
                                                         "60/5/5/Warm   Grey # from a swatch book\n"
                                                         "32.1/ -4.5 / 12/Path\\/Trail\n70/0/0/A=B\n")
                                           << QStringList{"Light Blue", "Warm Grey", "Path/Trail", "A=B"};
        QTest::addRow("comments and blanks only") << QByteArray("# one\n\n   \n\t# two\n  # three") << QStringList();
        QTest::addRow("empty file") << QByteArray() << QStringList();
        QTest::addRow("CR LF line ends, no final line end") << QByteArray("50/0/0/One=\r\n60/0/0/Two\r\n70/0/0/Three")
                                                            << QStringList{"One", "Two", "Three"};
        QTest::addRow("regression: CR line ends of older Mac tools") << QByteArray("# old\r50/0/0/One\r60/0/0/Two\r")
                                                                      << QStringList{"One", "Two"};
        QTest::addRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "50/0/0/Marked\n") << QStringList{"Marked"};
        QTest::addRow("cut at a NUL") << QByteArray("50/0/0/Nul\0ignored/\n", 21) << QStringList{"Nul"};
        QTest::addRow("UTF-8 name") << QByteArray("50/0/0/Gr\xC3\xBCn\n")
                                    << QStringList{QString::fromUtf8("Gr\xC3\xBCn")};
    }

    void readsWholeFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        CLibColourTable table;
        QCOMPARE(readBytes(file, table), qint64(0));
        QStringList read;
        for (const ColourEntry& entry : tableEntries(table))
            read << entry.name;
        QCOMPARE(read, names);
    }

    // Capped as the table reader caps its lines: the longest line it takes
    // is read, one byte more is a bad line rather than a huge string.
    void capsLineLength_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("lastLineEnded");
        QTest::addColumn<qint64>("result");

        const int record = colourTableMaxLineLength - int(sizeof("50/0/0/") - 1);
        QTest::addRow("longest line") << record << true << qint64(0);
        QTest::addRow("longest line, at the end of the file") << record << false << qint64(0);
        QTest::addRow("one byte too long") << record + 1 << true << qint64(2);
        QTest::addRow("one byte too long, at the end of the file") << record + 1 << false << qint64(2);
    }

    void capsLineLength()
    {
        QFETCH(int, nameLength);
        QFETCH(bool, lastLineEnded);
        QFETCH(qint64, result);
        QByteArray file = "# long\n50/0/0/" + QByteArray(nameLength, 'x');
        if (lastLineEnded)
            file += '\n';
        CLibColourTable table;
        QCOMPARE(readBytes(file, table), result);
        QCOMPARE(table.count(), result == 0 ? 1 : 0);
    }

    void cleansLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("cleaned");
        QTest::addRow("outer blanks") << " \t 1/2/3/x \t" << "1/2/3/x";
        QTest::addRow("comment only") << "  # note" << "";
        QTest::addRow("blank before comment") << "1/2/3/x   # note" << "1/2/3/x";
        QTest::addRow("tabs and blanks inside") << "1/2/3/a \t\t b" << "1/2/3/a b";
    }

    void cleansLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, cleaned);
        QCOMPARE(cleanImportLine(line), cleaned);
    }
};

TINTWISE_TEST_MAIN(TestKettlebyFile)
#include "tst_kettlebyfile.moc"
