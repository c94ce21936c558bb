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
bool importTable(CLibColourTable* table, QWidget* parent, const QString& fileName, const HelpRoute& help);

#endif
