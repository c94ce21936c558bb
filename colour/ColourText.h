#ifndef TINTWISE_COLOUR_COLOURTEXT_H
#define TINTWISE_COLOUR_COLOURTEXT_H

#include "colour/ColourTypes.h"

#include <QString>

// A colour as people write it, read into the program's values, and the
// texts a colour is copied as.

// A colour read from text: the sRGB it shows as and the L*a*b* (D65) that is
// matched. A colour given as L*a*b* (or Oklab) outside the sRGB gamut keeps
// its L*a*b* and shows the nearest sRGB.
struct TextColour
{
    RgbColour rgb;
    LabColour lab;
};

// Longest text read as a colour; anything longer is no colour.
constexpr int colourTextMaxLength = 256;

// Reads one colour written any of these ways (case and surrounding blanks
// do not matter):
//   #rgb, #rrggbb, rrggbb   hexadecimal (#rgba and #rrggbbaa drop alpha)
//   r, g, b                 three whole numbers 0..255
//   lab:L,a,b               the program's L*a*b* (D65), as the command line
//   rgb() rgba() hsl() hsla() lab() lch() oklab() oklch()
//                           CSS Color 4, in the comma and the space syntax,
//                           with percentages, angle units, "none" and an
//                           alpha after '/' (read and dropped)
//   olivedrab, rebeccapurple, ...  a CSS named colour (grey or gray)
// CSS's lab() and lch() are relative to D50 and are adapted to D65 through
// labD50ToXyzD65; oklab() and oklch() go through oklabToXyzD65. Out-of-range
// values are held as CSS holds them (rgb() channels to 0..255, L* to 0..100,
// chroma to at least 0). False for anything else, with *reason (when given)
// saying why in a few words.
bool readColourText(const QString& text, TextColour* colour, QString* reason = nullptr);

// The ways a colour is copied to the clipboard.
enum class ColourCopyFormat {
    Hex,         // #6b8e23
    CssRgb,      // rgb(107 142 35)
    CssLab,      // lab(54.83% -24.56 49.01): CSS's D50 L*a*b*, so a browser shows the colour
    Decimal,     // 0.4196, 0.5569, 0.1373
    NameWithHex, // Olive Drab #6b8e23 (the hex alone without a name)
};
constexpr int colourCopyFormatCount = 5;

// The text of colour in format. rgb gives the hex and numbers (its
// eightBitValue()s), lab (D65) the CSS lab().
QString colourCopyText(ColourCopyFormat format, const RgbColour& rgb, const LabColour& lab,
                       const QString& name = QString());

// "#rrggbb" of the 8-bit values eightBitValue() gives, so that a hex text and
// the numbers beside it always agree.
QString eightBitHex(const RgbColour& colour);

#endif
