#include "colour/ColourProfile.h"

#include "colour/ColourConversions.h"
#include "colour/LabConstants.h"

#include <lcms2.h>

#include <QVector>

#include <QtConcurrent>

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Deletes Little CMS handles with the function that frees them.
struct ProfileCloser
{
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter
{
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;
using TransformHandle = std::unique_ptr<void, TransformDeleter>;

// How far outside 0..1 a component may fall and still count as in gamut:
// the rounding of the transforms themselves (a quarter of an 8-bit step).
constexpr double gamutTolerance = 1e-3;

} // namespace

struct ColourProfile::Data
{
    QString description;
    TransformHandle toXyz;
    TransformHandle toSrgb;
    TransformHandle fromXyz;
    // Whole 32-bit images to sRGB, eight bits in and out (Little CMS builds
    // a fast table for it).
    TransformHandle imageToSrgb;
    cmsCIEXYZ labWhite;
    // The Bradford adaptation from D50 to the L*a*b* white as a matrix, row
    // by row: it is linear, so it is worked out once rather than per colour.
    double adaptation[9];
};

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
    if (cmsGetColorSpace(source.get()) != cmsSigRgbData)
        return report(QStringLiteral("the profile is not for RGB images"));

    auto data = std::make_shared<Data>();
    char buffer[256] = {};
    if (cmsGetProfileInfoASCII(source.get(), cmsInfoDescription, "en", "US", buffer, sizeof buffer) > 0)
        data->description = QString::fromLatin1(buffer).trimmed();
    if (data->description.isEmpty())
        data->description = QStringLiteral("Embedded profile");

    // Colorimetric, relative to the medium's white: the file's white is the
    // white the L*a*b* values are measured against, as for an sRGB file.
    // Many table profiles carry only the perceptual table; Little CMS then
    // uses it for every intent, so the intent is not asked for first.
    const cmsUInt32Number flags = cmsFLAGS_NOCACHE;
    ProfileHandle xyz(cmsCreateXYZProfile());
    ProfileHandle srgb(cmsCreate_sRGBProfile());
    data->toXyz.reset(cmsCreateTransform(source.get(), TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, flags));
    data->toSrgb.reset(cmsCreateTransform(source.get(), TYPE_RGB_DBL, srgb.get(), TYPE_RGB_DBL,
                                          INTENT_RELATIVE_COLORIMETRIC, flags));
    if (!data->toXyz || !data->toSrgb)
        return report(QStringLiteral("the profile cannot be used"));
    data->imageToSrgb.reset(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                               INTENT_RELATIVE_COLORIMETRIC, flags | cmsFLAGS_COPY_ALPHA));
    // Only some profiles also write colours; without it averages in L*a*b*
    // keep their L*a*b* but give no encoded value of their own.
    if (cmsIsIntentSupported(source.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
        data->fromXyz.reset(cmsCreateTransform(xyz.get(), TYPE_XYZ_DBL, source.get(), TYPE_RGB_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, flags));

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

void ColourProfile::toLab(const RgbColour* encoded, LabColour* lab, int count) const
{
    if (count <= 0)
        return;
    if (!m_data) {
        for (int i = 0; i < count; ++i)
            lab[i] = rgbToLab(encoded[i]);
        return;
    }
    // RgbColour and cmsCIEXYZ are both three packed doubles, the layout
    // TYPE_RGB_DBL and TYPE_XYZ_DBL describe.
    static_assert(sizeof(RgbColour) == 3 * sizeof(double), "RgbColour is three packed doubles");
    QVector<cmsCIEXYZ> xyz(count);
    cmsDoTransform(m_data->toXyz.get(), encoded, xyz.data(), cmsUInt32Number(count));
    const double* m = m_data->adaptation;
    for (int i = 0; i < count; ++i) {
        const cmsCIEXYZ& v = xyz[i];
        lab[i] = xyzToLab(100.0 * (m[0] * v.X + m[1] * v.Y + m[2] * v.Z), 100.0 * (m[3] * v.X + m[4] * v.Y + m[5] * v.Z),
                          100.0 * (m[6] * v.X + m[7] * v.Y + m[8] * v.Z));
    }
}

bool ColourProfile::convertForDisplay(QImage& image) const
{
    if (!m_data || !m_data->imageToSrgb)
        return false;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return false;
    // QRgb words lie in memory as B, G, R, A on a little-endian machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QRgb byte order is taken as BGRA");
    const int width = image.width();
    QVector<int> rows(image.height());
    std::iota(rows.begin(), rows.end(), 0);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (!bits)
        return false;
    cmsHTRANSFORM transform = m_data->imageToSrgb.get();
    // Rows on every core: the transform keeps no state between calls.
    QtConcurrent::blockingMap(rows, [=](int y) {
        uchar* line = bits + y * stride;
        QVector<uchar> converted(width * 4);
        cmsDoTransform(transform, line, converted.data(), cmsUInt32Number(width));
        std::memcpy(line, converted.constData(), size_t(width) * 4);
    });
    return true;
}

bool ColourProfile::toEncoded(const LabColour& lab, RgbColour* encoded) const
{
    if (!m_data || !m_data->fromXyz)
        return false;
    const XyzColour xyz = labToXyz(lab);
    const cmsCIEXYZ d65{xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0};
    cmsCIEXYZ d50;
    if (!cmsAdaptToIlluminant(&d50, &m_data->labWhite, cmsD50_XYZ(), &d65))
        return false;
    double rgb[3];
    cmsDoTransform(m_data->fromXyz.get(), &d50, rgb, 1);
    for (double c : rgb) {
        if (!(c >= -gamutTolerance && c <= 1.0 + gamutTolerance))
            return false;
    }
    *encoded = RgbColour{std::fmin(std::fmax(rgb[0], 0.0), 1.0), std::fmin(std::fmax(rgb[1], 0.0), 1.0),
                         std::fmin(std::fmax(rgb[2], 0.0), 1.0)};
    return true;
}

RgbColour ColourProfile::toDisplayRgb(const RgbColour& encoded, bool* outOfGamut) const
{
    if (!m_data) {
        if (outOfGamut)
            *outOfGamut = false;
        return encoded;
    }
    double rgb[3];
    cmsDoTransform(m_data->toSrgb.get(), &encoded, rgb, 1);
    bool outside = false;
    for (double& c : rgb) {
        if (!(c >= -gamutTolerance && c <= 1.0 + gamutTolerance))
            outside = true;
        c = std::isnan(c) ? 0.0 : std::fmin(std::fmax(c, 0.0), 1.0);
    }
    if (outOfGamut)
        *outOfGamut = outside;
    return RgbColour{rgb[0], rgb[1], rgb[2]};
}
