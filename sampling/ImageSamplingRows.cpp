/*
 * Turns the pixels of an image area into L*a*b*, a row at a time, and cuts areas into bands of
 * rows that can be worked on apart. readLabRows picks one of four readers by what the image holds
 * and how it is to be read: inks, 16-bit values, 8-bit colours through a profile, or 8-bit sRGB.
 * Each reader fills one set of row buffers, hands them to the taker and fills them again for the
 * next row, so a taker must use or copy the values before it returns.
 */
#include "sampling/ImageSamplingRows.h"

#include "colour/ColourConversions.h"
#include "colour/LabPixels.h"

#include <QImage>
#include <QRgba64>

#include <algorithm>

// Rows that make up about 2^18 pixels: 43 at a width of 6000. A row wider than that still gives 1,
// and a width of 0 is counted as 1, so the division holds.
int stripRows(int width)
{
    return std::max(1, (1 << 18) / std::max(width, 1));
}

QVector<QRect> areaBands(const QRect& area)
{
    // The height comes from the width alone, not from the number of threads, so sums kept per band
    // split the same way on any machine. At a width of 20000, stripRows gives 13 and the minimum
    // of 16 applies.
    const int bandRows = std::max(16, stripRows(area.width()));
    QVector<QRect> bands;
    // QRect's bottom is the last row inside, hence the + 1. With 43 rows to a band, 100 rows make
    // bands of 43, 43 and 14.
    for (int y = area.top(); y <= area.bottom(); y += bandRows)
        bands.append(QRect(area.left(), y, area.width(), std::min(bandRows, area.bottom() + 1 - y)));
    return bands;
}

int bandShares(const QVector<QRect>& bands)
{
    // With 8 pool threads, 20 bands make 9 shares and 3 bands make 3; no bands still make 1.
    return std::max(1, std::min(int(bands.size()), QThreadPool::globalInstance()->maxThreadCount() + 1));
}

bool holdsInks(const QImage& image, const PixelReading& reading)
{
    return reading.profile.model() == ColourModel::Cmyk
           && (image.format() == QImage::Format_RGBA8888 || image.format() == QImage::Format_RGBA64);
}

// Expects an image that holdsInks accepts: any format but RGBA64 is read as four bytes a pixel.
void readInkRow(const QImage& image, const QRect& area, int y, CmykColour* inks)
{
    if (image.format() == QImage::Format_RGBA64) {
        const QRgba64* line = reinterpret_cast<const QRgba64*>(image.constScanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x)
            inks[x] = CmykColour{line[x].red() / 65535.0, line[x].green() / 65535.0, line[x].blue() / 65535.0,
                                 line[x].alpha() / 65535.0};
    } else {
        // RGBA8888 keeps its bytes in the order red, green, blue, alpha on every machine, so they
        // are read singly rather than as a QRgb.
        const uchar* line = image.constScanLine(y) + 4 * area.left();
        for (int x = 0; x < area.width(); ++x)
            inks[x] = CmykColour{line[4 * x] / 255.0, line[4 * x + 1] / 255.0, line[4 * x + 2] / 255.0,
                                 line[4 * x + 3] / 255.0};
    }
}

namespace {

void toLab(const RgbColour* colours, LabColour* lab, int count, const PixelReading& reading)
{
    if (reading.profile.isValid()) {
        reading.profile.toLab(colours, lab, count);
    } else {
        for (int i = 0; i < count; ++i)
            lab[i] = rgbToLab(colours[i]);
    }
}

// A row's L*a*b* in the padded single-precision arrays a taker is given.
class FloatRow
{
public:
    explicit FloatRow(int width)
        : m_padded((width + rowPadding - 1) / rowPadding * rowPadding)
        , m_L(std::size_t(m_padded), 0.0f)
        , m_a(std::size_t(m_padded), 0.0f)
        , m_b(std::size_t(m_padded), 0.0f)
    {
    }

    // count must not exceed the width given to the constructor; entries past it keep what they
    // held.
    void set(const LabColour* lab, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_L[std::size_t(i)] = float(lab[i].L);
            m_a[std::size_t(i)] = float(lab[i].a);
            m_b[std::size_t(i)] = float(lab[i].b);
        }
    }

    float* L() { return m_L.data(); }
    float* a() { return m_a.data(); }
    float* b() { return m_b.data(); }

private:
    // Declared before the arrays, because members are initialised in this order and their sizes
    // are taken from it.
    int m_padded;
    std::vector<float> m_L;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

// An 8-bit image read as sRGB.
void readSrgbRows(const QImage& image, const QRect& area, const LabRowTaker& take)
{
    FloatRow out(area.width());
    forEachPixelRow(image, area, [&](const QRgb* line, int count) {
        labOfPixelsAsFloats(line, std::size_t(count), out.L(), out.a(), out.b());
        take(out.L(), out.a(), out.b(), count);
    });
}

// A CMYK image's inks (in red, green, blue and alpha, 8 or 16 bits) through
// its profile.
void readInkRows(const QImage& image, const QRect& area, const ColourProfile& profile, const LabRowTaker& take)
{
    QVector<CmykColour> row(area.width());
    QVector<LabColour> labs(area.width());
    FloatRow out(area.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        readInkRow(image, area, y, row.data());
        profile.toLab(row.constData(), labs.data(), area.width());
        out.set(labs.constData(), area.width());
        take(out.L(), out.a(), out.b(), area.width());
    }
}

// At 16 bits: each pixel as its encoded values 0..1, through the profile or
// as sRGB (the transfer function from a table of the 16-bit values). An
// RGBA64 image is read from its scan lines, others a strip at a time.
void readDeepRows(const QImage& image, const QRect& area, const PixelReading& reading, const LabRowTaker& take)
{
    QVector<RgbColour> row(area.width());
    QVector<quint16> channels(3 * area.width());
    QVector<LabColour> labs(area.width());
    FloatRow out(area.width());
    const auto takeLine = [&](const QRgba64* line) {
        // The encoded values are needed only for a profile; without one, labOfDeepLine reads the
        // line itself and row stays unused.
        if (reading.profile.isValid()) {
            for (int x = 0; x < area.width(); ++x)
                row[x] = RgbColour{line[x].red() / 65535.0, line[x].green() / 65535.0, line[x].blue() / 65535.0};
        }
        labOfDeepLine(line, row.constData(), area.width(), reading, channels.data(), labs.data());
        out.set(labs.constData(), area.width());
        take(out.L(), out.a(), out.b(), area.width());
    };
    if (image.format() == QImage::Format_RGBA64 || image.format() == QImage::Format_RGBX64) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            takeLine(reinterpret_cast<const QRgba64*>(image.constScanLine(y)) + area.left());
        return;
    }
    // Converting a strip at a time keeps the 16-bit copy, 8 bytes a pixel, near 2 MiB instead of
    // growing with the area.
    const int rows = stripRows(area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const int count = std::min(rows, area.bottom() + 1 - y);
        const QImage strip
            = image.copy(QRect(area.left(), y, area.width(), count)).convertToFormat(QImage::Format_RGBA64);
        // The strip was cut at the area's left edge, so its lines start at column 0 and need no
        // offset.
        for (int r = 0; r < count; ++r)
            takeLine(reinterpret_cast<const QRgba64*>(strip.constScanLine(r)));
    }
}

// At 8 bits through a profile.
void readProfiledRows(const QImage& image, const QRect& area, const PixelReading& reading, const LabRowTaker& take)
{
    QVector<LabColour> labs(area.width());
    FloatRow out(area.width());
    // Kept across the rows, so a colour met in one row can be reused in later ones.
    RecentLab recent(RecentLab::bitsFor(qint64(area.width()) * area.height()));
    forEachPixelRow(image, area, [&](const QRgb* line, int count) {
        recent.convert(line, count, reading, labs.data());
        out.set(labs.constData(), count);
        take(out.L(), out.a(), out.b(), count);
    });
}

} // namespace

int RecentLab::bitsFor(qint64 count)
{
    // A small area goes without a table. Above that, the table has at least as many slots as there
    // are pixels, until 18 bits cap it: 1025 pixels give 12 bits, 100000 give 17.
    if (count <= 1024)
        return 0;
    int bits = 12;
    while (bits < 18 && (qint64(1) << bits) < count)
        ++bits;
    return bits;
}

// The slots don't record the reading, so one object must be used with the same reading throughout.
void RecentLab::convert(const QRgb* pixels, int count, const PixelReading& reading, LabColour* lab)
{
    if (m_bits > 0 && m_slots.empty())
        m_slots.resize(std::size_t(1) << m_bits);
    m_missing.clear();
    m_missingColours.clear();
    for (int i = 0; i < count; ++i) {
        // Alpha is dropped, and the bit above the colour keeps every key from being 0, black's
        // included.
        const quint32 key = 0x01000000u | (pixels[i] & 0xffffffu);
        if (!m_slots.empty()) {
            const Slot& slot = m_slots[slotOf(key)];
            // Different colours can share a slot, so the whole key is compared before its value is
            // used.
            if (slot.key == key) {
                lab[i] = slot.lab;
                continue;
            }
        }
        // Slots are filled only after the whole row is looked up, so a new colour occurring twice
        // in a row is listed and converted twice.
        m_missing.push_back(i);
        m_missingColours.push_back(RgbColour{qRed(pixels[i]) / 255.0, qGreen(pixels[i]) / 255.0, qBlue(pixels[i]) / 255.0});
    }
    if (m_missing.empty())
        return;
    m_missingLab.resize(m_missing.size());
    toLab(m_missingColours.data(), m_missingLab.data(), int(m_missing.size()), reading);
    for (std::size_t j = 0; j < m_missing.size(); ++j) {
        const int i = m_missing[j];
        // Taken from the converted list, not from the slot, which a later colour of the same row
        // may overwrite.
        lab[i] = m_missingLab[j];
        if (!m_slots.empty()) {
            const quint32 key = 0x01000000u | (pixels[i] & 0xffffffu);
            m_slots[slotOf(key)] = Slot{key, lab[i]};
        }
    }
}

void readLabRows(const QImage& image, const QRect& area, bool fullDepth, const PixelReading& reading,
                 const LabRowTaker& take)
{
    if (area.isEmpty())
        return;
    // Inks come first, even at full depth: the other readers take colour from red, green and blue
    // only and would lose the ink held in alpha.
    if (holdsInks(image, reading))
        readInkRows(image, area, reading.profile, take);
    else if (fullDepth)
        readDeepRows(image, area, reading, take);
    else if (reading.profile.isValid())
        readProfiledRows(image, area, reading, take);
    else
        readSrgbRows(image, area, take);
}

// encoded is read only with a valid profile, line and channels only without one; channels needs
// room for 3 * width values.
void labOfDeepLine(const QRgba64* line, const RgbColour* encoded, int width, const PixelReading& reading,
                   quint16* channels, LabColour* labs)
{
    if (reading.profile.isValid()) {
        reading.profile.toLab(encoded, labs, width);
        return;
    }
    for (int x = 0; x < width; ++x) {
        channels[3 * x] = line[x].red();
        channels[3 * x + 1] = line[x].green();
        channels[3 * x + 2] = line[x].blue();
    }
    labOfDeepColours(channels, std::size_t(width), 3, labs);
}
