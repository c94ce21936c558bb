#include "sampling/ImageSamplingRows.h"

#include "colour/ColourConversions.h"
#include "colour/LabPixels.h"

#include <QImage>
#include <QRgba64>

#include <algorithm>

int stripRows(int width)
{
    return std::max(1, (1 << 18) / std::max(width, 1));
}

QVector<QRect> areaBands(const QRect& area)
{
    const int bandRows = std::max(16, stripRows(area.width()));
    QVector<QRect> bands;
    for (int y = area.top(); y <= area.bottom(); y += bandRows)
        bands.append(QRect(area.left(), y, area.width(), std::min(bandRows, area.bottom() + 1 - y)));
    return bands;
}

bool holdsInks(const QImage& image, const PixelReading& reading)
{
    return reading.profile.model() == ColourModel::Cmyk
           && (image.format() == QImage::Format_RGBA8888 || image.format() == QImage::Format_RGBA64);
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
    int m_padded;
    std::vector<float> m_L;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

// An 8-bit image read as sRGB: scan lines straight from a 32-bit image, other
// formats converted a strip at a time (ARGB32 keeps the colour without
// premultiplication).
void readSrgbRows(const QImage& image, const QRect& area, const LabRowTaker& take)
{
    FloatRow out(area.width());
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
            labOfPixelsAsFloats(line, std::size_t(area.width()), out.L(), out.a(), out.b());
            take(out.L(), out.a(), out.b(), area.width());
        }
        return;
    }
    const int rows = stripRows(area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const int count = std::min(rows, area.bottom() + 1 - y);
        const QImage strip
            = image.copy(QRect(area.left(), y, area.width(), count)).convertToFormat(QImage::Format_ARGB32);
        for (int r = 0; r < count; ++r) {
            labOfPixelsAsFloats(reinterpret_cast<const QRgb*>(strip.constScanLine(r)), std::size_t(area.width()),
                                out.L(), out.a(), out.b());
            take(out.L(), out.a(), out.b(), area.width());
        }
    }
}

// A CMYK image's inks (in red, green, blue and alpha, 8 or 16 bits) through
// its profile.
void readInkRows(const QImage& image, const QRect& area, const ColourProfile& profile, const LabRowTaker& take)
{
    QVector<CmykColour> row(area.width());
    QVector<LabColour> labs(area.width());
    FloatRow out(area.width());
    const bool deep = image.format() == QImage::Format_RGBA64;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (deep) {
            const QRgba64* line = reinterpret_cast<const QRgba64*>(image.constScanLine(y)) + area.left();
            for (int x = 0; x < area.width(); ++x)
                row[x] = CmykColour{line[x].red() / 65535.0, line[x].green() / 65535.0, line[x].blue() / 65535.0,
                                    line[x].alpha() / 65535.0};
        } else {
            const uchar* line = image.constScanLine(y) + 4 * area.left();
            for (int x = 0; x < area.width(); ++x)
                row[x] = CmykColour{line[4 * x] / 255.0, line[4 * x + 1] / 255.0, line[4 * x + 2] / 255.0,
                                    line[4 * x + 3] / 255.0};
        }
        profile.toLab(row.constData(), labs.data(), area.width());
        out.set(labs.constData(), area.width());
        take(out.L(), out.a(), out.b(), area.width());
    }
}

// Through a profile or at 16 bits: each pixel as its encoded values 0..1 at
// the image's own depth.
void readEncodedRows(const QImage& image, const QRect& area, bool fullDepth, const PixelReading& reading,
                     const LabRowTaker& take)
{
    QVector<RgbColour> row(area.width());
    QVector<quint32> keys(area.width());
    QVector<LabColour> labs(area.width());
    FloatRow out(area.width());
    RecentLab recent(!fullDepth);
    const int rows = stripRows(area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const int count = std::min(rows, area.bottom() + 1 - y);
        const QImage strip = image.copy(QRect(area.left(), y, area.width(), count))
                                 .convertToFormat(fullDepth ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
        for (int r = 0; r < count; ++r) {
            if (fullDepth) {
                const QRgba64* line = reinterpret_cast<const QRgba64*>(strip.constScanLine(r));
                for (int x = 0; x < area.width(); ++x)
                    row[x] = RgbColour{line[x].red() / 65535.0, line[x].green() / 65535.0, line[x].blue() / 65535.0};
            } else {
                const QRgb* line = reinterpret_cast<const QRgb*>(strip.constScanLine(r));
                for (int x = 0; x < area.width(); ++x) {
                    row[x] = RgbColour{qRed(line[x]) / 255.0, qGreen(line[x]) / 255.0, qBlue(line[x]) / 255.0};
                    keys[x] = 0x01000000u | (line[x] & 0xffffffu);
                }
            }
            recent.convert(row.constData(), keys.constData(), area.width(), reading, labs.data());
            out.set(labs.constData(), area.width());
            take(out.L(), out.a(), out.b(), area.width());
        }
    }
}

} // namespace

void RecentLab::convert(const RgbColour* colours, const quint32* keys, int count, const PixelReading& reading,
                        LabColour* lab)
{
    if (m_slots.empty()) {
        toLab(colours, lab, count, reading);
        return;
    }
    m_missing.clear();
    m_missingColours.clear();
    for (int i = 0; i < count; ++i) {
        const Slot& slot = m_slots[std::size_t(slotOf(keys[i]))];
        if (slot.key == keys[i]) {
            lab[i] = slot.lab;
        } else {
            m_missing.append(i);
            m_missingColours.append(colours[i]);
        }
    }
    if (m_missing.isEmpty())
        return;
    m_missingLab.resize(m_missing.size());
    toLab(m_missingColours.constData(), m_missingLab.data(), m_missing.size(), reading);
    for (int j = 0; j < m_missing.size(); ++j) {
        const int i = m_missing.at(j);
        lab[i] = m_missingLab.at(j);
        m_slots[std::size_t(slotOf(keys[i]))] = Slot{keys[i], lab[i]};
    }
}

void readLabRows(const QImage& image, const QRect& area, bool fullDepth, const PixelReading& reading,
                 const LabRowTaker& take)
{
    if (area.isEmpty())
        return;
    if (holdsInks(image, reading))
        readInkRows(image, area, reading.profile, take);
    else if (!reading.profile.isValid() && !fullDepth)
        readSrgbRows(image, area, take);
    else
        readEncodedRows(image, area, fullDepth, reading, take);
}
