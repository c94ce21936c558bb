#ifndef TINTWISE_COLOUR_CSSCOLOURSPACES_H
#define TINTWISE_COLOUR_CSSCOLOURSPACES_H

#include "colour/ColourTypes.h"

// The colour spaces of CSS Color Module Level 4 that are not the program's
// own, each converted to or from CIE XYZ relative to D65 on the program's
// scale (Y = 100), from where the program's xyzToLab and xyzToRgb go on.
//
// CSS's lab() and lch() are CIE L*a*b* relative to D50 (as ICC profiles,
// Photoshop and Adobe's swatch files hold it), while the program's L*a*b* is
// relative to D65: the two meet in XYZ through the Bradford chromatic
// adaptation with the matrices CSS Color 4 gives (section 18, "Sample code
// for colour conversions"), and CSS's exact constants 216/24389 and
// 24389/27 with its D50 white (x 0.3457, y 0.3585).

// L*a*b* relative to D50 as CSS Color 4 (and Adobe) mean it, to XYZ (D65).
XyzColour labD50ToXyzD65(const LabColour& lab);
// XYZ (D65) to L*a*b* relative to D50: what CSS lab() needs so that a
// browser shows the colour the program means.
LabColour xyzD65ToLabD50(const XyzColour& xyz);

// Oklab (Ottosson 2020, with the matrices of CSS Color 4 recalculated for
// the D65 white): L 0..1, a and b about -0.4..0.4.
struct OklabColour
{
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};
XyzColour oklabToXyzD65(const OklabColour& oklab);
OklabColour xyzD65ToOklab(const XyzColour& xyz);

// Polar forms (lch(), oklch()): chroma and hue in degrees to a and b.
void polarToCartesian(double chroma, double hueDegrees, double* a, double* b);

// CSS Color 4 hsl(): hue in degrees, saturation and lightness 0..1, to sRGB
// 0..1 (section 7.1, hslToRgb).
RgbColour hslToRgb(double hueDegrees, double saturation, double lightness);
// HSB (HSV), as Photoshop's swatches hold it: hue in degrees, saturation and
// brightness 0..1 (Smith 1978, "Color gamut transform pairs").
RgbColour hsbToRgb(double hueDegrees, double saturation, double brightness);
// CMYK 0..1 ink to sRGB by the naive formula r = (1 - c)(1 - k), g = (1 -
// m)(1 - k), b = (1 - y)(1 - k): no printing profile is assumed, so this is
// only near what the ink looks like, and is reported as a conversion.
RgbColour naiveCmykToRgb(double c, double m, double y, double k);

#endif
