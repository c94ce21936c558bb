#include "library/LibraryTableName.h"

#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LibraryTableName", text);
}

} // namespace

QString tableNameRefusal(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return tr("Please enter a name for the colour table.");
    if (trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')))
        return tr("A colour table name cannot contain \"/\" or \"\\\".\nPlease choose another name.");
    if (std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return tr("A colour table name cannot contain control characters such as tabs or line breaks.\n"
                  "Please choose another name.");
    if (trimmed.startsWith(QLatin1Char('.')))
        return tr("A colour table name cannot begin with \".\": the table would be hidden.\n"
                  "Please choose another name.");
    return QString();
}

bool tableNameTaken(const QString& name, const QString& libraryDirectory, const QString& ownPath)
{
    const QString path = libraryTablePath(name, libraryDirectory);
    const QString own = ownPath.isEmpty() ? QString() : QFileInfo(ownPath).canonicalFilePath();
    const auto isOwn = [&own](const QString& file) {
        return !own.isEmpty() && QFileInfo(file).canonicalFilePath() == own;
    };
    if (pathTaken(path) && !isOwn(path))
        return true;
    const QString fileName = QFileInfo(path).fileName();
    for (const QFileInfo& file : libraryTableFiles(libraryDirectory)) {
        if (file.fileName().compare(fileName, Qt::CaseInsensitive) == 0 && !isOwn(file.filePath()))
            return true;
    }
    return false;
}
