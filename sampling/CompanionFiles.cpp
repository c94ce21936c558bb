#include "sampling/CompanionFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

QString companionFilePath(const char* environmentVariable, const QString& name, const QString& installed,
                          bool (*usable)(const QString& path))
{
    if (qEnvironmentVariableIsSet(environmentVariable)) {
        const QString path = QFileInfo(qEnvironmentVariable(environmentVariable)).absoluteFilePath();
        return usable(path) ? path : QString();
    }
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (usable(beside))
            return beside;
    }
    if (usable(installed))
        return installed;
    return QString();
}
