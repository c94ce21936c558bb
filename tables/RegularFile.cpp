#include "tables/RegularFile.h"

#include <QChar>
#include <QFileInfo>

namespace {

bool holdsNul(const QString& path)
{
    return path.contains(QChar(0));
}

} // namespace

bool isRegularFile(const QString& path)
{
    if (path.isEmpty() || holdsNul(path))
        return false;
    // QFileInfo follows links; isFile() is false for FIFOs, sockets and
    // devices as well as for folders.
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool mayWriteFileAt(const QString& path)
{
    if (path.isEmpty() || holdsNul(path))
        return false;
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

bool pathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool linkLeadsOutOf(const QString& path, const QString& folder)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return false;
    const QString target = file.canonicalFilePath();
    const QString inside = QFileInfo(folder).canonicalFilePath();
    // A link that leads nowhere would be followed to wherever it names.
    if (target.isEmpty() || inside.isEmpty())
        return true;
    return !target.startsWith(inside + QLatin1Char('/'));
}
