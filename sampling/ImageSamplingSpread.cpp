#include "sampling/ImageSamplingSpread.h"

#include "colour/DeltaE2000Kernels.h"
#include "colour/LabPixels.h"
#include "colour/ProcessorFeatures.h"
#include "sampling/ImageSamplingRows.h"

#include <QImage>
#include <algorithm>
#include <vector>

namespace {

// The differences from the mean of rows of L*a*b* values, through the best
// CIEDE2000 kernel, counted in a spread.
class Differences
{
public:
    explicit Differences(const LabColour& mean)
        : m_mean(mean)
        , m_kernel(deltae2000kernels::best())
    {
    }

    // L, a and b hold count values, padded with zeros to whole rowPadding.
    const float* of(const float* L, const float* a, const float* b, int count)
    {
        static_assert(rowPadding % deltae2000kernels::KernelStep == 0, "rows are padded to whole kernel steps");
        const std::size_t padded = std::size_t((count + rowPadding - 1) / rowPadding * rowPadding);
        if (m_out.size() < padded)
            m_out.resize(padded);
        clearUpperVectorState();
        m_kernel(L, a, b, padded, m_mean, m_out.data());
        return m_out.data();
    }

private:
    LabColour m_mean;
    deltae2000kernels::Kernel m_kernel;
    std::vector<float> m_out;
};

// One thread's share of the work: the bands it takes, counted in its own
// spread. An 8-bit image repeats its colours (skies, skin, shadows), and a
// colour's difference from the mean depends on nothing else, so the bins of
// recently seen colours are remembered across the thread's bands; only the
// colours not seen lately are converted and measured, a row's worth at a
// time through the vector kernels. Whichever thread counts a pixel, it lands
// in the same bin, so the merged counts never depend on the threads.
class Measure
{
public:
    Measure(const QImage& image, const LabColour& mean, bool fullDepth, const PixelReading& reading,
            ColourSpread* spread)
        : m_image(image)
        , m_reading(reading)
        , m_fullDepth(fullDepth)
        , m_eightBit(!fullDepth && !holdsInks(image, reading))
        , m_spread(spread)
        , m_differences(mean)
    {
    }

    void band(const QRect& rows)
    {
        if (m_eightBit)
            eightBitBand(rows);
        else
            readLabRows(m_image, rows, m_fullDepth, m_reading,
                        [&](const float* L, const float* a, const float* b, int count) {
                            const float* d = m_differences.of(L, a, b, count);
                            for (int i = 0; i < count; ++i)
                                m_spread->addDifference(d[i]);
                        });
    }

private:
    static constexpr int CacheBits = 18;
    static std::size_t slotOf(std::uint32_t key) { return (key * 2654435761u) >> (32 - CacheBits); }

    void eightBitBand(const QRect& area)
    {
        if (m_keys.empty()) {
            m_keys.assign(std::size_t(1) << CacheBits, 0);
            m_bins.resize(std::size_t(1) << CacheBits);
        }
        const QImage::Format format = m_image.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                row(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)) + area.left(), area.width());
            return;
        }
        // Other formats a strip at a time, as the averaging reads them.
        const int rows = stripRows(area.width());
        for (int y = area.top(); y <= area.bottom(); y += rows) {
            const int count = std::min(rows, area.bottom() + 1 - y);
            const QImage strip
                = m_image.copy(QRect(area.left(), y, area.width(), count)).convertToFormat(QImage::Format_ARGB32);
            for (int r = 0; r < count; ++r)
                row(reinterpret_cast<const QRgb*>(strip.constScanLine(r)), area.width());
        }
    }

    // Counts the remembered colours of a row at once, and measures the rest.
    void row(const QRgb* pixels, int count)
    {
        m_missing.clear();
        for (int x = 0; x < count; ++x) {
            // 0x01rrggbb: 0 marks an empty slot.
            const std::uint32_t key = 0x01000000u | (pixels[x] & 0xffffffu);
            const std::size_t slot = slotOf(key);
            if (m_keys[slot] == key)
                m_spread->addToBin(m_bins[slot]);
            else
                m_missing.push_back(key);
        }
        if (m_missing.empty())
            return;
        const int n = int(m_missing.size());
        const std::size_t padded = std::size_t((n + rowPadding - 1) / rowPadding * rowPadding);
        m_L.assign(padded, 0.0f);
        m_a.assign(padded, 0.0f);
        m_b.assign(padded, 0.0f);
        if (m_reading.profile.isValid()) {
            m_colours.resize(std::size_t(n));
            m_labs.resize(std::size_t(n));
            for (int i = 0; i < n; ++i) {
                const std::uint32_t p = m_missing[std::size_t(i)];
                m_colours[std::size_t(i)] = RgbColour{qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
            }
            m_reading.profile.toLab(m_colours.data(), m_labs.data(), n);
            for (int i = 0; i < n; ++i) {
                m_L[std::size_t(i)] = float(m_labs[std::size_t(i)].L);
                m_a[std::size_t(i)] = float(m_labs[std::size_t(i)].a);
                m_b[std::size_t(i)] = float(m_labs[std::size_t(i)].b);
            }
        } else {
            labOfPixelsAsFloats(m_missing.data(), std::size_t(n), m_L.data(), m_a.data(), m_b.data());
        }
        const float* d = m_differences.of(m_L.data(), m_a.data(), m_b.data(), n);
        for (int i = 0; i < n; ++i) {
            const int bin = ColourSpread::binOf(d[i]);
            m_spread->addToBin(bin);
            const std::size_t slot = slotOf(m_missing[std::size_t(i)]);
            m_keys[slot] = m_missing[std::size_t(i)];
            m_bins[slot] = std::uint16_t(bin);
        }
    }

    const QImage& m_image;
    const PixelReading& m_reading;
    bool m_fullDepth;
    bool m_eightBit;
    ColourSpread* m_spread;
    Differences m_differences;
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint16_t> m_bins;
    std::vector<std::uint32_t> m_missing;
    std::vector<RgbColour> m_colours;
    std::vector<LabColour> m_labs;
    std::vector<float> m_L;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

static_assert(ColourSpread::lastBin < 65536, "a bin fits in 16 bits");

} // namespace

ColourSpread spreadOfImageArea(const QImage& image, const QRect& area, const LabColour& mean,
                               const PixelReading& reading)
{
    const QRect inside = area & image.rect();
    const bool fullDepth = reading.fullDepth && isSixteenBitFormat(image.format());
    ColourSpread total(mean);
    if (inside.isEmpty())
        return total;
    // Before the bands start, so that every band converts alike.
    if (fullDepth)
        reading.profile.prepareForDeepColours(qint64(inside.width()) * inside.height());
    if (qint64(inside.width()) * inside.height() < ParallelPixels) {
        Measure(image, mean, fullDepth, reading, &total).band(inside);
        return total;
    }

    // The counts of each thread's bands in its own spread, merged at the end:
    // whole numbers, the same in any order.
    const QVector<QRect> bands = areaBands(inside);
    const int shares = bandShares(bands);
    std::vector<ColourSpread> spreads(static_cast<std::size_t>(shares), ColourSpread(mean));
    std::vector<Measure> measures;
    measures.reserve(std::size_t(shares));
    for (ColourSpread& spread : spreads)
        measures.emplace_back(image, mean, fullDepth, reading, &spread);
    forEachBand(bands, measures, [&](int i, Measure& measure) { measure.band(bands.at(i)); });
    for (const ColourSpread& spread : spreads)
        total.merge(spread);
    return total;
}
