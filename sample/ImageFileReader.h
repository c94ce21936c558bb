#ifndef TINTWISE_SAMPLE_IMAGEFILEREADER_H
#define TINTWISE_SAMPLE_IMAGEFILEREADER_H

#include <QImage>
#include <QString>

// The most pixels an image may declare and still be decoded: room for a
// 250-megapixel photo, while a small file that claims 100,000 x 100,000
// pixels is refused before anything is allocated for it.
constexpr qint64 MaximumImagePixels = 256LL * 1024 * 1024;

// Reads the image file at path, the format taken from the file. A null
// image when the file is not a readable image or declares more pixels than
// MaximumImagePixels.
QImage readImageFile(const QString& path);

#endif
