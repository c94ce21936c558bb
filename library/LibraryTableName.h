#ifndef TINTWISE_LIBRARY_LIBRARYTABLENAME_H
#define TINTWISE_LIBRARY_LIBRARYTABLENAME_H

#include <QString>

// A library table's name is the name of its file in the library folder, typed
// by the user. Why name cannot be one, as a sentence for the user, or an
// empty string when it can: not blank, no '/' or '\' (which would lead out
// of the folder or into one below it), no control character, and no leading
// '.' (a hidden file that no table list shows). Used by New, Copy, Rename and
// Import alike.
QString tableNameRefusal(const QString& name);

// Whether name is taken in libraryDirectory by something other than the
// table file ownPath (empty: no own file): anything at its path, or a table
// whose file name differs from it only in letter case ("webcolours" beside
// "WebColours"), which a case-insensitive file system (a USB stick, a shared
// folder) takes for the same file.
bool tableNameTaken(const QString& name, const QString& libraryDirectory, const QString& ownPath = QString());

#endif
