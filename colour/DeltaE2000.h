#ifndef TINTWISE_COLOUR_DELTAE2000_H
#define TINTWISE_COLOUR_DELTAE2000_H

#include "colour/ColourTypes.h"

// CIEDE2000 colour difference with kL = kC = kH = 1, in single precision.
// Symmetric; the match command passes the library entry first.
float deltaE2000(const LabColour& entry, const LabColour& sample);

// The weighted terms deltaE2000 sums, signed as second minus first:
// lightness dL'/SL, chroma dC'/SC, hue dH'/SH, the rotation factor RT (the
// term RT * chroma * hue), and each colour's hue angle h' (degrees) and C'.
struct DeltaE2000Parts
{
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
    double rotation = 0.0;
    double firstHue = 0.0;
    double secondHue = 0.0;
    double firstChroma = 0.0;
    double secondChroma = 0.0;
};
DeltaE2000Parts deltaE2000Parts(const LabColour& first, const LabColour& second);

#endif
