#include "sampling/ImageFilePatterns.h"

#include "sampling/LibraryImageReaders.h"

#include <QStringList>

QString imageFilePatterns()
{
    // Qt's readers (PNG, JPEG, TIFF, GIF, WebP), then the formats read
    // through their own libraries (HEIF, AVIF, JPEG XL, camera RAW).
    static const QString patterns = [] {
        QStringList list{
            QStringLiteral("*.png"),  QStringLiteral("*.jpg"),  QStringLiteral("*.jpeg"), QStringLiteral("*.jpe"),
            QStringLiteral("*.tiff"), QStringLiteral("*.tif"),  QStringLiteral("*.gif"),  QStringLiteral("*.webp"),
            QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.hif"),  QStringLiteral("*.avif"),
            QStringLiteral("*.jxl"),
        };
        for (const QString& suffix : cameraRawSuffixes())
            list.append(QStringLiteral("*.") + suffix);
        return list.join(QLatin1Char(' '));
    }();
    return patterns;
}
