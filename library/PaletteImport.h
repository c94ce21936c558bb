#ifndef TINTWISE_LIBRARY_PALETTEIMPORT_H
#define TINTWISE_LIBRARY_PALETTEIMPORT_H

#include "widgets/HelpRoute.h"

#include <QString>

class CColourTable;
class QWidget;

// The library's palette files (GIMP, Adobe, Photoshop; palettes/): a palette
// file imported as a new table, a table exported as one.

// Reads the palette file fileName, asks for the new table's name (the
// palette's own name offered) and writes the table into the library. A file
// that cannot be read is reported with the reason and where it went wrong,
// and nothing is written; what had to change (CMYK converted, names made
// fit) is said afterwards. True when a table was written.
// The table goes into libraryFolder.
bool importPaletteFile(QWidget* parent, const QString& fileName, const QString& libraryFolder, const HelpRoute& help);

// Asks for a file (its format chosen by the suffix or the dialog's filter;
// without a suffix the filter's is added) and writes table there as a
// palette named name. startFolder is where the dialog opens. True when a
// file was written; a failure is reported.
bool exportTableAsPalette(QWidget* parent, const CColourTable& table, const QString& name,
                          const QString& startFolder);

// Asks for a palette file to import; empty after Cancel.
QString askPaletteFileToImport(QWidget* parent, const QString& startFolder);

#endif
