#ifndef TINTWISE_PALETTES_PALETTEFILE_H
#define TINTWISE_PALETTES_PALETTEFILE_H

#include "palettes/Palette.h"

#include <QString>

class CColourTable;
class PaletteFormat;

// Palette files on disk, and the way between a palette and the program's
// own tables. No widgets: the dialogs and the command line word their own
// messages around these.

// The readable format of fileName: by its suffix, or else by its first bytes
// ("GIMP Palette", "ASEF", a Photoshop version word). Null when neither
// names one.
const PaletteFormat* paletteFormatOfFile(const QString& fileName);

// Reads fileName, a regular file of at most paletteMaxFileSize bytes, in the
// format paletteFormatOfFile finds. False with *problem saying why (the
// reason and, for a damaged file, where); palette is then empty.
bool readPaletteFile(const QString& fileName, Palette* palette, PaletteProblem* problem);

// Writes palette to fileName in format through a save file, so an old file
// is replaced only by a complete new one. False with *problem saying why
// (not a place a file may be written, the format cannot carry the palette,
// the write failed); nothing is written then.
bool writePaletteFile(const QString& fileName, const PaletteFormat& format, const Palette& palette,
                      QString* problem);

// A table as a palette named name: its entries in order, its comment lines
// (without their '#') as notes.
Palette paletteFromTable(const CColourTable& table, const QString& name);

// A palette's colour name as a table or data file can hold it: on one line,
// blanks folded as the table reader folds them, commas as semicolons, and
// '#' (which the reader takes for a comment) as U+FF03 FULLWIDTH NUMBER SIGN.
QString tableColourName(const QString& paletteName);

// Fills table (cleared first) with palette's colours, in order, each
// component rounded to the four decimals a table file keeps and each name
// made fit by tableColourName; the header is "#Imported from <source>"
// (when source is not empty) and the palette's notes. Returns how many names
// had to change.
qint64 fillTableFromPalette(const Palette& palette, CColourTable& table, const QString& source);

// The name a palette read from fileName suggests for a new table: its own
// name, or the file's base name when it has none.
QString suggestedTableName(const Palette& palette, const QString& fileName);

#endif
