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

// The 8-bit value a component came from: c * 255 truncated, except that a
// value less than 0.05 of a step below the next whole number is that number,
// so v / 255 written with four decimals (0.7843 for 200), and a flat area of
// v averaged in RGB or in L*a*b* (whose round trip gives 0.9999 for white),
// show v again; a value truly between two steps truncates (0.5 reads 127).
// Components outside 0..1 (hand-edited files) are held to 0..255; NaN gives 0.
int eightBitValue(double c);

// Red, green and blue texts. forceDecimal picks the decimal text whatever the
// format; otherwise rgbFormat (the "Colour/rgbFormat" value) chooses: 0 integer,
// 1 decimal, anything else hex. The integer and hex texts show eightBitValue
// (0.7843 -> 200, 0.5 -> 127); the decimal text rounds c to four decimals
// first and shows it as stored otherwise.
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal,
                                         int rgbFormat);

// L*, a* and b* texts of the colour's rgbToLab, fixed-point, no prior rounding.
ColourComponentTexts formatLabComponents(const RgbColour& colour, int decimals);
// The same texts for an L*a*b* value itself (a pick through a colour profile).
ColourComponentTexts formatLabValues(const LabColour& lab, int decimals);

// "#rrggbb" as QColor::fromRgbF(r, g, b).name() gives it, each component
// first held to 0..1 (a NaN to 0): QColor would turn the whole colour black.
// Qt's 16-bit rounding makes v / 255 name exactly v.
QString colourName(const RgbColour& colour);

// "#rrggbb" of the 8-bit values the integer form shows (eightBitValue, so
// truncated: 0.5 is 127, #7f), for a text that lists both; colourName rounds
// (0.5 gives #80), as a swatch's QColor does.
QString eightBitHexText(const RgbColour& colour);

#endif
