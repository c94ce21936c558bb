#ifndef TINTWISE_TABLES_COLOURTABLEFILE_H
#define TINTWISE_TABLES_COLOURTABLEFILE_H

#include <QFileInfoList>
#include <QString>

class CColourTable;
class QIODevice;

// The one text format of library tables and colour data files: '#' comment
// lines kept as the header, and "red, green, blue, name" colour lines. CR, LF
// and CR LF all end a line.
//
// What the writer writes, the reader reads back to the same table. The writer
// changes only what the format cannot hold: commas in names become
// semicolons, line breaks and NULs blanks, and a header line without its '#'
// gets one. Names holding '#' are written unchanged, and read back cut off at
// the '#' (the rest of a colour line from '#' on is an inline comment).

// Whether a colour name reads back as it was written: not when it holds a
// '#', which the reader takes for the start of an inline comment.
bool colourNameFitsFile(const QString& name);

// A colour name as the user typed it, made the name a table or data file
// will give back once it is written and read: every comma (the files' field
// separator) a semicolon, line breaks blanks, trimmed, and every run of
// spaces and tabs one space. Names are compared (for a name already taken)
// in this form, so "Warm  Grey" is "Warm Grey".
QString typedColourName(const QString& typed);

// Longest line the reader accepts, in bytes without its line end. A longer
// line (a binary file, say) is a bad line rather than a huge allocation.
constexpr int colourTableMaxLineLength = 1 << 20;
// Longest name, and longest comment line, in characters (UTF-16 units), that
// the reader accepts and the writer writes. Written out, such a line stays
// within colourTableMaxLineLength whatever its characters, so whatever is read
// can be written and whatever is written can be read.
constexpr int colourTableMaxTextLength = 256 * 1024;
// Most characters the comment lines of one table may hold together (joined by
// "\n"): generous for notes, while a file of a gigabyte of comments is a bad
// table instead of a string that cannot grow.
constexpr int colourTableMaxHeaderLength = 4 << 20;

// Most colours one table or data set may hold: far more than any palette
// (the largest colour-name lists hold some tens of thousands), while a file
// of millions of short lines is refused with a message before it fills the
// memory.
constexpr qint64 colourTableMaxEntries = 10000000;

// Reads from an open device into table (which the caller has cleared).
// Returns 0; 2 with *lineNumber the 1-based physical line that is bad and
// *problem what is wrong with it, as a clause for "Error in line N: ..."
// ("the line holds binary data (a NUL byte), not text", "the line is longer
// than 1,048,576 bytes ...", "the green value "abc" is not a number", "... is
// out of range", "... is not a finite number", the device's own error); or 3
// with *lineNumber the line of the colour past maximumEntries; the table is
// cleared in both. Never touches widgets.
int readColourTable(QIODevice& device, CColourTable& table, qint64* lineNumber,
                    qint64 maximumEntries = colourTableMaxEntries, QString* problem = nullptr);

// What makes a line of a text file binary, as a clause for "the line holds
// binary data (...), not text": a NUL byte, a control character other than
// tab, vertical tab and form feed, or bytes that are not UTF-8. Empty for a
// line of text.
QString binaryDataIn(const char* bytes, int length);

// Why table cannot be written so that it reads back the same (a component
// that is not a finite number, a name or comment line longer than
// colourTableMaxTextLength, comments longer than colourTableMaxHeaderLength),
// as a sentence for the user; empty when it can be written.
QString colourTableWriteProblem(const CColourTable& table);
// Writes header and entries; false when the table cannot be written (nothing
// is written then; *problem, when given, says why) or a write fails.
bool writeColourTable(QIODevice& device, const CColourTable& table, QString* problem = nullptr);
// Writes table to fileName through a save file, so the old file is replaced
// only when the new one was written completely; false (old file untouched)
// when fileName is not a place a file may be written (see mayWriteFileAt),
// the table cannot be written or the file cannot be created, written or put
// in place; *problem then says why, as a sentence (for a failure of the
// system's, with its reason: "The system says: No space left on device.").
// Shows nothing.
bool saveColourTableFile(const QString& fileName, const CColourTable& table, QString* problem = nullptr);

// Why no file may be written at fileName (see mayWriteFileAt), as a
// sentence: a folder, a pipe or a device there, a name holding a NUL. Empty
// when one may.
QString unwritablePlaceProblem(const QString& fileName);

// The library tables of libraryDirectory: its regular "*.clrtable" files
// (after following links; a link to a FIFO or a device would pass a plain
// file filter, and a FIFO would hang its reader), by name ignoring case.
QFileInfoList libraryTableFiles(const QString& libraryDirectory);

// Whether tables can be listed in a library folder, and why not.
enum class LibraryFolderState {
    Usable,
    NotSet,     // no folder is named
    Missing,    // nothing of that name
    NotAFolder, // a file (or another thing that is no folder)
    Unreadable, // a folder this user may not list
};
LibraryFolderState libraryFolderState(const QString& libraryDirectory);
// Why no table can be read from libraryDirectory, as a sentence for the
// window; empty when it is Usable.
QString libraryFolderProblem(const QString& libraryDirectory);

// The file of a library table: libraryDirectory, "/", the name, ".clrtable".
// A name with a dot, a slash or a NUL still gives a file inside
// libraryDirectory whose name ends in ".clrtable". Without a library folder
// there is no such file: empty libraryDirectory gives an empty path.
QString libraryTablePath(const QString& name, const QString& libraryDirectory);

#endif
