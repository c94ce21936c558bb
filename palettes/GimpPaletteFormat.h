#ifndef TINTWISE_PALETTES_GIMPPALETTEFORMAT_H
#define TINTWISE_PALETTES_GIMPPALETTEFORMAT_H

#include "palettes/PaletteFormat.h"

// GIMP's palette files (".gpl"), read and written by GIMP, Inkscape, Krita,
// Scribus and many more: the line "GIMP Palette", then "Name: ..." and
// "Columns: N" (both optional), comment lines starting with '#', and one
// colour a line, "R G B name" with R, G and B whole numbers 0..255 separated
// by blanks or tabs and the name (any characters, possibly none) after them.
// Lines end with LF, CR LF or CR. The values are 8-bit: a component between
// two steps is written as the step eightBitValue() gives.
//
// Written as GIMP writes it: the header, "Columns:", one "#" line, then
// "%3d %3d %3d\t<name>" a colour. Notes are not written (GIMP keeps none).
class GimpPaletteFormat : public PaletteFormat
{
public:
    QString key() const override { return QStringLiteral("gpl"); }
    QString displayName() const override;
    bool readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

// Longest line the reader takes, in bytes: room for the longest name in any
// encoding and the numbers before it.
constexpr int gimpPaletteMaxLineLength = 64 * 1024;

#endif
