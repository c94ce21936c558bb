#ifndef TINTWISE_APP_WINDOWTITLE_H
#define TINTWISE_APP_WINDOWTITLE_H

#include <QString>

// The title to give setWindowTitle() so that it shows text as it is: Qt
// takes "[*]" as the place of the modified mark and drops it, so a file
// name holding "[*]" would lose it. Each is doubled, which Qt shows as one.
QString literalWindowTitle(const QString& text);

#endif
