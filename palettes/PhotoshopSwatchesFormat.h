#ifndef TINTWISE_PALETTES_PHOTOSHOPSWATCHESFORMAT_H
#define TINTWISE_PALETTES_PHOTOSHOPSWATCHESFORMAT_H

#include "palettes/PaletteFormat.h"

// Photoshop's colour swatches (".aco"), as Adobe's "Photoshop File Formats
// Specification" describes them. Big-endian 16-bit words: a version 1
// section (version, count, then per colour its colour space and four
// values) and, from Photoshop 7 on, a version 2 section of the same colours
// with their names (a 32-bit length in UTF-16 units with the closing NUL,
// then the name). The colour spaces read: 0 RGB (0..65535), 1 HSB (hue
// 0..65535 for 0..360 degrees, saturation and brightness 0..65535), 2 CMYK
// (65535 no ink, 0 full ink; naiveCmykToRgb, counted), 7 L*a*b* relative to
// D50 (L* 0..10000, a* and b* signed, hundredths) and 8 grey (0..10000 of
// black ink, 0 white). The colour books (Pantone and the like) are refused.
//
// Read: the version 2 section when there is one, else the version 1 colours
// without names. Written: both sections, in RGB, as Photoshop writes them;
// the values are 16-bit.
class PhotoshopSwatchesFormat : public PaletteFormat
{
public:
    QString key() const override { return QStringLiteral("aco"); }
    QString displayName() const override;
    bool readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const override;
    bool toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const override;
};

#endif
