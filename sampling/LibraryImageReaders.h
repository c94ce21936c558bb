#ifndef TINTWISE_SAMPLING_LIBRARYIMAGEREADERS_H
#define TINTWISE_SAMPLING_LIBRARYIMAGEREADERS_H

#include "colour/ColourTypes.h"

#include <QByteArray>
#include <QImage>

// The image formats read through the libraries made for them rather than
// through Qt's plugins: HEIF/HEIC (libheif), AVIF (libavif) and JPEG XL
// (libjxl). Each gives the image turned as its container says (HEIF's irot
// and imir, JPEG XL's orientation), at 8 bits (Format_RGB32 or ARGB32) or,
// for deeper samples, at 16 (Format_RGBX64 or RGBA64), and the colour
// description the file carries.
enum class LibraryFormat { None, Heif, Avif, Jxl };

// The format of a file from its first bytes (at least 32 of them): the
// major brand of an ISO base media file's ftyp box ("avif", "avis" for AVIF;
// "heic", "heix", "mif1" and the like for HEIF), or a JPEG XL signature.
LibraryFormat libraryFormatOf(const QByteArray& head);

// What such a file says of its colours: an ICC profile, or an ITU-T H.273
// description (an nclx box, JPEG XL's colour encoding), and whether its
// samples are grey.
struct LibraryImageColour
{
    QByteArray icc;
    bool hasCicp = false;
    int cicp[4] = {}; // primaries, transfer, matrix, full range
    ColourModel model = ColourModel::Rgb;
};

enum class LibraryReadResult { Read, Broken, TooLarge };

// Decodes the file, whose pixels as the program holds them (the image and
// its 32-bit display copy) may take at most maxBytes; *colour gets what the
// file says of its colours.
QImage readLibraryImage(const QByteArray& file, qint64 maxBytes, LibraryImageColour* colour,
                        LibraryReadResult* result);

// Only the colour description, without decoding the pixels.
LibraryImageColour readLibraryImageColour(const QByteArray& file);

namespace libraryimages {

// The per-library readers behind readLibraryImage; withPixels false reads
// the colour description only.
QImage readHeif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readAvif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readJxl(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result);

// The bytes an image of this size takes as the program holds it.
qint64 heldBytes(qint64 width, qint64 height, bool deep);

// An image from interleaved samples: 3 or 4 a pixel (alpha), 8 bits, or 16
// in native order holding significantBits (10, 12, 16), scaled to 16.
QImage imageFromSamples(const uchar* data, qint64 stride, int width, int height, bool alpha, bool deep,
                        int significantBits);

} // namespace libraryimages

#endif
