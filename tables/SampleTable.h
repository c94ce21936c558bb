#ifndef TINTWISE_TABLES_SAMPLETABLE_H
#define TINTWISE_TABLES_SAMPLETABLE_H

#include <QString>
#include <QVector>

// The file name of the sample library table written at the first start.
inline QString sampleTableFileName()
{
    return QStringLiteral("WebColours.clrtable");
}

// One named web colour: six upper-case hexadecimal digits RRGGBB, the name
// written into the table, and its CSS keyword (two, blank-separated, for the
// two colours with twin keywords). The keyword is not written anywhere.
struct SampleColourRow
{
    const char* rgb;
    const char* name;
    const char* keyword;
};

// The CSS Color Level 4 named colours, one row per colour (grey spellings
// only, aqua/cyan and fuchsia/magenta merged): 139 rows ordered by RRGGBB.
const QVector<SampleColourRow>& sampleColourRows();

class CColourTable;

// Puts the 139 CSS named colours into table (its entries appended in row
// order, each component with the four decimals the file keeps), exactly as
// the written table file reads back, without its header.
void fillSampleTable(CColourTable& table);

// Writes the 139 CSS named colours as a library table. True when the file
// could be opened and was written; shows no message.
bool writeSampleTable(const QString& path);

#endif
