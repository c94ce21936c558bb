#ifndef TINTWISE_TABLES_REGULARFILE_H
#define TINTWISE_TABLES_REGULARFILE_H

#include <QString>

// Only regular files are read or written over: opening a FIFO waits for a
// writer that never comes, and a device has no end. Checked before opening,
// so that such a name is refused instead of hanging the program.

// True when path names a regular file, after following links. False for
// FIFOs, sockets, devices, folders, dangling links, a missing file and a path
// holding a NUL (which the system would cut short, naming another file).
bool isRegularFile(const QString& path);

// True when a file may be written at path: a non-empty path without a NUL
// that names nothing yet or a regular file (after following links).
bool mayWriteFileAt(const QString& path);

// True when something already bears the name path: a file, a folder, or a
// link, even one that leads nowhere (which a write would follow out of its
// folder).
bool pathTaken(const QString& path);

// True when path is a link whose file lies outside folder, after following
// every link. A table saved through such a link would be written wherever
// the link points; a link made inside the library folder is followed.
bool linkLeadsOutOf(const QString& path, const QString& folder);

#endif
