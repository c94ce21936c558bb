#include "colour/BuiltProfiles.h"

#include <lcms2.h>

#include <cmath>

namespace {

QByteArray savedProfile(cmsHPROFILE profile, const QString& description)
{
    if (!profile)
        return QByteArray();
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    const QByteArray ascii = description.toLatin1();
    cmsMLUsetASCII(text, "en", "US", ascii.constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    QByteArray bytes;
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(int(size));
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

// One curve for all three channels; the profile copies it.
QByteArray rgbProfile(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve,
                      const QString& description)
{
    if (!curve)
        return QByteArray();
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return savedProfile(profile, description);
}

// ICC parametric curve type 4: Y = (aX + b)^g for X >= d, else cX.
cmsToneCurve* segmentedCurve(double g, double a, double b, double c, double d)
{
    const cmsFloat64Number p[5] = {g, a, b, c, d};
    return cmsBuildParametricToneCurve(nullptr, 4, p);
}

// sRGB's curve, IEC 61966-2-1:1999 5.2.
cmsToneCurve* srgbCurve()
{
    return segmentedCurve(2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045);
}

// The inverse of the BT.709 camera curve V = 1.099 L^0.45 - 0.099 (L >= 0.018),
// V = 4.5 L below: BT.709-6 table 1, item 1.2.
cmsToneCurve* bt709Curve()
{
    return segmentedCurve(1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081);
}

cmsCIExyY xy(double x, double y)
{
    return cmsCIExyY{x, y, 1.0};
}

} // namespace

QByteArray adobeRgbProfile()
{
    const cmsCIExyYTRIPLE primaries{xy(0.64, 0.33), xy(0.21, 0.71), xy(0.15, 0.06)};
    return rgbProfile(xy(0.3127, 0.3290), primaries, cmsBuildGamma(nullptr, 563.0 / 256.0),
                      QStringLiteral("Adobe RGB (1998)"));
}

QByteArray chromaticityProfile(const double c[8], double fileGamma, const QString& description)
{
    for (int i = 0; i < 8; ++i) {
        if (!(c[i] >= 0.0 && c[i] <= 1.0))
            return QByteArray();
    }
    // A white or a primary of y = 0 has no luminance to scale by; primaries
    // on one line span no gamut (the matrix cannot be inverted).
    if (c[1] <= 0.0 || c[3] <= 0.0 || c[5] <= 0.0 || c[7] <= 0.0)
        return QByteArray();
    const double area = (c[4] - c[2]) * (c[7] - c[3]) - (c[6] - c[2]) * (c[5] - c[3]);
    if (std::fabs(area) < 1e-6)
        return QByteArray();
    if (!(fileGamma > 0.01 && fileGamma <= 10.0))
        return QByteArray();
    const cmsCIExyYTRIPLE primaries{xy(c[2], c[3]), xy(c[4], c[5]), xy(c[6], c[7])};
    return rgbProfile(xy(c[0], c[1]), primaries, cmsBuildGamma(nullptr, 1.0 / fileGamma), description);
}

QByteArray cicpProfile(int primaryCode, int transferCode, QString* name, QString* problem)
{
    auto refuse = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return QByteArray();
    };
    // Transfer characteristics, H.273 table 3.
    if (transferCode == 16)
        return refuse(QStringLiteral("its colours are HDR (the PQ transfer of SMPTE ST 2084), which is not converted"));
    if (transferCode == 18)
        return refuse(QStringLiteral("its colours are HDR (the HLG transfer of ARIB STD-B67), which is not converted"));
    cmsToneCurve* curve = nullptr;
    switch (transferCode) {
    case 1: case 6: case 14: case 15:
        curve = bt709Curve();
        break;
    case 2: case 13:
        curve = srgbCurve();
        break;
    case 4:
        curve = cmsBuildGamma(nullptr, 2.2);
        break;
    case 5:
        curve = cmsBuildGamma(nullptr, 2.8);
        break;
    case 8:
        curve = cmsBuildGamma(nullptr, 1.0);
        break;
    default:
        return refuse(QStringLiteral("its transfer characteristics (%1) are not known").arg(transferCode));
    }

    // Colour primaries, H.273 table 2.
    const cmsCIExyY d65 = xy(0.3127, 0.3290);
    cmsCIExyY white = d65;
    cmsCIExyYTRIPLE primaries;
    QString space;
    switch (primaryCode) {
    case 1: case 2:
        primaries = cmsCIExyYTRIPLE{xy(0.64, 0.33), xy(0.30, 0.60), xy(0.15, 0.06)};
        space = transferCode == 13 || transferCode == 2 ? QStringLiteral("sRGB") : QStringLiteral("BT.709");
        break;
    case 5:
        primaries = cmsCIExyYTRIPLE{xy(0.64, 0.33), xy(0.29, 0.60), xy(0.15, 0.06)};
        space = QStringLiteral("BT.601 (625 lines)");
        break;
    case 6: case 7:
        primaries = cmsCIExyYTRIPLE{xy(0.630, 0.340), xy(0.310, 0.595), xy(0.155, 0.070)};
        space = QStringLiteral("BT.601 (525 lines)");
        break;
    case 9:
        primaries = cmsCIExyYTRIPLE{xy(0.708, 0.292), xy(0.170, 0.797), xy(0.131, 0.046)};
        space = QStringLiteral("BT.2020");
        break;
    case 11:
        primaries = cmsCIExyYTRIPLE{xy(0.680, 0.320), xy(0.265, 0.690), xy(0.150, 0.060)};
        white = xy(0.314, 0.351);
        space = QStringLiteral("DCI-P3");
        break;
    case 12:
        primaries = cmsCIExyYTRIPLE{xy(0.680, 0.320), xy(0.265, 0.690), xy(0.150, 0.060)};
        space = transferCode == 13 || transferCode == 2 ? QStringLiteral("Display P3") : QStringLiteral("P3 (D65)");
        break;
    default:
        cmsFreeToneCurve(curve);
        return refuse(QStringLiteral("its colour primaries (%1) are not known").arg(primaryCode));
    }
    if (transferCode == 8)
        space += QStringLiteral(" (linear)");
    if (name)
        *name = space;
    return rgbProfile(white, primaries, curve, space);
}
