#include "ViewFixture.h"

#include "colour/ColourMetaTypes.h"
#include "colour/ColourConversions.h"
#include "sample/CMultipleSelect.h"
#include "sample/CPickMarker.h"
#include "sampling/ZoomFactors.h"

#include <QAction>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QSignalSpy>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>


namespace {

// Makes every allocation that would take the address space of the process
// more than `room` bytes past its present size fail while it lives: memory
// that really runs out, for the allocations that follow.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t room)
    {
        const rlim_t size = virtualSize();
        m_active = size > 0 && getrlimit(RLIMIT_AS, &m_old) == 0;
        if (m_active) {
            rlimit limited = m_old;
            limited.rlim_cur = size + room;
            m_active = setrlimit(RLIMIT_AS, &limited) == 0;
        }
    }
    ~AddressSpaceLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_AS, &m_old);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool active() const { return m_active; }

private:
    static rlim_t virtualSize()
    {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (!status)
            return 0;
        char line[256];
        rlim_t kib = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmSize:", 7) == 0)
                kib = rlim_t(std::strtoull(line + 7, nullptr, 10));
        }
        std::fclose(status);
        return kib * 1024;
    }

    rlimit m_old{};
    bool m_active = false;
};

// Every pixel a colour of its own, so that a pick's average tells which
// pixels it took.
QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 12) % 256, (y * 15) % 256, (x * 7 + y * 29) % 256));
    return image;
}

// The average of area worked out from the image's own pixels.
RgbColour expectedAverage(const QImage& image, const QRect& area)
{
    QList<RgbColour> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.append(rgbOf(QColor(image.pixel(x, y))));
    return averageColours(colours, ColourAveragingMode::Rgb);
}

QSize zoomedSize(const QSize& size, double f)
{
    return QSize(static_cast<int>(std::lround(size.width() * f)), static_cast<int>(std::lround(size.height() * f)));
}

} // namespace

class TestImageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<RgbColour>();
        qRegisterMetaType<PickedColour>();
    }
    void init() { m_settings.reset(new ViewSettings); }
    void cleanup()
    {
        m_settings.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return w->isVisible(); }));
    }

    void zoomSteps_data();
    void zoomSteps();
    void zoomKeepsTheCentreInView();
    void zoomFromAFittingImageKeepsTheCentre();
    void newImageStartsAtItsTopLeftCorner();
    void largeImageOpensFitted_data();
    void largeImageOpensFitted();
    void zoomOutNearTheEndKeepsTheCentre_data();
    void zoomOutNearTheEndKeepsTheCentre();
    void clickPicks_data();
    void clickPicks();
    void rubberBandPicks_data();
    void rubberBandPicks();
    void onlyTheEndOfADragPicks();
    void pickMarker_data();
    void pickMarker();
    void pickMarkerFollowsAKeyboardZoom();
    void statusTexts();
    void paintsEveryPixelUnderItsPick_data();
    void paintsEveryPixelUnderItsPick();
    void imagesShareTheirPixels();
    void transparentPixelsShowTheCheckerboard();
    void markersNeverReachTheLoadedImage();
    void markersKeepTheirSizeAtEveryZoom_data();
    void markersKeepTheirSizeAtEveryZoom();
    void imageWithoutMemoryForItsCopiesKeepsTheOldOne();

private:
    std::unique_ptr<ViewSettings> m_settings;
};

void TestImageView::zoomSteps_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<double>>("factors");
    QTest::addRow("zoom in from actual size stops at 6.0")
        << 7 << QList<double>{1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 6.0};
    QTest::addRow("zoom out from actual size stops at 0.2")
        << 6 << QList<double>{0.8, 0.6, 0.5, 0.4, 0.3, 0.25, 0.2, 0.2};
}

void TestImageView::zoomSteps()
{
    QFETCH(int, command);
    QFETCH(QList<double>, factors);
    const QImage image = gradientImage(33, 21);
    ViewPage fixture(m_settings->settings(), image);
    QCOMPARE(fixture.view()->zoomIndex(), 7);
    QCOMPARE(fixture.widget()->size(), image.size());
    // Every zoom is reported, so that the page can set its zoom commands.
    QSignalSpy zoomed(fixture.view(), &CColourImageWindowView::zoomIndexChanged);

    for (double expected : factors) {
        fixture.view()->zoom(command);
        QCOMPARE(factorForZoomIndex(fixture.view()->zoomIndex()), expected);
        QCOMPARE(fixture.widget()->size(), zoomedSize(image.size(), expected));
        QCOMPARE(zoomed.takeLast().at(0).toInt(), fixture.view()->zoomIndex());
    }
    fixture.view()->zoom(8);
    QCOMPARE(fixture.view()->zoomIndex(), 7);
    QCOMPARE(fixture.widget()->size(), image.size());
}

void TestImageView::zoomKeepsTheCentreInView()
{
    ViewPage fixture(m_settings->settings(), gradientImage(1600, 1200), QSize(900, 500));
    CColourImageWindowView* view = fixture.view();
    view->zoom(8);
    QScrollBar* bar = view->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 3);

    const auto centre = [&]() {
        return (bar->value() + view->viewport()->width() / 2.0) / factorForZoomIndex(view->zoomIndex());
    };
    // Each step keeps the image point at the centre of the viewport there,
    // to within the pixel the scroll position is truncated to.
    for (int command : {7, 7, 7, 7, 6, 6, 6, 6, 6}) {
        const double before = centre();
        view->zoom(command);
        QVERIFY2(std::abs(centre() - before) < 1.0,
                 qPrintable(QStringLiteral("centre moved from %1 to %2 at zoom %3")
                                .arg(before)
                                .arg(centre())
                                .arg(factorForZoomIndex(view->zoomIndex()))));
    }
}

// An image that fits the viewport is shown centred; the steps that make it
// larger than the viewport keep its centre there instead of jumping to its
// top-left corner.
void TestImageView::zoomFromAFittingImageKeepsTheCentre()
{
    const QSize size(240, 160);
    ViewPage fixture(m_settings->settings(), gradientImage(size.width(), size.height()), QSize(900, 500));
    CColourImageWindowView* view = fixture.view();
    QVERIFY(view->viewport()->width() > size.width() && view->viewport()->height() > size.height());

    // The image point at the centre of the viewport, from the widget's place.
    const auto centre = [&]() {
        const double f = factorForZoomIndex(view->zoomIndex());
        return QPointF((view->viewport()->width() / 2.0 - fixture.widget()->x()) / f,
                       (view->viewport()->height() / 2.0 - fixture.widget()->y()) / f);
    };
    for (int command : {7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6}) {
        view->zoom(command);
        const QPointF at = centre();
        QVERIFY2(std::abs(at.x() - size.width() / 2.0) < 1.0 && std::abs(at.y() - size.height() / 2.0) < 1.0,
                 qPrintable(QStringLiteral("centre at (%1, %2) at zoom %3")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(factorForZoomIndex(view->zoomIndex()))));
    }
}

void TestImageView::newImageStartsAtItsTopLeftCorner()
{
    ViewPage fixture(m_settings->settings(), gradientImage(1600, 1200), QSize(900, 500));
    CColourImageWindowView* view = fixture.view();
    view->zoom(8);
    QScrollBar* bars[2] = {view->horizontalScrollBar(), view->verticalScrollBar()};
    for (QScrollBar* bar : bars) {
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
    }
    view->zoom(7);

    // Too wide for the view even at the smallest step, where it opens.
    QImage next = gradientImage(6000, 1000);
    QVERIFY(view->setImage(&next));
    QCOMPARE(view->zoomIndex(), 0);
    QVERIFY(bars[0]->maximum() > 0);
    for (QScrollBar* bar : bars)
        QCOMPARE(bar->value(), 0);
}

void TestImageView::largeImageOpensFitted_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("opensAt");
    QTest::addRow("wider than the view") << QSize(1500, 200) << -1;
    QTest::addRow("taller than the view") << QSize(200, 1500) << -1;
    QTest::addRow("a photo") << QSize(2400, 1600) << -1;
    QTest::addRow("smaller than the view: actual size") << QSize(300, 200) << 7;
}

// An image larger than the view opens at the largest step that shows it
// whole, without scroll bars; Fit to window takes the same step, and for a
// small image the largest step at which it still fits.
void TestImageView::largeImageOpensFitted()
{
    QFETCH(QSize, size);
    QFETCH(int, opensAt);
    ViewPage fixture(m_settings->settings(), gradientImage(size.width(), size.height()), QSize(1400, 800));
    CColourImageWindowView* view = fixture.view();
    const QSize room = view->maximumViewportSize();
    const int fit = fitZoomIndex(size, room);
    QCOMPARE(view->fitZoomIndex(), fit);
    QCOMPARE(view->zoomIndex(), opensAt < 0 ? fit : opensAt);
    if (opensAt < 0) {
        QVERIFY(fit < ZoomIndexActualSize);
        const QSize shown = fixture.widget()->size();
        QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4 at %5").arg(shown.width()).arg(shown.height())
                                .arg(room.width()).arg(room.height()).arg(view->zoomIndex())));
        const QSize next = zoomedSize(size, factorForZoomIndex(fit + 1));
        QVERIFY(next.width() > room.width() || next.height() > room.height());
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    }

    QSignalSpy zoomed(view, &CColourImageWindowView::zoomIndexChanged);
    view->zoom(ZoomStepActualSize);
    view->zoom(ZoomStepFit);
    QCOMPARE(view->zoomIndex(), fit);
    QCOMPARE(zoomed.takeLast().at(0).toInt(), fit);
    QCOMPARE(fixture.widget()->size(), zoomedSize(size, factorForZoomIndex(fit)));
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
}

void TestImageView::zoomOutNearTheEndKeepsTheCentre_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<double>("position");
    // Far enough along that the old scroll position lies beyond the end of
    // the smaller image, while the centre is still reachable.
    QTest::addRow("2.0 to 1.5, right part") << 10 << 0.85;
    QTest::addRow("2.5 to 2.0, right part") << 11 << 0.9;
    QTest::addRow("1.25 to actual size, at the end") << 8 << 1.0;
}

void TestImageView::zoomOutNearTheEndKeepsTheCentre()
{
    QFETCH(int, zoomIndex);
    QFETCH(double, position);
    ViewPage fixture(m_settings->settings(), gradientImage(1600, 1200), QSize(900, 500));
    fixture.zoomTo(zoomIndex);
    CColourImageWindowView* view = fixture.view();
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        bar->setValue(static_cast<int>(bar->maximum() * position));

    const double before = factorForZoomIndex(zoomIndex);
    const double after = factorForZoomIndex(zoomIndex - 1);
    const int viewport[2] = {view->viewport()->width(), view->viewport()->height()};
    const int value[2] = {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()};
    view->zoom(6);

    const QScrollBar* bars[2] = {view->horizontalScrollBar(), view->verticalScrollBar()};
    for (int i = 0; i < 2; ++i) {
        // The image point at the centre stays there, as far as the image's
        // end allows.
        const double centre = (value[i] + viewport[i] / 2.0) / before;
        const int expected = std::min(static_cast<int>(centre * after - viewport[i] / 2.0), bars[i]->maximum());
        QVERIFY2(std::abs(bars[i]->value() - expected) <= 1,
                 qPrintable(QStringLiteral("scroll bar %1 at %2, not %3").arg(i).arg(bars[i]->value()).arg(expected)));
    }
}

void TestImageView::clickPicks_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<int>("pickSize");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QRect>("area");
    QTest::addRow("zoom 2.0, 3x3 at (10, 10) samples pixels 4..6") << 10 << 3 << QPoint(10, 10) << QRect(4, 4, 3, 3);
    QTest::addRow("actual size, 5x5 at (1, 1) averages 16 pixels") << 7 << 5 << QPoint(1, 1) << QRect(0, 0, 4, 4);
    QTest::addRow("square clipped at the right and bottom edges") << 7 << 5 << QPoint(19, 15) << QRect(17, 13, 3, 3);
    QTest::addRow("zoom 3.0, 9x9 clipped at the right edge") << 12 << 9 << QPoint(59, 20) << QRect(15, 2, 5, 9);
    QTest::addRow("zoom 2.0, 3x3 on column 0 is centred on column 0") << 10 << 3 << QPoint(1, 1) << QRect(0, 0, 2, 2);
    QTest::addRow("zoom 2.5 truncates toward zero") << 11 << 1 << QPoint(7, 12) << QRect(2, 4, 1, 1);
    QTest::addRow("zoom 0.5, 1x1") << 4 << 1 << QPoint(3, 5) << QRect(6, 10, 1, 1);
}

void TestImageView::clickPicks()
{
    QFETCH(int, zoomIndex);
    QFETCH(int, pickSize);
    QFETCH(QPoint, click);
    QFETCH(QRect, area);
    const QImage image = gradientImage(20, 16);
    ViewPage fixture(m_settings->settings(), image);
    fixture.zoomTo(zoomIndex);
    fixture.widget()->setPickSize(pickSize);
    QSignalSpy picked(fixture.widget(), &CImageWidget::colourPicked);

    sendMouse(fixture.widget(), QEvent::MouseButtonPress, click);
    sendMouse(fixture.widget(), QEvent::MouseButtonRelease, click);

    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(1).toRect(), area);
    const RgbColour expected = expectedAverage(image, area);
    QVERIFY2(fixture.page->colourSelected(), "the page was given no colour");
    QVERIFY2(sameColour(fixture.page->currentColour(), expected),
             qPrintable(describe(fixture.page->currentColour()) + " != " + describe(expected)));
}

void TestImageView::rubberBandPicks_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("area");
    QTest::addRow("actual size, down and right") << 7 << QPoint(2, 3) << QPoint(6, 8) << QRect(2, 3, 5, 6);
    // The status bar said 120x70 for a drag that averaged 121x71.
    QTest::addRow("status shows the size averaged") << 7 << QPoint(1, 1) << QPoint(13, 8) << QRect(1, 1, 13, 8);
    QTest::addRow("up and left takes the same band") << 7 << QPoint(6, 8) << QPoint(2, 3) << QRect(2, 3, 5, 6);
    QTest::addRow("one pixel to the left takes both pixels") << 7 << QPoint(5, 5) << QPoint(4, 5) << QRect(4, 5, 2, 1);
    QTest::addRow("ends beyond the right and bottom edges") << 7 << QPoint(15, 10) << QPoint(40, 30)
                                                            << QRect(15, 10, 5, 6);
    QTest::addRow("ends on the last column and row") << 7 << QPoint(17, 13) << QPoint(19, 15) << QRect(17, 13, 3, 3);
    QTest::addRow("starts left of the image") << 7 << QPoint(-5, 2) << QPoint(3, 5) << QRect(0, 2, 4, 4);
    QTest::addRow("zoom 2.0") << 10 << QPoint(4, 6) << QPoint(13, 15) << QRect(2, 3, 5, 5);
    QTest::addRow("zoom 2.0 beyond the bottom edge") << 10 << QPoint(0, 20) << QPoint(7, 60) << QRect(0, 10, 4, 6);
    QTest::addRow("no extent samples nothing") << 7 << QPoint(5, 5) << QPoint() << QRect();
    QTest::addRow("less than a pixel at zoom 3.0 samples nothing") << 12 << QPoint(6, 6) << QPoint(7, 7) << QRect();
}

void TestImageView::rubberBandPicks()
{
    QFETCH(int, zoomIndex);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, area);
    const QImage image = gradientImage(20, 16);
    ViewPage fixture(m_settings->settings(), image);
    fixture.page->actions().rubberBandSelect->trigger();
    fixture.zoomTo(zoomIndex);
    QSignalSpy picked(fixture.widget(), &CImageWidget::colourPicked);

    CImageWidget* widget = fixture.widget();
    sendMouse(widget, QEvent::MouseButtonPress, from);
    QVERIFY(widget->rubberBand()->isVisible());
    if (!to.isNull()) {
        sendMouse(widget, QEvent::MouseMove, to);
        // While dragging, the status bar gives the size the band averages.
        if (!area.isNull()) {
            const QString size = QStringLiteral("Size WH:(%1,%2)").arg(area.width()).arg(area.height());
            QVERIFY2(widget->statusText().contains(size), qPrintable(widget->statusText()));
        }
    }
    sendMouse(widget, QEvent::MouseButtonRelease, to.isNull() ? from : to);
    QVERIFY(!widget->rubberBand()->isVisible());

    if (area.isNull()) {
        QCOMPARE(picked.count(), 0);
        QVERIFY(!fixture.page->colourSelected());
        return;
    }
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(1).toRect(), area);
    const RgbColour expected = expectedAverage(image, area);
    QVERIFY2(sameColour(fixture.page->currentColour(), expected),
             qPrintable(describe(fixture.page->currentColour()) + " != " + describe(expected)));
}

void TestImageView::onlyTheEndOfADragPicks()
{
    ViewPage fixture(m_settings->settings(), gradientImage(20, 16));
    fixture.page->actions().rubberBandSelect->trigger();
    fixture.page->actions().multipleSelection->trigger();
    CImageWidget* widget = fixture.widget();
    QSignalSpy picked(widget, &CImageWidget::colourPicked);

    sendMouse(widget, QEvent::MouseButtonPress, QPoint(2, 2));
    sendMouse(widget, QEvent::MouseMove, QPoint(8, 8));
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(8, 8));
    QCOMPARE(picked.count(), 1);

    // A right click afterwards must not add the last band a second time.
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(fixture.page->itemCount(), 1);
}

void TestImageView::pickMarker_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<int>("pickSize");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("lineWidth");
    QTest::addRow("7x7 at zoom 2.0 is 18 square, centred") << 10 << 7 << QPoint(30, 20) << QRect(21, 11, 18, 18) << 2;
    QTest::addRow("1x1 at actual size") << 7 << 1 << QPoint(30, 20) << QRect(29, 19, 3, 3) << 1;
    QTest::addRow("3x3 at zoom 1.25 truncates 3.75") << 8 << 3 << QPoint(30, 20) << QRect(28, 18, 5, 5) << 1;
    QTest::addRow("9x9 at zoom 0.5") << 4 << 9 << QPoint(20, 10) << QRect(16, 6, 8, 8) << 2;
    QTest::addRow("5x5 at zoom 6.0") << 15 << 5 << QPoint(100, 90) << QRect(84, 74, 32, 32) << 1;
}

void TestImageView::pickMarker()
{
    QFETCH(int, zoomIndex);
    QFETCH(int, pickSize);
    QFETCH(QPoint, cursor);
    QFETCH(QRect, geometry);
    QFETCH(int, lineWidth);
    ViewPage fixture(m_settings->settings(), gradientImage(80, 60));
    fixture.zoomTo(zoomIndex);
    CImageWidget* widget = fixture.widget();
    widget->setPickSize(pickSize);
    QLabel* marker = widget->pickMarker();

    sendMouse(widget, QEvent::MouseMove, cursor);
    QVERIFY2(!marker->isVisible(), "the marker shows before the mouse has entered");
    sendEnter(widget);
    sendMouse(widget, QEvent::MouseMove, cursor);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->geometry(), geometry);
    QCOMPARE(marker->lineWidth(), lineWidth);

    fixture.page->actions().rubberBandSelect->trigger();
    QVERIFY2(!marker->isVisible(), "rubber-band picking shows no pick marker");
    fixture.page->actions().clickSelect->trigger();
    QVERIFY(marker->isVisible());
    sendLeave(widget);
    QVERIFY(!marker->isVisible());
}

void TestImageView::pickMarkerFollowsAKeyboardZoom()
{
    ViewPage fixture(m_settings->settings(), gradientImage(400, 300), QSize(700, 400));
    CImageWidget* widget = fixture.widget();
    fixture.view()->zoom(8);
    widget->setPickSize(3);
    QLabel* marker = widget->pickMarker();
    QCursor::setPos(widget->mapToGlobal(QPoint(150, 100)));
    sendEnter(widget);
    sendMouse(widget, QEvent::MouseMove, QPoint(150, 100));
    QCOMPARE(marker->size(), QSize(5, 5));

    // Zooming moves the image under the resting cursor; the marker keeps
    // to the cursor at the new size without waiting for the mouse to move.
    for (int command : {7, 7, 7, 6}) {
        fixture.view()->zoom(command);
        const double f = factorForZoomIndex(fixture.view()->zoomIndex());
        const int side = static_cast<int>(f * 3) + 2;
        const QPoint cursor = widget->mapFromGlobal(QCursor::pos());
        QVERIFY(marker->isVisible());
        QCOMPARE(marker->geometry(), QRect(cursor - QPoint(side / 2, side / 2), QSize(side, side)));
    }
    sendLeave(widget);
}

void TestImageView::statusTexts()
{
    ViewPage fixture(m_settings->settings(), gradientImage(80, 60));
    fixture.zoomTo(10);
    CImageWidget* widget = fixture.widget();
    // The page passes the texts on for its window's status bar.
    QSignalSpy status(fixture.page.get(), &CColourImageWindow::statusMessage);
    sendEnter(widget);

    sendMouse(widget, QEvent::MouseMove, QPoint(11, 15));
    QCOMPARE(widget->statusText(), QStringLiteral("Cursor Pos XY:(5,7)"));
    QCOMPARE(status.takeLast().at(0).toString(), QStringLiteral("Cursor Pos XY:(5,7)"));
    // Beyond the widget (while the mouse is grabbed) the status stays on the image.
    sendMouse(widget, QEvent::MouseMove, QPoint(widget->width() + 40, -8));
    QCOMPARE(widget->statusText(), QStringLiteral("Cursor Pos XY:(79,0)"));

    fixture.page->actions().rubberBandSelect->trigger();
    sendMouse(widget, QEvent::MouseMove, QPoint(20, 30));
    QCOMPARE(widget->statusText(), QStringLiteral("Cursor Pos XY:(10,15)"));
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(41, 30));
    sendMouse(widget, QEvent::MouseMove, QPoint(20, 10));
    QCOMPARE(widget->statusText(), QStringLiteral("Cursor Start XY:(20,15) Size WH:(11,10) Pos XY:(10,5)"));
    sendMouse(widget, QEvent::MouseButtonRelease, QPoint(20, 10));
    sendMouse(widget, QEvent::MouseMove, QPoint(22, 12));
    QCOMPARE(widget->statusText(), QStringLiteral("Cursor Pos XY:(11,6)"));

    sendLeave(widget);
    QCOMPARE(widget->statusText(), QString());
    QCOMPARE(status.takeLast().at(0).toString(), QString());
}

void TestImageView::paintsEveryPixelUnderItsPick_data()
{
    QTest::addColumn<int>("zoomIndex");
    for (int index = 7; index <= 15; ++index)
        QTest::addRow("zoom %.2f", factorForZoomIndex(index)) << index;
}

void TestImageView::paintsEveryPixelUnderItsPick()
{
    QFETCH(int, zoomIndex);
    const QImage image = gradientImage(23, 17);
    ViewPage fixture(m_settings->settings(), image);
    fixture.zoomTo(zoomIndex);
    const double f = factorForZoomIndex(zoomIndex);
    const QImage shown = fixture.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), zoomedSize(image.size(), f));

    // Unsmoothed: widget pixel c shows exactly the image pixel a click at c samples.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int ix = std::min(imageCoordinate(x, f), image.width() - 1);
            const int iy = std::min(imageCoordinate(y, f), image.height() - 1);
            if (shown.pixel(x, y) != image.pixel(ix, iy))
                QFAIL(qPrintable(QStringLiteral("widget pixel (%1, %2) does not show image pixel (%3, %4)")
                                     .arg(x).arg(y).arg(ix).arg(iy)));
        }
}

void TestImageView::imagesShareTheirPixels()
{
    const QImage image = gradientImage(40, 30);
    ViewPage fixture(m_settings->settings(), image);
    const CColourImageWindowView* view = fixture.view();
    // An opaque image needs no composited copy: the source, the loaded and
    // the displayed image are one buffer.
    QCOMPARE(view->loadedImage().constBits(), fixture.source.constBits());
    QCOMPARE(view->displayImage().constBits(), view->loadedImage().constBits());
    QCOMPARE(fixture.widget()->shownImage().constBits(), view->displayImage().constBits());
}

void TestImageView::transparentPixelsShowTheCheckerboard()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 0));
    image.setPixel(25, 15, qRgba(250, 0, 0, 255));
    ViewPage fixture(m_settings->settings(), image);
    const QImage& display = fixture.view()->displayImage();
    QCOMPARE(display.pixel(0, 0), qRgb(220, 220, 220));
    QCOMPARE(display.pixel(9, 9), qRgb(220, 220, 220));
    QCOMPARE(display.pixel(10, 0), qRgb(180, 180, 180));
    QCOMPARE(display.pixel(12, 5), qRgb(180, 180, 180));
    QCOMPARE(display.pixel(25, 5), qRgb(220, 220, 220));
    QCOMPARE(display.pixel(25, 15), qRgb(250, 0, 0));

    // Sampling reads the image itself: a transparent pixel gives its own colour.
    sendMouse(fixture.widget(), QEvent::MouseButtonPress, QPoint(3, 3));
    QVERIFY(sameColour(fixture.page->currentColour(), rgbOf(QColor(10, 200, 30))));

    // An indexed image with a transparent colour keeps its transparency.
    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(0);
    fixture.source = indexed;
    fixture.view()->setImage(&fixture.source);
    QVERIFY(fixture.source.format() != QImage::Format_Indexed8);
    QCOMPARE(fixture.view()->displayImage().pixel(15, 5), qRgb(180, 180, 180));
}

void TestImageView::markersNeverReachTheLoadedImage()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 160));
    const QImage original = image.copy();
    ViewPage fixture(m_settings->settings(), image);
    fixture.page->actions().multipleSelection->trigger();
    CImageWidget* widget = fixture.widget();
    widget->setPickSize(3);

    sendMouse(widget, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(30, 20));
    QCOMPARE(fixture.page->itemCount(), 2);
    QCOMPARE(widget->selectionMarkers(), (QList<QRect>{QRect(9, 9, 3, 3), QRect(29, 19, 3, 3)}));
    QVERIFY2(widget->grab().toImage().convertToFormat(QImage::Format_RGB32) != original,
             "the multiple selection is not marked");
    QCOMPARE(fixture.view()->loadedImage(), original);
    QCOMPARE(fixture.view()->displayImage(), original);

    // A pick right on a frame still reads the image's own colour.
    sendMouse(widget, QEvent::MouseButtonPress, QPoint(8, 8));
    QCOMPARE(fixture.page->itemCount(), 3);
    QVERIFY(sameColour(fixture.page->items()[2].colour, rgbOf(QColor(40, 90, 160))));

    fixture.page->actions().clearMultipleSelection->trigger();
    QVERIFY(widget->selectionMarkers().isEmpty());
    QCOMPARE(widget->grab().toImage().convertToFormat(QImage::Format_RGB32), original);
}

void TestImageView::markersKeepTheirSizeAtEveryZoom_data()
{
    QTest::addColumn<int>("zoomIndex");
    for (int index : {0, 2, 4, 6, 7, 8, 10, 13, 15})
        QTest::addRow("zoom %.2f", factorForZoomIndex(index)) << index;
}

// The frames are one screen pixel wide around the pixels that show the
// sampled area, and the number keeps its height, whatever the zoom: drawn on
// the image they would vanish below actual size and swell above it.
void TestImageView::markersKeepTheirSizeAtEveryZoom()
{
    QFETCH(int, zoomIndex);
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    ViewPage fixture(m_settings->settings(), image, QSize(1400, 1000));
    fixture.zoomTo(zoomIndex);
    fixture.page->actions().multipleSelection->trigger();
    const QRect sampled(60, 50, 5, 5);
    fixture.page->addToMultipleSelection(rgbOf(QColor(128, 128, 128)), sampled);

    const double f = factorForZoomIndex(zoomIndex);
    const QImage shown = fixture.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The widget pixels that show the sampled pixels.
    const auto span = [f](int first, int last) {
        int from = -1, to = -1;
        for (int c = 0; c < 2000; ++c) {
            const int i = imageCoordinate(c, f);
            if (i >= first && i <= last) {
                from = from < 0 ? c : from;
                to = c;
            }
        }
        return std::make_pair(from, to);
    };
    const auto columns = span(sampled.left(), sampled.right());
    const auto rows = span(sampled.top(), sampled.bottom());
    const QRect inner =
        QRect(QPoint(columns.first, rows.first), QPoint(columns.second, rows.second)).adjusted(-1, -1, 1, 1);
    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    const auto frameIs = [&](const QRect& frame, QRgb colour) {
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (shown.pixel(x, frame.top()) != colour || shown.pixel(x, frame.bottom()) != colour)
                return false;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            if (shown.pixel(frame.left(), y) != colour || shown.pixel(frame.right(), y) != colour)
                return false;
        return true;
    };
    QVERIFY2(frameIs(inner, qRgb(255, 255, 255)), "the inner frame is not one light line");
    QVERIFY2(frameIs(outer, qRgb(0, 0, 0)), "the outer frame is not one dark line");

    // The number, right of the frame, is as tall as at actual size.
    int top = shown.height(), bottom = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = outer.right() + 1; x < shown.width(); ++x)
            if (shown.pixel(x, y) != qRgb(128, 128, 128)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY2(bottom - top + 1 >= 12 && bottom - top + 1 <= 20,
             qPrintable(QStringLiteral("the number is %1 pixels high").arg(bottom - top + 1)));
}

void TestImageView::imageWithoutMemoryForItsCopiesKeepsTheOldOne()
{
#ifdef TINTWISE_SANITIZED
    QSKIP("AddressSanitizer ends the process when the address space runs out, instead of failing the allocation");
#endif
    const QImage first = gradientImage(40, 30);
    ViewPage fixture(m_settings->settings(), first);
    // 144 MB with transparency: its display copy over the checkerboard needs
    // as much again.
    QImage large(6000, 6000, QImage::Format_ARGB32);
    large.fill(qRgba(0, 0, 255, 128));
    QSignalSpy shown(fixture.view(), &CColourImageWindowView::imageShown);

    bool set = true;
    {
        AddressSpaceLimit limit(64 * 1024 * 1024);
        QVERIFY(limit.active());
        set = fixture.view()->setImage(&large);
    }
    // The view went blank: the new image without its display copy.
    QVERIFY(!set);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(fixture.view()->loadedImage(), first);
    QCOMPARE(fixture.view()->displayImage(), first);
    QCOMPARE(fixture.widget()->shownImage(), first);
    QVERIFY(fixture.widget()->isVisible());

    // With the memory there, the same image is shown.
    QVERIFY(fixture.view()->setImage(&large));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(fixture.view()->displayImage().size(), large.size());
}

TINTWISE_TEST_MAIN(TestImageView)
#include "tst_imageview.moc"
