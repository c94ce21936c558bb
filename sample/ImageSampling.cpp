#include "sample/ImageSampling.h"

#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "sample/ZoomFactors.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <memory>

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

// The sum of a run of pixels in either averaging mode. RGB goes straight to
// ColourAccumulator. L*a*b* needs six powers per pixel, which would make a
// rubber band over a photo take seconds, so this sums it the same way with
// the conversion's pieces remembered: the linear value of each 8-bit channel
// value, and the L*a*b* of recently seen colours. The sums, and so the
// average, are the accumulator's to the last bit.
class AreaSum
{
public:
    explicit AreaSum(ColourAveragingMode mode)
        : m_mode(mode)
        , m_rgb(mode)
    {
        if (mode == ColourAveragingMode::Lab) {
            for (int v = 0; v < 256; ++v)
                m_linear[v] = srgbComponentToLinear(v / 255.0) * 100.0;
            m_cache.reset(new CacheEntry[CacheSize]);
        }
    }

    void addRow(const QRgb* pixel, int count)
    {
        if (m_mode == ColourAveragingMode::Rgb) {
            for (int i = 0; i < count; ++i) {
                const QRgb p = pixel[i];
                m_rgb.addPixel(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                               static_cast<std::uint8_t>(qBlue(p)));
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            const LabColour& lab = labOf(pixel[i] & 0xFFFFFFu);
            m_lab[0] += lab.L;
            m_lab[1] += lab.a;
            m_lab[2] += lab.b;
        }
        m_count += count;
    }

    RgbColour average() const
    {
        if (m_mode == ColourAveragingMode::Rgb)
            return m_rgb.average();
        LabColour mean;
        if (m_count > 0) {
            const double n = static_cast<double>(m_count);
            mean = LabColour{m_lab[0] / n, m_lab[1] / n, m_lab[2] / n};
        }
        return labToRgb(mean);
    }

private:
    static constexpr quint32 CacheSize = 1u << 16;
    struct CacheEntry
    {
        quint32 key = 0xFFFFFFFFu;
        LabColour lab;
    };

    const LabColour& labOf(quint32 rgb)
    {
        CacheEntry& entry = m_cache[(rgb * 2654435761u) >> 16];
        if (entry.key != rgb) {
            const XyzColour xyz =
                linearRgbToXyz(m_linear[qRed(rgb)], m_linear[qGreen(rgb)], m_linear[qBlue(rgb)]);
            entry.lab = xyzToLab(xyz.X, xyz.Y, xyz.Z);
            entry.key = rgb;
        }
        return entry.lab;
    }

    ColourAveragingMode m_mode;
    ColourAccumulator m_rgb;
    long long m_count = 0;
    double m_lab[3] = {0.0, 0.0, 0.0};
    std::array<double, 256> m_linear{};
    std::unique_ptr<CacheEntry[]> m_cache;
};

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
    AreaSum sum(mode);
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return sum.average();

    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            sum.addRow(line + inside.left(), inside.width());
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
            sum.addRow(reinterpret_cast<const QRgb*>(strip.constScanLine(row)), strip.width());
    }
    return sum.average();
}
