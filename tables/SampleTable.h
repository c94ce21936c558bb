#ifndef TINTWISE_TABLES_SAMPLETABLE_H
#define TINTWISE_TABLES_SAMPLETABLE_H

#include <QString>

// The file name of the sample library table written at the first start.
inline QString sampleTableFileName()
{
    return QStringLiteral("WebColours.clrtable");
}

class CColourTable;

// Puts the 139 CSS named colours into table (its entries appended in row
// order, each component with the four decimals the file keeps), exactly as
// the written table file reads back, without its header.
void fillSampleTable(CColourTable& table);

// Writes the 139 CSS named colours as a library table. True when the file
// could be opened and was written; shows no message.
bool writeSampleTable(const QString& path);

#endif
