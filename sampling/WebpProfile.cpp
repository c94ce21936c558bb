#include "sampling/WebpProfile.h"

#include "sampling/ImageLibraries.h"
#include "sampling/ImageLibraryTable.h"

#include <mutex>

QByteArray readWebpProfile(const QByteArray& file)
{
    const ImageLibraryTable* libraries = imageLibraries();
    if (libraries)
        return libraries->readWebpProfile(file);
    // Qt's plugin still reads the image, which is then taken as sRGB: no
    // caller tells the user, so the log does, once.
    static std::once_flag said;
    std::call_once(said, [] { qWarning("WebP profiles are not read: %s", qPrintable(imageLibrariesProblem())); });
    return QByteArray();
}
