#ifndef TINTWISE_TESTS_TESTPROFILES_H
#define TINTWISE_TESTS_TESTPROFILES_H

#include <lcms2.h>

#include <QByteArray>

// ICC profiles built with Little CMS from the published primaries, white
// points and transfer curves of common RGB spaces, for fixtures that embed
// them in images. Each is returned as the bytes of an ICC file.
namespace TestProfiles {

inline QByteArray saveProfile(cmsHPROFILE profile, const char* description)
{
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(int(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

inline QByteArray matrixProfile(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve,
                                const char* description)
{
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return saveProfile(profile, description);
}

// The sRGB transfer curve (IEC 61966-2-1) as ICC parametric curve type 4.
inline cmsToneCurve* srgbCurve()
{
    const cmsFloat64Number p[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, p);
}

inline cmsCIExyY d65()
{
    return cmsCIExyY{0.3127, 0.3290, 1.0};
}

// Display P3: DCI-P3 primaries, D65 white, the sRGB curve (SMPTE EG 432-1).
inline QByteArray displayP3()
{
    const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    return matrixProfile(d65(), primaries, srgbCurve(), "Display P3");
}

// Adobe RGB (1998): its published primaries, D65, gamma 563/256.
inline QByteArray adobeRgb()
{
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    return matrixProfile(d65(), primaries, cmsBuildGamma(nullptr, 563.0 / 256.0), "Adobe RGB (1998)");
}

// sRGB itself, as an embedded profile.
inline QByteArray srgb()
{
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    return matrixProfile(d65(), primaries, srgbCurve(), "sRGB built for tests");
}

// Display P3 again, but as a LUT profile: an A2B0 table of 33 points a side
// sampled from the matrix profile, to L*a*b* as the connection space.
inline QByteArray displayP3Lut()
{
    const QByteArray matrix = displayP3();
    cmsHPROFILE source = cmsOpenProfileFromMem(matrix.constData(), cmsUInt32Number(matrix.size()));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsCloseProfile(source);
    cmsCloseProfile(lab);

    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* table = cmsStageAllocCLut16bit(nullptr, 33, 3, 3, nullptr);
    cmsStageSampleCLut16bit(
        table,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
            cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
            return TRUE;
        },
        transform, 0);
    // An A2B table is curves, table, curves; identity curves leave the table as it is.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsDeleteTransform(transform);

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigInputClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    cmsPipelineFree(pipeline);
    return saveProfile(profile, "Display P3 (table)");
}

// A profile whose curves do not start at 0: ICC parametric type 2,
// Y = (0.9 X + 0.1)^2.4 + 0.01, so its black is not XYZ 0. Adobe RGB's
// primaries.
inline QByteArray offsetCurve()
{
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    const cmsFloat64Number p[4] = {2.4, 0.9, 0.1, 0.01};
    return matrixProfile(d65(), primaries, cmsBuildParametricToneCurve(nullptr, 2, p), "Offset curve");
}

// Both ways at once: the Display P3 table of displayP3Lut() and Adobe RGB's
// colorants and curves. Little CMS reads it through the table.
inline QByteArray tableOverMatrix()
{
    const QByteArray table = displayP3Lut();
    const QByteArray matrix = adobeRgb();
    cmsHPROFILE profile = cmsOpenProfileFromMem(table.constData(), cmsUInt32Number(table.size()));
    cmsHPROFILE adobe = cmsOpenProfileFromMem(matrix.constData(), cmsUInt32Number(matrix.size()));
    for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag, cmsSigRedTRCTag,
                                cmsSigGreenTRCTag, cmsSigBlueTRCTag})
        cmsWriteTag(profile, tag, cmsReadTag(adobe, tag));
    cmsCloseProfile(adobe);
    return saveProfile(profile, "Display P3 table over Adobe RGB");
}

// Display P3's colorants and curves with L*a*b* as the connection space:
// Little CMS turns the matrix's XYZ into L*a*b*.
inline QByteArray matrixToLab()
{
    const QByteArray matrix = displayP3();
    cmsHPROFILE profile = cmsOpenProfileFromMem(matrix.constData(), cmsUInt32Number(matrix.size()));
    cmsSetPCS(profile, cmsSigLabData);
    return saveProfile(profile, "Display P3 to L*a*b*");
}

// A grey-only profile: a valid ICC file that no RGB image can use.
inline QByteArray grey()
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsCIExyY white = d65();
    cmsHPROFILE profile = cmsCreateGrayProfile(&white, curve);
    cmsFreeToneCurve(curve);
    return saveProfile(profile, "Grey");
}

} // namespace TestProfiles

#endif
