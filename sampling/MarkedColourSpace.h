#ifndef TINTWISE_SAMPLING_MARKEDCOLOURSPACE_H
#define TINTWISE_SAMPLING_MARKEDCOLOURSPACE_H

#include "sampling/ColourMarks.h"

#include <QByteArray>
#include <QString>

// The colour space an RGB image names without embedding a profile, as a
// profile built for it; empty icc for sRGB (or nothing said).
struct MarkedColourSpace
{
    QByteArray icc;
    // Why a space the file names is not used (HDR, unknown codes, bad
    // chromaticities); empty otherwise.
    QString problem;
};

// In order: a PNG's cICP (SDR transfers only); a PNG's sRGB chunk or iCCP
// (sRGB, or the embedded profile, which the caller reads); a PNG's cHRM with
// gAMA; EXIF's interoperability index "R03" with a ColorSpace other than
// sRGB (DCF 2.0, 2010, 5.2.2), or ColorSpace "uncalibrated" in a DCF option
// file, whose name begins with "_" (DCF 2.0, 3.2.2): Adobe RGB (1998).
MarkedColourSpace markedColourSpace(const ColourMarks& marks, const QString& fileName);

#endif
