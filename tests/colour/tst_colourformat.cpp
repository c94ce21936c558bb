#include "colour/ColourFormat.h"

#include <QtTest>

#include <cmath>
#include <limits>

#include "support/TestMain.h"

Q_DECLARE_METATYPE(RgbColour)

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
    void colourNameOfEveryEightBitValue();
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
    // 0.7843 * 255 = 199.9965: truncated, not rounded.
    QTest::addRow("0.7843 integer truncates to 199") << 0.7843 << 2 << false << 0 << "199";
    QTest::addRow("0.7843 hex truncates to 0xc7") << 0.7843 << 2 << false << 2 << "0xc7";
    QTest::addRow("0.99999 decimal rounds to 1.00") << 0.99999 << 2 << false << 1 << "1.00";
    QTest::addRow("0.99999 integer truncates to 254") << 0.99999 << 2 << false << 0 << "254";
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

TINTWISE_TEST_MAIN(TestColourFormat)
#include "tst_colourformat.moc"
