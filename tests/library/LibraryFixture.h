#ifndef TINTWISE_TESTS_LIBRARY_LIBRARYFIXTURE_H
#define TINTWISE_TESTS_LIBRARY_LIBRARYFIXTURE_H

#include "settings/CAppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A library folder of its own, "Library" inside an otherwise empty temporary
// folder, installed as the settings' library folder. What lands beside it
// would be outside the library.
class LibraryFolder
{
public:
    LibraryFolder()
    {
        QDir(m_root.path()).mkdir(QStringLiteral("Library"));
        m_settings.set(CAppSettings::LibraryDirectory, m_root.filePath(QStringLiteral("Library")));
    }

    CAppSettings& settings() { return m_settings; }
    QString directory() const { return m_settings.text(CAppSettings::LibraryDirectory); }
    QString path(const QString& fileName) const { return directory() + QLatin1Char('/') + fileName; }

    // Writes a file in the library folder; returns its path.
    QString write(const QString& fileName, const QByteArray& content) const
    {
        QFile file(path(fileName));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return file.fileName();
    }
    QByteArray read(const QString& fileName) const
    {
        QFile file(path(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every name in the library folder, hidden ones included, sorted.
    QStringList files() const
    {
        return QDir(directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    // Every name beside and above the library folder: only "Library" when
    // nothing was written outside it.
    QStringList outside() const
    {
        return QDir(m_root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    }
    QString rootPath() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    CAppSettings m_settings;
};

#endif
