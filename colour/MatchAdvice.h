#ifndef TINTWISE_COLOUR_MATCHADVICE_H
#define TINTWISE_COLOUR_MATCHADVICE_H

#include "colour/ColourTypes.h"
#include "colour/DeltaE2000.h"

#include <QString>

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
