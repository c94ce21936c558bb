#include "charts/SrgbGamutOutline.h"

#include "colour/ColourConversions.h"

#include <QtMath>

#include <cmath>

namespace {

// The inverse of the sRGB matrix of rgbToXyz, as xyzToRgb uses it
// (IEC 61966-2-1, four decimals); linear components, unclamped.
bool linearInUnitRange(const XyzColour& xyz)
{
    const double x = xyz.X / 100.0;
    const double y = xyz.Y / 100.0;
    const double z = xyz.Z / 100.0;
    const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    const double b = 0.0557 * x - 0.204 * y + 1.057 * z;
    // The four-decimal matrices take white to 1.00008, not 1.
    const double low = -2e-4;
    const double high = 1.0 + 2e-4;
    return r >= low && r <= high && g >= low && g <= high && b >= low && b <= high;
}

} // namespace

bool labInSrgbGamut(const LabColour& lab)
{
    return linearInUnitRange(labToXyz(lab));
}

double maxSrgbChroma(double lightness, double hue)
{
    if (!(lightness > 0.0) || !(lightness < 100.0))
        return 0.0;
    const double cosH = std::cos(hue);
    const double sinH = std::sin(hue);
    // Bisection from grey (inside) to a chroma no sRGB colour has. Along a
    // hue the gamut is an interval from grey, but for a spike at yellow's
    // cusp: at yellow's own L* and hue the ray leaves at C* 26.5, and only
    // yellow itself, at 96.9, lies in again. The wireframe shows the interval.
    double inside = 0.0;
    double outside = 200.0;
    while (outside - inside > 0.01) {
        const double c = (inside + outside) / 2.0;
        if (labInSrgbGamut(LabColour{lightness, c * cosH, c * sinH}))
            inside = c;
        else
            outside = c;
    }
    return inside;
}

GamutWireframe srgbGamutWireframe(const QVector<double>& lightnessLevels, int hueSteps, int meridianCount,
                                  int meridianSteps)
{
    GamutWireframe frame;
    for (double L : lightnessLevels) {
        QVector<LabColour> ring;
        ring.reserve(hueSteps);
        for (int i = 0; i < hueSteps; ++i) {
            const double h = 2.0 * M_PI * i / hueSteps;
            const double c = maxSrgbChroma(L, h);
            ring.append(LabColour{L, c * std::cos(h), c * std::sin(h)});
        }
        frame.rings.append(ring);
    }
    for (int m = 0; m < meridianCount; ++m) {
        const double h = 2.0 * M_PI * m / meridianCount;
        QVector<LabColour> line;
        line.reserve(meridianSteps + 1);
        for (int i = 0; i <= meridianSteps; ++i) {
            const double L = 100.0 * i / meridianSteps;
            const double c = maxSrgbChroma(L, h);
            line.append(LabColour{L, c * std::cos(h), c * std::sin(h)});
        }
        frame.meridians.append(line);
    }
    return frame;
}
