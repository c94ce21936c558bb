// The image view on a real X display (Xvfb), run at device pixel ratio 1
// and, with QT_SCALE_FACTOR=2, at 2: at actual size one image pixel lies on
// one device pixel, a click picks the image pixel painted under it, and the
// checkerboard, the zoom steps and the selection frames are where they are at
// ratio 1, in device pixels.
#include "ViewFixture.h"

#include "sample/CMultipleSelect.h"
#include "sample/CPickMarker.h"
#include "sampling/ImageSampling.h"
#include "sampling/SelectionMarkers.h"
#include "sampling/ZoomFactors.h"

#include <QAction>
#include <QRubberBand>
#include <QScreen>
#include <QSignalSpy>

namespace {

// Every pixel a colour of its own.
QImage uniqueImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * 7 + y * 13) % 256));
    return image;
}

// A press and release at a widget position with the fraction a scaled
// screen gives: device pixel d of ratio r is widget position d / r.
void clickAt(QWidget* widget, const QPointF& position)
{
    const QPointF global = QPointF(widget->mapToGlobal(QPoint(0, 0))) + position;
    QMouseEvent press(QEvent::MouseButtonPress, position, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void moveTo(QWidget* widget, const QPointF& position)
{
    const QPointF global = QPointF(widget->mapToGlobal(QPoint(0, 0))) + position;
    QMouseEvent move(QEvent::MouseMove, position, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The widget as painted, in device pixels.
QImage painted(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestImageViewScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_settings.reset(new ViewSettings); }
    void cleanup() { m_settings.reset(); }

    void clickPicksThePixelUnderIt_data();
    void clickPicksThePixelUnderIt();
    void pickMarkerHugsThePick();
    void rubberBandAndStatusTakeDevicePixels();
    void checkerboardKeepsItsSquares();
    void framesSitOnTheirPixels();

private:
    double m_ratio = 1.0;
    std::unique_ptr<ViewSettings> m_settings;
};

void TestImageViewScaled::initTestCase()
{
    qRegisterMetaType<PickedColour>();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The scaled run must really be scaled.
    m_ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), m_ratio);
}

void TestImageViewScaled::clickPicksThePixelUnderIt_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addRow("actual size") << ZoomIndexActualSize;
    QTest::addRow("zoom 2.0") << 10;
    QTest::addRow("zoom 1.25") << 8;
    QTest::addRow("zoom 3.0") << 12;
    QTest::addRow("zoom 0.5") << 4;
}

// For device pixels odd and even, the 1x1 pick at each is the one image
// pixel painted on it, and the image takes the zoom factor's device pixels.
void TestImageViewScaled::clickPicksThePixelUnderIt()
{
    QFETCH(int, zoomIndex);
    const QImage image = uniqueImage(60, 40);
    ViewPage fixture(m_settings->settings(), image);
    fixture.zoomTo(zoomIndex);
    CImageWidget* widget = fixture.widget();
    QCOMPARE(widget->pixelRatio(), m_ratio);
    const double f = factorForZoomIndex(zoomIndex);
    const QSize zoomed = zoomedImageSize(image.size(), f);
    // Whole widget pixels around the zoomed image, no more.
    QCOMPARE(widget->size(), widgetSize(zoomed, m_ratio));
    QVERIFY(widget->width() * m_ratio - zoomed.width() < m_ratio);

    const QImage shown = painted(widget);
    QSignalSpy picked(widget, &CImageWidget::colourPicked);
    int clicks = 0;
    for (int dy : {0, 1, 2, 3, 9, 20}) {
        for (int dx : {0, 1, 2, 3, 7, 11, 24, 25}) {
            if (dx >= zoomed.width() || dy >= zoomed.height())
                continue;
            const QPoint device(dx, dy);
            const QPoint pixel(imageCoordinate(dx, f), imageCoordinate(dy, f));
            clickAt(widget, QPointF(dx / m_ratio, dy / m_ratio));
            QCOMPARE(picked.count(), ++clicks);
            const QRect area = picked.last().at(1).toRect();
            QVERIFY2(area == QRect(pixel, QSize(1, 1)),
                     qPrintable(QStringLiteral("device pixel (%1, %2) picked %3,%4 %5x%6, not (%7, %8)")
                                    .arg(dx).arg(dy).arg(area.x()).arg(area.y()).arg(area.width())
                                    .arg(area.height()).arg(pixel.x()).arg(pixel.y())));
            const RgbColour colour = picked.last().at(0).value<PickedColour>().rgb;
            QVERIFY(sameColour(colour, rgbOf(QColor(image.pixel(pixel)))));
            // Above actual size the pixel is painted as it is, so the click
            // takes what the user sees there.
            if (f >= 1.0)
                QCOMPARE(shown.pixel(device), image.pixel(pixel));
        }
    }
    // The last device column and row of the image.
    const QPoint last(zoomed.width() - 1, zoomed.height() - 1);
    clickAt(widget, QPointF(last) / m_ratio);
    QCOMPARE(picked.last().at(1).toRect(),
             QRect(imageCoordinate(last.x(), f), imageCoordinate(last.y(), f), 1, 1));
}

// The pick marker frames the pick's own device pixels, with lines as thick
// as at ratio 1 to the eye.
void TestImageViewScaled::pickMarkerHugsThePick()
{
    ViewPage fixture(m_settings->settings(), uniqueImage(60, 40));
    CImageWidget* widget = fixture.widget();
    sendEnter(widget);
    const int line = static_cast<int>(std::lround(m_ratio));
    // A 1x1 pick at actual size is one device pixel inside the frame.
    moveTo(widget, QPointF(21 / m_ratio, 15 / m_ratio));
    CPickMarker* marker = widget->pickMarker();
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->deviceSquare(), QRect(QPoint(21, 15) - QPoint(line, line), QSize(1 + 2 * line, 1 + 2 * line)));
    const QImage shown = painted(widget);
    const QRgb frame = shown.pixel(21 - line, 15);
    QCOMPARE(shown.pixel(21, 15), fixture.source.pixel(21, 15));
    QCOMPARE(shown.pixel(21 + line, 15), frame);
    QCOMPARE(shown.pixel(21, 15 - line), frame);
    QVERIFY(frame != fixture.source.pixel(20, 15));
    QCOMPARE(shown.pixel(21 - line - 1, 15), fixture.source.pixel(21 - line - 1, 15));

    // 5x5 at zoom 2.0: ten device pixels inside.
    fixture.zoomTo(10);
    widget->setPickSize(5);
    moveTo(widget, QPointF(40 / m_ratio, 30 / m_ratio));
    const int side = 10 + 2 * line;
    QCOMPARE(marker->deviceSquare(), QRect(QPoint(40, 30) - QPoint(side / 2, side / 2), QSize(side, side)));
    sendLeave(widget);
}

// A drag between two odd device pixels takes the area that the same drag
// of widget pixels takes at ratio 1, and the status names the image pixel
// under the mouse.
void TestImageViewScaled::rubberBandAndStatusTakeDevicePixels()
{
    ViewPage fixture(m_settings->settings(), uniqueImage(60, 40));
    fixture.page->actions().rubberBandSelect->trigger();
    CImageWidget* widget = fixture.widget();
    QSignalSpy picked(widget, &CImageWidget::colourPicked);
    for (int zoomIndex : {ZoomIndexActualSize, 10}) {
        fixture.zoomTo(zoomIndex);
        const double f = factorForZoomIndex(zoomIndex);
        const QPointF from(3 / m_ratio, 5 / m_ratio), to(13 / m_ratio, 9 / m_ratio);
        const QPointF global = QPointF(widget->mapToGlobal(QPoint(0, 0)));
        QMouseEvent press(QEvent::MouseButtonPress, from, global + from, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent move(QEvent::MouseMove, to, global + to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        // Device pixels 3..13 and 5..9, as widget pixels are at ratio 1.
        const QRect expected = rubberBandPickArea(QRect(QPoint(3, 5), QPoint(13, 9)), f, QSize(60, 40));
        QVERIFY(!expected.isEmpty());
        const QString position = QStringLiteral("Pos XY:(%1,%2)").arg(imageCoordinate(13, f)).arg(imageCoordinate(9, f));
        QVERIFY2(widget->statusText().contains(position), qPrintable(widget->statusText()));
        // The band on the screen covers the device pixels dragged over.
        const QRect band = widget->rubberBand()->geometry();
        QVERIFY(band.left() * m_ratio <= 3 && (band.right() + 1) * m_ratio >= 14);
        QMouseEvent release(QEvent::MouseButtonRelease, to, global + to, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        QCOMPARE(picked.takeLast().at(1).toRect(), expected);
    }
}

// 10 x 10 image pixels a square, at actual size 10 x 10 device pixels.
void TestImageViewScaled::checkerboardKeepsItsSquares()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    ViewPage fixture(m_settings->settings(), image);
    const QImage shown = painted(fixture.widget());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb expected = (x / 10 + y / 10) % 2 == 0 ? qRgb(220, 220, 220) : qRgb(180, 180, 180);
            QVERIFY2(shown.pixel(x, y) == expected, qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
        }
}

// A multiple selection's frames lie around the device pixels of each
// sampled area, and its numbers beside them.
void TestImageViewScaled::framesSitOnTheirPixels()
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    ViewPage fixture(m_settings->settings(), image);
    fixture.page->actions().multipleSelection->trigger();
    CImageWidget* widget = fixture.widget();
    for (int zoomIndex : {ZoomIndexActualSize, 8}) {
        fixture.zoomTo(zoomIndex);
        fixture.page->actions().clearMultipleSelection->trigger();
        const double f = factorForZoomIndex(zoomIndex);
        clickAt(widget, QPointF(21 / m_ratio, 17 / m_ratio));
        const QRect sampled(imageCoordinate(21, f), imageCoordinate(17, f), 1, 1);
        QCOMPARE(widget->selectionMarkers().value(0), sampled);
        QCoreApplication::processEvents();
        const QImage shown = painted(widget);
        const QRect onScreen = zoomedRect(sampled, f);
        // Lines as thick, to the eye, as at ratio 1.
        const int line = static_cast<int>(std::lround(m_ratio));
        const QRect inner = onScreen.adjusted(-line, -line, line, line);
        const QRect outer = inner.adjusted(-line, -line, line, line);
        for (int x = outer.left(); x <= outer.right(); ++x) {
            for (int y = outer.top(); y <= outer.bottom(); ++y) {
                const QPoint p(x, y);
                const QRgb expected = onScreen.contains(p) ? qRgb(128, 128, 128)
                                    : inner.contains(p)    ? qRgb(255, 255, 255)
                                                           : qRgb(0, 0, 0);
                QVERIFY2(shown.pixel(p) == expected,
                         qPrintable(QStringLiteral("zoom %1, device pixel (%2, %3)").arg(f).arg(x).arg(y)));
            }
        }
        // The number is as tall, to the eye, as at ratio 1.
        QRect number;
        const QSize zoomed = zoomedImageSize(image.size(), f);
        for (int y = 0; y < zoomed.height(); ++y)
            for (int x = outer.right() + 1; x < zoomed.width(); ++x)
                if (shown.pixel(x, y) == qRgb(255, 255, 255))
                    number |= QRect(x, y, 1, 1);
        QVERIFY(!number.isEmpty());
        // A widget of whole widget pixels may reach a device pixel past the
        // image: it shows the view's background, not a light line.
        for (int y = zoomed.height(); y < shown.height(); ++y)
            QCOMPARE(shown.pixel(10, y), fixture.view()->palette().color(QPalette::Dark).rgb());
        QVERIFY2(number.height() >= 8 * m_ratio, qPrintable(QString::number(number.height())));
        QVERIFY2(std::abs(number.center().y() - onScreen.center().y()) <= 4 * m_ratio,
                 qPrintable(QStringLiteral("number at %1..%2, frame at %3..%4").arg(number.top()).arg(number.bottom())
                                .arg(outer.top()).arg(outer.bottom())));
    }
}

TINTWISE_TEST_MAIN(TestImageViewScaled)
#include "tst_imageviewscaled.moc"
