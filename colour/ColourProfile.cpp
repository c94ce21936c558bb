#include "colour/ColourProfile.h"

#include "colour/ColourConversions.h"
#include "colour/LabConstants.h"
#include "colour/LittleCmsHandles.h"
#include "colour/MatrixShaperTables.h"

#include <lcms2.h>

#include <QRgba64>
#include <QVector>

#include <QtConcurrent>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numeric>

namespace {

// How far outside 0..1 a component may fall and still count as in gamut:
// the rounding of the transforms themselves (a quarter of an 8-bit step).
constexpr double gamutTolerance = 1e-3;

} // namespace

struct ColourProfile::Data
{
    ColourModel model = ColourModel::Rgb;
    bool approximate = false;
    QString description;
    TransformHandle toXyz;
    TransformHandle toSrgb;
    TransformHandle fromXyz;
    // Whole 32-bit images to sRGB, eight bits in and out (Little CMS builds
    // a fast table for it); for a grey profile the 256 greys, for CMYK 8- and
    // 16-bit inks.
    TransformHandle imageToSrgb;
    TransformHandle deepImageToSrgb;
    // The same for an opaque RGB image, without carrying its alpha across:
    // copying the fourth byte of each pixel costs a fifth of the time of the
    // whole conversion. The colours are those imageToSrgb gives.
    TransformHandle opaqueImageToSrgb;
    // For a matrix-shaper RGB profile, the XYZ of each channel's 8-bit
    // values alone, made on the first conversion that needs them: an 8-bit
    // colour's XYZ is then their sum (see MatrixShaperTables).
    bool matrixShaper = false;
    mutable std::once_flag eightBitOnce;
    mutable std::unique_ptr<const MatrixShaperTables> eightBit;
    // The same for the 16-bit values, 6 MB, made by the first conversion of
    // a 16-bit colour (or before a large 16-bit pick, prepareForDeepColours);
    // null until then.
    mutable std::once_flag deepOnce;
    mutable std::unique_ptr<const MatrixShaperTables> deepTables;
    mutable std::atomic<const MatrixShaperTables*> deep{nullptr};
    cmsCIEXYZ labWhite;
    // The Bradford adaptation from D50 to the L*a*b* white as a matrix, row
    // by row: it is linear, so it is worked out once rather than per colour.
    double adaptation[9];
};

namespace {

// The Little CMS pixel layouts of one colour, in doubles, for each model.
cmsUInt32Number doubleFormat(ColourModel model)
{
    switch (model) {
    case ColourModel::Grey:
        return TYPE_GRAY_DBL;
    case ColourModel::Cmyk:
        return TYPE_CMYK_DBL;
    case ColourModel::Rgb:
        break;
    }
    return TYPE_RGB_DBL;
}

// Ink amounts 0..1 to the 0..100 that Little CMS takes for floating-point CMYK.
void toInkPercent(const CmykColour* inks, double* percent, int count)
{
    for (int i = 0; i < count; ++i) {
        percent[4 * i] = 100.0 * inks[i].c;
        percent[4 * i + 1] = 100.0 * inks[i].m;
        percent[4 * i + 2] = 100.0 * inks[i].y;
        percent[4 * i + 3] = 100.0 * inks[i].k;
    }
}

// The naive CMYK to sRGB of approximateCmyk.
RgbColour naiveCmykToRgb(const CmykColour& inks)
{
    auto clamp = [](double v) { return std::fmin(std::fmax(v, 0.0), 1.0); };
    const double white = 1.0 - clamp(inks.k);
    return RgbColour{(1.0 - clamp(inks.c)) * white, (1.0 - clamp(inks.m)) * white, (1.0 - clamp(inks.y)) * white};
}

// Its inverse with the most black (K = 1 - max(R, G, B)), the usual choice
// when no separation is known.
CmykColour naiveRgbToCmyk(const RgbColour& rgb)
{
    const double brightest = std::fmax(rgb.r, std::fmax(rgb.g, rgb.b));
    const double k = 1.0 - brightest;
    if (brightest <= 0.0)
        return CmykColour{0.0, 0.0, 0.0, 1.0};
    return CmykColour{1.0 - rgb.r / brightest, 1.0 - rgb.g / brightest, 1.0 - rgb.b / brightest, k};
}

bool withinGamut(double c)
{
    return c >= -gamutTolerance && c <= 1.0 + gamutTolerance;
}

double clampUnit(double c)
{
    return std::isnan(c) ? 0.0 : std::fmin(std::fmax(c, 0.0), 1.0);
}

} // namespace

ColourProfile::ColourProfile() = default;

ColourProfile ColourProfile::fromIcc(const QByteArray& icc, QString* error)
{
    ColourProfile profile;
    auto report = [error](const QString& why) {
        if (error)
            *error = why;
        return ColourProfile();
    };
    if (icc.isEmpty())
        return report(QStringLiteral("the profile is empty"));

    ProfileHandle source(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    if (!source)
        return report(QStringLiteral("the profile cannot be read"));
    auto data = std::make_shared<Data>();
    switch (cmsGetColorSpace(source.get())) {
    case cmsSigRgbData:
        data->model = ColourModel::Rgb;
        break;
    case cmsSigGrayData:
        data->model = ColourModel::Grey;
        break;
    case cmsSigCmykData:
        data->model = ColourModel::Cmyk;
        break;
    default:
        return report(QStringLiteral("the profile is not for RGB, grey or CMYK images"));
    }

    char buffer[256] = {};
    if (cmsGetProfileInfoASCII(source.get(), cmsInfoDescription, "en", "US", buffer, sizeof buffer) > 0)
        data->description = QString::fromLatin1(buffer).trimmed();
    if (data->description.isEmpty())
        data->description = QStringLiteral("Embedded profile");

    // Relative colorimetric throughout (see the class comment). Many table
    // profiles carry only the perceptual table; Little CMS then uses it for
    // every intent, so the intent is not asked for first.
    const cmsUInt32Number flags = cmsFLAGS_NOCACHE;
    const cmsUInt32Number format = doubleFormat(data->model);
    ProfileHandle xyz(cmsCreateXYZProfile());
    ProfileHandle srgb(cmsCreate_sRGBProfile());
    data->toXyz.reset(
        cmsCreateTransform(source.get(), format, xyz.get(), TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, flags));
    data->toSrgb.reset(
        cmsCreateTransform(source.get(), format, srgb.get(), TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, flags));
    if (!data->toXyz || !data->toSrgb)
        return report(QStringLiteral("the profile cannot be used"));
    data->matrixShaper = data->model == ColourModel::Rgb && MatrixShaperTables::appliesTo(source.get());
    switch (data->model) {
    case ColourModel::Rgb:
        data->imageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                                   INTENT_RELATIVE_COLORIMETRIC, flags | cmsFLAGS_COPY_ALPHA));
        data->opaqueImageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                                         INTENT_RELATIVE_COLORIMETRIC, flags));
        break;
    case ColourModel::Grey:
        data->imageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_GRAY_8, srgb.get(), TYPE_RGB_8,
                                                   INTENT_RELATIVE_COLORIMETRIC, flags));
        break;
    case ColourModel::Cmyk:
        data->imageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_CMYK_8, srgb.get(), TYPE_RGB_8,
                                                   INTENT_RELATIVE_COLORIMETRIC, flags));
        data->deepImageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_CMYK_16, srgb.get(), TYPE_RGB_8,
                                                       INTENT_RELATIVE_COLORIMETRIC, flags));
        break;
    }
    // Only some profiles also write colours; without it averages in L*a*b*
    // keep their L*a*b* but give no encoded value of their own.
    if (cmsIsIntentSupported(source.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT)
        || cmsIsIntentSupported(source.get(), INTENT_PERCEPTUAL, LCMS_USED_AS_OUTPUT))
        data->fromXyz.reset(
            cmsCreateTransform(xyz.get(), TYPE_XYZ_DBL, source.get(), format, INTENT_RELATIVE_COLORIMETRIC, flags));

    data->labWhite = cmsCIEXYZ{labconstants::WhiteX / 100.0, labconstants::WhiteY / 100.0, labconstants::WhiteZ / 100.0};
    for (int column = 0; column < 3; ++column) {
        const cmsCIEXYZ unit{column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0};
        cmsCIEXYZ adapted;
        if (!cmsAdaptToIlluminant(&adapted, cmsD50_XYZ(), &data->labWhite, &unit))
            return report(QStringLiteral("the profile cannot be used"));
        data->adaptation[column] = adapted.X;
        data->adaptation[3 + column] = adapted.Y;
        data->adaptation[6 + column] = adapted.Z;
    }
    profile.m_data = data;
    return profile;
}

ColourProfile ColourProfile::approximateCmyk()
{
    auto data = std::make_shared<Data>();
    data->model = ColourModel::Cmyk;
    data->approximate = true;
    data->description = QStringLiteral("CMYK (no profile: approximate)");
    ColourProfile profile;
    profile.m_data = data;
    return profile;
}

ColourModel ColourProfile::model() const
{
    return m_data ? m_data->model : ColourModel::Rgb;
}

bool ColourProfile::isApproximate() const
{
    return m_data && m_data->approximate;
}

QString ColourProfile::description() const
{
    return m_data ? m_data->description : QString();
}

LabColour ColourProfile::toLab(const RgbColour& encoded) const
{
    LabColour lab;
    toLab(&encoded, &lab, 1);
    return lab;
}

namespace {

// XYZ (D50, Y = 1) from Little CMS to the program's L*a*b*.
void adaptedToLab(const double* m, const cmsCIEXYZ* xyz, LabColour* lab, int count)
{
    for (int i = 0; i < count; ++i) {
        const cmsCIEXYZ& v = xyz[i];
        lab[i] = xyzToLab(100.0 * (m[0] * v.X + m[1] * v.Y + m[2] * v.Z), 100.0 * (m[3] * v.X + m[4] * v.Y + m[5] * v.Z),
                          100.0 * (m[6] * v.X + m[7] * v.Y + m[8] * v.Z));
    }
}

// XYZ from the tables where a colour's channels are all in the 8-bit ones
// or all in the 16-bit ones (when made), and from toXyz for each run of
// colours that are in neither.
// deepFor(colour) gives the 16-bit tables for a colour the 8-bit ones do not
// hold (null when there are none for it).
template <typename DeepTables>
void shaperToXyz(const MatrixShaperTables& tables, const DeepTables& deepFor, cmsHTRANSFORM toXyz,
                 const RgbColour* encoded, cmsCIEXYZ* xyz, int count)
{
    const auto found = [&](int i) {
        if (tables.lookUp(encoded[i], &xyz[i]))
            return true;
        const MatrixShaperTables* deep = deepFor(encoded[i]);
        return deep && deep->lookUp(encoded[i], &xyz[i]);
    };
    int i = 0;
    while (i < count) {
        if (found(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && !found(end))
            ++end;
        cmsDoTransform(toXyz, encoded + i, xyz + i, cmsUInt32Number(end - i));
        // The colour at end, if any, was found in the tables.
        i = end + 1;
    }
}

// A colour whose channels are all whole 16-bit values.
bool isSixteenBitColour(const RgbColour& c)
{
    return MatrixShaperTables::holdsValue(c.r, 65535) && MatrixShaperTables::holdsValue(c.g, 65535)
        && MatrixShaperTables::holdsValue(c.b, 65535);
}

} // namespace

void ColourProfile::makeDeepTables(const Data& data)
{
    // Thread-safe: the first caller builds the tables, any other waits.
    std::call_once(data.deepOnce, [&data] {
        data.deepTables.reset(new MatrixShaperTables(data.toXyz.get(), 65535));
        data.deep.store(data.deepTables.get(), std::memory_order_release);
    });
}

void ColourProfile::toLab(const RgbColour* encoded, LabColour* lab, int count) const
{
    if (count <= 0)
        return;
    if (!m_data || m_data->model == ColourModel::Cmyk) {
        for (int i = 0; i < count; ++i)
            lab[i] = rgbToLab(encoded[i]);
        return;
    }
    // RgbColour and cmsCIEXYZ are both three packed doubles, the layout
    // TYPE_RGB_DBL and TYPE_XYZ_DBL describe.
    static_assert(sizeof(RgbColour) == 3 * sizeof(double), "RgbColour is three packed doubles");
    QVector<cmsCIEXYZ> xyz(count);
    if (m_data->model == ColourModel::Grey) {
        QVector<double> grey(count);
        for (int i = 0; i < count; ++i)
            grey[i] = encoded[i].r;
        cmsDoTransform(m_data->toXyz.get(), grey.constData(), xyz.data(), cmsUInt32Number(count));
    } else if (m_data->matrixShaper) {
        const Data& data = *m_data;
        // Thread-safe: the first caller builds the tables, any other waits.
        std::call_once(data.eightBitOnce, [&data] { data.eightBit.reset(new MatrixShaperTables(data.toXyz.get(), 255)); });
        // A 16-bit colour goes through the 16-bit tables, made for the first
        // one, so that its L*a*b* never depends on what was converted before.
        const auto deepFor = [&data](const RgbColour& colour) -> const MatrixShaperTables* {
            const MatrixShaperTables* deep = data.deep.load(std::memory_order_acquire);
            if (deep || !isSixteenBitColour(colour))
                return deep;
            makeDeepTables(data);
            return data.deep.load(std::memory_order_acquire);
        };
        shaperToXyz(*data.eightBit, deepFor, data.toXyz.get(), encoded, xyz.data(), count);
    } else {
        cmsDoTransform(m_data->toXyz.get(), encoded, xyz.data(), cmsUInt32Number(count));
    }
    adaptedToLab(m_data->adaptation, xyz.constData(), lab, count);
}

void ColourProfile::prepareForDeepColours(qint64 count) const
{
    if (!m_data || !m_data->matrixShaper || count < ManyDeepColours)
        return;
    makeDeepTables(*m_data);
}

void ColourProfile::toLab(const CmykColour* inks, LabColour* lab, int count) const
{
    if (count <= 0)
        return;
    if (!m_data || m_data->model != ColourModel::Cmyk) {
        for (int i = 0; i < count; ++i)
            lab[i] = LabColour();
        return;
    }
    if (m_data->approximate) {
        for (int i = 0; i < count; ++i)
            lab[i] = rgbToLab(naiveCmykToRgb(inks[i]));
        return;
    }
    QVector<double> percent(4 * count);
    toInkPercent(inks, percent.data(), count);
    QVector<cmsCIEXYZ> xyz(count);
    cmsDoTransform(m_data->toXyz.get(), percent.constData(), xyz.data(), cmsUInt32Number(count));
    adaptedToLab(m_data->adaptation, xyz.constData(), lab, count);
}

LabColour ColourProfile::toLab(const CmykColour& inks) const
{
    LabColour lab;
    toLab(&inks, &lab, 1);
    return lab;
}

namespace {

// Calls convert(y) for every row of an image of height rows.
template<typename Convert>
void forEachRow(int height, ColourProfile::Threads threads, Convert convert)
{
    if (threads == ColourProfile::Threads::CallingThread) {
        for (int y = 0; y < height; ++y)
            convert(y);
        return;
    }
    QVector<int> rows(height);
    std::iota(rows.begin(), rows.end(), 0);
    QtConcurrent::blockingMap(rows, convert);
}

} // namespace

bool ColourProfile::convertForDisplay(QImage& image, Threads threads) const
{
    return convertForDisplay(image, image, threads);
}

bool ColourProfile::convertForDisplay(const QImage& from, QImage& to, Threads threads) const
{
    if (!m_data || !m_data->imageToSrgb || m_data->model == ColourModel::Cmyk)
        return false;
    const auto is32Bit = [](const QImage& image) {
        return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    };
    if (!is32Bit(from) || !is32Bit(to) || from.size() != to.size())
        return false;
    // QRgb words lie in memory as B, G, R, A on a little-endian machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QRgb byte order is taken as BGRA");
    const int width = to.width();
    // The image written first: converting in place, from is to, and its
    // pixels are those bits() gives once to holds them alone.
    uchar* const bits = to.bits();
    const uchar* const source = from.constBits();
    const qsizetype stride = to.bytesPerLine();
    const qsizetype sourceStride = from.bytesPerLine();
    if (!bits || !source)
        return false;
    if (m_data->model == ColourModel::Grey) {
        // A grey image shown in 32 bits has r = g = b: 256 greys to look up.
        uchar greys[256];
        uchar shown[3 * 256];
        std::iota(greys, greys + 256, 0);
        cmsDoTransform(m_data->imageToSrgb.get(), greys, shown, 256);
        for (int y = 0; y < to.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(source + y * sourceStride);
            QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                const uchar* rgb = shown + 3 * qBlue(in[x]);
                line[x] = qRgba(rgb[0], rgb[1], rgb[2], qAlpha(in[x]));
            }
        }
        return true;
    }
    // An opaque image's pixels are converted without their alpha, which
    // each row then gets back whole.
    const bool opaque = from.format() == QImage::Format_RGB32 && m_data->opaqueImageToSrgb;
    cmsHTRANSFORM transform = opaque ? m_data->opaqueImageToSrgb.get() : m_data->imageToSrgb.get();
    const bool inPlace = source == bits;
    const auto makeOpaque = [width](uchar* line) {
        QRgb* pixels = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < width; ++x)
            pixels[x] |= 0xff000000u;
    };
    // Rows on every core: the transform keeps no state between calls.
    forEachRow(to.height(), threads, [=](int y) {
        uchar* line = bits + y * stride;
        if (!inPlace) {
            cmsDoTransform(transform, source + y * sourceStride, line, cmsUInt32Number(width));
        } else {
            QVector<uchar> converted(width * 4);
            cmsDoTransform(transform, line, converted.data(), cmsUInt32Number(width));
            std::memcpy(line, converted.constData(), size_t(width) * 4);
        }
        if (opaque)
            makeOpaque(line);
    });
    return true;
}

QImage ColourProfile::cmykForDisplay(const QImage& cmyk, Threads threads) const
{
    if (!m_data || m_data->model != ColourModel::Cmyk)
        return QImage();
    const bool deep = cmyk.format() == QImage::Format_RGBA64;
    if (!deep && cmyk.format() != QImage::Format_RGBA8888)
        return QImage();
    QImage display(cmyk.size(), QImage::Format_RGB32);
    if (display.isNull())
        return display;
    const int width = cmyk.width();
    const Data* data = m_data.get();
    // Rows on every core: the transforms keep no state between calls.
    forEachRow(cmyk.height(), threads, [&](int y) {
        QRgb* out = reinterpret_cast<QRgb*>(display.scanLine(y));
        if (data->approximate) {
            for (int x = 0; x < width; ++x) {
                CmykColour inks;
                if (deep) {
                    const QRgba64 p = reinterpret_cast<const QRgba64*>(cmyk.constScanLine(y))[x];
                    inks = CmykColour{p.red() / 65535.0, p.green() / 65535.0, p.blue() / 65535.0, p.alpha() / 65535.0};
                } else {
                    const uchar* p = cmyk.constScanLine(y) + 4 * x;
                    inks = CmykColour{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
                }
                const RgbColour rgb = naiveCmykToRgb(inks);
                out[x] = qRgb(qRound(rgb.r * 255.0), qRound(rgb.g * 255.0), qRound(rgb.b * 255.0));
            }
            return;
        }
        QVector<uchar> converted(width * 3);
        // QRgba64 lies in memory as four native 16-bit words r, g, b, a, and
        // Format_RGBA8888 as the bytes r, g, b, a: C, M, Y, K here.
        cmsDoTransform(deep ? data->deepImageToSrgb.get() : data->imageToSrgb.get(), cmyk.constScanLine(y),
                       converted.data(), cmsUInt32Number(width));
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(converted[3 * x], converted[3 * x + 1], converted[3 * x + 2]);
    });
    return display;
}

bool ColourProfile::toEncoded(const LabColour& lab, RgbColour* encoded) const
{
    if (!m_data || !m_data->fromXyz || m_data->model == ColourModel::Cmyk)
        return false;
    const XyzColour xyz = labToXyz(lab);
    const cmsCIEXYZ d65{xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0};
    cmsCIEXYZ d50;
    if (!cmsAdaptToIlluminant(&d50, &m_data->labWhite, cmsD50_XYZ(), &d65))
        return false;
    double rgb[3];
    cmsDoTransform(m_data->fromXyz.get(), &d50, rgb, 1);
    if (m_data->model == ColourModel::Grey)
        rgb[1] = rgb[2] = rgb[0];
    for (double c : rgb) {
        if (!withinGamut(c))
            return false;
    }
    *encoded = RgbColour{clampUnit(rgb[0]), clampUnit(rgb[1]), clampUnit(rgb[2])};
    return true;
}

bool ColourProfile::toInks(const LabColour& lab, CmykColour* inks) const
{
    if (!m_data || m_data->model != ColourModel::Cmyk)
        return false;
    if (m_data->approximate) {
        const RgbColour rgb = labToRgb(lab);
        if (!withinGamut(rgb.r) || !withinGamut(rgb.g) || !withinGamut(rgb.b))
            return false;
        *inks = naiveRgbToCmyk(RgbColour{clampUnit(rgb.r), clampUnit(rgb.g), clampUnit(rgb.b)});
        return true;
    }
    if (!m_data->fromXyz)
        return false;
    const XyzColour xyz = labToXyz(lab);
    const cmsCIEXYZ d65{xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0};
    cmsCIEXYZ d50;
    if (!cmsAdaptToIlluminant(&d50, &m_data->labWhite, cmsD50_XYZ(), &d65))
        return false;
    double percent[4];
    cmsDoTransform(m_data->fromXyz.get(), &d50, percent, 1);
    for (double& p : percent) {
        if (std::isnan(p))
            return false;
        p = std::fmin(std::fmax(p / 100.0, 0.0), 1.0);
    }
    *inks = CmykColour{percent[0], percent[1], percent[2], percent[3]};
    return true;
}

RgbColour ColourProfile::toDisplayRgb(const RgbColour& encoded, bool* outOfGamut) const
{
    if (!m_data || m_data->model == ColourModel::Cmyk) {
        if (outOfGamut)
            *outOfGamut = false;
        return encoded;
    }
    double rgb[3];
    if (m_data->model == ColourModel::Grey)
        cmsDoTransform(m_data->toSrgb.get(), &encoded.r, rgb, 1);
    else
        cmsDoTransform(m_data->toSrgb.get(), &encoded, rgb, 1);
    bool outside = false;
    for (double& c : rgb) {
        if (!withinGamut(c))
            outside = true;
        c = clampUnit(c);
    }
    if (outOfGamut)
        *outOfGamut = outside;
    return RgbColour{rgb[0], rgb[1], rgb[2]};
}

RgbColour ColourProfile::toDisplayRgb(const CmykColour& inks, bool* outOfGamut) const
{
    if (outOfGamut)
        *outOfGamut = false;
    if (!m_data || m_data->model != ColourModel::Cmyk)
        return RgbColour();
    if (m_data->approximate)
        return naiveCmykToRgb(inks);
    double percent[4];
    toInkPercent(&inks, percent, 1);
    double rgb[3];
    cmsDoTransform(m_data->toSrgb.get(), percent, rgb, 1);
    bool outside = false;
    for (double& c : rgb) {
        if (!withinGamut(c))
            outside = true;
        c = clampUnit(c);
    }
    if (outOfGamut)
        *outOfGamut = outside;
    return RgbColour{rgb[0], rgb[1], rgb[2]};
}
