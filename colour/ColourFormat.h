#ifndef TINTWISE_COLOUR_COLOURFORMAT_H
#define TINTWISE_COLOUR_COLOURFORMAT_H

#include "colour/ColourTypes.h"

#include <QString>

// The three component texts of one colour, in the order they are shown.
struct ColourComponentTexts
{
    QString first;
    QString second;
    QString third;
};

// Red, green and blue texts. forceDecimal picks the decimal text whatever the
// format; otherwise rgbFormat (the "Colour/rgbFormat" value) chooses: 0 integer,
// 1 decimal, anything else hex. The 8-bit value truncates c * 255 (0.7843 -> 199).
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal,
                                         int rgbFormat);

// L*, a* and b* texts of the colour's rgbToLab, fixed-point, no prior rounding.
ColourComponentTexts formatLabComponents(const RgbColour& colour, int decimals);

// "#rrggbb" as QColor::fromRgbF(r, g, b).name() gives it.
QString colourName(const RgbColour& colour);

#endif
