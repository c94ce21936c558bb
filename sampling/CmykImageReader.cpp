#include "sampling/CmykImageReader.h"

#include "sampling/ImageLibraries.h"
#include "sampling/ImageLibraryTable.h"

QImage readCmykImage(const QByteArray& file, qint64 maxBytes, int exifOrientation, CmykReadResult* result)
{
    CmykReadResult ignored;
    if (!result)
        result = &ignored;
    const ImageLibraryTable* libraries = imageLibraries();
    if (!libraries) {
        *result = CmykReadResult::NoImageLibraries;
        return QImage();
    }
    return libraries->readCmyk(file, maxBytes, exifOrientation, result);
}
