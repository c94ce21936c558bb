// The two chart painters: each point drawn in its own colour at its place,
// the selection on top, black kept out of the triangle, the SVG drawing
// holding one ellipse a record, and labels that never cover each other.
#include "charts/ChartLabels.h"
#include "charts/ChartPoint.h"
#include "charts/LabPlotPainter.h"
#include "charts/TernaryChartPainter.h"
#include "colour/ColourConversions.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtTest>

namespace {

QVector<ChartPoint> pointsOf(const QVector<RgbColour>& colours)
{
    QVector<ChartPoint> points;
    for (int i = 0; i < colours.size(); ++i)
        points.append(chartPointFor(QStringLiteral("Colour %1").arg(i), colours.at(i), rgbToLab(colours.at(i))));
    return points;
}

// Twenty colours spread over the gamut, none black.
QVector<RgbColour> twentyColours()
{
    QVector<RgbColour> colours;
    for (int i = 0; i < 20; ++i)
        colours.append(RgbColour{(i % 4) / 3.0, (i / 4 % 5) / 4.0, ((i * 7) % 6) / 5.0 + 0.01});
    return colours;
}

int ellipseCount(const QByteArray& svg)
{
    return svg.count("<ellipse") + svg.count("<circle");
}

} // namespace

class TestChartPainters : public QObject
{
    Q_OBJECT

private slots:
    void plotDrawsEachPointInItsColour();
    void plotDrawsNearPointsOverFarOnes();
    void plotRingsTheSelectionOnTop();
    void ternaryPlacesPointsAndKeepsBlackOut();
    void svgHoldsAnEllipseARecord_data();
    void svgHoldsAnEllipseARecord();
    void labelsNeverOverlap();
};

void TestChartPainters::plotDrawsEachPointInItsColour()
{
    const QVector<ChartPoint> points = pointsOf({RgbColour{1, 0, 0}, RgbColour{0, 0, 1}, RgbColour{0.2, 0.7, 0.3}});
    ChartScene scene;
    scene.points = &points;
    LabPlotPainter painter;
    painter.setShowGamut(false);
    const LabView view = labViewPreset(LabViewPreset::Front);
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    painter.renderRaster(&image, view, scene);

    QCOMPARE(painter.screenPoints().size(), 3);
    const LabProjection projection(view, QSizeF(600, 400));
    for (const ChartPoint& point : points) {
        const QPoint at = projection.toPixel(point.lab).toPoint();
        QCOMPARE(QColor(image.pixel(at)).name(), QColor(point.shown).name());
    }
}

void TestChartPainters::plotDrawsNearPointsOverFarOnes()
{
    // The same a* and L*, so in the front view one covers the other: the
    // one with the smaller b* is nearer.
    const QVector<ChartPoint> points = {
        chartPointFor(QStringLiteral("near"), RgbColour{1, 0, 0}, LabColour{50, 20, -40}),
        chartPointFor(QStringLiteral("far"), RgbColour{0, 0, 1}, LabColour{50, 20, 40}),
    };
    ChartScene scene;
    scene.points = &points;
    LabPlotPainter painter;
    painter.setShowGamut(false);
    const LabView view = labViewPreset(LabViewPreset::Front);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    painter.renderRaster(&image, view, scene);
    const QPoint at = LabProjection(view, QSizeF(400, 400)).toPixel(50, 20, 0).toPoint();
    QCOMPARE(QColor(image.pixel(at)).name(), QStringLiteral("#ff0000"));
    QCOMPARE(painter.screenPoints().last().row, 0);
}

void TestChartPainters::plotRingsTheSelectionOnTop()
{
    const QVector<ChartPoint> points = {
        chartPointFor(QStringLiteral("near"), RgbColour{1, 0, 0}, LabColour{50, 20, -40}),
        chartPointFor(QStringLiteral("far, selected"), RgbColour{0, 0, 1}, LabColour{50, 20, 40}),
    };
    ChartScene scene;
    scene.points = &points;
    scene.selectedRows = {1};
    LabPlotPainter painter;
    painter.setShowGamut(false);
    const LabView view = labViewPreset(LabViewPreset::Front);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    painter.renderRaster(&image, view, scene);
    const QPointF centre = LabProjection(view, QSizeF(400, 400)).toPixel(50, 20, 0);
    QCOMPARE(QColor(image.pixel(centre.toPoint())).name(), QStringLiteral("#0000ff"));
    // A light ring just outside the disc.
    const double r = painter.pointRadius();
    const QColor ring = image.pixel((centre + QPointF(r + 1.2, 0)).toPoint());
    QVERIFY2(ring.lightness() > 200, qPrintable(ring.name()));
    QCOMPARE(painter.screenPoints().last().row, 1);
}

void TestChartPainters::ternaryPlacesPointsAndKeepsBlackOut()
{
    const QVector<ChartPoint> points = pointsOf({RgbColour{1, 0, 0}, RgbColour{0, 0, 0}, RgbColour{0, 0.6, 0}});
    ChartScene scene;
    scene.points = &points;
    TernaryChartPainter painter;
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    painter.renderRaster(&image, scene);

    QCOMPARE(painter.screenPoints().size(), 2);
    const TernaryFrame frame = TernaryChartPainter::frameFor(QSizeF(500, 500), QFont());
    QCOMPARE(QColor(image.pixel(frame.redCorner().toPoint() + QPoint(0, 2))).name(), QStringLiteral("#ff0000"));
    // Dark green is green in proportion: the green corner.
    QCOMPARE(QPointF(painter.screenPoints().at(1).x, painter.screenPoints().at(1).y).toPoint(),
             frame.greenCorner().toPoint());
    QCOMPARE(painter.screenPoints().at(1).row, 2);
}

void TestChartPainters::svgHoldsAnEllipseARecord_data()
{
    QTest::addColumn<bool>("ternary");
    QTest::addColumn<int>("blackCount");
    QTest::addRow("3D plot") << false << 0;
    QTest::addRow("3D plot, black included") << false << 2;
    QTest::addRow("ternary chart") << true << 0;
    QTest::addRow("ternary chart, black apart") << true << 2;
}

void TestChartPainters::svgHoldsAnEllipseARecord()
{
    QFETCH(bool, ternary);
    QFETCH(int, blackCount);
    QVector<RgbColour> colours = twentyColours();
    for (int i = 0; i < blackCount; ++i)
        colours.append(RgbColour{0, 0, 0});
    const QVector<ChartPoint> points = pointsOf(colours);
    ChartScene scene;
    scene.points = &points;
    // The current pick is marked, but not as an ellipse.
    scene.hasPick = true;
    scene.pickRgb = RgbColour{0.5, 0.4, 0.3};
    scene.pickLab = rgbToLab(scene.pickRgb);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(800, 600));
    generator.setViewBox(QRect(0, 0, 800, 600));
    {
        QPainter p(&generator);
        if (ternary) {
            TernaryChartPainter painter;
            painter.paintVector(&p, QSizeF(800, 600), scene);
        } else {
            LabPlotPainter painter;
            painter.paintVector(&p, QSizeF(800, 600), labViewPreset(LabViewPreset::Reset), scene);
        }
    }
    const int expected = ternary ? 20 : 20 + blackCount;
    QCOMPARE(ellipseCount(buffer.data()), expected);
}

void TestChartPainters::labelsNeverOverlap()
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    LabelPlacer placer(&painter, QRectF(0, 0, 300, 200));
    QVERIFY(placer.place(QStringLiteral("first"), QPointF(100, 100), Qt::AlignCenter));
    QVERIFY(!placer.place(QStringLiteral("second"), QPointF(104, 101), Qt::AlignCenter));
    QVERIFY(placer.place(QStringLiteral("apart"), QPointF(100, 160), Qt::AlignCenter));
    QVERIFY(!placer.place(QStringLiteral("off the edge"), QPointF(298, 20), Qt::AlignLeft));
    placer.reserve(QRectF(0, 0, 50, 50));
    QVERIFY(!placer.place(QStringLiteral("reserved"), QPointF(10, 10), Qt::AlignLeft | Qt::AlignTop));
    const QVector<QRectF> boxes = placer.placed();
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY(!boxes.at(i).intersects(boxes.at(j)));
}

TINTWISE_TEST_MAIN(TestChartPainters)
#include "tst_chartpainters.moc"
