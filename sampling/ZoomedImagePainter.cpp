#include "sampling/ZoomedImagePainter.h"

#include "sampling/DisplayImage.h"
#include "sampling/ZoomFactors.h"

#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Nearest-neighbour scaling of the exposed part of a 32-bit image.
QImage scaleUp(const QImage& image, double f, const QRect& target)
{
    QImage tile(target.size(), QImage::Format_RGB32);
    QVector<int> columns(target.width());
    for (int i = 0; i < target.width(); ++i)
        columns[i] = std::min(imageCoordinate(target.left() + i, f), image.width() - 1);

    int previousRow = -1;
    for (int i = 0; i < target.height(); ++i) {
        const int row = std::min(imageCoordinate(target.top() + i, f), image.height() - 1);
        QRgb* out = reinterpret_cast<QRgb*>(tile.scanLine(i));
        if (row == previousRow) {
            std::memcpy(out, tile.constScanLine(i - 1), sizeof(QRgb) * target.width());
            continue;
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int x = 0; x < target.width(); ++x)
            out[x] = in[columns[x]];
        previousRow = row;
    }
    return tile;
}

// The exposed part of the zoomed image on black, as painted on screen.
template <typename Image>
QImage renderZoomed(const Image& image, double f, const QRect& exposed)
{
    QImage result(exposed.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.translate(-exposed.topLeft());
    paintZoomedImage(painter, image, f, exposed);
    return result;
}

} // namespace

void paintZoomedImage(QPainter& painter, const QImage& image, double f, const QRect& exposed)
{
    if (image.isNull())
        return;
    const QRect zoomed(0, 0, static_cast<int>(std::lround(image.width() * f)),
                       static_cast<int>(std::lround(image.height() * f)));
    const QRect target = exposed & zoomed;
    if (target.isEmpty())
        return;

    if (f == 1.0) {
        painter.drawImage(target.topLeft(), image, target);
        return;
    }
    if (f > 1.0 && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)) {
        painter.drawImage(target.topLeft(), scaleUp(image, f, target));
        return;
    }

    // Below actual size: the source rectangle behind the target, smoothed.
    const QRectF source(target.left() / f, target.top() / f, target.width() / f, target.height() / f);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, f < 1.0);
    painter.drawImage(QRectF(target), image, source);
    painter.restore();
}

QImage renderZoomedImage(const QImage& image, double f, const QRect& exposed)
{
    return renderZoomed(image, f, exposed);
}

QRect zoomedSourceArea(const QSize& imageSize, double f, const QRect& exposed)
{
    const QRect zoomed(0, 0, static_cast<int>(std::lround(imageSize.width() * f)),
                       static_cast<int>(std::lround(imageSize.height() * f)));
    const QRect target = exposed & zoomed;
    if (target.isEmpty())
        return QRect();
    QRect area;
    if (f >= 1.0) {
        area = QRect(QPoint(imageCoordinate(target.left(), f), imageCoordinate(target.top(), f)),
                     QPoint(imageCoordinate(target.right(), f), imageCoordinate(target.bottom(), f)));
    } else {
        // The rectangle smoothing reads: the source behind the target with
        // its edges rounded outwards.
        area = QRectF(target.left() / f, target.top() / f, target.width() / f, target.height() / f).toAlignedRect();
    }
    return area.adjusted(-1, -1, 1, 1) & QRect(QPoint(0, 0), imageSize);
}

namespace {

// The image coordinates that bilinear smoothing reads for the device
// coordinates first..last at factor f: device pixel t is sampled at
// (t + 0.5) / f - 0.5 and reads the pixel there and the next. The painter
// reaches each pixel's position by steps in 16.16 fixed point from the start
// of its span, each step up to 1/65536 of a pixel short: slack, the most a
// span of these pixels may drift and a margin for rounding, takes the
// neighbour on either side of a position that near a pixel's edge (at 0.2
// every position falls on an edge).
QVector<int> smoothedCoordinates(int first, int last, double f, int extent)
{
    const double slack = 0.01 + (last - first + 2) / 65536.0;
    QVector<int> coordinates;
    for (int t = first; t <= last; ++t) {
        const double u = (t + 0.5) / f - 0.5;
        const int from = std::max(static_cast<int>(std::floor(u - slack)), 0);
        const int to = std::min(static_cast<int>(std::floor(u + slack)) + 1, extent - 1);
        for (int c = std::max(from, coordinates.isEmpty() ? 0 : coordinates.constLast() + 1); c <= to; ++c)
            coordinates.append(c);
    }
    return coordinates;
}

} // namespace

void paintZoomedImage(QPainter& painter, const DisplayImage& image, double f, const QRect& exposed)
{
    if (image.isNull())
        return;
    const QRect area = zoomedSourceArea(image.size(), f, exposed);
    if (f < 0.5 && !area.isEmpty()) {
        // Below half size the smoothing reads two pixels of every 1 / f
        // each way: only those are made. They are found for the whole
        // zoomed image, as its widest span reads them, not for the exposed
        // part alone: a tile made for a strip (a scroll uncovers one, a
        // marker repaints its own) is not made again for this factor, and
        // holds what any later paint reads in it.
        const QSize zoomed = zoomedImageSize(image.size(), f);
        image.prepareSampled(area, smoothedCoordinates(0, zoomed.width() - 1, f, image.size().width()),
                             smoothedCoordinates(0, zoomed.height() - 1, f, image.size().height()), f);
    } else {
        image.prepare(area);
    }
    paintZoomedImage(painter, image.pixels(), f, exposed);
}

QImage renderZoomedImage(const DisplayImage& image, double f, const QRect& exposed)
{
    return renderZoomed(image, f, exposed);
}
