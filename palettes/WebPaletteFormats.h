#ifndef TINTWISE_PALETTES_WEBPALETTEFORMATS_H
#define TINTWISE_PALETTES_WEBPALETTEFORMATS_H

#include "palettes/PaletteFormat.h"

#include <QSet>

// The formats a palette is written in for the web and for scripts; none is
// read back (a page's style sheet or a script's data is no palette file).
// Their hex and 8-bit numbers are eightBitValue()'s, L*a*b* (D65) has four
// decimals, and lines end with LF.
class WriteOnlyPaletteFormat : public PaletteFormat
{
public:
    bool canRead() const override { return false; }
    bool readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const override;
};

// CSS custom properties in a ":root" rule, "--name: #rrggbb;" a colour, the
// names made identifiers (cssPropertyName).
class CssPaletteFormat : public WriteOnlyPaletteFormat
{
public:
    QString key() const override { return QStringLiteral("css"); }
    QString displayName() const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

// A JSON object: the palette's "name" and "colours", each with "name",
// "hex", "rgb" (8-bit) and "lab".
class JsonPaletteFormat : public WriteOnlyPaletteFormat
{
public:
    QString key() const override { return QStringLiteral("json"); }
    QString displayName() const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

// CSV with the command line's columns: name,r,g,b,hex,L,a,b.
class CsvPaletteFormat : public WriteOnlyPaletteFormat
{
public:
    QString key() const override { return QStringLiteral("csv"); }
    QString displayName() const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

// A colour's name as the name of a CSS custom property, without its "--":
// lower case, every run of characters that is not a letter, digit, '-' or
// '_' one '-', no '-' at either end; "colour" when nothing is left. taken
// holds the names given so far: a name already given gets "-2", "-3", ...
QString cssPropertyName(const QString& name, QSet<QString>* taken);

#endif
