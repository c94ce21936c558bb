#ifndef TINTWISE_SAMPLING_IMAGELIBRARIES_H
#define TINTWISE_SAMPLING_IMAGELIBRARIES_H

#include <QString>

struct ImageLibraryTable;

// The readers of HEIF, AVIF, JPEG XL, CMYK JPEG and TIFF files and of a
// WebP file's profile live in a module of their own,
// tintwise-image-libraries.so (see ImageLibraryTable.h), loaded on the
// first file that needs it: the libraries behind them take milliseconds to
// load and initialise, and a start that opens no such file pays nothing.

// Where the module is looked for: where TINTWISE_IMAGE_LIBRARIES names it
// (when set, only there), else beside the running program, else where it is
// installed; never the current folder. Empty when it is not found.
QString imageLibrariesPath();

// The module's table, loaded once, on the first call from any thread; null
// when the module is missing or refused, and imageLibrariesProblem() says
// why to whoever tells the user.
const ImageLibraryTable* imageLibraries();

// Why imageLibraries() gives none ("HEIF, AVIF, JPEG XL and CMYK images
// need tintwise-image-libraries, which is not installed", or why the module
// found was refused); empty when it loaded.
QString imageLibrariesProblem();

// Loads the module at path, apart from the one imageLibraries() keeps: null
// with *problem set when the file is missing, cannot be loaded, has no
// entry point, or gives a table of another version or Qt.
const ImageLibraryTable* loadImageLibraries(const QString& path, QString* problem);

// Makes imageLibraries() give this table, of readers linked into the
// program itself (the fuzz targets), before its first call.
void useLinkedImageLibraries(const ImageLibraryTable* table);

#endif
