#ifndef TINTWISE_COLOUR_COLOURCONVERSIONS_H
#define TINTWISE_COLOUR_COLOURCONVERSIONS_H

#include "colour/ColourTypes.h"

#include <QList>

// Conversions between sRGB, CIE XYZ and CIE L*a*b* with the four-decimal sRGB
// matrices and the CIE 1976 constants 0.008856 and 7.787 (not 216/24389 and
// 841/108): stored tables and published scores depend on these exact values.
XyzColour rgbToXyz(const RgbColour& rgb);
LabColour xyzToLab(double X, double Y, double Z);
LabColour rgbToLab(const RgbColour& rgb);
XyzColour labToXyz(const LabColour& lab);
// Clamped to 0..1 and rounded to four decimals.
RgbColour xyzToRgb(double X, double Y, double Z);
RgbColour labToRgb(const LabColour& lab);

// The pieces of rgbToXyz, for callers that cache the transfer function of the
// 256 channel values: rgbToXyz(c) is linearRgbToXyz(100 * srgbComponentToLinear(c.r), ...)
// to the last bit.
double srgbComponentToLinear(double c);
XyzColour linearRgbToXyz(double r, double g, double b);

// floor(v * 10000 + 0.5) / 10000: the four-decimal rounding used throughout.
double roundToFourDecimals(double v);

// Rgb: per-channel root mean square. Lab: mean of L*, a*, b* converted back
// with labToRgb. An empty list averages to black.
RgbColour averageColours(QList<RgbColour> colours, ColourAveragingMode mode);

#endif
