#ifndef TINTWISE_COLOUR_MATRIXSHAPERTABLES_H
#define TINTWISE_COLOUR_MATRIXSHAPERTABLES_H

#include "colour/ColourTypes.h"

#include <lcms2.h>

#include <cmath>
#include <vector>

// For an RGB profile that Little CMS reads through its curves and matrix,
// the transform to XYZ is a curve on each channel followed by a linear map,
// so XYZ(r, g, b) = XYZ(r, 0, 0) + XYZ(0, g, 0) + XYZ(0, 0, b) - 2 XYZ(0, 0, 0)
// exactly. These tables hold, for every value of a given bit depth, the XYZ
// of each channel alone as the profile's own transform gives it, so a colour
// whose channels are all such values is three look-ups and a sum instead of
// a call into Little CMS; it differs from the transform only by rounding.
class MatrixShaperTables
{
public:
    // True when Little CMS converts the profile to the connection space
    // through its curves and matrix alone, for relative colorimetric and
    // whatever intent it falls back to: an RGB matrix-shaper profile with no
    // A2B or D2B table (those take precedence over the matrix), to XYZ.
    static bool appliesTo(cmsHPROFILE profile);

    // The tables of the levels + 1 values i / levels (levels is 255 or
    // 65535) through toXyz, a transform from TYPE_RGB_DBL to TYPE_XYZ_DBL,
    // which keeps no state between calls. Of many values, parts are
    // converted on every core (the same values as in one call).
    MatrixShaperTables(cmsHTRANSFORM toXyz, int levels);

    // The XYZ of colour from the tables, when each of its channels is
    // exactly one of their values (v == i / levels); false otherwise.
    bool lookUp(const RgbColour& colour, cmsCIEXYZ* xyz) const
    {
        const Entry* r = find(m_red, colour.r);
        const Entry* g = find(m_green, colour.g);
        const Entry* b = find(m_blue, colour.b);
        if (!r || !g || !b)
            return false;
        xyz->X = r->X + g->X + b->X;
        xyz->Y = r->Y + g->Y + b->Y;
        xyz->Z = r->Z + g->Z + b->Z;
        return true;
    }

    // True when v is exactly one of the values i / levels the tables hold.
    static bool holdsValue(double v, int levels)
    {
        if (!(v >= 0.0 && v <= 1.0))
            return false;
        return std::floor(v * levels + 0.5) / double(levels) == v;
    }

private:
    // One channel's XYZ for one value, with the value itself to check a
    // colour against (32 bytes: one look-up touches one cache line).
    struct Entry
    {
        double X, Y, Z;
        double value;
    };

    const Entry* find(const std::vector<Entry>& table, double v) const
    {
        // NaN and values outside 0..1 fail the first test.
        if (!(v >= 0.0 && v <= 1.0))
            return nullptr;
        const Entry& entry = table[std::size_t(v * m_levels + 0.5)];
        return entry.value == v ? &entry : nullptr;
    }

    double m_levels;
    // Red's entries are its whole XYZ; green's and blue's have black's taken
    // off, so the three sum to the colour's.
    std::vector<Entry> m_red, m_green, m_blue;
};

#endif
