#include "sampling/ImageSampling.h"

#include "colour/ColourAccumulator.h"
#include "sampling/ZoomFactors.h"

#include <QImage>

#include <QtConcurrent>

#include <algorithm>
#include <numeric>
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

// An area this large is summed in bands on every core; a click's few pixels
// stay on the calling thread, summed exactly as a list of them would be.
constexpr qint64 ParallelPixels = 1 << 20;
// The pixels of one band: 2 MiB of 32-bit pixels, about 48 bands for a
// 24-megapixel photo, so that the cores share the work evenly.
constexpr int BandPixels = 1 << 19;

// Adds the pixels of area (inside image) to sum (a ColourAccumulator or
// PixelAreaSums), row by row.
template <typename Sums>
void sumRows(const QImage& image, const QRect& area, Sums* sum)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            sum->addPixels(line + area.left(), area.width());
        }
        return;
    }

    // Any other format is converted a strip at a time, so that no full-size
    // copy is made; ARGB32 holds the colour without premultiplication.
    const int stripRows = std::max(1, (1 << 20) / area.width());
    for (int y = area.top(); y <= area.bottom(); y += stripRows) {
        const int rows = std::min(stripRows, area.bottom() + 1 - y);
        const QImage strip = image.copy(QRect(area.left(), y, area.width(), rows))
                                 .convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < rows; ++row)
            sum->addPixels(reinterpret_cast<const QRgb*>(strip.constScanLine(row)), strip.width());
    }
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
    // the global thread pool, then added top to bottom: the same bits with
    // one thread or many.
    const int bandRows = std::max(1, BandPixels / inside.width());
    std::vector<QRect> bands;
    for (int y = inside.top(); y <= inside.bottom(); y += bandRows)
        bands.push_back(QRect(inside.left(), y, inside.width(), std::min(bandRows, inside.bottom() + 1 - y)));
    std::vector<PixelAreaSums> sums(bands.size(), PixelAreaSums(mode));
    std::vector<int> indices(bands.size());
    std::iota(indices.begin(), indices.end(), 0);
    QtConcurrent::blockingMap(indices, [&](int i) { sumRows(image, bands[std::size_t(i)], &sums[std::size_t(i)]); });
    PixelAreaSums sum(mode);
    for (const PixelAreaSums& band : sums)
        sum.merge(band);
    if (meanLab)
        *meanLab = sum.meanLab();
    return sum.average();
}
