#include "sampling/ImageSampling.h"

#include "colour/ColourAccumulator.h"
#include "sampling/ZoomFactors.h"

#include <QImage>

#include <algorithm>

namespace {

// Clips the span [start, start + length) to [0, limit) the way clicks and
// rubber bands are clipped; returns the clipped start and length (<= 0 when
// nothing is left).
void clipSpan(int& start, int& length, int limit)
{
    if (start < 0) {
        length = std::max(start + length, 0);
        start = 0;
    }
    if (start + length > limit)
        length = limit - start;
}

QRect clippedArea(int x, int y, int width, int height, const QSize& imageSize)
{
    clipSpan(x, width, imageSize.width());
    clipSpan(y, height, imageSize.height());
    if (width <= 0 || height <= 0)
        return QRect();
    return QRect(x, y, width, height);
}

} // namespace

QRect clickPickArea(const QPoint& p, double f, int pickSize, const QSize& imageSize)
{
    const int k = (pickSize - 1) / 2;
    // The square is centred on the pixel under the click: take that pixel
    // first, then step back k, so that a click on column 0 at zoom 2.0 reaches
    // column -1 (clipped away), not column 0.
    const int x0 = imageCoordinate(p.x(), f) - k;
    const int y0 = imageCoordinate(p.y(), f) - k;
    return clippedArea(x0, y0, pickSize, pickSize, imageSize);
}

QRect rubberBandPickArea(const QRect& band, double f, const QSize& imageSize)
{
    const QRect r = band.normalized();
    return clippedArea(imageCoordinate(r.left(), f), imageCoordinate(r.top(), f),
                       imageCoordinate(r.width(), f), imageCoordinate(r.height(), f), imageSize);
}

RgbColour averageImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode)
{
    ColourAccumulator sum(mode);
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return sum.average();

    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            sum.addPixels(line + inside.left(), inside.width());
        }
        return sum.average();
    }

    // Any other format is converted a strip at a time, so that no full-size
    // copy is made; ARGB32 holds the colour without premultiplication.
    const int stripRows = std::max(1, (1 << 20) / inside.width());
    for (int y = inside.top(); y <= inside.bottom(); y += stripRows) {
        const int rows = std::min(stripRows, inside.bottom() + 1 - y);
        const QImage strip = image.copy(QRect(inside.left(), y, inside.width(), rows))
                                 .convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < rows; ++row)
            sum.addPixels(reinterpret_cast<const QRgb*>(strip.constScanLine(row)), strip.width());
    }
    return sum.average();
}
