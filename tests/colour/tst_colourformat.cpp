#include "colour/ColourMetaTypes.h"
#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/NamedWebColours.h"
#include "tables/CLibColourTable.h"
#include "tables/SampleTable.h"
#include "tables/TableEntries.h"

#include <QColor>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

#include "support/TestMain.h"


class TestColourFormat : public QObject
{
    Q_OBJECT

private slots:
    void rgbComponent_data();
    void rgbComponent();
    void rgbComponentsKeepTheirOrder();
    void labComponents_data();
    void labComponents();
    void colourName_data();
    void colourName();
    void eightBitHexAgreesWithIntegers_data();
    void eightBitHexAgreesWithIntegers();
    void colourNameOfEveryEightBitValue();
    void eightBitValueOfEveryStep();
    void flatAreaShowsItsValue_data();
    void flatAreaShowsItsValue();
    void labRoundTripShowsEveryColourAgain();
    void sampleTableShowsTheWebValues();
};

void TestColourFormat::rgbComponent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("forceDecimal");
    QTest::addColumn<int>("rgbFormat");
    QTest::addColumn<QString>("text");

    QTest::addRow("1.0 integer") << 1.0 << 2 << false << 0 << "255";
    QTest::addRow("1.0 hex") << 1.0 << 2 << false << 2 << "0xff";
    QTest::addRow("1.0 decimal") << 1.0 << 2 << false << 1 << "1.00";
    QTest::addRow("0.5 integer") << 0.5 << 2 << false << 0 << "127";
    QTest::addRow("0.5 hex") << 0.5 << 2 << false << 2 << "0x7f";
    QTest::addRow("0.5 decimal") << 0.5 << 2 << false << 1 << "0.50";
    QTest::addRow("0.0 integer") << 0.0 << 2 << false << 0 << "0";
    QTest::addRow("0.0 hex zero-filled") << 0.0 << 2 << false << 2 << "0x00";
    QTest::addRow("0.0 decimal") << 0.0 << 2 << false << 1 << "0.00";
    // 0.7843 * 255 = 199.9965: 200 written with four decimals shows 200 again
    // (it showed 199 when the value was only truncated).
    QTest::addRow("0.7843 integer is 200, its four-decimal value") << 0.7843 << 2 << false << 0 << "200";
    QTest::addRow("0.7843 hex is 0xc8") << 0.7843 << 2 << false << 2 << "0xc8";
    QTest::addRow("0.99999 decimal rounds to 1.00") << 0.99999 << 2 << false << 1 << "1.00";
    QTest::addRow("0.99999 integer is 255") << 0.99999 << 2 << false << 0 << "255";
    // White through L*a*b* averaging comes back as 0.9999.
    QTest::addRow("0.9999 integer is 255") << 0.9999 << 2 << false << 0 << "255";
    // Values truly between two steps are still truncated.
    QTest::addRow("127.9 of 255 truncates to 127") << 127.9 / 255.0 << 2 << false << 0 << "127";
    QTest::addRow("199.5 of 255 truncates to 199") << 199.5 / 255.0 << 2 << false << 0 << "199";
    QTest::addRow("200/255 integer is exactly 200") << 200 / 255.0 << 2 << false << 0 << "200";
    QTest::addRow("200/255 hex lower case") << 200 / 255.0 << 2 << false << 2 << "0xc8";
    QTest::addRow("200/255 four decimals") << 200 / 255.0 << 4 << false << 1 << "0.7843";
    QTest::addRow("7/255 integer without leading zeros") << 7 / 255.0 << 2 << false << 0 << "7";
    QTest::addRow("7/255 hex zero-filled") << 7 / 255.0 << 2 << false << 2 << "0x07";
    QTest::addRow("171/255 hex lower case") << 171 / 255.0 << 2 << false << 2 << "0xab";
    // Rounded to four decimals before the decimal text: 0.00495 -> 0.005 -> 0.01.
    QTest::addRow("decimal rounds to four decimals first") << 0.00495 << 2 << false << 1 << "0.01";
    QTest::addRow("decimal with zero decimals") << 0.6 << 0 << false << 1 << "1";
    QTest::addRow("forceDecimal ignores integer format") << 0.5 << 2 << true << 0 << "0.50";
    QTest::addRow("forceDecimal ignores hex format") << 0.5 << 4 << true << 2 << "0.5000";
    QTest::addRow("stored format 5 is hex") << 0.5 << 2 << false << 5 << "0x7f";
    QTest::addRow("stored format -1 is hex") << 1.0 << 2 << false << -1 << "0xff";
    // Hand-edited files can hold components outside 0..1: the 8-bit value is
    // held to 0..255, the decimal text shows the value as stored.
    QTest::addRow("1.5 integer held to 255") << 1.5 << 2 << false << 0 << "255";
    QTest::addRow("1.5 hex held to 0xff") << 1.5 << 2 << false << 2 << "0xff";
    QTest::addRow("1.5 decimal as stored") << 1.5 << 2 << false << 1 << "1.50";
    QTest::addRow("-0.2 integer held to 0") << -0.2 << 2 << false << 0 << "0";
    QTest::addRow("-0.2 hex held to 0x00") << -0.2 << 2 << false << 2 << "0x00";
    QTest::addRow("-0.2 decimal as stored") << -0.2 << 2 << false << 1 << "-0.20";
    QTest::addRow("NaN integer is 0") << std::numeric_limits<double>::quiet_NaN() << 2 << false << 0
                                      << "0";
}

void TestColourFormat::rgbComponent()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, forceDecimal);
    QFETCH(int, rgbFormat);
    QFETCH(QString, text);

    // The same value in each channel gives the same text in each.
    const ColourComponentTexts texts =
        formatRgbComponents(RgbColour{value, value, value}, decimals, forceDecimal, rgbFormat);
    QCOMPARE(texts.first, text);
    QCOMPARE(texts.second, text);
    QCOMPARE(texts.third, text);
}

void TestColourFormat::rgbComponentsKeepTheirOrder()
{
    const RgbColour colour{200 / 255.0, 100 / 255.0, 50 / 255.0};
    const ColourComponentTexts integer = formatRgbComponents(colour, 2, false, 0);
    QCOMPARE(integer.first, QStringLiteral("200"));
    QCOMPARE(integer.second, QStringLiteral("100"));
    QCOMPARE(integer.third, QStringLiteral("50"));
    const ColourComponentTexts decimal = formatRgbComponents(colour, 4, true, 0);
    QCOMPARE(decimal.first, QStringLiteral("0.7843"));
    QCOMPARE(decimal.second, QStringLiteral("0.3922"));
    QCOMPARE(decimal.third, QStringLiteral("0.1961"));
}

void TestColourFormat::labComponents_data()
{
    QTest::addColumn<RgbColour>("rgb");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("L");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");

    QTest::addRow("white, 2 decimals") << RgbColour{1, 1, 1} << 2 << "100.00" << "0.01" << "-0.01";
    QTest::addRow("white, 4 decimals") << RgbColour{1, 1, 1} << 4 << "100.0000" << "0.0053" << "-0.0104";
    QTest::addRow("black") << RgbColour{0, 0, 0} << 2 << "0.00" << "0.00" << "0.00";
    // b* = -0.000074: no prior rounding, so the sign stays.
    QTest::addRow("dark grey keeps -0.00") << RgbColour{10 / 255.0, 10 / 255.0, 10 / 255.0} << 2
                                          << "2.74" << "0.00" << "-0.00";
    QTest::addRow("200/100/50, 2 decimals")
        << RgbColour{200 / 255.0, 100 / 255.0, 50 / 255.0} << 2 << "53.63" << "36.31" << "45.38";
    QTest::addRow("blue, 4 decimals") << RgbColour{0, 0, 1} << 4 << "32.3026" << "79.1967" << "-107.8637";
}

void TestColourFormat::labComponents()
{
    QFETCH(RgbColour, rgb);
    QFETCH(int, decimals);
    QFETCH(QString, L);
    QFETCH(QString, a);
    QFETCH(QString, b);

    const ColourComponentTexts texts = formatLabComponents(rgb, decimals);
    QCOMPARE(texts.first, L);
    QCOMPARE(texts.second, a);
    QCOMPARE(texts.third, b);
}

void TestColourFormat::colourName_data()
{
    QTest::addColumn<RgbColour>("rgb");
    QTest::addColumn<QString>("name");

    QTest::addRow("orange") << RgbColour{1, 0.5, 0} << "#ff8000";
    QTest::addRow("black") << RgbColour{0, 0, 0} << "#000000";
    QTest::addRow("white") << RgbColour{1, 1, 1} << "#ffffff";
    QTest::addRow("200/100/50") << RgbColour{200 / 255.0, 100 / 255.0, 50 / 255.0} << "#c86432";
    QTest::addRow("four-decimal 0.7843 is 200") << RgbColour{0.7843, 0.7843, 0.7843} << "#c8c8c8";
    // Values outside 0..1 come only from hand-edited files; they are held to
    // the nearest colour instead of falling back to black.
    QTest::addRow("above 1 held to 1") << RgbColour{1.5, 0, 0} << "#ff0000";
    QTest::addRow("below 0 held to 0") << RgbColour{-0.2, 1, 1} << "#00ffff";
    QTest::addRow("mixed out of range") << RgbColour{2.0, -1.0, 0.5} << "#ff0080";
    QTest::addRow("NaN held to 0") << RgbColour{std::nan(""), 1, 1} << "#00ffff";
}

void TestColourFormat::colourName()
{
    QFETCH(RgbColour, rgb);
    QFETCH(QString, name);

    QCOMPARE(::colourName(rgb), name);
}

void TestColourFormat::colourNameOfEveryEightBitValue()
{
    for (int v = 0; v <= 255; ++v) {
        const double c = v / 255.0;
        const QString hex = QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
        QCOMPARE(::colourName(RgbColour{c, 0, 1 - c}),
                 QStringLiteral("#") + hex + QStringLiteral("00")
                     + QStringLiteral("%1").arg(255 - v, 2, 16, QLatin1Char('0')));
    }
}

// v / 255 and its four-decimal form show v for all 256 values; halfway to
// the next step shows v too (truncated).
void TestColourFormat::eightBitValueOfEveryStep()
{
    for (int v = 0; v <= 255; ++v) {
        QCOMPARE(eightBitValue(v / 255.0), v);
        QCOMPARE(eightBitValue(roundToFourDecimals(v / 255.0)), v);
        QCOMPARE(eightBitValue((v + 0.5) / 255.0), v);
        QCOMPARE(eightBitValue((v + 0.9) / 255.0), v);
    }
}

void TestColourFormat::flatAreaShowsItsValue_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("rgbAverage");

    // The faults seen: a grey 11 picked 3 x 3 showed 10, and (200, 100, 50)
    // picked 1 x 1 with L*a*b* averaging showed 199.
    for (bool rgbAverage : {true, false}) {
        const char* mode = rgbAverage ? "RGB" : "L*a*b*";
        QTest::addRow("grey 11, 3 x 3, %s", mode) << 11 << 11 << 11 << 9 << rgbAverage;
        QTest::addRow("200/100/50, 1 x 1, %s", mode) << 200 << 100 << 50 << 1 << rgbAverage;
        QTest::addRow("white, 9 x 9, %s", mode) << 255 << 255 << 255 << 81 << rgbAverage;
        QTest::addRow("black, 5 x 5, %s", mode) << 0 << 0 << 0 << 25 << rgbAverage;
        QTest::addRow("7/128/254, 7 x 7, %s", mode) << 7 << 128 << 254 << 49 << rgbAverage;
    }
}

void TestColourFormat::flatAreaShowsItsValue()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, pixels);
    QFETCH(bool, rgbAverage);

    const QList<RgbColour> area(QVector<RgbColour>(pixels, RgbColour{red / 255.0, green / 255.0, blue / 255.0}).toList());
    const RgbColour average = averageColours(area, averagingModeFromSetting(rgbAverage));
    const ColourComponentTexts integer = formatRgbComponents(average, 2, false, 0);
    QCOMPARE(integer.first, QString::number(red));
    QCOMPARE(integer.second, QString::number(green));
    QCOMPARE(integer.third, QString::number(blue));
    const ColourComponentTexts hex = formatRgbComponents(average, 2, false, 2);
    QCOMPARE(hex.first, QStringLiteral("0x%1").arg(red, 2, 16, QLatin1Char('0')));
}

// L*a*b* averaging of one colour is labToRgb(rgbToLab(c)): every 8-bit colour
// (every fifth, for time) shows its own channel values again.
void TestColourFormat::labRoundTripShowsEveryColourAgain()
{
    for (int rgb = 0; rgb < (1 << 24); rgb += 5) {
        const int v[3] = {rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff};
        const RgbColour back = labToRgb(rgbToLab(RgbColour{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0}));
        const double c[3] = {back.r, back.g, back.b};
        for (int k = 0; k < 3; ++k) {
            if (eightBitValue(c[k]) != v[k])
                QFAIL(qPrintable(QStringLiteral("%1: channel %2 comes back as %3, shown %4")
                                     .arg(rgb, 6, 16, QLatin1Char('0')).arg(k).arg(c[k], 0, 'f', 4).arg(eightBitValue(c[k]))));
        }
    }
}

// The sample table holds each web colour with four decimals; every one of
// the 139 shows its web value in integer and hex (90 showed a channel one too
// low when the values were only truncated).
void TestColourFormat::sampleTableShowsTheWebValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(sampleTableFileName());
    QVERIFY(writeSampleTable(path));
    CLibColourTable table;
    qint64 line = 0;
    QCOMPARE(table.load(path, &line), 0);
    QCOMPARE(table.count(), namedWebColours().size());
    for (const ColourEntry& e : tableEntries(table)) {
        const auto row = std::find_if(namedWebColours().begin(), namedWebColours().end(),
                                      [&e](const NamedWebColour& r) { return e.name == QLatin1String(r.name); });
        QVERIFY2(row != namedWebColours().end(), qPrintable(e.name));
        const QColor web(QLatin1Char('#') + QLatin1String(row->rgb));
        const ColourComponentTexts shown = formatRgbComponents(e.colour, 2, false, 0);
        QCOMPARE(shown.first, QString::number(web.red()));
        QCOMPARE(shown.second, QString::number(web.green()));
        QCOMPARE(shown.third, QString::number(web.blue()));
    }
}

void TestColourFormat::eightBitHexAgreesWithIntegers_data()
{
    QTest::addColumn<double>("component");
    QTest::addColumn<QString>("hex");
    // A table's 0.5 listed as 127 beside #80.
    QTest::addRow("0.5: 127") << 0.5 << "#7f7f7f";
    QTest::addRow("four decimals of 128") << 0.502 << "#808080";
    QTest::addRow("white") << 1.0 << "#ffffff";
    QTest::addRow("beyond 1") << 1.5 << "#ffffff";
    QTest::addRow("below 0") << -0.2 << "#000000";
}

void TestColourFormat::eightBitHexAgreesWithIntegers()
{
    QFETCH(double, component);
    QFETCH(QString, hex);
    const RgbColour colour{component, component, component};
    QCOMPARE(eightBitHexText(colour), hex);
    const int integer = formatRgbComponents(colour, 2, false, int(RgbDisplayFormat::Integer)).first.toInt();
    QCOMPARE(hex.mid(1, 2).toInt(nullptr, 16), integer);
}

TINTWISE_TEST_MAIN(TestColourFormat)
#include "tst_colourformat.moc"
