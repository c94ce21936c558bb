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
    QImage result(exposed.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.translate(-exposed.topLeft());
    paintZoomedImage(painter, image, f, exposed);
    return result;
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

void paintZoomedImage(QPainter& painter, const DisplayImage& image, double f, const QRect& exposed)
{
    if (image.isNull())
        return;
    image.prepare(zoomedSourceArea(image.size(), f, exposed));
    paintZoomedImage(painter, image.pixels(), f, exposed);
}

QImage renderZoomedImage(const DisplayImage& image, double f, const QRect& exposed)
{
    QImage result(exposed.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.translate(-exposed.topLeft());
    paintZoomedImage(painter, image, f, exposed);
    return result;
}
