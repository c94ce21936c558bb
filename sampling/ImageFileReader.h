#ifndef TINTWISE_SAMPLING_IMAGEFILEREADER_H
#define TINTWISE_SAMPLING_IMAGEFILEREADER_H

#include <QImage>
#include <QSize>
#include <QString>

// The most bytes the pixels of one image may take as the program holds them
// (see heldImageBytes): a 100-megapixel photo at 8 bits, even with
// transparency (800 MB), while a file of a few bytes that declares 16,000 x
// 16,000 pixels (1 GB at 8 bits, 3 GB at 16) is refused before anything is
// allocated for it.
constexpr qint64 MaximumImageBytes = 768LL * 1024 * 1024;

// The bytes that pixels of this size and format take once loaded and shown:
// the image as it is sampled (an indexed image is turned into 32-bit colour,
// a 16-bit one stays 16-bit) and its display copy in 32-bit RGB (none for an
// opaque 32-bit image, which is its own display copy). An unknown format is
// counted as 32-bit with transparency. -1 for an invalid size.
qint64 heldImageBytes(const QSize& size, QImage::Format format);

enum class ImageReadResult {
    Read,
    NotAFile,   // missing, or not a regular file (a FIFO would hang the read)
    NotAnImage, // not an image the readers know, or broken
    TooLarge,   // more than MaximumImageBytes
    NoRawDeveloper, // a camera RAW file, and its developer is not installed
    NoImageLibraries, // HEIF, AVIF, JPEG XL or CMYK, and the module that reads them did not load
};

// Reads the image file at path, the format taken from the file, turned as
// its EXIF orientation says (so it is sampled as it is shown). A CMYK JPEG
// or TIFF holds its inks (see CmykImageReader.h); HEIF, AVIF, JPEG XL and
// camera RAW files are read through their libraries (see
// LibraryImageReaders.h). A null image
// when the file is not a regular file, not a readable image, or its pixels
// would take more than MaximumImageBytes; *result, when given, says which.
QImage readImageFile(const QString& path, ImageReadResult* result = nullptr);

#endif
