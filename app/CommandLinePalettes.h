#ifndef TINTWISE_APP_COMMANDLINEPALETTES_H
#define TINTWISE_APP_COMMANDLINEPALETTES_H

#include <QString>

class CColourTable;
class PaletteFormat;
class QTextStream;

// The command line's palette commands, "export" and "import", apart from
// the parsing of their options.

// How a command ended: status 0, or 1 with the message for standard error.
struct CommandOutcome
{
    int status = 0;
    QString message;
};

// Writes table, named tableName, as a palette file in format: to output, or
// to out when output is empty. Nothing is written when the format cannot
// carry the table.
CommandOutcome exportTable(const CColourTable& table, const QString& tableName, const PaletteFormat& format,
                           const QString& output, QTextStream& out);

// Reads the palette file fileName and writes it into libraryFolder as a new
// table named name (empty: the palette's own name, or the file's). Refuses a
// name that cannot be a table's and one that is taken, ignoring case (a
// table is never replaced). Says on out what was imported and what had to
// change.
CommandOutcome importPalette(const QString& fileName, const QString& name, const QString& libraryFolder,
                             QTextStream& out);

#endif
