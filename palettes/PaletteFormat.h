#ifndef TINTWISE_PALETTES_PALETTEFORMAT_H
#define TINTWISE_PALETTES_PALETTEFORMAT_H

#include "palettes/Palette.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// One palette file format: its reader and its writer with the same
// signatures for every format. Every format the program knows is one row of
// paletteFormats(), which the file dialogs, the import and the command line
// all read.
class PaletteFormat
{
public:
    virtual ~PaletteFormat() = default;

    // The word the command line takes ("gpl"), and the suffix of its files.
    virtual QString key() const = 0;
    // "GIMP palette", for file dialog filters.
    virtual QString displayName() const = 0;
    virtual bool canRead() const { return true; }

    // Reads a whole palette from device. False with *problem filled when the
    // bytes are no palette of this format; palette is then left empty. Never
    // reads more than paletteMaxFileSize bytes.
    virtual bool read(QIODevice& device, Palette& palette, PaletteProblem* problem) const;
    // Reads from bytes already in memory (what read() hands on).
    virtual bool readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const = 0;
    // Writes palette; false with *problem saying why when the format cannot
    // carry it (too many entries, a name too long) or a write fails. Nothing
    // is written to device then.
    virtual bool write(QIODevice& device, const Palette& palette, QString* problem) const;
    // The bytes of the file; false with *problem as for write().
    virtual bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const = 0;

    // "GIMP palette (*.gpl)"
    QString filter() const;
};

// Every format, in the order the dialogs offer them.
const QVector<const PaletteFormat*>& paletteFormats();
// The formats that can be read.
QVector<const PaletteFormat*> readablePaletteFormats();
// The format whose key is key (case-insensitive), or null.
const PaletteFormat* paletteFormatByKey(const QString& key);
// The format a file name's suffix names, or null.
const PaletteFormat* paletteFormatForFile(const QString& fileName);
// The format a dialog filter (as filter() gives it) names, or null.
const PaletteFormat* paletteFormatForFilter(const QString& filter);
// "gpl, ase, aco, css, json, csv"
QString paletteFormatKeys(bool readableOnly);
// The filters of a file dialog, ";;" between them: every format in turn
// (readable ones only when readableOnly), with "All palette files" first
// when reading.
QString paletteFileFilters(bool readableOnly);

#endif
