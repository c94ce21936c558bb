#include "colour/MatrixShaperTables.h"

#include <QtConcurrent>

#include <algorithm>
#include <initializer_list>

bool MatrixShaperTables::appliesTo(cmsHPROFILE profile)
{
    // With L*a*b* as its connection space, the matrix's XYZ goes on through
    // L*a*b* (not linear) before it comes back to XYZ.
    if (cmsGetColorSpace(profile) != cmsSigRgbData || cmsGetPCS(profile) != cmsSigXYZData
        || !cmsIsMatrixShaper(profile))
        return false;
    const cmsProfileClassSignature deviceClass = cmsGetDeviceClass(profile);
    if (deviceClass == cmsSigLinkClass || deviceClass == cmsSigAbstractClass || deviceClass == cmsSigNamedColorClass)
        return false;
    // Little CMS takes a float table (D2Bx) first, then the 16-bit table of
    // the intent or the perceptual one (A2Bx, A2B0); any of them present
    // means a table may be used in place of the matrix.
    for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigDToB0Tag, cmsSigDToB1Tag,
                                cmsSigDToB2Tag, cmsSigDToB3Tag}) {
        if (cmsIsTag(profile, tag))
            return false;
    }
    return true;
}

MatrixShaperTables::MatrixShaperTables(cmsHTRANSFORM toXyz, int levels)
    : m_levels(levels)
{
    const std::size_t n = std::size_t(levels) + 1;
    // Black, then each channel's ramp with the others at 0, in one call.
    std::vector<RgbColour> colours(1 + 3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = double(i) / double(levels);
        colours[1 + i] = RgbColour{v, 0.0, 0.0};
        colours[1 + n + i] = RgbColour{0.0, v, 0.0};
        colours[1 + 2 * n + i] = RgbColour{0.0, 0.0, v};
    }
    std::vector<cmsCIEXYZ> xyz(colours.size());
    // 16-bit tables are 196,609 colours, 17 ms on one core.
    const std::size_t part = 16384;
    std::vector<std::size_t> begins;
    for (std::size_t begin = 0; begin < colours.size(); begin += part)
        begins.push_back(begin);
    const auto convert = [&](std::size_t begin) {
        const std::size_t end = std::min(colours.size(), begin + part);
        cmsDoTransform(toXyz, colours.data() + begin, xyz.data() + begin, cmsUInt32Number(end - begin));
    };
    if (begins.size() == 1)
        convert(0);
    else
        QtConcurrent::blockingMap(begins, convert);
    const cmsCIEXYZ black = xyz[0];
    const auto fill = [&](std::vector<Entry>& table, std::size_t first, bool lessBlack, double RgbColour::*channel) {
        table.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const cmsCIEXYZ& v = xyz[first + i];
            table[i] = lessBlack ? Entry{v.X - black.X, v.Y - black.Y, v.Z - black.Z, colours[first + i].*channel}
                                 : Entry{v.X, v.Y, v.Z, colours[first + i].*channel};
        }
    };
    fill(m_red, 1, false, &RgbColour::r);
    fill(m_green, 1 + n, true, &RgbColour::g);
    fill(m_blue, 1 + 2 * n, true, &RgbColour::b);
}
