#ifndef TINTWISE_TABLES_COLOURTABLEFILE_H
#define TINTWISE_TABLES_COLOURTABLEFILE_H

#include <QString>

class CColourTable;
class QIODevice;
class QWidget;

// The one text format of library tables and colour data files: '#' comment
// lines kept as the header, and "red, green, blue, name" colour lines.
//
// Names holding '#' are written unchanged, and read back cut off at the '#'
// (the rest of a colour line from '#' on is an inline comment). Line breaks in
// a name would split its line, so they are written as blanks.

// Whether a colour name reads back as it was written: not when it holds a
// '#', which the reader takes for the start of an inline comment.
bool colourNameFitsFile(const QString& name);

// Longest line the reader accepts, in bytes without its line end. A longer
// line (a binary file, say) is a bad line rather than a huge allocation.
constexpr int colourTableMaxLineLength = 1 << 20;

// Reads from an open device into table (which the caller has cleared).
// Returns 0, or 2 with *lineNumber the 1-based physical line that is bad,
// after clearing the table. Never touches widgets.
int readColourTable(QIODevice& device, CColourTable& table, int* lineNumber);
// Writes header and entries; false when any write fails.
bool writeColourTable(QIODevice& device, const CColourTable& table);
// Writes table to fileName through a save file, so the old file is replaced
// only when the new one was written completely; false (old file untouched)
// when it cannot be created, written or put in place. Shows nothing.
bool saveColourTableFile(const QString& fileName, const CColourTable& table);

// load() with its failures shown in critical message boxes owned by parent;
// displayName is the table's name as the user sees it.
bool loadTableWithMessages(CColourTable* table, QWidget* parent, const QString& displayName,
                           const QString& fileName);

// The file of a library table: libraryDirectory, "/", the name, ".clrtable".
// A name with a dot (or a slash) still gives a file inside libraryDirectory
// whose name ends in ".clrtable".
QString libraryTablePath(const QString& name, const QString& libraryDirectory);

#endif
