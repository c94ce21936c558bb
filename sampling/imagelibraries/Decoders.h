#ifndef TINTWISE_SAMPLING_IMAGELIBRARIES_DECODERS_H
#define TINTWISE_SAMPLING_IMAGELIBRARIES_DECODERS_H

#include "sampling/CmykImageReader.h"
#include "sampling/LibraryImageReaders.h"
#include "sampling/LibraryImageSamples.h"

#include <QByteArray>
#include <QImage>

// The readers the image-library module holds, behind the program's
// libraryimages::readHeif, readAvif, readJxl, readCmykImage and
// readWebpProfile, which call them through the module's table: each does
// what that function's comment says. Named apart from those, which the
// program defines too.
namespace decoders {

using libraryimages::heldBytes;
using libraryimages::imageFromSamples;

QImage readHeif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readAvif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result);
QImage readJxl(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result);
QImage readCmyk(const QByteArray& file, qint64 maxBytes, int exifOrientation, CmykReadResult* result);
QByteArray readWebpProfile(const QByteArray& file);

} // namespace decoders

#endif
