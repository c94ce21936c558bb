#include "sampling/PickedColour.h"

#include "colour/ColourAccumulator.h"
#include "colour/ColourConversions.h"
#include "colour/ColourSpaceName.h"
#include "colour/LabPixels.h"
#include "sampling/ColourMarks.h"
#include "sampling/EmbeddedProfile.h"
#include "sampling/ImageSampling.h"
#include "sampling/ImageSamplingColours.h"
#include "sampling/ImageSamplingRows.h"
#include "sampling/ImageSamplingSpread.h"
#include "sampling/LibraryImageReaders.h"
#include "sampling/MarkedColourSpace.h"
#include "sampling/PendingSpread.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRgba64>

#include <algorithm>
#include <vector>
#include <cmath>

namespace {

// The largest HEIF, AVIF or JPEG XL file whose colour description is read:
// as large as the image bound, since the libraries read the whole file.
constexpr qint64 MaximumLibraryFileBytes = 768LL * 1024 * 1024;

// The sums an average is made of, for one part of an area.
struct AreaSums
{
    RgbColour squares;
    CmykColour inks;
    LabColour lab;
    double count = 0;

    void add(const AreaSums& other)
    {
        inks.c += other.inks.c;
        inks.m += other.inks.m;
        inks.y += other.inks.y;
        inks.k += other.inks.k;
        squares.r += other.squares.r;
        squares.g += other.squares.g;
        squares.b += other.squares.b;
        lab.L += other.lab.L;
        lab.a += other.lab.a;
        lab.b += other.lab.b;
        count += other.count;
    }
};

// The sums over area (inside the image), each pixel as its encoded values
// 0..1 at the image's own depth; the L*a*b* sums only when withLab. recent
// keeps an 8-bit image's conversions through a profile.
AreaSums sumArea(const QImage& image, const QRect& area, bool fullDepth, bool withLab, const PixelReading& reading,
                 RecentLab* recent)
{
    AreaSums sums;
    QVector<LabColour> labs(withLab ? area.width() : 0);
    sums.count = double(area.width()) * area.height();
    if (!fullDepth) {
        // The squares of the 8-bit values in whole numbers, exact in any
        // order.
        std::uint64_t squares[3] = {0, 0, 0};
        forEachPixelRow(image, area, [&](const QRgb* line, int count) {
            addSquaresOfPixels(line, count, squares);
            if (withLab) {
                recent->convert(line, count, reading, labs.data());
                for (int x = 0; x < count; ++x) {
                    sums.lab.L += labs[x].L;
                    sums.lab.a += labs[x].a;
                    sums.lab.b += labs[x].b;
                }
            }
        });
        constexpr double Scale = 255.0 * 255.0;
        sums.squares = RgbColour{double(squares[0]) / Scale, double(squares[1]) / Scale, double(squares[2]) / Scale};
        return sums;
    }
    QVector<RgbColour> row(area.width());
    QVector<quint16> channels(withLab ? 3 * area.width() : 0);
    const int rows = stripRows(area.width());
    for (int y = area.top(); y <= area.bottom(); y += rows) {
        const int count = std::min(rows, area.bottom() + 1 - y);
        const QImage strip
            = image.copy(QRect(area.left(), y, area.width(), count)).convertToFormat(QImage::Format_RGBA64);
        for (int r = 0; r < count; ++r) {
            const QRgba64* line = reinterpret_cast<const QRgba64*>(strip.constScanLine(r));
            for (int x = 0; x < area.width(); ++x)
                row[x] = RgbColour{line[x].red() / 65535.0, line[x].green() / 65535.0, line[x].blue() / 65535.0};
            for (const RgbColour& c : qAsConst(row)) {
                sums.squares.r += c.r * c.r;
                sums.squares.g += c.g * c.g;
                sums.squares.b += c.b * c.b;
            }
            if (withLab) {
                labOfDeepLine(line, row.constData(), area.width(), reading, channels.data(), labs.data());
                for (const LabColour& lab : qAsConst(labs)) {
                    sums.lab.L += lab.L;
                    sums.lab.a += lab.a;
                    sums.lab.b += lab.b;
                }
            }
        }
    }
    return sums;
}

// The sums over area of a CMYK image (inks in red, green, blue and alpha,
// 8 or 16 bits): the inks, and their L*a*b* when withLab.
AreaSums sumInkArea(const QImage& image, const QRect& area, bool withLab, const ColourProfile& profile)
{
    AreaSums sums;
    QVector<CmykColour> row(area.width());
    QVector<LabColour> labs(withLab ? area.width() : 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        readInkRow(image, area, y, row.data());
        for (const CmykColour& c : qAsConst(row)) {
            sums.inks.c += c.c;
            sums.inks.m += c.m;
            sums.inks.y += c.y;
            sums.inks.k += c.k;
        }
        if (withLab) {
            profile.toLab(row.constData(), labs.data(), area.width());
            for (const LabColour& lab : qAsConst(labs)) {
                sums.lab.L += lab.L;
                sums.lab.a += lab.a;
                sums.lab.b += lab.b;
            }
        }
        sums.count += area.width();
    }
    return sums;
}

// The sums of either kind of image.
AreaSums sumAnyArea(const QImage& image, const QRect& area, bool fullDepth, bool withLab, const PixelReading& reading,
                    RecentLab* recent)
{
    if (holdsInks(image, reading))
        return sumInkArea(image, area, withLab, reading.profile);
    return sumArea(image, area, fullDepth, withLab, reading, recent);
}

// sumArea over a large area in bands of rows on every core, added up in
// band order, so the result does not depend on which thread ran first; each
// thread keeps its recent conversions across its bands.
AreaSums sumAreaOnAllCores(const QImage& image, const QRect& area, bool fullDepth, bool withLab,
                           const PixelReading& reading)
{
    const qint64 pixels = qint64(area.width()) * area.height();
    const int cacheBits = withLab && !fullDepth ? RecentLab::bitsFor(pixels) : 0;
    // Before the bands start, so that every band converts alike.
    if (withLab && fullDepth)
        reading.profile.prepareForDeepColours(pixels);
    if (pixels < ParallelPixels) {
        RecentLab recent(cacheBits);
        return sumAnyArea(image, area, fullDepth, withLab, reading, &recent);
    }
    const QVector<QRect> bands = areaBands(area);
    std::vector<AreaSums> sums(std::size_t(bands.size()));
    std::vector<RecentLab> recent(static_cast<std::size_t>(bandShares(bands)), RecentLab(cacheBits));
    forEachBand(bands, recent, [&](int i, RecentLab& share) {
        sums[std::size_t(i)] = sumAnyArea(image, bands.at(i), fullDepth, withLab, reading, &share);
    });
    AreaSums total;
    for (const AreaSums& band : sums)
        total.add(band);
    return total;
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

// The same for a CMYK image: the inks the profile gives the mean, or the
// mean inks.
PickedColour fromMeanLabInks(const LabColour& mean, const CmykColour& fallback, const ColourProfile& profile)
{
    CmykColour inks = fallback;
    profile.toInks(mean, &inks);
    PickedColour pick = pickedInks(inks, profile);
    pick.lab = mean;
    return pick;
}

CmykColour meanInks(const CmykColour& sum, double count)
{
    return CmykColour{sum.c / count, sum.m / count, sum.y / count, sum.k / count};
}

QString modelName(ColourModel model)
{
    switch (model) {
    case ColourModel::Grey:
        return QStringLiteral("grey");
    case ColourModel::Cmyk:
        return QStringLiteral("CMYK");
    case ColourModel::Rgb:
        break;
    }
    return QStringLiteral("RGB");
}

// The file's metadata, read with the same bound as its profile. For a file
// read through its library, its colour description: an ICC profile
// (*libraryIcc), else an H.273 one, as a PNG's cICP.
ColourMarks colourMarksOf(const QString& path, bool* fromLibrary, QByteArray* libraryIcc)
{
    *fromLibrary = false;
    if (!isRegularFile(path))
        return ColourMarks();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ColourMarks();
    if (libraryFormatOf(file.peek(32), path) == LibraryFormat::None)
        return readColourMarks(file);
    *fromLibrary = true;
    ColourMarks marks;
    if (file.size() > MaximumLibraryFileBytes)
        return marks;
    const LibraryImageColour colour = readLibraryImageColour(file.readAll(), path);
    marks.model = colour.model;
    *libraryIcc = colour.icc;
    marks.hasCicp = colour.hasCicp && colour.icc.isEmpty();
    marks.exifColourSpace = colour.exifColourSpace;
    marks.interoperabilityIndex = colour.interoperabilityIndex;
    std::copy(colour.cicp, colour.cicp + 4, marks.cicp);
    return marks;
}

} // namespace

PixelReading pixelReadingFor(const QString& path, bool useProfiles, QString* problem)
{
    PixelReading reading;
    QString why;
    bool fromLibrary = false;
    QByteArray libraryIcc;
    const ColourMarks marks = colourMarksOf(path, &fromLibrary, &libraryIcc);
    if (useProfiles) {
        reading.fullDepth = true;
        // A PNG's cICP comes before its iCCP (PNG 3rd edition, 11.3.2.6).
        const QByteArray icc = fromLibrary ? libraryIcc : marks.hasCicp ? QByteArray() : readEmbeddedProfile(path);
        if (!icc.isEmpty()) {
            reading.profile = ColourProfile::fromIcc(icc, &why);
            // An RGB profile reads a grey image's r = g = b as well; a grey
            // or CMYK profile fits only its own kind of image.
            const ColourModel model = reading.profile.model();
            if (reading.profile.isValid() && model != marks.model && model != ColourModel::Rgb) {
                why = QStringLiteral("the profile is for %1 images, the image is %2")
                          .arg(modelName(model), modelName(marks.model));
                reading.profile = ColourProfile();
            } else if (reading.profile.isValid() && marks.model == ColourModel::Cmyk && model != ColourModel::Cmyk) {
                why = QStringLiteral("the profile is for %1 images, the image is CMYK").arg(modelName(model));
                reading.profile = ColourProfile();
            }
        } else if (marks.model == ColourModel::Rgb) {
            const MarkedColourSpace marked = markedColourSpace(marks, QFileInfo(path).fileName());
            why = marked.problem;
            if (!marked.icc.isEmpty())
                reading.profile = ColourProfile::fromIcc(marked.icc, &why);
        }
    }
    if (marks.model == ColourModel::Cmyk && !reading.profile.isValid())
        reading.profile = ColourProfile::approximateCmyk();
    if (problem)
        *problem = why.isEmpty() || (reading.profile.isValid() && !reading.profile.isApproximate()) ? QString() : why;
    return reading;
}

QString fallbackSpaceName(const PixelReading& reading)
{
    return reading.profile.model() == ColourModel::Cmyk
               ? QCoreApplication::translate("PickedColour", "approximate CMYK")
               : QCoreApplication::translate("PickedColour", "sRGB");
}

QString colourSpaceName(const PixelReading& reading, bool useProfiles)
{
    if (reading.profile.isApproximate())
        return useProfiles ? QCoreApplication::translate("PickedColour", "CMYK (no profile: approximate)")
                           : QCoreApplication::translate("PickedColour", "CMYK (profiles not used: approximate)");
    if (reading.profile.isValid())
        return colourSpaceDisplayName(reading.profile.description(), reading.profile.model());
    if (!useProfiles)
        return QCoreApplication::translate("PickedColour", "sRGB (profiles not used)");
    return QCoreApplication::translate("PickedColour", "sRGB (no profile)");
}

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

PickedColour pickedInks(const CmykColour& inks, const ColourProfile& profile)
{
    PickedColour pick;
    pick.hasInks = true;
    pick.inks = inks;
    pick.lab = profile.toLab(inks);
    pick.display = profile.toDisplayRgb(inks, &pick.outOfGamut);
    pick.rgb = pick.display;
    return pick;
}

namespace {

// The average of an area read through a profile or at 16 bits; *mean is set
// when averaging in L*a*b*.
PickedColour averageOfSums(const QImage& image, const QRect& inside, ColourAveragingMode mode, bool fullDepth,
                           const PixelReading& reading, LabColour* mean)
{
    if (inside.isEmpty())
        return pickedColour(RgbColour(), reading.profile);

    // The encoded values' squares always (RGB averages them), the L*a*b*
    // values (through the profile, or sRGB's) when averaging in L*a*b*.
    const bool withLab = mode == ColourAveragingMode::Lab;
    const AreaSums sums = sumAreaOnAllCores(image, inside, fullDepth, withLab, reading);
    if (holdsInks(image, reading)) {
        const CmykColour inks = meanInks(sums.inks, sums.count);
        if (!withLab)
            return pickedInks(inks, reading.profile);
        *mean = LabColour{sums.lab.L / sums.count, sums.lab.a / sums.count, sums.lab.b / sums.count};
        return fromMeanLabInks(*mean, inks, reading.profile);
    }
    const RgbColour rms = rootMeanSquare(sums.squares, sums.count);
    if (!withLab)
        return pickedColour(rms, reading.profile);
    *mean = LabColour{sums.lab.L / sums.count, sums.lab.a / sums.count, sums.lab.b / sums.count};
    if (!reading.profile.isValid())
        // A 16-bit sRGB image: as averageColours takes a mean L*a*b* back.
        return pickedColour(labToRgb(*mean), reading.profile);
    return fromMeanLab(*mean, rms, reading.profile);
}

// The average alone, as pickImageArea describes it; *mean is what the
// pixels' spread is measured from: the mean of their L*a*b* values when
// averaging in L*a*b* (which the colour taken back from it to RGB may miss by
// a few hundredths), the average's own L*a*b* in RGB.
PickedColour averageOfArea(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           const PixelReading& reading, LabColour* mean)
{
    const QRect inside = area & image.rect();
    const bool fullDepth = reading.fullDepth && isSixteenBitFormat(image.format());
    // An 8-bit sRGB image: today's numbers exactly.
    if (!reading.profile.isValid() && !fullDepth) {
        const PickedColour pick = pickedColour(averageImageArea(image, area, mode, mean), reading.profile);
        if (mode == ColourAveragingMode::Rgb)
            *mean = pick.lab;
        return pick;
    }
    PickedColour pick = averageOfSums(image, inside, mode, fullDepth, reading, mean);
    if (mode == ColourAveragingMode::Rgb)
        *mean = pick.lab;
    return pick;
}

// The average in L*a*b* of a large 8-bit area from the counts of its colours
// and their L*a*b*; *mean is the mean of the pixels' L*a*b*.
PickedColour labAverageOfColours(const AreaColours& colours, const std::vector<LabColour>& lab,
                                 const PixelReading& reading, LabColour* mean)
{
    const RgbColour rms = rootMeanSquareOfColours(colours);
    *mean = meanLabOfColours(colours, lab);
    // As averageColours takes a mean L*a*b* back to sRGB.
    return reading.profile.isValid() ? fromMeanLab(*mean, rms, reading.profile)
                                     : pickedColour(labToRgb(*mean), reading.profile);
}

// A large 8-bit area through the counts of its colours: its average, and
// when withSpread its spread around it.
PickedColour pickFromColours(const AreaColours& colours, ColourAveragingMode mode, const PixelReading& reading,
                             bool withSpread)
{
    LabOfColours lab;
    if (mode == ColourAveragingMode::Lab || withSpread)
        lab = labOfColours(colours, reading);
    PickedColour pick;
    LabColour mean;
    if (mode == ColourAveragingMode::Rgb) {
        pick = pickedColour(rootMeanSquareOfColours(colours), reading.profile);
        mean = pick.lab;
    } else {
        pick = labAverageOfColours(colours, *lab, reading, &mean);
    }
    if (withSpread)
        pick.spread = spreadOfColours(colours, *lab, mean);
    return pick;
}

// Whether the image's pixels are read as 8-bit colours that can be
// counted: an RGB or grey image, read as sRGB or through a profile.
bool holdsCountableColours(const QImage& image, const PixelReading& reading)
{
    const bool fullDepth = reading.fullDepth && isSixteenBitFormat(image.format());
    return !fullDepth && !holdsInks(image, reading);
}

// Whether a pick of area is made from the counts of its colours: a large
// area of countable colours, when the counting succeeds.
bool countColours(const QImage& image, const QRect& area, const PixelReading& reading, AreaColours* colours)
{
    const QRect inside = area & image.rect();
    if (!holdsCountableColours(image, reading) || qint64(inside.width()) * inside.height() < ParallelPixels)
        return false;
    return colours->count(image, inside);
}

} // namespace

PickedColour pickImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           const PixelReading& reading)
{
    AreaColours colours;
    if (countColours(image, area, reading, &colours))
        return pickFromColours(colours, mode, reading, true);
    LabColour mean;
    PickedColour pick = averageOfArea(image, area, mode, reading, &mean);
    // A second pass, now that the mean is known: how far the pixels lie
    // from it.
    pick.spread = spreadOfImageArea(image, area, mean, reading).figures();
    return pick;
}

PickedColour pickImageAreaAverage(const QImage& image, const QRect& area, ColourAveragingMode mode,
                                  const PixelReading& reading)
{
    // In RGB an area's squares are summed faster than its colours are
    // counted.
    AreaColours colours;
    if (mode == ColourAveragingMode::Lab && countColours(image, area, reading, &colours))
        return pickFromColours(colours, mode, reading, false);
    LabColour mean;
    return averageOfArea(image, area, mode, reading, &mean);
}

struct PendingSpread::Data
{
    QImage image;
    QRect area;
    PixelReading reading;
    LabColour mean;
    // The colours of the area and their L*a*b*, when the average counted
    // them; else they are counted for the spread when countable.
    AreaColours colours;
    LabOfColours lab;
    bool counted = false;
    bool countable = false;
};

SpreadFigures PendingSpread::measure(const std::atomic<bool>* cancelled) const
{
    auto stopped = [cancelled]() { return cancelled && cancelled->load(); };
    if (!m_data || stopped())
        return SpreadFigures();
    const Data& d = *m_data;
    if (d.counted)
        return spreadOfColours(d.colours, *d.lab, d.mean);
    // As pickImageArea measures it: through the counts of the colours when
    // the area's can be counted, else pixel by pixel.
    if (d.countable) {
        AreaColours colours;
        if (countColours(d.image, d.area, d.reading, &colours)) {
            if (stopped())
                return SpreadFigures();
            const LabOfColours lab = labOfColours(colours, d.reading);
            if (stopped())
                return SpreadFigures();
            return spreadOfColours(colours, *lab, d.mean);
        }
        if (stopped())
            return SpreadFigures();
    }
    return spreadOfImageArea(d.image, d.area, d.mean, d.reading).figures();
}

PickedColour pickImageAreaFirst(const QImage& image, const QRect& area, ColourAveragingMode mode,
                                const PixelReading& reading, PendingSpread* rest)
{
    *rest = PendingSpread();
    const QRect inside = area & image.rect();
    if (qint64(inside.width()) * inside.height() < ParallelPixels)
        return pickImageArea(image, area, mode, reading);
    auto data = std::make_shared<PendingSpread::Data>();
    data->image = image;
    data->area = area;
    data->reading = reading;
    data->countable = holdsCountableColours(image, reading);
    PickedColour pick;
    if (mode == ColourAveragingMode::Lab && data->countable && data->colours.count(image, inside)) {
        data->lab = labOfColours(data->colours, reading);
        data->counted = true;
        pick = labAverageOfColours(data->colours, *data->lab, reading, &data->mean);
    } else if (mode == ColourAveragingMode::Rgb && data->countable) {
        // The whole-number sums of the squares, as the counts of the colours
        // give them.
        pick = pickedColour(averageImageArea(image, inside, ColourAveragingMode::Rgb), reading.profile);
        data->mean = pick.lab;
    } else {
        // Too many colours to count, or pixels read at 16 bits or as inks.
        pick = averageOfArea(image, area, mode, reading, &data->mean);
        data->countable = false;
    }
    rest->m_data = std::move(data);
    return pick;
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
        return profile.model() == ColourModel::Cmyk ? pickedInks(CmykColour(), profile)
                                                    : pickedColour(RgbColour(), profile);
    if (profile.model() == ColourModel::Cmyk) {
        CmykColour inkSum;
        LabColour labSum;
        for (const PickedColour& p : picks) {
            inkSum.c += p.inks.c;
            inkSum.m += p.inks.m;
            inkSum.y += p.inks.y;
            inkSum.k += p.inks.k;
            labSum.L += p.lab.L;
            labSum.a += p.lab.a;
            labSum.b += p.lab.b;
        }
        const double n = picks.size();
        const CmykColour inks = meanInks(inkSum, n);
        if (mode == ColourAveragingMode::Rgb)
            return pickedInks(inks, profile);
        return fromMeanLabInks(LabColour{labSum.L / n, labSum.a / n, labSum.b / n}, inks, profile);
    }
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
