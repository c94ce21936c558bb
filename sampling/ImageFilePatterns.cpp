#include "sampling/ImageFilePatterns.h"

#include <QStringList>

QString imageFilePatterns()
{
    // Qt's readers (PNG, JPEG, TIFF, GIF, WebP), then the formats read
    // through their own libraries (HEIF, AVIF, JPEG XL).
    static const QStringList patterns{
        QStringLiteral("*.png"),  QStringLiteral("*.jpg"),  QStringLiteral("*.jpeg"), QStringLiteral("*.jpe"),
        QStringLiteral("*.tiff"), QStringLiteral("*.tif"),  QStringLiteral("*.gif"),  QStringLiteral("*.webp"),
        QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.hif"),  QStringLiteral("*.avif"),
        QStringLiteral("*.jxl"),
    };
    return patterns.join(QLatin1Char(' '));
}
