#include "palettes/PaletteFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "support/TestMain.h"

// The command line's colour texts, export and import, run as a user would
// inside this test's own home.
class TestCommandLinePalettes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchTakesAnyColourText_data();
    void matchTakesAnyColourText();
    void batchLinesInEveryForm();
    void exportEveryFormat_data();
    void exportEveryFormat();
    void exportToStandardOutput();
    void exportErrors_data();
    void exportErrors();
    void importThenExportRoundTrip_data();
    void importThenExportRoundTrip();
    void importRefusesATakenName();
    void importReportsADamagedFile();

private:
    struct Run
    {
        int status = -1;
        QByteArray out;
        QString err;
    };
    Run run(const QStringList& arguments, const QByteArray& input = QByteArray()) const;
    QString libraryFolder() const { return QDir::homePath() + QStringLiteral("/Documents/Tintwise/ColourLibrary"); }
    QString fixture(const QString& name) const
    {
        return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/palettes/") + name;
    }
};

TestCommandLinePalettes::Run TestCommandLinePalettes::run(const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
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
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestCommandLinePalettes::initTestCase()
{
    QVERIFY(QDir().mkpath(libraryFolder()));
    QFile file(libraryFolder() + QStringLiteral("/Paints.clrtable"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# my paints\n"
               "0.4196, 0.5569, 0.1373, Olive Drab\n"
               "0.0000, 0.5020, 0.0000, Green\n"
               "1.0000, 0.0000, 0.0000, Red; bright\n");
    file.close();
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    store.setValue(QStringLiteral("ColourLibrary/directory"), libraryFolder());
    store.setValue(QStringLiteral("ColourLibrary/selected"), libraryFolder() + QStringLiteral("/Paints.clrtable"));
    store.setValue(QStringLiteral("Sample/created"), true);
}

void TestCommandLinePalettes::matchTakesAnyColourText_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("best");
    QTest::addRow("oklch") << "oklch(0.7 0.1 140)" << "Olive Drab";
    QTest::addRow("css lab of green") << "lab(46.2775% -47.5621 48.5837)" << "Green";
    QTest::addRow("named") << "olivedrab" << "Olive Drab";
    QTest::addRow("rgb() spaces") << "rgb(255 0 0 / 0.5)" << "Red; bright";
    QTest::addRow("hsl() commas") << "hsl(0, 100%, 50%)" << "Red; bright";
}

void TestCommandLinePalettes::matchTakesAnyColourText()
{
    QFETCH(QString, colour);
    QFETCH(QString, best);
    const Run r = run({QStringLiteral("match"), QStringLiteral("--colour"), colour, QStringLiteral("--count"),
                       QStringLiteral("1"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).contains(QLatin1Char(',') + best + QLatin1Char(',')), qPrintable(lines.at(1)));
}

void TestCommandLinePalettes::batchLinesInEveryForm()
{
    const Run r = run({QStringLiteral("match"), QStringLiteral("--count"), QStringLiteral("1"),
                       QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-")},
                      "#6b8e23\noklab(51.975% -0.1403 0.10768)\nhsl(0 100% 50%)\nolivedrab\nnot a colour\n");
    QCOMPARE(r.status, 1);
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("1,#6b8e23,1,Olive Drab,")));
    QVERIFY(lines.at(2).contains(QStringLiteral(",1,Green,")));
    QVERIFY(lines.at(3).contains(QStringLiteral(",1,\"Red; bright\",")) || lines.at(3).contains(QStringLiteral(",1,Red; bright,")));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("4,olivedrab,1,Olive Drab,")));
    QCOMPARE(r.err, QStringLiteral("tintwise: line 5: not a colour: not a colour\n"));
}

void TestCommandLinePalettes::exportEveryFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("start");
    QTest::addRow("gpl") << "gpl" << QByteArray("GIMP Palette\nName: Paints\nColumns: 0\n#\n107 142  35\tOlive Drab\n");
    QTest::addRow("ase") << "ase" << QByteArray("ASEF");
    QTest::addRow("aco") << "aco" << QByteArray::fromHex("00010003");
    QTest::addRow("css") << "css" << QByteArray("/* Paints */\n:root {\n  --olive-drab: #6b8e23;\n");
    QTest::addRow("json") << "json" << QByteArray("{\n    \"colours\": [\n");
    QTest::addRow("csv") << "csv" << QByteArray("name,r,g,b,hex,L,a,b\nOlive Drab,107,142,35,#6b8e23,");
}

void TestCommandLinePalettes::exportEveryFormat()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, start);
    const QString output = QDir::homePath() + QStringLiteral("/out.") + format;
    const Run r = run({QStringLiteral("export"), QStringLiteral("Paints"), QStringLiteral("--format"), format,
                       QStringLiteral("-o"), output});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(80).constData());
}

void TestCommandLinePalettes::exportToStandardOutput()
{
    const Run r = run({QStringLiteral("export"), QStringLiteral("Paints"), QStringLiteral("--format"),
                       QStringLiteral("aco")});
    QCOMPARE(r.status, 0);
    // Binary bytes come out untouched.
    QCOMPARE(r.out.left(4), QByteArray::fromHex("00010003"));
    QCOMPARE(r.out.size(), 4 + 3 * 10 + 4 + 3 * 14 + 2 * (int(sizeof("Olive Drab")) + 6 + 12));
}

void TestCommandLinePalettes::exportErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::addRow("no format") << QStringList{"export", "Paints"} << 2
                               << "tintwise: give the palette format with --format (gpl, ase, aco, css, json, csv)\n";
    QTest::addRow("unknown format") << QStringList{"export", "Paints", "--format", "pdf"} << 2
                                    << "tintwise: --format must be gpl, ase, aco, css, json, csv for export, not pdf\n";
    QTest::addRow("no table") << QStringList{"export", "Missing", "--format", "gpl"} << 1
                              << QStringLiteral("tintwise: %1/Missing.clrtable: no such table\n")
                                     .arg(QDir::homePath() + "/Documents/Tintwise/ColourLibrary");
    QTest::addRow("option of another command") << QStringList{"export", "Paints", "--format", "gpl", "--count", "2"}
                                                << 2 << "tintwise: --count does not apply to export\n";
    QTest::addRow("import with --output") << QStringList{"import", "x.gpl", "-o", "y"} << 2
                                          << "tintwise: --output does not apply to import\n";
}

void TestCommandLinePalettes::exportErrors()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    QTEST(r.status, "status");
    QTEST(r.err, "error");
}

// Export a table in each readable format, import the file as a new table:
// the same names and colours come back.
void TestCommandLinePalettes::importThenExportRoundTrip_data()
{
    QTest::addColumn<QString>("format");
    QTest::addRow("gpl") << "gpl";
    QTest::addRow("ase") << "ase";
    QTest::addRow("aco") << "aco";
}

void TestCommandLinePalettes::importThenExportRoundTrip()
{
    QFETCH(QString, format);
    const QString file = QDir::homePath() + QStringLiteral("/paints.") + format;
    QCOMPARE(run({"export", "Paints", "--format", format, "-o", file}).status, 0);
    const QString name = QStringLiteral("Back ") + format;
    const Run r = run({"import", file, "--name", name});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("imported 3 colours from %1 as the table %2\n").arg(QDir::toNativeSeparators(file), name));
    QFile back(libraryFolder() + QLatin1Char('/') + name + QStringLiteral(".clrtable"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    // No format carries the table's comment lines.
    QCOMPARE(back.readAll(), QByteArray("#Imported from paints.") + format.toUtf8()
                                 + "\n0.4196, 0.5569, 0.1373, Olive Drab\n0.0000, 0.5020, 0.0000, "
                                   "Green\n1.0000, 0.0000, 0.0000, Red; bright\n");
}

void TestCommandLinePalettes::importRefusesATakenName()
{
    const QString before = libraryFolder() + QStringLiteral("/Odd Ones.clrtable");
    Run r = run({"import", fixture("odd-ones.gpl")});
    QCOMPARE(r.status, 0);
    QVERIFY(QFile::exists(before));
    // The palette's own name is taken now, in any letter case.
    r = run({"import", fixture("odd-ones.gpl")});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("tintwise: a table named Odd Ones already exists; give another with --name\n"));
    r = run({"import", fixture("odd-ones.gpl"), "--name", "odd ONES"});
    QCOMPARE(r.status, 1);
    r = run({"import", fixture("odd-ones.gpl"), "--name", "../escape"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("cannot contain \"/\"")));
    // The '#' a table cannot hold is kept as a look-alike, and said so.
    r = run({"import", fixture("group-lab.ase"), "--name", "Groups"});
    QCOMPARE(r.status, 0);
    QVERIFY2(QString::fromUtf8(r.out).contains(QStringLiteral("1 CMYK colours were converted")), r.out.constData());
}

void TestCommandLinePalettes::importReportsADamagedFile()
{
    const QString path = QDir::homePath() + QStringLiteral("/damaged.aco");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("00010002") + QByteArray(12, '\0'));
    file.close();
    const Run r = run({"import", path, "--name", "Damaged"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("tintwise: %1: byte 2: the file counts 2 colours, more than it holds\n")
                        .arg(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(libraryFolder() + QStringLiteral("/Damaged.clrtable")));
}

TINTWISE_TEST_MAIN(TestCommandLinePalettes)

#include "tst_commandlinepalettes.moc"
