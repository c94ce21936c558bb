#include "sampling/ImageSampling.h"

#include "colour/ColourAccumulator.h"
#include "sampling/ImageSamplingRows.h"
#include "sampling/ZoomFactors.h"

#include <QImage>

#include <algorithm>
#include <vector>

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

// Adds the pixels of area (inside image) to sum (a ColourAccumulator or
// PixelAreaSums), row by row.
template <typename Sums>
void sumRows(const QImage& image, const QRect& area, Sums* sum)
{
    forEachPixelRow(image, area, [&](const QRgb* line, int count) { sum->addPixels(line, count); });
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

RgbColour averageImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode, LabColour* meanLab)
{
    const QRect inside = area & image.rect();
    if (qint64(inside.width()) * inside.height() < ParallelPixels) {
        ColourAccumulator sum(mode);
        if (!inside.isEmpty())
            sumRows(image, inside, &sum);
        if (meanLab)
            *meanLab = sum.meanLab();
        return sum.average();
    }

    // Bands of a fixed number of rows, each summed on its own from zero on
    // every core, then added top to bottom: the same bits with one thread or
    // many.
    const QVector<QRect> bands = areaBands(inside);
    std::vector<PixelAreaSums> sums(std::size_t(bands.size()), PixelAreaSums(mode));
    forEachPart(sums.size(), 1, [&](std::size_t begin, std::size_t) {
        sumRows(image, bands.at(int(begin)), &sums[begin]);
    });
    PixelAreaSums sum(mode);
    for (const PixelAreaSums& band : sums)
        sum.merge(band);
    if (meanLab)
        *meanLab = sum.meanLab();
    return sum.average();
}
