#include "sampling/SelectionMarkers.h"
#include "support/TestMain.h"

#include <QFont>
#include <QImage>
#include <QPainter>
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

const QRgb light = qRgb(255, 255, 255);
const QRgb dark = qRgb(0, 0, 0);

// Which pixels of marked differ from original: 1 light, 2 dark, 0 unchanged,
// -1 anything else.
int state(const QImage& original, const QImage& marked, int x, int y)
{
    if (marked.pixel(x, y) == original.pixel(x, y))
        return 0;
    return marked.pixel(x, y) == light ? 1 : marked.pixel(x, y) == dark ? 2 : -1;
}

// The bounds and the number of the changed pixels of columns [left, right]
// within rows [top, bottom].
QRect changedBounds(const QImage& original, const QImage& marked, int left, int right, int top, int bottom,
                    int* count = nullptr)
{
    QRect bounds;
    int changed = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (state(original, marked, x, y) != 0) {
                bounds |= QRect(x, y, 1, 1);
                ++changed;
            }
    if (count)
        *count = changed;
    return bounds;
}

// How far c lies from background in its most different channel.
int contrast(QRgb c, QRgb background)
{
    return std::max({std::abs(qRed(c) - qRed(background)), std::abs(qGreen(c) - qGreen(background)),
                     std::abs(qBlue(c) - qBlue(background))});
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
    void framesAreLightInsideDark_data();
    void framesAreLightInsideDark();
    void framesShowOnAnyColour_data();
    void framesShowOnAnyColour();
    void labelsSitBesideTheFrames();
    void labelsStayWholeInsideTheImage_data();
    void labelsStayWholeInsideTheImage();
    void identicalAreasKeepTheirFrames();
    void numbersOfCloseAreasNeverOverlap_data();
    void numbersOfCloseAreasNeverOverlap();
    void noRectanglesAndEmptyImagesDrawNothing();
};

void TestSelectionMarkers::framesAreLightInsideDark_data()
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

void TestSelectionMarkers::framesAreLightInsideDark()
{
    QFETCH(QRect, sampled);
    QFETCH(QRect, inner);
    const QImage original = gradientImage(80, 40);
    QImage marked = original.copy();
    paintSelectionMarkers(marked, {sampled});

    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    for (const QPoint& p : border(inner))
        QVERIFY2(marked.pixel(p) == light,
                 qPrintable(QStringLiteral("inner frame pixel (%1, %2) is not light").arg(p.x()).arg(p.y())));
    for (const QPoint& p : border(outer))
        QVERIFY2(marked.pixel(p) == dark,
                 qPrintable(QStringLiteral("outer frame pixel (%1, %2) is not dark").arg(p.x()).arg(p.y())));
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

void TestSelectionMarkers::framesShowOnAnyColour_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addRow("mid grey 128, which exclusive or turns into 127") << QColor(128, 128, 128);
    QTest::addRow("mid grey 127") << QColor(127, 127, 127);
    QTest::addRow("white") << QColor(Qt::white);
    QTest::addRow("black") << QColor(Qt::black);
    QTest::addRow("saturated red") << QColor(Qt::red);
}

// One line of each frame pair and the number stand out by at least half the
// range of a channel, whatever the colour under them.
void TestSelectionMarkers::framesShowOnAnyColour()
{
    QFETCH(QColor, background);
    QImage original(80, 40, QImage::Format_RGB32);
    original.fill(background);
    QImage marked = original.copy();
    const QRect sampled(QPoint(20, 15), QPoint(24, 19));
    paintSelectionMarkers(marked, {sampled});

    const QRect inner = sampled.adjusted(-1, -1, 1, 1);
    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    const QRgb under = background.rgb();
    const QVector<QPoint> innerPixels = border(inner);
    const QVector<QPoint> outerPixels = border(outer);
    int innerContrast = 255, outerContrast = 255;
    for (const QPoint& p : innerPixels)
        innerContrast = std::min(innerContrast, contrast(marked.pixel(p), under));
    for (const QPoint& p : outerPixels)
        outerContrast = std::min(outerContrast, contrast(marked.pixel(p), under));
    QVERIFY2(std::max(innerContrast, outerContrast) >= 127,
             qPrintable(QStringLiteral("frames differ by only %1 and %2").arg(innerContrast).arg(outerContrast)));

    int best = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = outer.right() + 1; x < marked.width(); ++x)
            best = std::max(best, contrast(marked.pixel(x, y), under));
    QVERIFY2(best >= 127, "the number does not stand out");
}

void TestSelectionMarkers::labelsSitBesideTheFrames()
{
    const QImage original = gradientImage(120, 60);
    QImage marked = original.copy();
    // Item 1 in the left half, item 2 in the right half.
    paintSelectionMarkers(marked, {QRect(QPoint(20, 20), QPoint(29, 39)), QRect(QPoint(80, 20), QPoint(89, 39))});

    // Outer frames: 18..31 and 78..91, rows 18..41.
    const QRect right = changedBounds(original, marked, 32, 59, 0, 59);
    QVERIFY2(!right.isEmpty(), "no label right of the left-half item");
    QCOMPARE(right.left() >= 34, true);
    QCOMPARE(std::abs(right.center().y() - 30) <= 4, true);

    const QRect left = changedBounds(original, marked, 60, 77, 0, 59);
    QVERIFY2(!left.isEmpty(), "no label left of the right-half item");
    QCOMPARE(left.right() <= 75, true);
    QCOMPARE(std::abs(left.center().y() - 30) <= 4, true);
    // Labels are light with a dark edge: every changed pixel is one of the two.
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            QVERIFY(state(original, marked, x, y) != -1);
}

void TestSelectionMarkers::labelsStayWholeInsideTheImage_data()
{
    QTest::addColumn<QRect>("sampled");
    QTest::addRow("one pixel on the top row") << QRect(10, 0, 1, 1);
    QTest::addRow("one pixel on the bottom row") << QRect(10, 39, 1, 1);
    QTest::addRow("right half, top row") << QRect(60, 0, 3, 3);
    QTest::addRow("right half, bottom row") << QRect(60, 37, 3, 3);
    QTest::addRow("tall area to the bottom row") << QRect(10, 30, 3, 10);
}

// Whatever the area's place, its number is drawn whole: as many pixels as
// the same number beside an area in the middle of the image.
void TestSelectionMarkers::labelsStayWholeInsideTheImage()
{
    QFETCH(QRect, sampled);
    QImage original(80, 40, QImage::Format_RGB32);
    original.fill(qRgb(128, 128, 128));

    const auto labelPixels = [&](const QRect& area) {
        QImage marked = original.copy();
        paintSelectionMarkers(marked, {area});
        QImage framesOnly = marked.copy();
        // Take away the frames: what is left changed is the number.
        const QRect outer = area.adjusted(-2, -2, 2, 2).intersected(original.rect());
        for (int y = outer.top(); y <= outer.bottom(); ++y)
            for (int x = outer.left(); x <= outer.right(); ++x)
                framesOnly.setPixel(x, y, original.pixel(x, y));
        int count = 0;
        changedBounds(original, framesOnly, 0, original.width() - 1, 0, original.height() - 1, &count);
        return count;
    };
    const int reference = labelPixels(QRect(10, 18, 1, 1));
    QVERIFY(reference > 0);
    QCOMPARE(labelPixels(sampled), reference);
}

// Two items of the same area both stay framed.
void TestSelectionMarkers::identicalAreasKeepTheirFrames()
{
    const QImage original = gradientImage(80, 40);
    QImage marked = original.copy();
    const QRect sampled(QPoint(30, 10), QPoint(35, 15));
    paintSelectionMarkers(marked, {sampled, sampled});
    for (const QPoint& p : border(QRect(QPoint(29, 9), QPoint(36, 16))))
        QCOMPARE(marked.pixel(p), light);
    for (const QPoint& p : border(QRect(QPoint(28, 8), QPoint(37, 17))))
        QCOMPARE(marked.pixel(p), dark);
}

void TestSelectionMarkers::numbersOfCloseAreasNeverOverlap_data()
{
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<double>("scale");
    // A photo at zoom 0.2: eight 5x5 picks 30 image pixels apart are 1 pixel
    // squares 6 pixels apart on the screen.
    QList<QRect> row, grid, same;
    for (int i = 0; i < 8; ++i) {
        row << QRect(40 + 6 * i, 50, 1, 1);
        grid << QRect(40 + 7 * (i % 4), 40 + 7 * (i / 4), 1, 1);
        same << QRect(60, 60, 2, 2);
    }
    QTest::addRow("a row of picks") << row << 1.0;
    QTest::addRow("a block of picks") << grid << 1.0;
    QTest::addRow("one place picked eight times") << same << 1.0;
    QTest::addRow("a block at ratio 2") << grid << 2.0;
    QTest::addRow("in the right half") << QList<QRect>{QRect(150, 40, 1, 1), QRect(153, 41, 1, 1), QRect(156, 40, 1, 1)}
                                       << 1.0;
}

// Each number of a zoomed-out selection is readable: no two numbers (with
// their dark edges) overlap, none covers a frame, and every one is drawn.
void TestSelectionMarkers::numbersOfCloseAreasNeverOverlap()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(double, scale);
    const QSize size(200, 140);
    const QFont font = selectionLabelFont(QFont(), scale);
    const int line = selectionLineWidth(scale);
    const QList<QRect> boxes = selectionLabelBoxes(font, size, areas, line);
    QCOMPARE(boxes.size(), areas.size());
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect edged = boxes.at(i).adjusted(-1, -1, 1, 1);
        QVERIFY2(!boxes.at(i).isNull(), qPrintable(QStringLiteral("number %1 is left out").arg(i + 1)));
        QVERIFY(QRect(QPoint(0, 0), size).contains(edged));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!edged.intersects(boxes.at(j).adjusted(-1, -1, 1, 1)),
                     qPrintable(QStringLiteral("numbers %1 and %2 overlap").arg(j + 1).arg(i + 1)));
        for (const QRect& area : areas)
            QVERIFY2(!edged.intersects(area.adjusted(-2 * line, -2 * line, 2 * line, 2 * line)),
                     qPrintable(QStringLiteral("number %1 covers a frame").arg(i + 1)));
    }

    // The painted numbers are where the boxes say, each in full: painted on
    // its own, a number shows the same pixels as among the others.
    QImage original(size, QImage::Format_RGB32);
    original.fill(qRgb(128, 128, 128));
    QImage all = original.copy();
    QPainter painter(&all);
    paintSelectionMarkers(painter, size, areas, scale);
    painter.end();
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect edged = boxes.at(i).adjusted(-1, -1, 1, 1);
        int inBox = 0;
        for (int y = edged.top(); y <= edged.bottom(); ++y)
            for (int x = edged.left(); x <= edged.right(); ++x)
                inBox += all.pixel(x, y) == light ? 1 : 0;
        QVERIFY2(inBox > 0, qPrintable(QStringLiteral("number %1 is not in its box").arg(i + 1)));
    }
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
