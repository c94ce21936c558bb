#ifndef TINTWISE_LIBRARY_LIBRARYCOLOURNAME_H
#define TINTWISE_LIBRARY_LIBRARYCOLOURNAME_H

#include <QString>

// A colour name as typed for a library entry, made fit for the table file:
// trimmed, and every comma (the file's field separator) a semicolon.
QString libraryColourName(const QString& typed);

// Why name cannot be stored in a table file, as a sentence for the user, or
// an empty string when it can: a '#' would start a comment, and the file
// would keep only the part before it.
QString libraryColourNameRefusal(const QString& name);

#endif
