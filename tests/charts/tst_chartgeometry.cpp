// The charts' pure geometry: where the 3D projection puts an L*a*b* value in
// each straight view, what is near and far, the Maxwell triangle's placement
// (black apart), the edge of the sRGB gamut, point sizes and hit tests.
#include "charts/ChartPoint.h"
#include "charts/LabView.h"
#include "charts/SrgbGamutOutline.h"
#include "charts/TernaryPlacement.h"
#include "colour/ColourConversions.h"
#include "colour/ColourMetaTypes.h"
#include "support/TestMain.h"

#include <QtMath>
#include <QtTest>

#include <cmath>
#include <limits>

class TestChartGeometry : public QObject
{
    Q_OBJECT

private slots:
    void projectionLandsOnItsPixel_data();
    void projectionLandsOnItsPixel();
    void depthSortsNearAndFar();
    void viewsStayBounded();
    void ternaryPlacement_data();
    void ternaryPlacement();
    void blackHasNoProportions_data();
    void blackHasNoProportions();
    void ternaryFrameFitsItsArea();
    void gamutEdge_data();
    void gamutEdge();
    void gamutWireframeShape();
    void pointRadiusShrinksAsPointsCrowd();
    void frontPointWins();
};

void TestChartGeometry::projectionLandsOnItsPixel_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("pan");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QPointF>("pixel");

    // A 460 x 230 viewport: its shorter side holds 2 x 115 units, so one
    // unit is one pixel at zoom 1, and the centre (L* 50, a* 0, b* 0) is at
    // (230, 115). Pixels grow downwards.
    const int top = int(LabViewPreset::Top);
    const int front = int(LabViewPreset::Front);
    const int side = int(LabViewPreset::Side);
    QTest::addRow("top: a* right, b* up") << top << 1.0 << QPointF() << 70.0 << 40.0 << -30.0 << QPointF(270, 145);
    QTest::addRow("top: L* does not show") << top << 1.0 << QPointF() << 5.0 << 40.0 << -30.0 << QPointF(270, 145);
    QTest::addRow("front: a* right, L* up") << front << 1.0 << QPointF() << 70.0 << 40.0 << -30.0 << QPointF(270, 95);
    QTest::addRow("front: b* does not show") << front << 1.0 << QPointF() << 70.0 << 40.0 << 90.0 << QPointF(270, 95);
    QTest::addRow("side: b* right, L* up") << side << 1.0 << QPointF() << 70.0 << 40.0 << -30.0 << QPointF(200, 95);
    QTest::addRow("side: a* does not show") << side << 1.0 << QPointF() << 70.0 << -80.0 << -30.0 << QPointF(200, 95);
    QTest::addRow("front: white at the top") << front << 1.0 << QPointF() << 100.0 << 0.0 << 0.0 << QPointF(230, 65);
    QTest::addRow("front: black at the foot") << front << 1.0 << QPointF() << 0.0 << 0.0 << 0.0 << QPointF(230, 165);
    QTest::addRow("front, zoom 2, panned") << front << 2.0 << QPointF(10, -5) << 70.0 << 40.0 << -30.0
                                           << QPointF(320, 70);
}

void TestChartGeometry::projectionLandsOnItsPixel()
{
    QFETCH(int, preset);
    QFETCH(double, zoom);
    QFETCH(QPointF, pan);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QPointF, pixel);

    LabView view = labViewPreset(LabViewPreset(preset));
    view.zoom = zoom;
    view.pan = pan;
    const LabProjection projection(view, QSizeF(460, 230));
    const QPointF at = projection.toPixel(LabColour{L, a, b});
    QVERIFY2(std::abs(at.x() - pixel.x()) < 1e-9 && std::abs(at.y() - pixel.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
}

void TestChartGeometry::depthSortsNearAndFar()
{
    const QSizeF size(400, 400);
    // Front: b* points away from the viewer.
    const LabProjection front(labViewPreset(LabViewPreset::Front), size);
    QVERIFY(front.depth(50, 0, 50) > front.depth(50, 0, -50));
    // Top: the viewer looks down, so a light colour is nearer than a dark one.
    const LabProjection top(labViewPreset(LabViewPreset::Top), size);
    QVERIFY(top.depth(90, 0, 0) < top.depth(10, 0, 0));
    // Side: b* to the right, so a* points towards the viewer.
    const LabProjection side(labViewPreset(LabViewPreset::Side), size);
    QVERIFY(side.depth(50, 60, 0) < side.depth(50, -60, 0));
}

void TestChartGeometry::viewsStayBounded()
{
    LabView view;
    view.yaw = 350.0;
    view.pitch = 120.0;
    view.zoom = 1000.0;
    LabView bounded = boundedLabView(view);
    QCOMPARE(bounded.yaw, -10.0);
    QCOMPARE(bounded.pitch, 90.0);
    QCOMPARE(bounded.zoom, 40.0);
    view.pitch = -200.0;
    view.zoom = 0.0;
    bounded = boundedLabView(view);
    QCOMPARE(bounded.pitch, -90.0);
    QCOMPARE(bounded.zoom, 0.25);
}

void TestChartGeometry::ternaryPlacement_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<QPointF>("unitPoint");

    const double h = std::sqrt(3.0) / 2.0;
    QTest::addRow("red: the top corner") << 1.0 << 0.0 << 0.0 << QPointF(0.5, 0.0);
    QTest::addRow("dark red: the same corner") << 0.2 << 0.0 << 0.0 << QPointF(0.5, 0.0);
    QTest::addRow("green: bottom left") << 0.0 << 1.0 << 0.0 << QPointF(0.0, h);
    QTest::addRow("blue: bottom right") << 0.0 << 0.0 << 1.0 << QPointF(1.0, h);
    QTest::addRow("white: the centre") << 1.0 << 1.0 << 1.0 << QPointF(0.5, h * 2.0 / 3.0);
    QTest::addRow("grey: the centre too") << 0.5 << 0.5 << 0.5 << QPointF(0.5, h * 2.0 / 3.0);
    QTest::addRow("yellow: the middle of red-green") << 1.0 << 1.0 << 0.0 << QPointF(0.25, h / 2.0);
    QTest::addRow("2:1:1 halfway down") << 0.5 << 0.25 << 0.25 << QPointF(0.5, h / 2.0);
    QTest::addRow("a component below 0 counts as 0") << -0.5 << 1.0 << 0.0 << QPointF(0.0, h);
}

void TestChartGeometry::ternaryPlacement()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(QPointF, unitPoint);

    TernaryProportions p;
    QVERIFY(ternaryProportions(RgbColour{r, g, b}, &p));
    QVERIFY(std::abs(p.red + p.green + p.blue - 1.0) < 1e-12);
    const QPointF at = ternaryUnitPoint(p);
    QVERIFY2(std::abs(at.x() - unitPoint.x()) < 1e-12 && std::abs(at.y() - unitPoint.y()) < 1e-12,
             qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));

    // The point a chart holds is the same.
    const ChartPoint point = chartPointFor(QStringLiteral("x"), RgbColour{r, g, b}, LabColour());
    QVERIFY(point.placed);
    QCOMPARE(point.ternary, at);
}

void TestChartGeometry::blackHasNoProportions_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("black") << 0.0 << 0.0 << 0.0;
    QTest::addRow("below black") << -0.2 << -1.0 << 0.0;
    QTest::addRow("NaN") << nan << 0.0 << 0.0;
}

void TestChartGeometry::blackHasNoProportions()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    TernaryProportions p;
    QVERIFY(!ternaryProportions(RgbColour{r, g, b}, &p));
    QVERIFY(!chartPointFor(QStringLiteral("Jet"), RgbColour{r, g, b}, LabColour()).placed);
}

void TestChartGeometry::ternaryFrameFitsItsArea()
{
    // A wide area: the height decides, and the triangle is centred across.
    const double h = std::sqrt(3.0) / 2.0;
    const TernaryFrame wide(QRectF(10, 20, 400, 100 * h));
    QCOMPARE(wide.side(), 100.0);
    QVERIFY(std::abs(wide.redCorner().x() - 210.0) < 1e-9);
    QVERIFY(std::abs(wide.redCorner().y() - 20.0) < 1e-9);
    QVERIFY(std::abs(wide.greenCorner().x() - 160.0) < 1e-9);
    QVERIFY(std::abs(wide.blueCorner().x() - 260.0) < 1e-9);
    // A tall area: the width decides, and the triangle is centred down.
    const TernaryFrame tall(QRectF(0, 0, 200, 400));
    QCOMPARE(tall.side(), 200.0);
    QVERIFY(std::abs(tall.greenCorner().y() - (200.0 + 100.0 * h)) < 1e-9);
    QCOMPARE(TernaryFrame(QRectF(0, 0, -5, 10)).side(), 0.0);
}

void TestChartGeometry::gamutEdge_data()
{
    QTest::addColumn<RgbColour>("primary");
    QTest::addColumn<double>("edgeChroma");
    // The sRGB primaries and secondaries lie on the gamut's edge: at their
    // own lightness and hue, the largest chroma is theirs (-1).
    QTest::addRow("red") << RgbColour{1, 0, 0} << -1.0;
    QTest::addRow("green") << RgbColour{0, 1, 0} << -1.0;
    QTest::addRow("blue") << RgbColour{0, 0, 1} << -1.0;
    QTest::addRow("cyan") << RgbColour{0, 1, 1} << -1.0;
    QTest::addRow("magenta") << RgbColour{1, 0, 1} << -1.0;
    // But yellow's cusp is a spike: along its hue at its L* the gamut ends
    // at C* 26.5, and only yellow itself (96.9) lies farther out.
    QTest::addRow("yellow: a spike beyond the edge") << RgbColour{1, 1, 0} << 26.5;
}

void TestChartGeometry::gamutEdge()
{
    QFETCH(RgbColour, primary);
    QFETCH(double, edgeChroma);
    const LabColour lab = rgbToLab(primary);
    const double chroma = edgeChroma < 0.0 ? std::hypot(lab.a, lab.b) : edgeChroma;
    const double edge = maxSrgbChroma(lab.L, std::atan2(lab.b, lab.a));
    // The conversions' four-decimal matrices are not exact inverses.
    QVERIFY2(std::abs(edge - chroma) < 0.3, qPrintable(QStringLiteral("%1 against %2").arg(edge).arg(chroma)));
}

void TestChartGeometry::gamutWireframeShape()
{
    QVERIFY(labInSrgbGamut(LabColour{50, 0, 0}));
    QVERIFY(labInSrgbGamut(LabColour{100, 0, 0}));
    QVERIFY(!labInSrgbGamut(LabColour{50, 120, 0}));
    QVERIFY(!labInSrgbGamut(LabColour{101, 0, 0}));
    QCOMPARE(maxSrgbChroma(0.0, 1.0), 0.0);
    QCOMPARE(maxSrgbChroma(100.0, 1.0), 0.0);

    const GamutWireframe frame = srgbGamutWireframe({25.0, 50.0, 75.0}, 36, 6, 20);
    QCOMPARE(frame.rings.size(), 3);
    QCOMPARE(frame.meridians.size(), 6);
    for (const QVector<LabColour>& ring : frame.rings) {
        QCOMPARE(ring.size(), 36);
        for (const LabColour& lab : ring) {
            QVERIFY(labInSrgbGamut(lab));
            QVERIFY(std::hypot(lab.a, lab.b) > 10.0);
        }
    }
    for (const QVector<LabColour>& line : frame.meridians) {
        QCOMPARE(line.size(), 21);
        QCOMPARE(line.first().L, 0.0);
        QCOMPARE(line.last().L, 100.0);
    }
}

void TestChartGeometry::pointRadiusShrinksAsPointsCrowd()
{
    const double area = 1000.0 * 1000.0;
    QCOMPARE(chartPointRadius(20, area), 7.0);
    QCOMPARE(chartPointRadius(0, area), 7.0);
    const double many = chartPointRadius(31881, area);
    const double most = chartPointRadius(100000, area);
    QVERIFY(many < 7.0);
    QVERIFY(most < many);
    QVERIFY(most >= 1.2);
    QCOMPARE(chartPointRadius(100000000, area), 1.2);
    // Zoomed in, the same points may grow, up to twice.
    QCOMPARE(chartPointRadius(100000, area, 4.0), 2.0 * most);
}

void TestChartGeometry::frontPointWins()
{
    const QVector<ScreenPoint> drawn = {{10, 10, 0}, {12, 10, 1}, {100, 100, 2}};
    QCOMPARE(frontPointAt(drawn, QPointF(11, 10), 3.0), 1);
    QCOMPARE(frontPointAt(drawn, QPointF(8, 10), 3.0), 0);
    QCOMPARE(frontPointAt(drawn, QPointF(100, 103), 3.0), 2);
    QCOMPARE(frontPointAt(drawn, QPointF(50, 50), 3.0), -1);
    QCOMPARE(frontPointAt({}, QPointF(0, 0), 3.0), -1);
}

TINTWISE_TEST_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
