#ifndef TINTWISE_COLOUR_COLOURFILTER_H
#define TINTWISE_COLOUR_COLOURFILTER_H

#include "colour/ColourTypes.h"

#include <QString>

// What a list's filter box asks for, read from the text typed into it:
//   (empty)          every row
//   #6b8             rows whose hex ("#rrggbb") begins with these digits
//   ~#6b8e23 5       rows within CIEDE2000 5 of the colour, closest first;
//                    the colour in any form readColourText reads, the
//                    distance optional (defaultFilterDistance)
//   anything else    rows whose name holds the text, case and accents aside
// A "~" without a colour it can read, or with a distance that is no
// positive number, is Invalid and lets no row through (reason says why).
struct ColourFilter
{
    enum class Kind { All, Name, HexPrefix, Near, Invalid };

    Kind kind = Kind::All;
    // Name: the folded text (foldedForFilter); HexPrefix: "#" and 1 to 6
    // lower-case hexadecimal digits.
    QString text;
    // Near: the colour and the largest CIEDE2000 let through.
    LabColour lab;
    double distance = 0.0;
    QString reason;
};

constexpr double defaultFilterDistance = 5.0;
// Longer texts are cut to this before they are read: a filter box is no
// place for a file.
constexpr int colourFilterMaxLength = 256;

ColourFilter parseColourFilter(const QString& text);

// The text in the form names are compared in: accents (combining marks
// after compatibility decomposition) dropped and case folded (one letter
// for one, so "ß" stays itself), so "Café" and
// "CAFE" compare equal.
QString foldedForFilter(const QString& text);

// Whether a name holds folded (already foldedForFilter). Names of plain
// ASCII, nearly all of them, are compared without being folded.
bool nameHoldsFolded(const QString& name, const QString& folded);

#endif
