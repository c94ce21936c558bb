#include "sample/ImageFileReader.h"

#include <QImageReader>

QImage readImageFile(const QString& path)
{
    QImageReader reader(path);
    const QSize declared = reader.size();
    if (declared.isValid() && static_cast<qint64>(declared.width()) * declared.height() > MaximumImagePixels)
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // A reader that could not tell the size beforehand is checked afterwards.
    if (static_cast<qint64>(image.width()) * image.height() > MaximumImagePixels)
        return QImage();
    return image;
}
