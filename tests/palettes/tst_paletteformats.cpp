#include "colour/ColourFormat.h"
#include "palettes/PaletteFormat.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <QtTest>

#include "support/TestMain.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/palettes/") + name;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

const PaletteFormat& format(const char* key)
{
    const PaletteFormat* found = paletteFormatByKey(QString::fromLatin1(key));
    Q_ASSERT(found);
    return *found;
}

int eightBit(double c)
{
    return eightBitValue(c);
}

// Names that each format must carry as they are: a '#', a comma, letters
// beyond Latin-1, an empty name and a long one.
Palette oddNames()
{
    Palette palette;
    palette.name = QStringLiteral("Round Trip");
    const QStringList names{QStringLiteral("Red #1"), QStringLiteral("Ochre, light"),
                            QStringLiteral("Zöe's 青 blue"), QString(), QString(300, QLatin1Char('x'))};
    for (int i = 0; i < names.size(); ++i)
        palette.entries.append(PaletteEntry{names.at(i), RgbColour{i / 4.0, 200 / 255.0, 1.0 - i / 8.0}});
    return palette;
}

QByteArray be16(quint16 v)
{
    char bytes[2];
    qToBigEndian(v, bytes);
    return QByteArray(bytes, 2);
}

} // namespace

class TestPaletteFormats : public QObject
{
    Q_OBJECT

private slots:
    void registryIsOneTable()
    {
        QStringList keys;
        for (const PaletteFormat* f : paletteFormats())
            keys << f->key();
        QCOMPARE(keys, (QStringList{"gpl", "ase", "aco", "css", "json", "csv"}));
        QCOMPARE(paletteFormatKeys(true), QStringLiteral("gpl, ase, aco"));
        QCOMPARE(paletteFormatForFile(QStringLiteral("/x/Some.Name.GPL"))->key(), QStringLiteral("gpl"));
        QVERIFY(!paletteFormatForFile(QStringLiteral("/x/table.clrtable")));
        QCOMPARE(paletteFormatForFilter(QStringLiteral("Adobe Swatch Exchange (*.ase)"))->key(),
                 QStringLiteral("ase"));
        QVERIFY(paletteFileFilters(true).startsWith(QStringLiteral("All palette files (*.gpl *.ase *.aco);;")));
        QVERIFY(paletteFileFilters(false).contains(QStringLiteral("CSV (*.csv)")));
    }

    void gimpOddOnes()
    {
        Palette palette;
        PaletteProblem problem;
        QVERIFY2(format("gpl").readBytes(contents(fixture("odd-ones.gpl")), palette, &problem),
                 qPrintable(problem.text()));
        QCOMPARE(palette.name, QStringLiteral("Odd Ones"));
        QCOMPARE(palette.columns, 0);
        QCOMPARE(palette.notes, QStringList{"hand-made: no Columns line, tabs between numbers"});
        QCOMPARE(palette.entries.size(), 4);
        QCOMPARE(palette.entries.at(0).name, QStringLiteral("Red #1"));
        QCOMPARE(eightBit(palette.entries.at(0).colour.r), 255);
        QCOMPARE(palette.entries.at(1).name, QStringLiteral("Green"));
        QCOMPARE(eightBit(palette.entries.at(1).colour.g), 128);
        QCOMPARE(palette.entries.at(2).name, QString());
        QCOMPARE(palette.entries.at(3).name, QStringLiteral("Spaced   Name"));
        QCOMPARE(eightBit(palette.entries.at(3).colour.b), 30);
    }

    void gimpWindowsLineEnds()
    {
        Palette palette;
        PaletteProblem problem;
        QVERIFY(format("gpl").readBytes(contents(fixture("crlf.gpl")), palette, &problem));
        QCOMPARE(palette.name, QStringLiteral("Windows Lines"));
        QCOMPARE(palette.columns, 4);
        QCOMPARE(palette.entries.size(), 2);
        QCOMPARE(palette.entries.at(1).name, QStringLiteral("Two"));
    }

    // What GIMP itself writes: "%3d %3d %3d\t%s".
    void gimpWrittenAsGimpWritesIt()
    {
        Palette palette;
        palette.name = QStringLiteral("Golden");
        palette.notes << QStringLiteral("not written");
        palette.entries << PaletteEntry{QStringLiteral("Orange"), RgbColour{1.0, 0.5020, 0.0}}
                        << PaletteEntry{QString(), RgbColour{0, 0, 0}}
                        << PaletteEntry{QStringLiteral("Name with # and, comma"),
                                        RgbColour{0.0471, 0.1333, 0.2196}};
        QByteArray bytes;
        QString problem;
        QVERIFY(format("gpl").toBytes(palette, &bytes, &problem));
        QCOMPARE(bytes, contents(fixture("written.gpl")));
    }

    void gimpDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<qint64>("entry");
        QTest::addColumn<QString>("reason");
        QTest::addRow("empty") << QByteArray() << qint64(0) << qint64(0) << "the file is empty";
        QTest::addRow("no header") << QByteArray("Name: x\n1 2 3 a\n") << qint64(1) << qint64(0)
                                   << "the first line is not \"GIMP Palette\"";
        QTest::addRow("value above 255") << QByteArray("GIMP Palette\n1 2 3 a\n1 300 3 b\n") << qint64(3)
                                         << qint64(2) << "the value 300 is not within 0 to 255";
        QTest::addRow("two numbers") << QByteArray("GIMP Palette\n#\n1 2\n") << qint64(3) << qint64(1)
                                     << "not a colour line (three numbers 0 to 255, then a name)";
        QTest::addRow("sign") << QByteArray("GIMP Palette\n-1 2 3 x\n") << qint64(2) << qint64(1)
                              << "not a colour line (three numbers 0 to 255, then a name)";
        QTest::addRow("digits run into the name") << QByteArray("GIMP Palette\n1 2 3x\n") << qint64(2) << qint64(1)
                                                  << "not a colour line (three numbers 0 to 255, then a name)";
        QTest::addRow("line too long") << QByteArray("GIMP Palette\r\n1 2 3 " + QByteArray(70000, 'n'))
                                       << qint64(2) << qint64(1) << "the line is longer than 65536 bytes";
        QTest::addRow("name too long") << QByteArray("GIMP Palette\n1 2 3 " + QByteArray(5000, 'n')) << qint64(2)
                                       << qint64(1) << "the name is longer than 4096 characters";
    }

    void gimpDamaged()
    {
        QFETCH(QByteArray, bytes);
        Palette palette;
        palette.entries << PaletteEntry{};
        PaletteProblem problem;
        QVERIFY(!format("gpl").readBytes(bytes, palette, &problem));
        QTEST(problem.reason, "reason");
        QTEST(problem.line, "line");
        QTEST(problem.entry, "entry");
        QVERIFY(palette.entries.isEmpty());
    }

    void aseGroupAndLab()
    {
        Palette palette;
        PaletteProblem problem;
        QVERIFY2(format("ase").readBytes(contents(fixture("group-lab.ase")), palette, &problem),
                 qPrintable(problem.text()));
        QCOMPARE(palette.entries.size(), 4);
        QCOMPARE(palette.entries.at(0).name, QStringLiteral("Warm: Red"));
        QCOMPARE(palette.entries.at(0).colour.r, 1.0);
        QCOMPARE(palette.entries.at(1).name, QStringLiteral("Warm: Lab Grey"));
        // L* 50 relative to D50 is the neutral grey of Y = 0.1842, sRGB 0.4663.
        for (double c : {palette.entries.at(1).colour.r, palette.entries.at(1).colour.g,
                         palette.entries.at(1).colour.b})
            QVERIFY2(qAbs(c - 0.4663) < 0.002, qPrintable(QString::number(c)));
        // After the group's end the names carry no prefix.
        QCOMPARE(palette.entries.at(2).name, QStringLiteral("Cyan Ink"));
        QCOMPARE(eightBit(palette.entries.at(2).colour.r), 0);
        QCOMPARE(eightBit(palette.entries.at(2).colour.g), 255);
        QCOMPARE(palette.cmykConverted, qint64(1));
        QCOMPARE(palette.entries.at(3).name, QStringLiteral("Mid Grey"));
        QCOMPARE(palette.entries.at(3).colour.g, 0.5);
    }

    void aseDamaged_data()
    {
        const QByteArray good = contents(fixture("group-lab.ase"));
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("entry");
        QTest::addColumn<QString>("reason");
        QTest::addRow("not ASEF") << QByteArray("ASEX") + good.mid(4) << qint64(0) << qint64(0)
                                  << "the file does not begin with \"ASEF\"";
        QTest::addRow("version 2") << good.left(4) + be16(2) + good.mid(6) << qint64(4) << qint64(0)
                                   << "version 2.0 is not known (1.0 is)";
        QTest::addRow("cut in the header") << good.left(9) << qint64(8) << qint64(0)
                                           << "the file ends inside its header";
        QTest::addRow("too many blocks") << good.left(8) + QByteArray::fromHex("7fffffff") + good.mid(12)
                                         << qint64(8) << qint64(0)
                                         << "the header counts 2147483647 blocks, more than the file can hold";
        // The file ends 3 bytes into the fifth block (the CMYK swatch).
        QTest::addRow("cut in a block") << good.left(0x72 + 3) << qint64(0x72) << qint64(3)
                                        << "the file ends inside block 5";
        QTest::addRow("block longer than file") << good.left(good.size() - 1) << qint64(0x72 + 0x30)
                                                << qint64(4) << "block 6 is longer than the rest of the file";
        QByteArray unknownModel = good;
        unknownModel.replace("CMYK", "HSV ");
        QTest::addRow("unknown model") << unknownModel << qint64(0x8c) << qint64(3)
                                       << "the colour model (bytes 48535620) is not RGB, LAB, CMYK or Gray";
        QByteArray nan = good;
        nan.replace(QByteArray::fromHex("3f000000"), QByteArray::fromHex("7fc00000"));
        QTest::addRow("not a number") << nan << qint64(0x5e) << qint64(2) << "a colour value is not a number";
        QByteArray longName = good;
        longName.replace(0x72 + 6, 2, be16(5000));
        QTest::addRow("name too long") << longName << qint64(0x72 + 6) << qint64(3)
                                       << "the name is longer than 4096 characters";
    }

    void aseDamaged()
    {
        QFETCH(QByteArray, bytes);
        Palette palette;
        PaletteProblem problem;
        QVERIFY(!format("ase").readBytes(bytes, palette, &problem));
        QTEST(problem.reason, "reason");
        QTEST(problem.byteOffset, "offset");
        QTEST(problem.entry, "entry");
        QVERIFY(palette.entries.isEmpty());
    }

    void acoVersionOneOnly()
    {
        Palette palette;
        PaletteProblem problem;
        QVERIFY2(format("aco").readBytes(contents(fixture("version1.aco")), palette, &problem),
                 qPrintable(problem.text()));
        QCOMPARE(palette.entries.size(), 5);
        for (const PaletteEntry& e : palette.entries)
            QCOMPARE(e.name, QString());
        const auto hex = [&](int i) { return colourName(palette.entries.at(i).colour); };
        QCOMPARE(hex(0), QStringLiteral("#ff0000"));
        QCOMPARE(hex(1), QStringLiteral("#00ff00"));
        for (double c : {palette.entries.at(2).colour.r, palette.entries.at(2).colour.b})
            QVERIFY2(qAbs(c - 0.4663) < 0.002, qPrintable(QString::number(c)));
        QCOMPARE(hex(3), QStringLiteral("#000000"));
        QCOMPARE(hex(4), QStringLiteral("#00ffff"));
        QCOMPARE(palette.cmykConverted, qint64(1));
    }

    // Photoshop writes version 1, then version 2 with the names: the names
    // are read from the second.
    void acoBothVersions()
    {
        Palette written = oddNames();
        QByteArray bytes;
        QString why;
        QVERIFY(format("aco").toBytes(written, &bytes, &why));
        QCOMPARE(bytes.left(4), QByteArray::fromHex("00010005"));
        QCOMPARE(bytes.mid(4 + 5 * 10, 4), QByteArray::fromHex("00020005"));
        Palette read;
        PaletteProblem problem;
        QVERIFY(format("aco").readBytes(bytes, read, &problem));
        QCOMPARE(read.entries.at(2).name, written.entries.at(2).name);
    }

    void acoDamaged_data()
    {
        const QByteArray good = contents(fixture("version1.aco"));
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("entry");
        QTest::addColumn<QString>("reason");
        QTest::addRow("version 3") << be16(3) + good.mid(2) << qint64(0) << qint64(0)
                                   << "the file does not begin with version 1 or 2";
        QTest::addRow("count beyond the file") << good.left(2) + be16(6) + good.mid(4) << qint64(2) << qint64(0)
                                               << "the file counts 6 colours, more than it holds";
        QByteArray book = good;
        book.replace(4 + 10, 2, be16(3));
        QTest::addRow("colour book") << book << qint64(14) << qint64(2)
                                     << "colour space 3 is not RGB, HSB, CMYK, Lab or grey (a colour book cannot "
                                        "be read)";
        QTest::addRow("garbage after") << good + "xy" << qint64(good.size()) << qint64(0)
                                       << "what follows the colours is not a version 2 section";
        QTest::addRow("version 2 name too long")
            << be16(2) + be16(1) + QByteArray(10, '\0') + QByteArray::fromHex("00010000") + QByteArray(20, 'a')
            << qint64(14) << qint64(1) << "the name is longer than 4096 characters";
        QTest::addRow("version 2 name cut")
            << be16(2) + be16(1) + QByteArray(10, '\0') + QByteArray::fromHex("00000009") + QByteArray(4, 'a')
            << qint64(18) << qint64(1) << "the file ends inside the name";
    }

    void acoDamaged()
    {
        QFETCH(QByteArray, bytes);
        Palette palette;
        PaletteProblem problem;
        QVERIFY(!format("aco").readBytes(bytes, palette, &problem));
        QTEST(problem.reason, "reason");
        QTEST(problem.byteOffset, "offset");
        QTEST(problem.entry, "entry");
        QVERIFY(palette.entries.isEmpty());
    }

    // Each readable format gives back what it wrote, names exactly and the
    // colours at the format's precision.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("tolerance");
        // eightBitValue truncates: a component lies within a step above its value.
        QTest::addRow("gpl, 8-bit") << "gpl" << 1.0 / 255.0;
        QTest::addRow("ase, 32-bit float") << "ase" << 1e-7;
        QTest::addRow("aco, 16-bit") << "aco" << 0.5 / 65535.0 + 1e-9;
    }

    void roundTrip()
    {
        QFETCH(QString, key);
        QFETCH(double, tolerance);
        const PaletteFormat& f = *paletteFormatByKey(key);
        const Palette written = oddNames();
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QString why;
        QVERIFY2(f.write(buffer, written, &why), qPrintable(why));
        buffer.seek(0);
        Palette read;
        PaletteProblem problem;
        QVERIFY2(f.read(buffer, read, &problem), qPrintable(problem.text()));
        QCOMPARE(read.entries.size(), written.entries.size());
        for (int i = 0; i < read.entries.size(); ++i) {
            QCOMPARE(read.entries.at(i).name, written.entries.at(i).name);
            const RgbColour& a = read.entries.at(i).colour;
            const RgbColour& b = written.entries.at(i).colour;
            QVERIFY2(qAbs(a.r - b.r) <= tolerance && qAbs(a.g - b.g) <= tolerance && qAbs(a.b - b.b) <= tolerance,
                     qPrintable(QStringLiteral("entry %1").arg(i)));
        }
        if (key == QLatin1String("gpl"))
            QCOMPARE(read.name, written.name);
    }

    void writersRefuse_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("problem");
        QTest::addRow("aco beyond 65535") << "aco" << 65536 << "A Photoshop swatch file holds at most 65535 colours.";
        QTest::addRow("gpl beyond the limit")
            << "gpl" << paletteMaxEntries + 1 << QStringLiteral("A palette file holds at most %1 colours.").arg(paletteMaxEntries);
    }

    void writersRefuse()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        Palette palette;
        palette.entries.resize(count);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString why;
        QVERIFY(!paletteFormatByKey(key)->write(buffer, palette, &why));
        QTEST(why, "problem");
        QCOMPARE(buffer.size(), qint64(0));
    }

    void webFormats_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("css") << "css"
                             << QByteArray("/* Web */\n:root {\n  --olive-drab: #6b8e23;\n  --red-1: #ff0000;\n"
                                           "  --red-1-2: #ff0000;\n  --colour: #000000;\n}\n");
        QTest::addRow("csv") << "csv"
                             << QByteArray("name,r,g,b,hex,L,a,b\nOlive Drab,107,142,35,#6b8e23,54.6508,-28.2234,"
                                           "49.6910\n\"Red, #1\",255,0,0,#ff0000,53.2329,80.1093,67.2201\n"
                                           "red 1,255,0,0,#ff0000,53.2329,80.1093,67.2201\n,0,0,0,#000000,0.0000,"
                                           "0.0000,0.0000\n");
    }

    void webFormats()
    {
        QFETCH(QString, key);
        Palette palette;
        palette.name = QStringLiteral("Web");
        palette.entries << PaletteEntry{QStringLiteral("Olive Drab"), RgbColour{107 / 255.0, 142 / 255.0, 35 / 255.0}}
                        << PaletteEntry{QStringLiteral("Red, #1"), RgbColour{1, 0, 0}}
                        << PaletteEntry{QStringLiteral("red 1"), RgbColour{1, 0, 0}}
                        << PaletteEntry{QString(), RgbColour{0, 0, 0}};
        QByteArray bytes;
        QString why;
        QVERIFY(paletteFormatByKey(key)->toBytes(palette, &bytes, &why));
        QTEST(bytes, "expected");
        Palette back;
        PaletteProblem problem;
        QVERIFY(!paletteFormatByKey(key)->readBytes(bytes, back, &problem));
    }

    void json()
    {
        Palette palette;
        palette.name = QStringLiteral("Web");
        palette.entries << PaletteEntry{QStringLiteral("Olive Drab"), RgbColour{107 / 255.0, 142 / 255.0, 35 / 255.0}};
        QByteArray bytes;
        QString why;
        QVERIFY(format("json").toBytes(palette, &bytes, &why));
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(root.value("name").toString(), QStringLiteral("Web"));
        const QJsonObject entry = root.value("colours").toArray().at(0).toObject();
        QCOMPARE(entry.value("name").toString(), QStringLiteral("Olive Drab"));
        QCOMPARE(entry.value("hex").toString(), QStringLiteral("#6b8e23"));
        QCOMPARE(entry.value("rgb").toArray(), (QJsonArray{107, 142, 35}));
        QCOMPARE(entry.value("lab").toArray().at(0).toDouble(), 54.6508);
    }
};

TINTWISE_TEST_MAIN(TestPaletteFormats)

#include "tst_paletteformats.moc"
