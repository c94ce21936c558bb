#ifndef TINTWISE_SAMPLING_IMAGESAMPLINGROWS_H
#define TINTWISE_SAMPLING_IMAGESAMPLINGROWS_H

#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"

#include <QImage>
#include <QRect>
#include <QRgba64>
#include <QThreadPool>
#include <QtConcurrent>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

// Reading the pixels of an image area a row at a time, as a pick reads them:
// shared by the averaging and the measure of how far the pixels lie from it.

// An area this large is worked on in bands of rows on every core; a click's
// few pixels stay on the calling thread.
constexpr qint64 ParallelPixels = 1 << 20;

// Rows converted at a time, so that no full-size copy of a large area is made.
int stripRows(int width);

// The bands of rows a large area is cut into: the same whatever the number
// of threads, so that parts summed apart and added in band order give the
// same bits on any machine.
QVector<QRect> areaBands(const QRect& area);

// True when image holds a CMYK file's inks (as the CMYK reader gives them).
bool holdsInks(const QImage& image, const PixelReading& reading);

// The inks of row y of area (inside an image that holds inks), red to alpha
// as c, m, y and k on 0..1, into area.width() of inks.
void readInkRow(const QImage& image, const QRect& area, int y, CmykColour* inks);

// The L*a*b* of width 16-bit pixels of one scan line: through the profile
// from their encoded values 0..1 (encoded, which the caller has filled, as
// it needs them anyway), or as sRGB with the transfer function from a table
// of the 16-bit values (channels, 3 * width, is scratch space for that).
void labOfDeepLine(const QRgba64* line, const RgbColour* encoded, int width, const PixelReading& reading,
                   quint16* channels, LabColour* labs);

// The L*a*b* of recently seen 8-bit colours through a profile: photos
// repeat colours a lot, and a conversion through a profile costs far more
// than a look-up. One is kept by each thread across the bands it takes, as
// what it holds depends only on the colours and the reading.
class RecentLab
{
public:
    // 2^bits slots; 0 converts every colour, as a click's few pixels are.
    // The slots are made on first use, on the thread that uses them.
    explicit RecentLab(int bits) : m_bits(bits) {}
    // The size for count pixels: none for a few, up to 2^18 slots (8 MiB).
    static int bitsFor(qint64 count);

    // Fills lab with the L*a*b* of the count 8-bit pixels (QRgb, alpha
    // ignored) through the reading, converting only the colours not seen
    // lately.
    void convert(const QRgb* pixels, int count, const PixelReading& reading, LabColour* lab);

private:
    struct Slot
    {
        quint32 key = 0;  // 0x01rrggbb; 0 marks an empty slot
        LabColour lab;
    };

    std::size_t slotOf(quint32 key) const { return (key * 2654435761u) >> (32 - m_bits); }

    int m_bits;
    std::vector<Slot> m_slots;
    std::vector<int> m_missing;
    std::vector<RgbColour> m_missingColours;
    std::vector<LabColour> m_missingLab;
};

// Calls take(line, count) for each row of area (inside image) as 8-bit QRgb
// pixels: straight from the scan lines of a 32-bit image, other formats
// converted a strip at a time (ARGB32 keeps the colour without
// premultiplication), so that no full-size copy is made.
template <typename Take>
void forEachPixelRow(const QImage& image, const QRect& area, Take&& take)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            take(reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left(), area.width());
        return;
    }
    const int rows = stripRows(area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const int count = std::min(rows, area.bottom() + 1 - y);
        const QImage strip
            = image.copy(QRect(area.left(), y, area.width(), count)).convertToFormat(QImage::Format_ARGB32);
        for (int r = 0; r < count; ++r)
            take(reinterpret_cast<const QRgb*>(strip.constScanLine(r)), area.width());
    }
}

// How many threads may work on bands at once: the global pool's and the
// calling thread, which works too; at most one for each band.
int bandShares(const QVector<QRect>& bands);

// Runs work(band index, share) for every band of bands on every core, each
// of the shares (bandShares() of them) on one thread taking the next band
// until none is left. A share holds what its thread may reuse from band to
// band (a cache) or gathers in any order (whole-number counts); whatever
// must be added in a fixed order is kept by band.
template <typename Share, typename Work>
void forEachBand(const QVector<QRect>& bands, std::vector<Share>& shares, Work&& work)
{
    std::atomic<int> next{0};
    QtConcurrent::blockingMap(shares, [&](Share& share) {
        for (int i = next++; i < bands.size(); i = next++)
            work(i, share);
    });
}

// Runs work(begin, end) over [0, count) in parts of part (the last shorter)
// on every core: for work on a large area's colours, or its counts, whose
// parts do not depend on one another.
template <typename Work>
void forEachPart(std::size_t count, std::size_t part, Work&& work)
{
    std::vector<std::size_t> begins;
    for (std::size_t begin = 0; begin < count; begin += part)
        begins.push_back(begin);
    QtConcurrent::blockingMap(begins, [&](std::size_t begin) { work(begin, std::min(count, begin + part)); });
}

// The L*a*b* of one row of pixels in single precision, one array a
// component, each padded with zeros to a whole number of rowPadding values.
using LabRowTaker = std::function<void(const float* L, const float* a, const float* b, int count)>;
constexpr int rowPadding = 8;

// Calls take for each row of area (inside image), top to bottom, with the
// pixels' L*a*b* as the averaging in L*a*b* takes them: through the reading's
// profile (an RGB, grey or CMYK one), at 16 bits when fullDepth, or as sRGB.
void readLabRows(const QImage& image, const QRect& area, bool fullDepth, const PixelReading& reading,
                 const LabRowTaker& take);

#endif
