#ifndef TINTWISE_SAMPLING_COLOURMARKS_H
#define TINTWISE_SAMPLING_COLOURMARKS_H

#include "colour/ColourTypes.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// What an image file says about its colours besides an ICC profile, read
// from its metadata without decoding a pixel.
struct ColourMarks
{
    // PNG: the sRGB chunk (the file is sRGB whatever else it says), iCCP.
    bool srgbChunk = false;
    bool iccChunk = false;
    // PNG cHRM: white, red, green, blue chromaticities x, y.
    bool hasChromaticities = false;
    double chromaticities[8] = {};
    // PNG gAMA: the encoding exponent (0.45455 for a 2.2 display gamma).
    double fileGamma = 0.0;
    // PNG cICP (ITU-T H.273): colour primaries, transfer characteristics,
    // matrix coefficients, full range.
    bool hasCicp = false;
    int cicp[4] = {};
    // EXIF (a JPEG's APP1, a PNG's eXIf, a TIFF's EXIF directory): ColorSpace (1 sRGB, 0xFFFF
    // uncalibrated, 0 when absent), the interoperability index ("R98" sRGB,
    // "R03" Adobe RGB) and the orientation (1 to 8, 0 when absent).
    int exifColourSpace = 0;
    QByteArray interoperabilityIndex;
    int orientation = 0;
    // What the pixels hold: from a PNG's colour type, a JPEG's number of
    // components (4 is CMYK, or YCCK, which decodes to CMYK) or a TIFF's
    // photometric interpretation and ink set. RGB for any other file.
    ColourModel model = ColourModel::Rgb;
};

// The marks of a PNG, JPEG or TIFF file (all defaults for any other). Reads
// only the chunks, segments and first directory before the image data, each
// bounded by its length.
ColourMarks readColourMarks(QIODevice& device);

// The EXIF fields of an EXIF block (a TIFF header and its directories, as a
// JPEG's APP1 holds it after "Exif\0\0"), into marks.
void readExifColourFields(const QByteArray& exif, ColourMarks& marks);

#endif
