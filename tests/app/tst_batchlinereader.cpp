#include "app/BatchLineReader.h"
#include "support/TestMain.h"

#include <QBuffer>

// Lines of a batch as the command line splits its standard input.
class TestBatchLineReader : public QObject
{
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
};

void TestBatchLineReader::splitsLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<qint64>>("lengths");
    QTest::addColumn<QList<bool>>("tooLong");
    QTest::addColumn<QList<bool>>("holdsNul");
    QTest::addRow("empty input") << QByteArray() << QList<QByteArray>{} << QList<qint64>{} << QList<bool>{}
                                 << QList<bool>{};
    QTest::addRow("last line without a break")
        << QByteArray("ab\ncd") << QList<QByteArray>{"ab", "cd"} << QList<qint64>{2, 2} << QList<bool>{false, false}
        << QList<bool>{false, false};
    QTest::addRow("blank lines count") << QByteArray("\n\nx\n") << QList<QByteArray>{"", "", "x"}
                                       << QList<qint64>{0, 0, 1} << QList<bool>{false, false, false}
                                       << QList<bool>{false, false, false};
    QTest::addRow("exactly the limit") << QByteArray(8, 'a') + "\nb" << QList<QByteArray>{QByteArray(8, 'a'), "b"}
                                       << QList<qint64>{8, 1} << QList<bool>{false, false}
                                       << QList<bool>{false, false};
    QTest::addRow("one past the limit") << QByteArray(9, 'a') + "\nb" << QList<QByteArray>{QByteArray(8, 'a'), "b"}
                                        << QList<qint64>{9, 1} << QList<bool>{true, false}
                                        << QList<bool>{false, false};
    // Longer than a block of input: the line is still one line.
    QTest::addRow("across blocks") << QByteArray(200000, 'z') + "\nok\n"
                                   << QList<QByteArray>{QByteArray(8, 'z'), "ok"} << QList<qint64>{200000, 2}
                                   << QList<bool>{true, false} << QList<bool>{false, false};
    QTest::addRow("NUL first") << QByteArray("\0abc\n", 5) << QList<QByteArray>{QByteArray("\0abc", 4)}
                               << QList<qint64>{4} << QList<bool>{false} << QList<bool>{true};
    QTest::addRow("NUL inside") << QByteArray("ab\0c", 4) << QList<QByteArray>{QByteArray("ab\0c", 4)}
                                << QList<qint64>{4} << QList<bool>{false} << QList<bool>{true};
    QTest::addRow("carriage return kept for the reader to trim")
        << QByteArray("ab\r\n") << QList<QByteArray>{"ab\r"} << QList<qint64>{3} << QList<bool>{false}
        << QList<bool>{false};
}

void TestBatchLineReader::splitsLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<qint64>, lengths);
    QFETCH(QList<bool>, tooLong);
    QFETCH(QList<bool>, holdsNul);
    QBuffer buffer(&input);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BatchLineReader reader(buffer, 8);
    BatchLine line;
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY(reader.next(line));
        QCOMPARE(line.bytes, lines.at(i));
        QCOMPARE(line.length, lengths.at(i));
        QCOMPARE(line.tooLong, tooLong.at(i));
        QCOMPARE(line.holdsNul, holdsNul.at(i));
    }
    QVERIFY(!reader.next(line));
    QVERIFY(!reader.next(line));
}

TINTWISE_TEST_MAIN(TestBatchLineReader)
#include "tst_batchlinereader.moc"
