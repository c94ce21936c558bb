#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/ColourText.h"

#include <QtTest>

#include "support/TestMain.h"

namespace {

// 8-bit channels of a percentage of CSS's examples.
double percent(double p)
{
    return p / 100.0;
}

} // namespace

class TestColourText : public QObject
{
    Q_OBJECT

private slots:
    // Rows whose colour is given as sRGB: read exactly.
    void exact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::addRow("#rrggbb") << "#6b8e23" << "#6b8e23";
        QTest::addRow("without #, upper case") << " 6B8E23 " << "#6b8e23";
        QTest::addRow("#rgb") << "#abc" << "#aabbcc";
        QTest::addRow("#rrggbbaa drops alpha") << "#6b8e2380" << "#6b8e23";
        QTest::addRow("r, g, b") << "107, 142, 35" << "#6b8e23";
        QTest::addRow("rgb() commas") << "rgb(107, 142, 35)" << "#6b8e23";
        QTest::addRow("rgba() commas") << "rgba(107,142,35,0.5)" << "#6b8e23";
        QTest::addRow("rgb() spaces and alpha") << "RGB(107 142 35 / 50%)" << "#6b8e23";
        QTest::addRow("rgb() percentages") << "rgb(100% 50% 0%)" << "#ff7f00";
        QTest::addRow("rgb() held to 0..255") << "rgb(300 -20 0)" << "#ff0000";
        QTest::addRow("rgb() none") << "rgb(none 255 none)" << "#00ff00";
        QTest::addRow("hsl() commas") << "hsl(240, 100%, 50%)" << "#0000ff";
        QTest::addRow("hsl() turn") << "hsl(0.5turn 100% 50%)" << "#00ffff";
        QTest::addRow("hsla() deg") << "hsla(120deg 100% 50% / 1)" << "#00ff00";
        QTest::addRow("hsl() bare numbers") << "hsl(0 100 50)" << "#ff0000";
        QTest::addRow("named") << "olivedrab" << "#6b8e23";
        QTest::addRow("named, mixed case") << "OliveDrab" << "#6b8e23";
        QTest::addRow("named gray") << "gray" << "#808080";
        QTest::addRow("named grey") << "darkslategrey" << "#2f4f4f";
        QTest::addRow("named gray twin") << "darkslategray" << "#2f4f4f";
        QTest::addRow("rebeccapurple") << "rebeccapurple" << "#663399";
        QTest::addRow("magenta twin") << "magenta" << "#ff00ff";
    }

    void exact()
    {
        QFETCH(QString, text);
        TextColour colour;
        QString reason;
        QVERIFY2(readColourText(text, &colour, &reason), qPrintable(reason));
        QTEST(eightBitHex(colour.rgb), "hex");
        const LabColour lab = rgbToLab(colour.rgb);
        QCOMPARE(colour.lab.L, lab.L);
        QCOMPARE(colour.lab.b, lab.b);
    }

    // CSS Color 4's own examples (its web-platform tests): the stated sRGB,
    // to within a step of 8 bits after the program's four-decimal matrices.
    void cssExamples_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        const double green = 128 / 255.0;
        QTest::addRow("lab() green") << "lab(46.2775% -47.5621 48.5837)" << 0.0 << green << 0.0;
        QTest::addRow("lab() numbers") << "lab(70 0 70)" << percent(76.62) << percent(66.36) << percent(5.58);
        QTest::addRow("lab() positive a") << "lab(50 50 0)" << percent(75.62) << percent(30.45) << percent(47.56);
        QTest::addRow("lab() white") << "lab(100% 0 0)" << 1.0 << 1.0 << 1.0;
        QTest::addRow("lab() black") << "lab(0% 0 0)" << 0.0 << 0.0 << 0.0;
        QTest::addRow("lch() green") << "lch(46.2775% 67.9892 134.3912)" << 0.0 << green << 0.0;
        QTest::addRow("oklab() green") << "oklab(51.975% -0.1403 0.10768)" << 0.0 << green << 0.0;
        QTest::addRow("oklab() percentages") << "oklab(51.975% -35.075% 26.92%)" << 0.0 << green << 0.0;
        QTest::addRow("oklch() green") << "oklch(51.975% 0.17686 142.495)" << 0.0 << green << 0.0;
        QTest::addRow("oklch() chroma percentage") << "oklch(51.975% 44.215% 142.495)" << 0.0 << green << 0.0;
        QTest::addRow("oklch() positive b") << "oklch(80% 0.15 160)" << percent(32.022) << percent(85.805)
                                            << percent(61.147);
        QTest::addRow("oklch() L as number") << "oklch(0.8 0.15 160deg)" << percent(32.022) << percent(85.805)
                                             << percent(61.147);
    }

    void cssExamples()
    {
        QFETCH(QString, text);
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        TextColour colour;
        QString reason;
        QVERIFY2(readColourText(text, &colour, &reason), qPrintable(reason));
        const double step = 1.0 / 255.0;
        QVERIFY2(qAbs(colour.rgb.r - r) < step && qAbs(colour.rgb.g - g) < step && qAbs(colour.rgb.b - b) < step,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(colour.rgb.r).arg(colour.rgb.g).arg(colour.rgb.b)));
    }

    // The program's own L*a*b*, as the command line takes it: matched as given.
    void programLab()
    {
        TextColour colour;
        QVERIFY(readColourText(QStringLiteral("lab:54.65, -28.22, 49.69"), &colour));
        QCOMPARE(colour.lab.L, 54.65);
        QCOMPARE(colour.lab.a, -28.22);
        QCOMPARE(eightBitHex(colour.rgb), QStringLiteral("#6b8e23"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addRow("empty") << "  " << "there is no text";
        QTest::addRow("two hex digits") << "#12" << "a hex colour has 3 or 6 digits 0-9 and a-f";
        QTest::addRow("not hex") << "#ggg" << "a hex colour has 3 or 6 digits 0-9 and a-f";
        QTest::addRow("three digits without #") << "100" << "\"100\" is no colour";
        QTest::addRow("two values") << "rgb(1, 2)" << "a colour function takes three values";
        QTest::addRow("unclosed") << "rgb(1 2 3" << "the closing \")\" is missing";
        QTest::addRow("unknown function") << "cmyk(1 2 3 4)" << "cmyk() is not a colour function read here";
        QTest::addRow("angle for a channel") << "rgb(1deg 2 3)" << "a value of rgb() is of the wrong kind";
        QTest::addRow("percent hue") << "hsl(50% 2% 3%)" << "a value of hsl() is of the wrong kind";
        QTest::addRow("word") << "notacolour" << "\"notacolour\" is no colour";
        QTest::addRow("transparent") << "transparent" << "\"transparent\" is no colour";
        QTest::addRow("above 255") << "300, 0, 0" << "r, g, b takes three whole numbers 0 to 255";
        QTest::addRow("fractions") << "1.5, 0, 0" << "r, g, b takes three whole numbers 0 to 255";
        QTest::addRow("lab: above 100") << "lab:120,0,0" << "lab: takes L* (0 to 100), a* and b*, separated by commas";
        QTest::addRow("nan") << "rgb(nan 0 0)" << "\"nan\" is no number";
        QTest::addRow("too long") << QString(300, QLatin1Char('a')) << "the text is too long for a colour";
    }

    void refused()
    {
        QFETCH(QString, text);
        TextColour colour{RgbColour{0.1, 0.2, 0.3}, LabColour{1, 2, 3}};
        QString reason;
        QVERIFY(!readColourText(text, &colour, &reason));
        QTEST(reason, "reason");
        QCOMPARE(colour.rgb.r, 0.1);
    }

    void copyTexts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addRow("hex") << int(ColourCopyFormat::Hex) << "" << "#6b8e23";
        QTest::addRow("css rgb") << int(ColourCopyFormat::CssRgb) << "" << "rgb(107 142 35)";
        QTest::addRow("decimal") << int(ColourCopyFormat::Decimal) << "" << "0.4196, 0.5569, 0.1373";
        QTest::addRow("name with hex") << int(ColourCopyFormat::NameWithHex) << "Olive Drab" << "Olive Drab #6b8e23";
        QTest::addRow("no name: hex alone") << int(ColourCopyFormat::NameWithHex) << "" << "#6b8e23";
    }

    void copyTexts()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        const RgbColour olive{107 / 255.0, 142 / 255.0, 35 / 255.0};
        QTEST(colourCopyText(ColourCopyFormat(format), olive, rgbToLab(olive), name), "text");
    }

    // CSS lab() is D50: green copies as CSS's own example gives it, and what
    // is copied reads back as the same 8-bit colour.
    void copyCssLab()
    {
        const RgbColour green{0, 128 / 255.0, 0};
        const QString text = colourCopyText(ColourCopyFormat::CssLab, green, rgbToLab(green));
        QVERIFY2(text.startsWith(QStringLiteral("lab(46.2")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" -47.5")) && text.contains(QStringLiteral(" 48.5")), qPrintable(text));
        for (const RgbColour& rgb : {green, RgbColour{107 / 255.0, 142 / 255.0, 35 / 255.0}, RgbColour{1, 1, 1},
                                     RgbColour{0.02, 0.9, 0.6}}) {
            TextColour back;
            QVERIFY(readColourText(colourCopyText(ColourCopyFormat::CssLab, rgb, rgbToLab(rgb)), &back));
            QCOMPARE(eightBitHex(back.rgb), eightBitHex(rgb));
        }
    }

    // Every copy text reads back as a colour.
    void copiedTextsReadBack()
    {
        const RgbColour olive{107 / 255.0, 142 / 255.0, 35 / 255.0};
        for (int f = 0; f < colourCopyFormatCount; ++f) {
            const QString text = colourCopyText(ColourCopyFormat(f), olive, rgbToLab(olive));
            TextColour back;
            if (ColourCopyFormat(f) == ColourCopyFormat::Decimal)
                continue; // 0..1 decimals are the program's own form, not a colour text
            QVERIFY2(readColourText(text, &back), qPrintable(text));
            QCOMPARE(eightBitHex(back.rgb), QStringLiteral("#6b8e23"));
        }
    }
};

TINTWISE_TEST_MAIN(TestColourText)

#include "tst_colourtext.moc"
