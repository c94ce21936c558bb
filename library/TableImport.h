#ifndef TINTWISE_LIBRARY_TABLEIMPORT_H
#define TINTWISE_LIBRARY_TABLEIMPORT_H

#include "widgets/HelpRoute.h"

#include <QString>

class CLibColourTable;
class QWidget;

// Imports the Kettleby table file fileName into the library: reads it into
// table (cleared first), sorts it, gives it the header "#Imported from
// <file name>" and the date line, asks for the new table's name and writes it
// in the library folder. True when a table file was written. Every failure
// (the file cannot be read, a bad line, no records, a name that cannot be a
// table's, a write that fails or a refused overwrite) is reported and writes
// nothing. The name box's help requests go to help.
bool importTable(CLibColourTable* table, QWidget* parent, const QString& fileName, const QString& libraryFolder,
                 const HelpRoute& help);

// Asks for the name of a table being imported, showing shown under
// shownLabel (the file, say) and, when preset is not empty, offering preset
// (then shown is what the box starts with). The name is checked in the box
// (a name that cannot be a table's, or is taken in any letter case, is
// refused; replacing a table of this very name is asked), as a table of
// libraryFolder. Empty after Cancel.
QString askImportedTableName(QWidget* parent, const QString& shownLabel, const QString& shown, const QString& preset,
                             const QString& libraryFolder, const HelpRoute& help);

#endif
