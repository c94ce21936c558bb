#ifndef TINTWISE_SAMPLING_IMAGELIBRARYTABLE_H
#define TINTWISE_SAMPLING_IMAGELIBRARYTABLE_H

#include "sampling/CmykImageReader.h"
#include "sampling/LibraryImageReaders.h"

#include <QByteArray>
#include <QImage>

// What the image-library module (tintwise-image-libraries, built from
// imagelibraries/) gives the program: the readers that need libheif,
// libavif, libjxl, libwebpdemux, libtiff and libjpeg, whose loading and
// static initialisers would otherwise slow every start. The program loads
// the module on the first file that needs one (see ImageLibraries.h) and
// calls the readers through this table.
//
// The table passes Qt types: the module is built from the same tree with
// the same Qt as the program, and refused otherwise. version goes up with
// any change to the table below it; version and qtMajor stay the first two
// fields in every version, so that any module can be told apart.
constexpr int ImageLibraryTableVersion = 1;

using LibraryImageReader = QImage (*)(const QByteArray& file, qint64 maxBytes, bool withPixels,
                                      LibraryImageColour* colour, LibraryReadResult* result);

struct ImageLibraryTable
{
    int version;
    int qtMajor; // QT_VERSION_MAJOR of the Qt the module links
    // libraryimages::readHeif, readAvif and readJxl.
    LibraryImageReader readHeif;
    LibraryImageReader readAvif;
    LibraryImageReader readJxl;
    // readCmykImage, and readWebpProfile.
    QImage (*readCmyk)(const QByteArray& file, qint64 maxBytes, int exifOrientation, CmykReadResult* result);
    QByteArray (*readWebpProfile)(const QByteArray& file);
};

// The module's one exported function, by this name.
#define TINTWISE_IMAGE_LIBRARIES_ENTRY "tintwiseImageLibraries"
extern "C" const ImageLibraryTable* tintwiseImageLibraries();

#endif
