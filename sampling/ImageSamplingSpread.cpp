#include "sampling/ImageSamplingSpread.h"

#include "colour/DeltaE2000Kernels.h"
#include "colour/ProcessorFeatures.h"
#include "sampling/ImageSamplingRows.h"

#include <QImage>
#include <QtConcurrent>

#include <vector>

namespace {

ColourSpread spreadOfRows(const QImage& image, const QRect& area, const LabColour& mean, bool fullDepth,
                          const PixelReading& reading)
{
    ColourSpread spread(mean);
    const deltae2000kernels::Kernel kernel = deltae2000kernels::best();
    static_assert(rowPadding % deltae2000kernels::KernelStep == 0, "rows are padded to whole kernel steps");
    std::vector<float> differences(std::size_t((area.width() + rowPadding - 1) / rowPadding * rowPadding));
    readLabRows(image, area, fullDepth, reading, [&](const float* L, const float* a, const float* b, int count) {
        clearUpperVectorState();
        kernel(L, a, b, differences.size(), mean, differences.data());
        for (int i = 0; i < count; ++i)
            spread.addDifference(differences[std::size_t(i)]);
    });
    return spread;
}

} // namespace

ColourSpread spreadOfImageArea(const QImage& image, const QRect& area, const LabColour& mean,
                               const PixelReading& reading)
{
    const QRect inside = area & image.rect();
    const bool fullDepth = reading.fullDepth && isSixteenBitFormat(image.format());
    if (qint64(inside.width()) * inside.height() < ParallelPixels)
        return spreadOfRows(image, inside, mean, fullDepth, reading);

    struct Band
    {
        QRect rows;
        ColourSpread spread;
    };
    QVector<Band> bands;
    for (const QRect& rows : areaBands(inside))
        bands.append(Band{rows, ColourSpread()});
    QtConcurrent::blockingMap(bands, [&](Band& band) {
        band.spread = spreadOfRows(image, band.rows, mean, fullDepth, reading);
    });
    ColourSpread total(mean);
    for (const Band& band : qAsConst(bands))
        total.merge(band.spread);
    return total;
}
