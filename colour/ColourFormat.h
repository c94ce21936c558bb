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

// The 8-bit value of a component: c * 255 truncated toward zero (0.7843 reads
// 199, not 200). Components outside 0..1 (hand-edited files) are held to
// 0..255; NaN gives 0.
int eightBitValue(double c);

// Red, green and blue texts. forceDecimal picks the decimal text whatever the
// format; otherwise rgbFormat (the "Colour/rgbFormat" value) chooses: 0 integer,
// 1 decimal, anything else hex. The 8-bit value truncates c * 255 (0.7843 -> 199)
// and is held to 0..255 for components outside 0..1 (NaN gives 0); the decimal
// text rounds c to four decimals first and shows it as stored otherwise.
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal,
                                         int rgbFormat);

// L*, a* and b* texts of the colour's rgbToLab, fixed-point, no prior rounding.
ColourComponentTexts formatLabComponents(const RgbColour& colour, int decimals);

// "#rrggbb" as QColor::fromRgbF(r, g, b).name() gives it, each component
// first held to 0..1 (a NaN to 0): QColor would turn the whole colour black.
// Qt's 16-bit rounding makes v / 255 name exactly v.
QString colourName(const RgbColour& colour);

#endif
