#include "colour/ColourConversions.h"
#include "colour/CssColourSpaces.h"

#include <QtTest>

#include "support/TestMain.h"

class TestCssColourSpaces : public QObject
{
    Q_OBJECT

private slots:
    // The D50 white is CSS's D65 white after the Bradford adaptation (to the
    // matrices' printed precision), and black stays black.
    void labD50FixedPoints()
    {
        const XyzColour white = labD50ToXyzD65(LabColour{100, 0, 0});
        QVERIFY(qAbs(white.X - 100.0 * 0.3127 / 0.3290) < 1e-3);
        QVERIFY(qAbs(white.Y - 100.0) < 1e-9);
        QVERIFY(qAbs(white.Z - 100.0 * (1 - 0.3127 - 0.3290) / 0.3290) < 1e-3);
        const XyzColour black = labD50ToXyzD65(LabColour{0, 0, 0});
        QVERIFY(qAbs(black.X) + qAbs(black.Y) + qAbs(black.Z) < 1e-12);
    }

    // The two Bradford matrices are each other's inverse, and the two
    // directions of Lab undo each other (CSS's exact constants both ways).
    void labD50RoundTrip_data()
    {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addRow("mid grey") << 50.0 << 0.0 << 0.0;
        QTest::addRow("saturated red") << 54.29 << 80.8 << 69.89;
        QTest::addRow("dark blue, below the knee") << 4.0 << 10.0 << -30.0;
        QTest::addRow("white") << 100.0 << 0.0 << 0.0;
    }

    void labD50RoundTrip()
    {
        QFETCH(double, L);
        QFETCH(double, a);
        QFETCH(double, b);
        const LabColour back = xyzD65ToLabD50(labD50ToXyzD65(LabColour{L, a, b}));
        QVERIFY2(qAbs(back.L - L) < 1e-6 && qAbs(back.a - a) < 1e-6 && qAbs(back.b - b) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(back.L).arg(back.a).arg(back.b)));
    }

    // Oklab's own fixed points: the D65 white is L 1, a b 0 (CSS's matrices
    // are recalculated for that white); the round trip holds to 1e-9.
    void oklab()
    {
        const OklabColour white = xyzD65ToOklab(XyzColour{100.0 * 0.3127 / 0.3290, 100.0,
                                                          100.0 * (1 - 0.3127 - 0.3290) / 0.3290});
        QVERIFY(qAbs(white.L - 1.0) < 1e-6);
        QVERIFY(qAbs(white.a) < 1e-6 && qAbs(white.b) < 1e-6);
        const OklabColour colour{0.6, 0.1, -0.05};
        const OklabColour back = xyzD65ToOklab(oklabToXyzD65(colour));
        QVERIFY(qAbs(back.L - colour.L) < 1e-9 && qAbs(back.a - colour.a) < 1e-9 && qAbs(back.b - colour.b) < 1e-9);
    }

    void hslHsbAndCmyk_data()
    {
        QTest::addColumn<QString>("space");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        QTest::addRow("hsl red") << "hsl" << 0.0 << 1.0 << 0.5 << 1.0 << 0.0 << 0.0;
        QTest::addRow("hsl 480 is 120") << "hsl" << 480.0 << 1.0 << 0.5 << 0.0 << 1.0 << 0.0;
        QTest::addRow("hsl -120 is 240") << "hsl" << -120.0 << 1.0 << 0.5 << 0.0 << 0.0 << 1.0;
        QTest::addRow("hsl grey") << "hsl" << 77.0 << 0.0 << 0.25 << 0.25 << 0.25 << 0.25;
        QTest::addRow("hsb yellow") << "hsb" << 60.0 << 1.0 << 1.0 << 1.0 << 1.0 << 0.0;
        QTest::addRow("hsb 300 half") << "hsb" << 300.0 << 0.5 << 0.5 << 0.5 << 0.25 << 0.5;
        QTest::addRow("hsb 360 is 0") << "hsb" << 360.0 << 1.0 << 1.0 << 1.0 << 0.0 << 0.0;
        QTest::addRow("cmyk cyan") << "cmyk" << 1.0 << 0.0 << 0.0 << 1.0 << 0.0 << 1.0;
    }

    void hslHsbAndCmyk()
    {
        QFETCH(QString, space);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        RgbColour c;
        if (space == QLatin1String("hsl"))
            c = hslToRgb(x, y, z);
        else if (space == QLatin1String("hsb"))
            c = hsbToRgb(x, y, z);
        else
            c = naiveCmykToRgb(x, y, z, 0.0); // the expected r column is g's here
        if (space == QLatin1String("cmyk")) {
            QCOMPARE(c.r, 0.0);
            QCOMPARE(c.g, 1.0);
            QCOMPARE(c.b, 1.0);
            QCOMPARE(naiveCmykToRgb(0, 0, 0, 0.5).g, 0.5);
            return;
        }
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        QVERIFY2(qAbs(c.r - r) < 1e-12 && qAbs(c.g - g) < 1e-12 && qAbs(c.b - b) < 1e-12,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b)));
    }
};

TINTWISE_TEST_MAIN(TestCssColourSpaces)

#include "tst_csscolourspaces.moc"
