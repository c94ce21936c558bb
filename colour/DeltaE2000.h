#ifndef TINTWISE_COLOUR_DELTAE2000_H
#define TINTWISE_COLOUR_DELTAE2000_H

#include "colour/ColourTypes.h"

// CIEDE2000 colour difference with kL = kC = kH = 1, in single precision.
// Symmetric; the match command passes the library entry first.
float deltaE2000(const LabColour& entry, const LabColour& sample);

#endif
