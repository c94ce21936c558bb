#include "colour/ColourFormat.h"
#include "palettes/PaletteFile.h"
#include "palettes/PaletteFormat.h"
#include "tables/CLibColourTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestMain.h"

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/palettes/") + name;
}

bool copyTo(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

class TestPaletteFile : public QObject
{
    Q_OBJECT

private slots:
    void formatBySuffixOrContent_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copyName");
        QTest::addColumn<QString>("key");
        QTest::addRow("gpl by suffix") << "odd-ones.gpl" << "a.gpl" << "gpl";
        QTest::addRow("gpl under another suffix") << "odd-ones.gpl" << "a.txt" << "gpl";
        QTest::addRow("ase without suffix") << "group-lab.ase" << "swatches" << "ase";
        QTest::addRow("aco as .bin") << "version1.aco" << "b.bin" << "aco";
    }

    void formatBySuffixOrContent()
    {
        QFETCH(QString, source);
        QFETCH(QString, copyName);
        QTemporaryDir dir;
        const QString path = dir.filePath(copyName);
        QVERIFY(copyTo(fixture(source), path));
        const PaletteFormat* found = paletteFormatOfFile(path);
        QVERIFY(found);
        QTEST(found->key(), "key");
        Palette palette;
        PaletteProblem problem;
        QVERIFY2(readPaletteFile(path, &palette, &problem), qPrintable(problem.text()));
        QVERIFY(!palette.entries.isEmpty());
    }

    void refusesWhatIsNoPaletteFile()
    {
        QTemporaryDir dir;
        Palette palette;
        PaletteProblem problem;
        QVERIFY(!readPaletteFile(dir.path(), &palette, &problem));
        QCOMPARE(problem.reason, QStringLiteral("it is not a regular file"));
        QVERIFY(!readPaletteFile(dir.filePath("missing.gpl"), &palette, &problem));
        QCOMPARE(problem.reason, QStringLiteral("there is no such file"));
        const QString text = dir.filePath("notes.txt");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just words\n");
        file.close();
        QVERIFY(!readPaletteFile(text, &palette, &problem));
        QCOMPARE(problem.reason, QStringLiteral("it is no palette file that can be read (gpl, ase, aco)"));
        // Larger than a palette may be, without reading it.
        const QString big = dir.filePath("big.gpl");
        QFile large(big);
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(paletteMaxFileSize + 1));
        large.close();
        QVERIFY(!readPaletteFile(big, &palette, &problem));
        QCOMPARE(problem.reason, QStringLiteral("the file is larger than 64 MiB"));
        QVERIFY(palette.entries.isEmpty());
    }

    void damagedFileSaysWhere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.gpl");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIMP Palette\n# fine\n1 2 3 a\n4 5 x b\n");
        file.close();
        Palette palette;
        PaletteProblem problem;
        QVERIFY(!readPaletteFile(path, &palette, &problem));
        QCOMPARE(problem.text(),
                 QStringLiteral("line 4, colour 2: not a colour line (three numbers 0 to 255, then a name)"));
    }

    void writeRefusesAFolderAndLeavesTheOldFile()
    {
        QTemporaryDir dir;
        Palette palette;
        palette.entries << PaletteEntry{QStringLiteral("a"), RgbColour{1, 1, 1}};
        QString problem;
        QVERIFY(!writePaletteFile(dir.path(), *paletteFormatByKey("gpl"), palette, &problem));
        QVERIFY(!problem.isEmpty());
        const QString path = dir.filePath("old.aco");
        QVERIFY(copyTo(fixture("version1.aco"), path));
        palette.entries.resize(70000);
        QVERIFY(!writePaletteFile(path, *paletteFormatByKey("aco"), palette, &problem));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.size(), qint64(54));
    }

    void tableNames_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("table");
        QTest::addRow("plain") << "Olive Drab" << "Olive Drab";
        QTest::addRow("hash kept as a look-alike") << "Red #1" << QStringLiteral("Red \uFF031");
        QTest::addRow("comma") << "Ochre, light" << "Ochre; light";
        QTest::addRow("blanks folded") << "  A \t  B  " << "A B";
        QTest::addRow("line break") << "Two\nLines" << "Two Lines";
    }

    void tableNames()
    {
        QFETCH(QString, palette);
        QTEST(tableColourName(palette), "table");
    }

    // Export a table, import the file: every readable format gives back the
    // names and (at its precision) the colours.
    void tableRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        for (const PaletteFormat* f : readablePaletteFormats())
            QTest::addRow("%s", qPrintable(f->key())) << f->key();
    }

    void tableRoundTrip()
    {
        QFETCH(QString, key);
        CLibColourTable table;
        table.setHeader(QStringLiteral("#My paints"));
        table.addEntry(QStringLiteral("Cadmium Red"), RgbColour{0.8902, 0.1451, 0.1098});
        table.addEntry(QStringLiteral("Ochre; light"), RgbColour{0.8, 0.6, 0.2});
        table.addEntry(QStringLiteral("Zöe's 青"), RgbColour{0, 0, 1});
        table.addEntry(QString(), RgbColour{1, 1, 1});
        QTemporaryDir dir;
        const QString path = dir.filePath("paints." + key);
        QString why;
        QVERIFY2(writePaletteFile(path, *paletteFormatByKey(key), paletteFromTable(table, "My paints"), &why),
                 qPrintable(why));
        Palette read;
        PaletteProblem problem;
        QVERIFY2(readPaletteFile(path, &read, &problem), qPrintable(problem.text()));
        CLibColourTable back;
        QCOMPARE(fillTableFromPalette(read, back, QStringLiteral("paints.") + key), qint64(0));
        QVERIFY(back.header().startsWith(QStringLiteral("#Imported from paints.") + key));
        QCOMPARE(back.count(), table.count());
        for (int i = 0; i < table.count(); ++i) {
            QCOMPARE(back.entry(i).name, table.entry(i).name);
            // Every format keeps the 8-bit value; all but .gpl the four decimals.
            QCOMPARE(colourName(back.entry(i).colour), colourName(table.entry(i).colour));
            if (key != QLatin1String("gpl"))
                QCOMPARE(back.entry(i).colour.r, table.entry(i).colour.r);
        }
        QCOMPARE(suggestedTableName(read, path), key == QLatin1String("gpl") ? QStringLiteral("My paints")
                                                                              : QStringLiteral("paints"));
    }
};

TINTWISE_TEST_MAIN(TestPaletteFile)

#include "tst_palettefile.moc"
