#include "colour/ColourProfile.h"
#include "sampling/DisplayImage.h"
#include "sampling/ImageFileReader.h"
#include "sampling/ImageRelease.h"
#include "sampling/ZoomFactors.h"
#include "sampling/ZoomedImagePainter.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <unistd.h>

Q_DECLARE_METATYPE(QImage::Format)

namespace {

// Noise with every alpha, so that blending, rounding and the checkerboard
// all show in the display pixels.
QImage noiseImage(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate();
    }
    return image.convertToFormat(format);
}

ColourProfile profileNamed(const QString& name)
{
    if (name == QLatin1String("Display P3"))
        return ColourProfile::fromIcc(TestProfiles::displayP3());
    if (name == QLatin1String("Adobe RGB"))
        return ColourProfile::fromIcc(TestProfiles::adobeRgb());
    if (name == QLatin1String("grey"))
        return ColourProfile::fromIcc(TestProfiles::grey());
    if (name == QLatin1String("CMYK"))
        return ColourProfile::approximateCmyk();
    return ColourProfile();
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

class TestDisplayImage : public QObject
{
    Q_OBJECT

private slots:
    void tilesShowWhatTheWholeConversionShows_data();
    void tilesShowWhatTheWholeConversionShows();
    void wideSpansBelowHalfSize();
    void aStripShownFirstLeavesNothingOut_data();
    void aStripShownFirstLeavesNothingOut();
    void anOpaqueImageIsItsOwnDisplay();
    void aNewImageOfTheSameSizeTakesTheCopyOver();
    void whatIsLetGoOfIsFreedOnlyWhereNoOneHoldsIt();
    void aBombUnderTheCapTakesOnlyWhatIsShown();
    void aCopyBeyondTheCapIsRefused();
};

void TestDisplayImage::tilesShowWhatTheWholeConversionShows_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QString>("profile");
    QTest::addRow("opaque, Display P3") << QImage::Format_RGB32 << "Display P3";
    QTest::addRow("transparent, no profile") << QImage::Format_ARGB32 << "";
    QTest::addRow("transparent, Display P3") << QImage::Format_ARGB32 << "Display P3";
    QTest::addRow("premultiplied, Adobe RGB") << QImage::Format_ARGB32_Premultiplied << "Adobe RGB";
    QTest::addRow("24-bit, no profile") << QImage::Format_RGB888 << "";
    QTest::addRow("16-bit with alpha, Display P3") << QImage::Format_RGBA64 << "Display P3";
    QTest::addRow("16-bit grey, grey profile") << QImage::Format_Grayscale16 << "grey";
    QTest::addRow("CMYK inks, approximate") << QImage::Format_RGBA8888 << "CMYK";
}

// Whatever the zoom and the scroll position, the view paints the pixels it
// painted from the whole display image, and only the tiles it shows are
// made. Each case starts from nothing made, so a pixel read from a tile not
// yet made shows.
void TestDisplayImage::tilesShowWhatTheWholeConversionShows()
{
    QFETCH(QImage::Format, format);
    QFETCH(QString, profile);
    const QImage loaded = noiseImage(700, 530, format);
    const ColourProfile colours = profileNamed(profile);
    const QImage whole = wholeDisplayImageFor(loaded, colours);
    QVERIFY(!whole.isNull());

    const QList<QRect> exposures{QRect(0, 0, 300, 200), QRect(137, 91, 411, 263), QRect(5, 300, 1600, 900),
                                 QRect(2100, 1500, 700, 600)};
    for (int index : {0, 3, 6, 7, 8, 11, 15}) {
        const double f = factorForZoomIndex(index);
        for (const QRect& exposed : exposures) {
            DisplayImage display;
            QVERIFY(display.setImage(loaded));
            if (colours.isValid())
                QVERIFY(display.setProfile(colours));
            const QImage expected = renderZoomedImage(whole, f, exposed);
            const QImage painted = renderZoomedImage(display, f, exposed);
            if (painted != expected)
                QFAIL(qPrintable(QStringLiteral("zoom %1, exposed %2,%3 %4x%5 differs from the whole conversion")
                                     .arg(f)
                                     .arg(exposed.x())
                                     .arg(exposed.y())
                                     .arg(exposed.width())
                                     .arg(exposed.height())));
            // At actual size and above, a corner of the image makes only its
            // own tiles.
            if (f >= 1.0 && exposed == exposures.constFirst())
                QVERIFY2(display.preparedBytes() <= 4 * qint64(DisplayImage::TileSize) * DisplayImage::TileSize * 6,
                         qPrintable(QString::number(display.preparedBytes())));
        }
    }

    DisplayImage display;
    QVERIFY(display.setImage(loaded));
    if (colours.isValid())
        QVERIFY(display.setProfile(colours));
    QCOMPARE(display.whole(), whole);
    // Back to the file's numbers: the unconverted image over the checkerboard.
    QVERIFY(display.setProfile(ColourProfile()));
    QVERIFY(!display.converted());
    QCOMPARE(display.whole(), displayImageFor(loaded));
}

// Below half size only the pixels the smoothing reads are made, found from
// exact positions while the painter steps in fixed point along spans
// thousands of pixels wide: what it reads there was made.
void TestDisplayImage::wideSpansBelowHalfSize()
{
    const QImage loaded = noiseImage(20000, 40, QImage::Format_RGB32);
    const ColourProfile p3 = profileNamed(QStringLiteral("Display P3"));
    const QImage whole = wholeDisplayImageFor(loaded, p3);
    for (int index : {0, 1, 2, 3}) {
        const double f = factorForZoomIndex(index);
        for (const QRect& exposed : {QRect(0, 0, 8000, 16), QRect(7, 3, 5001, 9)}) {
            DisplayImage display;
            QVERIFY(display.setImage(loaded));
            QVERIFY(display.setProfile(p3));
            QVERIFY2(renderZoomedImage(display, f, exposed) == renderZoomedImage(whole, f, exposed),
                     qPrintable(QStringLiteral("zoom %1, exposed from %2").arg(f).arg(exposed.x())));
        }
    }
}

void TestDisplayImage::aStripShownFirstLeavesNothingOut_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("strip");
    QTest::addRow("0.2, a column at the left") << 0 << QRect(0, 0, 9, 400);
    QTest::addRow("0.25, a row at the top") << 1 << QRect(0, 0, 600, 7);
    QTest::addRow("0.3, a column inside") << 2 << QRect(61, 0, 5, 400);
    QTest::addRow("0.4, a small square") << 3 << QRect(40, 40, 3, 3);
}

// Below half size the view often paints a strip first (a scroll uncovers
// one, a marker repaints its own rectangle), then all of it: the tiles the
// strip made hold every pixel the whole view then reads.
void TestDisplayImage::aStripShownFirstLeavesNothingOut()
{
    QFETCH(int, index);
    QFETCH(QRect, strip);
    const QImage loaded = noiseImage(1400, 1000, QImage::Format_RGB32);
    const ColourProfile p3 = profileNamed(QStringLiteral("Display P3"));
    const double f = factorForZoomIndex(index);
    const QRect all(QPoint(0, 0), zoomedImageSize(loaded.size(), f));
    DisplayImage display;
    QVERIFY(display.setImage(loaded));
    QVERIFY(display.setProfile(p3));
    QCOMPARE(renderZoomedImage(display, f, strip), renderZoomedImage(wholeDisplayImageFor(loaded, p3), f, strip));
    QCOMPARE(renderZoomedImage(display, f, all), renderZoomedImage(wholeDisplayImageFor(loaded, p3), f, all));
}

void TestDisplayImage::anOpaqueImageIsItsOwnDisplay()
{
    const QImage loaded = noiseImage(300, 200, QImage::Format_RGB32);
    DisplayImage display;
    QVERIFY(display.setImage(loaded));
    QCOMPARE(display.pixels().constBits(), loaded.constBits());
    QCOMPARE(display.preparedBytes(), qint64(0));
    // Through a profile it needs a copy of its own, which leaves the loaded
    // image as it was.
    const QImage original = loaded.copy();
    QVERIFY(display.setProfile(profileNamed(QStringLiteral("Display P3"))));
    QVERIFY(display.pixels().constBits() != loaded.constBits());
    QCOMPARE(display.whole(), wholeDisplayImageFor(loaded, profileNamed(QStringLiteral("Display P3"))));
    QCOMPARE(loaded, original);
}

// The next photo of the same size is made in the last one's copy, which is
// already in memory: nothing of the last photo shows through.
void TestDisplayImage::aNewImageOfTheSameSizeTakesTheCopyOver()
{
    const ColourProfile p3 = profileNamed(QStringLiteral("Display P3"));
    const QImage first = noiseImage(300, 200, QImage::Format_ARGB32);
    const QImage second = noiseImage(300, 200, QImage::Format_RGB32).mirrored(true, false);
    DisplayImage display;
    QVERIFY(display.setImage(first));
    QVERIFY(display.setProfile(p3));
    const uchar* copy = display.whole().constBits();

    // An opaque photo is its own display until its profile comes.
    QVERIFY(display.setImage(second));
    QCOMPARE(display.pixels().constBits(), second.constBits());
    QVERIFY(display.setProfile(p3));
    QCOMPARE(display.pixels().constBits(), copy);
    QCOMPARE(display.whole(), wholeDisplayImageFor(second, p3));

    // And a transparent one takes it at once.
    QVERIFY(display.setImage(first));
    QCOMPARE(display.pixels().constBits(), copy);
    QCOMPARE(display.whole(), displayImageFor(first));

    // A copy someone still holds is left to them.
    const QImage held = display.whole();
    QVERIFY(display.setImage(first.mirrored()));
    QVERIFY(display.pixels().constBits() != copy);
    QCOMPARE(held, displayImageFor(first));
}

// The buffers a new image lets go of are freed on another thread after the
// next frame: the copy kept for the profile that follows, the images the
// caller still holds and the copy now shown all outlive every release.
void TestDisplayImage::whatIsLetGoOfIsFreedOnlyWhereNoOneHoldsIt()
{
    const ColourProfile p3 = profileNamed(QStringLiteral("Display P3"));
    const QImage first = noiseImage(300, 200, QImage::Format_ARGB32);
    const QImage second = noiseImage(300, 200, QImage::Format_RGB32).mirrored(true, false);
    const QImage third = noiseImage(170, 130, QImage::Format_ARGB32_Premultiplied);
    DisplayImage display;
    QVERIFY(display.setImage(first));
    QVERIFY(display.setProfile(p3));
    const uchar* copy = display.whole().constBits();

    // The opaque photo keeps the copy aside while the last photo goes.
    QVERIFY(display.setImage(second));
    QCoreApplication::processEvents();
    waitForImageReleases();
    QVERIFY(display.setProfile(p3));
    QCOMPARE(display.pixels().constBits(), copy);
    QCOMPARE(display.whole(), wholeDisplayImageFor(second, p3));

    // A photo of another size lets the copy and the last photo go; the new
    // copy is whole, and what the caller holds is untouched.
    QVERIFY(display.setImage(third));
    QVERIFY(display.setProfile(p3));
    QCoreApplication::processEvents();
    waitForImageReleases();
    QCOMPARE(display.whole(), wholeDisplayImageFor(third, p3));
    QCOMPARE(first, noiseImage(300, 200, QImage::Format_ARGB32));
    QCOMPARE(second, noiseImage(300, 200, QImage::Format_RGB32).mirrored(true, false));

    // And the copy in use is never among what is let go of.
    const uchar* shown = display.pixels().constBits();
    QVERIFY(display.setProfile(ColourProfile()));
    QVERIFY(display.setProfile(p3));
    waitForImageReleases();
    QCOMPARE(display.pixels().constBits(), shown);
    QCOMPARE(display.whole(), wholeDisplayImageFor(third, p3));
}

// A decompression bomb the readers let through (transparent, so it needs a
// display copy, with the two within the cap) shown at actual size in a
// large window: the display copy takes memory for the window's pixels, not
// for the image's. The bomb's own pixels are never written here, so only
// the pages the view reads become resident.
void TestDisplayImage::aBombUnderTheCapTakesOnlyWhatIsShown()
{
#ifdef TINTWISE_SANITIZED
    QSKIP("the sanitizers' allocator may touch a large allocation");
#endif
    const QSize size(10000, 9800);
    QVERIFY(heldImageBytes(size, QImage::Format_ARGB32) <= MaximumImageBytes);
    const QImage bomb(size, QImage::Format_ARGB32);
    if (bomb.isNull())
        QSKIP("no address space for the bomb");

    const qint64 before = residentBytes();
    DisplayImage display;
    QVERIFY(display.setImage(bomb));
    const QRect window(0, 0, 2560, 1440);
    const QImage painted = renderZoomedImage(display, 1.0, window);
    QCOMPARE(painted.size(), window.size());
    const qint64 tiles = qint64((2560 / DisplayImage::TileSize) + 1) * ((1440 / DisplayImage::TileSize) + 1)
                         * DisplayImage::TileSize * DisplayImage::TileSize * 4;
    QVERIFY2(display.preparedBytes() <= tiles, qPrintable(QString::number(display.preparedBytes())));
    // The pages behind the window in the bomb and in its copy, the painted
    // result and a margin for the allocator: far below one copy (374 MiB).
    const qint64 grown = residentBytes() - before;
    QVERIFY2(grown < 96LL * 1024 * 1024, qPrintable(QStringLiteral("%1 MiB resident").arg(grown >> 20)));
}

// The bound the readers keep holds for the display copy too: a copy that
// would take the image and its copy past it is not made, and the image is
// shown as its numbers are, with no second buffer.
void TestDisplayImage::aCopyBeyondTheCapIsRefused()
{
#ifdef TINTWISE_SANITIZED
    QSKIP("the sanitizers' allocator may touch a large allocation");
#endif
    const QImage opaque(QSize(16000, 12000), QImage::Format_RGB32);
    if (opaque.isNull())
        QSKIP("no address space for the image");
    QVERIFY(heldImageBytes(opaque.size(), opaque.format()) <= MaximumImageBytes);
    DisplayImage display;
    QVERIFY(display.setImage(opaque));
    QVERIFY(!display.setProfile(profileNamed(QStringLiteral("Display P3"))));
    QVERIFY(!display.converted());
    QCOMPARE(display.pixels().constBits(), opaque.constBits());

    const QImage transparent(QSize(10000, 10100), QImage::Format_ARGB32);
    if (transparent.isNull())
        QSKIP("no address space for the image");
    QVERIFY(!display.setImage(transparent));
    // Nothing changed: the last image is still shown.
    QCOMPARE(display.pixels().constBits(), opaque.constBits());
}

TINTWISE_TEST_MAIN(TestDisplayImage)
#include "tst_displayimage.moc"
