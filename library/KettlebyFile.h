#ifndef TINTWISE_LIBRARY_KETTLEBYFILE_H
#define TINTWISE_LIBRARY_KETTLEBYFILE_H

#include <QString>
#include <QtGlobal>

class CLibColourTable;
class QIODevice;

// The colour table files of the sibling program Kettleby ("*.config"), as far
// as they are imported: one record a line, "L*/a*/b*/name", '#' starting a
// comment. Blank and comment lines are skipped; every other line must be a
// record. No widgets.
//
// In the name a backslash takes the next character literally, and a '=' that
// ends the line is dropped; every other character, '/' and '=' included, is
// kept.

// Reads every line of an open device into table (entries appended in file
// order, each with the record's L*a*b* and the RGB computed from it). 0 when
// every line was read, otherwise the number of the first bad line, counting
// every line from 1, blank and comment lines included. A line longer than the
// table reader takes (colourTableMaxLineLength bytes) is a bad line.
// *problem, when given, says what is wrong with the bad line, as a clause for
// "Error in line N: ..." ("the a* value "x" is not a number", "there is no
// name after the b* value ...", "the line holds binary data ...").
qint64 readImportFile(CLibColourTable* table, QIODevice* file, QString* problem = nullptr);

// Reads one cleaned, non-empty line; true when it was a record, whose entry
// has then been appended to table. A record needs three '/' and three finite
// numbers before them ("nan" and "inf" are no colour). line is left as it
// was. When it was not, *problem (when given) says why, as readImportFile's
// does.
bool readImportRecord(CLibColourTable* table, QString& line, QString* problem = nullptr);

// A line as the reader takes it: trimmed, cut at its first '#' and trimmed
// again, and every run of blanks and tabs made one blank.
QString cleanImportLine(const QString& line);

#endif
