#include "tables/TableFileLock.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A change of a table takes well under a second; a lock older than this was
// left by a program that ended without removing it.
constexpr int staleLockMs = 30000;

} // namespace

QString TableFileLock::lockPath(const QString& tablePath)
{
    const QFileInfo table(tablePath);
    return table.absoluteDir().filePath(QLatin1Char('.') + table.fileName() + QStringLiteral(".lock"));
}

TableFileLock::TableFileLock(const QString& tablePath, int waitMs)
    : m_lock(lockPath(tablePath))
{
    m_lock.setStaleLockTime(staleLockMs);
    m_locked = m_lock.tryLock(waitMs);
}
