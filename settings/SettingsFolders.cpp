#include "settings/SettingsFolders.h"

#include "settings/Product.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

QString firstDocumentsLocation()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return locations.isEmpty() ? QString() : locations.first();
}

QString defaultDataFolder(bool nativeSeparators)
{
    const QString documents = firstDocumentsLocation();
    const QString folder = documents.isEmpty() ? applicationDirectory() : documents + QStringLiteral("/Tintwise");
    return nativeSeparators ? QDir::toNativeSeparators(folder) : folder;
}

QString absoluteSettingsFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    return QDir::cleanPath(QDir::home().absoluteFilePath(QDir::fromNativeSeparators(folder)));
}
