#ifndef TINTWISE_TABLES_SAMPLETABLE_H
#define TINTWISE_TABLES_SAMPLETABLE_H

#include <QString>

// The file name of the sample library table written at the first start.
inline QString sampleTableFileName()
{
    return QStringLiteral("WebColours.clrtable");
}

// Writes the 139 CSS named colours as a library table. True when the file
// could be opened and was written; shows no message.
bool writeSampleTable(const QString& path);

#endif
