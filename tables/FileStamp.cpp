#include "tables/FileStamp.h"

#include "tables/RegularFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    stamp.path = QFileInfo(path).absoluteFilePath();
    if (!isRegularFile(path))
        return stamp;
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    stamp.digest = hash.result();
    return stamp;
}
