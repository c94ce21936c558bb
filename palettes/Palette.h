#ifndef TINTWISE_PALETTES_PALETTE_H
#define TINTWISE_PALETTES_PALETTE_H

#include "colour/ColourTypes.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A palette as the palette files of other programs hold one: a name, notes,
// and named sRGB colours in order. The go-between of library tables and data
// sets on one side and GIMP, Adobe and web files on the other.
struct PaletteEntry
{
    QString name;
    RgbColour colour;
};

struct Palette
{
    // The palette's own name (GIMP's "Name:"); empty when the file has none.
    QString name;
    // Comment lines, without their comment marks.
    QStringList notes;
    // GIMP's "Columns:" (how many swatches a row its editor shows); 0 unset.
    int columns = 0;
    QVector<PaletteEntry> entries;
    // How many swatches were CMYK, converted by naiveCmykToRgb.
    qint64 cmykConverted = 0;
};

// What every reader holds to, so that a damaged or hostile file costs little
// memory and time: the file's size, the swatches it may hold and the length
// of one name (in UTF-16 units, as Adobe's files count them).
constexpr qint64 paletteMaxFileSize = 64 * 1024 * 1024;
constexpr int paletteMaxEntries = 1000000;
constexpr int paletteMaxNameLength = 4096;

// Why a palette file could not be read: a sentence, and where in the file it
// went wrong (the line of a text file, the byte offset of a binary one) with
// the swatch it was reading, when there was one.
struct PaletteProblem
{
    QString reason;
    qint64 line = 0;
    qint64 byteOffset = -1;
    // 1-based; 0 when the fault is not in a swatch (a bad header).
    qint64 entry = 0;

    // "line 12, entry 9: the name is too long" and the like.
    QString text() const;
};

#endif
