#ifndef TINTWISE_TABLES_FILESTAMP_H
#define TINTWISE_TABLES_FILESTAMP_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a file was when it was read or written: its size, its time of last
// change and a digest of its bytes. A file whose stamp differs now has been
// changed by someone else since (another instance, an editor), and saving
// over it would lose that change. The digest catches a change within one
// tick of the file system's clock that leaves the size as it was.
struct FileStamp
{
    // The absolute path of the file stamped.
    QString path;
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedMs = -1;
    QByteArray digest;

    // The stamp of the file at path now; a stamp with exists false when
    // there is no regular file there.
    static FileStamp of(const QString& path);

    bool operator==(const FileStamp& other) const
    {
        return path == other.path && exists == other.exists && size == other.size && modifiedMs == other.modifiedMs
               && digest == other.digest;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

#endif
