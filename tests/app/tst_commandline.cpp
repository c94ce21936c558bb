#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "colour/MatchAdvice.h"
#include "colour/MatchScoring.h"
#include "colour/ColourProfile.h"
#include "support/TestProfiles.h"
#include "support/TestMain.h"

#include <QColorSpace>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

// Runs the tintwise executable as a user would, inside this test's own home.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void tablesInEveryFormat();
    void tablesMarksTheSelectedThroughALink();
    void sampleAPointAndARectangle_data();
    void sampleAPointAndARectangle();
    void sampleTellsHowUniformTheAreaIs();
    void matchTextCsvAndJson();
    void matchAnImagePick();
    void matchSaysHowEachRowDiffers();
    void matchAgainstEveryTable();
    void sampleThroughAnEmbeddedProfile();
    void batchReadsMixedFormsAndReportsBadLines();
    void batchLinesTooLongOrHoldingNul_data();
    void batchLinesTooLongOrHoldingNul();
    void failedWritesOfTheAnswer_data();
    void failedWritesOfTheAnswer();
    void relativeSelectedTableIsInTheLibrary();
    void libraryFolderThatIsAFile();
    void errorsAndTheirExitStatus_data();
    void errorsAndTheirExitStatus();
    void runsWithoutADisplay();
    void webColoursBeforeTheWindowWroteThem();
    void writesNothingUnderHome();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList& arguments, const QByteArray& input = QByteArray(),
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            const QString& workingDirectory = QString()) const;
    QString libraryFolder() const { return QDir::homePath() + QStringLiteral("/Documents/Tintwise/ColourLibrary"); }
    QString imagePath() const { return QDir::homePath() + QStringLiteral("/halves.png"); }
    static QStringList homeSnapshot();
};

TestCommandLine::Run TestCommandLine::run(const QStringList& arguments, const QByteArray& input,
                                          const QProcessEnvironment& environment,
                                          const QString& workingDirectory) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(TINTWISE_EXECUTABLE), arguments);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestCommandLine::initTestCase()
{
    QVERIFY(QDir().mkpath(libraryFolder()));
    // A name with a comma shows the CSV quoting.
    const QByteArray small = "# test table\n"
                             "1.0000, 0.0000, 0.0000, Red\n"
                             "0.5020, 0.0000, 0.0000, Maroon, dark\n"
                             "0.0000, 0.5020, 0.0000, Green\n"
                             "0.0000, 0.0000, 1.0000, Blue\n"
                             "0.5020, 0.5020, 0.5020, Grey\n";
    for (const QString& name : {QStringLiteral("Small"), QStringLiteral("Other")}) {
        QFile file(libraryFolder() + QLatin1Char('/') + name + QStringLiteral(".clrtable"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(small);
    }
    QFile empty(libraryFolder() + QStringLiteral("/Empty.clrtable"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("# nothing yet\n");
    empty.close();
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), libraryFolder());
        store.setValue(QStringLiteral("ColourLibrary/selected"), libraryFolder() + QStringLiteral("/Small.clrtable"));
        store.setValue(QStringLiteral("Sample/created"), true);
    }
    // Left half red, right half grey 128.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QVERIFY(image.save(imagePath()));
}

void TestCommandLine::tablesInEveryFormat()
{
    const Run text = run({QStringLiteral("tables")});
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, QStringLiteral("  Empty\n  Other\n* Small\n"));

    const Run csv = run({QStringLiteral("tables"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("name,path,selected"));
    QCOMPARE(lines.last(), QStringLiteral("Small,%1/Small.clrtable,true").arg(libraryFolder()));

    const Run json = run({QStringLiteral("tables"), QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(2).toObject().value(QStringLiteral("selected")).toBool(), true);
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Empty"));
}

void TestCommandLine::tablesMarksTheSelectedThroughALink()
{
    // The window remembers the selected table by its canonical path; a
    // library folder named through a link must still show it marked.
    const QString link = QDir::homePath() + QStringLiteral("/LibraryLink");
    QVERIFY(QFile::link(libraryFolder(), link));
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), link);
    }
    const Run text = run({QStringLiteral("tables")});
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), libraryFolder());
    }
    QFile::remove(link);
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, QStringLiteral("  Empty\n  Other\n* Small\n"));
}

void TestCommandLine::sampleAPointAndARectangle_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("csvLine");
    QTest::addRow("1x1 red") << QStringList{QStringLiteral("--at"), QStringLiteral("3,4")}
                             << QStringLiteral("255,0,0,#ff0000,1.0000,0.0000,0.0000,53.2329,80.1093,67.2201,3,4,1,1,sRGB (no profile),0.00,0.00,uniform");
    QTest::addRow("3x3 at the corner is clipped to 2x2")
        << QStringList{QStringLiteral("--at"), QStringLiteral("0,0"), QStringLiteral("--size"), QStringLiteral("3")}
        << QStringLiteral("255,0,0,#ff0000,1.0000,0.0000,0.0000,53.2329,80.1093,67.2201,0,0,2,2,sRGB (no profile),0.00,0.00,uniform");
    QTest::addRow("grey half") << QStringList{QStringLiteral("--rect"), QStringLiteral("10,0,10,10")}
                               << QStringLiteral("128,128,128,#808080,0.5020,0.5020,0.5020,53.5850,0.0032,-0.0062,10,0,10,10,sRGB (no profile),0.00,0.00,uniform");
    QTest::addRow("rectangle clipped to the image")
        << QStringList{QStringLiteral("--rect"), QStringLiteral("15,5,100,100")}
        << QStringLiteral("128,128,128,#808080,0.5020,0.5020,0.5020,53.5850,0.0032,-0.0062,15,5,5,5,sRGB (no profile),0.00,0.00,uniform");
}

void TestCommandLine::sampleAPointAndARectangle()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, csvLine);
    const Run csv = run(QStringList{QStringLiteral("sample"), imagePath()} + arguments
                        + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.err, QString());
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("r,g,b,hex,red,green,blue,L,a,b,x,y,width,height,colour_space,"
                                         "spread_median,spread_p95,uniformity"));
    // The L*a*b* values are the core's own, to four decimals.
    QCOMPARE(lines.at(1), csvLine);

    const Run text = run(QStringList{QStringLiteral("sample"), imagePath()} + arguments);
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.startsWith(QStringLiteral("RGB ")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("\nuniform: the pixels differ from the average by 0.00 (median) and 0.00")),
             qPrintable(text.out));
}

// A rectangle over both halves, red and grey: its spread in every format,
// and in text the note that its average is neither colour.
void TestCommandLine::sampleTellsHowUniformTheAreaIs()
{
    const QStringList arguments{QStringLiteral("sample"), imagePath(), QStringLiteral("--rect"),
                                QStringLiteral("6,0,8,10")};
    const Run csv = run(arguments + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList fields = csv.out.split(QLatin1Char('\n')).at(1).split(QLatin1Char(','));
    QCOMPARE(fields.size(), 18);
    QCOMPARE(fields.at(17), QStringLiteral("mixed"));
    const double median = fields.at(15).toDouble();
    QVERIFY2(median > 10.0 && fields.at(16).toDouble() >= median, qPrintable(csv.out));

    const Run json = run(arguments + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(json.status, 0);
    const QJsonObject spread
        = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("spread")).toObject();
    QCOMPARE(spread.value(QStringLiteral("median")).toDouble(), median);
    QCOMPARE(spread.value(QStringLiteral("p95")).toDouble(), fields.at(16).toDouble());
    QCOMPARE(spread.value(QStringLiteral("pixels")).toInt(), 80);
    QCOMPARE(spread.value(QStringLiteral("uniformity")).toString(), QStringLiteral("mixed"));

    const Run text = run(arguments);
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.contains(QStringLiteral("\nmixed: the pixels differ from the average by %1 (median)")
                                   .arg(fields.at(15))),
             qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("its average may match no colour in it")), qPrintable(text.out));
}

void TestCommandLine::matchTextCsvAndJson()
{
    const RgbColour query{200 / 255.0, 10 / 255.0, 20 / 255.0};
    const LabColour queryLab = rgbToLab(query);
    const float toRed = deltaE2000(rgbToLab(RgbColour{1.0, 0.0, 0.0}), queryLab);

    const Run text = run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("c80a14")});
    QCOMPARE(text.status, 0);
    const QStringList textLines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(textLines.at(0).contains(QStringLiteral("in Small")), qPrintable(text.out));
    QVERIFY2(textLines.at(2).contains(QStringLiteral(" Red ")), qPrintable(text.out));
    QVERIFY(textLines.at(2).contains(QString::number(toRed, 'f', 2)));
    // The window's listing rule: four rows by default, nothing here is close.
    QCOMPARE(textLines.size(), 2 + 4);

    const Run csv = run({QStringLiteral("match"), QStringLiteral("--rgb"), QStringLiteral("200,10,20"),
                         QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--format"),
                         QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("rank,name,r,g,b,hex,L,a,b,delta_e,percent,band,dL,dC,dH,advice"));
    const QStringList first = lines.at(1).split(QLatin1Char(','));
    QCOMPARE(first.at(1), QStringLiteral("Red"));
    QCOMPARE(first.at(9).toDouble(), roundToFourDecimals(double(toRed)));
    QCOMPARE(first.at(11), matchBandShortText(matchBand(toRed)));
    QVERIFY2(lines.at(2).contains(QStringLiteral("\"Maroon, dark\"")), qPrintable(lines.at(2)));

    const Run json = run({QStringLiteral("match"), QStringLiteral("--lab"), QStringLiteral("53.2329,80.1093,67.2201"),
                          QStringLiteral("--table"), QStringLiteral("Other"), QStringLiteral("--count"),
                          QStringLiteral("5"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("table")).toString(), QStringLiteral("Other"));
    const QJsonArray matches = object.value(QStringLiteral("matches")).toArray();
    QCOMPARE(matches.size(), 5);
    const QJsonObject best = matches.at(0).toObject();
    QCOMPARE(best.value(QStringLiteral("name")).toString(), QStringLiteral("Red"));
    QCOMPARE(best.value(QStringLiteral("hex")).toString(), QStringLiteral("#ff0000"));
    QVERIFY(best.value(QStringLiteral("delta_e")).toDouble() < 0.001);
    QCOMPARE(best.value(QStringLiteral("band")).toString(), matchBandShortText(MatchBand::Identical));
    const QJsonObject own = object.value(QStringLiteral("query")).toObject();
    QCOMPARE(own.value(QStringLiteral("lab")).toArray().at(0).toDouble(), 53.2329);
    QCOMPARE(own.value(QStringLiteral("hex")).toString(), QStringLiteral("#ff0000"));
}

// Each row carries its weighted terms (library minus query) and the words for
// them: columns in CSV and JSON, a line under the row in text with --explain.
void TestCommandLine::matchSaysHowEachRowDiffers()
{
    const QStringList query{QStringLiteral("match"), QStringLiteral("--rgb"), QStringLiteral("200,10,20"),
                            QStringLiteral("--count"), QStringLiteral("2")};
    const Run csv = run(query + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList first = lines.at(1).split(QLatin1Char(','));
    QCOMPARE(first.at(1), QStringLiteral("Red"));
    const LabColour sample = rgbToLab(RgbColour{200 / 255.0, 10 / 255.0, 20 / 255.0});
    const DeltaE2000Terms terms = deltaE2000Terms(rgbToLab(RgbColour{1, 0, 0}), sample);
    QCOMPARE(first.at(12).toDouble(), roundToFourDecimals(terms.lightness));
    QCOMPARE(first.at(13).toDouble(), roundToFourDecimals(terms.chroma));
    QCOMPARE(first.at(14).toDouble(), roundToFourDecimals(terms.hue));
    QVERIFY(terms.lightness > 0);  // pure red is lighter than 200,10,20
    const QString advice = matchAdvice(terms);
    QVERIFY2(csv.out.contains(advice), qPrintable(csv.out));

    const Run json = run(query + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonObject best = QJsonDocument::fromJson(json.out.toUtf8())
                                 .object()
                                 .value(QStringLiteral("matches"))
                                 .toArray()
                                 .at(0)
                                 .toObject();
    QCOMPARE(best.value(QStringLiteral("dL")).toDouble(), roundToFourDecimals(terms.lightness));
    QCOMPARE(best.value(QStringLiteral("advice")).toString(), advice);

    const Run plain = run(query);
    QVERIFY(!plain.out.contains(advice));
    const Run explained = run(query + QStringList{QStringLiteral("--explain")});
    QCOMPARE(explained.status, 0);
    const QStringList textLines = explained.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(textLines.size(), 2 + 2 * 2);
    QVERIFY2(textLines.at(3).trimmed().startsWith(advice + QStringLiteral("  (dL +")), qPrintable(explained.out));
}

// --table all ranks the colour against every table of the library at once;
// each row names its table, equal differences in the tables' order.
void TestCommandLine::matchAgainstEveryTable()
{
    const Run csv = run({QStringLiteral("match"), QStringLiteral("--rgb"), QStringLiteral("255,0,0"),
                         QStringLiteral("--table"), QStringLiteral("all"), QStringLiteral("--count"),
                         QStringLiteral("3"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("rank,table,name,")));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("1,Other,Red,")), qPrintable(csv.out));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("2,Small,Red,")), qPrintable(csv.out));
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("3,Other,\"Maroon, dark\",")), qPrintable(csv.out));

    const Run batch = run({QStringLiteral("match"), QStringLiteral("--table"), QStringLiteral("all"),
                           QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--format"),
                           QStringLiteral("json"), QStringLiteral("-")},
                          "0,0,255\n");
    QCOMPARE(batch.status, 0);
    const QJsonArray answers = QJsonDocument::fromJson(batch.out.toUtf8()).array();
    QCOMPARE(answers.size(), 1);
    const QJsonArray matches = answers.at(0).toObject().value(QStringLiteral("matches")).toArray();
    QCOMPARE(matches.size(), 2);
    QCOMPARE(matches.at(0).toObject().value(QStringLiteral("table")).toString(), QStringLiteral("Other"));
    QCOMPARE(matches.at(1).toObject().value(QStringLiteral("table")).toString(), QStringLiteral("Small"));
    QCOMPARE(matches.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Blue"));

    const Run text = run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("808080"),
                          QStringLiteral("--table"), QStringLiteral("all")});
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.contains(QStringLiteral("in all tables")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("Rank  Table  Name")), qPrintable(text.out));
}

void TestCommandLine::matchAnImagePick()
{
    const Run csv = run({QStringLiteral("match"), imagePath(), QStringLiteral("--at"), QStringLiteral("15,5"),
                         QStringLiteral("--size"), QStringLiteral("3"), QStringLiteral("--count"), QStringLiteral("1"),
                         QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.status, 0);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("1,Grey,128,128,128,#808080,")), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(1).split(QLatin1Char(',')).at(11), matchBandShortText(MatchBand::Identical));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral(",no visible difference")), qPrintable(lines.at(1)));
}

void TestCommandLine::sampleThroughAnEmbeddedProfile()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    const QByteArray icc = TestProfiles::displayP3();
    image.setColorSpace(QColorSpace::fromIccProfile(icc));
    const QString path = QDir::homePath() + QStringLiteral("/p3.png");
    QVERIFY(image.save(path));
    const Run json = run({QStringLiteral("sample"), path, QStringLiteral("--at"), QStringLiteral("1,1"),
                          QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("colour_space")).toString(), QStringLiteral("Display P3"));
    QCOMPARE(object.value(QStringLiteral("out_of_gamut")).toBool(), true);
    // The file's numbers, and the L*a*b* they mean.
    QCOMPARE(object.value(QStringLiteral("hex")).toString(), QStringLiteral("#ff0000"));
    const LabColour meant = ColourProfile::fromIcc(icc).toLab(RgbColour{1.0, 0.0, 0.0});
    QCOMPARE(object.value(QStringLiteral("lab")).toArray().at(1).toDouble(), roundToFourDecimals(meant.a));
}

void TestCommandLine::batchReadsMixedFormsAndReportsBadLines()
{
    const QByteArray input = "ff0000\n"
                             "0,128,0\n"
                             "not a colour\n"
                             "\n"
                             "lab:32.3026,79.1967,-107.8637\n"
                             "#808080\n";
    const Run csv = run({QStringLiteral("match"), QStringLiteral("--count"), QStringLiteral("1"),
                         QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-")},
                        input);
    // The bad line is reported with its number, the rest still answered.
    QCOMPARE(csv.status, 1);
    QCOMPARE(csv.err, QStringLiteral("tintwise: line 3: not a colour: not a colour\n"));
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("line,query,rank,name,r,g,b,hex,L,a,b,delta_e,percent,band,dL,dC,dH,advice"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("1,ff0000,1,Red,")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("2,\"0,128,0\",1,Green,")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("5,\"lab:32.3026,79.1967,-107.8637\",1,Blue,")));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("6,#808080,1,Grey,")));

    const Run json = run({QStringLiteral("match"), QStringLiteral("--format"), QStringLiteral("json"),
                          QStringLiteral("-")},
                         "00f\n0000ff\n");
    QCOMPARE(json.status, 1);
    const QJsonArray answers = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).toObject().value(QStringLiteral("line")).toInt(), 2);
}

void TestCommandLine::batchLinesTooLongOrHoldingNul_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("answered");
    const QByteArray hex = "ff0000\n";
    const QByteArray tooLong = QByteArray(4097, '0');
    QTest::addRow("4096 bytes is one bad colour, not pieces")
        << QByteArray(4096, '0') + "\n" + hex << QStringLiteral("tintwise: line 1: not a colour: ")
        << QStringList{QStringLiteral("2,ff0000")};
    // A line of 4,096 bytes or more was cut into pieces answered as colours.
    QTest::addRow("4097 bytes is too long, reported once")
        << tooLong + "\n" + hex
        << QStringLiteral("tintwise: line 1: the line is too long (4097 bytes, at most 4096): 00000000000000000000000000000000...\n")
        << QStringList{QStringLiteral("2,ff0000")};
    QTest::addRow("pieces of a long line are not colours")
        << QByteArray(4090, ' ') + "00ff00" + QByteArray(4090, ' ') + "0000ff\n" + hex + "0,0,255\n"
        << QStringLiteral("tintwise: line 1: the line is too long (8192 bytes, at most 4096):")
        << QStringList{QStringLiteral("2,ff0000"), QStringLiteral("3,\"0,0,255\"")};
    QTest::addRow("a megabyte line without an end")
        << hex + QByteArray(1 << 20, 'f') << QStringLiteral("tintwise: line 2: the line is too long (1048576 bytes")
        << QStringList{QStringLiteral("1,ff0000")};
    // A line that began with a NUL vanished; one with a NUL inside read as
    // what came before it.
    QTest::addRow("NUL first") << QByteArray("\0" "336699\n", 8) + hex
                               << QStringLiteral("tintwise: line 1: the line holds a NUL byte\n")
                               << QStringList{QStringLiteral("2,ff0000")};
    QTest::addRow("NUL inside") << hex + QByteArray("33\0" "66,1,2\n", 10)
                                << QStringLiteral("tintwise: line 2: the line holds a NUL byte\n")
                                << QStringList{QStringLiteral("1,ff0000")};
}

void TestCommandLine::batchLinesTooLongOrHoldingNul()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, err);
    QFETCH(QStringList, answered);
    const Run csv = run({QStringLiteral("match"), QStringLiteral("--count"), QStringLiteral("1"),
                         QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-")},
                        input);
    QCOMPARE(csv.status, 1);
    QVERIFY2(csv.err.startsWith(err), qPrintable(csv.err));
    QCOMPARE(csv.err.count(QLatin1Char('\n')), 1);
    QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    lines.removeFirst();
    QCOMPARE(lines.size(), answered.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(answered.at(i) + QLatin1Char(',')), qPrintable(lines.at(i)));
}

void TestCommandLine::failedWritesOfTheAnswer_data()
{
    QTest::addColumn<QString>("shellRedirection");
    // An answer cut off by a full disk or a closed output ended with status 0.
    QTest::addRow("a full device") << QStringLiteral(">/dev/full");
    QTest::addRow("a closed standard output") << QStringLiteral(">&-");
}

void TestCommandLine::failedWritesOfTheAnswer()
{
    QFETCH(QString, shellRedirection);
    const QString command = QStringLiteral("exec '%1' match --table Small --format csv - %2")
                                .arg(QStringLiteral(TINTWISE_EXECUTABLE), shellRedirection);
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    QVERIFY(process.waitForStarted(10000));
    // More than any buffer holds, so the writes fail on the way too.
    QByteArray input;
    for (int i = 0; i < 20000; ++i)
        input += "336699\n";
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("tintwise: the answer could not be written to standard output")),
             qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

void TestCommandLine::relativeSelectedTableIsInTheLibrary()
{
    // A relative stored path was read from the folder the command ran in.
    const QString elsewhere = QDir::homePath() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/selected"), QStringLiteral("Other.clrtable"));
    }
    const Run match = run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("ff0000"),
                           QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--format"),
                           QStringLiteral("csv")},
                          QByteArray(), QProcessEnvironment::systemEnvironment(), elsewhere);
    const Run tables = run({QStringLiteral("tables")}, QByteArray(), QProcessEnvironment::systemEnvironment(), elsewhere);
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/selected"), libraryFolder() + QStringLiteral("/Small.clrtable"));
    }
    QCOMPARE(match.status, 0);
    QVERIFY2(match.out.contains(QStringLiteral("1,Red,255,0,0")), qPrintable(match.out + match.err));
    QCOMPARE(tables.out, QStringLiteral("  Empty\n* Other\n  Small\n"));
}

void TestCommandLine::libraryFolderThatIsAFile()
{
    // A file named as the library folder was said not to exist.
    const QString file = libraryFolder() + QStringLiteral("/Small.clrtable");
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), file);
    }
    const Run tables = run({QStringLiteral("tables")});
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), libraryFolder());
    }
    QCOMPARE(tables.status, 1);
    QCOMPARE(tables.err, QStringLiteral("tintwise: the library folder %1 is a file, not a folder\n").arg(file));
}

void TestCommandLine::errorsAndTheirExitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString missing = QDir::homePath() + QStringLiteral("/missing.png");
    QTest::addRow("unknown option") << QStringList{QStringLiteral("match"), QStringLiteral("--shade")} << 2
                                    << QStringLiteral("Unknown option 'shade'.");
    QTest::addRow("unknown command") << QStringList{QStringLiteral("paint")} << 2
                                     << QStringLiteral("unknown command: paint");
    QTest::addRow("two colours") << QStringList{QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("ffffff"),
                                                QStringLiteral("--rgb"), QStringLiteral("1,2,3")}
                                 << 2 << QStringLiteral("give one colour");
    QTest::addRow("size out of range") << QStringList{QStringLiteral("sample"), QStringLiteral("x.png"),
                                                      QStringLiteral("--at"), QStringLiteral("1,1"),
                                                      QStringLiteral("--size"), QStringLiteral("10")}
                                       << 2 << QStringLiteral("--size must be 1 to 9");
    QTest::addRow("bad format") << QStringList{QStringLiteral("tables"), QStringLiteral("--format"), QStringLiteral("xml")}
                                << 2 << QStringLiteral("--format must be");
    QTest::addRow("colour that does not parse")
        << QStringList{QStringLiteral("match"), QStringLiteral("--rgb"), QStringLiteral("256,0,0")} << 1
        << QStringLiteral("--rgb: not a colour: 256,0,0");
    QTest::addRow("unreadable image") << QStringList{QStringLiteral("sample"), missing, QStringLiteral("--at"),
                                                     QStringLiteral("1,1")}
                                      << 1 << QStringLiteral("no such file");
    QTest::addRow("not an image") << QStringList{QStringLiteral("sample"),
                                                 QDir::homePath() + QStringLiteral("/Documents/Tintwise/ColourLibrary/Small.clrtable"),
                                                 QStringLiteral("--at"), QStringLiteral("1,1")}
                                  << 1 << QStringLiteral("not an image");
    QTest::addRow("point outside the image")
        << QStringList{QStringLiteral("sample"), QDir::homePath() + QStringLiteral("/halves.png"), QStringLiteral("--at"),
                       QStringLiteral("20,0")}
        << 1 << QStringLiteral("outside the image (20x10)");
    QTest::addRow("missing table") << QStringList{QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("ffffff"),
                                                  QStringLiteral("--table"), QStringLiteral("Nowhere")}
                                   << 1 << QStringLiteral("no such table");
    QTest::addRow("empty table") << QStringList{QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("ffffff"),
                                                QStringLiteral("--table"), QStringLiteral("Empty")}
                                 << 1 << QStringLiteral("the table is empty");
}

void TestCommandLine::errorsAndTheirExitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, QString());
    // One plain line.
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("tintwise: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestCommandLine::runsWithoutADisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run result = run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("008000"),
                            QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--format"),
                            QStringLiteral("csv")},
                           QByteArray(), environment);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains(QStringLiteral("1,Green,0,128,0")), qPrintable(result.out + result.err));
}

// With a fresh home the window has not written WebColours yet: the name
// answered "no such table"; it takes the built-in colours, writing nothing.
void TestCommandLine::webColoursBeforeTheWindowWroteThem()
{
    QVERIFY(!QFileInfo::exists(libraryFolder() + QStringLiteral("/WebColours.clrtable")));
    const QStringList before = homeSnapshot();
    const Run result = run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("6B8E23"),
                            QStringLiteral("--table"), QStringLiteral("WebColours"), QStringLiteral("--count"),
                            QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.out.contains(QStringLiteral("1,Olive Drab,107,142,35,#6b8e23")), qPrintable(result.out + result.err));
    QVERIFY2(result.out.contains(QStringLiteral("2,Olive,128,128,0,#808000")), qPrintable(result.out));
    QCOMPARE(homeSnapshot(), before);
}

QStringList TestCommandLine::homeSnapshot()
{
    QStringList entries;
    QDirIterator it(QDir::homePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries.append(info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                       + QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

void TestCommandLine::writesNothingUnderHome()
{
    // A fresh store with no folders yet: the window would create them and
    // write the sample table; a command must not.
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).sync();
    const QStringList before = homeSnapshot();
    run({QStringLiteral("tables")});
    run({QStringLiteral("sample"), imagePath(), QStringLiteral("--rect"), QStringLiteral("0,0,5,5")});
    run({QStringLiteral("match"), QStringLiteral("--hex"), QStringLiteral("123456")});
    run({QStringLiteral("match"), QStringLiteral("-")}, "ff0000\nnope\n");
    run({QStringLiteral("match"), QStringLiteral("--table"), QStringLiteral("Nowhere"), QStringLiteral("--hex"),
         QStringLiteral("000000")});
    QCOMPARE(homeSnapshot(), before);
}

TINTWISE_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
