#include "sample/SelectionMarkers.h"
#include "support/TestMain.h"

#include <QImage>
#include <QtTest>

namespace {

QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) % 256, (y * 7) % 256, 90));
    return image;
}

QRgb inverted(QRgb c)
{
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

// Which pixels of marked differ from original: 1 inverted, 0 unchanged,
// -1 anything else.
int state(const QImage& original, const QImage& marked, int x, int y)
{
    if (marked.pixel(x, y) == original.pixel(x, y))
        return 0;
    return marked.pixel(x, y) == inverted(original.pixel(x, y)) ? 1 : -1;
}

// The inverted pixels of columns [left, right] within rows [top, bottom].
QRect invertedBounds(const QImage& original, const QImage& marked, int left, int right, int top, int bottom)
{
    QRect bounds;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (state(original, marked, x, y) == 1)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The pixels on the border of rect.
QVector<QPoint> border(const QRect& rect)
{
    QVector<QPoint> points;
    for (int x = rect.left(); x <= rect.right(); ++x)
        points << QPoint(x, rect.top()) << QPoint(x, rect.bottom());
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        points << QPoint(rect.left(), y) << QPoint(rect.right(), y);
    return points;
}

} // namespace

class TestSelectionMarkers : public QObject
{
    Q_OBJECT

private slots:
    void framesInvertTheirPixels_data();
    void framesInvertTheirPixels();
    void labelsSitBesideTheFrames();
    void overlappingFramesCancel();
    void noRectanglesAndEmptyImagesDrawNothing();
};

void TestSelectionMarkers::framesInvertTheirPixels_data()
{
    QTest::addColumn<QRect>("sampled");
    QTest::addColumn<QRect>("inner");
    QTest::addRow("inside the image: one pixel around the sample")
        << QRect(QPoint(10, 12), QPoint(14, 16)) << QRect(QPoint(9, 11), QPoint(15, 17));
    QTest::addRow("touching the left edge: inner frame from column 1")
        << QRect(QPoint(0, 12), QPoint(4, 16)) << QRect(QPoint(1, 11), QPoint(3, 17));
    QTest::addRow("column 1: inner frame from column 1")
        << QRect(QPoint(1, 12), QPoint(5, 16)) << QRect(QPoint(1, 11), QPoint(5, 17));
    QTest::addRow("touching the top edge: inner frame from row 1")
        << QRect(QPoint(10, 0), QPoint(14, 2)) << QRect(QPoint(9, 1), QPoint(15, 1));
    QTest::addRow("a single pixel") << QRect(20, 20, 1, 1) << QRect(QPoint(19, 19), QPoint(21, 21));
    // The far edges mirror the near ones, so that no frame is cut off there.
    QTest::addRow("touching the right edge: inner frame up to column width - 2")
        << QRect(QPoint(75, 12), QPoint(79, 16)) << QRect(QPoint(76, 11), QPoint(78, 17));
    QTest::addRow("column width - 2: inner frame up to column width - 2")
        << QRect(QPoint(74, 12), QPoint(78, 16)) << QRect(QPoint(74, 11), QPoint(78, 17));
    QTest::addRow("touching the bottom edge: inner frame down to row height - 2")
        << QRect(QPoint(10, 37), QPoint(14, 39)) << QRect(QPoint(9, 38), QPoint(15, 38));
    // Too narrow to fit the frames inside: they are one line wide.
    QTest::addRow("a single pixel in column 0") << QRect(0, 20, 1, 1) << QRect(QPoint(1, 19), QPoint(1, 21));
    QTest::addRow("a single pixel in the last column") << QRect(79, 20, 1, 1) << QRect(QPoint(78, 19), QPoint(78, 21));
    QTest::addRow("a single pixel in the corner") << QRect(0, 0, 1, 1) << QRect(1, 1, 1, 1);
}

void TestSelectionMarkers::framesInvertTheirPixels()
{
    QFETCH(QRect, sampled);
    QFETCH(QRect, inner);
    const QImage original = gradientImage(80, 40);
    QImage marked = original.copy();
    paintSelectionMarkers(marked, {sampled});

    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    for (const QRect& frame : {inner, outer})
        for (const QPoint& p : border(frame))
            QVERIFY2(state(original, marked, p.x(), p.y()) == 1,
                     qPrintable(QStringLiteral("frame pixel (%1, %2) is not inverted").arg(p.x()).arg(p.y())));
    // Inside the inner frame and just outside the outer one nothing changes.
    for (int y = inner.top() + 1; y < inner.bottom(); ++y)
        for (int x = inner.left() + 1; x < inner.right(); ++x)
            QCOMPARE(state(original, marked, x, y), 0);
    QVERIFY2(original.rect().contains(outer), "the outer frame leaves the image");
    for (int y = std::max(outer.top() - 1, 0); y <= std::min(outer.bottom() + 1, original.height() - 1); ++y) {
        if (outer.left() > 0)
            QCOMPARE(state(original, marked, outer.left() - 1, y), 0);
        for (int x = outer.right() + 1; x <= std::min(outer.right() + 2, original.width() - 1); ++x)
            QCOMPARE(state(original, marked, x, y), 0);
    }
}

void TestSelectionMarkers::labelsSitBesideTheFrames()
{
    const QImage original = gradientImage(120, 60);
    QImage marked = original.copy();
    // Item 1 in the left half, item 2 in the right half.
    paintSelectionMarkers(marked, {QRect(QPoint(20, 20), QPoint(29, 39)), QRect(QPoint(80, 20), QPoint(89, 39))});

    // Outer frames: 18..31 and 78..91, rows 18..41.
    const QRect right = invertedBounds(original, marked, 32, 59, 0, 59);
    QVERIFY2(!right.isEmpty(), "no label right of the left-half item");
    QCOMPARE(right.left() >= 34, true);
    QCOMPARE(std::abs(right.center().y() - 30) <= 4, true);

    const QRect left = invertedBounds(original, marked, 60, 77, 0, 59);
    QVERIFY2(!left.isEmpty(), "no label left of the right-half item");
    QCOMPARE(left.right() <= 75, true);
    QCOMPARE(std::abs(left.center().y() - 30) <= 4, true);
    // Labels are drawn by exclusive or as well: every changed pixel is inverted.
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            QVERIFY(state(original, marked, x, y) != -1);
}

void TestSelectionMarkers::overlappingFramesCancel()
{
    const QImage original = gradientImage(80, 40);
    QImage marked = original.copy();
    const QRect sampled(QPoint(30, 10), QPoint(35, 15));
    paintSelectionMarkers(marked, {sampled, sampled});
    // Drawn twice by exclusive or, the shared frames give back the image.
    for (const QRect& frame : {QRect(QPoint(29, 9), QPoint(36, 16)), QRect(QPoint(28, 8), QPoint(37, 17))})
        for (const QPoint& p : border(frame))
            QCOMPARE(state(original, marked, p.x(), p.y()), 0);
}

void TestSelectionMarkers::noRectanglesAndEmptyImagesDrawNothing()
{
    const QImage original = gradientImage(40, 30);
    QImage marked = original.copy();
    paintSelectionMarkers(marked, {});
    QCOMPARE(marked, original);

    QImage empty;
    paintSelectionMarkers(empty, {QRect(1, 1, 2, 2)});
    QVERIFY(empty.isNull());
}

TINTWISE_TEST_MAIN(TestSelectionMarkers)
#include "tst_selectionmarkers.moc"
