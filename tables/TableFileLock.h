#ifndef TINTWISE_TABLES_TABLEFILELOCK_H
#define TINTWISE_TABLES_TABLEFILELOCK_H

#include <QLockFile>
#include <QString>

// Held around each read-modify-write of a table file (read it as it is now,
// change it, write it), so that two instances of the program changing one
// table do not interleave and lose each other's change. The lock is a
// hidden file beside the table (".<file name>.lock"), removed when the lock
// goes; one left by a program that died is taken over after a while.
class TableFileLock
{
public:
    // Waits up to waitMs for another holder to let go.
    explicit TableFileLock(const QString& tablePath, int waitMs = defaultWaitMs);

    TableFileLock(const TableFileLock&) = delete;
    TableFileLock& operator=(const TableFileLock&) = delete;

    bool locked() const { return m_locked; }
    static QString lockPath(const QString& tablePath);

    static constexpr int defaultWaitMs = 5000;

private:
    QLockFile m_lock;
    bool m_locked = false;
};

#endif
