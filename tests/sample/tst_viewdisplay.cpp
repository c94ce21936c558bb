#include "ViewFixture.h"

#include "sampling/DisplayImage.h"
#include "sampling/ZoomFactors.h"
#include "sampling/ZoomedImagePainter.h"

#include <QRandomGenerator>

class TestViewDisplay : public QObject
{
    Q_OBJECT

private slots:
    void theViewMakesOnlyWhatItShows();
};

// A large transparent photo in the page: opened whole, then at actual size,
// the view paints what the whole display image gives, having made only the
// tiles it shows.
void TestViewDisplay::theViewMakesOnlyWhatItShows()
{
    QImage image(3000, 2000, QImage::Format_ARGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    const QImage whole = displayImageFor(image);
    ViewSettings settings;
    ViewPage fixture(settings.settings(), image);
    const DisplayImage& display = fixture.view()->display();
    CImageWidget* widget = fixture.widget();

    for (int index : {fixture.view()->zoomIndex(), int(ZoomIndexActualSize)}) {
        fixture.zoomTo(index);
        QCoreApplication::processEvents();
        const double f = factorForZoomIndex(index);
        const QRect shown =
            widget->visibleRegion().boundingRect() & QRect(QPoint(0, 0), zoomedImageSize(image.size(), f));
        QVERIFY(!shown.isEmpty());
        const QImage painted = widget->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(painted == renderZoomedImage(whole, f, shown),
                 qPrintable(QStringLiteral("zoom %1 differs from the whole display image").arg(f)));
        // Never a tile made whole beyond a tile's reach of what is shown.
        const QRect reach = zoomedSourceArea(image.size(), f, shown).adjusted(
            -DisplayImage::TileSize, -DisplayImage::TileSize, DisplayImage::TileSize, DisplayImage::TileSize);
        QVERIFY2(display.preparedBytes() <= qint64(reach.width()) * reach.height() * 4,
                 qPrintable(QStringLiteral("%1 bytes made at zoom %2").arg(display.preparedBytes()).arg(f)));
    }
    QVERIFY(display.preparedBytes() < qint64(whole.sizeInBytes()) / 4);
}

TINTWISE_TEST_MAIN(TestViewDisplay)
#include "tst_viewdisplay.moc"
