#ifndef TINTWISE_COLOUR_MATCHADVICE_H
#define TINTWISE_COLOUR_MATCHADVICE_H

#include "colour/ColourTypes.h"

#include <QString>

// The CIEDE2000 difference of a library colour from a sample, taken apart into
// its weighted terms, each signed as library colour minus sample:
//   lightness = dL'/SL, chroma = dC'/SC, hue = dH'/SH,
// with rotation = RT * chroma * hue, so that
//   lightness^2 + chroma^2 + hue^2 + rotation = dE00^2.
// The hue angles h' (degrees, 0..360) and chromas C' of both colours are kept,
// since the words for the hue need them.
struct DeltaE2000Terms
{
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
    double rotation = 0.0;
    double sampleHue = 0.0;
    double libraryHue = 0.0;
    double sampleChroma = 0.0;
    double libraryChroma = 0.0;

    // sqrt of the sum above; equals deltaE2000(library, sample) within float rounding.
    double total() const;
};

DeltaE2000Terms deltaE2000Terms(const LabColour& library, const LabColour& sample);

// How large a term is, in words. Thresholds on the absolute value of a
// weighted term (one unit is about one just-noticeable difference):
// below 0.5 not mentioned, below 1.5 "slightly", below 3 "a little", else "clearly".
enum class DifferenceDegree { None, Slight, Little, Clear };
DifferenceDegree differenceDegree(double term);

// The unique-hue neighbour that a hue turn moves towards: the CIELAB hue
// circle's axes, red (+a*, 0 degrees), yellow (+b*, 90), green (-a*, 180) and
// blue (-b*, 270). A turn from hue h by dh (degrees, positive counterclockwise)
// moves towards the next axis in that direction beyond its middle, h + dh / 2.
enum class HueNeighbour { Red, Yellow, Green, Blue };
HueNeighbour hueTurnTowards(double fromHue, double turn);

// One sentence on how the library colour differs from the sample, e.g.
// "a little lighter, clearly less saturated, slightly more yellow", or
// "no visible difference" when every term is below 0.5.
QString matchAdvice(const DeltaE2000Terms& terms);

#endif
