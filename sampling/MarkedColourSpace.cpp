#include "sampling/MarkedColourSpace.h"

#include "colour/BuiltProfiles.h"

#include <cmath>

namespace {

// Chromaticities that name a known space, to within the five decimals a
// cHRM chunk holds and the rounding writers apply.
struct KnownChromaticities
{
    const char* name;
    double c[8];
};

const KnownChromaticities knownSpaces[] = {
    {"sRGB", {0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06}},
    {"Adobe RGB (1998)", {0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06}},
    {"Display P3", {0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060}},
    {"BT.2020", {0.3127, 0.3290, 0.708, 0.292, 0.170, 0.797, 0.131, 0.046}},
    {"ProPhoto RGB", {0.3457, 0.3585, 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001}},
};

QString chromaticityName(const double c[8], double fileGamma)
{
    QString space = QStringLiteral("RGB");
    for (const KnownChromaticities& known : knownSpaces) {
        bool same = true;
        for (int i = 0; i < 8; ++i)
            same = same && std::fabs(known.c[i] - c[i]) < 0.0006;
        if (same) {
            space = QString::fromLatin1(known.name);
            break;
        }
    }
    return QStringLiteral("%1 (PNG chromaticities, gamma %2)").arg(space).arg(1.0 / fileGamma, 0, 'f', 2);
}

} // namespace

MarkedColourSpace markedColourSpace(const ColourMarks& marks, const QString& fileName)
{
    MarkedColourSpace space;
    if (marks.hasCicp) {
        // Only full-range RGB is what the pixels hold (matrix 0).
        if (marks.cicp[2] != 0) {
            space.problem = QStringLiteral("its cICP names YCbCr coefficients (%1) for RGB pixels").arg(marks.cicp[2]);
            return space;
        }
        // BT.709 primaries (or none said) with the sRGB curve (or none
        // said) are sRGB: the program's own numbers.
        if ((marks.cicp[0] == 1 || marks.cicp[0] == 2) && (marks.cicp[1] == 13 || marks.cicp[1] == 2))
            return space;
        space.icc = cicpProfile(marks.cicp[0], marks.cicp[1], nullptr, &space.problem);
        return space;
    }
    if (marks.srgbChunk || marks.iccChunk)
        return space;
    if (marks.hasChromaticities && marks.fileGamma > 0.0) {
        space.icc = chromaticityProfile(marks.chromaticities, marks.fileGamma,
                                        chromaticityName(marks.chromaticities, marks.fileGamma));
        if (space.icc.isEmpty())
            space.problem = QStringLiteral("its cHRM chromaticities give no colour space");
        return space;
    }
    const bool adobeIndex = marks.interoperabilityIndex == "R03" && marks.exifColourSpace != 1;
    const bool optionFile = marks.exifColourSpace == 0xffff && fileName.startsWith(QLatin1Char('_'));
    if (adobeIndex || optionFile)
        space.icc = adobeRgbProfile();
    return space;
}
