#include "sample/PickedColour.h"

#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "sample/ImageSampling.h"

#include <QImage>
#include <QList>
#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace {

// Rows converted at a time, so no full-size copy of a large area is made.
int stripRows(int width)
{
    return std::max(1, (1 << 18) / std::max(width, 1));
}

// Calls visit(const RgbColour* colours, int count) for every row of area,
// each pixel as its encoded values 0..1 at the image's own depth.
template <class Visit>
void visitEncodedRows(const QImage& image, const QRect& area, bool fullDepth, Visit visit)
{
    QVector<RgbColour> row(area.width());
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
                for (int x = 0; x < area.width(); ++x)
                    row[x] = RgbColour{qRed(line[x]) / 255.0, qGreen(line[x]) / 255.0, qBlue(line[x]) / 255.0};
            }
            visit(row.constData(), area.width());
        }
    }
}

RgbColour rootMeanSquare(const RgbColour& sumOfSquares, double count)
{
    return RgbColour{std::sqrt(sumOfSquares.r / count), std::sqrt(sumOfSquares.g / count),
                     std::sqrt(sumOfSquares.b / count)};
}

// The pick for a mean L*a*b*: the encoded value the profile gives it, or the
// root mean square of the encoded values when it gives none.
PickedColour fromMeanLab(const LabColour& mean, const RgbColour& fallback, const ColourProfile& profile)
{
    RgbColour encoded = fallback;
    profile.toEncoded(mean, &encoded);
    PickedColour pick;
    pick.rgb = encoded;
    pick.lab = mean;
    pick.display = profile.toDisplayRgb(encoded, &pick.outOfGamut);
    return pick;
}

} // namespace

bool isSixteenBitFormat(int format)
{
    return format == QImage::Format_RGBA64 || format == QImage::Format_RGBX64
           || format == QImage::Format_RGBA64_Premultiplied || format == QImage::Format_Grayscale16;
}

PickedColour pickedColour(const RgbColour& rgb, const ColourProfile& profile)
{
    PickedColour pick;
    pick.rgb = rgb;
    pick.lab = profile.toLab(rgb);
    pick.display = profile.toDisplayRgb(rgb, &pick.outOfGamut);
    return pick;
}

PickedColour pickImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           const PixelReading& reading)
{
    const QRect inside = area & image.rect();
    const bool fullDepth = reading.fullDepth && isSixteenBitFormat(image.format());
    // An 8-bit sRGB image: today's numbers exactly.
    if (!reading.profile.isValid() && !fullDepth)
        return pickedColour(averageImageArea(image, area, mode), reading.profile);
    if (inside.isEmpty())
        return pickedColour(RgbColour(), reading.profile);

    if (!reading.profile.isValid()) {
        // A 16-bit sRGB image: the program's own averaging, fed 16-bit values.
        ColourAccumulator sum(mode);
        visitEncodedRows(image, inside, true, [&sum](const RgbColour* colours, int count) {
            for (int i = 0; i < count; ++i)
                sum.add(colours[i]);
        });
        return pickedColour(sum.average(), reading.profile);
    }

    // Through the profile: the encoded values' squares always (RGB averages
    // them), the L*a*b* values when averaging in L*a*b*.
    RgbColour squares;
    LabColour labSum;
    double count = 0;
    QVector<LabColour> labs;
    visitEncodedRows(image, inside, fullDepth, [&](const RgbColour* colours, int n) {
        for (int i = 0; i < n; ++i) {
            squares.r += colours[i].r * colours[i].r;
            squares.g += colours[i].g * colours[i].g;
            squares.b += colours[i].b * colours[i].b;
        }
        if (mode == ColourAveragingMode::Lab) {
            labs.resize(n);
            reading.profile.toLab(colours, labs.data(), n);
            for (const LabColour& lab : qAsConst(labs)) {
                labSum.L += lab.L;
                labSum.a += lab.a;
                labSum.b += lab.b;
            }
        }
        count += n;
    });
    const RgbColour rms = rootMeanSquare(squares, count);
    if (mode == ColourAveragingMode::Rgb)
        return pickedColour(rms, reading.profile);
    return fromMeanLab(LabColour{labSum.L / count, labSum.a / count, labSum.b / count}, rms, reading.profile);
}

PickedColour averagePickedColours(const QVector<PickedColour>& picks, ColourAveragingMode mode,
                                  const ColourProfile& profile)
{
    if (!profile.isValid()) {
        QList<RgbColour> colours;
        for (const PickedColour& p : picks)
            colours.append(p.rgb);
        return pickedColour(averageColours(colours, mode), profile);
    }
    if (picks.isEmpty())
        return pickedColour(RgbColour(), profile);
    RgbColour squares;
    LabColour labSum;
    for (const PickedColour& p : picks) {
        squares.r += p.rgb.r * p.rgb.r;
        squares.g += p.rgb.g * p.rgb.g;
        squares.b += p.rgb.b * p.rgb.b;
        labSum.L += p.lab.L;
        labSum.a += p.lab.a;
        labSum.b += p.lab.b;
    }
    const double n = picks.size();
    const RgbColour rms = rootMeanSquare(squares, n);
    if (mode == ColourAveragingMode::Rgb)
        return pickedColour(rms, profile);
    return fromMeanLab(LabColour{labSum.L / n, labSum.a / n, labSum.b / n}, rms, profile);
}
