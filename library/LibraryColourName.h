#ifndef TINTWISE_LIBRARY_LIBRARYCOLOURNAME_H
#define TINTWISE_LIBRARY_LIBRARYCOLOURNAME_H

#include <QString>

// Why name cannot be stored in a table file, as a sentence for the user, or
// an empty string when it can: a '#' would start a comment, and the file
// would keep only the part before it.
QString libraryColourNameRefusal(const QString& name);

#endif
