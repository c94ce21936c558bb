#include "colour/NamedWebColours.h"
#include "tables/CLibColourTable.h"
#include "tables/SampleTable.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "FileSizeLimit.h"
#include "support/TestMain.h"

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

// An entry's components as the file shows them.
QString components(const ColourEntry& entry)
{
    return QStringLiteral("%1, %2, %3")
        .arg(entry.colour.r, 0, 'f', 4)
        .arg(entry.colour.g, 0, 'f', 4)
        .arg(entry.colour.b, 0, 'f', 4);
}

QString componentsOf(const char* rgb)
{
    const QColor colour(QLatin1Char('#') + QLatin1String(rgb));
    return QStringLiteral("%1, %2, %3")
        .arg(std::floor(colour.red() / 255.0 * 10000 + 0.5) / 10000, 0, 'f', 4)
        .arg(std::floor(colour.green() / 255.0 * 10000 + 0.5) / 10000, 0, 'f', 4)
        .arg(std::floor(colour.blue() / 255.0 * 10000 + 0.5) / 10000, 0, 'f', 4);
}

} // namespace

class TestSampleTable : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreOrderedByValue();
    void rowsCarryTheirKeywordsColours();
    void everyCssColourHasARow();
    void writtenFileReadsBack();
    void writtenLines_data();
    void writtenLines();
    void missingFolderIsNotCreated();
    void failedWriteReturnsFalse();
};

void TestSampleTable::rowsAreOrderedByValue()
{
    const QVector<NamedWebColour>& rows = namedWebColours();
    QCOMPARE(rows.size(), 139);
    const QRegularExpression sixHexDigits(QStringLiteral("^[0-9A-F]{6}$"));
    uint previous = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QString rgb = QLatin1String(rows[i].rgb);
        QVERIFY2(sixHexDigits.match(rgb).hasMatch(), rows[i].name);
        const uint value = rgb.toUInt(nullptr, 16);
        if (i > 0)
            QVERIFY2(value > previous, rows[i].name);
        previous = value;
    }
}

void TestSampleTable::rowsCarryTheirKeywordsColours()
{
    for (const NamedWebColour& row : namedWebColours()) {
        const QStringList keywords = QString::fromLatin1(row.keyword).split(QLatin1Char(' '));
        const QString name = QString::fromLatin1(row.name);
        if (keywords.size() == 1) {
            // The name is the keyword written with capitals and blanks.
            QCOMPARE(name.toLower().remove(QLatin1Char(' ')), keywords.first());
        } else {
            QCOMPARE(name.toLower(), keywords.join(QLatin1Char('/')));
        }
        for (const QString& keyword : keywords) {
            // Qt knows the SVG 1.1 keywords; CSS Level 4 added rebeccapurple.
            const QString expected = keyword == QLatin1String("rebeccapurple")
                                         ? QStringLiteral("#663399")
                                         : QColor(keyword).name();
            QCOMPARE(QLatin1Char('#') + QString::fromLatin1(row.rgb).toLower(), expected);
        }
    }
}

void TestSampleTable::everyCssColourHasARow()
{
    QSet<QString> keywords;
    for (const NamedWebColour& row : namedWebColours()) {
        for (const QString& keyword : QString::fromLatin1(row.keyword).split(QLatin1Char(' ')))
            keywords.insert(keyword);
    }
    for (const QString& cssName : QColor::colorNames()) {
        if (cssName == QLatin1String("transparent"))
            continue;
        QString keyword = cssName;
        keyword.replace(QLatin1String("gray"), QLatin1String("grey"));
        QVERIFY2(keywords.contains(keyword), qPrintable(cssName));
    }
    QVERIFY(keywords.contains(QStringLiteral("rebeccapurple")));
}

void TestSampleTable::writtenFileReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(sampleTableFileName());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(writeSampleTable(path));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(table.load(path, &line), 0);
    QCOMPARE(table.count(), 139);

    const QStringList header = table.header().split(QLatin1Char('\n'));
    QCOMPARE(header.size(), 2);
    QCOMPARE(header.at(0), QStringLiteral("#Sample colour table containing Web HTML colours"));
    QVERIFY2(header.at(1).startsWith(QLatin1String("#Generated:")), qPrintable(header.at(1)));
    const QDateTime generated =
        QDateTime::fromString(header.at(1).mid(11), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(generated.isValid(), qPrintable(header.at(1)));
    QVERIFY(generated >= before.addMSecs(-before.time().msec()) && generated <= after);

    // File order, which is value order, not name order.
    const QVector<NamedWebColour>& rows = namedWebColours();
    for (int i = 0; i < table.count(); ++i) {
        QCOMPARE(table.entry(i).name, QString::fromLatin1(rows[i].name));
        QCOMPARE(components(table.entry(i)), componentsOf(rows[i].rgb));
    }
    QCOMPARE(table.entry(0).name, QStringLiteral("Black"));
    QCOMPARE(table.entry(138).name, QStringLiteral("White"));
}

void TestSampleTable::writtenLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addRow("empty line after the comments") << QByteArray("");
    QTest::addRow("Black first") << QByteArray("0.0000, 0.0000, 0.0000, Black");
    QTest::addRow("Navy #000080") << QByteArray("0.0000, 0.0000, 0.5020, Navy");
    QTest::addRow("Pale Green #98FB98") << QByteArray("0.5961, 0.9843, 0.5961, Pale Green");
    QTest::addRow("Pink #FFC0CB") << QByteArray("1.0000, 0.7529, 0.7961, Pink");
    QTest::addRow("Azure #F0FFFF") << QByteArray("0.9412, 1.0000, 1.0000, Azure");
    QTest::addRow("Medium blue, small b") << QByteArray("0.0000, 0.0000, 0.8039, Medium blue");
    QTest::addRow("shared Aqua/Cyan") << QByteArray("0.0000, 1.0000, 1.0000, Aqua/Cyan");
    QTest::addRow("Corn Silk, two words") << QByteArray("1.0000, 0.9725, 0.8627, Corn Silk");
    QTest::addRow("Sea Shell, two words") << QByteArray("1.0000, 0.9608, 0.9333, Sea Shell");
    QTest::addRow("Limegreen, one word") << QByteArray("0.1961, 0.8039, 0.1961, Limegreen");
    QTest::addRow("Firebrick, one word") << QByteArray("0.6980, 0.1333, 0.1333, Firebrick");
    QTest::addRow("Burlywood, one word") << QByteArray("0.8706, 0.7216, 0.5294, Burlywood");
    QTest::addRow("Gainsboro, one word") << QByteArray("0.8627, 0.8627, 0.8627, Gainsboro");
    QTest::addRow("Honeydew, one word") << QByteArray("0.9412, 1.0000, 0.9412, Honeydew");
    QTest::addRow("shared Fuchsia/Magenta") << QByteArray("1.0000, 0.0000, 1.0000, Fuchsia/Magenta");
    QTest::addRow("White last") << QByteArray("1.0000, 1.0000, 1.0000, White");
}

void TestSampleTable::writtenLines()
{
    QFETCH(QByteArray, line);

    QTemporaryDir dir;
    const QString path = dir.filePath(sampleTableFileName());
    QVERIFY(writeSampleTable(path));
    const QByteArray bytes = contents(path);
    QVERIFY(bytes.endsWith('\n'));
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    QCOMPARE(lines.size(), 2 + 1 + 139);

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag.startsWith(QLatin1String("empty line")))
        QCOMPARE(lines.at(2), line);
    else if (tag.startsWith(QLatin1String("Black")))
        QCOMPARE(lines.at(3), line);
    else if (tag.startsWith(QLatin1String("White")))
        QCOMPARE(lines.last(), line);
    else
        QVERIFY2(lines.contains(line), line.constData());
    for (const char c : bytes)
        QVERIFY(uchar(c) < 0x80);
}

void TestSampleTable::missingFolderIsNotCreated()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("missing"));
    QVERIFY(!writeSampleTable(folder + QLatin1Char('/') + sampleTableFileName()));
    QVERIFY(!QFileInfo::exists(folder));
}

void TestSampleTable::failedWriteReturnsFalse()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(sampleTableFileName());
    bool written = true;
    {
        // The table is about 4 KB.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        written = writeSampleTable(path);
    }
    QVERIFY(!written);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TINTWISE_TEST_MAIN(TestSampleTable)
#include "tst_sampletable.moc"
