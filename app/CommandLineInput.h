#ifndef TINTWISE_APP_COMMANDLINEINPUT_H
#define TINTWISE_APP_COMMANDLINEINPUT_H

#include "colour/ColourTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>

// The texts a user types on the command line, read into values. Every reader
// returns false for text it cannot read whole, leaving its output untouched.

// A colour to match: its L*a*b* (what is matched) and the RGB it stands for
// (a colour given as L*a*b* outside the sRGB gamut shows the nearest RGB).
struct QueryColour
{
    RgbColour rgb;
    LabColour lab;
};

// "RRGGBB" or "#RRGGBB", hexadecimal digits of either case.
bool readHexColour(const QString& text, QueryColour& colour);
// "R,G,B", three whole numbers 0..255 (blanks around them allowed).
bool readRgbColour(const QString& text, QueryColour& colour);
// "L,a,b", three finite numbers, L* within 0..100.
bool readLabColour(const QString& text, QueryColour& colour);
// One line of a batch, or --colour: a colour as readColourText reads it (a
// hex colour, "r,g,b" (0..255), "lab:L,a,b", CSS colour functions and names).
bool readBatchColour(const QString& text, QueryColour& colour);

// "X,Y", two whole numbers.
bool readPoint(const QString& text, QPoint& point);
// "X,Y,W,H", four whole numbers, W and H at least 1.
bool readRectangle(const QString& text, QRect& rect);
// A whole number within minimum..maximum.
bool readBoundedNumber(const QString& text, int minimum, int maximum, int& number);

#endif
