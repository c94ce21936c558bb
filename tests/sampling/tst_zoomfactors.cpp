#include "sampling/ZoomFactors.h"
#include "support/TestMain.h"

#include <QtTest>

class TestZoomFactors : public QObject
{
    Q_OBJECT

private slots:
    void fitTakesTheLargestStepThatShowsTheWholeImage_data();
    void fitTakesTheLargestStepThatShowsTheWholeImage();
    void devicePixelsOfAScaledScreen_data();
    void devicePixelsOfAScaledScreen();
};

void TestZoomFactors::fitTakesTheLargestStepThatShowsTheWholeImage_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("index");
    QTest::addRow("a photo in a laptop's view: 0.2 x 6000 = 1200") << QSize(6000, 4000) << QSize(1280, 900) << 0;
    QTest::addRow("height decides: 0.25 x 3000 = 750 fits 800") << QSize(2000, 3000) << QSize(1500, 800) << 1;
    QTest::addRow("exactly the view's width at 0.5") << QSize(2000, 1000) << QSize(1000, 900) << 4;
    QTest::addRow("one pixel short of 0.5") << QSize(2000, 1000) << QSize(999, 900) << 3;
    QTest::addRow("rounded as the view sizes its image: 0.6 x 1001 = 600.6 is 601") << QSize(1001, 100)
                                                                                    << QSize(600, 900) << 4;
    QTest::addRow("the same size as the view: actual size") << QSize(800, 600) << QSize(800, 600) << 7;
    QTest::addRow("a small image is shown as large as fits: 6.0") << QSize(100, 50) << QSize(800, 600) << 15;
    QTest::addRow("a small image up to 2.5") << QSize(300, 100) << QSize(800, 600) << 11;
    QTest::addRow("too large even at 0.2: the smallest step") << QSize(20000, 100) << QSize(800, 600) << 0;
    QTest::addRow("no image: actual size") << QSize() << QSize(800, 600) << 7;
    QTest::addRow("no view: actual size") << QSize(800, 600) << QSize(0, 0) << 7;
}

void TestZoomFactors::fitTakesTheLargestStepThatShowsTheWholeImage()
{
    QFETCH(QSize, image);
    QFETCH(QSize, view);
    QFETCH(int, index);
    QCOMPARE(fitZoomIndex(image, view), index);
}

void TestZoomFactors::devicePixelsOfAScaledScreen_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("device");
    QTest::addRow("ratio 1") << 1.0 << 7.0 << 7;
    QTest::addRow("ratio 1, within a pixel") << 1.0 << 7.9 << 7;
    QTest::addRow("ratio 2, an even device pixel") << 2.0 << 10.0 << 20;
    QTest::addRow("ratio 2, an odd one") << 2.0 << 10.5 << 21;
    QTest::addRow("ratio 1.5, a whole pixel off by rounding") << 1.5 << 1.0 / 1.5 << 1;
    QTest::addRow("ratio 1.25") << 1.25 << 4.0 / 1.25 << 4;
    QTest::addRow("left of the widget") << 2.0 << -0.5 << -1;
}

void TestZoomFactors::devicePixelsOfAScaledScreen()
{
    QFETCH(double, ratio);
    QFETCH(double, position);
    QFETCH(int, device);
    QCOMPARE(deviceCoordinate(position, ratio), device);
    // The widget that holds device pixels [0, device] reaches the last one.
    if (device >= 0) {
        const int extent = widgetExtent(device + 1, ratio);
        QVERIFY(extent * ratio >= device + 1 - 1e-9);
        QVERIFY((extent - 1) * ratio < device + 1);
    }
}

TINTWISE_TEST_MAIN(TestZoomFactors)
#include "tst_zoomfactors.moc"
