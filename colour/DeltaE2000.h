#ifndef TINTWISE_COLOUR_DELTAE2000_H
#define TINTWISE_COLOUR_DELTAE2000_H

#include "colour/ColourTypes.h"

// CIEDE2000 colour difference with kL = kC = kH = 1, in single precision.
// Symmetric to the last bit; the match command passes the library entry first.
float deltaE2000(const LabColour& entry, const LabColour& sample);

// The difference of a library colour from a sample taken apart into the
// weighted terms deltaE2000 sums, each signed as library colour minus sample:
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

#endif
