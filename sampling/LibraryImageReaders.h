#ifndef TINTWISE_SAMPLING_LIBRARYIMAGEREADERS_H
#define TINTWISE_SAMPLING_LIBRARYIMAGEREADERS_H

#include "colour/ColourTypes.h"
#include "sampling/LibraryImageSamples.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The image formats read through the libraries made for them rather than
// through Qt's plugins: HEIF/HEIC (libheif), AVIF (libavif), JPEG XL
// (libjxl) and camera RAW (LibRaw). Each gives the image turned as its
// container says (HEIF's irot and imir, or its EXIF orientation without
// them; JPEG XL's orientation; a RAW file's), at 8 bits (Format_RGB32 or
// ARGB32) or, for deeper samples, at 16 (Format_RGBX64 or RGBA64), and the
// colour description the file carries. A RAW file is developed into Adobe
// RGB (1998) at 16 bits (see CameraRawReader.cpp), its description that
// space's profile.
enum class LibraryFormat { None, Heif, Avif, Jxl, Raw };

// The format of a file from its first bytes (at least 32 of them) and its
// name: the major brand of an ISO base media file's ftyp box ("avif",
// "avis" for AVIF; "heic", "heix", "mif1" and the like for HEIF; "crx " for
// Canon's CR3), a JPEG XL signature, the signatures of the RAW formats that
// have their own (Fujifilm RAF, Olympus ORF, Panasonic RW2, Canon CR2 and
// CRW, Minolta MRW, Sigma X3F), or a TIFF structure under a RAW file's name
// (.dng, .nef, .arw and the rest, which are TIFF inside and told from a
// TIFF by their name alone).
LibraryFormat libraryFormatOf(const QByteArray& head, const QString& fileName = QString());

// The names RAW files take (lower case, without the dot).
const QStringList& cameraRawSuffixes();

// What such a file says of its colours: an ICC profile, or an ITU-T H.273
// description (an nclx box, JPEG XL's colour encoding), and whether its
// samples are grey.
struct LibraryImageColour
{
    QByteArray icc;
    bool hasCicp = false;
    int cicp[4] = {}; // primaries, transfer, matrix, full range
    ColourModel model = ColourModel::Rgb;
    // A HEIF file's EXIF: ColorSpace and the interoperability index, which
    // name Adobe RGB as in a JPEG (see MarkedColourSpace.h).
    int exifColourSpace = 0;
    QByteArray interoperabilityIndex;
};

// NoRawDeveloper: a camera RAW file, and tintwise-develop-raw, which
// develops it, is not installed. NoImageLibraries: a HEIF, AVIF or JPEG XL
// file, and the module that holds their libraries could not be loaded (see
// ImageLibraries.h).
enum class LibraryReadResult { Read, Broken, TooLarge, NoRawDeveloper, NoImageLibraries };

// Camera RAW files are developed by tintwise-develop-raw in a process of its
// own (see CameraRawReader.cpp). It is looked for where TINTWISE_DEVELOP_RAW
// names it (when set, only there), else beside the running program, else
// where it is installed; empty when it is not found.
QString cameraRawDeveloperPath();

// What a RAW file's reader says when the helper is not found.
QString missingRawDeveloperMessage();

// Develops the camera RAW file at path through the helper, whose image as
// held may take at most maxBytes less the file's size (the helper holds the
// file). A helper that crashes, takes more than two minutes or replies
// other than its header says gives Broken; this process goes on.
QImage readCameraRawFile(const QString& path, qint64 maxBytes, LibraryReadResult* result);

// Decodes the file, whose pixels as the program holds them (the image and
// its 32-bit display copy) may take at most maxBytes; *colour gets what the
// file says of its colours. The format is libraryFormatOf the first bytes of
// file; fileName tells a RAW file in a TIFF structure from a TIFF.
QImage readLibraryImage(const QByteArray& file, qint64 maxBytes, LibraryImageColour* colour,
                        LibraryReadResult* result, const QString& fileName = QString());

// Only the colour description, without decoding the pixels.
LibraryImageColour readLibraryImageColour(const QByteArray& file, const QString& fileName = QString());

namespace libraryimages {

// The per-library readers behind readLibraryImage; withPixels false reads
// the colour description only (for a RAW file, without developing it).
// HEIF, AVIF and JPEG XL are decoded in the image-library module, loaded on
// the first such file.
QImage readHeif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readAvif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readJxl(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result);
QImage readRaw(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result);

} // namespace libraryimages

#endif
