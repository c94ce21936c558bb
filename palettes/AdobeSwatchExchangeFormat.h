#ifndef TINTWISE_PALETTES_ADOBESWATCHEXCHANGEFORMAT_H
#define TINTWISE_PALETTES_ADOBESWATCHEXCHANGEFORMAT_H

#include "palettes/PaletteFormat.h"

// Adobe Swatch Exchange (".ase"), shared by Illustrator, InDesign and
// Photoshop. Big-endian: "ASEF", version 1.0, the number of blocks, then
// blocks of a type (0x0001 a swatch, 0xC001 a group's start with its name,
// 0xC002 its end) and a length. A swatch holds its name (UTF-16 with a
// closing NUL, its length in units first), a colour model and its 32-bit
// floats: "RGB " three 0..1, "LAB " L* as 0..1 and a*, b* as they are
// (relative to D50), "CMYK" four 0..1 ink, "Gray" one 0..1 (1 white), then its
// kind (global, spot or process).
//
// Read: groups are flattened, each swatch named "<group>: <name>" (nested
// groups joined the same way); the kind is ignored; L*a*b* is adapted to the
// program's D65 (labD50ToXyzD65); CMYK goes through naiveCmykToRgb and is
// counted. Blocks of other types are passed over. Written: one RGB process
// swatch a colour, no groups.
class AdobeSwatchExchangeFormat : public PaletteFormat
{
public:
    QString key() const override { return QStringLiteral("ase"); }
    QString displayName() const override;
    bool readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

#endif
