// Reading a list's filter box: names, hex prefixes and closeness to a colour.
#include "colour/ColourConversions.h"
#include "colour/ColourFilter.h"

#include <QtTest>

#include "support/TestMain.h"

Q_DECLARE_METATYPE(ColourFilter::Kind)

class TestColourFilter : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<ColourFilter::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("distance");
        using K = ColourFilter::Kind;
        QTest::addRow("empty") << "" << K::All << "" << 0.0;
        QTest::addRow("blanks only") << "   " << K::All << "" << 0.0;
        QTest::addRow("name folded") << "  Olive  DRAB " << K::Name << "olive drab" << 0.0;
        QTest::addRow("accents dropped") << "Crème Brûlée" << K::Name << "creme brulee" << 0.0;
        QTest::addRow("hex prefix lower-cased") << "#6B8" << K::HexPrefix << "#6b8" << 0.0;
        QTest::addRow("one hex digit") << "#6" << K::HexPrefix << "#6" << 0.0;
        QTest::addRow("six hex digits") << "#6b8e23" << K::HexPrefix << "#6b8e23" << 0.0;
        QTest::addRow("seven digits are a name") << "#6b8e231" << K::Name << "#6b8e231" << 0.0;
        QTest::addRow("# alone is a name") << "#" << K::Name << "#" << 0.0;
        QTest::addRow("# and a word is a name") << "#1 Red" << K::Name << "#1 red" << 0.0;
        QTest::addRow("near with distance") << "~#6b8e23 5" << K::Near << "" << 5.0;
        QTest::addRow("near, fraction") << "~ #6b8e23 0.5" << K::Near << "" << 0.5;
        QTest::addRow("near without distance") << "~#6b8e23" << K::Near << "" << defaultFilterDistance;
        QTest::addRow("near a CSS name") << "~olivedrab 2" << K::Near << "" << 2.0;
        QTest::addRow("near r, g, b alone") << "~107, 142, 35" << K::Near << "" << defaultFilterDistance;
        QTest::addRow("near r, g, b, distance") << "~107, 142, 35 3" << K::Near << "" << 3.0;
        QTest::addRow("near rgb() with blanks") << "~rgb(107 142 35)" << K::Near << "" << defaultFilterDistance;
        QTest::addRow("near nothing") << "~" << K::Invalid << "" << 0.0;
        QTest::addRow("near no colour") << "~notacolour 5" << K::Invalid << "" << 0.0;
        QTest::addRow("zero distance") << "~#6b8e23 0" << K::Invalid << "" << 0.0;
        QTest::addRow("negative distance") << "~#6b8e23 -2" << K::Invalid << "" << 0.0;
        QTest::addRow("distance not a number") << "~#6b8e23 nan" << K::Invalid << "" << 0.0;
    }
    void kinds()
    {
        QFETCH(QString, typed);
        QFETCH(ColourFilter::Kind, kind);
        QFETCH(QString, text);
        QFETCH(double, distance);
        const ColourFilter filter = parseColourFilter(typed);
        QCOMPARE(filter.kind, kind);
        if (kind == ColourFilter::Kind::Invalid) {
            QVERIFY(!filter.reason.isEmpty());
            return;
        }
        QCOMPARE(filter.text, text);
        if (kind == ColourFilter::Kind::Near)
            QCOMPARE(filter.distance, distance);
    }

    // The colour of a closeness filter is the one ColourText reads.
    void nearColour()
    {
        const ColourFilter filter = parseColourFilter(QStringLiteral("~#6b8e23 5"));
        const LabColour expected = rgbToLab(RgbColour{107 / 255.0, 142 / 255.0, 35 / 255.0});
        QVERIFY(qAbs(filter.lab.L - expected.L) < 1e-6);
        QVERIFY(qAbs(filter.lab.a - expected.a) < 1e-6);
        QVERIFY(qAbs(filter.lab.b - expected.b) < 1e-6);
    }

    void nameMatching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("holds");
        QTest::addRow("substring, any case") << "Olive Drab" << "VE DR" << true;
        QTest::addRow("accented name, plain text") << "Crème brûlée" << "creme" << true;
        QTest::addRow("plain name, accented text") << "Creme" << "Crème" << true;
        QTest::addRow("not held") << "Olive Drab" << "olives" << false;
    }
    void nameMatching()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, holds);
        const ColourFilter filter = parseColourFilter(typed);
        QCOMPARE(filter.kind, ColourFilter::Kind::Name);
        QCOMPARE(nameHoldsFolded(name, filter.text), holds);
    }

    // A pasted file is cut to the box's length before it is read.
    void longTextIsBounded()
    {
        const ColourFilter filter = parseColourFilter(QString(100000, QLatin1Char('a')));
        QCOMPARE(filter.text.size(), colourFilterMaxLength);
    }
};

TINTWISE_TEST_MAIN(TestColourFilter)
#include "tst_colourfilter.moc"
